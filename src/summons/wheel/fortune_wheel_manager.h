// The fortune wheel event: spins paid with fortune coins, a wheel of reward slices whose winner
// the server picks, fortune points towards milestones with a free and a premium row, and event
// quests. The manager loads and keeps the event's configuration and the player's record, sends
// every request of the event and counts two quest types on the client between loads.
// Its event id and request paths say `LuckySpin`; the lucky spin of `summons/lucky/` is another
// screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/summons/fortune_wheel.h"

namespace Velkar {

namespace FortuneWheelItems {
inline constexpr std::string_view kCoin = "CUR_FORTUNE_COIN";
inline constexpr std::string_view kPoint = "CUR_FORTUNE_POINT";
inline constexpr std::string_view kPremium = "HG";
}  // namespace FortuneWheelItems

class FortuneWheelManager : public Engine::Object,
                            public SingletonIngameHandler<FortuneWheelManager>,
                            public IRegister {
public:
    static constexpr std::string_view kDrawQuest = "DrawAtFortuneWheel";
    static constexpr std::string_view kPointQuest = "CollectPointFortuneWheelMilestone";

    // The player's record. The quest rows are shared with the quest screen, which marks a row
    // claimed in place.
    struct FortuneWheelData {
        std::int64_t endTime = 0;
        std::vector<int> milestoneClaimed;
        bool hasPremium = false;
        std::vector<Ref<UserQuestResponseDto>> quests;
    };
    struct FortuneWheelConfig {
        std::vector<LuckySpinRewardConfig> rewardConfigs;
        std::vector<LuckySpinMilestoneConfig> milestoneConfigs;
        LuckySpinConstantConfig constantConfigs;
    };

    // Null until loaded.
    FortuneWheelData* Data() { return data ? &*data : nullptr; }
    FortuneWheelConfig* Config() { return config ? &*config : nullptr; }

    // The game entry's load; a refusal is silent and leaves the record empty.
    Engine::Task<> InitData();
    // Forgets both records and fetches them again (after the premium pass was bought).
    Engine::Task<> RefreshEventData();
    // The held record, else fetched; none when refused (the error box is started unless
    // `isInit`). A configuration without its constants row throws std::out_of_range.
    Engine::Task<FortuneWheelConfig*> GetEventConfig(bool isInit);
    Engine::Task<FortuneWheelData*> GetUserEventData(bool isInit);

    // The requests of the event; none when refused (the error box has been started).
    Engine::Task<std::optional<GachaLuckySpinResponseDto>> GachaFortuneWheel();
    Engine::Task<std::optional<ClaimLuckySpinMilestoneResponseDto>> ClaimMilestone();
    Engine::Task<std::optional<ClaimLuckySpinQuestResponseDto>> ClaimQuest(int id);

    // The first reward of each slice, in slice order; a slice without a reward throws.
    std::vector<Item> GetFortuneWheelItems() const;
    // Adds to every quest row of exactly this type.
    void UpdateQuestLocal(std::string_view questType, int acquireNumber);

    // For tests and the gallery.
    void SetData(std::optional<FortuneWheelData> value) { data = std::move(value); }
    void SetConfig(std::optional<FortuneWheelConfig> value) { config = std::move(value); }

    void OnEvent(const EventBase& eventBase) override;
    void OnAllSingleTonInitCompleted() override;
    std::string RegisterName() const override { return "FortuneWheelManager"; }

    static FortuneWheelData DataFrom(const LuckySpinResponseDto& answer);
    static FortuneWheelConfig ConfigFrom(const LuckySpinConfigResponseDto& answer);

protected:
    void OnDispose() override;

private:
    std::optional<FortuneWheelData> data;
    std::optional<FortuneWheelConfig> config;
    EventSubscription itemChanges;
};

// The checks and reward lists the wheel's screens read from the manager, the inventory and the
// configuration.
class FortuneWheelUtil : public SingletonIngameHandler<FortuneWheelUtil> {
public:
    bool IsEnoughFortuneCoin() const;
    bool CanRefreshFortuneWheel() const;
    bool CanClaimMilestone(int id) const;
    // What the premium pass bundle holds; empty without such a bundle.
    std::vector<Item> GetPremiumPassFreeItem() const;
    // The premium rows of every milestone the points have reached, summed by id.
    std::vector<Item> GetPremiumPassRewards() const;
};

namespace FortuneWheelRules {
// The premium rows of the milestones in order, up to the first above `points`, summed by id.
std::vector<Item> PremiumRewardsUpTo(const std::vector<LuckySpinMilestoneConfig>& milestones,
                                     float points);
// A quest row is finished and waits for its claim.
bool QuestClaimable(const UserQuestResponseDto& quest);
bool AnyQuestClaimable(const std::vector<Ref<UserQuestResponseDto>>& quests);
}  // namespace FortuneWheelRules

}  // namespace Velkar
