// What the prize hunt's search brings: the opponent matched and the battle the server fought,
// which the battle core replays; and the open-data of the matching screen.
#pragma once

#include <memory>

#include "battle/protocol/battle_messages.h"
#include "engine/task/task.h"
#include "records/battle/battle_end_records.h"
#include "records/modes/prizehunt_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

class RocketServer;

// The end of a search: `success` false when nobody was found.
struct FindPzBattleResponse : WsResponse {
    bool success = false;
    UserPrizeHuntData enemy;
    Simulation::BattleData battle;
    VELKAR_RECORD_DERIVED(FindPzBattleResponse, WsResponse, success, enemy, battle)
};

// Waits on `channel` (alive for the wait) for the result of the search started with
// StartFindPzBattle; null when the connection was lost first.
Engine::Task<std::shared_ptr<FindPzBattleResponse>> FindPzBattle(RocketServer* channel);

class PrizeHuntFindOpponentData : public Data {
public:
    RoomConfig roomConfig;
    // Brought back by "Next opponent": the search starts as soon as the room is joined.
    bool findOnJoin = false;
};

}  // namespace Velkar
