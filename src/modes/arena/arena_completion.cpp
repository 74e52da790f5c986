/*
 * Finishes an arena battle: the server's record is written to the save, the inventory and the core
 * first, and the result popup is built from it afterwards. The opponents for the next match are
 * handed to the arena screen before the popup opens, so they are ready when the player returns.
 */
#include "modes/arena/arena_completion.h"

#include "battle/modes/battle_completion.h"
#include "modes/arena/scene_arena.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

namespace {

// The inventory id under which the arena ticket count is stored.
constexpr std::string_view kArenaTicket = "CUR7";

}  // namespace

Engine::Task<> CompleteBattleArena(std::shared_ptr<BattleCompletion> completion,
                                   std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndArenaBattleResponse> record = co_await server->WaitEndArenaBattle();
    // Past this line record is dereferenced freely, so a missing one must end the step here.
    if (co_await completion->LeftWithoutRecord(server, record)) co_return;
    User* save = BattleData::TrySave();
    if (save != nullptr && save->pvp) {
        save->pvp->arenaElo = record->pvpElo;
        // The history is replaced only when the record carries one; otherwise the saved list
        // stays.
        if (record->history) save->pvp->history = *record->history;
        save->pvp->freeTicket = record->freeTicket;
    }
    if (ServerManager::HasInstance()) {
        // Sets the count from the record's ticket value.
        ServerManager::Instance().UpdateInventoryItem(std::string(kArenaTicket),
                                                      static_cast<float>(record->ticket));
    }
    completion->MergeEnvelope(*record);
    completion->ApplyReports(record->moreResponse);
    // Only a won battle counts for this quest check.
    if (core->isPlayerWin) completion->CheckRemainHeroQuest(record->ultimateHero);

    auto data = std::make_shared<PopupResultPvpData>();
    completion->FillCommon(*data, BattleState::Pvp, core->isPlayerWin);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    data->AtkEloChange = record->atkEloChange;
    data->DefEloChange = record->defEloChange;
    // Without opponent data the popup keeps the default values of EnemyPvpData.
    if (server->enemyPvpData) {
        data->EnemyPvpData = {.userId = server->enemyPvpData->userId,
                              .nickName = server->enemyPvpData->nickName,
                              .avatarId = server->enemyPvpData->avatarId,
                              .currentLevel = server->enemyPvpData->currentLevel,
                              .pvpElo = server->enemyPvpData->pvpElo};
    }
    data->piggyBankPoint = record->rewardPiggyBank;
    data->flashSale = record->flashSale;
    core->defEloChange = record->defEloChange;
    core->atkEloChange = record->atkEloChange;
    completion->UpdateTriggerOffers(record->listTriggerOffer);
    if (SceneArena* arena = SceneArena::Instance()) {
        // A record without new opponents empties the list instead of leaving the old ones, and the
        // flag tells the arena screen to refresh.
        arena->ListFindEnemy = record->resultFindMatch.value_or(std::vector<Ref<UserPvpData>>{});
        arena->IsNeedRefreshEnemy = true;
    }
    // Only continuing has a step here; every other answer takes it too, so that a finished battle
    // always has a way out.
    (void)co_await completion->ShowResult(data);
    // The scene is looked up again because it may have gone while the popup was open.
    if (SceneArena* arena = SceneArena::Instance()) arena->GetNode()->SetActive(true);
    completion->Screens().Close({});
    completion->Screens().SetBattleCamera(false);
}

void RegisterArenaCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::Pvp, &CompleteBattleArena);
}

}  // namespace Velkar
