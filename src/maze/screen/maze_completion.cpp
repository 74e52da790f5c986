/*
 * Finishes an arcane maze battle: it waits for the server's record, applies it, shows the result
 * and then closes the battle screens. The order matters, since the run is updated only after the
 * result popup has been answered. RegisterMazeCompletion hooks this step to the ArcaneMaze battle
 * state.
 */
#include "maze/screen/maze_completion.h"

#include "battle/modes/battle_completion.h"
#include "engine/task/wait.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/maze/maze_runtime_data.h"

namespace Velkar {

Engine::Task<> CompleteBattleArcaneMaze(std::shared_ptr<BattleCompletion> completion,
                                        std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndMazeBattleResponse> record = co_await server->WaitEndMazeBattle();
    // The code below dereferences record without another test, so a missing record has to end the
    // step here.
    if (co_await completion->LeftWithoutRecord(server, record)) co_return;
    completion->ApplyReports(record->moreResponse);
    completion->MergeEnvelope(*record);
    completion->ReportEarned(record->rewards, "f_battle_arcane_maze");
    auto data = std::make_shared<PopupResultArcaneMazeData>();
    completion->FillCommon(*data, BattleState::ArcaneMaze, core->isPlayerWin);
    data->DictReward = record->rewards;
    // The answer is kept until the screens are closed, because SuggestionSteps acts on it last.
    const int answer = co_await completion->ShowResult(data);

    // The run's heroes carry their health on; the slot's status and the queued actions wait for
    // the maze screen to be on top again.
    MazeUtil::ApplyBattleEnd(MazeRun::Get(),
                             server->arcaneMazeData ? server->arcaneMazeData->slotData : nullptr,
                             *record, ArcaneMazeRuntimeData::TryInstance());
    // The delay comes before the camera is switched off and the screens close.
    co_await Engine::Delay(BattleCompletion::kModeScreensDelayMs);
    completion->Screens().SetBattleCamera(false);
    completion->Screens().Close({});
    co_await completion->SuggestionSteps(answer, false);
}

void RegisterMazeCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::ArcaneMaze, &CompleteBattleArcaneMaze);
}

}  // namespace Velkar
