/*
 * Holds the battle while the player chooses, then carries out the choice. Activation stores the
 * battle state and may pause the core; showing adds the end-of-battle observer, and hiding resumes
 * the core and removes the observer. Escape and regroup run as tasks that cancel the battle, and
 * they share one flag so that a second press does nothing while either is under way.
 */
#include "battle_view/popups/popup_pause.h"

#include "battle/core/core_manager.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/battle_services.h"
#include "services/battle_model/lobby_data.h"
#include "services/menu/overlay_visibility.h"

namespace Velkar {

void PopupPause::OnAwake() {
    btnEscape->onClick = Call(&PopupPause::ListenerBtnEscape);
    btnContinue->onClick = Call(&PopupPause::ListenerBtnContinue);
    btnRegroup->onClick = Call(&PopupPause::ListenerBtnRetry);
}

void PopupPause::OnObjectDestroyed() {
    Unregister();
    Controller::OnObjectDestroyed();
}

void PopupPause::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    popupData = std::dynamic_pointer_cast<PopupPauseData>(data);
    // The button tasks read popupData without a null check, so it must not stay empty; the default
    // is BossLoop with no forced pause.
    if (!popupData) popupData = std::make_shared<PopupPauseData>();
    leaving = false;
    btnRegroup->GetNode()->SetActive(
        !BattleStateExtension::IsGuildBossState(popupData->StateBattle));
    CoreManager* core = CoreManager::TryInstance();
    if (core && popupData->forcePause) core->Pause(false);
    // With no battle running there is nothing to hold, so the popup closes itself, one frame after
    // activation.
    if (!core || !core->InBattle()) StartRoutine(DelayClose());
}

void PopupPause::OnShown() {
    Controller::OnShown();
    // The flag keeps a repeated showing from registering the observer twice.
    if (CoreManager* core = CoreManager::TryInstance(); core && !registered) {
        core->GetGameBattleObsever().RegisterEvent<EndGameEvent>(this);
        registered = true;
    }
}

void PopupPause::OnHidden() {
    // Resumes regardless of forcePause, so a pause that the core made itself ends here too.
    if (CoreManager* core = CoreManager::TryInstance()) core->Resume(false);
    Unregister();
    Controller::OnHidden();
}

// Reached from both hiding and destruction; the flag is cleared on the first call, which turns a
// second one into a no-op.
void PopupPause::Unregister() {
    if (!registered) return;
    registered = false;
    if (CoreManager* core = CoreManager::TryInstance())
        core->GetGameBattleObsever().UnRegisterEvent<EndGameEvent>(this);
}

void PopupPause::OnEvent(const GameBattleEventBase& eve) {
    if (eve.Id == GameBattleEventId::EndGame) SceneManager::Instance().Close(kScene);
}

Engine::Task<> PopupPause::DelayClose() {
    co_await Engine::NextFrame();
    SceneManager::Instance().Close(kScene);
}

void PopupPause::ListenerBtnContinue() {
    SceneManager::Instance().Close(kScene);
}

void PopupPause::ListenerBtnEscape() {
    if (leaving) return;
    leaving = true;
    // Runs on after the popup has closed.
    Escape().Then([](const Engine::Task<>& task) {
        // A restart or the game's end under the way back is no failure of it.
        if (task.Failed() && !task.IsCanceled())
            Engine::LogError(Engine::LogChannel::Battle, "leaving the battle failed");
    });
}

Engine::Task<> PopupPause::Escape() {
    // Copied before the popup closes, so the branches at the end do not depend on popupData.
    const BattleState state = popupData->StateBattle;
    BattleSounds::Music(BgmId::Combat);
    BattleSounds::TeamGroupsOff();
    SceneManager::Instance().Close(kScene);
    SceneManager::Instance().Close(SceneBossBattle::kScene);
    ShowOverlayMenu(true);
    CoreManager* core = CoreManager::TryInstance();
    if (!core) co_return;
    core->ResetSocket(true);
    core->CancelBattle();
    // Only BossLoop goes on to request an idle battle; Tower, for example, ends with the cancel
    // above.
    if (state == BattleState::BossLoop) {
        co_await core->RequestIdleBattle(false, true);
    } else if (BattleStateExtension::IsGuildBossState(state)) {
        // The guild-boss screens beneath take over; the battlefield is not drawn behind them.
        ModeBattleScreens::Current().SetBattleCamera(false);
    }
}

void PopupPause::ListenerBtnRetry() {
    if (leaving) return;
    leaving = true;
    Regroup().Then([self = Self<PopupPause>()](const Engine::Task<>& task) {
        // A failed regroup leaves the popup open for another choice.
        if (task.Failed()) self->leaving = false;
    });
}

Engine::Task<> PopupPause::Regroup() {
    const BattleState state = popupData->StateBattle;
    CoreManager* core = CoreManager::TryInstance();
    if (core) {
        core->CancelBattle();
        core->ResetSocket(true);
    }
    // Stays null unless the state is BossLoop, Challenge or Tower; the overlay menu is then shown
    // in place of a lobby.
    std::shared_ptr<LobbyViewData> lobby;
    if (state == BattleState::BossLoop || state == BattleState::Challenge) {
        lobby = std::make_shared<LobbyViewData>(state);
    } else if (state == BattleState::Tower) {
        lobby = std::make_shared<LobbyViewData>(state);
        lobby->towerType = core ? Engine::EnumName(core->towerType) : "All";
        lobby->IsRetry = true;
    }
    // Awaited before the closes below: if it throws, they are skipped, the popup stays up and the
    // callback in ListenerBtnRetry clears the flag for another try.
    if (lobby)
        co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, lobby);
    SceneManager::Instance().Close(kScene);
    SceneManager::Instance().Close(SceneBossBattle::kScene);
    if (!lobby) ShowOverlayMenu(true);
}

}  // namespace Velkar
