// The purchase-progress packages of the log-in: bundles the server offers along the player's own
// progress (a hero's stars, campaign areas, tower floors, a step-up offer, VIP levels). The server
// decides every package's state; this service fetches the groups, caches them per progress type,
// patches the cache from pushes, answers badge questions from it, and remembers which hero a
// hero-progress package is being bought for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

struct IAPUserProgress;
struct IAPUserProgressUpdatedMessage;
struct IapUserHeroProgressResponse;
struct IapUserPackageProgressResponse;
struct SetupSelectableResponse;
struct UpdateSetupSelectedItemResponse;
struct UserProgressPackageResponse;
struct UserProgressPackageValueResponse;

// Each text is at once the cache key, the fetch path's parameter, the `progressType` of a push
// and the server's badge flag of that type.
namespace IapPlayerProgressType {
inline constexpr std::string_view PLAYER_HERO_PROGRESS = "PlayerHeroProgress";
inline constexpr std::string_view PLAYER_AREA_PROGRESS = "PlayerAreaProgress";
inline constexpr std::string_view PLAYER_TOWER_PROGRESS = "PlayerTowerProgress";
inline constexpr std::string_view PLAYER_STEP_UP_PROGRESS = "PlayerStepUpProgress";
inline constexpr std::string_view PLAYER_VIP_PROGRESS = "PlayerVipProgress";
}  // namespace IapPlayerProgressType

class IAPProgressPlayerManager : public Engine::Object,
                                 public SingletonIngameHandler<IAPProgressPlayerManager> {
public:
    static constexpr std::string_view kFetchPath = "/iap-player-progress/progress-type/{0}";
    static constexpr std::string_view kHeroPath = "/iap-player-progress/hero-progress";
    static constexpr std::string_view kSelectablePath = "/iap-player-progress/get-selectable-item";
    static constexpr std::string_view kStepUpPath =
        "/iap-player-progress/update-step-up-selected-item";

    // The group of one type: from the cache while fresh, else fetched. Nothing after an error
    // answer, whose box was shown.
    Engine::Task<Engine::Ref<IapUserPackageProgressResponse>> GetProgressData(std::string type);
    // Every hero's group, in ascending order of hero id; cached like the other types.
    Engine::Task<Engine::Ref<IapUserHeroProgressResponse>> Heroes();
    // Not cached.
    Engine::Task<Engine::Ref<SetupSelectableResponse>> SetupSelectableList();
    // Chooses the step-up hero; a cached step-up group takes the hero and its new packages.
    Engine::Task<Engine::Ref<UpdateSetupSelectedItemResponse>> UpdateSetupSelectedItem(
        std::string itemId);
    // A "IapPlayerProgress" push: patches the cached group of its type, or for VIP levels shows
    // the level-up popup.
    Engine::Task<> HandleMessage(IAPUserProgressUpdatedMessage messageData);
    // Copies the push's values into the cached package; nothing when either is missing.
    static void OverridePackageData(UserProgressPackageValueResponse* local,
                                    const IAPUserProgress* newData);
    // Answers from the cache, changed or not: false when the type was never received, else true
    // with `haveReddot` telling whether a free package waits.
    bool TryCalculateReddot(std::string_view type, bool& haveReddot) const;
    // The next read of the type fetches again.
    void SetChangeProgressData(std::string_view key);
    // Stores a record the shop screen received with its ships.
    void MannualSetData(std::string_view type,
                        Engine::Ref<IapUserPackageProgressResponse> response);

    // Records the hero for a package, replacing an earlier entry of the same package.
    void AddRefBuying(std::string packageId, std::string heroId);
    std::optional<std::string> CurrentHeroBuying(std::string_view packageId) const;

    // The levels a VIP push spans: the smallest value of its packages' conditions minus one, and
    // the largest (0 and 0 without values).
    static std::pair<int, int> VipLevels(const IAPUserProgressUpdatedMessage& message);
    // A group made from a push, its flags false where the push leaves them out.
    static Engine::Ref<UserProgressPackageResponse> GroupFromMessage(
        const IAPUserProgressUpdatedMessage& message);

    const Engine::OrderedMap<std::string, std::string>& CurrentBuyingPackageId() const {
        return heroesBuying;
    }

protected:
    void OnDispose() override {}

private:
    Engine::Ref<IapUserPackageProgressResponse> Cached(std::string_view type) const;
    Engine::Ref<IapUserHeroProgressResponse> CachedHeroes() const;

    Engine::OrderedMap<std::string, std::string> heroesBuying;
    Temporary temporary;
};

}  // namespace Velkar
