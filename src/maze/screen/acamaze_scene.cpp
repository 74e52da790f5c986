/*
 * Drives the maze screen: activation takes the run from MazeRun, builds the board for the last
 * floor in its list and starts replaying the actions that battles queued. A tap on the board comes
 * back through OnSlotClick, which opens the slot panel, and the panel in turn moves the player on
 * the board or asks for the next floor. While cam->isRunning is set, slot and tab taps do nothing.
 * The replay is a coroutine that can wait on popups for a long time, so isCheckingAction keeps a
 * second one from running beside it. The run may be null, and the code that reads it checks for
 * that.
 */
#include "maze/screen/acamaze_scene.h"
#include "net/endpoints/campaign/maze_requests.h"
#include "services/menu/overlay_visibility.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "maze/board/hex_pathfinder.h"
#include "maze/board/maze_props.h"
#include "maze/panels/maze_heroes_ui.h"
#include "maze/panels/maze_infor.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "maze/relics/relic_screens.h"
#include "net/request/server_manager.h"
#include "records/maze/maze_wire.h"
#include "records/shop/shop_enums.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/maze/maze_runtime_data.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/menu/menu_texts.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/screen/scene_iap.h"
#include "shop/stores/store_scene.h"
#include "widgets/controls/button_toggle.h"
#include "widgets/popups/info_scene.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kTutorialFeature = "arcanemaze";
constexpr int kTutorialDonePart = 999;

// The end itself already counts as ended: with endTime 5000 the run is open at 4999 and over at
// 5000.
bool RunEnded(const AcanmazeData& run) {
    return run.endTime <= GameData::ServerUnixMsNow();
}

}  // namespace

void AcamazeScene::OnAwake() {
    btnBack->onClick = [this] { ListenerBtnBack(); };
    btnMazeInfo->onClick = [this] { OnTapButtonInfo(); };
    btnMazeBattlePass->onClick = [this] { OnTapShopMazeBattlePass(); };
    btnStore->onClick = [this] { OnStoreClick(); };
    btnBlessing->onClick = [this] { OnMazeBlessingClick(); };
    btnHeroes->onClick = [this] { OnHeroesClick(); };
    btnBag->onClick = [this] { OnBagClick(); };
    mazeInfor->SetBoard(board.Ptr());
    // The board gets callbacks instead of values, so each question it asks is answered from the
    // panels' state at that moment.
    board->isSlotPanelOpen = [this] { return mazeInfor->IsHavePopup(); };
    board->slotPanelsClosedLongAgo = [this] { return mazeInfor->IsCloseLastTime(); };
    board->IsActiveObject = [this] { return SidePanelOpen(); };
    // Both side panels start hidden, so SidePanelOpen answers false until a tab shows one of them.
    mazeBlessing->Hide();
    mazeHeroes->Hide();
}

void AcamazeScene::OnActive(std::shared_ptr<Data> data) {
    auto* pass = MazeBattlePassManager::TryInstance();
    // Without a pass manager the button is hidden, the same as with an inactive pass.
    btnMazeBattlePass->GetNode()->SetActive(pass != nullptr && pass->CheckBattlePassActive());
    dataArcanemaze = MazeRun::Data();
    Controller::OnActive(data);
    // barsHidden is set only when this screen itself took the bars down. OnHidden relies on it, so
    // bars that were already hidden on entry are not brought back on leaving.
    if (OverlayMenuShown()) {
        ShowOverlayMenu(false);
        barsHidden = true;
    }
    IsAsyncComplete = true;
    Engine::RunDetached(CheckActions(), "a maze flow");
    InitAcanmazeScene();
    TutorialManager* tutorial = TutorialManager::Instance();
    // Just after the maze tutorial the camera plays its own sequence and the feature is marked as
    // done. Otherwise isRunning is cleared, because a value left set would keep blocking the slot
    // and tab taps.
    if (tutorial && tutorial->isJustFinishArcanmaze) {
        Engine::RunDetached(cam->SetTutorialCamera(), "a maze flow");
        tutorial->SaveCompletedFeaturePart(std::string(kTutorialFeature), kTutorialDonePart);
    } else {
        cam->isRunning = false;
    }
    mazeInfor->isStartOpenscene = false;
}

// Hides the bars again but leaves barsHidden alone, so the flag still tells what OnActive found.
// The replay is started here too, which picks up actions queued while another view was on top.
void AcamazeScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    Engine::RunDetached(CheckActions(), "a maze flow");
}

void AcamazeScene::OnHidden() {
    Controller::OnHidden();
    if (barsHidden) ShowMenuBarsWhenClosed(kScene);
}

void AcamazeScene::Update() {
    // The countdown is rewritten on every update; without a run the label keeps its last text.
    if (dataArcanemaze) TextLabelUtilities::SetEndIn(*txtResetIn, dataArcanemaze->endTime);
}

bool AcamazeScene::SidePanelOpen() const {
    return mazeBlessing->IsShown() || mazeHeroes->IsShown();
}

// Rebuilds the screen from dataArcanemaze, so callers that want fresh data must assign it first,
// as OnActive and OnNextStage do. Without a run it shows stage 0, closes the slot panels and
// leaves the board as it is.
void AcamazeScene::InitAcanmazeScene() {
    if (!dataArcanemaze) {
        txtStageTitle->SetText(MenuTexts::TrFormat("STRING_MAZE_STAGE", 0));
        mazeInfor->HideAll();
        return;
    }
    TextLabelUtilities::SetEndIn(*txtResetIn, dataArcanemaze->endTime);
    ShowSelectButton(-1);
    // The title counts floors from 1 while the board takes an index from 0: three stages give the
    // title 3 and index 2. An empty list gives title 0, and the max keeps the index at 0 instead
    // of -1.
    const int floors = static_cast<int>(dataArcanemaze->stages.size());
    board->InitMap(dataArcanemaze, std::max(floors - 1, 0),
                   [this](Engine::Ref<MazeSlotData> slot, bool isActive) {
                       OnSlotClick(std::move(slot), isActive);
                   });
    txtStageTitle->SetText(MenuTexts::TrFormat("STRING_MAZE_STAGE", floors));
    mazeInfor->HideAll();
}

// Selects one tab and clears the other three. A value that matches no index, such as -1, clears
// all four. The array must keep the order of the Tab enum, since its values are compared with the
// loop index.
void AcamazeScene::ShowSelectButton(int active) {
    const Engine::Button* buttons[] = {btnStore.Ptr().get(), btnBlessing.Ptr().get(),
                                       btnHeroes.Ptr().get(), btnBag.Ptr().get()};
    for (int i = 0; i < 4; ++i)
        if (auto toggle = buttons[i]->GetNode()->Get<ButtonToggle>())
            toggle->SelectButton(i == active);
}

// Reads the selection back from the toggles instead of storing it, so it follows whatever
// ShowSelectButton last set. The result is a Tab value, or -1 when no toggle is selected.
int AcamazeScene::SelectedTab() const {
    const Engine::Button* buttons[] = {btnStore.Ptr().get(), btnBlessing.Ptr().get(),
                                       btnHeroes.Ptr().get(), btnBag.Ptr().get()};
    for (int i = 0; i < 4; ++i)
        if (auto toggle = buttons[i]->GetNode()->Get<ButtonToggle>();
            toggle && toggle->IsSelected())
            return i;
    return -1;
}

// ---- Slots and floors ---------------------------------------------------------------------

void AcamazeScene::OnSlotClick(Engine::Ref<MazeSlotData> slot, bool isActive) {
    // A tap is dropped while the camera runs, while a slot panel is open, and until the panel
    // reports through IsCloseLastTime that its last closing is far enough back.
    if (cam->isRunning || mazeInfor->IsHavePopup() || !mazeInfor->IsCloseLastTime()) return;
    if (!dataArcanemaze || RunEnded(*dataArcanemaze)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_EVENT_HAS_END"));
        return;
    }
    // The panel keeps the move callback, so it holds the board weakly: the callback neither
    // prolongs the board's life nor touches it once it is gone.
    std::weak_ptr<HexPathfinder> weak = board.Ptr();
    mazeInfor->Init(
        std::move(slot),
        [weak](Vector3Int cell) {
            if (auto shown = weak.lock()) shown->OnProcesssMove(cell);
        },
        isActive, [this] { OnNextStage(); });
}

// The run is fetched again before the rebuild, because InitAcanmazeScene works from the stored
// reference and would otherwise show the floor just left.
void AcamazeScene::OnNextStage() {
    cam->RestCamera();
    dataArcanemaze = MazeRun::Data();
    InitAcanmazeScene();
}

// ---- Tabs and buttons ---------------------------------------------------------------------

void AcamazeScene::OnStoreClick() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (cam->isRunning) return;
    ShowSelectButton(Store);
    Engine::RunDetached(OpenSceneStore(), "a maze flow");
}

Engine::Task<> AcamazeScene::OpenSceneStore() {
    auto open = std::make_shared<StoreScene::ViewData>();
    open->fromMaze = true;
    co_await SceneManager::Instance().AsyncView(std::string(StoreScene::kScene), true, open);
}

void AcamazeScene::OnMazeBlessingClick() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (cam->isRunning) return;
    ShowSelectButton(Blessing);
    mazeBlessing->Show();
    // Without a run the panel still opens, with an empty hero list.
    mazeBlessing->Init(dataArcanemaze ? dataArcanemaze->heroes
                                      : std::vector<Engine::Ref<MazeHero>>{});
}

void AcamazeScene::OnHeroesClick() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (cam->isRunning) return;
    ShowSelectButton(Heroes);
    mazeHeroes->Show();
    mazeHeroes->Init(dataArcanemaze ? dataArcanemaze->heroes
                                    : std::vector<Engine::Ref<MazeHero>>{});
}

void AcamazeScene::OnBagClick() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (cam->isRunning) return;
    ShowSelectButton(Bag);
    Engine::RunDetached(OpenBag(), "a maze flow");
}

Engine::Task<> AcamazeScene::OpenBag() {
    // The bag view gets only the item ids, copied at the moment of the tap; relics picked in
    // CheckActions are in the same list and so appear here.
    auto open = std::make_shared<RelicInfoScene::ViewData>();
    if (dataArcanemaze)
        for (const MazeRelic& relic : dataArcanemaze->relics)
            open->relicIds.push_back(relic.itemId);
    open->bagView = true;
    open->viewType = RelicInfoScene::ViewType::Arcane;
    co_await SceneManager::Instance().AsyncView(std::string(RelicInfoScene::kScene), false, open);
}

void AcamazeScene::OnTapButtonInfo() {
    auto info = std::make_shared<PopupInfoData>();
    info->title = "STRING_TITLE_MAZE";
    info->contentLocalizedKey = "POPUP_MAZE_INFO";
    Engine::RunDetached(SceneManager::Instance().Popup(std::string(InfoScene::kScene), info),
                        "a maze flow");
}

void AcamazeScene::OnTapShopMazeBattlePass() {
    auto open = std::make_shared<SceneIAPData>();
    open->openShipType = MerchantShipType::Battle;
    open->openShopType = ShopType::MazeBattlePassPremium;
    Engine::RunDetached(SceneManager::Instance().AsyncView("s_iap", true, open), "a maze flow");
}

void AcamazeScene::ComminSoon() {
    ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
}

void AcamazeScene::ListenerBtnBack() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopBgmNonLoop();
        sound->SetBgm(BgmId::ENV_Mission);
    }
    OnKeyBack();
}

// Closes one layer per press: first an open slot panel, then the side panels together with the tab
// selection, and only when neither is open does the base class handle the key. Clearing isRunning
// first makes the screen accept taps again.
void AcamazeScene::OnKeyBack() {
    cam->isRunning = false;
    if (mazeInfor->GetNode()->ActiveSelf() && mazeInfor->HideFirstShown()) return;
    if (mazeHeroes->IsShown() || mazeBlessing->IsShown()) {
        mazeHeroes->Hide();
        mazeBlessing->Hide();
        ShowSelectButton(-1);
        return;
    }
    Controller::OnKeyBack();
}

// ---- Replay of what a battle earned -------------------------------------------------------

Engine::Task<> AcamazeScene::CheckActions() {
    // The screen can come on top again while a popup below is still awaited, and OnTopView then
    // calls this once more; that second call ends here.
    if (isCheckingAction) co_return;
    ArcaneMazeRuntimeData* queue = ArcaneMazeRuntimeData::TryInstance();
    if (!queue) co_return;
    // A copy is walked, so removing and adding queue entries inside the loop does not disturb it.
    // Entries added meanwhile wait for the next pass.
    const auto actions = queue->CurrentActions();
    if (actions.empty()) co_return;
    // Nothing is awaited between the test of this flag and this line, so no other call can slip in
    // between.
    isCheckingAction = true;
    using Type = ArcaneMazeRuntimeData::ActionType;
    bool failed = false;
    for (const auto& action : actions) {
        // Each action leaves the queue before it is played, so the next pass cannot play it again.
        // The instance is looked up anew each time because it may have gone during an earlier
        // wait.
        if (auto* live = ArcaneMazeRuntimeData::TryInstance())
            live->RemoveActionAtHome(action.genID);
        const Engine::Ref<MazeSlotData> slot = action.slot;
        if (action.actionType == Type::Reward && slot) {
            auto reward = std::make_shared<PopupReward::PopupRewardData>();
            for (const auto& hero :
                 slot->campSiteHeroes.value_or(std::vector<Engine::Ref<MazeHero>>{})) {
                // One cell for each kind of hero the campsite offered. A hero cell reads its
                // amount as the hero's stars: it shows the stars the player got (the best of a
                // kind offered twice), never the fewest its rarity allows.
                if (!hero) continue;
                // Stars of 0 count as 1. For a kind offered twice, 3 then 5 ends at 5, and 5 then
                // 3 stays at 5, because only a higher value overwrites the stored one.
                const float stars = static_cast<float>(std::max(hero->star, 1));
                const float* shown = reward->DictRewardItems.Find(hero->followerId);
                if (!shown || *shown < stars) reward->DictRewardItems.Set(hero->followerId, stars);
            }
            reward->moveToMaze = true;
            co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene),
                                                            reward);
        } else if (action.actionType == Type::PickRelic && slot) {
            auto open = std::make_shared<PopupChooseRelic::ViewData>();
            for (const MazeRelic& relic : slot->relics) open->relics.push_back(relic.itemId);
            const auto chosen = co_await SceneManager::Instance().AsyncViewWithReturnData(
                std::string(PopupChooseRelic::kScene), false, open);
            // Without a confirmed choice nothing is sent to the server, and the loop goes on with
            // the next action.
            if (!chosen || chosen->Result != ReturnedData::YES) continue;
            const int index = AnswerAs<PopupChooseRelic::ReturnData>(chosen)->result;
            ArcanmazeUseModelRequest request;
            request.action = Engine::EnumName(MazeAction::USE);
            request.position = slot->position;
            request.index = index;
            ServerManager& server = ServerManager::Instance();
            const ArcanmazeUseModelReponse answer = co_await MazeRequests::UseArcanmaze(request);
            // A refused request ends the replay. The break skips the local changes below, and
            // failed skips the pass at the end; actions not yet reached stay queued for a later
            // call.
            if (answer.Failed()) {
                co_await server.ShowErrorBox(answer);
                failed = true;
                break;
            }
            // The index comes from the popup's answer, so it is checked before it is used on the
            // list. The relic is added to the local run, which lets the bag show it without
            // loading the run again.
            if (index >= 0 && index < static_cast<int>(slot->relics.size())) {
                const std::string relicId = slot->relics[static_cast<std::size_t>(index)].itemId;
                AnalyticManager::SetFirebaseUserPropeties("relic_id", relicId);
                if (dataArcanemaze) dataArcanemaze->relics.push_back(MazeRelic{.itemId = relicId});
            }
            slot->status = SlotStatus::Completed;
            // The move onto the finished slot is queued instead of made here; the pass started at
            // the end of this method plays it through the Move branch.
            if (auto* live = ArcaneMazeRuntimeData::TryInstance())
                live->AddActionAtHome(ArcaneMazeRuntimeData::ActionData::CreateMoveAction(slot));
        } else if (action.actionType == Type::Move && slot) {
            board->MoveWithoutCondition(slot->position);
        } else if (action.actionType == Type::CompleteMap3) {
            co_await SceneManager::Instance().PopupAndClose(
                std::string(PopupCompleteArcaneMap::kScene));
        }
    }
    // The flag must be cleared before the next pass, which would otherwise return at its first
    // line. Passes repeat until one finds the queue empty.
    isCheckingAction = false;
    if (!failed) co_await CheckActions();
}

}  // namespace Velkar
