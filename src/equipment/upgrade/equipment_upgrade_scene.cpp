/*
 * Raises a piece's level by feeding it hammers and other pieces. A food cell reports each change
 * of its count to the screen, which adjusts its selection list, the running totals and the level
 * preview and then redraws; auto-select goes through the same cells. The owned lists and the
 * selection lists run in parallel, so a cell's index addresses both. Enhancing sends the
 * selection, after a notice if Tier1 or Tier2 pieces are in it, and the reply is written to the
 * save before InitScene() rebuilds the screen from there.
 */
#include "equipment/upgrade/equipment_upgrade_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <cmath>

#include <optional>
#include <stdexcept>
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "heroes/lodge/hero_ui.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

// ---- Food cell -------------------------------------------------------------------------------

void EquipmentFoodView::OnAwake() {
    foodButton->onClick = [this] { OnClickFood(1); };
    minusButton->onClick = [this] { OnClickMinus(); };
}

// The position is the cell's index in the screen's list of its kind and comes back unchanged in
// the click callback; available is the upper limit for the selection.
void EquipmentFoodView::InitFoodData(int position, int available) {
    index = position;
    amount = available;
}

// This overload and the next each clear the other kind of food, so a cell holds a piece or a
// hammer but not both. InitFoodView() and GetFoodKey() tell the kind from that.
void EquipmentFoodView::InitFoodData(int position, int available,
                                     Engine::Ref<InventoryEquipmentCard> piece) {
    InitFoodData(position, available);
    equipmentCard = std::move(piece);
    hammerItem = {};
}

void EquipmentFoodView::InitFoodData(int position, int available, const Item& hammer) {
    InitFoodData(position, available);
    equipmentCard.Reset();
    hammerItem = hammer;
}

// Call it after InitFoodData(), whose amount and food it draws. It puts the cell's count back to 0
// without telling the screen, which clears its own totals in InitScene().
void EquipmentFoodView::InitFoodView(OnClick onClickFood) {
    onClick = std::move(onClickFood);
    minusButton->GetNode()->SetActive(false);
    WidgetViews::Show(allItemView, false);
    WidgetViews::Show(foodCard, false);
    selectedItemCount = 0;
    amountText->SetText(Engine::FormatText("{0}", amount));
    if (!hammerItem.itemId.empty()) {
        WidgetViews::Show(allItemView, true);
        allItemView->Init(hammerItem.itemId, 0);
    } else if (equipmentCard) {
        WidgetViews::Show(foodCard, true);
        foodCard->SetItemView(equipmentCard);
    }
}

// The key is what the screen passes to GetFoodExp() to learn the worth of one unit.
std::string EquipmentFoodView::GetFoodKey() const {
    if (equipmentCard) return EquipmentLevel::FoodKey(*equipmentCard);
    return hammerItem.itemId;
}

void EquipmentFoodView::OnClickFood(int number) {
    // The maximum meant here is that of the preview, so feeding stops as soon as the selection
    // itself reaches the top level. If the screen is already gone, the test is skipped.
    const auto screen = equipmentUpgradeScene.lock();
    if (screen && screen->IsMaxLevel()) {
        HeroUi::MidToast(ScreenTexts::Tr("STRING_ALREADY_MAXED_OUT"));
        return;
    }
    if (!IsAllowIncrease()) {
        HeroUi::MidToast(ScreenTexts::Tr("STRING_ALREADY_SELECTED"));
        return;
    }
    // Cuts the request to what is left: with 5 available and 3 selected, asking for 4 adds 2.
    number = std::min(number, amount - selectedItemCount);
    // The callback gets the change and not the new total, and the screen adds it to its own count.
    if (onClick) onClick(index, GetFoodKey(), number);
    SetSelectedItemCount(selectedItemCount + number);
}

// There is no test for the maximum level here, so a selection that has reached the top can still
// be reduced.
void EquipmentFoodView::OnClickMinus() {
    if (!IsAllowDecrease()) return;
    if (onClick) onClick(index, GetFoodKey(), -1);
    SetSelectedItemCount(selectedItemCount - 1);
}

// Changes the cell alone, without the callback. Auto-select uses it to clear the cells after it
// has cleared the screen's totals itself.
void EquipmentFoodView::SetSelectedItemCount(int count) {
    selectedItemCount = count;
    UpdateQuantityText();
}

// With 2 of 5 selected the text reads "2/5"; with none it is just "5" and the minus button is
// hidden.
void EquipmentFoodView::UpdateQuantityText() {
    minusButton->GetNode()->SetActive(selectedItemCount > 0);
    amountText->SetText(selectedItemCount > 0
                            ? Engine::FormatText("{0}/{1}", selectedItemCount, amount)
                            : Engine::FormatText("{0}", amount));
}

// ---- Tier food notice ------------------------------------------------------------------------

void PopupUpgradeEquipmentNotice::OnAwake() {
    // A tap beside the popup counts as cancel, so the confirm button is the one way to go on.
    background->onClick = [this] { OnClickCancel(); };
    btnNoticeCancel->onClick = [this] { OnClickCancel(); };
    btnNoticeConfirm->onClick = [this] { OnClickConfirm(); };
    GetNode()->SetActive(false);
}

void PopupUpgradeEquipmentNotice::Show(PopupUpgradeEquipmentNoticeModel value) {
    // The model is kept as a member because its OnConfirm has to last until the player presses a
    // button.
    model = std::move(value);
    GetNode()->SetActive(true);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        itemViews, allItemView.Ptr(), *itemList, model.listItem,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
}

void PopupUpgradeEquipmentNotice::OnClickConfirm() {
    // Closes before the callback runs, so the popup isn't left over whatever the callback opens.
    GetNode()->SetActive(false);
    if (model.OnConfirm) model.OnConfirm();
}

void PopupUpgradeEquipmentNotice::OnClickCancel() {
    GetNode()->SetActive(false);
}

// ---- Screen ----------------------------------------------------------------------------------

void EquipmentUpgradeV2Scene::OnAwake() {
    btnAutoSelect->onClick = [this] { OnAutoSelectClick(); };
    btnEnhance->onClick = [this] { OnEnhanceClick(); };
    deactiveButton->onClick = [this] { OnDeactiveClick(); };
    btnBack->onClick = [this] { OnKeyBack(); };
    mythicToggle->onValueChanged = [this](bool isOn) { OnToggleMythicValueChanged(isOn); };
    // The template is there to be copied for the stat lines and must not show as a line itself.
    statTemplate->GetNode()->SetActive(false);
}

// Throws when the data is missing, of another type or without a piece.
void EquipmentUpgradeV2Scene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    open = std::dynamic_pointer_cast<EquipmentUpgradeV2SceneData>(data);
    if (!open || !open->inventoryEquipmentCard) throw std::invalid_argument("no piece to level");
    const User& save = GameData::Save();
    // Restores the choice stored with the last level-up. It is set without notifying because the
    // handler would run InitScene(), which is called just below anyway.
    mythicToggle->SetIsOnWithoutNotify(save.inventory && save.inventory->lockRelicMaterial);
    InitScene();
}

// The new value is ignored here, as InitScene() reads the toggle itself when it gathers the food.
// Switching it therefore also drops the current selection.
void EquipmentUpgradeV2Scene::OnToggleMythicValueChanged(bool) {
    InitScene();
}

// Rebuilds the screen's state from the save and discards the selection; it runs on opening, when
// the toggle changes and after a level-up. The order matters: the card gives the config and the
// level rows, these give the preview, and the food lists must stand before the selection lists
// that mirror them.
void EquipmentUpgradeV2Scene::InitScene() {
    const User& save = GameData::Save();
    inventoryEquipmentCard = save.inventory->equipmentCards.At(open->inventoryEquipmentCard->genId);
    config = &EquipmentUtils::Config(inventoryEquipmentCard->equipmentId);
    levelUpConfig = EquipmentLevel::LevelRows(*inventoryEquipmentCard);
    currentLevel = inventoryEquipmentCard->level;
    currentExp = inventoryEquipmentCard->exp;
    totalFoodSelected = 0;
    additionalExp = 0;
    // With no added experience this gives the piece's present state, so IsMaxLevel() and the cost
    // can be read before anything is selected.
    calculationResult = EquipmentLevel::CalculateLevelAndCost(levelUpConfig, config->maxLevel,
                                                              currentLevel, currentExp, 0);
    hammerList = EquipmentLevel::OwnedHammers(save);
    selectedHammerList.clear();
    AddEquipmentToViewDictionary();
    // One entry per owned hammer, in the same order and with amount 0, so that a cell's index fits
    // both lists.
    for (const Item& hammer : hammerList) selectedHammerList.emplace_back(hammer.itemId, 0.0f);
    // Copied whole and then set to zero, which keeps the stacks in the order of equipmentFoodDict.
    selectedEquipmentDict = equipmentFoodDict;
    for (auto& stack : selectedEquipmentDict) stack.count = 0;
    equipmentCardView->SetItemView(inventoryEquipmentCard);
    txtName->SetText("<color=" + EquipmentUtils::GetEquipmentTextColor(config->rarity) + ">" +
                     EquipmentUtils::GetEquipmentName(config->itemIcon) + "</color>");
    ShowFoodViews();
    UpdateSceneView();
}

void EquipmentUpgradeV2Scene::AddEquipmentToViewDictionary() {
    equipmentFoodDict =
        EquipmentLevel::FoodStacks(mythicToggle->IsOn(), inventoryEquipmentCard->genId);
}

// Returns the cell at a position and first grows the pool as far as needed: with 3 cells and
// position 4 it creates two. The pools don't shrink, so cells are reused when the lists are
// rebuilt. Throws if the scroll view has no content node.
std::shared_ptr<EquipmentFoodView> EquipmentUpgradeV2Scene::FoodCell(
    std::vector<std::shared_ptr<EquipmentFoodView>>& pool, std::size_t position) {
    Engine::Node* list = foodScroll->ContentNode();
    if (!list) throw std::logic_error("the food list has no content");
    while (pool.size() <= position)
        pool.push_back(Engine::Instantiate(equipmentFoodView->NodePtr(), list->Self<Engine::Node>())
                           ->Get<EquipmentFoodView>());
    const auto& cell = pool[position];
    // Appended last, so hammers come first whichever pool grew later.
    cell->GetNode()->SetAsLastSibling();
    cell->GetNode()->SetActive(true);
    cell->equipmentUpgradeScene = Self<EquipmentUpgradeV2Scene>();
    return cell;
}

// Hammers must be filled before pieces, because FoodCell() moves a cell to the end of the list as
// it hands it out, and that order is what the player sees.
void EquipmentUpgradeV2Scene::ShowFoodViews() {
    foodScroll->SetNormalizedPosition({0, 1});
    for (std::size_t i = 0; i < hammerList.size(); ++i) {
        auto view = FoodCell(hammerFoodViews, i);
        view->GetNode()->SetName("food_" + hammerList[i].itemId);
        view->InitFoodData(static_cast<int>(i), static_cast<int>(hammerList[i].number),
                           hammerList[i]);
        view->InitFoodView([this](int index, const std::string& key, int amount) {
            OnClickHammer(index, key, amount);
        });
    }
    // Cells beyond the present list are hidden, not destroyed: with 5 in the pool and 3 hammers
    // owned, cells 3 and 4 go dark until they are needed again.
    for (std::size_t i = hammerList.size(); i < hammerFoodViews.size(); ++i)
        hammerFoodViews[i]->GetNode()->SetActive(false);
    for (std::size_t i = 0; i < equipmentFoodDict.size(); ++i) {
        auto view = FoodCell(equipmentFoodViews, i);
        view->GetNode()->SetName("food_" + equipmentFoodDict[i].first->genId);
        view->InitFoodData(static_cast<int>(i), equipmentFoodDict[i].count,
                           equipmentFoodDict[i].first);
        view->InitFoodView([this](int index, const std::string& key, int amount) {
            OnClickEquipment(index, key, amount);
        });
    }
    for (std::size_t i = equipmentFoodDict.size(); i < equipmentFoodViews.size(); ++i)
        equipmentFoodViews[i]->GetNode()->SetActive(false);
    txtEmptyFood->GetNode()->SetActive(hammerList.empty() && equipmentFoodDict.empty());
}

// The amount is signed, -1 from the minus button. An index outside the list makes at() throw.
void EquipmentUpgradeV2Scene::OnClickHammer(int index, const std::string& key, int amount) {
    selectedHammerList.at(static_cast<std::size_t>(index)).number += static_cast<float>(amount);
    OnSelectionChanged(key, amount);
}

void EquipmentUpgradeV2Scene::OnClickEquipment(int index, const std::string& key, int amount) {
    selectedEquipmentDict.at(static_cast<std::size_t>(index)).count += amount;
    OnSelectionChanged(key, amount);
}

// Keeps a running sum of experience and works out the preview anew from the piece's saved level
// and experience, not from the last preview, so taking food away undoes exactly what adding it
// did. At 100 experience a unit, +3 and then -1 leave 200.
void EquipmentUpgradeV2Scene::OnSelectionChanged(const std::string& key, int amount) {
    totalFoodSelected += amount;
    additionalExp += EquipmentLevel::GetFoodExp(key) * amount;
    calculationResult = EquipmentLevel::CalculateLevelAndCost(
        levelUpConfig, config->maxLevel, currentLevel, currentExp, additionalExp);
    UpdateSceneView();
}

// Speaks of the level the selection would reach, not the saved one; with nothing selected the two
// agree.
bool EquipmentUpgradeV2Scene::IsMaxLevel() const {
    return calculationResult.level == config->maxLevel;
}

// Needs at least one food and enough currency for the previewed cost. An amount equal to the cost
// is enough.
bool EquipmentUpgradeV2Scene::CanEnhance() const {
    const float owned =
        UserSaveUtilities::GetItemAmount(GameData::Save(), EquipmentLevel::kLevelCurrency);
    return totalFoodSelected >= 1 && calculationResult.cost <= owned;
}

void EquipmentUpgradeV2Scene::UpdateSceneView() {
    ShowExperienceBar();
    ShowUpgradeStats();
    priceItem->InitCost(
        std::string(EquipmentLevel::kLevelCurrency), calculationResult.cost,
        UserSaveUtilities::GetItemAmount(GameData::Save(), EquipmentLevel::kLevelCurrency));
    deactiveButton->GetNode()->SetActive(!CanEnhance());
    btnEnhance->GetNode()->SetActive(CanEnhance());
}

// At the maximum the labels show the last step taken: for a top level of 10 they read 9 and 10,
// with a full bar. Below it they show the reached level and the next, and the bar shows the
// experience left over against what the next level takes.
void EquipmentUpgradeV2Scene::ShowExperienceBar() {
    const std::string grade = ScreenTexts::Tr("STRING_ENHANCEMENT_GRADE");
    const int level = calculationResult.level;
    if (IsMaxLevel()) {
        txtCurrentLevel->SetText(Engine::FormatText("{0} {1}", grade, level - 1));
        txtNewLevel->SetText(Engine::FormatText("{0} {1}", grade, level));
        txtExp->SetText(ScreenTexts::Tr("STRING_ALREADY_MAXED"));
        expBar->SetValue(1);
        return;
    }
    txtCurrentLevel->SetText(Engine::FormatText("{0} {1}", grade, level));
    txtNewLevel->SetText(Engine::FormatText("{0} {1}", grade, level + 1));
    // Stays 0 when there is no row for the next level; the test further down then keeps the bar
    // from dividing by zero.
    std::int64_t need = 0;
    for (const auto* row : levelUpConfig)
        if (row->level == level + 1) need = row->exp;
    txtExp->SetText(Engine::FormatText("{0}/{1}", calculationResult.remainingExp, need));
    expBar->SetValue(need > 0 ? static_cast<float>(calculationResult.remainingExp) /
                                    static_cast<float>(need)
                              : 0);
}

void EquipmentUpgradeV2Scene::ShowUpgradeStats() {
    // The new values are those of the level the selection works towards: the one after the
    // reached level, or the maximum itself.
    const int towards = IsMaxLevel() ? calculationResult.level : calculationResult.level + 1;
    // The old values come from the saved level and not from the preview: a level 3 piece whose
    // selection reaches level 5 compares level 3 with level 6.
    const auto pairs = EquipmentUtils::PairStatsByType(
        EquipmentUtils::StatsAtLevel(*config, inventoryEquipmentCard->level),
        EquipmentUtils::StatsAtLevel(*config, towards));
    // A stat that is 0 at both levels is left out; one that starts at 0 and grows stays in.
    std::vector<EquipmentUtils::StatPair> shown;
    for (const auto& pair : pairs)
        if (pair.before != 0 || pair.after != 0) shown.push_back(pair);
    // With nothing selected the new stars give way to a hint, and each line gets an empty string
    // in place of its new value.
    const bool selected = totalFoodSelected > 0;
    currentLevelStarView->ShowStars(config->maxLevel, inventoryEquipmentCard->level);
    if (selected)
        newLevelStarView->ShowStars(config->maxLevel, towards);
    else
        newLevelStarView->GetNode()->SetActive(false);
    txtNewStarsHint->GetNode()->SetActive(!selected);
    ContainerUtilities::UpdateContainer<EquipmentStatView, EquipmentUtils::StatPair>(
        statViews, statTemplate.Ptr(), *stats, shown,
        [selected](EquipmentStatView& line, const EquipmentUtils::StatPair& pair) {
            line.InitStat(pair.type, CalculatorCombatPower::ToStringFormat(pair.type, pair.before),
                          selected ? CalculatorCombatPower::ToStringFormat(pair.type, pair.after)
                                   : std::string());
        });
}

void EquipmentUpgradeV2Scene::OnAutoSelectClick() {
    if (IsMaxLevel()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_MAX_ENHANCEMENT_POINTS"));
        return;
    }
    // Aims one level past what the preview reached, so each press goes one level higher.
    std::int64_t target = -currentExp;
    // Adds up the rows as far as the level aimed at. With rows of 100, 200 and 300 for levels 1 to
    // 3, currentExp at 50 and the preview at level 1, the first two count: 300 - 50 = 250.
    for (const auto* row : levelUpConfig)
        if (row->level <= calculationResult.level + 1) target += row->exp;
    // The old selection is cleared in the totals, the lists and the cells, because OnClickFood()
    // below adds to what is there and would otherwise count the earlier food twice.
    additionalExp = 0;
    totalFoodSelected = 0;
    for (auto& hammer : selectedHammerList) hammer.number = 0;
    for (auto& stack : selectedEquipmentDict) stack.count = 0;
    for (auto& view : hammerFoodViews) view->SetSelectedItemCount(0);
    for (auto& view : equipmentFoodViews) view->SetSelectedItemCount(0);
    // The offers follow the order of hammerList and equipmentFoodDict, which is what lets the
    // result be matched to the cells again.
    std::vector<EquipmentLevel::FoodOffer> hammers, foods;
    for (const Item& hammer : hammerList)
        hammers.push_back({hammer.itemId, static_cast<int>(hammer.number)});
    for (const auto& stack : equipmentFoodDict)
        foods.push_back({EquipmentLevel::FoodKey(*stack.first), stack.count});
    const auto taken = EquipmentLevel::AutoSelect(hammers, foods, target);
    // The result covers the hammers first and the pieces after them: with 2 hammers, taken[3]
    // belongs to piece cell 1. It is applied as a tap would be, so the cell, the selection list
    // and the preview change together.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (taken[i] <= 0) continue;
        if (i < hammerList.size()) {
            hammerFoodViews[i]->OnClickFood(taken[i]);
        } else {
            equipmentFoodViews[i - hammerList.size()]->OnClickFood(taken[i]);
        }
    }
    if (totalFoodSelected == 0) UpdateSceneView();
}

bool EquipmentUpgradeV2Scene::IsAnyTier1AndTier2Selected() const {
    for (const auto& stack : selectedEquipmentDict)
        if (stack.count > 0 && EquipmentUtils::IsTier1AndTier2(stack.first->equipmentId))
            return true;
    return false;
}

void EquipmentUpgradeV2Scene::OnEnhanceClick() {
    // Stops a press while an earlier level-up still waits for its reply.
    if (!CanEnhance() || requestInFlight) return;
    if (IsAnyTier1AndTier2Selected()) {
        ShowPopupUpgradeNotice();
        return;
    }
    (void)CallApiLevelUp();
}

// Hands over every selected stack with its count and shows the stones that TierStonesOf() returns.
// Confirming starts the request.
void EquipmentUpgradeV2Scene::ShowPopupUpgradeNotice() {
    std::vector<std::pair<const EquipmentConfigP3*, int>> selected;
    for (const auto& stack : selectedEquipmentDict)
        if (stack.count > 0)
            selected.emplace_back(&EquipmentUtils::Config(stack.first->equipmentId), stack.count);
    popupUpgrade->Show(
        {EquipmentLevel::TierStonesOf(selected), [this] { (void)CallApiLevelUp(); }});
}

Engine::Task<> EquipmentUpgradeV2Scene::CallApiLevelUp() {
    // Tested again because the notice's confirm comes here without passing through
    // OnEnhanceClick().
    if (requestInFlight) co_return;
    requestInFlight = true;
    LevelUpEquipmentRequest request;
    request.equipmentId = inventoryEquipmentCard->genId;
    // A stack is one sample piece and a count, but the request needs single ids. The matching
    // pieces in the inventory are taken until the count is met, and the piece being levelled is
    // passed over without using up the count: wanting 2 from A, itself and B sends A and B.
    selectedEquipmentIdList.clear();
    for (const auto& stack : selectedEquipmentDict) {
        int wanted = stack.count;
        for (const auto& same : EquipmentUtils::SearchEquipmentsInInventory(*stack.first)) {
            if (wanted <= 0) break;
            if (same->genId == inventoryEquipmentCard->genId) continue;
            selectedEquipmentIdList.push_back(same->genId);
            --wanted;
        }
    }
    request.listEquipmentMaterials = selectedEquipmentIdList;
    request.listMaterials = selectedHammerList;
    request.lockRelicMaterial = mythicToggle->IsOn();
    // Copies taken before the await, so the code after it works with the ids that were sent even
    // if the screen's members have changed by then.
    const std::vector<std::string> sent = request.listEquipmentMaterials;
    const std::string genId = inventoryEquipmentCard->genId;
    CanvasEventsOff inputOff(this);
    ServerManager& server = ServerManager::Instance();
    const LevelUpEquipmentResponse response = co_await EquipmentRequests::LevelupEquipment(request);
    // Input and the flag are restored before the reply is examined, so a failed request also
    // leaves the screen ready for another try.
    inputOff.Release();
    requestInFlight = false;
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    server.HandleRewardResponse(response);
    // The popup is awaited, so the changes to the save below wait until it is done; without
    // rewards it is skipped.
    if (!response.rewards.Empty()) {
        auto reward = std::make_shared<PopupReward::PopupRewardData>();
        reward->DictRewardItems = response.rewards;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), reward);
    }
    User& save = GameData::Save();
    // The eaten pieces have to leave the save before InitScene() runs, or they would be offered as
    // food again.
    for (const std::string& id : sent) save.inventory->equipmentCards.Erase(id);
    server.OnQuestActivity.Emit("LevelUpEquipment", 1);
    if (const auto* piece = save.inventory->equipmentCards.Find(genId))
        EquipmentUtils::SetEquipmentCardData(**piece, response.equipment);
    // Stores the toggle as it was sent, which is the value OnActive() reads the next time the
    // screen opens.
    save.inventory->lockRelicMaterial = request.lockRelicMaterial;
    InitScene();
}

}  // namespace Velkar
