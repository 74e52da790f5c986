// Configuration rows of the challenge mode.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// The kind of test behind a star. What it tests against is not part of the enum but stands in the
// `value` text paired with each condition.
enum class ChallengeCondition {
    FinishBattle = 0,
    AllSurvive = 1,
    OnlyRace = 2,
    HaveRace = 3,
    BeforeTime = 4,
    TotalChar = 5,
    LimitActiveSkillTime = 6,
    WithEquipmentType = 7,
    HaveCharAND = 8,
    HaveCharOR = 9,
};
// Repeats the enumerators in numeric order; a new condition belongs in both places.
VELKAR_ENUM(ChallengeCondition, FinishBattle, AllSurvive, OnlyRace, HaveRace, BeforeTime, TotalChar,
            LimitActiveSkillTime, WithEquipmentType, HaveCharAND, HaveCharOR)

struct ChallengeConfig {
    int resetAfterDays = 0;
    VELKAR_RECORD(ChallengeConfig, resetAfterDays)
};

struct ChallengeStageConfig {
    // A number, while `challengeID` below is text. `difficulty` is the only member the two rows
    // share.
    int stageID = 0;
    int difficulty = 0;
    VELKAR_RECORD(ChallengeStageConfig, stageID, difficulty)
};

// A challenge stage: its enemies ("hero-levelFactor;...") and its three star conditions.
struct ChallengeDetailConfig {
    std::string challengeID;
    int difficulty = 0;
    std::string enemies;
    // A condition that is never filled in stays `FinishBattle`, which is also a real condition, so
    // the two cases look alike.
    ChallengeCondition condition1 = ChallengeCondition::FinishBattle;
    // Kept as text because its meaning depends on `condition1`; read the condition first, then
    // parse the value to suit it. The other two pairs work the same way.
    std::string value1;
    ChallengeCondition condition2 = ChallengeCondition::FinishBattle;
    std::string value2;
    ChallengeCondition condition3 = ChallengeCondition::FinishBattle;
    std::string value3;
    VELKAR_RECORD(ChallengeDetailConfig, challengeID, difficulty, enemies, condition1, value1,
                  condition2, value2, condition3, value3)
};

// A star milestone; `rewards` is item-list text.
struct ChallengeRewardConfig {
    int starRequire = 0;
    std::string rewards;
    VELKAR_RECORD(ChallengeRewardConfig, starRequire, rewards)
};

}  // namespace Velkar
