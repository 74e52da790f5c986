/*
 * Keeps the server's answer for the spend gift in one optional and reads everything else from it.
 * InitData and GetProgressData fill it with the same request, ClaimReward overwrites the milestone
 * rows after a grant, and a store purchase drops it and starts a new load. The ConsumptionUtil
 * readers go through Held and MilestoneAt, which throw when nothing is held, so callers need
 * Available() first.
 */
#include "events/timed/consumption_manager.h"

#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/events/event_save.h"
#include "records/events/login_event_wire.h"
#include "services/analytics/analytic_manager.h"

namespace Velkar {

namespace {

constexpr std::string_view kDataPath = "/api/v{version}/game/consumption";
constexpr std::string_view kClaimPath = "/api/v{version}/game/consumption/milestone/claim";

// A missing manager and an empty one give the same error. The reference points into the manager's
// optional, so it must not be kept across a co_await or an event, either of which can see the data
// reset.
const ConsumptionData& Held() {
    const auto* manager = ConsumptionManager::TryInstance();
    if (manager == nullptr || !manager->GetData())
        throw std::logic_error("the spend gift has no data");
    return *manager->GetData();
}

// The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 5
// milestones, 0 to 4 are valid and 5 throws.
const MilestoneRewardData& MilestoneAt(int i) {
    const ConsumptionData& data = Held();
    if (i < 0 || i >= static_cast<int>(data.milestones.size()))
        throw std::out_of_range("no spend-gift milestone " + std::to_string(i));
    return data.milestones[static_cast<size_t>(i)];
}

}  // namespace

MilestoneRewardData MilestoneRewardData::From(const MilestoneRewardResponse& row) {
    return {.milestone = row.milestone, .rewards = row.rewards, .isClaimed = row.isClaimed};
}

ConsumptionData ConsumptionData::From(const ConsumptionResponse& answer) {
    ConsumptionData data{.paymentPoint = answer.paymentPoint, .endTime = answer.endTime};
    // Null rows are dropped, so indices count the remaining ones: an answer of A, null, C is held
    // as A at 0 and C at 1.
    for (const auto& row : answer.milestones)
        if (row) data.milestones.push_back(MilestoneRewardData::From(*row));
    return data;
}

Engine::Task<> ConsumptionManager::InitData() {
    auto keep = Self<ConsumptionManager>();
    const User* save = GameData::TrySave();
    // The null test must stand before EventAvailble, because the save is dereferenced in that
    // call's arguments.
    if (data || save == nullptr ||
        !UserSaveUtilities::EventAvailble(*save, static_cast<int>(EventId::Consumption)))
        co_return;
    const ConsumptionResponse answer =
        co_await ServerManager::Instance().UserApiGet<ConsumptionResponse>(std::string(kDataPath));
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events, "spend gift not loaded: {}",
                        answer.errorMessage);
        co_return;
    }
    data = ConsumptionData::From(answer);
}

Engine::Task<bool> ConsumptionManager::GetProgressData() {
    auto keep = Self<ConsumptionManager>();
    if (data) co_return true;
    ServerManager& server = ServerManager::Instance();
    const ConsumptionResponse answer =
        co_await server.UserApiGet<ConsumptionResponse>(std::string(kDataPath));
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
    } else {
        data = ConsumptionData::From(answer);
    }
    co_return false;
}

Engine::Task<std::optional<ClaimRewardResponseUI>> ConsumptionManager::ClaimReward() {
    auto keep = Self<ConsumptionManager>();
    if (!data) co_return std::nullopt;
    ServerManager& server = ServerManager::Instance();
    // The request names no milestone; the answer brings back the rows, which then replace the held
    // ones.
    const ClaimConsumptionMilestoneResponse answer =
        co_await server.UserApiGet<ClaimConsumptionMilestoneResponse>(std::string(kClaimPath));
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    UpdateMilestone(answer.milestones);
    server.HandleRewardResponse(answer);
    AnalyticManager::AnalyticEarnCurrency(answer.rewards, std::string(Feature::consumption));
    ClaimRewardResponseUI result;
    for (const auto& [id, amount] : answer.rewards) result.rewards.Set(id, amount);
    co_return result;
}

bool ConsumptionManager::CheckReddotIsClaim() const {
    if (!data) return false;
    // A milestone counts as soon as it is met exactly: with 500 points, an unclaimed row at 500
    // gives true, while one at 1000 does not.
    for (const MilestoneRewardData& row : data->milestones)
        if (row.milestone <= data->paymentPoint && !row.isClaimed) return true;
    return false;
}

void ConsumptionManager::UpdateMilestone(
    const std::vector<Engine::Ref<MilestoneRewardResponse>>& milestones) {
    // Tested again although ClaimReward has checked it, since a purchase or a profile refresh can
    // drop the data while the claim is awaited.
    if (!data) return;
    // The held row keeps its length: extra entries of the answer are dropped.
    for (size_t i = 0; i < data->milestones.size() && i < milestones.size(); ++i)
        if (milestones[i]) data->milestones[i] = MilestoneRewardData::From(*milestones[i]);
}

void ConsumptionManager::OnAllSingleTonInitCompleted() {
    // The subscription lives in a member, so events keep coming until OnDispose resets it.
    purchases = EventSubscription::To<EventBuyIAP>(this);
}

void ConsumptionManager::OnDispose() {
    purchases.Reset();
}

void ConsumptionManager::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::BuyIAP) {
        Engine::LogInfo(Engine::LogChannel::Events, "spend gift: ignored event {}",
                        static_cast<int>(eventBase.Id));
        return;
    }
    // The reset has to come first, because InitData returns at once while data is held. Until the
    // new answer arrives Available() is false and Held throws.
    data.reset();
    (void)InitData();
}

int ConsumptionUtil::GetPaymentPoint() {
    return Held().paymentPoint;
}
std::int64_t ConsumptionUtil::GetEndTime() {
    return Held().endTime;
}
int ConsumptionUtil::GetAmountListItem() {
    return static_cast<int>(Held().milestones.size());
}
int ConsumptionUtil::GetCurrentMilestone(int i) {
    return MilestoneAt(i).milestone;
}
// Throws on the last milestone, which has no successor: with 5 rows, index 4 asks for row 5.
int ConsumptionUtil::GetNextMilestone(int i) {
    return MilestoneAt(i + 1).milestone;
}
bool ConsumptionUtil::IsClaimed(int i) {
    return MilestoneAt(i).isClaimed;
}
// Returns a copy, so the list stays valid after the held data is reset.
std::vector<Item> ConsumptionUtil::Rewards(int i) {
    return MilestoneAt(i).rewards;
}
// Checks the claiming order only, not the payment points or whether i itself is claimed. Index 0
// is answered without reading the held data; any other index throws if nothing is held.
bool ConsumptionUtil::CanClaim(int i) {
    return i == 0 || IsClaimed(i - 1);
}

}  // namespace Velkar
