/*
 * Runs the steps that follow a prize hunt battle, from the server's end record to the next screen.
 * CompleteBattlePrizeHunt waits for the record on the battle socket, books its items and a win
 * into the save, then shows the result popup and waits for the answer. After that it reopens the
 * matching screen, which either rests in the room or searches again at once. A socket error or a
 * failed record ends the run before anything is booked.
 */
#include "modes/prizehunt/prizehunt_completion.h"

#include "battle/modes/battle_completion.h"
#include "modes/prizehunt/prizehunt_find_opponent_scene.h"
#include "modes/prizehunt/prizehunt_rules.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

namespace {

constexpr int kPrizeHuntHttpCode = 400;

}  // namespace

Engine::Task<> CompleteBattlePrizeHunt(std::shared_ptr<BattleCompletion> completion,
                                       std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndPzBattleResponse> record = co_await server->WaitEndPzBattle();
    completion->CloseSocket(*server);
    if (co_await completion->SocketErrorStep(server, kPrizeHuntHttpCode)) co_return;
    // Two failures share this branch: no record at all, shown with the fixed code and message, and
    // a record carrying its own error. Neither reaches the result popup or the way back to the
    // room.
    if (!record || !record->error.empty()) {
        co_await completion->Screens().ShowErrorBox(
            kPrizeHuntHttpCode, record ? record->status : BattleCompletion::kNoRecordErrorCode,
            record ? record->error : std::string(BattleCompletion::kNoRecordMessage));
        completion->Screens().Close(std::string(BattleCompletion::kTeamBuffPopup));
        completion->CloseBattleScreen();
        co_return;
    }
    core->isPlayerWin = record->playerWin;
    if (record->items) {
        User* save = BattleData::TrySave();
        for (const auto& [id, amount] : *record->items) {
            // An item the save does not list yet gets an entry of 0 first, so the id is present
            // when UpdateInventoryItem runs.
            if (save != nullptr && save->inventory && !save->inventory->items.Contains(id))
                save->inventory->items.Set(id, 0);
            if (ServerManager::HasInstance())
                ServerManager::Instance().UpdateInventoryItem(id, amount);
        }
    }
    completion->ApplyReports(record->moreResponse);
    if (record->playerWin) {
        const std::string roomId = PrizeHuntFindOpponentScene::CurrentRoomId();
        User* save = BattleData::TrySave();
        if (!roomId.empty() && save && save->prizeHunt)
            PrizeHuntRules::CountWin(*save->prizeHunt, roomId);
    }
    completion->UpdateTriggerOffers(record->listTriggerOffer);

    // The combat powers come from the data the battle began with; the other opponent details come
    // from the end record.
    const Simulation::InitData& init = server->simulateBattleData.initData;
    auto data = std::make_shared<PopupResultPzData>();
    completion->FillCommon(*data, BattleState::PrizeHunt, record->playerWin);
    data->BetChange = Item(record->itemBetId, record->playerBetModify);
    data->EnemyBetChange = Item(record->itemBetId, record->enemyBetModify);
    data->enemyAvatar = record->enemyAvatarId;
    data->enemyLevel = record->enemyLevel;
    data->enemyNickName = record->enemyNickName;
    data->TotalEnemyCp = init.enemyData.combatPower;
    data->TotalPlayerCp = init.playerData.combatPower;
    data->feePercent = record->feePercent;
    data->feeValue = record->feeNumber;
    data->totalEarned = record->playerEarned;
    const int answer =
        ResultFollowUp::Normalise(co_await completion->ShowResult(data), ResultAnswer::NEXT);
    completion->CloseBattleScreen();
    completion->Screens().SetBattleCamera(false);
    // Back to the room of the battle: the screen remembers it. "Next opponent" searches again.
    auto room = std::make_shared<PrizeHuntFindOpponentData>();
    // The room config stays empty on purpose: PrizeHuntFindOpponentScene::OnActive then fills it
    // from the last room visited, and JoinRoom reads findOnJoin once the join succeeds.
    room->findOnJoin = answer == ResultAnswer::NEXT;
    if (SceneManager* scenes = SceneManager::TryInstance())
        Engine::RunDetached(
            scenes->AsyncView(std::string(PrizeHuntFindOpponentScene::kScene), true, room),
            "the prize-hunt matching after a battle");
}

void RegisterPrizeHuntCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::PrizeHunt, &CompleteBattlePrizeHunt);
}

}  // namespace Velkar
