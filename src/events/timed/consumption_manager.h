// The spend gift: payment points earned during the event and a row of milestones claimed one
// after another; loaded at start-up, after every store purchase and before its screen opens.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar {

struct ConsumptionResponse;
struct MilestoneRewardResponse;

struct MilestoneRewardData {
    int milestone = 0;
    std::vector<Item> rewards;
    bool isClaimed = false;
    static MilestoneRewardData From(const MilestoneRewardResponse& row);
};

struct ConsumptionData {
    int paymentPoint = 0;
    std::int64_t endTime = 0;
    std::vector<MilestoneRewardData> milestones;
    static ConsumptionData From(const ConsumptionResponse& answer);
};

// What a claim gives the screen.
struct ClaimRewardResponseUI {
    Engine::OrderedMap<std::string, float> rewards;
};

class ConsumptionManager : public Engine::Object,
                           public SingletonIngameHandler<ConsumptionManager>,
                           public IRegister {
public:
    // Loads when the player's event list holds the spend gift and nothing is held yet; a
    // refusal leaves the manager empty and says nothing.
    Engine::Task<> InitData();
    // True when data is held, at once or after a load; a refused load shows the error box.
    Engine::Task<bool> GetProgressData();
    // The claim of the next milestone; none without data or when refused (after the box).
    Engine::Task<std::optional<ClaimRewardResponseUI>> ClaimReward();

    const std::optional<ConsumptionData>& GetData() const { return data; }
    bool Available() const { return data.has_value(); }
    // A reached milestone is not claimed.
    bool CheckReddotIsClaim() const;
    // Held milestones take the answer's entries by position (the held row keeps its length).
    void UpdateMilestone(const std::vector<Engine::Ref<MilestoneRewardResponse>>& milestones);
    // For tests and the sandbox-less gallery.
    void SetData(std::optional<ConsumptionData> value) { data = std::move(value); }

    void OnRefreshProfileData() override { data.reset(); }
    void OnAllSingleTonInitCompleted() override;
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "ConsumptionManager"; }

protected:
    void OnDispose() override;

private:
    std::optional<ConsumptionData> data;
    EventSubscription purchases;
};

// Reads the spend gift's held data; index i counts milestones from 0.
class ConsumptionUtil : public SingletonIngameHandler<ConsumptionUtil> {
public:
    static int GetPaymentPoint();
    static std::int64_t GetEndTime();
    static int GetAmountListItem();
    static int GetCurrentMilestone(int i);
    static int GetNextMilestone(int i);
    static bool IsClaimed(int i);
    static std::vector<Item> Rewards(int i);
    // The first milestone may always be claimed; a later one once the one before it is.
    static bool CanClaim(int i);
};

}  // namespace Velkar
