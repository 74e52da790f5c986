/*
 * Builds the start message for each kind of replayed battle and passes the mode's own data to the
 * socket handler once the battle has started. A constructor first moves its argument into a
 * member, then copies what the message needs from that member into the start record.
 * InitDataPayload writes the record as it stands at the time of the call, so changes to it must
 * come before the payload is taken. The handler receives copies, which leaves the requestor's own
 * data readable afterwards.
 */
#include "battle/modes/simulate_requestors.h"

#include "battle/protocol/battle_socket_handler.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

namespace {

constexpr std::string_view kArenaTicket = "CUR7";
constexpr std::string_view kArenaRefreshKey = "timeResetArena";

// Lets a constructor set the battle kind in its initializer list; the other fields keep the
// record's defaults until the constructor body fills those its mode uses.
SendInitBattle StartRecord(BattleState state) {
    SendInitBattle record;
    record.state = state;
    return record;
}

}  // namespace

ArenaSimulateRequestor::ArenaSimulateRequestor(UserPvpData pvpData, bool piggyBank)
    : localData(std::move(pvpData)), data(StartRecord(BattleState::Pvp)) {
    // Read from localData because pvpData has already been moved from.
    data.enemyId = localData.userId;
    data.piggyBankUnlock = piggyBank;
}

std::string ArenaSimulateRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

void ArenaSimulateRequestor::OnStartBattleComplete(BattleSocketHandler& socketHandler) {
    // A copy and not a move, since EnemyName and EnemyAvatarId keep reading localData.
    socketHandler.enemyPvpData = localData;
    if (ServerManager::HasInstance())
        ServerManager::Instance().OnQuestActivity.Emit("StartArenaBattle", 1);
    // Without a save, or without its pvp part, no spending is reported. With freeTicket at 0 one
    // ticket is reported as spent; at 1 or more nothing is. This is a report and changes no
    // balance here.
    const User* save = BattleData::TrySave();
    if (save != nullptr && save->pvp && save->pvp->freeTicket < 1)
        AnalyticManager::AnalyticSpendCurrency(DicItem{{std::string(kArenaTicket), 1.0f}},
                                               "f_arena");
    // Storing the moment ends any running wait of the opponent list's refresh button, under the
    // device's key the list reads, shared by every account.
    if (TimeManager::HasInstance()) {
        // The time is stored as the decimal text of the UTC tick count, so a reader has to parse
        // it back into a number.
        if (auto* preferences = GameData::TryPreferences())
            preferences->SetString(kArenaRefreshKey,
                                   std::to_string(TimeManager::Instance().GetTickUtcNow()));
    }
}

TokenHunterSimulateRequestor::TokenHunterSimulateRequestor(TokensHunterEnemyData pvpData,
                                                           std::vector<std::string> formation)
    : localData(std::move(pvpData)), data(StartRecord(BattleState::TokensHunter)) {
    data.enemyId = localData.enemyId;
    // The formation goes into the start record alone; localData and the socket handler do not
    // receive it.
    data.tokensHunterFormation = std::move(formation);
}

std::string TokenHunterSimulateRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

void TokenHunterSimulateRequestor::OnStartBattleComplete(BattleSocketHandler& socketHandler) {
    socketHandler.enemyThData = localData;
}

FriendSimulateRequestor::FriendSimulateRequestor(FriendFormationResponse pvpData)
    : localData(std::move(pvpData)), data(StartRecord(BattleState::Friend)) {
    data.enemyId = localData.userId;
}

std::string FriendSimulateRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

void FriendSimulateRequestor::OnStartBattleComplete(BattleSocketHandler& socketHandler) {
    socketHandler.friendPvpData = localData;
}

ArcaneMazeSimulateRequestor::ArcaneMazeSimulateRequestor(ArcaneMazeBattleData battleData)
    : localData(std::move(battleData)), data(StartRecord(BattleState::ArcaneMaze)) {
    // Without slot data the record's position stays at its default. With it, the integer cell (3,
    // 5, 0) is sent as (3.0, 5.0, 0.0).
    if (localData.slotData) {
        const Vector3Int& cell = localData.slotData->position;
        data.position = Vector3{static_cast<float>(cell.x), static_cast<float>(cell.y),
                                static_cast<float>(cell.z)};
    }
}

std::string ArcaneMazeSimulateRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

void ArcaneMazeSimulateRequestor::OnStartBattleComplete(BattleSocketHandler& socketHandler) {
    socketHandler.arcaneMazeData = localData;
}

HeroTrailBattleSimulateRequestor::HeroTrailBattleSimulateRequestor(
    int stage, std::vector<HeroBattleRequest> heroes)
    : heroBattles(std::move(heroes)), data(StartRecord(BattleState::HeroTrial)) {
    // The parameter is called heroes so that heroBattles in this body means the member; the list
    // is then held twice, in the member and in the record.
    data.heroTrialStage = stage;
    data.heroes = heroBattles;
}

std::string HeroTrailBattleSimulateRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

GrandSimulateBattleRequestor::GrandSimulateBattleRequestor(std::string level, glm::ivec2 cell)
    : levelId(std::move(level)), position(cell), data(StartRecord(BattleState::GrandAdventure)) {
    // The parameters are named level and cell, unlike in the header, so levelId and position here
    // are the members. Under the header's names this body would read the moved-from string. Cell
    // (4, 7) becomes (4.0, 7.0, 0).
    data.position = {static_cast<float>(position.x), static_cast<float>(position.y), 0};
    data.level = levelId;
}

std::string GrandSimulateBattleRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

// Hands over the cell given at construction, which is the same one the start message carried.
void GrandSimulateBattleRequestor::OnStartBattleComplete(BattleSocketHandler& socketHandler) {
    socketHandler.GrandLevelId = levelId;
    socketHandler.GrandPosition = position;
}

std::vector<HeroBattleRequest> HeroBattleRequests(const std::vector<std::string>& formation) {
    std::vector<HeroBattleRequest> requests;
    // An empty id still gets its entry, so the index equals the slot: {"a", "", "c"} gives indexes
    // 0, 1 and 2, the middle one with an empty id. An empty formation gives an empty list.
    for (size_t i = 0; i < formation.size(); ++i)
        requests.push_back({.index = static_cast<int>(i), .followerId = formation[i]});
    return requests;
}

}  // namespace Velkar
