// Configuration rows of breeding and egg boxes.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// One breeding group: row g serves heroes of group (star - 1) / 2.
struct BreedBoxConfig {
    int group = 0;
    std::string starRequire;
    std::string cost;
    std::string percenType;
    int percentX2Box = 0;
    VELKAR_RECORD(BreedBoxConfig, group, starRequire, cost, percenType, percentX2Box)
};

// Early unlock fees of locked egg boxes.
struct LockingEggBoxConfig {
    int lockingTime = 0;
    int unitVelkPerHour = 0;
    int cost = 0;
    int baseFee = 0;
    VELKAR_RECORD(LockingEggBoxConfig, lockingTime, unitVelkPerHour, cost, baseFee)
};

// Extra double-box chance of a hero already bred `mintTimes` times.
struct DropBoxX2Config {
    int mintTimes = 0;
    int dropsRateExtra = 0;
    VELKAR_RECORD(DropBoxX2Config, mintTimes, dropsRateExtra)
};

}  // namespace Velkar
