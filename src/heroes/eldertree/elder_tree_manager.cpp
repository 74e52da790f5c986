/*
 * Keeps the player's elder tree levels in step with the server and turns those levels into hero
 * bonuses. A level-up is applied to the save at once and queued, and the batched sync later sends
 * the queue as runs of equal nodes, in the order they were made. A reset or a spirit claim works
 * the other way round: the server answers first, and the save changes only on success. The bonus
 * adder copies the levels when it is built, so it must be built again to see later changes.
 */
#include "heroes/eldertree/elder_tree_manager.h"
#include "net/endpoints/heroes/hero_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/elder_tree_config.h"
#include "screens/overlay/loading_session.h"
#include "services/power/combat_power.h"

namespace Velkar {

namespace {

// Finds the saved entry of a node by a linear search, skipping null entries. It returns the entry
// itself, so raising its level changes the save. A missing save and an unknown id throw different
// exceptions, and callers look the entry up before they pay, so neither case costs items.
Engine::Ref<ElderTreeResponse> Entry(const std::string& nodeId) {
    auto* levels = ElderTreeManager::Instance().GetElderTreeData();
    if (!levels) throw std::runtime_error("the save holds no elder tree");
    for (const auto& entry : *levels) {
        if (entry && entry->id == nodeId) return entry;
    }
    throw std::out_of_range("no elder tree node " + nodeId);
}

// Adds the costs into an empty total for the analytics call and leaves the caller's list as it
// was.
std::vector<Item> Summed(const std::vector<Item>& items) {
    std::vector<Item> total;
    Utilities::AddItemsToTotalItem(total, items);
    return total;
}

}  // namespace

void ElderTreeMessageHandler::HandleMessage(ElderTreeMessage e) {
    // A push that arrives while no manager exists is dropped.
    if (auto* manager = ElderTreeManager::TryInstance())
        manager->UpdateElderTreeSpiritData(std::move(e));
}

void ElderTreeManager::OnStart() {
    ElderTreeUtil& rules = ElderTreeUtil::Instance();
    rules.PrepareConfig();
    // The configuration is prepared before the data here; a profile refresh repeats only the data
    // step.
    rules.PrepareData();
}

void ElderTreeManager::OnRefreshProfileData() {
    ElderTreeUtil::Instance().PrepareData();
}

void ElderTreeManager::OnDispose() {
    // Level-ups not yet sent are dropped here. A sync already running is unaffected, because it
    // works on its own list of runs.
    tempNeedSync.clear();
}

// Points into the save rather than at a copy, and is null when there is no save or no progress in
// it.
std::vector<Engine::Ref<ElderTreeResponse>>* ElderTreeManager::GetElderTreeData() const {
    User* save = GameData::TrySave();
    return save && save->progress ? &save->progress->elderTrees : nullptr;
}

std::vector<Engine::Ref<ElderTreeSpiritResponse>>* ElderTreeManager::GetElderTreeSpiritData()
    const {
    User* save = GameData::TrySave();
    return save && save->progress ? &save->progress->notClaimedElderTreeSpirits : nullptr;
}

void ElderTreeManager::UpdateElderTreeSpiritData(ElderTreeMessage e) {
    // The pushed list replaces the saved one, so spirits missing from it disappear.
    if (auto* spirits = GetElderTreeSpiritData()) *spirits = std::move(e);
}

void ElderTreeManager::LevelUpPoolLocal() {
    const ElderTreeConfig* pool = ElderTreeUtil::Instance().PoolConfig();
    if (!pool) throw std::runtime_error("the elder tree has no pool");
    const auto entry = Entry(pool->id);
    // The price is that of the level being reached: going from 4 to 5 asks for the cost at 5. It
    // must be read before the level is raised, or it would be the price of 6.
    const auto cost = ElderTreeUtil::Instance().GetCostLevelUpPoolAtLevel(entry->level + 1);
    ServerManager::Instance().SyncRemoveItem(cost);
    entry->level += 1;
    HeroAnalytics::SpendCurrency(Summed(cost), std::string(kAnalyticsFeature));
    Queue(pool->id);
}

void ElderTreeManager::LevelUpBranchLocal(RaceCharacterType race) {
    const ConfigAll& config = GameData::Config();
    for (const auto& row : config.ElderTreeConfig) {
        // The first row of that race that is not the pool decides the node; without one the call
        // throws and nothing is paid.
        if (row && row->type != ElderTreeUtil::kPoolType && row->race == race) {
            LevelUpBranchLocal(row->id);
            return;
        }
    }
    throw std::out_of_range("no elder tree branch of that race");
}

void ElderTreeManager::LevelUpBranchLocal(const std::string& nodeId) {
    const auto entry = Entry(nodeId);
    const auto cost = ElderTreeUtil::Instance().GetCostLevelUpBranchAtLevel(entry->level + 1);
    ServerManager::Instance().SyncRemoveItem(cost);
    entry->level += 1;
    HeroAnalytics::SpendCurrency(Summed(cost), std::string(kAnalyticsFeature));
    Queue(nodeId);
}

// Joins a level-up to the last run when it is for the same node, and starts a new run otherwise.
// Raising A, A, B, A leaves (A, 2), (B, 1), (A, 1), which makes three requests; merging the two
// runs of A would lose the order in which the items were spent.
void ElderTreeManager::Queue(const std::string& nodeId) {
    if (!tempNeedSync.empty() && tempNeedSync.back().first == nodeId) {
        tempNeedSync.back().second += 1;
    } else {
        tempNeedSync.emplace_back(nodeId, 1);
    }
    // Every hero's power includes the tree.
    CalculatorCombatPower::ResetAllCombatPowerTeam();
}

Engine::Task<bool> ElderTreeManager::LevelUpSync() {
    if (tempNeedSync.empty()) co_return true;
    // The queue is taken before sending: a refusal must not send the accepted runs again.
    const auto runs = std::move(tempNeedSync);
    // Level-ups made while the requests are under way start a fresh queue and wait for the next
    // sync.
    tempNeedSync.clear();
    LoadingSession loading;
    bool accepted = true;
    for (size_t i = 0; i < runs.size(); ++i) {
        ElderTreeLevelUpRequest request;
        request.id = runs[i].first;
        request.levelAmount = runs[i].second;
        if (!co_await LevelUpSync(std::move(request))) {
            accepted = false;
            // The first refusal ends the batch. With three runs and the second refused, the first
            // stays accepted and the third is not sent.
            break;
        }
    }
    loading.End();
    if (!accepted) ElderTreeUtil::CloseAllElderTreeScene();
    co_return accepted;
}

Engine::Task<bool> ElderTreeManager::LevelUpSync(ElderTreeLevelUpRequest request) {
    const auto answer = co_await HeroRequests::ElderTreeLevelUp(std::move(request));
    if (answer.Failed()) {
        // The error box is awaited before false is returned, so the batch closes the tree screens
        // only after that.
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    co_return true;
}

Engine::Task<std::shared_ptr<BaseResponse>> ElderTreeManager::ResetSkill(
    RaceCharacterType currentRace) {
    ElderTreeUtil& rules = ElderTreeUtil::Instance();
    // Fee and refund are worked out before the request, while the saved branch still has its
    // level; further down that level becomes 0.
    const auto fee = rules.GetFeeResetSkill();
    const auto refund = rules.GetAllItemWhenResetBranch(currentRace);
    const ElderTreeConfig* row = rules.GetBranchConfig(currentRace);
    if (!row) co_return nullptr;
    // The id is copied out of the row, so nothing after the await depends on the configuration
    // pointer.
    const std::string nodeId = row->id;
    ElderTreeResetFactionRequest request;
    request.id = nodeId;
    auto answer = std::make_shared<BaseResponse>(
        co_await HeroRequests::ElderTreeResetFaction(std::move(request)));
    if (answer->Failed()) {
        ServerManager::Instance().ShowErrorBox(*answer);
        co_return nullptr;
    }
    HeroAnalytics::SpendCurrency(Summed(fee), std::string(kAnalyticsFeature));
    HeroAnalytics::EarnCurrency(Summed(refund), std::string(kAnalyticsFeature));
    ServerManager::Instance().HandleRewardResponse(*answer);
    // The entry is looked up again after the await instead of being held across it.
    Entry(nodeId)->level = 0;
    CalculatorCombatPower::ResetAllCombatPowerTeam();
    co_return answer;
}

Engine::Task<std::shared_ptr<BaseResponse>> ElderTreeManager::ClaimAllSpirit() {
    auto answer = std::make_shared<BaseResponse>(co_await HeroRequests::ClaimElderTree());
    // A refusal gives null and leaves the saved spirits in place, so they can be claimed again;
    // telling the player is left to the caller.
    if (answer->Failed()) co_return nullptr;
    HeroAnalytics::EarnCurrency(UserSaveUtilities::ConvertToList(answer->rewards),
                                std::string(kAnalyticsFeature));
    ServerManager::Instance().HandleRewardResponse(*answer);
    if (auto* spirits = GetElderTreeSpiritData()) spirits->clear();
    co_return answer;
}

// ---- Bonus source ---------------------------------------------------------------------------

ElderTreeBonusAdder::ElderTreeBonusAdder(
    const std::vector<Engine::Ref<ElderTreeResponse>>* levels) {
    const ConfigAll* config = GameData::TryConfig();
    // Without levels or configuration the pool stays at 0 and no race has an entry.
    if (!levels || !config) return;
    for (const auto& entry : *levels) {
        if (!entry) continue;
        const auto* row = config->ElderTreeConfigRef.Find(entry->id);
        // A node the configuration no longer knows gives nothing.
        if (!row || !*row) continue;
        if ((*row)->type == ElderTreeUtil::kPoolType) {
            poolLevel = entry->level;
        } else {
            raceLevel[(*row)->race] = entry->level;
        }
    }
}

// Reads the levels through the tree rules instead of the saved entries, and gives null when those
// rules do not exist.
std::shared_ptr<ElderTreeBonusAdder> ElderTreeBonusAdder::BuildFromSave() {
    auto adder = std::make_shared<ElderTreeBonusAdder>();
    ElderTreeUtil* rules = ElderTreeUtil::TryInstance();
    if (!rules) return nullptr;
    adder->poolLevel = rules->GetPoolLevel();
    for (RaceCharacterType race :
         {RaceCharacterType::Human, RaceCharacterType::Beast, RaceCharacterType::Machine,
          RaceCharacterType::Immortal, RaceCharacterType::Transcended}) {
        adder->raceLevel[race] = rules->GetBranchLevel(race);
    }
    return adder;
}

// The pool gives flat bonuses only, so the percentage list is left alone.
void ElderTreeBonusAdder::AddToTotal(std::vector<BonusStat>& totalPlus,
                                     std::vector<BonusStat>&) const {
    ElderTreeUtil* rules = ElderTreeUtil::TryInstance();
    if (!rules) return;
    ListBonusUtil::AddBonusToTotalBonus(totalPlus, rules->GetTotalBonusPoolAtLevel(poolLevel));
}

// The tree has no bonus that depends on range.
void ElderTreeBonusAdder::AddToTotalWithRange(RangeType, std::vector<BonusStat>&,
                                              std::vector<BonusStat>&) const {}

void ElderTreeBonusAdder::AddToTotalWithRace(RaceCharacterType race,
                                             std::vector<BonusStat>& totalPlus,
                                             std::vector<BonusStat>& totalPercent) const {
    ElderTreeUtil* rules = ElderTreeUtil::TryInstance();
    if (!rules) return;
    const auto found = raceLevel.find(race);
    // A race without an entry counts as level 0.
    const int level = found == raceLevel.end() ? 0 : found->second;
    ListBonusUtil::AddBonusToTotalBonus(totalPlus, rules->GetTotalPlusBonusBranchAtLevel(level));
    ListBonusUtil::AddBonusToTotalBonus(totalPercent,
                                        rules->GetTotalPercentBonusBranchAtLevel(level));
}

}  // namespace Velkar
