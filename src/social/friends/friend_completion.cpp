/*
 * Finishes a friendly battle: closes the battle socket, then either leaves with an error or
 * applies the server's end record and shows the result popup, and in both cases asks for the idle
 * battle again. RegisterFriendCompletion hooks this step to BattleState::Friend, so it has to run
 * before such a battle ends.
 */
#include "social/friends/friend_completion.h"

#include "battle/modes/battle_completion.h"

namespace Velkar {

Engine::Task<> CompleteBattleFriend(std::shared_ptr<BattleCompletion> completion,
                                    std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    completion->CloseSocket(*server);
    const std::optional<EndFriendBattleResponse> record =
        server->simulateBattleData.endData.endFriendBattleResponse;
    // A missing record and one with an error text both end here; code and text come from the
    // record if there is one, else from BattleCompletion's constants.
    if (!record || !record->error.empty()) {
        co_await completion->LeaveWithError(
            record ? record->status : BattleCompletion::kNoRecordErrorCode,
            record ? record->error : std::string(BattleCompletion::kNoRecordMessage));
        core->RequestIdleBattle(true, false);
        co_return;
    }
    completion->ApplyReports(record->moreResponse);
    auto data = std::make_shared<PopupResultFriendData>();
    completion->FillCommon(*data, BattleState::Friend, core->isPlayerWin);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    // Without friendPvpData the popup data keeps its default enemy name and picture.
    if (server->friendPvpData) {
        data->enemyNickName = server->friendPvpData->nickName;
        data->enemyAvatar = server->friendPvpData->avatarId;
    }
    // Only continuing has a step here; every other answer takes it too.
    (void)co_await completion->ShowResult(data);
    completion->Screens().Close({});
    completion->Screens().SetBattleCamera(false);
    core->RequestIdleBattle(true, false);
}

void RegisterFriendCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::Friend, &CompleteBattleFriend);
}

}  // namespace Velkar
