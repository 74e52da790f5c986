// The built-in data resource that the first scene loads: the team bonuses as the client ships
// them, apart from the configuration's rows of the same name.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar::RawData {

struct TeamBuffConfig {
    std::string Id;
    int TotalHeroes = 0;
    std::string Condition;
    std::string StatType;
    float StatValue = 0;
    VELKAR_RECORD(TeamBuffConfig, Id, TotalHeroes, Condition, StatType, StatValue)
};

struct TeamBuff {
    std::vector<TeamBuffConfig> ConfigData;
    VELKAR_RECORD(TeamBuff, ConfigData)
};

struct RawDataModel {
    std::string ResourcesPath;
    TeamBuff TeamBuffData;
    VELKAR_RECORD(RawDataModel, ResourcesPath, TeamBuffData)
};

}  // namespace Velkar::RawData
