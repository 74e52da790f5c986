/*
 * Serves sprites, raw bytes and scenes from the asset bundles, plus the pictures shipped as files,
 * through a single manager that lives on its own scene node. Create has to come first: it
 * registers the instance and builds the AssetManager that the bundle loads rely on. A sprite
 * request checks its cache, reads the bytes from a bundle or from disk, decodes them and passes
 * the image to the sprite maker given in the setup. Failed sprite loads are cached as null, so a
 * missing or damaged picture costs one attempt. Scenes are registered with the scene loader as
 * layout text and then loaded by name.
 */
#include "screens/assets/resource_manager.h"

#include <algorithm>
#include <filesystem>

#include <span>

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "platform/storage/files.h"

namespace Velkar {
namespace {

// A plain pointer that owns nothing: the node holds the manager, Create sets this and the
// destructor clears it.
ResourceManager* instance = nullptr;

// Where FindSprite looks for shipped pictures, in order.
constexpr std::string_view kBuiltinGroups[] = {"atlas/general", "atlas/star", "atlas/buff",
                                               "atlas/setting", "frames"};

Engine::Image Decode(const std::string& bytes, const std::string& name) {
    // The span borrows the string's bytes without copying them, so `bytes` has to stay alive
    // during the decode.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return Engine::Image::Decode(std::span(data, bytes.size()), name);
}

// The square from `top` of a tall picture, as wide as it is (a card's face).
Engine::Image Square(const std::string& bytes, const std::string& name, int top) {
    const Engine::Image card = Decode(bytes, name);
    const int side = card.Width();
    // Moves the start up when the square would run past the bottom. For a 400 by 600 card the last
    // possible start is 200, so top 100 stays 100 and top 300 becomes 200. The inner max keeps the
    // upper bound from going negative for a wide picture, since std::clamp needs its low bound not
    // above its high one.
    const int first = std::clamp(top, 0, std::max(0, card.Height() - side));
    // A picture wider than tall cannot fill a square, so the result is then cut to its height and
    // keeps the full width.
    Engine::Image square(side, std::min(side, card.Height()));
    for (int y = 0; y < square.Height(); ++y)
        for (int x = 0; x < side; ++x) square.Set(x, y, card.At(x, first + y));
    return square;
}

}  // namespace

ResourceManager& ResourceManager::Create(Engine::SceneLoader& scenes, Setup setup) {
    // A second call returns the existing manager and ignores its `setup`.
    if (instance) return *instance;
    auto node = Velkar::Make<Engine::Node>("ResourceManager");
    auto manager = node->Add<ResourceManager>();
    instance = manager.get();
    manager->scenes = &scenes;
    // Keeps the node, and with it the manager, through scene changes; the reference returned below
    // depends on that.
    scenes.DontDestroyOnLoad(node);
    manager->Init(std::move(setup));
    return *manager;
}

// For callers that cannot go on without a manager; code that may run earlier asks TryInstance and
// handles the null.
ResourceManager& ResourceManager::Instance() {
    if (!instance) throw std::logic_error("there is no resource manager");
    return *instance;
}

ResourceManager* ResourceManager::TryInstance() {
    return instance;
}

ResourceManager::~ResourceManager() {
    // Compared first so that the end of some other manager object does not unregister the current
    // one.
    if (instance == this) instance = nullptr;
}

void ResourceManager::Init(Setup value) {
    setup = std::move(value);
    // Reads its folders and fetch function from the stored `setup`, because `value` has already
    // been moved from. The bundle loads use `assets` without a null check, so this must have run
    // before them.
    assets = std::make_unique<AssetManager>(setup.dataFolder, setup.shippedFolder, setup.fetch);
}

Engine::Task<> ResourceManager::Download(std::string baseUrl, AssetManager::Progress onProgress) {
    // Logged before the next line moves the address away.
    Engine::LogInfo(Engine::LogChannel::Requests, "download resource {}", baseUrl);
    co_await assets->Download(std::move(baseUrl), std::move(onProgress));
}

// Turns bytes into a sprite but caches nothing; the callers store the result. Null means that
// there is no sprite maker or that the picture is damaged, and a damaged one is reported as a
// warning instead of an exception.
const Engine::Sprite* ResourceManager::MakeSprite(const std::string& name,
                                                  const std::string& bytes) {
    if (!setup.makeSprite) return nullptr;
    try {
        const Engine::Image image = Decode(bytes, name);
        // The lambda holds its own copies of the bytes and the name, so it can decode again long
        // after the caller's buffer is gone.
        return setup.makeSprite(name, image, [bytes, name] { return Decode(bytes, name); });
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Render, "picture {} is damaged: {}", name,
                           failure.what());
        return nullptr;
    }
}

const Engine::Sprite* ResourceManager::LoadSprite(std::string_view resourceId) {
    return CachedSprite(resourceId, true);
}

// A stored null is a hit like any other, so a failed id is not read again. The outcome is logged
// only for the first load, since later calls return before the log line.
const Engine::Sprite* ResourceManager::CachedSprite(std::string_view resourceId, bool logged) {
    if (const auto found = resourceSpriteCache.find(resourceId); found != resourceSpriteCache.end())
        return found->second;
    const Engine::Sprite* sprite = nullptr;
    if (const auto bundle = assets->LoadAssetObject(resourceId)) {
        if (const auto bytes = bundle->Read(resourceId))
            sprite = MakeSprite(std::string(resourceId), *bytes);
    }
    // Stored whatever the outcome: unknown resource, unreadable entry, damaged picture and missing
    // sprite maker all leave a null here.
    resourceSpriteCache[std::string(resourceId)] = sprite;
    if (logged) {
        Engine::LogDebug(Engine::LogChannel::Render, "Load Sprite <{}> {}", resourceId,
                         sprite ? "success" : "failed");
    }
    return sprite;
}

const Engine::Sprite* ResourceManager::LoadSpriteSquare(std::string_view resourceId,
                                                        std::string spriteName, int top) {
    // The key is `spriteName` alone, in the same map as the whole bundle pictures. Each name
    // therefore has to stand for one resource and one `top`, and must differ from the resource
    // ids: a later call with another `top` gets the first cut back.
    if (const auto found = resourceSpriteCache.find(spriteName); found != resourceSpriteCache.end())
        return found->second;
    const Engine::Sprite* sprite = nullptr;
    const auto bundle = assets->LoadAssetObject(resourceId);
    const auto bytes = bundle ? bundle->Read(resourceId) : std::nullopt;
    if (bytes && setup.makeSprite) {
        try {
            // The second lambda repeats the same cut from its own copy of the file's bytes, so a
            // sprite made again later shows the same rows.
            sprite = setup.makeSprite(
                spriteName, Square(*bytes, spriteName, top),
                [bytes = *bytes, spriteName, top] { return Square(bytes, spriteName, top); });
        } catch (const std::exception& failure) {
            Engine::LogWarning(Engine::LogChannel::Render, "picture {} is damaged: {}", resourceId,
                               failure.what());
        }
    }
    resourceSpriteCache[spriteName] = sprite;
    return sprite;
}

Engine::Task<const Engine::Sprite*> ResourceManager::LoadSpriteAsync(std::string resourceId) {
    // The cache is checked only after this wait, so a sprite that another call loads in the
    // meantime is reused. The load itself then runs in one go.
    co_await Engine::Yield();
    co_return CachedSprite(resourceId, false);
}

std::optional<std::string> ResourceManager::LoadObject(std::string_view resourceId) {
    if (const auto found = resourceCache.find(resourceId); found != resourceCache.end())
        return found->second;
    const auto bundle = assets->LoadAssetObject(resourceId);
    if (!bundle) return std::nullopt;
    auto bytes = bundle->Read(resourceId);
    // Only bytes that were found are stored, so a resource missing now can still be picked up
    // later. The caller gets a copy of its own and may change it freely.
    if (bytes) resourceCache.emplace(std::string(resourceId), bytes);
    return bytes;
}

Engine::Task<std::optional<std::string>> ResourceManager::LoadObjectAsync(std::string resourceId) {
    co_await Engine::Yield();
    if (const auto found = resourceCache.find(resourceId); found != resourceCache.end())
        co_return found->second;
    const auto bundle = assets->LoadAssetObject(resourceId);
    auto bytes = bundle ? bundle->Read(resourceId) : std::nullopt;
    // Unlike LoadObject, this stores an empty result as well, so repeated requests for a missing
    // resource stay off the bundles.
    resourceCache[resourceId] = bytes;
    co_return bytes;
}

// The asset manager is told only when an entry was cached here, so a second unload of the same id
// does nothing. Sprites made from the same resource stay in their own cache.
void ResourceManager::UnloadObject(std::string_view resourceId) {
    const auto found = resourceCache.find(resourceId);
    if (found == resourceCache.end()) return;
    resourceCache.erase(found);
    assets->UnloadAssetObject(resourceId);
}

const Engine::Sprite* ResourceManager::LoadBuiltinSprite(std::string_view group,
                                                         std::string_view name) {
    // The key doubles as the relative file path: "atlas/star" and "gold" give "atlas/star/gold",
    // read from that path plus ".png" in the shipped folder.
    const std::string key = std::string(group) + "/" + std::string(name);
    if (const auto found = builtinCache.find(key); found != builtinCache.end())
        return found->second;
    const Engine::Sprite* sprite = nullptr;
    // The key is checked before it is joined to the folder, as it comes from the caller's strings.
    // A refused path is remembered as null like a missing file.
    if (!setup.builtinFolder.empty() && IsSafeBundlePath(key)) {
        if (const auto bytes = Platform::Files::ReadWhole(setup.builtinFolder / (key + ".png")))
            sprite = MakeSprite(std::string(name), *bytes);
    }
    builtinCache.emplace(key, sprite);
    return sprite;
}

std::vector<std::string> ResourceManager::BuiltinSpriteNames(std::string_view group) const {
    std::vector<std::string> names;
    if (setup.builtinFolder.empty() || !IsSafeBundlePath(group)) return names;
    std::error_code error;
    // The error code replaces exceptions: a group folder that does not exist simply gives an empty
    // list. Subfolders are not entered.
    for (std::filesystem::directory_iterator entry(setup.builtinFolder / group, error), end;
         !error && entry != end; entry.increment(error)) {
        if (!entry->is_regular_file(error)) continue;
        if (entry->path().extension() != ".png") continue;
        names.push_back(entry->path().stem().string());
    }
    // A directory is listed in no fixed order, so sorting makes the result the same on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

bool ResourceManager::HasBuiltinSprite(std::string_view group, std::string_view name) const {
    const std::string key = std::string(group) + "/" + std::string(name);
    // An earlier load decides the answer, so a picture that failed to decode counts as absent.
    // Otherwise only the file's presence is checked, and nothing is cached.
    if (const auto found = builtinCache.find(key); found != builtinCache.end())
        return found->second != nullptr;
    if (setup.builtinFolder.empty() || !IsSafeBundlePath(key)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(setup.builtinFolder / (key + ".png"), error);
}

const Engine::Sprite* ResourceManager::FindSprite(std::string_view name) {
    // Asking the manifest first keeps names that are not bundle resources from leaving a null in
    // the sprite cache and a failed line in the log. A bundle picture that cannot be made falls
    // through to the shipped ones.
    if (assets->Manifest().FindResource(name)) {
        if (const auto* sprite = LoadSprite(name)) return sprite;
    }
    // The first group that has the name wins, so a picture in "atlas/general" hides one of the
    // same name in "frames". Groups without it remember the miss, so later searches do not go back
    // to the disk.
    for (const std::string_view group : kBuiltinGroups) {
        if (const auto* sprite = LoadBuiltinSprite(group, name)) return sprite;
    }
    return nullptr;
}

}  // namespace Velkar

namespace Velkar {

namespace {

// The layouts of a bundle are its scenes, in the bundle's order.
bool IsScenePath(std::string_view entry) {
    return entry.ends_with(".xml");
}

}  // namespace

Engine::Task<> ResourceManager::LoadScene(std::string resourceId, Engine::LoadMode mode) {
    const std::optional<SceneAsset> scene = co_await assets->LoadSceneAsset(resourceId);
    // An unknown id and a bundle that cannot be opened fail with different messages, so the log
    // shows whether to look at the manifest or at the bundle.
    if (!scene) throw std::runtime_error("the scene resource \"" + resourceId + "\" is unknown");
    if (!scene->Asset)
        throw std::runtime_error("the bundle of the scene resource \"" + resourceId +
                                 "\" cannot be opened");
    std::optional<std::string> found;
    for (const std::string& entry : scene->Asset->EntryNames()) {
        // The entry has to be a layout and match the manifest's path exactly; a path that names
        // another kind of file finds nothing and the task ends quietly.
        if (IsScenePath(entry) && entry == scene->Path) {
            found = entry;
            break;
        }
    }
    if (!found) co_return;
    const auto text = scene->Asset->Read(*found);
    if (!text) co_return;
    // Folder and extension are dropped, so "layouts/town.xml" becomes the scene "town". That name
    // is the key in the scene loader, and one already registered keeps its first layout.
    const std::string name = std::filesystem::path(*found).stem().string();
    // Create sets `scenes`; a manager added to a node in another way uses the current loader.
    Engine::SceneLoader& loader = scenes ? *scenes : Engine::SceneLoader::Current();
    if (!loader.IsRegistered(name)) {
        // The lambda owns copies of the text and the file name, so the scene can be built again
        // after its bundle was closed.
        loader.Register(name, [xml = *text, file = *found] {
            return Engine::LayoutLoader::Current().LoadString(xml, file);
        });
    }
    co_await loader.LoadAsync(name, mode);
}

Engine::Task<> ResourceManager::UnloadGroupScene(std::string resourceId) {
    // Touches only the bundle: the name registered by LoadScene stays known to the scene loader.
    co_await assets->UnloadSceneAsset(resourceId);
}

}  // namespace Velkar
