/*
 * Lets the player fill a row of slots from lists of candidates and hands the choice back to a
 * waiting caller. SelectSlotsScene holds the shared rules; the hero and item pickers supply the
 * data, the kind of answer, the amounts shown and the race test. OnActive resets the state and
 * builds the slots, then taps move between slots, set or clear an index in returnedData and
 * refresh the confirm button. Confirming, cancelling or hiding settles the result, and
 * OnDataReturned passes it on once the scene is hidden.
 */
#include "widgets/select/select_slots_scene.h"

#include <algorithm>
#include <stdexcept>

#include "core/config/config_queries.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "records/core/config_all.h"
#include "records/core/items.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "widgets/common/widget_data.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr std::string_view kHeroShardPrefix = "HS_";

// The candidates' panel as the pickers' layouts draw it: the list 12 inside it, as tall as its
// rows of 150-unit cells (18 apart, in a padding of 12), from one row up to four whole ones, so
// that no row is cut at its foot while the list rests.
constexpr float kCandidateInset = 24;
constexpr float kCandidateCell = 150;
constexpr float kCandidateGap = 18;
// Head and foot together, 12 each.
constexpr float kCandidatePadding = 24;
constexpr int kMostCandidateRows = 4;
constexpr float kLeastCandidateList = kCandidatePadding + kCandidateCell;
// Four rows come to 24 + 4 * 150 + 3 * 18 = 678, while the least height, a single row, is 24 + 150
// = 174.
constexpr float kMostCandidateList = kCandidatePadding + kMostCandidateRows * kCandidateCell +
                                     (kMostCandidateRows - 1) * kCandidateGap;

// A few candidates sit in a panel that fits them, instead of at the top of a tall empty one.
void FitCandidatePanel(Engine::ScrollView& list) {
    Engine::Node* panel = list.GetNode() ? list.GetNode()->Parent() : nullptr;
    if (!panel) return;
    // The lower bound keeps room for one row even when the list is empty. Two rows need 24 + 300 +
    // 18 = 342, which makes the panel 366 high with its inset.
    const float height =
        std::max(kLeastCandidateList, ScrollRectUtil::FittedViewHeight(list, kMostCandidateList));
    FittedHeight::SetLayoutHeight(*panel, height + kCandidateInset);
}

}  // namespace

// ---- The shared rules

void SelectSlotsScene::OnAwake() {
    // The templates serve only as sources for copies, so they stay hidden themselves.
    itemCellTemplate->GetNode()->SetActive(false);
    buttonPlusTemplate->SetActive(false);
    buttonCancel->onClick = Call(&SelectSlotsScene::OnTapCancel);
    buttonConfirm->onClick = Call(&SelectSlotsScene::OnTapConfirm);
}

// Shared by the NewAnswer of both pickers. The answer starts as WAITING with -1, meaning an empty
// slot, for each slot; other values are positions in that slot's candidate list.
std::shared_ptr<SelectSlotsReturnData> SelectSlotsScene::FillAnswer(
    std::shared_ptr<SelectSlotsReturnData> answer, std::size_t slots) {
    answer->Result = ReturnedData::WAITING;
    answer->listIndexSelected.assign(slots, -1);
    return answer;
}

// Slots are keyed from 0 without gaps, because the same number also indexes listButtonPlus,
// listItemSelected and the chosen indices.
const std::vector<Engine::Ref<Item>>& SelectSlotsScene::Candidates(int slot) const {
    return options->dicItems.at(slot);
}

const std::vector<int>& SelectSlotsScene::Chosen() const {
    return returnedData->listIndexSelected;
}

void SelectSlotsScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // The scene can be opened again, so the buttons of the previous opening go before new ones are
    // built.
    for (const auto& button : listButtonPlus) button->Destroy();
    listButtonPlus.clear();
    listItemSelected.clear();
    // Points into data that the derived picker keeps in its own member, so it stays valid until
    // the next ReadData. The steps below read it, which is why it comes early.
    options = &ReadData(data);
    closed = false;
    // No slot is current yet; otherwise OnTapPlus could take slot 0 for the one already shown and
    // skip drawing its list.
    selectingGroupIndex = -1;
    hotHeroes.clear();
    if (const ConfigAll* configs = WidgetData::Configs())
        hotHeroes = ConfigAllUtilitites::GetHotCharacter(*configs);
    isSameSet = SameSet();
    returnedData = NewAnswer(options->dicItems.size());
    infoObject->SetActive(options->showInfo);
    ShowInfo({});
    BuildSlotButtons();
    IsAsyncComplete = true;
    // Without slots there is no candidate list to show. Otherwise preselection may have moved to
    // another slot, and the second call brings the player back to the first.
    if (!options->dicItems.empty()) {
        ApplyPreselection();
        OnTapPlus(0, false);
    }
    UpdateConfirm();
    filterCharacterBar->GetNode()->SetActive(options->showFilterCharacter);
    if (options->showFilterCharacter) {
        // Reset before the new handler is set, so that the reset does not run the filter of this
        // opening.
        filterCharacterBar->ResetToAll();
        filterCharacterBar->OnFilterRace =
            [weak = std::weak_ptr(Self<SelectSlotsScene>())](const std::string& race) {
                if (const auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnFilterRace(race);
            };
    }
    AfterOpen();
}

// True when the first two slots offer the same ids and amounts in the same order. An index then
// means the same candidate in either slot, and OnTabItem keeps it from being used twice.
bool SelectSlotsScene::SameSet() const {
    if (options->dicItems.size() < 2) return false;
    const auto& first = options->dicItems.at(0);
    const auto& second = options->dicItems.at(1);
    if (first.size() != second.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i]->itemId != second[i]->itemId || first[i]->number != second[i]->number)
            return false;
    return true;
}

void SelectSlotsScene::BuildSlotButtons() {
    for (std::size_t slot = 0; slot < options->dicItems.size(); ++slot) {
        auto button = Engine::Instantiate(buttonPlusTemplate.Ptr(), buttonContainer.Ptr());
        button->SetActive(true);
        const int index = static_cast<int>(slot);
        if (auto control = button->Get<Engine::Button>()) {
            // A weak pointer, so the button does not keep the scene alive, and a tap that comes
            // after the scene is destroyed does nothing.
            control->onClick = [weak = std::weak_ptr(Self<SelectSlotsScene>()), index] {
                if (const auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnTapPlus(index, false);
            };
        }
        auto cell = button->GetInChildren<AllItemView>(true);
        if (!cell) throw std::logic_error("a slot button needs an item cell");
        // Hidden until FillSlot puts a candidate into it.
        cell->GetNode()->SetActive(false);
        listButtonPlus.push_back(button);
        listItemSelected.push_back(cell);
    }
}

// Replays the stored choices as if they were tapped, so the same checks apply, including
// checkExist with its toast. Negative indices, unknown slots and indices past the end of the list
// are skipped.
void SelectSlotsScene::ApplyPreselection() {
    for (const auto& [slot, index] : options->dictChoosed) {
        const auto found = options->dicItems.find(slot);
        if (index < 0 || found == options->dicItems.end()) continue;
        if (index >= static_cast<int>(found->second.size())) continue;
        OnTapPlus(slot, false);
        OnTabItem(index);
    }
}

void SelectSlotsScene::OnTapPlus(int slot, bool forced) {
    // Tapping the current slot again would only rebuild the same list. ClearSlot forces it,
    // because the marks have to be redrawn.
    if (!forced && slot == selectingGroupIndex) return;
    selectingGroupIndex = slot;
    for (std::size_t i = 0; i < listButtonPlus.size(); ++i) {
        if (const auto highlight = listButtonPlus[i]->FindDeep("Highlight"))
            highlight->SetActive(static_cast<int>(i) == slot);
    }
    itemCellTemplate->GetNode()->SetActive(false);
    const auto& candidates = Candidates(slot);
    // Kept apart from the size of listItemSelectable, which can hold cells left from a longer
    // list.
    shownCandidates = candidates.size();
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<Item>>(
        listItemSelectable, itemCellTemplate.Ptr(), *itemCellTemplate->GetNode()->Parent(),
        candidates,
        ContainerUtilities::IndexedUpdate<AllItemView, Engine::Ref<Item>>(
            [this](AllItemView& cell, const Engine::Ref<Item>& item, int index) {
                SetUpCandidate(cell, item, index);
            }));
    // Slots can differ in their number of candidates, so the panel is fitted anew after its cells
    // are updated.
    FitCandidatePanel(*scrollRect);
    AfterSlotShown(slot);
}

void SelectSlotsScene::SetUpCandidate(AllItemView& cell, const Engine::Ref<Item>& item, int index) {
    // A reused cell may have been hidden by the race filter or carry marks of another candidate,
    // so it is shown and its marks are cleared before new ones are set.
    cell.GetNode()->SetActive(true);
    cell.Init(item->itemId, CandidateAmount(*item),
              [weak = std::weak_ptr(Self<SelectSlotsScene>()), index] {
                  if (const auto self = weak.lock(); self && !self->IsDestroyed())
                      self->OnTabItem(index);
              });
    cell.Hot(false);
    cell.Choose(false);
    cell.LightRotate(false);
    DecorateCell(cell, false);
    if (item->itemId.starts_with(kHeroShardPrefix)) {
        // What follows the prefix is compared with the hot hero ids: HS_X1 is marked when X1 is
        // among them.
        const std::string hero = item->itemId.substr(kHeroShardPrefix.size());
        cell.Hot(std::find(hotHeroes.begin(), hotHeroes.end(), hero) != hotHeroes.end());
    }
    if (isSameSet) {
        const auto& chosen = Chosen();
        cell.Choose(std::find(chosen.begin(), chosen.end(), index) != chosen.end());
    }
}

void SelectSlotsScene::OnTabItem(int index) {
    const int slot = selectingGroupIndex;
    if (slot < 0) return;
    auto& chosen = returnedData->listIndexSelected;
    // With a shared set, tapping a chosen candidate frees whichever slot holds it, even when
    // another slot is current. With separate lists, only the current slot's own choice is released
    // by a second tap.
    if (isSameSet) {
        const auto holder = std::find(chosen.begin(), chosen.end(), index);
        if (holder != chosen.end()) {
            ClearSlot(static_cast<int>(holder - chosen.begin()));
            return;
        }
    } else if (chosen.at(slot) == index) {
        ClearSlot(slot);
        return;
    }
    const auto& candidates = Candidates(slot);
    if (index < 0 || index >= static_cast<int>(candidates.size())) return;
    // The caller may refuse a candidate. The slot then keeps what it had, and the current slot
    // does not change.
    if (options->checkExist && options->checkExist(candidates[index]->itemId, index)) {
        ToastMessageController::Show(Tr("STRING_DUPLICATED_SELECTED_ITEM"));
        return;
    }
    chosen.at(slot) = index;
    FillSlot(slot, index);
    // Matters most when the last slot is filled: MoveOn then finds no empty slot and does not
    // rebuild the list, so the ticks must be right already.
    RefreshChecks(index);
    MoveOn();
    UpdateConfirm();
}

void SelectSlotsScene::FillSlot(int slot, int index) {
    AllItemView& cell = *listItemSelected.at(slot);
    cell.GetNode()->SetActive(true);
    const Engine::Ref<Item>& item = Candidates(slot).at(index);
    // Tapping the filled cell empties the slot again.
    cell.Init(item, [weak = std::weak_ptr(Self<SelectSlotsScene>()), slot] {
        if (const auto self = weak.lock(); self && !self->IsDestroyed())
            self->OnTapItemInPlus(slot);
    });
    DecorateCell(cell, true);
    ShowInfo(item->itemId);
}

void SelectSlotsScene::OnTapItemInPlus(int slot) {
    ClearSlot(slot);
}

void SelectSlotsScene::ClearSlot(int slot) {
    listItemSelected.at(slot)->GetNode()->SetActive(false);
    // Set before OnTapPlus redraws the list, since the redraw reads the chosen indices for its
    // ticks. The freed slot also becomes the current one.
    returnedData->listIndexSelected.at(slot) = -1;
    OnTapPlus(slot, true);
    UpdateConfirm();
}

void SelectSlotsScene::RefreshChecks(int chosenIndex) {
    const auto& chosen = Chosen();
    for (std::size_t j = 0; j < listItemSelectable.size(); ++j) {
        const int index = static_cast<int>(j);
        // In a shared set the picks of all slots are ticked; with separate lists only the
        // candidate just chosen is.
        listItemSelectable[j]->Choose(isSameSet ? std::find(chosen.begin(), chosen.end(), index) !=
                                                      chosen.end()
                                                : index == chosenIndex);
    }
}

// An empty id blanks both texts, as at opening. The texts stay untouched when the options ask for
// no info.
void SelectSlotsScene::ShowInfo(const std::string& itemId) {
    if (!options || !options->showInfo) return;
    nameItemText->SetText(itemId.empty() ? std::string() : Tr("TOOLTIP_NAME_" + itemId));
    desItemText->SetText(itemId.empty() ? std::string() : Tr("TOOLTIP_DESC_" + itemId));
}

// Goes to the first empty slot, counted from 0 and not from the current one: with slots 0 and 2
// empty after a pick in slot 1, slot 0 comes next.
void SelectSlotsScene::MoveOn() {
    const auto& chosen = Chosen();
    const auto empty = std::find(chosen.begin(), chosen.end(), -1);
    if (empty != chosen.end()) OnTapPlus(static_cast<int>(empty - chosen.begin()), false);
}

// True when no slot is left at -1, and so also when there are no slots at all.
bool SelectSlotsScene::CanConfirm() const {
    const auto& chosen = Chosen();
    return std::find(chosen.begin(), chosen.end(), -1) == chosen.end();
}

void SelectSlotsScene::UpdateConfirm() {
    const bool usable = CanConfirm();
    buttonConfirm->SetInteractable(usable);
    buttonConfirmDisable->SetActive(!usable);
}

void SelectSlotsScene::OnTapCancel() {
    // A fresh answer drops the picks made so far. It is still WAITING, which OnHidden turns into
    // NO.
    returnedData = NewAnswer(options ? options->dicItems.size() : 0);
    OnKeyBack();
}

void SelectSlotsScene::OnTapConfirm() {
    if (!CanConfirm()) return;
    // Set before leaving, so that OnHidden finds a settled result and does not change it to NO.
    returnedData->Result = ReturnedData::YES;
    OnKeyBack();
}

void SelectSlotsScene::OnHidden() {
    Controller::OnHidden();
    closed = true;
    // Any way of closing that settled nothing counts as NO, which also releases a caller waiting
    // in OnDataReturned.
    if (returnedData && returnedData->Result == ReturnedData::WAITING)
        returnedData->Result = ReturnedData::NO;
    filterCharacterBar->OnFilterRace = nullptr;
}

Engine::Task<std::shared_ptr<ReturnedData>> SelectSlotsScene::OnDataReturned() {
    co_await Engine::WaitUntil(
        [this] { return returnedData && returnedData->Result != ReturnedData::WAITING; });
    // Holds on to this answer while the scene closes, even if returnedData is replaced. The second
    // wait lets the caller go on only after the scene is hidden.
    std::shared_ptr<ReturnedData> answer = returnedData;
    co_await Engine::WaitUntil([this] { return closed; });
    co_return answer;
}

std::vector<AllItemView*> SelectSlotsScene::CandidateCells() const {
    std::vector<AllItemView*> cells;
    // Stops at the shorter of the two counts: if ten cells exist and the slot has four candidates,
    // only the first four are returned.
    for (std::size_t i = 0; i < shownCandidates && i < listItemSelectable.size(); ++i)
        cells.push_back(listItemSelectable[i].get());
    return cells;
}

void SelectSlotsScene::OnFilterRace(const std::string& race) {
    const bool all = race == FilterCharacterBar::kAll;
    // Cells are hidden, not removed, so their indices still match the candidate list when tapped.
    for (AllItemView* cell : CandidateCells())
        cell->GetNode()->SetActive(all || MatchesRace(cell->ItemId(), race));
    // Any scrolling in progress is stopped before the jump, so it does not carry the list away
    // from its new position.
    scrollRect->StopMovement();
    scrollRect->SetNormalizedPosition({1, 1});
}

// ---- The hero picker

SelectHeroScene* SelectHeroScene::Instance = nullptr;

SelectHeroScene::~SelectHeroScene() {
    // A newer scene may have taken over Instance already, and its pointer must survive the end of
    // the older one.
    if (Instance == this) Instance = nullptr;
}

void SelectHeroScene::OnAwake() {
    SelectSlotsScene::OnAwake();
    Instance = this;
}

const SelectSlotsOptions& SelectHeroScene::ReadData(const std::shared_ptr<Data>& data) {
    // The member keeps the data alive, because the base class stores a pointer into it.
    heroData = std::dynamic_pointer_cast<SelectHeroData>(data);
    if (!heroData) throw std::invalid_argument("the hero picker needs a SelectHeroData");
    return *heroData;
}

std::shared_ptr<SelectSlotsReturnData> SelectHeroScene::NewAnswer(std::size_t slots) const {
    return FillAnswer(std::make_shared<SelectHeroReturnData>(), slots);
}

float SelectHeroScene::CandidateAmount(const Item& candidate) const {
    // The amount shown is the highest star among the player's cards of this hero: stars 3 and 5
    // give 5. Starting at -1 lets an owned card with 0 stars count; only a hero without a card
    // falls back to the candidate's number.
    int best = -1;
    if (const User* save = WidgetData::Save(); save && save->inventory) {
        for (const auto& [genId, card] : save->inventory->characterCards)
            if (card && card->characterId == candidate.itemId) best = std::max(best, card->star);
    }
    return best >= 0 ? static_cast<float>(best) : candidate.number;
}

bool SelectHeroScene::MatchesRace(const std::string& itemId, const std::string& race) const {
    // The second character of the hero id stands for the race, so A3 matches a race that begins
    // with 3. The size check keeps shorter ids from being read past their end.
    return itemId.size() > 1 && !race.empty() && itemId[1] == race[0];
}

void SelectHeroScene::AfterOpen() {
    // Toggled at each opening, since the previous one may have left the line in the other state.
    sumonTime->GetNode()->SetActive(!heroData->sumonTime.empty());
    if (!heroData->sumonTime.empty())
        sumonTime->SetText(
            ScreenTexts::TrFormat("STRING_EMPOWER_INFOR_SUB", {heroData->sumonTime}));
}

// ---- The item picker

SelectItemScene* SelectItemScene::Instance = nullptr;

SelectItemScene::~SelectItemScene() {
    if (Instance == this) Instance = nullptr;
}

void SelectItemScene::OnAwake() {
    SelectSlotsScene::OnAwake();
    Instance = this;
}

const SelectSlotsOptions& SelectItemScene::ReadData(const std::shared_ptr<Data>& data) {
    itemData = std::dynamic_pointer_cast<SelectItemData>(data);
    if (!itemData) throw std::invalid_argument("the item picker needs a SelectItemData");
    return *itemData;
}

std::shared_ptr<SelectSlotsReturnData> SelectItemScene::NewAnswer(std::size_t slots) const {
    return FillAnswer(std::make_shared<SelectItemReturnData>(), slots);
}

float SelectItemScene::CandidateAmount(const Item& candidate) const {
    // Unlike the hero picker, this one shows the candidate's own number, whatever the player owns.
    return candidate.number;
}

bool SelectItemScene::MatchesRace(const std::string& itemId, const std::string& race) const {
    // The ids are owned hero cards: the hero's own id tells its race.
    const InventoryCharacterCard* card = WidgetData::OwnedHero(itemId);
    // An id that is not an owned card matches no race and is hidden by a race filter.
    return card && card->characterId.size() > 1 && !race.empty() && card->characterId[1] == race[0];
}

void SelectItemScene::AfterOpen() {
    txtTitle->SetText(Tr(options->showInfo ? "STRING_CHOOSE_HERO" : "STRING_CHOOSE_ITEM"));
}

void SelectItemScene::DecorateCell(AllItemView& cell, bool slotCell) {
    // Only cells of the candidate list have their dark and locked looks cleared; FillSlot passes
    // true, so slot cells keep theirs.
    if (!slotCell) {
        cell.Black(false);
        cell.Lock(false);
    }
    cell.ShowText(itemData && itemData->showText);
}

}  // namespace Velkar
