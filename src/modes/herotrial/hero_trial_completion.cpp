/*
 * Ends a hero trial battle: it waits for the server's final record and closes the socket, then
 * either leaves with an error or shows the result and waits for the player's answer. Both paths
 * finish by asking the core for the idle battle. RegisterHeroTrialCompletion puts this coroutine
 * into the mode hooks, so it has to run before a trial battle ends.
 */
#include "modes/herotrial/hero_trial_completion.h"

#include "battle/modes/battle_completion.h"
#include "modes/herotrial/hero_trial_manager.h"

namespace Velkar {

Engine::Task<> CompleteBattleHeroTrial(std::shared_ptr<BattleCompletion> completion,
                                       std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndTokenHeroTrialResponse> record =
        co_await server->WaitEndHeroTrialBattle();
    completion->CloseSocket(*server);
    if (!record || !record->errorMessage.empty()) {
        const std::string error = server->Error();
        // A record that carries an error supplies both code and message. Without a record the
        // socket's status and text are used, and the fixed no-record pair only when that text is
        // empty.
        co_await completion->LeaveWithError(
            record ? record->errorCode
                   : (error.empty() ? BattleCompletion::kNoRecordErrorCode : server->Status()),
            record ? record->errorMessage
                   : (error.empty() ? std::string(BattleCompletion::kNoRecordMessage) : error));
        core->RequestIdleBattle(true, false);
        co_return;
    }
    completion->ApplyReports(record->moreResponse);
    auto data = std::make_shared<PopupResultHeroTrialData>();
    completion->FillCommon(*data, BattleState::HeroTrial, record->isPlayerWin);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    // Every answer leaves the battle as continuing does; only continuing marks a won stage.
    const int answer = co_await completion->ShowResult(data);
    if (answer == ResultAnswer::CONTINUE && record->isPlayerWin) {
        if (HeroTrialManager* trial = HeroTrialManager::TryInstance())
            trial->setWinForStage(record->stage);
    }
    completion->Screens().Close({});
    completion->Screens().SetBattleCamera(false);
    core->RequestIdleBattle(true, false);
}

void RegisterHeroTrialCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::HeroTrial, &CompleteBattleHeroTrial);
}

}  // namespace Velkar
