/*
 * Keeps the state and tables of one pass, and works out its reward totals and red dot from them.
 * SetData stores the server's record and starts listening for item changes, which keep the points
 * current; successful claims and set changes write their answers into the same record. BuildTables
 * has to run before the queries can find any rows.
 */
#include "events/battlepass/shop/battle_pass_shop_manager.h"

#include <algorithm>
#include <cmath>

#include "core/events/events.h"
#include "core/text/compact_parsers.h"
#include "net/request/server_manager.h"
#include "records/shop/store_wire.h"

namespace Velkar {

namespace BattlePassShopRules {

namespace {

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Adds up one side of a set, claimed rows included. With 120 points and rows needing 100 and 200,
// onlyUnlock counts just the first. Without data the total is empty, even when onlyUnlock is off.
std::vector<Item> AllRewards(const std::vector<BattlePassShopSetRewardConfig>& rows,
                             const ShopBattlePassResponse* data, bool isFree, int setNumber,
                             bool onlyUnlock) {
    std::vector<Item> total;
    if (!data) return total;
    for (const auto& row : rows) {
        if (row.setNumber != setNumber) continue;
        if (onlyUnlock && row.requirePoint > data->point) continue;
        Utilities::AddItemsToTotalItem(total, isFree ? row.freeReward : row.premiumReward);
    }
    return total;
}

int ShownSet(const std::vector<BattlePassShopSetConfig>& sets, const ShopBattlePassResponse& data) {
    // With no sets to fall back on, the negative number is returned and matches no ordinary set.
    if (data.setNumber >= 0 || sets.empty()) return data.setNumber;
    return sets.front().setNumber;
}

bool HasClaimable(const std::vector<BattlePassShopSetConfig>& sets,
                  const std::vector<BattlePassShopSetRewardConfig>& rows,
                  const ShopBattlePassResponse* data) {
    if (!data) return false;
    const int set = ShownSet(sets, *data);
    for (const auto& row : rows) {
        if (row.setNumber != set || row.requirePoint > data->point) continue;
        // The free side counts for everyone, while the premium side counts only once the pass is
        // unlocked.
        if (!Has(data->freeClaimed, row.id)) return true;
        if (data->isUnlockPremium && !Has(data->premiumClaimed, row.id)) return true;
    }
    return false;
}

}  // namespace BattlePassShopRules

void BattlePassShopManagerBase::BuildTables() {
    setRewardRows = PrepareSetRewardConfig();
    setRows = PrepareSetConfig();
}

void BattlePassShopManagerBase::DropState() {
    itemChanges.Reset();
    Data = {};
}

void BattlePassShopManagerBase::SetData(Engine::Ref<ShopBattlePassResponse> battlePassData) {
    Data = std::move(battlePassData);
    // The old subscription is dropped first, so replacing the data leaves a single one, and null
    // data leaves none.
    itemChanges.Reset();
    if (Data) itemChanges = EventSubscription::To<EventItemChange>(this);
}

void BattlePassShopManagerBase::OnEvent(const EventBase& eventBase) {
    if (!Data || eventBase.Id != EventEnum::ItemsChange) return;
    const auto* change = dynamic_cast<const EventItemChange*>(&eventBase);
    // The event carries the new total, not a difference, so it replaces the points; a fraction is
    // cut toward zero, 12.9 becoming 12.
    if (change && change->IdItems == ItemId())
        Data->point = static_cast<int>(std::trunc(change->TotalValue));
}

bool BattlePassShopManagerBase::CheckReddot() const {
    return BattlePassShopRules::HasClaimable(setRows, setRewardRows, Data.TryGet());
}

std::vector<Item> BattlePassShopManagerBase::GetAllRewards(bool isFree, int setNumber,
                                                           bool onlyUnlock) const {
    return BattlePassShopRules::AllRewards(setRewardRows, Data.TryGet(), isFree, setNumber,
                                           onlyUnlock);
}

Engine::Task<ClaimBattlePassShopResponse> BattlePassShopManagerBase::ClaimReward(int id) {
    auto keep = Self<BattlePassShopManagerBase>();
    ClaimBattlePassShopResponse answer = co_await ClaimRewardHandle(id);
    if (answer.errorMessage.empty()) {
        // Tested after the wait, since DropState may have cleared the record meanwhile. The
        // answer's lists replace the old ones whole.
        if (Data) {
            Data->freeClaimed = answer.freeClaimed;
            Data->premiumClaimed = answer.premiumClaimed;
        }
    } else {
        // The error is shown here, and the answer is still returned so the caller can see that the
        // claim failed.
        co_await ServerManager::Instance().ShowErrorBox(answer);
    }
    co_return answer;
}

Engine::Task<bool> BattlePassShopManagerBase::SetReward(int selectItem) {
    auto keep = Self<BattlePassShopManagerBase>();
    if (!Data) co_return false;
    const ChangeSetNumberBattlePassShopResponse answer = co_await ChangeSetNumberHandle(selectItem);
    if (!answer.errorMessage.empty()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    // Stores the set the server confirmed rather than the one requested.
    if (Data) Data->setNumber = answer.setNumber;
    co_return true;
}

}  // namespace Velkar
