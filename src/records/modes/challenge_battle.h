// The challenge battle on the realtime channel: the start of a stage's replayed fight and the
// end record that comes with its replay.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"
#include "records/battle/battle_end_records.h"
#include "records/battle/battle_enums.h"

namespace Velkar {

// The start of a challenge stage's battle: the stage, its definition and the team sent in.
struct SendInitChallengeBattle {
    BattleState state = BattleState::Challenge;
    int stageId = 0;
    std::string challengeId;
    std::vector<std::string> formation;
    VELKAR_RECORD(SendInitChallengeBattle, state, stageId, challengeId, formation)
};

// The end of a challenge battle. The stars are judged by the client afterwards.
struct EndChallengeBattleResponse : BaseResponse {
    Ref<BattleResponse> moreResponse;
    bool isPlayerWin = false;
    int stageId = 0;
    VELKAR_RECORD_DERIVED(EndChallengeBattleResponse, BaseResponse, moreResponse, isPlayerWin,
                          stageId)
};

}  // namespace Velkar
