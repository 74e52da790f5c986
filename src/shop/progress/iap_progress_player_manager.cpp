/*
 * Fetches groups of purchase packages from the server, keeps them in one cache keyed by the
 * progress type's text, and answers badge questions from that cache. Reads go through the cache
 * first and fill it after a successful fetch, while pushes patch the cached records in place and
 * then broadcast an event that carries the patched record. Hero progress holds a list of groups in
 * a record of its own, so it has separate cache, fetch and push branches beside the single-group
 * types. A push for a type with nothing cached is dropped, except for VIP levels, which open a
 * popup and leave the cache alone.
 */
#include "shop/progress/iap_progress_player_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/shop/store_wire.h"
#include "screens/manager/scene_manager.h"
#include "shop/vip/popup_vip_level_up.h"

namespace Velkar {
namespace {

namespace Type = IapPlayerProgressType;

// Whole text as an integer, else 0.
int ToInt(std::string_view text) {
    // Parsing stops at the first character that is not part of a number, so the end check is what
    // turns "12a" into 0 instead of 12. Empty text and numbers too large for an int also give 0.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SortByHero(std::vector<Ref<UserProgressPackageResponse>>& groups) {
    // Hero ids compare as text, so "10" comes before "9". A null group counts as an empty id and
    // moves to the front.
    Utilities::StableSort(groups, [](const Ref<UserProgressPackageResponse>& a,
                                     const Ref<UserProgressPackageResponse>& b) {
        return (a ? a->heroShop : std::string()) < (b ? b->heroShop : std::string());
    });
}

// The result points into the group's own package, so writing through it changes the cached record.
// An unknown id gives null, which OverridePackageData accepts.
UserProgressPackageValueResponse* FindPackage(UserProgressPackageResponse& group,
                                              std::string_view id) {
    for (const auto& package : group.packages) {
        if (package && package->packageId == id) return package.TryGet();
    }
    return nullptr;
}

bool FreeWaiting(const UserProgressPackageValueResponse& package, bool needUnlock) {
    return package.isFree && !package.isBought && (package.isUnlock || !needUnlock);
}

}  // namespace

Ref<IapUserPackageProgressResponse> IAPProgressPlayerManager::Cached(std::string_view type) const {
    // Reads without asking for the change mark, unlike GetProgressData, so a record waiting to be
    // fetched again is still returned. A type that was never stored gives null.
    return temporary.GetTempData<Ref<IapUserPackageProgressResponse>>(std::string(type))
        .value_or(nullptr);
}

Ref<IapUserHeroProgressResponse> IAPProgressPlayerManager::CachedHeroes() const {
    return temporary
        .GetTempData<Ref<IapUserHeroProgressResponse>>(std::string(Type::PLAYER_HERO_PROGRESS))
        .value_or(nullptr);
}

Engine::Task<Ref<IapUserPackageProgressResponse>> IAPProgressPlayerManager::GetProgressData(
    std::string type) {
    Ref<IapUserPackageProgressResponse> cached;
    // A stored null reference counts as a miss and leads to a fetch.
    if (temporary.TryGetTempDataIfNoChange(type, cached) && cached) co_return cached;
    const std::string path = HttpRequest::FillPathValue(GameApi(kFetchPath), "{0}", type);
    auto answer =
        co_await ServerManager::Instance().UserApiGet<IapUserPackageProgressResponse>(path);
    if (answer.Failed()) {
        (void)ServerManager::Instance().ShowErrorBox(answer);
        // Leaving before SetData keeps whatever record the cache already held.
        co_return nullptr;
    }
    auto stored = Engine::MakeRef<IapUserPackageProgressResponse>(std::move(answer));
    // The cache and the caller share this one record, so later pushes show in the caller's
    // reference too.
    temporary.SetData(type, stored);
    co_return stored;
}

Engine::Task<Ref<IapUserHeroProgressResponse>> IAPProgressPlayerManager::Heroes() {
    const std::string key(Type::PLAYER_HERO_PROGRESS);
    Ref<IapUserHeroProgressResponse> cached;
    if (temporary.TryGetTempDataIfNoChange(key, cached) && cached) co_return cached;
    auto answer = co_await ServerManager::Instance().UserApiGet<IapUserHeroProgressResponse>(
        GameApi(kHeroPath));
    if (answer.Failed()) {
        (void)ServerManager::Instance().ShowErrorBox(answer);
        co_return nullptr;
    }
    // Sorted before it is stored, so cached reads need no sorting; HandleMessage sorts again after
    // a push.
    SortByHero(answer.packageData);
    auto stored = Engine::MakeRef<IapUserHeroProgressResponse>(std::move(answer));
    temporary.SetData(key, stored);
    co_return stored;
}

Engine::Task<Ref<SetupSelectableResponse>> IAPProgressPlayerManager::SetupSelectableList() {
    auto answer = co_await ServerManager::Instance().UserApiGet<SetupSelectableResponse>(
        GameApi(kSelectablePath));
    if (answer.Failed()) {
        (void)ServerManager::Instance().ShowErrorBox(answer);
        co_return nullptr;
    }
    co_return Engine::MakeRef<SetupSelectableResponse>(std::move(answer));
}

Engine::Task<Ref<UpdateSetupSelectedItemResponse>>
IAPProgressPlayerManager::UpdateSetupSelectedItem(std::string itemId) {
    // The id is copied into the request because it is needed again below for the cached group.
    auto answer = co_await ServerManager::Instance().UserApiPost<UpdateSetupSelectedItemResponse>(
        UpdateSetupSelectedItemRequest{.itemId = itemId}, GameApi(kStepUpPath));
    if (answer.Failed()) {
        (void)ServerManager::Instance().ShowErrorBox(answer);
        co_return nullptr;
    }
    // The cached group follows whether or not it is marked changed; the mark stays.
    if (auto cached = Cached(Type::PLAYER_STEP_UP_PROGRESS); cached && cached->packageData) {
        // Copied rather than moved, because the whole answer still goes to the caller below.
        cached->packageData->packages = answer.packageData;
        cached->packageData->heroShop = itemId;
    }
    co_return Engine::MakeRef<UpdateSetupSelectedItemResponse>(std::move(answer));
}

std::pair<int, int> IAPProgressPlayerManager::VipLevels(
    const IAPUserProgressUpdatedMessage& message) {
    // The extremes start reversed, so the first value read replaces both. Conditions "3" and "5"
    // give {2, 5}: the lowest value is taken as the first level gained, and the one before it as
    // the old level.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const auto& package : message.packages) {
        if (!package) continue;
        for (const auto& [key, value] : package->conditionUnlock) {
            const int level = ToInt(value);
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
    }
    // No value was read, so the starting extremes must not leave the function as levels.
    if (lowest == INT_MAX) return {0, 0};
    return {lowest - 1, highest};
}

Ref<UserProgressPackageResponse> IAPProgressPlayerManager::GroupFromMessage(
    const IAPUserProgressUpdatedMessage& message) {
    auto group = Engine::MakeRef<UserProgressPackageResponse>();
    group->heroShop = message.heroShop;
    // Builds full packages, since there is no cached one to patch. Null entries are skipped, so
    // the group may hold fewer packages than the push.
    for (const auto& pushed : message.packages) {
        if (!pushed) continue;
        auto package = Engine::MakeRef<UserProgressPackageValueResponse>();
        package->packageId = pushed->packageId;
        package->isUnlock = pushed->isUnlock;
        package->isBought = pushed->isBought.value_or(false);
        package->isDisable = pushed->isDisable.value_or(false);
        package->isSpecial = pushed->isSpecial.value_or(false);
        package->isFree = pushed->isFree.value_or(false);
        package->limit = pushed->limit;
        package->timePurchase = pushed->timePurchase;
        package->items = pushed->items;
        package->conditionUnlock = pushed->conditionUnlock;
        group->packages.push_back(package);
    }
    return group;
}

Engine::Task<> IAPProgressPlayerManager::HandleMessage(IAPUserProgressUpdatedMessage messageData) {
    // The message is taken by value, so this reference stays valid while the popup below is
    // awaited.
    const std::string& type = messageData.progressType;
    if (type.empty()) co_return;
    if (type == Type::PLAYER_HERO_PROGRESS) {
        const auto heroes = CachedHeroes();
        // Without a cached list there is nothing to patch; adding a group here would leave a list
        // with a single hero that later reads could take for the full one.
        if (!heroes) co_return;
        Ref<UserProgressPackageResponse> group;
        for (const auto& each : heroes->packageData) {
            if (each && each->heroShop == messageData.heroShop) group = each;
        }
        if (group) {
            for (const auto& pushed : messageData.packages) {
                // Package ids the cached group lacks are skipped, while a hero without a cached
                // group gets a whole new one below.
                if (pushed) OverridePackageData(FindPackage(*group, pushed->packageId), &*pushed);
            }
        } else {
            heroes->packageData.push_back(GroupFromMessage(messageData));
        }
        // A new group was appended at the end, so the order by hero has to be restored before
        // listeners see the list.
        SortByHero(heroes->packageData);
        IAPPlayerProgressEvent event;
        event.progressType = type;
        event.packageDatas = heroes;
        EventObsever::Instance().BroadcastEvent(event);
        co_return;
    }
    if (type == Type::PLAYER_VIP_PROGRESS) {
        // VIP pushes have no cached group to patch: the levels come from the push itself, and no
        // progress event is sent.
        const auto [oldVip, newVip] = VipLevels(messageData);
        auto data = std::make_shared<PopupVipLevelUp::VipPlayerData>();
        data->oldVip = oldVip;
        data->newVip = newVip;
        co_await SceneManager::Instance().Popup(std::string(PopupVipLevelUp::kScene), data);
        co_return;
    }
    const auto record = Cached(type);
    if (!record) co_return;
    if (record->packageData) {
        for (const auto& pushed : messageData.packages) {
            if (pushed)
                OverridePackageData(FindPackage(*record->packageData, pushed->packageId), &*pushed);
        }
    }
    // Sent even when the record holds no group, so listeners must cope with a null packageData
    // inside it.
    IAPPlayerProgressEvent event;
    event.progressType = type;
    event.packageData = record;
    EventObsever::Instance().BroadcastEvent(event);
}

// The optional flags are left as they are: every panel refetches after a purchase, so no screen
// learns of one from a push.
void IAPProgressPlayerManager::OverridePackageData(UserProgressPackageValueResponse* local,
                                                   const IAPUserProgress* newData) {
    // A null local is the ordinary result of FindPackage for an id that is not cached.
    if (local == nullptr || newData == nullptr) return;
    local->packageId = newData->packageId;
    local->isUnlock = newData->isUnlock;
    local->limit = newData->limit;
    local->timePurchase = newData->timePurchase;
    local->items = newData->items;
    local->conditionUnlock = newData->conditionUnlock;
}

bool IAPProgressPlayerManager::TryCalculateReddot(std::string_view type, bool& haveReddot) const {
    // Cleared first, so the caller's flag is also false when the type is not cached and the method
    // returns false.
    haveReddot = false;
    if (type == Type::PLAYER_HERO_PROGRESS) {
        const auto heroes = CachedHeroes();
        if (!heroes) return false;
        for (const auto& group : heroes->packageData) {
            if (!group) continue;
            for (const auto& package : group->packages) {
                // Hero packages must be unlocked to count. A package in one hero's group is enough
                // to set the badge for the whole type.
                if (package && FreeWaiting(*package, true)) haveReddot = true;
            }
        }
        return true;
    }
    const auto record = Cached(type);
    // False means unknown, not "no badge", so a caller can fall back on another source.
    if (!record) return false;
    // A free step-up package waits whether or not it is unlocked.
    const bool needUnlock = type != Type::PLAYER_STEP_UP_PROGRESS;
    if (record->packageData) {
        for (const auto& package : record->packageData->packages) {
            if (package && FreeWaiting(*package, needUnlock)) haveReddot = true;
        }
    }
    return true;
}

void IAPProgressPlayerManager::SetChangeProgressData(std::string_view key) {
    // Marks the entry without removing it, so badges and pushes keep working on the old record
    // until the next fetch.
    temporary.SetChange(std::string(key));
}

void IAPProgressPlayerManager::MannualSetData(std::string_view type,
                                              Ref<IapUserPackageProgressResponse> response) {
    // The key is the same text GetProgressData looks up, so that method can answer from this
    // record.
    temporary.SetData(std::string(type), std::move(response));
}

void IAPProgressPlayerManager::AddRefBuying(std::string packageId, std::string heroId) {
    heroesBuying.Set(std::move(packageId), std::move(heroId));
}

std::optional<std::string> IAPProgressPlayerManager::CurrentHeroBuying(
    std::string_view packageId) const {
    // Copying the hero out keeps the caller independent of later changes to the map. A package
    // without an entry gives nullopt, which stays distinct from an empty hero id.
    const std::string* hero = heroesBuying.Find(std::string(packageId));
    if (hero == nullptr) return std::nullopt;
    return *hero;
}

}  // namespace Velkar
