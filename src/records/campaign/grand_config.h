// Configuration rows of the grand adventure: levels, cell types, maps, cells and their content.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// Relic key to its chance in percent.
struct DictRelicPercent : OrderedMap<std::string, float> {
    using OrderedMap<std::string, float>::OrderedMap;
};

// A numbered level: its maps in play order and what unlocks it.
struct GrandLevelConfig {
    std::string level;
    ListString mapId;
    int unlockStage = 0;
    std::string unlockLevel;
    VELKAR_RECORD(GrandLevelConfig, level, mapId, unlockStage, unlockLevel)
};

// What unlocking a cell of one type does.
struct GrandCellTypeConfig {
    std::string cellType;
    bool callServerWhenUnlock = false;
    bool checkReceivedRewardWhenUnlock = false;
    std::string statusWhenReceivedReward;
    bool callServerIfReceivedRewardWhenUnlock = false;
    std::string statusAfterUnlock;
    std::string title;
    std::string content;
    bool isNeedReloadLevelListWhenUnlock = false;
    std::string sprite;
    VELKAR_RECORD(GrandCellTypeConfig, cellType, callServerWhenUnlock,
                  checkReceivedRewardWhenUnlock, statusWhenReceivedReward,
                  callServerIfReceivedRewardWhenUnlock, statusAfterUnlock, title, content,
                  isNeedReloadLevelListWhenUnlock, sprite)
};

// One map grid of the grand adventure.
struct AdventureMap {
    std::string mapId;
    int row = 0;
    int col = 0;
    int campsiteStar = 0;
    int campsiteLevel = 0;
    DictRelicPercent relic;
    ListItemFromConfig rewards;
    int startColumn = 0;
    int startRow = 0;
    VELKAR_RECORD(AdventureMap, mapId, row, col, campsiteStar, campsiteLevel, relic, rewards,
                  startColumn, startRow)
};

// One cell of a map.
struct AdventureCell {
    std::string mapId;
    int column = 0;
    int row = 0;
    std::string type;
    ListString listEnemy;
    float percentHealing = 0;
    ListItemFromConfig rewards;
    VELKAR_RECORD(AdventureCell, mapId, column, row, type, listEnemy, percentHealing, rewards)
};

// An enemy hero that the server places on cells.
struct AdventureEnemy {
    std::string id;
    std::string enemyId;
    int star = 0;
    int level = 0;
    ListString equipments;
    std::string signature;
    std::string artifact;
    VELKAR_RECORD(AdventureEnemy, id, enemyId, star, level, equipments, signature, artifact)
};

struct AdventureEquipment {
    std::string id;
    std::string equipmentId;
    int level = 0;
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    std::string bonusHero;
    VELKAR_RECORD(AdventureEquipment, id, equipmentId, level, bonusFaction, bonusHero)
};

struct AdventureSignature {
    std::string id;
    std::string signatureId;
    int level = 0;
    VELKAR_RECORD(AdventureSignature, id, signatureId, level)
};

struct AdventureArtifact {
    std::string id;
    std::string artifactId;
    int level = 0;
    VELKAR_RECORD(AdventureArtifact, id, artifactId, level)
};

VELKAR_CUSTOM_JSON(DictRelicPercent)

}  // namespace Velkar
