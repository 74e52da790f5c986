/*
 * Runs the pass popup and the first-claim confirmation as dialogs that only collect an answer: the
 * buttons write a result into the returned data and close the scene, and no claim, set change or
 * purchase is started here. The pass popup copies the manager's state and tables into currentData
 * when it opens, picks its mode from the type of the data it was given, and draws from that copy
 * until it is opened again. Both popups show rewards through the same helper, which switches
 * between a fixed row and a scrolling list.
 */
#include "events/battlepass/shop/popup_battle_pass.h"

#include <stdexcept>

#include "core/progress/progress_utils.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "records/shop/store_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/events/event_helper.h"
#include "services/locale/localization_manager.h"
#include "services/menu/menu_texts.h"
#include "shop/purchase/iap_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

// The pool is a member of the popup and is passed by reference, so the cells of one fill are at
// hand for the next.
void Fill(std::vector<std::shared_ptr<AllItemView>>& pool,
          const std::shared_ptr<AllItemView>& prefab, Engine::Node& container,
          const std::vector<Item>& items) {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        pool, prefab, container, items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

// Short lists sit in the fixed row, longer ones in the scrolling one; the other stays empty.
void FillShortOrLong(std::vector<std::shared_ptr<AllItemView>>& fixedPool,
                     std::vector<std::shared_ptr<AllItemView>>& scrollPool,
                     const std::shared_ptr<AllItemView>& fixedPrefab,
                     const std::shared_ptr<AllItemView>& scrollPrefab, Engine::Node& fixedView,
                     Engine::Node& scrollView, const std::vector<Item>& items) {
    // Three items stay in the fixed row and four already scroll; an empty list counts as short and
    // leaves the fixed row active without cells.
    const bool scrolls = items.size() >= PopupBattlePass::kScrollFrom;
    fixedView.SetActive(!scrolls);
    scrollView.SetActive(scrolls);
    // Both pools are updated each time, the unused one with an empty list, so a change from six
    // items to three leaves no old cells in the scrolling list. The cells go under the prefab's
    // own parent, so the prefab must sit inside its container in the scene.
    Fill(fixedPool, fixedPrefab, *fixedPrefab->GetNode()->Parent(),
         scrolls ? std::vector<Item>{} : items);
    Fill(scrollPool, scrollPrefab, *scrollPrefab->GetNode()->Parent(),
         scrolls ? items : std::vector<Item>{});
}

}  // namespace

// ---- Pass popup ----

void PopupBattlePass::OnAwake() {
    ReturnController::OnAwake();
    confirmButton->onClick = Call(&PopupBattlePass::OnConfirmButtonClicked);
    buyButton->onClick = Call(&PopupBattlePass::OnBuyButtonClicked);
    // A tap on the background closes the popup without this class writing an answer.
    bgButtons->onClick = Call(&PopupBattlePass::OnKeyBack);
    // The prefabs are scene nodes that serve as templates for the cells; left active, they would
    // show as extra items.
    for (auto* prefab : {&freeRewardItemPf, &freeRewardScrollItemPf, &premiumRewardItemPf,
                         &premiumRewardScrollItemPf, &selectRewardItemPf})
        (*prefab)->GetNode()->SetActive(false);
}

// Flattens the manager's state and tables into maps keyed by set number and then by row id. With
// no pass state yet, the defaults stay: no points and set -1. For example, row 12 of set 2 with a
// threshold of 300 ends up as dictDictRequirePoint[2][12] = 300.
PopupBattlePass::BattlePassData PopupBattlePass::PrepareData() const {
    const IBattlePassShopManager& manager = GetManager();
    BattlePassData data;
    if (const auto& pass = manager.GetData()) {
        data.point = pass->point;
        data.resetTime = pass->resetTime;
        data.currentSetNumber = pass->setNumber;
    }
    // Without a store manager the price text stays empty.
    if (const auto* store = IAPManager::TryInstance())
        data.priceText = store->GetFirstPrice(manager.GetShopType());
    for (const auto& set : manager.GetBattlePassShopSetConfig()) {
        data.listSetNumber.push_back(set.setNumber);
        data.dictSetNumberUnlock.Set(set.setNumber, set.stage);
        data.dictSetNumberItem.Set(set.setNumber, set.reward);
        // Each configured set gets an entry in all three maps, so a set without reward rows is
        // found as empty rather than missing.
        data.dictDictRequirePoint.Set(set.setNumber, {});
        data.dictDictFreeRewards.Set(set.setNumber, {});
        data.dictDictPremiumRewards.Set(set.setNumber, {});
    }
    for (const auto& row : manager.GetBattlePassShopSetRewardConfig()) {
        data.dictDictRequirePoint[row.setNumber].Set(row.id, row.requirePoint);
        data.dictDictFreeRewards[row.setNumber].Set(row.id, row.freeReward);
        data.dictDictPremiumRewards[row.setNumber].Set(row.id, row.premiumReward);
    }
    return data;
}

void PopupBattlePass::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    // The same returned object serves each opening, so the answer of the last one is cleared
    // before anything else can read it.
    returnData->Result = ReturnedData::WAITING;
    returnData->newSetNumber = -1;
    IsAsyncComplete = true;
    // Must precede the mode choice, which takes the current set from this copy.
    currentData = PrepareData();
    if (std::dynamic_pointer_cast<PopupChangeRewardData>(data)) {
        isChangeReward = true;
        // Both start at the set in force, so the confirm button can tell whether the player moved
        // away from it.
        oldSelect = currentSelect = currentData.currentSetNumber;
    } else if (std::dynamic_pointer_cast<PopupBuyData>(data)) {
        isChangeReward = false;
    } else {
        // Null data ends here too, since both casts then give null.
        throw std::invalid_argument("the pass popup opens for the set choice or the premium offer");
    }
    UpdateUI();
}

void PopupBattlePass::UpdateUI() {
    changeRewardGroup->SetActive(isChangeReward);
    selectRewardPanel->SetActive(isChangeReward);
    buyGroup->SetActive(!isChangeReward);
    txtTitle->SetTextKey(isChangeReward ? "STRING_PASS_CHOOSE_SET" : "STRING_PASS_PREMIUM_OFFER");
    txtFreeTitle->SetTextKey(isChangeReward ? "STRING_PASS_SET_FREE" : "STRING_PASS_PREMIUM_ALL");
    txtPremiumTitle->SetTextKey(isChangeReward ? "STRING_PASS_SET_PREMIUM"
                                               : "STRING_PASS_PREMIUM_NOW");
    // Comes before the mode split, so that a countdown left from a premium offer does not run on
    // under the set choice.
    StopRoutines();
    if (isChangeReward) {
        UpdateItemChangeReward();
        return;
    }
    UpdateItemBuy();
    buyText->SetText(currentData.priceText);
    // Writes the remaining time at once, so the label is right before the countdown's first step.
    TextLabelUtilities::SetEndIn(*resetText, currentData.resetTime, "#00FAFF", "STRING_END_COUNT");
    // While the popup is not yet active the start is left to OnShown.
    if (IsActiveAndEnabled()) StartCountdown();
}

void PopupBattlePass::OnShown() {
    ReturnController::OnShown();
    if (!isChangeReward) StartCountdown();
}

void PopupBattlePass::StartCountdown() {
    // UpdateUI and OnShown can both start the countdown for one opening; stopping first leaves a
    // single routine on the label.
    StopRoutines();
    StartRoutine(EventHelper::CountdownTimer(currentData.resetTime, resetText.Ptr(), {}, "#00FAFF",
                                             "STRING_END_COUNT"));
}

// Adds up the items of the rows and merges equal ids, so rows of A x5 and A x5 with B x1 give A
// x10 and B x1. A null `requirePoint` means no filter.
std::vector<Item> PopupBattlePass::SumRewards(
    const Engine::OrderedMap<int, std::vector<Item>>& rows,
    const Engine::OrderedMap<int, int>* requirePoint, int point) {
    std::vector<Item> total;
    for (const auto& [id, items] : rows) {
        // A threshold equal to the points counts as reached: with 200 points, rows at 100 and 200
        // are added and one at 300 is left out. A row without a threshold entry is taken as 0.
        if (requirePoint && requirePoint->Get(id, 0) > point) continue;
        Utilities::AddItemsToTotalItem(total, items);
    }
    return total;
}

std::vector<Item> PopupBattlePass::GetAllRewardsForChange(bool isFree, int setNumber) const {
    const auto& table =
        isFree ? currentData.dictDictFreeRewards : currentData.dictDictPremiumRewards;
    const auto* rows = table.Find(setNumber);
    // The points are passed but have no effect, because no thresholds go with them.
    return rows ? SumRewards(*rows, nullptr, currentData.point) : std::vector<Item>{};
}

std::vector<Item> PopupBattlePass::GetAllRewardsForBuy(bool isFree, int setNumber,
                                                       bool includeNotUnlocked) const {
    const auto& table =
        isFree ? currentData.dictDictFreeRewards : currentData.dictDictPremiumRewards;
    const auto* rows = table.Find(setNumber);
    if (!rows) return {};
    // A null threshold map would lift the filter, so the reached-only sum relies on PrepareData
    // filing thresholds and rewards under the same set numbers.
    return SumRewards(
        *rows, includeNotUnlocked ? nullptr : currentData.dictDictRequirePoint.Find(setNumber),
        currentData.point);
}

void PopupBattlePass::FillList(std::vector<std::shared_ptr<AllItemView>>& fixedPool,
                               std::vector<std::shared_ptr<AllItemView>>& scrollPool,
                               const std::shared_ptr<AllItemView>& fixedPrefab,
                               const std::shared_ptr<AllItemView>& scrollPrefab,
                               Engine::Node& fixedView, Engine::Node& scrollView,
                               const std::vector<Item>& items) {
    FillShortOrLong(fixedPool, scrollPool, fixedPrefab, scrollPrefab, fixedView, scrollView, items);
}

bool PopupBattlePass::FreeListScrolls() const {
    // Reads the node's own active flag, which the last fill set, so the answer holds only after
    // the lists have been filled.
    return freeRewardScrollView->ActiveSelf();
}

// Both lists show premium rewards in this mode: the widgets named for the free side hold all the
// premium rewards of the set, the others just those already reached by points, which the unlock
// would open at once. With rows at 100, 200 and 300 and 200 points, the first list sums three rows
// and the second two.
void PopupBattlePass::UpdateItemBuy() {
    int set = currentData.currentSetNumber;
    // With no set chosen the offer shows the first configured one; currentData itself is left at
    // -1.
    if (set < 0 && !currentData.listSetNumber.empty()) set = currentData.listSetNumber.front();
    FillList(freeRewardPool, freeRewardScrollPool, freeRewardItemPf.Ptr(),
             freeRewardScrollItemPf.Ptr(), *freeRewardFixedView, *freeRewardScrollView,
             GetAllRewardsForBuy(false, set, true));
    FillList(premiumRewardPool, premiumRewardScrollPool, premiumRewardItemPf.Ptr(),
             premiumRewardScrollItemPf.Ptr(), *premiumRewardFixedView, *premiumRewardScrollView,
             GetAllRewardsForBuy(false, set, false));
}

void PopupBattlePass::UpdateItemChangeReward() {
    // Preselects the first set but leaves oldSelect at -1, so confirming without a tap still
    // counts as a change.
    if (currentSelect == -1 && !currentData.listSetNumber.empty())
        currentSelect = currentData.listSetNumber.front();
    // The tap handlers are kept by cells that the popup owns; a strong reference in them would
    // form a cycle and keep the popup alive.
    std::weak_ptr<PopupBattlePass> weak = Self<PopupBattlePass>();
    ContainerUtilities::UpdateContainer<AllItemView, int>(
        selectRewardPool, selectRewardItemPf.Ptr(), *selectRewardItemPf->GetNode()->Parent(),
        currentData.listSetNumber, [this, weak](AllItemView& cell, const int& set) {
            // Worked out at each refresh and captured by the tap handler, so the lock drawn on the
            // cell and the reaction to a tap agree.
            const bool needUnlock =
                !Utilities::CheckUnlockStage(currentData.dictSetNumberUnlock.Get(set, 0));
            cell.Init(currentData.dictSetNumberItem.Get(set, ""), 0, [weak, set, needUnlock] {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnTabItem(set, needUnlock);
            });
            // Set on each cell in both directions, so the highlight of the former choice is
            // cleared.
            cell.Choose(set == currentSelect);
            cell.Lock(needUnlock);
        });
    FillList(freeRewardPool, freeRewardScrollPool, freeRewardItemPf.Ptr(),
             freeRewardScrollItemPf.Ptr(), *freeRewardFixedView, *freeRewardScrollView,
             GetAllRewardsForChange(true, currentSelect));
    FillList(premiumRewardPool, premiumRewardScrollPool, premiumRewardItemPf.Ptr(),
             premiumRewardScrollItemPf.Ptr(), *premiumRewardFixedView, *premiumRewardScrollView,
             GetAllRewardsForChange(false, currentSelect));
}

void PopupBattlePass::OnTabItem(int setNumber, bool needUnlock) {
    // A locked set only shows which stage opens it; the selection and the lists stay as they were.
    if (needUnlock) {
        const int stage = currentData.dictSetNumberUnlock.Get(setNumber, 0);
        ToastMessageController::Show(MenuTexts::TrFormat(
            "STRING_MAZE_REWARD_UNLOCK", LocalizationUtilitites::GetAreaStageText(stage)));
        return;
    }
    currentSelect = setNumber;
    // Redraws the tabs along with both reward lists, since all of them depend on currentSelect.
    UpdateItemChangeReward();
}

void PopupBattlePass::OnConfirmButtonClicked() {
    // If set 1 was in force and 2 is selected the answer is YES; with 1 still selected it is NO.
    // From no chosen set (-1) the preselected first set gives YES.
    returnData->Result = currentSelect != oldSelect ? ReturnedData::YES : ReturnedData::NO;
    returnData->newSetNumber = currentSelect;
    // The answer is complete before the popup closes, so whoever waits for the closing reads the
    // final values.
    OnKeyBack();
}

void PopupBattlePass::OnBuyButtonClicked() {
    returnData->Result = ReturnedData::YES;
    // Closes by the scene name of the concrete pass; newSetNumber stays -1 in this mode.
    SceneManager::Instance().Close(SceneName());
}

IBattlePassShopManager& PopupRegalBattlePass::GetManager() const {
    // The manager is looked up on each call, so the popup keeps no reference to one from an
    // earlier login.
    return RegalBattlePassShopManager::Instance();
}

IBattlePassShopManager& PopupTwistedBountiesBattlePass::GetManager() const {
    return TwistedBountyBattlePassShopManager::Instance();
}

// ---- First-claim confirmation ----

void PopupConfirmClaimBattlePass::OnAwake() {
    ReturnController::OnAwake();
    btnChange->onClick = Call(&PopupConfirmClaimBattlePass::OnClickChange);
    btnConfirm->onClick = Call(&PopupConfirmClaimBattlePass::OnClickConfirm);
    freeRewardItemPf->GetNode()->SetActive(false);
    freeRewardScrollItemPf->GetNode()->SetActive(false);
}

void PopupConfirmClaimBattlePass::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    returnedData->Result = ReturnedData::WAITING;
    // Kept in a member because RefreshView reads the items from there.
    popupConfirmClaimBattlePassData =
        std::dynamic_pointer_cast<PopupConfirmClaimBattlePassData>(data);
    // Also catches null data, before RefreshView would dereference it.
    if (!popupConfirmClaimBattlePassData)
        throw std::invalid_argument("the claim confirmation needs the rewards it asks about");
    IsAsyncComplete = true;
    RefreshView();
}

void PopupConfirmClaimBattlePass::RefreshView() {
    FillShortOrLong(freeRewardPool, freeRewardScrollPool, freeRewardItemPf.Ptr(),
                    freeRewardScrollItemPf.Ptr(), *freeRewardFixedView, *freeRewardScrollView,
                    popupConfirmClaimBattlePassData->ListItems);
}

void PopupConfirmClaimBattlePass::OnClickChange() {
    // Only tells the opener that the player wants another set; the set choice is a separate popup.
    returnedData->Result = ReturnedData::CHANGE;
    OnKeyBack();
}

void PopupConfirmClaimBattlePass::OnClickConfirm() {
    returnedData->Result = ReturnedData::YES;
    OnKeyBack();
}

}  // namespace Velkar
