/*
 * Opens the view that fits a tapped maze slot and turns the player's choice there into a maze
 * action for the server. Init stores the slot and two callbacks, hides every view and picks a
 * branch by status and type; the views' buttons then call back into the handlers. UpdateUsingMaze
 * sends an action and merges the answer, while the shrines call those two halves separately to put
 * the token's move between them. The flows are detached coroutines, so the run and the board are
 * looked up where they are needed rather than kept across waits.
 */
#include "maze/panels/maze_infor.h"
#include "net/endpoints/campaign/maze_requests.h"

#include <array>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "events/quests/quest_manager.h"
#include "maze/board/hex_pathfinder.h"
#include "maze/panels/maze_merchant.h"
#include "maze/panels/maze_views.h"
#include "maze/relics/relic_screens.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/lobby_data.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr double kNextStageDelayMs = 100;
constexpr std::string_view kFloorQuest = "CompleteFloorMaze";
constexpr std::string_view kHardGateFeature = "mazeHardGate";

// The position names the cell. The index carries the chosen relic or campsite hero and is 0 for
// actions without such a choice.
ArcanmazeUseModelRequest Request(const MazeSlotData& slot, MazeAction action, int index) {
    ArcanmazeUseModelRequest request;
    request.action = Engine::EnumName(action);
    request.position = slot.position;
    request.index = index;
    return request;
}

}  // namespace

void MazeInfor::OnAwake() {
    btnBackground->onClick = [this] { OnTouchToClose(); };
    HideAll();
}

void MazeInfor::Update() {
    // The dim backdrop stands behind an open view only, so that the board takes taps otherwise.
    const bool open = IsHavePopup();
    // Compared first, so that SetActive runs on a change and not on every update.
    if (btnBackground->GetNode()->ActiveSelf() != open) btnBackground->GetNode()->SetActive(open);
}

void MazeInfor::Show(bool shown) {
    GetNode()->SetActive(shown);
}

// A new view has to be added here and to IsCloseLastTime, HideAll and HideFirstShown. Left out
// here, it would open with the backdrop switched off.
bool MazeInfor::IsHavePopup() const {
    return rootBoot->IsShown() || rootCampsite->IsShown() || shrineOfRejuvenationInfor->IsShown() ||
           shrineOfResurrectionInfor->IsShown() || merchantInfor->IsShown() || gate->IsShown() ||
           guardionCampsite->IsShown() || jawBreaerHouse->IsShown();
}

// One view answering false is enough to make the whole result false.
bool MazeInfor::IsCloseLastTime() const {
    return rootBoot->CloseLastTime() && rootCampsite->CloseLastTime() &&
           shrineOfRejuvenationInfor->CloseLastTime() &&
           shrineOfResurrectionInfor->CloseLastTime() && merchantInfor->CloseLastTime() &&
           gate->CloseLastTime() && guardionCampsite->CloseLastTime() &&
           jawBreaerHouse->CloseLastTime();
}

void MazeInfor::HideAll() {
    rootBoot->Hide();
    rootCampsite->Hide();
    shrineOfRejuvenationInfor->Hide();
    shrineOfResurrectionInfor->Hide();
    merchantInfor->Hide();
    gate->Hide();
    guardionCampsite->Hide();
    jawBreaerHouse->Hide();
}

// Hides one view per call; if several are shown, the order of the array decides which goes first.
bool MazeInfor::HideFirstShown() {
    const std::array<MazeSlotView*, 8> views{rootBoot.Ptr().get(),
                                             rootCampsite.Ptr().get(),
                                             shrineOfRejuvenationInfor.Ptr().get(),
                                             shrineOfResurrectionInfor.Ptr().get(),
                                             merchantInfor.Ptr().get(),
                                             gate.Ptr().get(),
                                             guardionCampsite.Ptr().get(),
                                             jawBreaerHouse.Ptr().get()};
    for (MazeSlotView* view : views) {
        if (!view->IsShown()) continue;
        view->Hide();
        return true;
    }
    return false;
}

void MazeInfor::Init(Engine::Ref<MazeSlotData> slot, MoveAction onMove, bool isActive,
                     std::function<void()> onNextStage) {
    // Taps are ignored while OpenScene waits for the board, and so is a null slot. Either way the
    // previous slot, callbacks and views stay as they were.
    if (isStartOpenscene || !slot) return;
    OnProcessMove = std::move(onMove);
    OnNextStage = std::move(onNextStage);
    Show(true);
    HideAll();
    // Stored before any branch runs, because GateFlow and the shrine and merchant handlers read
    // the slot from here instead of receiving it.
    data = slot;
    // A beaten slot skips the view of its type: what remains is its relic choice or, for a guarded
    // campsite, the commit and the move.
    if (slot->status == SlotStatus::DefeatEnemy) {
        Engine::RunDetached(IsDefeatEnemy(slot), "a maze flow");
        return;
    }
    auto fight = [this](Engine::Ref<MazeSlotData> fought) { OnstartBattle(std::move(fought)); };
    switch (slot->mazeType) {
        case MazeType::Boss:
            SoundManager::PlayUi(UiClipId::ArcaneMaze_Pop_BossBattle, this);
            rootBoot->Show();
            rootBoot->Init(slot, fight, isActive);
            break;
        case MazeType::EliteEnemy:
        case MazeType::NormalEnemy:
            SoundManager::PlayUi(UiClipId::ArcaneMaze_Pop_Battle, this);
            rootBoot->Show();
            rootBoot->Init(slot, fight, isActive);
            break;
        case MazeType::MiniBoss:
            SoundManager::PlayUi(UiClipId::ArcaneMaze_Pop_BossBattle, this);
            jawBreaerHouse->Show();
            jawBreaerHouse->Init(slot, fight, isActive);
            break;
        case MazeType::Campsite:
            SoundManager::PlayUi(UiClipId::ArcaneMaze_Pop_HeroMercenary, this);
            rootCampsite->Show();
            rootCampsite->Init(
                slot,
                [this](Engine::Ref<MazeSlotData> camp, int index) {
                    Engine::RunDetached(ConfirmCampSite(std::move(camp), index), "a maze flow");
                },
                isActive);
            break;
        case MazeType::GuardianCampsite:
            SoundManager::PlayUi(UiClipId::ArcaneMaze_Pop_Battle, this);
            guardionCampsite->Show();
            guardionCampsite->Init(slot, fight, false);
            break;
        case MazeType::ShrineOfRejuvenation:
            SoundManager::PlayUi(UiClipId::UI_pop, this);
            shrineOfRejuvenationInfor->Show();
            shrineOfRejuvenationInfor->Init([this] { OnGoClick(); },
                                            [this] { OnAbandonRejuvenation(); },
                                            [this] { OnUsedRejuvenation(); }, isActive);
            break;
        case MazeType::ShrineOfResurrection:
            SoundManager::PlayUi(UiClipId::UI_pop, this);
            shrineOfResurrectionInfor->Show();
            shrineOfResurrectionInfor->Init([this] { OnGoClick(); },
                                            [this] { OnAbandonResurrection(); },
                                            [this] { OnUsedResurrection(); }, isActive);
            break;
        case MazeType::Merchant:
            merchantInfor->Show();
            merchantInfor->Init(
                slot, [this] { OnAbandonMerchant(); }, isActive,
                [this](Vector3Int cell) {
                    Engine::RunDetached(WaitForRemove(cell), "a maze flow");
                });
            break;
        case MazeType::NormalGate:
            // GateFlow shows the gate view only on an unfinished floor or after the final reward
            // is claimed. In between, the tap itself claims the reward.
            Engine::RunDetached(OnNomalGateClickAsync(), "a maze flow");
            break;
        case MazeType::HardGate:
            Engine::RunDetached(OnHardGateClick(), "a maze flow");
            break;
        // Other types open nothing: the panel is active, but IsHavePopup is false and Update takes
        // the backdrop away.
        default:
            break;
    }
}

// ---- The maze action ----------------------------------------------------------------------

Engine::Task<bool> MazeInfor::UpdateUsingMaze(Engine::Ref<MazeSlotData> slot, MazeAction action,
                                              int index, bool NextStage) {
    ArcanmazeUseModelReponse answer = co_await SendMazeAction(slot, action, index);
    // A refusal is only logged here and reported as false. UseShrine and IsDefeatEnemy show the
    // error box themselves.
    if (!answer.errorMessage.empty()) {
        Engine::LogInfo(Engine::LogChannel::Requests, "maze action refused: {}",
                        answer.errorMessage);
        co_return false;
    }
    co_return co_await ApplyMazeAction(std::move(slot), std::move(answer), NextStage);
}

Engine::Task<ArcanmazeUseModelReponse> MazeInfor::SendMazeAction(Engine::Ref<MazeSlotData> slot,
                                                                 MazeAction action, int index) {
    // Lives until this coroutine ends, so the loading session is over before ApplyMazeAction opens
    // a reward popup.
    const LoadingSession loading;
    co_return co_await MazeRequests::UseArcanmaze(Request(*slot, action, index));
}

Engine::Task<bool> MazeInfor::ApplyMazeAction(Engine::Ref<MazeSlotData> slot,
                                              ArcanmazeUseModelReponse answer, bool NextStage) {
    ServerManager& server = ServerManager::Instance();
    server.HandleRewardResponse(answer);
    // An accepted answer without rewards skips the popup and the gate's change of status, but is
    // still merged and logged below.
    if (!answer.rewards.Empty()) {
        auto reward = std::make_shared<PopupReward::PopupRewardData>();
        reward->DictRewardItems = answer.rewards;
        reward->moveToMaze = true;
        // Awaited, so the gate's new status, the merge into the run and any next floor come after
        // the reward popup.
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), reward);
        // Only a gate holds a floor's final reward; other slots keep their place in the walk.
        if (slot->mazeType == MazeType::NormalGate || slot->mazeType == MazeType::HardGate) {
            slot->status = SlotStatus::ClaimFinalReward;
            if (AcanmazeData* run = MazeRun::Get()) {
                MazeUtil::UpdateStatusGateAfterClaimFinalReward(*run, *slot);
                // The quest advances only when the run already holds as many stages as there are
                // floors, so claiming the gate of an earlier floor does not count. The stages are
                // counted before the answer is merged below.
                if (run->stages.size() == static_cast<std::size_t>(MazeUtil::kFloorCount)) {
                    if (auto* quests = QuestManager::TryInstance())
                        quests->UpdateQuestProgress(std::string(kFloorQuest), 1);
                }
            }
            if (auto board = Board()) board->UpdateGate();
        }
    }
    // Runs for each accepted action, with or without rewards. The run is fetched again because the
    // popup above may have taken a while.
    if (AcanmazeData* run = MazeRun::Get()) MazeUtil::ApplyUseResponse(*run, answer);
    AnalyticMaze(*slot);
    if (!NextStage) {
        // Slots other than gates reach the board's refresh only here. For a claimed gate it is a
        // second refresh, now that the answer has been merged.
        if (auto board = Board()) board->UpdateGate();
        co_return true;
    }
    // Only the confirm button of a claimed gate asks for the next stage. This path leaves out the
    // refresh above and hands over to OnNextStage after 100 ms.
    co_await Engine::Delay(kNextStageDelayMs);
    if (OnNextStage) OnNextStage();
    co_return true;
}

void MazeInfor::AnalyticMaze(const MazeSlotData& slot) const {
    EventTheMazeEvents event;
    event.cell_type = Engine::EnumName(slot.mazeType);
    const AcanmazeData* run = MazeRun::Get();
    // Logged after the merge, so this is the stage count of the updated run: 2 for a run with two
    // stages, 0 when there is no run.
    event.floor_id = run ? static_cast<std::int32_t>(run->stages.size()) : 0;
    event.cell_floor_id = MazeUtil::CellText(slot.position);
    AnalyticManager::LogEvent(event);
}

// ---- A beaten slot ------------------------------------------------------------------------

Engine::Task<> MazeInfor::IsDefeatEnemy(Engine::Ref<MazeSlotData> slot) {
    ServerManager& server = ServerManager::Instance();
    // A guarded campsite offers no relic here, so it commits with index 0 and moves the token at
    // once.
    if (slot->mazeType == MazeType::GuardianCampsite) {
        const ArcanmazeUseModelReponse answer =
            co_await MazeRequests::UseArcanmaze(Request(*slot, MazeAction::USE, 0));
        // Only what the server took moves the board: a refusal is told and changes nothing.
        if (answer.Failed()) {
            co_await server.ShowErrorBox(answer);
            co_return;
        }
        // Until an accepted answer arrives the status stays DefeatEnemy, so another tap on the
        // slot leads back to this flow.
        slot->status = SlotStatus::Completed;
        if (auto board = Board()) board->MoveWithoutCondition(slot->position);
        co_return;
    }
    auto open = std::make_shared<PopupChooseRelic::ViewData>();
    // Copied in slot order, so the index the popup returns also fits slot->relics: a result of 1
    // means relics[1].
    for (const MazeRelic& relic : slot->relics) open->relics.push_back(relic.itemId);
    const auto chosen = co_await SceneManager::Instance().AsyncViewWithReturnData(
        std::string(PopupChooseRelic::kScene), false, open);
    // Leaving the popup without a YES sends nothing, and the slot stays beaten with its choice
    // still open.
    if (!chosen || chosen->Result != ReturnedData::YES) co_return;
    const int index = AnswerAs<PopupChooseRelic::ReturnData>(chosen)->result;
    const ArcanmazeUseModelReponse answer =
        co_await MazeRequests::UseArcanmaze(Request(*slot, MazeAction::USE, index));
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // Tested while the index is still signed, since -1 cast to size_t would become a huge
    // subscript. With three relics, 0 to 2 pass.
    if (index < 0 || index >= static_cast<int>(slot->relics.size())) co_return;
    const std::string relicId = slot->relics[static_cast<std::size_t>(index)].itemId;
    AnalyticManager::SetFirebaseUserPropeties("relic_id", relicId);
    // Added by hand because this flow sends its request directly and does not pass through
    // ApplyMazeAction, which merges answers into the run.
    if (AcanmazeData* run = MazeRun::Get()) run->relics.push_back(MazeRelic{.itemId = relicId});
    slot->status = SlotStatus::Completed;
    if (auto board = Board()) board->MoveWithoutCondition(slot->position);
}

// ---- Fights, campsites, shrines, the merchant --------------------------------------------

void MazeInfor::OnstartBattle(Engine::Ref<MazeSlotData> slot) {
    // The commit of the cell runs alongside the opening of the lobby.
    Engine::RunDetached(
        [](MazeInfor* self, Engine::Ref<MazeSlotData> fought) -> Engine::Task<> {
            // The panel and the slot are parameters, not captures: a coroutine copies its
            // parameters into its own frame, while captures would die with the temporary lambda at
            // the first suspension.
            co_await self->UpdateUsingMaze(std::move(fought), MazeAction::USE, 0, false);
        }(this, data),
        "a maze flow");
    Engine::RunDetached(OpenScene(std::move(slot)), "a maze flow");
}

Engine::Task<> MazeInfor::OpenScene(Engine::Ref<MazeSlotData> slot) {
    // Makes Init ignore taps while the board removes the row, so no other slot can take over the
    // panel before the lobby opens.
    isStartOpenscene = true;
    if (auto board = Board()) co_await board->WaitingForRemoveRow(slot->position);
    isStartOpenscene = false;
    auto lobby = std::make_shared<LobbyViewData>(BattleState::ArcaneMaze);
    lobby->mazeSlotData = slot;
    co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, lobby);
}

Engine::Task<> MazeInfor::ConfirmCampSite(Engine::Ref<MazeSlotData> slot, int index) {
    const bool done = co_await UpdateUsingMaze(slot, MazeAction::USE, index, false);
    if (!done && !autopass) co_return;
    // value_or returns a copy whose life this reference extends. A slot without a hero list gives
    // an empty one, which skips the reward popup but not the move.
    const auto& heroes = slot->campSiteHeroes.value_or(std::vector<Engine::Ref<MazeHero>>{});
    if (index >= 0 && index < static_cast<int>(heroes.size()) && heroes[index]) {
        auto reward = std::make_shared<PopupReward::PopupRewardData>();
        // The hired hero is shown as a reward entry whose amount is the star count, so a hero with
        // 5 stars is entered as 5.
        reward->DictRewardItems.Set(heroes[index]->followerId,
                                    static_cast<float>(heroes[index]->star));
        reward->moveToMaze = true;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), reward);
    }
    // Comes after the awaited popup, so the token sets off only once that call has finished.
    if (OnProcessMove) OnProcessMove(slot->position);
}

void MazeInfor::OnGoClick() {
    // Only moves the token and sends no action. The slot is null until the first accepted Init.
    if (data && OnProcessMove) OnProcessMove(data->position);
}

void MazeInfor::OnUsedRejuvenation() {
    // The task takes its own reference to the slot, so a later Init that replaces data does not
    // change which shrine is being used.
    if (data) Engine::RunDetached(UseShrine(data, MazeAction::USE), "a maze flow");
}

void MazeInfor::OnUsedResurrection() {
    if (data) Engine::RunDetached(UseShrine(data, MazeAction::USE), "a maze flow");
}

void MazeInfor::OnAbandonRejuvenation() {
    if (data) Engine::RunDetached(UseShrine(data, MazeAction::ABANDON), "a maze flow");
}

void MazeInfor::OnAbandonResurrection() {
    if (data) Engine::RunDetached(UseShrine(data, MazeAction::ABANDON), "a maze flow");
}

// The token steps onto the shrine once the server has taken the choice: a refusal is told, and
// the shrine stays where it was, to be chosen again.
Engine::Task<> MazeInfor::UseShrine(Engine::Ref<MazeSlotData> slot, MazeAction action) {
    // Sent without UpdateUsingMaze, which would hold the move back until the reward popup had
    // closed.
    ArcanmazeUseModelReponse answer = co_await SendMazeAction(slot, action, 0);
    if (!answer.errorMessage.empty()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    // Has to stand before the next line, which moves slot away and leaves no position to read.
    if (OnProcessMove) OnProcessMove(slot->position);
    co_await ApplyMazeAction(std::move(slot), std::move(answer), false);
}

void MazeInfor::OnAbandonMerchant() {
    if (!data) return;
    // Held locally because the move callback below could lead to a new Init, which would replace
    // data.
    const Engine::Ref<MazeSlotData> slot = data;
    Engine::RunDetached(
        [](MazeInfor* self, Engine::Ref<MazeSlotData> left) -> Engine::Task<> {
            co_await self->UpdateUsingMaze(left, MazeAction::ABANDON, 0, false);
        }(this, slot),
        "a maze flow");
    // Unlike at a shrine, the token moves without waiting for the server's answer.
    if (OnProcessMove) OnProcessMove(slot->position);
}

Engine::Task<> MazeInfor::WaitForRemove(Vector3Int cell) {
    // With no board set, or one already destroyed, this finishes at once.
    if (auto board = Board()) co_await board->WaitingForRemoveRow(cell);
}

// ---- Gates --------------------------------------------------------------------------------

Engine::Task<> MazeInfor::OnNomalGateClickAsync() {
    co_await GateFlow(false);
}

Engine::Task<> MazeInfor::OnHardGateClick() {
    if (!Utilities::CheckUnlockFeature(kHardGateFeature)) {
        const ConfigAll* config = GameData::TryConfig();
        const auto* row =
            config ? config->UnlockConfigRef.Find(std::string(kHardGateFeature)) : nullptr;
        // Find yields a pointer to an entry that may itself be null, hence the double test.
        // Without an entry the toast falls back to the general locked text.
        ToastMessageController::Show(row && *row ? MenuTexts::UnlockTextOfStage((*row)->require)
                                                 : MenuTexts::Tr("STRING_LOCKED"));
        co_return;
    }
    co_await GateFlow(true);
}

// Both gates share this flow: hard only selects the description text, and the server tells the
// gates apart by the slot's position.
Engine::Task<> MazeInfor::GateFlow(bool hard) {
    // Keeps the tapped gate through the waits below, during which Init may store another slot.
    const Engine::Ref<MazeSlotData> slot = data;
    auto board = Board();
    if (!slot || !board) co_return;
    // On an unfinished floor the gate view only explains why it is shut; its action is empty and
    // nothing is sent.
    if (!board->IsFinishAllSlot()) {
        SoundManager::PlayUi(UiClipId::UI_pop, this);
        gate->Show();
        gate->InitGateInfor("STRING_TITLE_PORTAL", "STRING_PORT_NOT_UNLOCK", {}, false);
        co_return;
    }
    if (slot->status == SlotStatus::ClaimFinalReward) {
        SoundManager::PlayUi(UiClipId::UI_collect_ItemReward, this);
        gate->Show();
        gate->InitGateInfor(
            "STRING_TITLE_PORTAL", hard ? "STRING_DESC_PORTAL_HARD" : "STRING_DESC_PORTAL_NORMAL",
            [this, slot] {
                Engine::RunDetached(
                    [](MazeInfor* self, Engine::Ref<MazeSlotData> entered) -> Engine::Task<> {
                        // Passing true for NextStage is what leads on to OnNextStage once the
                        // server has accepted.
                        co_await self->UpdateUsingMaze(entered, MazeAction::USE, 0, true);
                    }(this, slot),
                    "a maze flow");
            },
            true);
        co_return;
    }
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // First tap on a finished floor: the reward is claimed without a gate view. When the answer
    // brings rewards, ApplyMazeAction marks the gate ClaimFinalReward, and the next tap takes the
    // branch above.
    const bool claimed = co_await UpdateUsingMaze(slot, MazeAction::USE, 0, false);
    // Fetched again after the wait, since SetBoard may have put another board in place. The
    // earlier pointer would keep the old one alive and give its floor.
    board = Board();
    // The completion popup needs both an accepted claim and the last floor; a refused claim ends
    // here with nothing opened.
    if (claimed && board && board->curRentStage == MazeUtil::kLastFloorIndex)
        co_await SceneManager::Instance().PopupAndClose(
            std::string(PopupCompleteArcaneMap::kScene));
}

}  // namespace Velkar
