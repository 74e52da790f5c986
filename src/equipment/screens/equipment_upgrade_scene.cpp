/*
 * Lets the player choose food for a piece, previews the result and sends the level-up to the
 * server. InitScene rebuilds all state from the save and clears the selection; it runs on opening,
 * when the toggle changes and after a successful level-up. A click on a food cell changes the
 * cell's own count, then its callback updates the screen's matching count, and OnSelect
 * recalculates the preview and redraws. Enhancing may first ask through the notice popup, and both
 * ways end in CallApiLevelUp. Cells, hammers, stacks and their selected counts are tied together
 * by position, so they must be rebuilt together.
 */
#include "equipment/screens/equipment_upgrade_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <cmath>

#include <optional>
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "equipment/model/equipment_utils.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Does nothing when no toast controller exists, so callers need no check of their own.
void Toast(const std::string& key) {
    if (auto* toast = ToastMessageController::TryInstance())
        toast->PopupToastMessage(EquipmentText(key));
}

// Without a next value only the present one is written. Each number picks its format by its own
// size, so a line can go from 9.5 to a whole number such as 12.
std::string StatLine(const BonusStat& now, std::optional<float> next) {
    std::string line =
        EquipmentUtils::GetLocalizeStatType(now.Type).value_or(Engine::EnumName(now.Type)) + ": " +
        Engine::FormatNumber(now.Value, now.Value >= 10 ? "N0" : "0.##");
    if (next)
        line += "  <color=#8BEAE5>> " + Engine::FormatNumber(*next, *next >= 10 ? "N0" : "0.##") +
                "</color>";
    return line;
}

}  // namespace

// ---- Food cell -------------------------------------------------------------------------------

void EquipmentFoodView::OnAwake() {
    foodButton->onClick = [this] { OnClickFood(1); };
    minusButton->onClick = [this] { OnClickMinus(); };
}

// Clearing hammerId matters because cells are reused: one that showed a hammer may now hold a
// piece. The set equipmentCard is what marks the cell as a piece from here on.
void EquipmentFoodView::InitFoodData(int position, int available,
                                     Engine::Ref<InventoryEquipmentCard> piece) {
    index = position;
    amount = available;
    equipmentCard = std::move(piece);
    hammerId.clear();
}

// Resetting equipmentCard turns a reused cell back into a hammer cell, since InitFoodView and
// GetFoodKey decide by that ref alone.
void EquipmentFoodView::InitFoodData(int position, int available, const Item& hammer) {
    index = position;
    amount = available;
    equipmentCard.Reset();
    hammerId = hammer.itemId;
}

// Must follow InitFoodData, whose fields decide which of the two views is shown. The count returns
// to 0 without a callback, so the screen has to clear its own counts as well.
void EquipmentFoodView::InitFoodView(OnClick onClickFood, AtMax isAtMax) {
    onClick = std::move(onClickFood);
    atMax = std::move(isAtMax);
    selectedItemCount = 0;
    WidgetViews::Show(allItemView, !equipmentCard);
    WidgetViews::Show(foodCard, static_cast<bool>(equipmentCard));
    if (equipmentCard) {
        foodCard->SetItemView(equipmentCard);
    } else {
        allItemView->Init(hammerId, 0);
    }
    UpdateQuantityText();
}

// The key is what the screen uses to look up the food's experience: derived from the piece for a
// stack, the item id for a hammer.
std::string EquipmentFoodView::GetFoodKey() const {
    if (equipmentCard) return EquipmentLevel::FoodKey(*equipmentCard);
    return hammerId;
}

// Adds up to number units and reports how many were really added. With 5 available and 3 selected,
// a call for 4 adds 2 and passes 2 to the callback.
void EquipmentFoodView::OnClickFood(int number) {
    // The maximum is tested once per call, before adding, so a call that starts below it may add
    // its full number even if that goes past it.
    if (atMax && atMax()) {
        Toast("STRING_ALREADY_MAXED_OUT");
        return;
    }
    if (amount <= selectedItemCount) {
        Toast("STRING_ALREADY_SELECTED");
        return;
    }
    number = std::min(number, amount - selectedItemCount);
    selectedItemCount += number;
    UpdateQuantityText();
    if (onClick) onClick(index, GetFoodKey(), number);
}

// Has no check for the maximum level, so a selection that reached it can still be reduced. The
// callback gets -1, which lets the screen use the same addition for both directions.
void EquipmentFoodView::OnClickMinus() {
    if (selectedItemCount < 1) return;
    --selectedItemCount;
    UpdateQuantityText();
    if (onClick) onClick(index, GetFoodKey(), -1);
}

// Changes the display only and does not call onClick; a caller that resets cells has to reset the
// screen's totals itself.
void EquipmentFoodView::SetSelectedItemCount(int count) {
    selectedItemCount = count;
    UpdateQuantityText();
}

void EquipmentFoodView::UpdateQuantityText() {
    // Minus is offered only when there is something to take back. The text reads 2/5 with two of
    // five selected and just 5 with none.
    minusButton->GetNode()->SetActive(selectedItemCount > 0);
    amountText->SetText(selectedItemCount > 0
                            ? Engine::FormatText("{0}/{1}", selectedItemCount, amount)
                            : Engine::FormatText("{0}", amount));
}

// ---- Tier food notice ------------------------------------------------------------------------

void PopupUpgradeEquipmentNotice::OnAwake() {
    // A click outside the dialog counts as cancel, so nothing is fed without the confirm button.
    background->onClick = [this] { OnClickCancel(); };
    btnNoticeCancel->onClick = [this] { OnClickCancel(); };
    btnNoticeConfirm->onClick = [this] { OnClickConfirm(); };
    GetNode()->SetActive(false);
}

void PopupUpgradeEquipmentNotice::Show(PopupUpgradeEquipmentNoticeModel value) {
    model = std::move(value);
    GetNode()->SetActive(true);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        itemViews, allItemView.Ptr(), *itemList, model.listItem,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
}

void PopupUpgradeEquipmentNotice::OnClickConfirm() {
    // The notice closes before the callback runs, so the level-up starts with the dialog already
    // gone.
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
    deactiveButton->onClick = [] {};
    btnBack->onClick = [this] { OnKeyBack(); };
    // Another toggle state means another set of stacks, so the whole screen is rebuilt and the
    // current selection is dropped.
    mythicToggle->onValueChanged = [this](bool) { InitScene(); };
}

void EquipmentUpgradeV2Scene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    open = std::dynamic_pointer_cast<EquipmentUpgradeV2SceneData>(data);
    if (!open || !open->inventoryEquipmentCard) throw std::invalid_argument("no piece to level");
    const User& save = GameData::Save();
    // Set without notification because the handler would run InitScene as well. It has to come
    // before the InitScene call below, which reads the toggle to build the stacks.
    mythicToggle->SetIsOnWithoutNotify(save.inventory && save.inventory->lockRelicMaterial);
    InitScene();
}

void EquipmentUpgradeV2Scene::InitScene() {
    const User& save = GameData::Save();
    // Takes the live record from the save by genId, so levels and experience gained since the
    // screen opened are seen.
    inventoryEquipmentCard = save.inventory->equipmentCards.At(open->inventoryEquipmentCard->genId);
    config = &EquipmentUtils::Config(inventoryEquipmentCard->equipmentId);
    levelUpConfig = EquipmentLevel::LevelRows(*inventoryEquipmentCard);
    currentLevel = inventoryEquipmentCard->level;
    currentExp = inventoryEquipmentCard->exp;
    totalFoodSelected = 0;
    additionalExp = 0;
    // With 0 extra experience the result describes the piece as it stands. This resets the preview
    // after an earlier selection and gives IsMaxLevel a valid level before any cell is clicked.
    calculationResult = EquipmentLevel::CalculateLevelAndCost(levelUpConfig, config->maxLevel,
                                                              currentLevel, currentExp, 0);
    hammerList.clear();
    for (std::string_view id : EquipmentLevel::kHammers) {
        const float owned = UserSaveUtilities::GetItemAmount(save, id);
        // Hammers the player does not own get no cell, so positions in hammerList may differ from
        // those in kHammers.
        if (owned > 0) hammerList.emplace_back(std::string(id), owned);
    }
    stacks = EquipmentLevel::FoodStacks(mythicToggle->IsOn(), inventoryEquipmentCard->genId);
    // One counter for each hammer and each stack. They must be sized before the cells are shown,
    // as the cell callbacks index straight into them.
    selectedHammers.assign(hammerList.size(), 0);
    selectedStacks.assign(stacks.size(), 0);
    equipmentCardView->SetItemView(inventoryEquipmentCard);
    txtName->SetText("<color=" + EquipmentUtils::GetEquipmentTextColor(config->rarity) + ">" +
                     EquipmentUtils::GetEquipmentName(config->itemIcon) + "</color>");
    ShowFoodViews();
    UpdateSceneView();
}

// Creates cells until the position exists and then reuses them: asking for position 4 with three
// cells adds two. Cells are never removed, so positions stay stable.
std::shared_ptr<EquipmentFoodView> EquipmentUpgradeV2Scene::FoodCell(std::size_t position) {
    while (foodViews.size() <= position)
        foodViews.push_back(Engine::Instantiate(equipmentFoodView->NodePtr(), foodList.Ptr())
                                ->Get<EquipmentFoodView>());
    return foodViews[position];
}

// Hammers fill the first cells and stacks follow. OnAutoSelectClick relies on this order when it
// hands its picks to the cells.
void EquipmentUpgradeV2Scene::ShowFoodViews() {
    const auto atMax = [this] { return IsMaxLevel(); };
    std::size_t cell = 0;
    for (std::size_t i = 0; i < hammerList.size(); ++i, ++cell) {
        auto view = FoodCell(cell);
        view->GetNode()->SetActive(true);
        view->GetNode()->SetName("food_" + hammerList[i].itemId);
        // The index given to a cell is its place in its own list, not its place on screen. With
        // two hammers, the first stack sits in cell 2 but has index 0.
        view->InitFoodData(static_cast<int>(i), static_cast<int>(hammerList[i].number),
                           hammerList[i]);
        view->InitFoodView(
            [this](int index, const std::string& key, int amount) {
                // Hammer cells write to selectedHammers and stack cells to selectedStacks, so each
                // kind needs its own callback although the rest is the same.
                selectedHammers[static_cast<std::size_t>(index)] += amount;
                OnSelect(index, key, amount);
            },
            atMax);
    }
    for (std::size_t i = 0; i < stacks.size(); ++i, ++cell) {
        auto view = FoodCell(cell);
        view->GetNode()->SetActive(true);
        view->GetNode()->SetName("food_" + stacks[i].first->genId);
        view->InitFoodData(static_cast<int>(i), stacks[i].count, stacks[i].first);
        view->InitFoodView(
            [this](int index, const std::string& key, int amount) {
                selectedStacks[static_cast<std::size_t>(index)] += amount;
                OnSelect(index, key, amount);
            },
            atMax);
    }
    // Cells left from a longer list are hidden, not destroyed. If no cell was used at all, the
    // empty text appears instead.
    for (std::size_t i = cell; i < foodViews.size(); ++i) foodViews[i]->GetNode()->SetActive(false);
    txtEmptyFood->GetNode()->SetActive(cell == 0);
}

// The amount is signed. For food worth 50 experience, +3 adds 150 and a later -1 leaves 100.
void EquipmentUpgradeV2Scene::OnSelect(int, const std::string& key, int amount) {
    totalFoodSelected += amount;
    additionalExp += EquipmentLevel::GetFoodExp(key) * amount;
    // Recalculates from the saved level and the whole extra experience, not from the last preview,
    // so removing food lowers level and cost correctly.
    calculationResult = EquipmentLevel::CalculateLevelAndCost(
        levelUpConfig, config->maxLevel, currentLevel, currentExp, additionalExp);
    UpdateSceneView();
}

// Tests the previewed level, not the saved one: the cells refuse more food as soon as the
// selection alone reaches the maximum.
bool EquipmentUpgradeV2Scene::IsMaxLevel() const {
    return calculationResult.level == config->maxLevel;
}

// At least one unit must be selected and the currency must cover the cost; owning exactly the cost
// is enough.
bool EquipmentUpgradeV2Scene::CanEnhance() const {
    const float owned =
        UserSaveUtilities::GetItemAmount(GameData::Save(), EquipmentLevel::kLevelCurrency);
    return totalFoodSelected >= 1 && calculationResult.cost <= owned;
}

void EquipmentUpgradeV2Scene::UpdateSceneView() {
    const std::string grade = EquipmentText("STRING_ENHANCEMENT_GRADE");
    const int level = calculationResult.level;
    // At the maximum there is no next level, so the labels show the last step instead: with a
    // maximum of 20 they read 19 and 20, and the bar is full.
    if (IsMaxLevel()) {
        txtCurrentLevel->SetText(Engine::FormatText("{0} {1}", grade, level - 1));
        txtNewLevel->SetText(Engine::FormatText("{0} {1}", grade, level));
        txtExp->SetText(EquipmentText("STRING_ALREADY_MAXED"));
        expBar->SetValue(1);
    } else {
        txtCurrentLevel->SetText(Engine::FormatText("{0} {1}", grade, level));
        txtNewLevel->SetText(Engine::FormatText("{0} {1}", grade, level + 1));
        // Holds the experience of the row for the next level. It stays 0 if there is no such row,
        // and the bar then shows 0 instead of dividing by it. With 150 of 600 the bar stands at
        // 0.25.
        std::int64_t need = 0;
        for (const auto* row : levelUpConfig)
            if (row->level == level + 1) need = row->exp;
        txtExp->SetText(Engine::FormatText("{0}/{1}", calculationResult.remainingExp, need));
        expBar->SetValue(need > 0 ? static_cast<float>(calculationResult.remainingExp) /
                                        static_cast<float>(need)
                                  : 0);
    }
    // Stats now and at the level the selection works towards.
    const int towards = IsMaxLevel() ? level : level + 1;
    // The left side uses the saved level, the right side the target: a piece at level 3 whose
    // preview is 5 compares levels 3 and 6.
    const auto now = EquipmentUtils::StatsAtLevel(*config, inventoryEquipmentCard->level);
    const auto next = EquipmentUtils::StatsAtLevel(*config, towards);
    std::size_t line = 0;
    for (std::size_t i = 0; i < now.size(); ++i, ++line) {
        if (line == statLines.size())
            statLines.push_back(
                Engine::Instantiate(statTemplate->NodePtr(), stats.Ptr())->Get<Engine::Label>());
        statLines[line]->GetNode()->SetActive(true);
        std::optional<float> after;
        // The new value appears only once food is selected. The two lists are paired by position,
        // so StatsAtLevel has to give the stats in the same order for both levels.
        if (totalFoodSelected > 0 && i < next.size()) after = next[i].Value;
        statLines[line]->SetText(StatLine(now[i], after));
    }
    for (std::size_t i = line; i < statLines.size(); ++i) statLines[i]->GetNode()->SetActive(false);
    priceItem->InitCost(
        std::string(EquipmentLevel::kLevelCurrency), calculationResult.cost,
        UserSaveUtilities::GetItemAmount(GameData::Save(), EquipmentLevel::kLevelCurrency));
    // Both buttons follow the same check, so exactly one of them is visible.
    deactiveButton->GetNode()->SetActive(!CanEnhance());
    btnEnhance->GetNode()->SetActive(CanEnhance());
}

// Replaces the selection with one that aims a level above the current preview, so pressing again
// after that level is reached aims one level further.
void EquipmentUpgradeV2Scene::OnAutoSelectClick() {
    if (IsMaxLevel()) {
        Toast("STRING_MAX_ENHANCEMENT_POINTS");
        return;
    }
    // The target counts from the saved experience because the old selection is cleared below. With
    // 30 stored and rows of 100 and 200 up to the next level, it is -30 + 100 + 200 = 270.
    std::int64_t target = -currentExp;
    for (const auto* row : levelUpConfig)
        if (row->level <= calculationResult.level + 1) target += row->exp;
    // Totals and counters are cleared by hand, since SetSelectedItemCount does not report back to
    // the screen.
    additionalExp = 0;
    totalFoodSelected = 0;
    selectedHammers.assign(hammerList.size(), 0);
    selectedStacks.assign(stacks.size(), 0);
    for (auto& view : foodViews) view->SetSelectedItemCount(0);
    // The offers are listed in the same order as the cells, hammers before stacks, so entry i of
    // the result belongs to cell i.
    std::vector<EquipmentLevel::FoodOffer> hammers, foods;
    for (const Item& hammer : hammerList)
        hammers.push_back({hammer.itemId, static_cast<int>(hammer.number)});
    for (const auto& stack : stacks)
        foods.push_back({EquipmentLevel::FoodKey(*stack.first), stack.count});
    const auto taken = EquipmentLevel::AutoSelect(hammers, foods, target);
    // Picks go through OnClickFood like a player's click, which keeps the cell count, the screen's
    // counters and the preview in step. The second bound keeps the index inside the cell pool.
    for (std::size_t i = 0; i < taken.size() && i < foodViews.size(); ++i)
        if (taken[i] > 0) foodViews[i]->OnClickFood(taken[i]);
    if (totalFoodSelected == 0) UpdateSceneView();
}

bool EquipmentUpgradeV2Scene::IsAnyTier1AndTier2Selected() const {
    for (std::size_t i = 0; i < stacks.size(); ++i)
        if (selectedStacks[i] > 0 && EquipmentUtils::IsTier1AndTier2(stacks[i].first->equipmentId))
            return true;
    return false;
}

void EquipmentUpgradeV2Scene::OnEnhanceClick() {
    // The check is repeated here, so a click is ignored while a request is running or when the
    // cost is no longer covered.
    if (!CanEnhance() || requestInFlight) return;
    // Feeding Tier1 or Tier2 pieces needs a confirmation first; any other selection is sent at
    // once.
    if (IsAnyTier1AndTier2Selected()) {
        ShowPopupUpgradeNotice();
        return;
    }
    (void)CallApiLevelUp();
}

// Passes every selected stack with its count, whatever its tier; TierStonesOf works out the stones
// to list. Confirming calls CallApiLevelUp directly and does not come back through OnEnhanceClick.
void EquipmentUpgradeV2Scene::ShowPopupUpgradeNotice() {
    std::vector<std::pair<const EquipmentConfigP3*, int>> selected;
    for (std::size_t i = 0; i < stacks.size(); ++i)
        if (selectedStacks[i] > 0)
            selected.emplace_back(&EquipmentUtils::Config(stacks[i].first->equipmentId),
                                  selectedStacks[i]);
    popupUpgrade->Show(
        {EquipmentLevel::TierStonesOf(selected), [this] { (void)CallApiLevelUp(); }});
}

Engine::Task<> EquipmentUpgradeV2Scene::CallApiLevelUp() {
    // Needed besides the check in OnEnhanceClick, because the notice's confirm callback enters
    // here directly.
    if (requestInFlight) co_return;
    requestInFlight = true;
    LevelUpEquipmentRequest request;
    request.equipmentId = inventoryEquipmentCard->genId;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        int wanted = selectedStacks[i];
        // A stack stores one sample piece and a count, while the server wants individual ids. The
        // loop takes matching pieces until the count is met and leaves out the piece being
        // levelled: with 2 wanted and matches a, target, b, c it sends a and b.
        for (const auto& same : EquipmentUtils::SearchEquipmentsInInventory(*stacks[i].first)) {
            if (wanted <= 0) break;
            if (same->genId == inventoryEquipmentCard->genId) continue;
            request.listEquipmentMaterials.push_back(same->genId);
            --wanted;
        }
    }
    // Adds an entry for each listed hammer, including those with 0 selected.
    for (std::size_t i = 0; i < hammerList.size(); ++i)
        request.listMaterials.emplace_back(hammerList[i].itemId,
                                           static_cast<float>(selectedHammers[i]));
    request.lockRelicMaterial = mythicToggle->IsOn();
    // The ids are kept in locals because the steps after the waits need them, and InitScene
    // replaces the screen's own fields.
    const std::vector<std::string> sent = request.listEquipmentMaterials;
    const std::string genId = inventoryEquipmentCard->genId;
    ActiveCanvasEvent(false);
    ServerManager& server = ServerManager::Instance();
    const LevelUpEquipmentResponse response = co_await EquipmentRequests::LevelupEquipment(request);
    ActiveCanvasEvent(true);
    // Input and flag are restored before the result is examined, so after an error the player can
    // try again with the selection still in place.
    requestInFlight = false;
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    server.HandleRewardResponse(response);
    if (!response.rewards.Empty()) {
        auto reward = std::make_shared<PopupReward::PopupRewardData>();
        reward->DictRewardItems = response.rewards;
        // The save clean-up and the redraw below wait until the reward popup has finished.
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), reward);
    }
    User& save = GameData::Save();
    // Eaten pieces leave the save before InitScene runs; otherwise they would be offered as food
    // again.
    for (const std::string& id : sent) save.inventory->equipmentCards.Erase(id);
    server.OnQuestActivity.Emit("LevelUpEquipment", 1);
    if (const auto* piece = save.inventory->equipmentCards.Find(genId))
        EquipmentUtils::SetEquipmentCardData(**piece, response.equipment);
    // Stores the value that was sent with the request, not the toggle's state at this moment.
    save.inventory->lockRelicMaterial = request.lockRelicMaterial;
    // Rebuilds level, stacks and cells from the updated save and empties the selection.
    InitScene();
}

}  // namespace Velkar
