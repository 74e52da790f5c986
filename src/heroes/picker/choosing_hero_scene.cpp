/*
 * Lets the player pick one hero and hands the answer to the opener through a shared returnedData.
 * Opening resets that answer and builds the rows: filter by race, sort by rarity, cut into rows of
 * five. A tap records and marks a hero, confirming or leaving sets Result, and OnDataReturned
 * wakes once Result is no longer 0. Every way out must therefore set a Result, or the opener keeps
 * waiting.
 */
#include "heroes/picker/choosing_hero_scene.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout_group.h"
#include "heroes/roster/hero_panels.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/gear/gear_scenes.h"
#include "services/roster/sorter.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

namespace {

// Until the player answers, the popup's answer reads 0.
constexpr int kUnanswered = 0;
// Differs from kUnanswered, so leaving without a choice also ends the wait in OnDataReturned.
constexpr int kLeft = -1;

// The list's rows of five, and the well around them, as the layout draws them.
constexpr int kHeroesPerRow = ChoosingHeroCellView::kCardsPerRow;
constexpr float kWellPadding = 16;
// The well shows at least two rows (so a filter that empties it keeps its size) and at most five
// before it scrolls.
constexpr int kFewestRows = 2;
constexpr int kMostRows = 5;

// Gives null when the config is not loaded or the id has no row; ReloadView leaves such heroes
// out.
const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

}  // namespace

void ChoosingHeroScene::OnAwake() {
    button_back->onClick = Call(&ChoosingHeroScene::OnKeyBack);
    button_confrim->onClick = Call(&ChoosingHeroScene::OnConfirmedButtonClicked);
    filterCharacterBar->onTabChanged = [this](int) { ReloadView(); };
    choosingHeroCellView->GetNode()->SetActive(false);
    scroller->delegate = this;
    scroller->onCellViewCreated = [this](Engine::Node& view) { OnCellViewInstantiated(view); };
}

// Checked each frame, because scrolling changes which cards lie inside the list's view.
void ChoosingHeroScene::LateUpdate() {
    KeepButtonsInView(*scroller->GetNode()->Get<Engine::ScrollView>(), cards);
}

void ChoosingHeroScene::OnCellViewInstantiated(Engine::Node& view) {
    auto row = view.Get<ChoosingHeroCellView>();
    if (!row) return;
    // Views are collected once, when the list makes them, and reused for other rows later. A
    // view's place in cellViews therefore says nothing about the row it shows now.
    cellViews.push_back(row);
    for (int i = 0; i < kHeroesPerRow; ++i) {
        const auto slot = view.Find("slot" + std::to_string(i));
        if (auto card = slot ? slot->GetInChildren<CharacterCardViewItem>(true) : nullptr)
            cards.push_back(std::move(card));
    }
}

int ChoosingHeroScene::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(dataScroller.size());
}

float ChoosingHeroScene::CellSize(RecyclingListView&, int) {
    return kRowSize;
}

std::shared_ptr<Engine::Node> ChoosingHeroScene::CellView(RecyclingListView& list, int dataIndex) {
    auto view = list.GetCellView(choosingHeroCellView->NodePtr());
    view->SetName("row" + std::to_string(dataIndex));
    ChoosingHeroCellViewData& row = dataScroller.at(static_cast<std::size_t>(dataIndex));
    row.onClicked = Call(&ChoosingHeroScene::OnChoosingButtonClicked);
    row.isShowArtifact = sceneData && sceneData->ViewType == ChooseHeroViewType::ArtifactView;
    if (auto cell = view->Get<ChoosingHeroCellView>()) {
        // Init clears every mark, so the chosen hero has to be marked again after it, not before.
        cell->Init(row);
        OnCellViewVisibilityChanged(*cell);
    }
    return view;
}

void ChoosingHeroScene::OnCellViewVisibilityChanged(ChoosingHeroCellView& view) {
    if (!previousCharacterCardGenId.empty())
        view.SetCheckedCharacterCardView(previousCharacterCardGenId, true);
}

void ChoosingHeroScene::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    sceneData = std::dynamic_pointer_cast<ChoosingHeroData>(data);
    // Data of another type fails the cast just as null does, and both are refused before anything
    // reads sceneData.
    if (!sceneData) throw std::invalid_argument("the hero picker needs its heroes");
    avaliableHeroes = sceneData->HeroList;
    IsAsyncComplete = true;
    // returnedData is one object reused by each opening, so the last answer has to be wiped here.
    // A Result left over from before would end the next wait at once.
    returnedData->Result = kUnanswered;
    returnedData->IsSwap = false;
    // A choice confirmed in an earlier opening must not answer this one.
    returnedData->ChosenHero.Reset();
    previousCharacterCardGenId.clear();
    // Chosen without notifying, so the rows are built once, by the ReloadView below that reads
    // this filter.
    filterCharacterBar->SelectWithoutNotify(0);
    FitListToHeroes();
    ReloadView();
}

void ChoosingHeroScene::FitListToHeroes() {
    const int count = static_cast<int>(avaliableHeroes.size());
    const RowsFit fit{.rowHeight = ChoosingHeroScene::kRowSize,
                      .gap = 0,
                      .chrome = kWellPadding,
                      .fewest = kFewestRows,
                      .most = kMostRows};
    // Adding four before dividing rounds up to whole rows: 11 heroes give 15 / 5 = 3 rows, 10 give
    // 14 / 5 = 2. The count is that of all heroes offered, so changing the filter does not resize
    // the well.
    FittedHeight::SetLayoutHeight(*heroListBox,
                                  fit.Height((count + kHeroesPerRow - 1) / kHeroesPerRow));
}

void ChoosingHeroScene::HandleInComingData(std::shared_ptr<Data> data) {
    // Data of another type is ignored. The new heroes appear in the rows at the next ReloadView.
    if (auto picked = std::dynamic_pointer_cast<ChoosingHeroData>(std::move(data))) {
        sceneData = picked;
        avaliableHeroes = sceneData->HeroList;
    }
}

void ChoosingHeroScene::ReloadView() {
    const std::vector<RaceCharacterType> races = RacesOfFilter(filterCharacterBar->Selected());
    sortedHeroes.clear();
    for (const auto& hero :
         Sorter::SortInventoryCharacterCard(avaliableHeroes, SortStyle::Rarity)) {
        const FollowerCharacter* row = RowOf(hero->characterId);
        if (row && std::find(races.begin(), races.end(), row->race) != races.end())
            sortedHeroes.push_back(hero);
    }
    dataScroller.clear();
    // Cuts the sorted heroes into rows, the last of which may be short: 12 heroes become 0 to 4, 5
    // to 9, and 10 and 11.
    for (std::size_t i = 0; i < sortedHeroes.size(); i += kHeroesPerRow) {
        ChoosingHeroCellViewData row;
        const std::size_t end = std::min(sortedHeroes.size(), i + kHeroesPerRow);
        row.data.assign(sortedHeroes.begin() + static_cast<std::ptrdiff_t>(i),
                        sortedHeroes.begin() + static_cast<std::ptrdiff_t>(end));
        dataScroller.push_back(std::move(row));
    }
    // Passing the current position back asks the list to stay where the player had scrolled.
    scroller->ReloadData(scroller->NormalizedPosition());
    txtEmpty->GetNode()->SetActive(sortedHeroes.empty());
}

void ChoosingHeroScene::SetCheckedCardViewByGenId(bool isChecked, const std::string& genId) {
    // Inactive views are passed over: they can still hold the heroes of a row that scrolled away,
    // and Init refills them before they show again.
    for (const auto& row : cellViews)
        if (row->GetNode()->ActiveSelf() && row->Holds(genId))
            row->SetCheckedCharacterCardView(genId, isChecked);
}

Engine::Task<bool> ChoosingHeroScene::ShowPopupConfirmChangeArtifact(
    Engine::Ref<InventoryCharacterCard> hero) {
    auto ask = std::make_shared<PopupConfirmSwapArtifactData>();
    ask->inventoryCharacterCard = hero;
    ask->artifact = sceneData->CurrentArtifact;
    // Waits until the second popup closes. No answer, or any Result but YES, counts as a refusal.
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(kSwapArtifactScene), ask);
    co_return answer && answer->Result == ReturnedData::YES;
}

Engine::Task<> ChoosingHeroScene::OnChoosingButtonClicked(
    Engine::Ref<InventoryCharacterCard> hero) {
    if (!hero) co_return;
    PlayUiSound(UiClipId::UI_update_progressBar);
    if (sceneData->ViewType == ChooseHeroViewType::ArtifactView && !hero->artifactId.empty()) {
        // Moving an artifact off another hero is asked first.
        if (!co_await ShowPopupConfirmChangeArtifact(hero)) co_return;
        returnedData->ChosenHero = hero;
        returnedData->IsSwap = true;
        previousCharacterCardGenId = hero->genId;
        // The player has already said yes in the popup, so this path confirms and closes without
        // the confirm button.
        OnConfirmedButtonClicked();
        co_return;
    }
    // The old mark goes before the new one is set; tapping the same hero twice thus leaves it
    // marked.
    if (!previousCharacterCardGenId.empty())
        SetCheckedCardViewByGenId(false, previousCharacterCardGenId);
    returnedData->ChosenHero = hero;
    SetCheckedCardViewByGenId(true, hero->genId);
    previousCharacterCardGenId = hero->genId;
}

void ChoosingHeroScene::OnConfirmedButtonClicked() {
    // Result is set before OnKeyBack, which would otherwise take the popup as left and drop the
    // chosen hero.
    returnedData->Result = ReturnedData::YES;
    OnKeyBack();
}

void ChoosingHeroScene::OnKeyBack() {
    if (returnedData->Result == kUnanswered) {
        returnedData->Result = kLeft;
        returnedData->ChosenHero.Reset();
    }
    Controller::OnKeyBack();
}

void ChoosingHeroScene::OnHidden() {
    // Covers a popup that is hidden without going through OnKeyBack; an answer already given is
    // kept.
    if (returnedData->Result == kUnanswered) {
        returnedData->Result = kLeft;
        returnedData->ChosenHero.Reset();
    }
    previousCharacterCardGenId.clear();
    Controller::OnHidden();
}

Engine::Task<std::shared_ptr<ReturnedData>> ChoosingHeroScene::OnDataReturned() {
    co_await Engine::WaitUntil([this] { return returnedData->Result != kUnanswered; });
    co_return returnedData;
}

}  // namespace Velkar
