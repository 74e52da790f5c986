// The maze battle pass as the server describes it: the season's reward sets and level rows, and
// the requests and answers of choosing a set and claiming. The player's own pass record,
// `MazeBattlePassDataResponse`, travels with the shop's tabs and lives with the shop records.
#pragma once

#include <string>
#include <vector>

#include "records/net/base_response.h"
#include "records/shop/store_wire.h"

namespace Velkar {

// A boss row of the season; sent by the server and kept, but the client reads nothing of it.
struct MazeBattlePassBossConfig {
    std::string stage;
    std::string point;
    VELKAR_RECORD(MazeBattlePassBossConfig, stage, point)
};

// One level of one reward set. Its level is its place among the rows of its set, not `level`.
// Rewards are item lists in the compact text form ("id-amount;id-amount").
struct MazeBattlePassRewardConfig {
    int setNumber = 0;
    std::string level;
    int point = 0;
    std::string normalReward;
    std::string premiumReward;
    bool showEffect = false;
    VELKAR_RECORD(MazeBattlePassRewardConfig, setNumber, level, point, normalReward, premiumReward,
                  showEffect)
};

// A choosable reward set, known by its place in the list. `stage` is the campaign stage
// (area x 1000 + stage) needed to pick it; `reward` is the item id that stands for the set.
struct MazeBattlePassSetRewardConfig {
    std::string setNumber;
    int stage = 0;
    std::string reward;
    VELKAR_RECORD(MazeBattlePassSetRewardConfig, setNumber, stage, reward)
};

struct MazeBattlePassConfigResponse : BaseResponse {
    // Members are named as the tables of the wire, after their row types.
    std::vector<Velkar::MazeBattlePassBossConfig> MazeBattlePassBossConfig;
    std::vector<Velkar::MazeBattlePassRewardConfig> MazeBattlePassRewardConfig;
    std::vector<Velkar::MazeBattlePassSetRewardConfig> MazeBattlePassSetRewardConfig;
    VELKAR_RECORD_DERIVED(MazeBattlePassConfigResponse, BaseResponse, MazeBattlePassBossConfig,
                          MazeBattlePassRewardConfig, MazeBattlePassSetRewardConfig)
};

// The chosen set's place in the set list.
struct MazeBattlePassSetRewardRequest {
    int setNumber = 0;
    VELKAR_RECORD(MazeBattlePassSetRewardRequest, setNumber)
};

// The claim's answer; the client goes by the envelope's rewards and fetches the record anew.
struct ClaimMazeBattlePassDataResponse : BaseResponse {
    Ref<MazeBattlePassDataResponse> battlePass;
    VELKAR_RECORD_DERIVED(ClaimMazeBattlePassDataResponse, BaseResponse, battlePass)
};

}  // namespace Velkar
