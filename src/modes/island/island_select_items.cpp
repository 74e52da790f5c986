/*
 * Runs the two-tab reward choice on top of the general item picker. OnActive keeps the open-data,
 * writes the floor texts and selects the tab of the current floor's kind. SelectTab then switches
 * between the picker's own candidate cells and a separate set of locked cells, both under the same
 * parent, so one set is hidden when the other appears. currentSelect and showingLocked hold which
 * set is up, and AfterSlotShown brings them back in step when a slot is tapped.
 */
#include "modes/island/island_select_items.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "modes/island/island_manager.h"
#include "screens/common/label_text.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kHeroShardPrefix = "HS_";

}  // namespace

// Integer division rounds the level up to a multiple of ten. Level 7 gives (7 + 9) / 10 * 10 = 10,
// so floors 1 to 9 and special 10. Level 10 is its own multiple, so the ordinary range moves on to
// 11 to 19 while the special floor stays 10.
ImmortaiIslandSelectItem::FloorRange ImmortaiIslandSelectItem::RangeOf(int level) {
    const int every = ImmortalIslandUtil::kSpecialEvery;
    const int special = (level + every - 1) / every * every;
    if (level == special) return {special + 1, special + every - 1, special};
    return {special - every + 1, special - 1, special};
}

void ImmortaiIslandSelectItem::OnAwake() {
    SelectItemScene::OnAwake();
    normalButton->onClick = [this] { OnClickNormalSelect(); };
    specialButton->onClick = [this] { OnClickSpecialSelect(); };
}

void ImmortaiIslandSelectItem::OnActive(std::shared_ptr<Data> data) {
    // Open-data of another type casts to null and throws before the picker is set up.
    islandData = std::dynamic_pointer_cast<ImmortaiIslandSelectItemData>(data);
    if (!islandData) throw std::invalid_argument("the island's reward choice needs its open-data");
    // Clears what an earlier opening left, before the base class fills the picker.
    HideLockedItems();
    currentSelect = kNoTab;
    SelectItemScene::OnActive(std::move(data));
    const int level = ImmortalIslandUtil().GetCurrentLevel();
    const FloorRange range = RangeOf(level);
    floorText->SetText(Engine::FormatText(
        "{0} {1}", ScreenTexts::WithColon(ScreenTexts::Tr("STRING_CURRENT_FLOOR")), level));
    normalText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_II_SELECT_ITEM_NORMAL"),
                                           range.normalFrom, range.normalTo));
    specialText->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_II_SELECT_ITEM_SPECIAL"), range.special));
    // With no tab current, SelectTab below cannot take its early return and skip the highlight and
    // the cells.
    currentSelect = kNoTab;
    SelectTab(islandData->isSpecial ? kSpecialTab : kNormalTab);
}

void ImmortaiIslandSelectItem::AfterOpen() {
    // The base class's step runs first, so the title set here is the one that stays.
    SelectItemScene::AfterOpen();
    Title().SetText(ScreenTexts::Tr("STRING_II_SELECT_TITLE"));
}

void ImmortaiIslandSelectItem::OnClickNormalSelect() {
    SelectTab(kNormalTab);
}

void ImmortaiIslandSelectItem::OnClickSpecialSelect() {
    SelectTab(kSpecialTab);
}

void ImmortaiIslandSelectItem::SelectTab(int tab) {
    if (tab == currentSelect || !islandData) return;
    currentSelect = tab;
    MoveHighlight(*(tab == kNormalTab ? normalButton : specialButton)->GetNode());
    // True when the tab matches the floor's kind: the normal tab on an ordinary floor gives false
    // == false. The special tab there gives true == false, so its rewards are shown locked.
    const bool currentKind = (tab == kSpecialTab) == islandData->isSpecial;
    if (currentKind) {
        HideLockedItems();
        // ShowLockedItems switched the candidate cells off, so the slot being chosen is opened
        // again to list them. A negative index means that no slot is being chosen.
        if (SelectingGroupIndex() >= 0) OnTapPlus(SelectingGroupIndex(), true);
    } else {
        ShowLockedItems();
    }
}

void ImmortaiIslandSelectItem::MoveHighlight(Engine::Node& under) {
    // Child index 0 puts the highlight ahead of the button's other children, and the zero position
    // places it at its new parent's origin.
    under.AddChild(highlightObject.Ptr(), 0);
    highlightObject->SetLocalPosition(glm::vec3(0));
}

// A slot tapped while the locked rewards are up brings its own tab back.
void ImmortaiIslandSelectItem::AfterSlotShown(int slot) {
    if (!islandData || !showingLocked) return;
    HideLockedItems();
    // Set directly and not through SelectTab, which would call OnTapPlus again for a slot that has
    // just been shown.
    currentSelect = islandData->isSpecial ? kSpecialTab : kNormalTab;
    MoveHighlight(*(currentSelect == kNormalTab ? normalButton : specialButton)->GetNode());
}

void ImmortaiIslandSelectItem::ShowLockedItems() {
    showingLocked = true;
    for (AllItemView* cell : CandidateCells()) cell->GetNode()->SetActive(false);
    AllItemView& templateCell = CandidateTemplate();
    templateCell.GetNode()->SetActive(false);
    const std::vector<std::string>& hot = HotHeroes();
    // Remembered because lockedCells may hold more cells than this list needs; LockedCells stops
    // at this count.
    lockedShown = islandData->lockedItem.size();
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        lockedCells, templateCell.Self<AllItemView>(), *templateCell.GetNode()->Parent(),
        islandData->lockedItem, [this, &hot](AllItemView& cell, const Item& item) {
            cell.Init(item.itemId, item.number, [] {
                ToastMessageController::Show(ScreenTexts::Tr("STRING_SELECT_ITEM_NOT_AVAILABLE"));
            });
            // Cells are reused between openings, so each flag is set again before a hero shard may
            // turn Hot back on.
            cell.Hot(false);
            cell.Check(false);
            cell.LightRotate(false);
            cell.ShowText(islandData->showText);
            if (item.itemId.starts_with(kHeroShardPrefix)) {
                const std::string hero = item.itemId.substr(kHeroShardPrefix.size());
                cell.Hot(std::find(hot.begin(), hot.end(), hero) != hot.end());
            }
            cell.Lock(true);
            cell.Black(true);
        });
}

// The cells are only switched off and stay in lockedCells for the next showing.
void ImmortaiIslandSelectItem::HideLockedItems() {
    showingLocked = false;
    lockedShown = 0;
    for (const auto& cell : lockedCells) cell->GetNode()->SetActive(false);
}

std::vector<AllItemView*> ImmortaiIslandSelectItem::LockedCells() const {
    std::vector<AllItemView*> cells;
    for (std::size_t i = 0; i < lockedShown && i < lockedCells.size(); ++i)
        cells.push_back(lockedCells[i].get());
    return cells;
}

}  // namespace Velkar
