// What the prize hunt's search brings: the opponent matched and the battle the server fought,
// which the battle core replays; and the open-data of the matching screen.
#pragma once

#include <memory>

#include "battle/protocol/battle_messages.h"
#include "records/battle/battle_end_records.h"
#include "records/modes/prizehunt_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

// The end of a search, read by RocketServer::FindPzBattle: `success` false when nobody was
// found.
struct FindPzBattleResponse : WsResponse {
    bool success = false;
    UserPrizeHuntData enemy;
    Simulation::BattleData battle;
    VELKAR_RECORD_DERIVED(FindPzBattleResponse, WsResponse, success, enemy, battle)
};

class PrizeHuntFindOpponentData : public Data {
public:
    RoomConfig roomConfig;
    // Brought back by "Next opponent": the search starts as soon as the room is joined.
    bool findOnJoin = false;
};

}  // namespace Velkar
