/*
 * Runs the end of a challenge battle as one coroutine. It waits for the server's end record and
 * closes the socket, leaves early on a socket error or an unusable record, and otherwise passes
 * the battle's facts to FinishChallengeBattle. The popup's answer then decides between a retry in
 * the lobby and the return to idle.
 */
#include "modes/challenge/challenge_completion.h"

#include "battle/modes/battle_completion.h"
#include "modes/challenge/challenge_battle.h"
#include "modes/challenge/challenge_util.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

// The challenge mode judges the stars of the battle, stores them and shows its own result.
Engine::Task<> CompleteBattleChallenge(std::shared_ptr<BattleCompletion> completion,
                                       std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndChallengeBattleResponse> record =
        co_await server->WaitEndChallengeBattle();
    // The socket is closed before the first possible exit, so no path below has to do it.
    completion->CloseSocket(*server);
    if (co_await completion->SocketErrorStep(server, 0)) {
        core->RequestIdleBattle(true, false);
        co_return;
    }
    // A missing record is reported with the fixed code and message, a record carrying an error
    // text with its own.
    if (!record || !record->errorMessage.empty()) {
        co_await completion->LeaveWithError(
            record ? record->errorCode : BattleCompletion::kNoRecordErrorCode,
            record ? record->errorMessage : std::string(BattleCompletion::kNoRecordMessage));
        core->RequestIdleBattle(true, false);
        co_return;
    }
    completion->ApplyReports(record->moreResponse);
    const ConfigAll* config = BattleData::TryConfig();
    // Without a gameplay configuration the length is 0, and ChallengeBattleOf then reports no time
    // left.
    const float length =
        config != nullptr && config->GameplayConfig ? config->GameplayConfig->battleTime : 0.0F;
    ChallengeBattleEnd end;
    end.stage = ChallengeUtil::CurrentStage;
    end.characters = completion->AllCharacters();
    end.battle =
        ChallengeBattleOf(end.characters, server->simulateBattleData, record->isPlayerWin, length);
    end.totalPlayerCp = core->totalPlayerCp;
    end.totalEnemyCp = core->totalEnemyCp;
    completion->Screens().Close(std::string(BattleCompletion::kTeamBuffPopup));
    const int answer = co_await FinishChallengeBattle(std::move(end));
    // A retry opens the lobby before the battle screen closes, and returns without the idle
    // request the other paths make.
    if (answer == ReturnedData::CHANGE) {
        co_await completion->Screens().OpenLobby(
            {.state = BattleState::Challenge, .IsRetry = true});
        completion->CloseBattleScreen();
        co_return;
    }
    completion->CloseBattleScreen();
    completion->Screens().SetBattleCamera(false);
    core->RequestIdleBattle(true, false);
    // NO arrives here as well as YES; it changes no stage.
    FollowChallengeAnswer(answer);
}

void RegisterChallengeCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::Challenge, &CompleteBattleChallenge);
}

}  // namespace Velkar
