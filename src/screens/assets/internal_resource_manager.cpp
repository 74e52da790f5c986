/*
 * Builds sprite names from hero, offer, guild and region ids and asks the shared ResourceManager
 * for the pictures, answering null or none while no manager exists. The hero-progress names go
 * through one path: the server's config rows are looked up, a custom name in the row wins, and
 * otherwise a pattern with the hero id or race is used. Separately, it counts uses of hero models
 * and character parts in two static maps. Taking a reference can start a clean-up that releases
 * entries at zero or below, while dropping one merely lowers the count. Safe-area templates come
 * from the layout loader and are kept in a static cache.
 */
#include "screens/assets/internal_resource_manager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/shop/bundle_config.h"
#include "screens/assets/resource_manager.h"

namespace Velkar {
namespace {

// Null both before the server manager exists and while it holds no configs. HasInstance is asked
// first so that a sprite request this early does not reach for the instance. The lookups below
// accept the null and fall back to their default names.
const ConfigAll* Configs() {
    if (!ServerManager::HasInstance()) return nullptr;
    const auto& configs = ServerManager::Instance().DataConfigs;
    return configs ? &*configs : nullptr;
}

const HeroProgressConfig* Progress(const ConfigAll* configs, const std::string& heroId) {
    if (!configs) return nullptr;
    // Find can miss, and a found slot can itself be empty, so both levels are tested before the
    // row is handed out.
    const auto* row = configs->HeroProgressConfigRef.Find(heroId);
    return row && *row ? &**row : nullptr;
}

// The hero row's race by its name in lower case; none without a row.
std::optional<std::string> RaceName(const ConfigAll* configs, const std::string& heroId) {
    if (!configs) return std::nullopt;
    const auto* row = configs->FollowerCharacterRef.Find(heroId);
    if (!row || !*row) return std::nullopt;
    switch ((*row)->race) {
        case RaceCharacterType::Machine:
            return "machine";
        case RaceCharacterType::Beast:
            return "beast";
        case RaceCharacterType::Human:
            return "human";
        case RaceCharacterType::Transcended:
            return "transcended";
        case RaceCharacterType::Immortal:
            return "immortal";
        // A race outside the list still gives a name, "unknown". Only a missing row gives none,
        // which the callers below turn into "human", so the two cases lead to different sprite
        // names.
        default:
            return "unknown";
    }
}

// A pattern with the custom name of the hero-progress row when it gives one.
std::string WithCustom(const HeroProgressConfig* row, const std::string HeroProgressConfig::* field,
                       std::string fallback) {
    // The member pointer picks which custom name to read, so one test serves all five patterns.
    // The custom name is returned exactly as written in the row, without prefix or lower-casing.
    if (row && !(row->*field).empty()) return row->*field;
    return fallback;
}

// Where each built-in path lies among the client's own layouts.
constexpr std::pair<std::string_view, std::string_view> kBuiltinLayouts[] = {
    {InternalResourceManager::kTopSafePath, "screens/safe_area_top"},
    {InternalResourceManager::kBotSafePath, "screens/safe_area_bottom"},
};

}  // namespace

std::shared_ptr<Engine::Node> InternalResourceManager::Load(std::string_view path) {
    const std::string key(path);
    // A kept null counts as a hit too: the pointer to the slot is non-null even when the template
    // in it is null.
    if (const auto* kept = ResourceCache.Find(key)) return *kept;
    std::shared_ptr<Engine::Node> loaded;
    auto* layouts = Engine::LayoutLoader::TryCurrent();
    for (const auto& [builtin, layout] : kBuiltinLayouts) {
        // A path outside the table matches nothing and leaves the result null, which is then kept
        // like a failed load.
        if (builtin != path || !layouts) continue;
        // A layout that cannot be loaded is logged and becomes a null result instead of an
        // exception in the caller. Since that null is kept below, the error is logged once per
        // path and not at each request.
        try {
            loaded = layouts->Load(layout);
        } catch (const std::exception& error) {
            Engine::LogError(Engine::LogChannel::Layout,
                             "built-in resource {} cannot be loaded: {}", key, error.what());
        }
    }
    // Kept only once a loader exists, so a request made before start-up is asked again later.
    if (layouts) ResourceCache.Set(key, loaded);
    return loaded;
}

// Works on TopArea or BotArea through the reference, so the caller's slot is refreshed in place.
// The cache holds the same template under its path, so both have to let go of a destroyed one
// before a new one can be loaded.
std::shared_ptr<Engine::Node> InternalResourceManager::LoadKept(std::shared_ptr<Engine::Node>& kept,
                                                                std::string_view path) {
    if (kept && !kept->IsDestroyed()) return kept;
    const std::string key(path);
    // Without this erase, Load would find the destroyed template in the cache and return it again.
    // A cached null is left in place, so a template that failed to load is not tried again on
    // every call.
    if (const auto* cached = ResourceCache.Find(key); cached && *cached && (*cached)->IsDestroyed())
        ResourceCache.Erase(key);
    kept = Load(path);
    return kept;
}

std::shared_ptr<Engine::Node> InternalResourceManager::loadTopArea() {
    return LoadKept(TopArea, kTopSafePath);
}

std::shared_ptr<Engine::Node> InternalResourceManager::loadBotArea() {
    return LoadKept(BotArea, kBotSafePath);
}

// A null for lack of a manager is not remembered here, so the same id can succeed once the manager
// has been created.
const Engine::Sprite* InternalResourceManager::LoadSprite(std::string_view iconId) {
    auto* resources = ResourceManager::TryInstance();
    return resources ? resources->LoadSprite(iconId) : nullptr;
}

// The id is taken by value because the coroutine may still need it after the caller's own string
// is gone.
Engine::Task<const Engine::Sprite*> InternalResourceManager::LoadSpriteAsync(std::string iconId) {
    auto* resources = ResourceManager::TryInstance();
    if (!resources) co_return nullptr;
    co_return co_await resources->LoadSpriteAsync(std::move(iconId));
}

// None stands both for a resource that cannot be read and for a manager that does not exist yet;
// the caller cannot tell them apart.
std::optional<std::string> InternalResourceManager::LoadAssetBundleResource(
    std::string_view resourceId) {
    auto* resources = ResourceManager::TryInstance();
    return resources ? resources->LoadObject(resourceId) : std::nullopt;
}

// With the limit of 20, the clean-up first runs when a 21st different id is tracked. It drops only
// unused ids, so if all 21 are in use the map stays above the limit and each further call scans it
// again, even for an id already tracked.
void InternalResourceManager::RefFollower(const std::string& followerId) {
    followerUsing[followerId] += 1;
    // The id just counted is in use, so the clean-up keeps it.
    if (followerUsing.Size() > kFollowerLimit) ClearCachedUnusedFollower();
}

void InternalResourceManager::UnRefFollower(const std::string& followerId) {
    if (followerId.empty()) return;
    // Looked up with Find so that releasing an id that was never counted does not add a key for
    // it. Reaching zero releases nothing at once: the model stays loaded for quick reuse until a
    // clean-up runs.
    if (int* count = followerUsing.Find(followerId)) *count -= 1;
}

// Same scheme as for hero models, but the key is already the full resource name, and the limit of
// 21 means the 22nd different part starts the clean-up.
void InternalResourceManager::RefCustomCharResource(const std::string& path) {
    customCharPartUsing[path] += 1;
    if (customCharPartUsing.Size() > kCustomPartLimit) ClearCachedUnusedMainCharPart();
}

void InternalResourceManager::UnRefCustomCharResource(const std::string& path) {
    if (path.empty()) return;
    if (int* count = customCharPartUsing.Find(path)) *count -= 1;
}

void InternalResourceManager::ForceStop() {
    for (auto* counts : {&followerUsing, &customCharPartUsing}) {
        // The keys are copied first so that the map is not written to while it is being walked.
        std::vector<std::string> keys;
        for (const auto& [key, count] : *counts) keys.push_back(key);
        for (const std::string& key : keys) (*counts)[key] = 0;
    }
}

void InternalResourceManager::ForgetAll() {
    followerUsing.Clear();
    customCharPartUsing.Clear();
}

// A case-sensitive prefix test: "PRB_F_W01" passes, "PRB_F_H01" does not.
bool InternalResourceManager::IsWeaponPart(std::string_view path) {
    return path.starts_with("PRB_F_W") || path.starts_with("PRB_M_W");
}

void InternalResourceManager::ClearCachedUnusedFollower() {
    ClearCachedUnused(followerUsing, true);
}

void InternalResourceManager::ClearCachedUnusedMainCharPart() {
    ClearCachedUnused(customCharPartUsing, false);
}

// Shared by both maps; `followers` says how keys turn into resource names. For hero id "H1" at
// count 0 it releases "PRB_H1" with its effects, while a part key is used unchanged and has its
// effects cleared only when it is a weapon.
void InternalResourceManager::ClearCachedUnused(Engine::OrderedMap<std::string, int>& counts,
                                                bool followers) {
    // Collected before anything is released, because erasing from the map during the walk could
    // upset the iteration.
    std::vector<std::string> released;
    for (const auto& [key, count] : counts) {
        if (count > 0) continue;
        released.push_back(key);
    }
    for (const std::string& key : released) {
        const std::string resource = followers ? "PRB_" + key : key;
        // The model library lets go of its template before the bytes behind it are unloaded. With
        // no library bound, the bytes are still unloaded and the key is still forgotten.
        if (releaseModel) releaseModel(resource, followers || IsWeaponPart(key));
        if (auto* resources = ResourceManager::TryInstance()) resources->UnloadObject(resource);
        counts.Erase(key);
    }
}

// The hero's own id ends the name, so "H01" without a custom name gives
// "iap_tab_hero_progress_h01".
std::string InternalResourceManager::TapHeroProgressName(const ConfigAll* configs,
                                                         const std::string& heroId) {
    return WithCustom(Progress(configs, heroId), &HeroProgressConfig::customToggle,
                      "iap_tab_hero_progress_" + Engine::ToLowerAscii(heroId));
}

// One background per race: a beast hero gets "iap_banner_hero_progress_beast", and a hero without
// a character row gets the human one.
std::string InternalResourceManager::BannerThemeHeroProgressName(const ConfigAll* configs,
                                                                 const std::string& heroId) {
    return WithCustom(Progress(configs, heroId), &HeroProgressConfig::customBanner,
                      "iap_banner_hero_progress_" + RaceName(configs, heroId).value_or("human"));
}

// Shares its prefix with the theme banner above and differs in the ending, which is the hero id in
// lower case instead of the race.
std::string InternalResourceManager::BannerCharacterHeroProgressName(const ConfigAll* configs,
                                                                     const std::string& heroId) {
    return WithCustom(Progress(configs, heroId), &HeroProgressConfig::customCharacter,
                      "iap_banner_hero_progress_" + Engine::ToLowerAscii(heroId));
}

std::string InternalResourceManager::FrameHeroProgressName(const ConfigAll* configs,
                                                           const std::string& heroId) {
    return WithCustom(Progress(configs, heroId), &HeroProgressConfig::customFrame,
                      "iap_frame_hero_progress_" + RaceName(configs, heroId).value_or("human"));
}

std::string InternalResourceManager::ClaimedHeroProgressName(const ConfigAll* configs,
                                                             const std::string& heroId) {
    return WithCustom(Progress(configs, heroId), &HeroProgressConfig::customClaimed,
                      "iap_claimed_hero_progress_" + RaceName(configs, heroId).value_or("human"));
}

// The configs are fetched anew on each call, so custom names take effect as soon as the configs
// have arrived. The name functions take them as a parameter and so work without a server manager.
const Engine::Sprite* InternalResourceManager::LoadTapHeroProgressSprite(
    const std::string& heroId) {
    return LoadSprite(TapHeroProgressName(Configs(), heroId));
}
const Engine::Sprite* InternalResourceManager::LoadBannerThemeHeroProgressSprite(
    const std::string& heroId) {
    return LoadSprite(BannerThemeHeroProgressName(Configs(), heroId));
}
const Engine::Sprite* InternalResourceManager::LoadBannerCharacterHeroProgressSprite(
    const std::string& heroId) {
    return LoadSprite(BannerCharacterHeroProgressName(Configs(), heroId));
}
const Engine::Sprite* InternalResourceManager::LoadFrameHeroProgress(const std::string& heroId) {
    return LoadSprite(FrameHeroProgressName(Configs(), heroId));
}
const Engine::Sprite* InternalResourceManager::LoadClaimedHeroProgress(const std::string& heroId) {
    return LoadSprite(ClaimedHeroProgressName(Configs(), heroId));
}
const Engine::Sprite* InternalResourceManager::LoadGuildSprite(const std::string& iconId) {
    return LoadSprite("guild_" + iconId);
}
const Engine::Sprite* InternalResourceManager::LoadSpecialSprite(const std::string& iconId) {
    return LoadSprite("SpecialOffer_" + iconId);
}
// The id sits in the middle: "5" gives "SpecialOffer_5_bt_SpecialOffers". Its case is kept, as in
// the other offer and guild names.
const Engine::Sprite* InternalResourceManager::LoadBtnSpecialSprite(const std::string& iconId) {
    return LoadSprite("SpecialOffer_" + iconId + "_bt_SpecialOffers");
}
const Engine::Sprite* InternalResourceManager::LoadThumbSpecialSprite(const std::string& iconId) {
    return LoadSprite("SpecialOffer_" + iconId + "_thumbnail");
}
// Region names are lowered first, so "VN" and "vn" both ask for "flag_vn".
const Engine::Sprite* InternalResourceManager::LoadRegionSprite(const std::string& regionName) {
    return LoadSprite("flag_" + Engine::ToLowerAscii(regionName));
}
const Engine::Sprite* InternalResourceManager::LoadNavigatorBanner(int id) {
    return LoadSprite(Engine::FormatText("navigator_banner_{0}", id));
}

}  // namespace Velkar
