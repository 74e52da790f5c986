// How the client gets its art by name: bundle pictures through the resource manager, the name
// patterns of banners, frames and flags, and the use counts of hero models and main-character
// parts, so that models no longer shown are released once too many have been loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "engine/values/ordered_map.h"

namespace Velkar::Engine {
class Node;
struct Sprite;
}  // namespace Velkar::Engine

namespace Velkar {

struct ConfigAll;

class InternalResourceManager {
public:
    // More tracked hero models than this releases the unused ones; likewise for parts.
    static constexpr std::size_t kFollowerLimit = 20;
    static constexpr std::size_t kCustomPartLimit = 21;

    // Built-in templates that ship inside the client, by path.
    static constexpr std::string_view kTopSafePath = "SafeArea/TopSafe";
    static constexpr std::string_view kBotSafePath = "SafeArea/BotSafe";
    // The built-in template at `path`, or none. The first request loads it and keeps the result,
    // also none, so a missing file is looked for once.
    static std::shared_ptr<Engine::Node> Load(std::string_view path);
    // The two safe-area bands, loaded again only when the kept template was destroyed.
    static std::shared_ptr<Engine::Node> loadTopArea();
    static std::shared_ptr<Engine::Node> loadBotArea();

    static const Engine::Sprite* LoadSprite(std::string_view iconId);
    static Engine::Task<const Engine::Sprite*> LoadSpriteAsync(std::string iconId);
    // The raw bytes of a bundle resource, or none.
    static std::optional<std::string> LoadAssetBundleResource(std::string_view resourceId);

    // Use counts of the hero models ("PRB_" + hero id) and of the main character's parts (by
    // resource name). A load adds one, running the clean-up first once the map holds more keys
    // than its limit; a release takes one, ignoring an empty or unknown key. A count may fall
    // below zero; zero or less is not in use. The 3D model library loads through these.
    static void RefFollower(const std::string& followerId);
    static void UnRefFollower(const std::string& followerId);
    static void RefCustomCharResource(const std::string& path);
    static void UnRefCustomCharResource(const std::string& path);
    // Every count to zero, keys kept, so that the next clean-up releases everything.
    static void ForceStop();
    // Forgets every count and key, releasing nothing: the library that held the models has
    // let them all go, and the next one starts with none tracked.
    static void ForgetAll();
    static const Engine::OrderedMap<std::string, int>& FollowerUsing() { return followerUsing; }
    static const Engine::OrderedMap<std::string, int>& CustomCharPartUsing() {
        return customCharPartUsing;
    }
    // Releases every hero model, or every part, not in use and forgets its key.
    static void ClearCachedUnusedFollower();
    static void ClearCachedUnusedMainCharPart();

    // How a model or part is let go, bound by the 3D model library (which keeps the templates):
    // with `clearEffects` the cached effects of its views are released first (every hero
    // model, and the main character's weapons), then its template is unloaded.
    using ReleaseModel = std::function<void(const std::string& resourceId, bool clearEffects)>;
    static inline ReleaseModel releaseModel;
    // Weapons of the female and the male main character.
    static bool IsWeaponPart(std::string_view path);

    // Sprite name patterns.
    static std::string TapHeroProgressName(const ConfigAll* configs, const std::string& heroId);
    static std::string BannerThemeHeroProgressName(const ConfigAll* configs,
                                                   const std::string& heroId);
    static std::string BannerCharacterHeroProgressName(const ConfigAll* configs,
                                                       const std::string& heroId);
    static std::string FrameHeroProgressName(const ConfigAll* configs, const std::string& heroId);
    static std::string ClaimedHeroProgressName(const ConfigAll* configs, const std::string& heroId);
    static const Engine::Sprite* LoadTapHeroProgressSprite(const std::string& heroId);
    static const Engine::Sprite* LoadBannerThemeHeroProgressSprite(const std::string& heroId);
    static const Engine::Sprite* LoadBannerCharacterHeroProgressSprite(const std::string& heroId);
    static const Engine::Sprite* LoadFrameHeroProgress(const std::string& heroId);
    static const Engine::Sprite* LoadClaimedHeroProgress(const std::string& heroId);
    static const Engine::Sprite* LoadGuildSprite(const std::string& iconId);
    static const Engine::Sprite* LoadSpecialSprite(const std::string& iconId);
    static const Engine::Sprite* LoadBtnSpecialSprite(const std::string& iconId);
    static const Engine::Sprite* LoadThumbSpecialSprite(const std::string& iconId);
    static const Engine::Sprite* LoadRegionSprite(const std::string& regionName);
    static const Engine::Sprite* LoadNavigatorBanner(int id);

private:
    static std::shared_ptr<Engine::Node> LoadKept(std::shared_ptr<Engine::Node>& kept,
                                                  std::string_view path);
    static inline Engine::OrderedMap<std::string, std::shared_ptr<Engine::Node>> ResourceCache;
    static inline std::shared_ptr<Engine::Node> TopArea;
    static inline std::shared_ptr<Engine::Node> BotArea;
    static void ClearCachedUnused(Engine::OrderedMap<std::string, int>& counts, bool followers);
    static inline Engine::OrderedMap<std::string, int> followerUsing;
    static inline Engine::OrderedMap<std::string, int> customCharPartUsing;
};

}  // namespace Velkar
