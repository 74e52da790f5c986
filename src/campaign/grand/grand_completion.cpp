/*
 * Ends a grand adventure battle by waiting for the server's record, applying its reports and
 * rewards, updating the campaign state, and then showing the result before the battle screens
 * close.
 */
#include "campaign/grand/grand_completion.h"

#include "battle/modes/battle_completion.h"
#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_util.h"
#include "engine/task/wait.h"

namespace Velkar {

Engine::Task<> CompleteBattleGrand(std::shared_ptr<BattleCompletion> completion,
                                   std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<GrandEndBattleResponse> record = co_await server->WaitEndGrandBattle();
    // Everything below dereferences the record, so this exit has to come first.
    if (co_await completion->LeftWithoutRecord(server, record)) co_return;
    completion->ApplyReports(record->moreResponse);
    completion->MergeEnvelope(*record);
    completion->ReportEarned(record->rewards, "f_battle_arcane_maze");
    if (GrandManager* grand = GrandManager::TryInstance())
        grand->UpdateDataAfterEndBattle(*record, server->GrandLevelId);
    // Only a win in the server's record adds the action that marks the enemy's cell as defeated; a
    // loss adds none.
    if (GrandUtil* util = GrandUtil::TryInstance(); util && record->isPlayerWin) {
        const CellPosition at{server->GrandPosition.x, server->GrandPosition.y};
        util->AddAction(server->GrandLevelId,
                        GrandUtil::ActionData(GrandUtil::ActionType::DefeatEnemy, at));
    }
    auto data = std::make_shared<PopupResultGrandData>();
    completion->FillCommon(*data, BattleState::GrandAdventure, core->isPlayerWin);
    data->DictReward = record->rewards;
    // The player's answer is kept while the screens close, because SuggestionSteps needs it last.
    const int answer = co_await completion->ShowResult(data);
    co_await Engine::Delay(BattleCompletion::kModeScreensDelayMs);
    completion->Screens().SetBattleCamera(false);
    completion->Screens().Close({});
    co_await completion->SuggestionSteps(answer, false);
}

// Has to run before such a battle ends, since the completion is registered under its battle state.
void RegisterGrandCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::GrandAdventure, &CompleteBattleGrand);
}

}  // namespace Velkar
