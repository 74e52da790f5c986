/*
 * Drives two screens: a scrolling list of levels and the popup from which one is played or reset.
 * The list asks GrandManager for its data, copies it into GrandLevelModel entries and lets the
 * recycling view pull rows from them. A tap on an unlocked slot loads the level's detail and then
 * opens the popup, while a locked one shows its requirements. The popup gets its figures from
 * GrandUtil and redraws on opening, on returning to the top and after a reset. Server calls and
 * screen changes run as detached tasks, so the handlers that start them do not wait for the
 * result.
 */
#include "campaign/grand/grand_level_selection.h"

#include <fmt/format.h>

#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_scene.h"
#include "campaign/grand/grand_util.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/number.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_visibility.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/popups/requirement_popups.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// The feature name and two steps given to TutorialManager: step 3 points at the first level of the
// list, step 4 at the popup's begin button.
constexpr std::string_view kTutorial = "grandAdventures";
constexpr int kTutorialListStep = 3;
constexpr int kTutorialIntroStep = 4;

GrandUtil& Util() {
    return GrandUtil::Instance();
}

// Each item is copied into a Ref of its own, because the review popup takes refs while GrandUtil
// returns plain values.
std::vector<Engine::Ref<Item>> ItemRefs(const std::vector<Item>& items) {
    std::vector<Engine::Ref<Item>> refs;
    for (const Item& item : items) refs.push_back(Engine::MakeRef<Item>(item));
    return refs;
}

}  // namespace

// Scaling by 10000 before rounding keeps two decimals of the percentage: a third becomes 3333.33,
// rounds to 3333 and reads as 33.33%.
std::string GrandProgressText(float progress) {
    const double hundredths = Engine::RoundHalfEven(static_cast<double>(progress) * 10000.0);
    return Engine::DoubleText(hundredths / 100.0) + "%";
}

// ---- A level slot -------------------------------------------------------------------------

void GrandLevelRowCellView::OnAwake() {
    // The member callback is read at the time of the tap, so a recycled slot calls the one from
    // its latest SetDataView.
    button->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_select_feature, this);
        if (onClick) onClick(*this);
    };
}

// A null level hides the slot, as happens in a last row with fewer levels than slots. The index
// and callback are replaced even then, while model and LevelId keep their former values.
void GrandLevelRowCellView::SetDataView(int dataIndex, const GrandLevelModel* data,
                                        std::function<void(GrandLevelRowCellView&)> tap) {
    DataIndex = dataIndex;
    onClick = std::move(tap);
    GetNode()->SetActive(data != nullptr);
    if (!data) return;
    // Copied, because the list's vector is cleared and refilled on each refresh and a kept pointer
    // would dangle.
    model = *data;
    LevelId = model.levelId;
    levelNameText->SetText(GrandUtil::GetGrandLevelNameString(model.levelId));
    lockGroup->SetActive(!model.isUnlock);
    levelBackground->GetNode()->SetActive(model.isUnlock);
    progressGroup->SetActive(model.isUnlock);
    doneFrame->SetActive(false);
    // A locked level returns before picture and progress are set, so these keep what the recycled
    // slot last held while the background and the progress group are switched off.
    if (!model.isUnlock) return;
    levelBackground->SetSprite(GrandUtil::GetLevelBackgroundSprite(model.levelId));
    fillBarRect->SetFillAmount(model.progress);
    progressText->SetText(GrandProgressText(model.progress));
    doneFrame->SetActive(model.progress < MAX_PROGRESS);
}

// ---- A list row ---------------------------------------------------------------------------

std::vector<std::shared_ptr<GrandLevelRowCellView>> GrandLevelCellView::Slots() const {
    return GetNode()->GetAllInChildren<GrandLevelRowCellView>(true);
}

// The count comes from the row's node tree, so a slot added to the row template changes how levels
// are divided into rows without a change here.
int GrandLevelCellView::NumberOfCellsPerRow() const {
    return static_cast<int>(Slots().size());
}

void GrandLevelCellView::SetDataView(const std::vector<GrandLevelModel>& data, int startingIndex,
                                     std::function<void(GrandLevelRowCellView&)> onClick) {
    const auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        // The second row of three slots starts at 3 and covers levels 3, 4 and 5. With five levels
        // in the list, index 5 is past the end and its slot gets null.
        const size_t index = static_cast<size_t>(startingIndex) + i;
        slots[i]->SetDataView(static_cast<int>(index), index < data.size() ? &data[index] : nullptr,
                              onClick);
    }
}

// ---- The list -----------------------------------------------------------------------------

void GrandLevelSelectionScene::OnAwake() {
    // The scroller gets its counts, sizes and cells from this scene, so it must know its delegate
    // before SetSceneView calls ReloadData.
    scroller->delegate = this;
    backButton->onClick = Call(&GrandLevelSelectionScene::OnKeyBack);
}

void GrandLevelSelectionScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    ShowOverlayMenu(false);
    RefreshScene();
}

// Refreshing on each return to the top picks up progress made elsewhere. It costs no request
// unless the manager's list has been flagged for reload.
void GrandLevelSelectionScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    RefreshScene();
}

void GrandLevelSelectionScene::OnHidden() {
    Controller::OnHidden();
    ShowMenuBarsWhenClosed(kScene);
}

void GrandLevelSelectionScene::RefreshScene() {
    Engine::RunDetached(Refresh(), "a grand adventure flow");
}

// The view is drawn once the load has ended, whether it succeeded or not; after a failure it shows
// emptyGroup.
Engine::Task<> GrandLevelSelectionScene::Refresh() {
    co_await SetSceneData();
    SetSceneView();
}

Engine::Task<> GrandLevelSelectionScene::SetSceneData() {
    // Cleared up front, so a failed load leaves the list empty instead of showing the levels of
    // the last visit.
    _grandLevelData.clear();
    const bool ok = co_await GrandManager::Instance().GetGrandLevelList();
    if (!ok) {
        Engine::LogInfo(Engine::LogChannel::General, "Can't get grand level list data");
        co_return;
    }
    // The level number as text is also the manager's own key, so a slot's LevelId can be passed
    // straight back to it.
    for (const auto& entry : GrandManager::Instance().GetAllSimpleLevelData())
        _grandLevelData.push_back(
            {fmt::format("{0}", entry.second.level), entry.second.progress, entry.second.isUnlock});
}

void GrandLevelSelectionScene::SetSceneView() {
    emptyGroup->SetActive(_grandLevelData.empty());
    // The reload comes before the tutorial step, which looks for the button inside the first row.
    scroller->ReloadData();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive(kTutorial)) return;
    Engine::Node* first = nullptr;
    if (Engine::Node* row = scroller->GetCellViewAtDataIndex(0)) {
        const auto slots = row->GetAllInChildren<GrandLevelRowCellView>(true);
        // Without a first row or a slot in it, first stays null and is passed on as such.
        if (!slots.empty()) first = slots.front()->GetNode()->FindDeep("button").get();
    }
    tutorial->ShowStageTutorial(std::string(kTutorial), kTutorialListStep, first);
}

// The result is at least 1, even when the template has no row component or no slots, because
// NumberOfCells divides by it.
int GrandLevelSelectionScene::PerRow() const {
    const auto row = grandLevelCellView->Get<GrandLevelCellView>();
    return row ? std::max(1, row->NumberOfCellsPerRow()) : 1;
}

int GrandLevelSelectionScene::NumberOfCells(RecyclingListView&) {
    const int perRow = PerRow();
    // Rounds up so that a partly filled row counts: 7 levels at 3 a row give (7 + 2) / 3 = 3 rows,
    // and no levels give 2 / 3 = 0.
    return (static_cast<int>(_grandLevelData.size()) + perRow - 1) / perRow;
}

// Rows share the height of the template, so the index plays no part.
float GrandLevelSelectionScene::CellSize(RecyclingListView&, int) {
    const auto rect = grandLevelCellView->Get<Engine::RectTransform>();
    return rect ? rect->Size().y : 0;
}

std::shared_ptr<Engine::Node> GrandLevelSelectionScene::CellView(RecyclingListView& list,
                                                                 int dataIndex) {
    auto node = list.GetCellView(grandLevelCellView.Ptr());
    const int perRow = PerRow();
    // Row 2 with three slots starts at level 6 and is named "Cell 6 to 8". The name counts slots,
    // so in the last row it can run past the last level.
    const int first = dataIndex * perRow;
    node->SetName(fmt::format("Cell {} to {}", first, first + perRow - 1));
    if (auto row = node->Get<GrandLevelCellView>())
        row->SetDataView(_grandLevelData, first,
                         [this](GrandLevelRowCellView& slot) { OnClickCell(slot); });
    return node;
}

void GrandLevelSelectionScene::OnClickCell(GrandLevelRowCellView& slot) {
    if (slot.Model().isUnlock) {
        ShowPopupLevelInfo(slot.LevelId);
    } else {
        ShowPopupRequirement(slot.LevelId);
    }
}

void GrandLevelSelectionScene::ShowPopupLevelInfo(std::string levelId) {
    Engine::RunDetached(LevelInfoFlow(std::move(levelId)), "a grand adventure flow");
}

void GrandLevelSelectionScene::ShowPopupRequirement(std::string levelId) {
    Engine::RunDetached(RequirementFlow(std::move(levelId)), "a grand adventure flow");
}

Engine::Task<> GrandLevelSelectionScene::LevelInfoFlow(std::string levelId) {
    bool ok = false;
    {
        // The guard is scoped to the request, so it has been destroyed before the popup is opened.
        const CanvasEventsOff off(this);
        ok = co_await GrandManager::Instance().GetLevelDetail(levelId);
    }
    // The popup opens only for a level the manager holds. A held level that is not marked for
    // reload gets here without a request.
    if (!ok) {
        Engine::LogInfo(Engine::LogChannel::General, "grand level {} did not load", levelId);
        co_return;
    }
    auto open = std::make_shared<PopupGrandIntroLevel::PopupGrandIntroLevelData>();
    open->levelId = levelId;
    co_await SceneManager::Instance().AsyncView(std::string(PopupGrandIntroLevel::kScene), false,
                                                open);
}

Engine::Task<> GrandLevelSelectionScene::RequirementFlow(std::string levelId) {
    auto open = std::make_shared<PopupRequirement::PopupRequirementData>();
    open->title = MenuTexts::Tr("STRING_UNLOCK_REQUIREMENTS");
    open->requirementDict = Util().GetGrandLevelCondition(levelId);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupRequirement::kScene), open);
}

// ---- The intro popup ----------------------------------------------------------------------

void PopupGrandIntroLevel::OnAwake() {
    closeButton->onClick = Call(&PopupGrandIntroLevel::OnKeyBack);
    beginButton->onClick = Call(&PopupGrandIntroLevel::OnClickBegin);
    continueButton->onClick = Call(&PopupGrandIntroLevel::OnClickContinue);
    endButton->onClick = Call(&PopupGrandIntroLevel::OnClickEnd);
    bigRewardButton->onClick = Call(&PopupGrandIntroLevel::OnClickBigReward);
    smallRewardButton->onClick = Call(&PopupGrandIntroLevel::OnClickSmallReward);
}

void PopupGrandIntroLevel::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<PopupGrandIntroLevelData>(data);
    // A missing data object, or one of another type, is refused here before a level id is read
    // from it.
    if (!open) throw std::invalid_argument("the level intro needs a level");
    // A fresh InternalData drops the figures of the level shown before. Refresh fills them in
    // again and must run before SetSceneView, which draws from them.
    currentData = InternalData{open->levelId};
    Refresh();
    SetSceneView();
}

void PopupGrandIntroLevel::OnTopView() {
    Controller::OnTopView();
    // The lambda object is a temporary that may be gone while its coroutine still waits, so it
    // captures nothing; a parameter is copied into the coroutine's own frame.
    Engine::RunDetached(
        [](PopupGrandIntroLevel*) -> Engine::Task<> {
            co_await GrandManager::Instance().GetGrandLevelList();
        }(this),
        "a grand adventure flow");
    Refresh();
    SetSceneView();
}

void PopupGrandIntroLevel::Refresh() {
    currentData.progress = Util().GetProgress(currentData.levelId);
    currentData.moved = Util().MovedAnyCell(currentData.levelId);
}

void PopupGrandIntroLevel::SetSceneView() {
    SetLevelView();
    SetRewardView();
    SetButtonView();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->IsFeatureTutorialActive(kTutorial))
        tutorial->ShowStageTutorial(std::string(kTutorial), kTutorialIntroStep,
                                    beginButton->GetNode());
}

void PopupGrandIntroLevel::SetLevelView() {
    const std::string name = GrandUtil::GetGrandLevelNameString(currentData.levelId);
    titleText->SetText(name);
    levelNameText->SetText(name);
    levelDescriptionText->SetText(GrandUtil::GetGrandLevelDescription(currentData.levelId));
    levelBackground->SetSprite(GrandUtil::GetLevelBackgroundSprite(currentData.levelId));
    doneFrame->SetActive(currentData.progress == 0 || currentData.progress == MAX_PROGRESS);
    progressText->SetText(GrandProgressText(currentData.progress));
    fillBarRect->SetFillAmount(currentData.progress);
}

void PopupGrandIntroLevel::SetRewardView() {
    int progress = 0;
    int total = 0;
    // Both calculations write into the same two variables, so each result has to reach its label
    // and bar before the next call overwrites it.
    Util().CalculateChestRewardProgress(currentData.levelId, progress, total);
    smallRewardProgressText->SetText(fmt::format("{0}/{1}", progress, total));
    // A total of 0 gives an empty bar instead of a division by zero. The cast keeps the fraction:
    // 3 of 4 gives 0.75, where whole numbers would give 0.
    smallRewardBarRect->SetFillAmount(total > 0 ? static_cast<float>(progress) / total : 0.0f);
    Util().CalculateMapRewardProgress(currentData.levelId, progress, total);
    bigRewardProgressText->SetText(fmt::format("{0}/{1}", progress, total));
    bigRewardBarRect->SetFillAmount(total > 0 ? static_cast<float>(progress) / total : 0.0f);
}

// Exactly one of the two groups is active, chosen by whether the player has moved in this level.
// Both of their buttons lead to OpenGrandScene.
void PopupGrandIntroLevel::SetButtonView() {
    startButtonGroup->SetActive(!currentData.moved);
    continueButtonGroup->SetActive(currentData.moved);
}

void PopupGrandIntroLevel::OnClickBegin() {
    Engine::RunDetached(OpenGrandScene(), "a grand adventure flow");
}

void PopupGrandIntroLevel::OnClickContinue() {
    Engine::RunDetached(OpenGrandScene(), "a grand adventure flow");
}

Engine::Task<> PopupGrandIntroLevel::OpenGrandScene() {
    // A copy of its own, because the popup is closed below while the scene's data still needs the
    // id.
    const std::string levelId = currentData.levelId;
    // A finished level is not entered again; the popup stays open behind the toast, and the end
    // button can still reset the level.
    if (Util().IsCompleteLevel(levelId)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_ALREADY_COMPLETE_GRAND_LEVEL"));
        co_return;
    }
    // Both guards live until the coroutine ends, so they span the closing of the popup and the
    // loading of the scene.
    const CanvasEventsOff off(this);
    const LoadingSession loading;
    SceneManager& screens = SceneManager::Instance();
    screens.Close();
    co_await screens.AsyncView(std::string(GrandScene::kScene), true,
                               std::make_shared<GrandScene::ViewData>(levelId));
}

void PopupGrandIntroLevel::OnClickEnd() {
    Engine::RunDetached(EndFlow(), "a grand adventure flow");
}

Engine::Task<> PopupGrandIntroLevel::EndFlow() {
    // A false answer leaves the popup as it was; for a failed request EndGrandLevel has already
    // shown the error box. After success the stored level is a new one, so the figures are read
    // again.
    if (!co_await GrandManager::Instance().EndGrandLevel(currentData.levelId)) co_return;
    ToastMessageController::Show(ScreenTexts::Tr("STRING_GRAND_RESET_COMPLETE"));
    Refresh();
    SetSceneView();
}

void PopupGrandIntroLevel::OnClickBigReward() {
    Engine::RunDetached(ReviewFlow(true), "a grand adventure flow");
}

void PopupGrandIntroLevel::OnClickSmallReward() {
    Engine::RunDetached(ReviewFlow(false), "a grand adventure flow");
}

Engine::Task<> PopupGrandIntroLevel::ReviewFlow(bool big) {
    const std::vector<Item> remain = big ? Util().GetLevelBigRewardRemain(currentData.levelId)
                                         : Util().GetLevelSmallRewardRemain(currentData.levelId);
    // With nothing left to collect, a toast takes the place of an empty review popup.
    if (remain.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr(big ? "STRING_GRAND_REWARDS_COLLECTED"
                                                         : "STRING_SMALL_REWARDS_COLLECTED"));
        co_return;
    }
    auto review = std::make_shared<PopupReviewReward::PopupReviewRewardData>();
    review->ListItems = ItemRefs(remain);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReviewReward::kScene), review);
}

}  // namespace Velkar
