/*
 * Drives the list of owned heroes. RefreshView reads the saved sort order and both filter tabs,
 * rebuilds `shown` and reloads the recycling list, which asks back through NumberOfCells and
 * CellView for its cards. Positions in `shown` double as list indexes for the jump and the
 * tutorial highlight, so a change to it must be followed by a reload before either is used.
 * OnAwake has to run first, since it finds the list and attaches the handlers; Init then resets
 * the filters and fills the list. The free functions at the top turn filter tabs into races and
 * reach.
 */
#include "heroes/roster/hero_panels.h"
#include "services/menu/menu_texts.h"

#include "heroes/formation/popup_expand_slot_character.h"
#include "records/campaign/campaign_save.h"
#include "records/core/core_config.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "services/gear/better_equipment.h"
#include "services/locale/localization_manager.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/render/rect.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/roster/formation_scene.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

constexpr std::string_view kStarUpgradeScene = "s_starUpgrade";
// The upgrade reminder's step that has just pointed at the roster tab.
constexpr int kRemindRosterStep = 2;
constexpr float kRemindBackground = 0.1F;
// The hero the intro tutorial has the player open.
constexpr std::string_view kTutorialHero = "LH12";

// Tabs of the race filter, in order: everyone, then one race each.
constexpr RaceCharacterType kFilterRaces[] = {
    RaceCharacterType::Human, RaceCharacterType::Beast, RaceCharacterType::Machine,
    RaceCharacterType::Immortal, RaceCharacterType::Transcended};

// Null without a configuration, for an unknown id or for an empty row. RefreshView leaves such a
// hero out of the list, while the slot count still includes it.
const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

// Everyone, for this panel: every race the hero table holds, each once, in the table's order.
std::vector<RaceCharacterType> RacesOfTable() {
    // The search before each push keeps the order of first appearance, which a sorted set would
    // lose: rows of Beast, Human, Beast give Beast, Human. Without a configuration the result is
    // empty, so the "everyone" tab then matches no hero.
    std::vector<RaceCharacterType> races;
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->FollowerCharacter)
            if (row && std::find(races.begin(), races.end(), row->race) == races.end())
                races.push_back(row->race);
    return races;
}

// Indexed by the saved sort style, in the same order as sortToggleList in InitCompanionEvent; the
// two have to change together.
constexpr std::string_view kSortTexts[] = {"STRING_SORT_POWER", "STRING_SORT_RARITY",
                                           "STRING_SORT_TOTEM"};

}  // namespace

float RangeOfFilter(int tab) {
    // Everyone, then close range, then far range, as the configuration writes the reach.
    constexpr float kRanges[] = {0, 4, -1};
    // Tab 1 gives 4 and tab 2 gives -1. A tab outside the table gives 0, which RefreshView reads
    // as no limit on reach.
    return tab < 0 || tab >= static_cast<int>(std::size(kRanges)) ? 0 : kRanges[tab];
}

std::vector<RaceCharacterType> RacesOfFilter(int tab) {
    // Tab 0 is taken by "everyone", so the races sit one place lower than their tabs, and the last
    // valid tab equals the size of the table. Tab 2 gives Beast and tab 5 Transcended; -1 or 6
    // falls back to all five.
    if (tab <= 0 || tab > static_cast<int>(std::size(kFilterRaces)))
        return {std::begin(kFilterRaces), std::end(kFilterRaces)};
    return {kFilterRaces[tab - 1]};
}

std::vector<RaceCharacterType> RacesOfHeroTable(int tab) {
    // Only tab 0 and below go to the hero table. A tab past the last still gets the five fixed
    // races from RacesOfFilter.
    return tab <= 0 ? RacesOfTable() : RacesOfFilter(tab);
}

// Compares world rectangles, so the list must have placed its cards before this runs; LateUpdate
// keeps that order.
void KeepButtonsInView(const Engine::ScrollView& scroll,
                       const std::vector<std::shared_ptr<CharacterCardViewItem>>& cards) {
    const auto viewport = scroll.GetNode()->Get<Engine::RectTransform>();
    if (!viewport) return;
    const Engine::Rect view = viewport->WorldRect();
    for (const auto& card : cards) {
        // A card resting in the pool is passed over and its button keeps its last state until a
        // pass finds the card active again.
        if (!card->GetNode()->ActiveSelf()) continue;
        const auto rect = card->GetNode()->Get<Engine::RectTransform>();
        if (!rect) continue;
        const Engine::Rect shown = rect->WorldRect();
        // Any overlap counts, but touching edges do not. With a view from 0 to 100, a card of
        // height 20 at -20 ends at 0 and is outside; at -19 it ends at 1 and keeps its button.
        const bool inside = shown.y + shown.height > view.y && shown.y < view.y + view.height;
        Engine::Node* button = card->Button().GetNode();
        // This runs for every card each frame, so the node is switched only when its state really
        // changes.
        if (button->ActiveSelf() != inside) button->SetActive(inside);
    }
}

// ---- Owned heroes ----------------------------------------------------------------------------

void CompanionPanel::OnAwake() {
    btnAscend->onClick = Call(&CompanionPanel::OnTapAscend);
    btnExpandSlot->onClick = Call(&CompanionPanel::OnTapBtnExpandSlot);
    filterRace->onTabChanged = Call(&CompanionPanel::RefreshViewIgnoring);
    filterRange->onTabChanged = Call(&CompanionPanel::RefreshViewIgnoring);
    // The template is only the pattern that CellView hands to the list for its cards; left active
    // it would show as a card without a hero.
    heroCardTemplate->GetNode()->SetActive(false);
    // A borrowed pointer: the scroll view's node owns the list, and this panel must not use it
    // after that node is gone.
    list = heroScroll->GetNode()->Get<RecyclingListView>().get();
    // Fails at start-up, because LateUpdate and the refresh use the pointer without checking it.
    if (!list) throw std::logic_error("the roster's hero list needs a recycling list");
    list->delegate = this;
    // A row past each edge, so that a scroll never shows a gap before the next frame fills it.
    list->extraRows = 1;
    // Gathers the cards as the list makes them, so that KeepButtonsInView can walk them without
    // asking the list.
    list->onCellViewCreated = [this](Engine::Node& view) {
        cards.push_back(view.Get<CharacterCardViewItem>());
    };
    InitCompanionEvent();
}

void CompanionPanel::LateUpdate() {
    // Rows that have just scrolled in get their cards first; the other way round, their buttons
    // would keep an old state for a frame.
    list->UpdateVisible();
    KeepButtonsInView(*heroScroll, cards);
}

int CompanionPanel::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(shown.size());
}

// Cards are reused for other heroes, so everything that depends on the hero is set on each call.
// The index must lie within `shown`, or `at` throws.
std::shared_ptr<Engine::Node> CompanionPanel::CellView(RecyclingListView& from, int dataIndex) {
    auto node = from.GetCellView(heroCardTemplate->NodePtr());
    CharacterCardViewItem& view = *node->Get<CharacterCardViewItem>();
    const Engine::Ref<InventoryCharacterCard>& card = shown.at(static_cast<size_t>(dataIndex));
    view.SetData(card);
    view.OnClicked = Call(&CompanionPanel::OnCharacterCardClicked);
    view.OnHold = Call(&CompanionPanel::OnCharacterCardHold);
    // A better free piece waits for this hero.
    const auto* better = CheckCharacterHaveNewEquipmentSingleton::TryInstance();
    // Also written when false, to clear a dot left by the card's previous hero. It stays off while
    // the equipment checker does not exist or the card has no genId.
    view.SetReddot(better && !card->genId.empty() && better->HaveEquipNewPower(card->genId));
    return node;
}

CharacterCardViewItem* CompanionPanel::CardOf(int index) const {
    Engine::Node* view = list->GetCellViewAtDataIndex(index);
    return view ? view->Get<CharacterCardViewItem>().get() : nullptr;
}

// CheckTutorial asks for the hero's card right after this returns, so nothing may wait for the
// next frame: the layout is settled, the list scrolled, and the rows now in sight are built and
// laid out here.
void CompanionPanel::JumpToHero(int index) {
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent())
        ui->ForceLayout(*heroScroll->GetNode());
    list->UpdateVisible();
    // The row's top, less the grid's padding above the first row.
    const float row = list->OffsetOfDataIndex(std::max(index, 0)) - list->OffsetOfDataIndex(0);
    // With a padding of 20 and the hero's row at offset 620, this scrolls to 600. Index 0 gives 0,
    // the top of the list.
    ScrollRectUtil::ScrollToYPos(*heroScroll, row);
    // The scroll has moved the window, so the rows now in it still need cards; without this CardOf
    // could return null for the hero.
    list->UpdateVisible();
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent())
        ui->ForceLayout(*heroScroll->GetNode());
}

void CompanionPanel::InitCompanionEvent() {
    // A toggle's place here is the style number that gets saved.
    sortToggleList = {&*sortPower, &*sortRarity, &*sortTotem};
    const int style = FormationLocalData().FormationSorting();
    for (int i = 0; i < static_cast<int>(sortToggleList.size()); ++i) {
        // Set before the handlers are attached, so nothing fires.
        sortToggleList[static_cast<size_t>(i)]->SetIsOnWithoutNotify(i == style);
        // The index is captured by value, because the loop variable is gone when the toggle fires.
        sortToggleList[static_cast<size_t>(i)]->onValueChanged = [this, i](bool isOn) {
            OnSortToggleChanged(isOn, i);
        };
    }
    // The menu opens and closes on every press.
    menuSortToggle->onClick = [this] { OnMenuSortToggleChanged(true); };
    panelMenuSort->SetActive(false);
}

void CompanionPanel::OnSortToggleChanged(bool isOn, int index) {
    // A toggle going off is ignored; the one going on picks the order.
    if (!isOn) return;
    panelMenuSort->SetActive(false);
    // Saved before the refresh, since RefreshView reads the order from local data and not from the
    // toggles.
    FormationLocalData().SetFormationSorting(index);
    RefreshView();
}

void CompanionPanel::OnMenuSortToggleChanged(bool) {
    // Goes by the panel's own state and ignores the argument, so after a chosen order has closed
    // the menu the next press opens it.
    panelMenuSort->SetActive(!panelMenuSort->ActiveSelf());
}

void CompanionPanel::RefreshViewIgnoring(int) {
    RefreshView();
}

void CompanionPanel::Init() {
    // Both filters are reset silently, so the list is built once below. The sort order survives,
    // as it lives in local data.
    filterRace->SelectWithoutNotify(0);
    filterRange->SelectWithoutNotify(0);
    RefreshView();
}

void CompanionPanel::RefreshView() {
    const FormationLocalData local;
    const int style = local.FormationSorting();
    // The clamp keeps a stored number outside 0 to 2 from reading past the texts; 7 would show the
    // last one.
    menuSortToggle->SetText(ScreenTexts::Tr(kSortTexts[std::clamp(style, 0, 2)]));
    const std::vector<RaceCharacterType> races = RacesOfHeroTable(filterRace->Selected());
    const float range = RangeOfFilter(filterRange->Selected());
    shown.clear();
    for (const auto& card :
         Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), style)) {
        const FollowerCharacter* row = RowOf(card->characterId);
        // Both filters must agree: race tab 2 with range tab 1 keeps only Beast heroes whose
        // distanceAttack is 4.
        if (row && std::find(races.begin(), races.end(), row->race) != races.end() &&
            (range == 0 || row->distanceAttack == range))
            shown.push_back(card);
    }
    // Reload the grid where the list stands.
    list->ReloadDataInPlace();
    if (ReddotManager::Instance().IsRegistered(ReddotName::Heroes))
        ReddotManager::Instance().CheckReddot(ReddotName::Heroes);
    RefreshSlotInfo();
    NoHeroesAvailiable();
    // Comes last because it scrolls the list and points at cards, which needs the reloaded rows.
    CheckTutorial();
}

// Counts all owned heroes, not the filtered ones: 30 owned, 4 of them shown and room for 50 reads
// "30/50".
void CompanionPanel::RefreshSlotInfo() {
    const User* save = GameData::TrySave();
    const int owned = static_cast<int>(OwnedHeroes::GetAllCharacterCards().size());
    const int room = save && save->inventory ? save->inventory->maxSlotChar : 0;
    txtSlotCharacter->SetText(Engine::FormatText("{0}/{1}", owned, room));
    const ConfigAll* config = GameData::TryConfig();
    const int limit = config && config->GameplayConfig ? config->GameplayConfig->maxLimitChar : 0;
    // Off once the room has reached the limit, and also without a configuration, when the limit
    // counts as 0.
    btnExpandSlot->SetInteractable(room < limit);
}

void CompanionPanel::NoHeroesAvailiable() {
    // Depends on the filtered list, so the notice also appears when the player owns heroes but
    // none passes the filters.
    empty_board_object->GetNode()->SetActive(shown.empty());
}

void CompanionPanel::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    // The upgrade reminder, once it has pointed at the roster: the first hero's long press.
    if (tutorial && tutorial->remindTutorial && tutorial->remindTutorialStep == kRemindRosterStep) {
        // Moved on before anything is highlighted, so the next refresh does not repeat the
        // reminder.
        tutorial->remindTutorialStep = kRemindRosterStep + 1;
        JumpToHero(0);
        if (CharacterCardViewItem* first = CardOf(0))
            tutorial->ShowHighLightOnly(first->Button().GetNode(), 1, "", "", kRemindBackground,
                                        false);
        return;
    }
    const User* save = GameData::TrySave();
    if (!tutorial || !save || !save->lb ||
        save->lb->currentAreaStage != TutorialManager::AreaEquipmentItem)
        return;
    // Searches the filtered list, because the position found is also the index the list is asked
    // for. A hero hidden by a filter is not found.
    const auto hero = std::find_if(shown.begin(), shown.end(), [](const auto& card) {
        return card->characterId == kTutorialHero;
    });
    if (hero != shown.end()) {
        // The list jumps to the hero's row first, so the highlight falls on a card in view.
        JumpToHero(static_cast<int>(hero - shown.begin()));
        if (CharacterCardViewItem* view = CardOf(static_cast<int>(hero - shown.begin()))) {
            // The target is set before the tutorial resumes, so that the step already has its
            // button.
            tutorial->SetHighlightObject(TutorialManager::SelectCharactor,
                                         *view->Button().GetNode());
            tutorial->ResumeTutorial(TutorialManager::SelectCharactor);
            return;
        }
    }
    LogInfo(Engine::LogChannel::General, "User doesn't have LH 12 so we can't continues tutorial");
}

// The card is taken by value, so the coroutine holds it itself and not a reference into the
// caller.
Engine::Task<> CompanionPanel::OnCharacterCardClicked(Engine::Ref<InventoryCharacterCard> card) {
    if (!Utilities::CheckUnlockFeature("roster")) co_return;
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = std::move(card);
    data->currentShowCards = shown;
    // Back on top, the roster refreshes this panel itself.
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        std::move(data), true);
}

// A long press only tells the tutorial to let the next hold pass; it opens nothing.
void CompanionPanel::OnCharacterCardHold(Engine::Ref<InventoryCharacterCard>) {
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->CurrentPart() == TutorialManager::EquipItem)
        tutorial->IgnoreHoldButtonAtNext = true;
}

Engine::Task<> CompanionPanel::OnTapBtnExpandSlot() {
    if (!Utilities::CheckUnlockFeature("shop")) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("shop"));
        co_return;
    }
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupExpandSlotCharacter::kScene));
    // Runs after the popup's await, so the label and the button take up any room gained there. The
    // heroes themselves need no reload.
    RefreshSlotInfo();
}

void CompanionPanel::OnTapAscend() {
    if (!Utilities::CheckUnlockFeature("starUpgrade")) {
        // As the feature navigator does: a feature without an unlock row explains nothing.
        if (std::string lock = MenuTexts::UnlockTextOfFeature("starUpgrade"); !lock.empty())
            ToastMessageController::Show(std::move(lock));
        return;
    }
    // Not awaited, since nothing in this panel has to follow the scene change.
    SceneManager::Instance().AsyncView(std::string(kStarUpgradeScene), true);
}

// ---- Library -----------------------------------------------------------------------------------

}  // namespace Velkar
