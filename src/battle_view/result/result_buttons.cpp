// The buttons of the battle result popup: continue and the back key, next stage or retry, the
// suggestions after a defeat and the combat report; and the close, which first plays out the
// piggy bank's points and a booster offer the result brought.
#include "battle_view/result/popup_result_battle_boss.h"
#include "services/menu/menu_texts.h"

#include "battle/core/core_manager.h"
#include "battle/report/combat_report_rules.h"
#include "battle_view/result/popup_combat_report.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/battle_model/battle_services.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/offers/flash_sale_scene.h"

namespace Velkar {

// Writes into the object that GetReturnedData hands to the opener, so an answer must be set before
// the popup closes.
void PopupResultBattleBoss::Answer(int value) {
    returnedData->Result = value;
}

// The back key counts as a tap on continue and obeys the same waitingDelay guard.
void PopupResultBattleBoss::OnKeyBack() {
    OnTapToContinue();
}

void PopupResultBattleBoss::OnTapToContinue() {
    // Stops a second tap from starting another closing flow while one is running or the rating
    // prompt is up.
    if (waitingDelay) return;
    StartRoutine(CloseFlow());
}

// Plays what the result still owes, then answers and closes. A failure on the way leaves the popup
// open with the buttons released.
Engine::Task<> PopupResultBattleBoss::CloseFlow() {
    const CanvasEventsOff inputOff(this);
    waitingDelay = true;
    try {
        // The record can be null when the opening failed; BossLoop then stands in, so the popup
        // can still be closed.
        const BattleState state = record ? CurrentState(*record) : BattleState::BossLoop;
        // Other modes, such as prize hunt and the maze, go straight to the answer without the
        // one-second wait for a sale.
        if (state == BattleState::BossLoop || state == BattleState::Tower ||
            state == BattleState::Pvp || state == BattleState::TokensHunter) {
            co_await ShowPiggyAnimation();
            co_await ShowBosterBundle();
        }
        Answer(ResultAnswer::CONTINUE);
        CloseResultBattleBoss();
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        // The popup stays, with its input, so the player can tap again.
        Engine::LogError(Engine::LogChannel::Battle, "Exception: {}", error.what());
    }
    waitingDelay = false;
}

void PopupResultBattleBoss::OnClickBtnNextStage() {
    if (waitingDelay) return;
    StartRoutine(NextFlow());
}

// Unlike CloseFlow, an error here is logged and the popup still answers NEXT and closes, so a
// failed animation does not keep the player from the next fight.
Engine::Task<> PopupResultBattleBoss::NextFlow() {
    waitingDelay = true;
    try {
        co_await ShowPiggyAnimation();
        co_await ShowBosterBundle();
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Battle, "error : {}", error.what());
    }
    waitingDelay = false;
    Answer(ResultAnswer::NEXT);
    SceneManager::Instance().Close(kScene);
}

// Returns at once when no points are waiting or the bank is full. Otherwise it holds the closing
// flow until the animation reports that it has finished.
Engine::Task<bool> PopupResultBattleBoss::ShowPiggyAnimation() {
    if (!waitForShowAnimation) co_return true;
    const User* save = GameData::TrySave();
    if (save && UserSaveUtilities::IsFullPiggyBank(*save)) co_return true;
    // Cleared before the wait, so a second closing attempt after a failure does not play the same
    // points again.
    waitForShowAnimation = false;
    (void)piggyBank->ShowAnimPiggyBank(pointToUPdatePiggy);
    co_await Engine::WaitUntil([this] { return piggyBank->CloseFinish(); });
    co_return true;
}

Engine::Task<bool> PopupResultBattleBoss::ShowBosterBundle() {
    FlashSaleManager::PresentPending();
    // The full second passes even when no sale appears, since a sale scene needs time to open
    // before it can be looked for.
    co_await Engine::Delay(kFlashSaleWaitMs);
    // The sale that call may have opened is the player's to close before the result goes.
    const auto saleShown = [] {
        // Looks the scene up afresh on each poll and keeps no pointer, because the sale may be
        // destroyed between two polls.
        const SceneManager* screens = SceneManager::TryInstance();
        const Controller* sale = screens ? screens->Find(FlashSaleScene::kScene) : nullptr;
        return sale != nullptr && !sale->IsDestroyed() && sale->GetNode()->ActiveInHierarchy();
    };
    if (saleShown()) co_await Engine::WaitUntil([saleShown] { return !saleShown(); });
    co_return true;
}

void PopupResultBattleBoss::ShowPopupLock(std::string_view feature) {
    // The stage to clear: the one before the requirement's own.
    const ConfigAll* config = GameData::TryConfig();
    // The lookup gives a pointer to an entry that may itself be null, so both are tested before
    // the requirement is read. Failing either, the general locked text is shown.
    const auto* row = config ? config->UnlockConfigRef.Find(std::string(feature)) : nullptr;
    ToastMessageController::Show(row && *row ? MenuTexts::UnlockTextToComplete((*row)->require)
                                             : ScreenTexts::Tr("STRING_FEATURE_LOCKED"));
}

// Either answers with the screen to open and closes, or explains the lock and stays open. A name
// that is not in the table does nothing.
void PopupResultBattleBoss::ListenerClickBtnSuggest(std::string feature) {
    if (waitingDelay) return;
    // The button's name and the unlock key are separate because they can differ: "levelUp" is
    // opened by "roster" and does not need the camp.
    struct Suggestion {
        const char* feature;
        bool needsCamp;
        const char* unlock;
        int answer;
    };
    const Suggestion table[] = {
        {"starUpgrade", true, "starUpgrade", ResultAnswer::RETURN_STAR_UPGRADE},
        {"levelUp", false, "roster", ResultAnswer::RETURN_LEVEL_UP},
        {"blacksmith", true, "blacksmith", ResultAnswer::RETURN_ENHANCE_GEAR},
        {"gacha", true, "gacha", ResultAnswer::RETURN_GA_CHA}};
    for (const Suggestion& s : table) {
        // The loop runs on after a match, which is harmless while each name stands in the table
        // once; a duplicate row would answer and close twice.
        if (feature != s.feature) continue;
        if ((!s.needsCamp || Unlocked("camp")) && Unlocked(s.unlock)) {
            Answer(s.answer);
            CloseResultBattleBoss();
        } else {
            ShowPopupLock(s.unlock);
        }
    }
}

// Reads the record without a check, so the caller must make sure there is one, as
// ListenerClickBtnStat does. Arena and opponent records add the defender's name and picture; other
// records leave those two fields as they were.
std::shared_ptr<PopupCombatReportData> PopupResultBattleBoss::ReportData() const {
    auto data = std::make_shared<PopupCombatReportData>(GetDetailCombatReportData(
        record->ListAllCharacter, title, record->IsPlayerWin, record->TotalPlayerCp,
        record->TotalEnemyCp, CurrentState(*record)));
    if (const auto arena = std::dynamic_pointer_cast<PopupResultPvpData>(record)) {
        data->NicknameDefender = arena->EnemyPvpData.nickName;
        data->AvatarDefender = arena->EnemyPvpData.avatarId;
    } else if (const auto opponent = std::dynamic_pointer_cast<PopupResultOpponentData>(record)) {
        data->NicknameDefender = opponent->enemyNickName;
        data->AvatarDefender = opponent->enemyAvatar;
    }
    return data;
}

void PopupResultBattleBoss::ListenerClickBtnStat() {
    if (waitingDelay || !record) return;
    SceneManager::Instance().Popup(std::string(PopupCombatReport::kScene), ReportData());
}

// Closes the popup, starts the music of the mode the fight belonged to and stops the result sound.
// It sets no answer, so callers do that first.
void PopupResultBattleBoss::CloseResultBattleBoss() {
    // Read before the close, so the choice of music does not depend on anything the close changes.
    const BattleState state = record ? CurrentState(*record) : BattleState::BossLoop;
    SceneManager::Instance().Close();
    if (state == BattleState::Tower) {
        BattleSounds::Music(BgmId::Tower);
    } else if (state == BattleState::Pvp) {
        BattleSounds::Music(BgmId::Arena);
    } else if (state == BattleState::ArcaneMaze) {
        BattleSounds::Music(BgmId::MazeDungeon, false);
    } else {
        BattleSounds::Music(BgmId::Combat);
    }
    BattleSounds::TeamGroupsOff();
    const bool prizeHunt = state == BattleState::PrizeHunt;
    // Must name the same clip that FinishOpening started, or the victory or defeat sound would
    // play on over the next screen.
    BattleSounds::StopUi(prizeHunt ? (isWin ? UiClipId::pz_victory : UiClipId::pz_defeat)
                                   : (isWin ? UiClipId::victory : UiClipId::defeat),
                         this);
}

}  // namespace Velkar
