// The whole-run front of the art: sprites and files by resource id from the asset bundles, and
// the pictures shipped with the client, each loaded once and then served from a cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "screens/assets/asset_manager.h"

namespace Velkar::Engine {
class Image;
class SceneLoader;
enum class LoadMode : std::uint8_t;
struct Sprite;
}  // namespace Velkar::Engine

namespace Velkar {

class ResourceManager : public Engine::Component {
public:
    // Turns a decoded picture into a sprite that lives as long as the maker (an atlas page on
    // the GPU in the game; tests count pictures). `again` decodes the same picture anew from its
    // file's bytes, so that a maker without a GPU keeps those rather than the pixels.
    using SpriteMaker = std::function<const Engine::Sprite*(
        const std::string& name, const Engine::Image& image, std::function<Engine::Image()> again)>;
    struct Setup {
        std::filesystem::path dataFolder;
        std::filesystem::path shippedFolder;
        // Baked pictures shipped with the client (builtin/atlas/<group>/, builtin/frames/).
        std::filesystem::path builtinFolder;
        AssetManager::Fetch fetch;
        SpriteMaker makeSprite;
    };

    static ResourceManager& Create(Engine::SceneLoader& scenes, Setup setup);
    static ResourceManager& Instance();
    static ResourceManager* TryInstance();
    ~ResourceManager() override;

    void UpdateDownloadManifest(std::string_view json) { assets->UpdateDownloadManifest(json); }
    const std::string& GetVersion() const { return assets->GetVersion(); }
    const std::string& GetNumberBuild() const { return assets->GetNumberBuild(); }
    Engine::Task<> Download(std::string baseUrl, AssetManager::Progress onProgress);
    AssetManager& Assets() { return *assets; }

    // A sprite of the bundles by resource id; misses are remembered for the run.
    const Engine::Sprite* LoadSprite(std::string_view resourceId);
    // The rows [top, top + width) of a bundle picture as a sprite of its own named `spriteName`
    // (a hero card's square portrait), made once; null when the picture is missing.
    const Engine::Sprite* LoadSpriteSquare(std::string_view resourceId, std::string spriteName,
                                           int top);
    // The same, answering in a later frame and writing no log line.
    Engine::Task<const Engine::Sprite*> LoadSpriteAsync(std::string resourceId);
    // The raw bytes of a bundle resource (a sound, a model file); none when missing, and asked
    // of the bundles again next time.
    std::optional<std::string> LoadObject(std::string_view resourceId);
    // The same in a later frame; a miss is remembered too.
    Engine::Task<std::optional<std::string>> LoadObjectAsync(std::string resourceId);
    void UnloadObject(std::string_view resourceId);

    // Loads the scene of a scene resource from its bundle: the bundle's layout whose path is the
    // manifest's path, as the scene named after that layout's file, in `mode`. Nothing is loaded
    // when the bundle holds no such layout; an id the manifest lacks fails the task.
    Engine::Task<> LoadScene(std::string resourceId, Engine::LoadMode mode);
    // Closes the bundle that holds a scene resource; unloading the scene is the caller's step.
    Engine::Task<> UnloadGroupScene(std::string resourceId);

    // A picture shipped with the client: builtin/<group>/<name>.png; misses remembered.
    const Engine::Sprite* LoadBuiltinSprite(std::string_view group, std::string_view name);
    // The names of the pictures shipped in a group, in the group's (name) order.
    std::vector<std::string> BuiltinSpriteNames(std::string_view group) const;
    // Whether that picture is shipped, without decoding it.
    bool HasBuiltinSprite(std::string_view group, std::string_view name) const;
    // What the UI's sprite resolver asks: a bundle sprite, else a shipped picture of that name
    // in the usual groups.
    const Engine::Sprite* FindSprite(std::string_view name);
    // A picture that came from elsewhere (a downloaded image), kept under `name`; a picture of
    // that name made before is replaced. Null when the bytes are no picture.
    const Engine::Sprite* SpriteFromPicture(const std::string& name, const std::string& bytes) {
        return MakeSprite(name, bytes);
    }

private:
    void Init(Setup value);
    const Engine::Sprite* MakeSprite(const std::string& name, const std::string& bytes);
    // A bundle sprite through the sprite cache; `logged` writes the load's outcome.
    const Engine::Sprite* CachedSprite(std::string_view resourceId, bool logged);

    Setup setup;
    Engine::SceneLoader* scenes = nullptr;
    std::unique_ptr<AssetManager> assets;
    std::map<std::string, const Engine::Sprite*, std::less<>> resourceSpriteCache;
    std::map<std::string, const Engine::Sprite*, std::less<>> builtinCache;
    std::map<std::string, std::optional<std::string>, std::less<>> resourceCache;
};

}  // namespace Velkar
