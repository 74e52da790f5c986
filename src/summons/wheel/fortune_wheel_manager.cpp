/*
 * Loads the wheel event's configuration and the player's record, sends the spin and claim
 * requests, and answers the screens' checks from these records, the save and the game
 * configuration. Both records are empty until fetched and are then served from memory until
 * RefreshEventData drops them. Between loads the player's record follows the claim answers and a
 * local quest count, which is fed by spins and by item change events. The rules at the end work
 * only on the rows passed to them.
 */
#include "summons/wheel/fortune_wheel_manager.h"

#include <cmath>
#include <stdexcept>

#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"

namespace Velkar {

namespace {

const std::string kConfigPath = GameApi("/lucky-spin/config");
const std::string kDataPath = GameApi("/lucky-spin/data");
const std::string kSpinPath = GameApi("/lucky-spin/gacha");
const std::string kMilestonePath = GameApi("/lucky-spin/milestone/claim");
const std::string kQuestPath = GameApi("/lucky-spin/quest/claim");

// With no save loaded the amount counts as 0, so a check for at least one coin simply fails.
float Owned(std::string_view itemId) {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0.0f;
}

}  // namespace

// ---- Records ----

FortuneWheelManager::FortuneWheelData FortuneWheelManager::DataFrom(
    const LuckySpinResponseDto& answer) {
    // The quest vector holds references, so a change made to a row through this record is seen by
    // everyone who holds that row.
    return {.endTime = answer.endTime,
            .milestoneClaimed = answer.milestoneClaimed,
            .hasPremium = answer.hasPremium,
            .quests = answer.quests};
}

FortuneWheelManager::FortuneWheelConfig FortuneWheelManager::ConfigFrom(
    const LuckySpinConfigResponseDto& answer) {
    // The event's constants are its first row; an answer without one is broken.
    return {.rewardConfigs = answer.LuckySpinRewardConfig,
            .milestoneConfigs = answer.LuckySpinMilestoneConfig,
            .constantConfigs = answer.LuckySpinConstantConfig.at(0)};
}

// ---- Loads ----

Engine::Task<> FortuneWheelManager::InitData() {
    // Holds a reference to the manager across the waits, as do the other coroutines here. Being
    // destroyed is a separate state, which is why IsDestroyed is still tested after a wait.
    auto keep = Self<FortuneWheelManager>();
    // The two loads do not depend on each other: a refused configuration does not stop the
    // player's record from being requested.
    co_await GetEventConfig(true);
    co_await GetUserEventData(true);
}

Engine::Task<> FortuneWheelManager::RefreshEventData() {
    auto keep = Self<FortuneWheelManager>();
    // Both records must be emptied first, because the getters return a held record without asking
    // the server. Pointers taken earlier from Data() or Config() are invalid from here on, and
    // both return null until the answers arrive.
    data.reset();
    config.reset();
    co_await GetEventConfig(false);
    co_await GetUserEventData(false);
}

Engine::Task<FortuneWheelManager::FortuneWheelConfig*> FortuneWheelManager::GetEventConfig(
    bool isInit) {
    auto keep = Self<FortuneWheelManager>();
    // The pointer leads into the manager's own optional. It is good until the record is reset, so
    // a caller must not keep it across a wait.
    if (config) co_return &*config;
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiGet<LuckySpinConfigResponseDto>(kConfigPath);
    if (IsDestroyed()) co_return nullptr;
    if (answer.Failed()) {
        // The box is started but not awaited, so the caller gets its null without waiting for the
        // box to finish.
        if (!isInit) (void)server.ShowErrorBox(answer);
        co_return nullptr;
    }
    config = ConfigFrom(answer);
    co_return &*config;
}

Engine::Task<FortuneWheelManager::FortuneWheelData*> FortuneWheelManager::GetUserEventData(
    bool isInit) {
    auto keep = Self<FortuneWheelManager>();
    if (data) co_return &*data;
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiGet<LuckySpinResponseDto>(kDataPath);
    if (IsDestroyed()) co_return nullptr;
    if (answer.Failed()) {
        if (!isInit) (void)server.ShowErrorBox(answer);
        co_return nullptr;
    }
    data = DataFrom(answer);
    co_return &*data;
}

// ---- Requests ----

Engine::Task<std::optional<GachaLuckySpinResponseDto>> FortuneWheelManager::GachaFortuneWheel() {
    auto keep = Self<FortuneWheelManager>();
    ServerManager& server = ServerManager::Instance();
    auto answer = co_await server.UserApiGet<GachaLuckySpinResponseDto>(kSpinPath);
    if (answer.Failed()) {
        (void)server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    // Comes before the destroyed check: the spin has gone through on the server, so its rewards
    // are handled even when the manager went away during the wait.
    server.HandleRewardResponse(answer);
    // Counts the spin as one draw in the held quest rows, without a new load.
    if (!IsDestroyed()) UpdateQuestLocal(kDrawQuest, 1);
    co_return answer;
}

Engine::Task<std::optional<ClaimLuckySpinMilestoneResponseDto>>
FortuneWheelManager::ClaimMilestone() {
    auto keep = Self<FortuneWheelManager>();
    ServerManager& server = ServerManager::Instance();
    auto answer = co_await server.UserApiGet<ClaimLuckySpinMilestoneResponseDto>(kMilestonePath);
    if (answer.Failed()) {
        (void)server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    server.HandleRewardResponse(answer);
    // The request names no milestone, so the list in the answer decides which ids now count as
    // claimed.
    if (data && !IsDestroyed()) data->milestoneClaimed = answer.milestoneClaimed;
    co_return answer;
}

Engine::Task<std::optional<ClaimLuckySpinQuestResponseDto>> FortuneWheelManager::ClaimQuest(
    int id) {
    auto keep = Self<FortuneWheelManager>();
    ServerManager& server = ServerManager::Instance();
    ClaimQuestRequestDto request;
    request.questId = id;
    auto answer = co_await server.UserApiPost<ClaimLuckySpinQuestResponseDto>(request, kQuestPath);
    if (answer.Failed()) {
        (void)server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    server.HandleRewardResponse(answer);
    // The server's rows replace the held list as a whole, progress and claims alike.
    if (data && !IsDestroyed()) data->quests = answer.quests;
    co_return answer;
}

// ---- Local views ----

std::vector<Item> FortuneWheelManager::GetFortuneWheelItems() const {
    std::vector<Item> items;
    // A missing configuration gives an empty list, while a slice without rewards throws: leaving
    // it out would shift the later items away from their slice's position.
    if (!config) return items;
    items.reserve(config->rewardConfigs.size());
    for (const LuckySpinRewardConfig& slice : config->rewardConfigs) {
        if (slice.rewards.empty())
            throw std::out_of_range("fortune wheel slice " + std::to_string(slice.id) +
                                    " has no reward");
        items.push_back(slice.rewards.front());
    }
    return items;
}

void FortuneWheelManager::UpdateQuestLocal(std::string_view questType, int acquireNumber) {
    // With no record loaded the change is dropped; a later load fills the rows from the server's
    // answer.
    if (!data) return;
    for (const auto& quest : data->quests) {
        if (!quest || quest->type != questType) continue;
        // Progress is not capped at the requirement: 9 of 10 plus 5 becomes 14 of 10, and
        // QuestClaimable accepts that.
        quest->progress += acquireNumber;
        Engine::LogInfo(Engine::LogChannel::Events, "fortune wheel quest {} {}: {}", quest->id,
                        quest->type, quest->progress);
    }
}

void FortuneWheelManager::OnAllSingleTonInitCompleted() {
    // The subscription is held in a member and reset in OnDispose, so that a disposed manager gets
    // no more item changes.
    itemChanges = EventSubscription::To<EventItemChange>(this);
}

void FortuneWheelManager::OnDispose() {
    itemChanges.Reset();
}

void FortuneWheelManager::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange) return;
    // The cast relies on the id check above: an event with the ItemsChange id is taken to be an
    // EventItemChange.
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    if (change.IdItems != FortuneWheelItems::kPoint) return;
    // The fraction is cut off for each event by itself: a gain of 2.9 counts as 2, and two gains
    // of 0.5 count as nothing.
    UpdateQuestLocal(kPointQuest, static_cast<int>(std::trunc(change.ValueChanged)));
}

// ---- Util ----

bool FortuneWheelUtil::IsEnoughFortuneCoin() const {
    return Owned(FortuneWheelItems::kCoin) >= 1;
}

bool FortuneWheelUtil::CanRefreshFortuneWheel() const {
    const auto* wheel = FortuneWheelManager::TryInstance();
    const auto* config = wheel ? const_cast<FortuneWheelManager*>(wheel)->Config() : nullptr;
    // A missing manager, a missing configuration and an empty cost list all give false. Otherwise
    // only the first cost entry is compared with what the player owns.
    if (config == nullptr || config->constantConfigs.resetRewardReceivedCost.empty()) return false;
    const Item& cost = config->constantConfigs.resetRewardReceivedCost.front();
    return Owned(cost.itemId) >= cost.number;
}

bool FortuneWheelUtil::CanClaimMilestone(int id) const {
    auto* config = FortuneWheelManager::Instance().Config();
    if (config != nullptr) {
        // Finds the row by its id and compares points alone. Whether the milestone was already
        // claimed is not part of the answer, so a caller that cares must look at milestoneClaimed.
        for (const LuckySpinMilestoneConfig& row : config->milestoneConfigs)
            if (row.id == id) return Owned(FortuneWheelItems::kPoint) >= row.milestone;
    }
    Engine::LogInfo(Engine::LogChannel::Events, "fortune wheel has no milestone {}", id);
    return false;
}

std::vector<Item> FortuneWheelUtil::GetPremiumPassFreeItem() const {
    const ConfigAll* all = GameData::TryConfig();
    if (all == nullptr) return {};
    // The first bundle of the premium wheel shop decides; later ones are not read.
    for (const auto& bundle : all->IAPConfig)
        if (bundle && bundle->shop == ShopType::FortuneWheelPremium)
            return Utilities::ParseStringToListItem(bundle->item);
    return {};
}

std::vector<Item> FortuneWheelUtil::GetPremiumPassRewards() const {
    auto* config = FortuneWheelManager::Instance().Config();
    if (config == nullptr) return {};
    return FortuneWheelRules::PremiumRewardsUpTo(config->milestoneConfigs,
                                                 Owned(FortuneWheelItems::kPoint));
}

// ---- Rules ----

std::vector<Item> FortuneWheelRules::PremiumRewardsUpTo(
    const std::vector<LuckySpinMilestoneConfig>& milestones, float points) {
    std::vector<Item> total;
    for (const LuckySpinMilestoneConfig& row : milestones) {
        // Stops at the first row out of reach, so the rows must be in rising order. With rows at
        // 10, 30 and 50 and 30 points, the first two are summed; in the order 50, 10, 30 the
        // result would be empty. Claimed milestones are included, since only points are compared.
        if (static_cast<float>(row.milestone) > points) break;
        Utilities::AddItemsToTotalItem(total, row.premiumRewards);
    }
    return total;
}

bool FortuneWheelRules::QuestClaimable(const UserQuestResponseDto& quest) {
    // Meeting the requirement exactly is enough: 10 of 10 can be claimed, 9 of 10 cannot.
    return !quest.isClaimed && quest.progress >= quest.requireNumber;
}

bool FortuneWheelRules::AnyQuestClaimable(const std::vector<Ref<UserQuestResponseDto>>& quests) {
    for (const auto& quest : quests)
        if (quest && QuestClaimable(*quest)) return true;
    return false;
}

}  // namespace Velkar
