/*
 * Runs the battle screen around the hero panels: the countdown, speed and pause buttons, team
 * buffs and combat power. Waking builds a fixed pool of panels, and becoming active hands the
 * battle view a set of hooks through which it claims panels, delivers the fight's data and shows
 * the controls. Hiding takes those hooks back. Speed goes in a circle: a press only sends a
 * request, and the time-scale event that arrives later stores the choice, applies it and repaints
 * the button.
 */
#include "battle_view/hud/scene_boss_battle.h"

#include "battle/core/core_manager.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/hud/player_view_info.h"
#include "battle_view/popups/popup_intro_new_area.h"
#include "battle_view/popups/popup_pause.h"
#include "battle_view/popups/popup_team_buff.h"
#include "battle_view/view/view_manager.h"
#include "core/device/game_services.h"
#include "core/progress/progress_utils.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/panel.h"
#include "records/battle/battle_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/hud_rules.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_visibility.h"

namespace Velkar {
namespace {

// Set when a screen wakes and cleared when that same screen is destroyed, so it is null while
// there is no battle screen.
SceneBossBattle* instance = nullptr;

constexpr glm::vec4 kSpeedOn{1, 1, 1, 1};
constexpr glm::vec4 kSpeedOff{0.5F, 0.5F, 0.5F, 1};
const std::string kHiddenPower = "??????";

}  // namespace

SceneBossBattle* SceneBossBattle::Instance() {
    return instance;
}

// Builds the panel pool once. The template itself is the first panel, so the loop starts at 1 and
// the pool holds kPanelCount in all. The list keeps raw pointers that do not own the panels; they
// are valid while the screen's nodes live.
void SceneBossBattle::OnAwake() {
    instance = this;
    listPlayerView.clear();
    playerViewTemplate->SetName(std::string(PlayerViewInfo::kFree));
    listPlayerView.push_back(playerViewTemplate->Get<PlayerViewInfo>().get());
    for (int i = 1; i < kPanelCount; ++i) {
        auto copy = Engine::Instantiate(playerViewTemplate.Ptr(), parentPlayerView.Ptr());
        copy->SetName(std::string(PlayerViewInfo::kFree));
        listPlayerView.push_back(copy->Get<PlayerViewInfo>().get());
    }
    for (PlayerViewInfo* panel : listPlayerView) panel->GetNode()->SetActive(false);
    btnX2->onClick = Call(&SceneBossBattle::ListenerClickBtnSpeed);
    btnPause->onClick = Call(&SceneBossBattle::ListenerClickBtnPause);
    btnEnemyInfo->onClick = Call(&SceneBossBattle::ListenerClickBtnEnemyInfo);
    btnUserInfo->onClick = Call(&SceneBossBattle::ListenerClickBtnUserInfo);
    if (CoreManager* core = CoreManager::TryInstance()) {
        core->GetGameBattleObsever().RegisterEvent<ChangeTimeScaleEvent>(this);
        core->GetGameBattleObsever().RegisterEvent<WaitToReviveEvent>(this);
        // Records that both events were registered, so Unregister does nothing when there was no
        // core at this point.
        registered = true;
    }
}

void SceneBossBattle::OnObjectDestroyed() {
    // A newer screen may already have taken the slot; clearing it without this check would drop
    // that one.
    if (instance == this) instance = nullptr;
    Unregister();
    // The panels go with the screen's nodes, while a flow may still hold the screen.
    listPlayerView.clear();
    Controller::OnObjectDestroyed();
}

void SceneBossBattle::Unregister() {
    if (!registered) return;
    // Cleared before the core is looked up, so a second call returns early even if the core has
    // gone by then.
    registered = false;
    if (CoreManager* core = CoreManager::TryInstance()) {
        core->GetGameBattleObsever().UnRegisterEvent<ChangeTimeScaleEvent>(this);
        core->GetGameBattleObsever().UnRegisterEvent<WaitToReviveEvent>(this);
    }
}

// Connects the screen to the battle view, or disconnects it when bound is false. Without a view
// there is nothing to connect.
void SceneBossBattle::BindViewHooks(bool bound) {
    ViewManager* view = ViewManager::TryInstance();
    if (!view) return;
    // The new-area popup comes after the battle screen has closed, so it stays bound.
    view->screenHooks.popupIntroNewArea = &PopupIntroNewArea::Show;
    if (!bound) {
        // Emptied hooks keep the view from filling or showing a screen that is hidden.
        view->screenHooks.initPlayerView = nullptr;
        view->screenHooks.initData = nullptr;
        view->screenHooks.activeGroupButton = nullptr;
        return;
    }
    view->screenHooks.initPlayerView = [weak = std::weak_ptr(Self<SceneBossBattle>())] {
        // A restart closes this screen while the fight's end may still bring heroes back.
        const auto self = weak.lock();
        PlayerViewInfo* panel = self && !self->IsDestroyed() ? self->InitPlayerView() : nullptr;
        return panel ? panel->Self<PlayerViewInfo>() : std::shared_ptr<PlayerViewInfo>();
    };
    view->screenHooks.initData = Call(&SceneBossBattle::InitData);
    view->screenHooks.activeGroupButton = Call(&SceneBossBattle::ActiveGroupButton);
}

// Prepares the screen before the fight's data is there: the control groups stay off until InitData
// or the activeGroupButton hook turns them on.
void SceneBossBattle::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    BindViewHooks(true);
    // The fight has the screen to itself; the home's menu comes back with the home.
    ShowOverlayMenu(false);
    groupButton->SetActive(false);
    topBar->SetActive(false);
    guildBossGroup->SetActive(false);
    UpdateBtnX2();
    IsAsyncComplete = true;
    isWaingForRevive = false;
    // The comparison is strict, so the speed button is still hidden on the stage equal to the
    // limit. InitData applies the same limit to the pause button.
    btnX2->GetNode()->SetActive(CampaignPosition() > kLastStageWithoutBattleControls);
    ArmTutorialSkill();
    for (PlayerViewInfo* panel : listPlayerView) panel->ShowAutoButton();
}

void SceneBossBattle::OnHidden() {
    // Stops the clock so that it does not go on from an old value; the next InitData starts it
    // afresh.
    isStartCountdown = false;
    isWaitingTutorialSkill = false;
    BindViewHooks(false);
    Controller::OnHidden();
}

void SceneBossBattle::Update() {
    // Comes before the countdown check because the tutorial may be waiting while the clock is not
    // running.
    if (isWaitingTutorialSkill) CheckTutorialSkill();
    if (!isStartCountdown) return;
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    if (!loop) return;
    // The loop's delta is in milliseconds: a 16 ms frame takes 0.016 s off. The text is painted
    // before the stop test, so the last value still reaches the label.
    currentTimeInSeconds -= loop->Time().DeltaMs() / 1000.0;
    txtTimer->SetText(FormatBattleTimer(currentTimeInSeconds));
    if (currentTimeInSeconds <= 0) isStartCountdown = false;
}

// Takes in one fight's data and starts the clock. Both buff lists are kept because the info
// buttons open them again later.
void SceneBossBattle::InitData(std::vector<std::string> listBuffIdEnemy,
                               std::vector<std::string> listBuffIdPlayer, BattleState battleState,
                               std::int64_t playerCp, std::int64_t enemyCp, int info) {
    listEnemyBuffId = std::move(listBuffIdEnemy);
    listPlayerBuffId = std::move(listBuffIdPlayer);
    // Must be set before ActiveGroupButton, which picks the normal or guild boss group from it.
    stateBattle = battleState;
    ActiveGroupButton(true);
    StartCountBattleTime();
    ShowTeamsBuff();
    btnPause->GetNode()->SetActive(PauseAllowed() &&
                                   CampaignPosition() > kLastStageWithoutBattleControls);
    txtPlayerCp->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(playerCp)));
    txtEnemyCp->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(enemyCp)));
    const StageLine line = BattleStageLine(battleState, info, ScreenTexts::Tr);
    // When the stage line reports no change, the label keeps its former text.
    if (line.changes) txtInfoStage->SetText(line.text);
    // Has to follow the combat power lines above, since it replaces the enemy's number with
    // question marks.
    if (BattleStateExtension::IsGuildBossState(battleState)) txtEnemyCp->SetText(kHiddenPower);
    if (WantsTutorialX2()) StartRoutine(IeDelayShowTutorialX2());
}

void SceneBossBattle::ActiveGroupButton(bool isActive) {
    groupButton->SetActive(isActive);
    topBar->SetActive(isActive);
    SetGroupsByState(isActive);
}

void SceneBossBattle::SetGroupsByState(bool show) {
    if (!show) {
        normalGroup->SetActive(false);
        guildBossGroup->SetActive(false);
        return;
    }
    // TwistedBoss is taken out here, so it uses the normal group; the hidden-power check in
    // InitData makes no such exception.
    const bool guildBoss = BattleStateExtension::IsGuildBossState(stateBattle) &&
                           stateBattle != BattleState::TwistedBoss;
    normalGroup->SetActive(!guildBoss);
    guildBossGroup->SetActive(guildBoss);
}

void SceneBossBattle::StartCountBattleTime() {
    const ConfigAll* config = BattleData::TryConfig();
    // Without a gameplay config the time is 0, so the next Update paints once and stops the
    // countdown.
    currentTimeInSeconds =
        config && config->GameplayConfig ? config->GameplayConfig->battleTime : 0.0;
    txtTimer->SetText(FormatBattleTimer(currentTimeInSeconds));
    isStartCountdown = true;
}

// Replaces the locally counted time; while the countdown runs, the label follows on the next
// Update.
void SceneBossBattle::SyncTimeBattle(float remain) {
    currentTimeInSeconds = remain;
}

// Hands out the first free panel in pool order. The node's name is the reservation itself:
// renaming it makes IsFree false, so the next call skips it. Gives null when the pool is used up,
// which the hook passes on as an empty pointer.
PlayerViewInfo* SceneBossBattle::InitPlayerView() {
    for (PlayerViewInfo* panel : listPlayerView) {
        if (!panel->IsFree()) continue;
        panel->GetNode()->SetName(std::string(PlayerViewInfo::kUsing));
        return panel;
    }
    return nullptr;
}

void SceneBossBattle::ShowTeamsBuff() {
    PaintTeamBuffPips(*playerBuffImages, listPlayerBuffId);
    PaintTeamBuffPips(*enemyBuffImages, listEnemyBuffId);
}

// Reads the stored choice rather than the current time scale, so a fight frozen at 0 still shows
// the chosen speed.
void SceneBossBattle::UpdateBtnX2() {
    const bool on = GameServices::Profile().IsDoubleSpeed;
    imgBtnX2->SetTextColour(on ? kSpeedOn : kSpeedOff);
    objBtnX2Fx->SetActive(on);
}

// The event id tells which concrete type the base reference holds, so each cast is made only after
// its id was checked.
void SceneBossBattle::OnEvent(const GameBattleEventBase& eve) {
    if (eve.Id == GameBattleEventId::WaitToRevive) {
        isWaingForRevive = static_cast<const WaitToReviveEvent&>(eve).isWaiting;
        return;
    }
    if (eve.Id != GameBattleEventId::ChangeTimeScale) return;
    const float value =
        NormalizeTimeScale(static_cast<const ChangeTimeScaleEvent&>(eve).valueScale);
    // A stop freezes play without touching the profile, so the player's chosen speed is still
    // known afterwards.
    if (value == 0) {
        CoreManager::SetTimeScaleGamePlay(0);
        return;
    }
    auto& profile = GameServices::Profile();
    // After normalising, exactly 2 means double speed and other non-zero values mean normal.
    profile.IsDoubleSpeed = value == 2;
    // A failed save is only logged: the new speed still applies to this fight and the button still
    // changes.
    try {
        GameServices::SaveData();
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Saves, "the battle speed was not stored: {}",
                           error.what());
    }
    CoreManager::SetTimeScaleGamePlay(profile.IsDoubleSpeed ? Global::DoubleSpeedGame()
                                                            : Global::NormalBattleSpeedGame());
    UpdateBtnX2();
}

// Requests the opposite of the stored speed and changes nothing itself; the profile and button
// follow in OnEvent. Presses are ignored while a revive is pending and in PrizeHunt, and a locked
// feature shows a toast instead.
void SceneBossBattle::ListenerClickBtnSpeed() {
    CoreManager* core = CoreManager::TryInstance();
    if (!core || isWaingForRevive || core->CurrentBattleState() == BattleState::PrizeHunt) return;
    if (!Utilities::CheckUnlockFeature(BattleSpeedX2)) {
        const ConfigAll* config = BattleData::TryConfig();
        const auto* row =
            config ? config->UnlockConfigRef.Find(std::string(BattleSpeedX2)) : nullptr;
        // The stage to clear: the one before the speed's own.
        ToastMessageController::Show(MenuTexts::UnlockTextToComplete(row ? (*row)->require : 0));
        return;
    }
    const float target = GameServices::Profile().IsDoubleSpeed ? Global::NormalBattleSpeedGame()
                                                               : Global::DoubleSpeedGame();
    // A simulated battle is scaled directly on the core, while other battles send the change as a
    // request.
    if (core->IsSimulationBattle()) {
        core->ScaleTimeSK(target);
    } else {
        core->SendTimeScale(target);
    }
}

// Needs a core and a battle that is not simulated. An unset hook counts as no objection, so
// pausing is then allowed.
bool SceneBossBattle::PauseAllowed() const {
    const CoreManager* core = CoreManager::TryInstance();
    if (!core) return false;
    if (core->IsSimulationBattle()) return false;
    return !(core->hooks.isDisablePauseBattle && core->hooks.isDisablePauseBattle());
}

void SceneBossBattle::ListenerClickBtnPause() {
    const CoreManager* core = CoreManager::TryInstance();
    if (isWaingForRevive || !PauseAllowed()) return;
    // InitData does not look at these two modes when it shows the button, so a visible button can
    // still ignore the press here.
    if (core && (core->CurrentBattleState() == BattleState::Pvp ||
                 core->CurrentBattleState() == BattleState::PrizeHunt))
        return;
    StartRoutine(OpenPause());
}

Engine::Task<> SceneBossBattle::OpenPause() {
    auto data = std::make_shared<PopupPause::PopupPauseData>();
    data->forcePause = true;
    data->StateBattle = stateBattle;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupPause::kScene), data);
}

void SceneBossBattle::ListenerClickBtnUserInfo() {
    StartRoutine(OpenTeamBuff(listPlayerBuffId));
}

void SceneBossBattle::ListenerClickBtnEnemyInfo() {
    StartRoutine(OpenTeamBuff(listEnemyBuffId));
}

// The ids come by value because the routine outlives the click that started it; it must not refer
// to a member list that a new fight can replace.
Engine::Task<> SceneBossBattle::OpenTeamBuff(std::vector<std::string> ids) {
    auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
    data->ListBuffId = std::move(ids);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupTeamBuff::kScene), data);
    // The battle goes on at the chosen speed once the list is closed.
    if (CoreManager* core = CoreManager::TryInstance()) core->Resume(false);
}

void SceneBossBattle::OnKeyBack() {
    // The back key waits out a cinematic (a boss entrance, a meteor) before it can pause.
    const MainCamera* camera = MainCamera::Instane;
    // With no camera there is no cinematic to wait for, so that case counts as normal.
    const bool normal = !camera || camera->CurrentState() == MainCamera::CameraState::Normal;
    // Requiring the button to be visible keeps the back key from pausing on stages where the pause
    // button is withheld.
    if (normal && btnPause->GetNode()->ActiveInHierarchy()) ListenerClickBtnPause();
}

}  // namespace Velkar
