// The lobby's working record for one opening, built from what the opener handed over: the
// formation this mode stores, the enemy team, the heroes the player may use, the title, the
// scenery and the display options of the battle kind.
#pragma once

#include <string>
#include <vector>

#include "battle_view/lobby/lobby_rules.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/lobby_data.h"
#include "services/roster/sorter.h"

namespace Velkar {

struct TowerInfo;
struct User;

struct LobbyInternalData {
    explicit LobbyInternalData(const LobbyViewData& view);

    BattleState battleState = BattleState::BossLoop;
    Formation playerFormation;
    CharacterInfoList enemyFormation;
    HeroTable playerHeroes;
    // A mode that fixes the hero list's order instead of the player's stored choice.
    bool overideSorter = false;
    SortStyle sortType = SortStyle::Power;
    bool lockFaction = false;
    TowerType towerType = TowerType::All;
    bool applyHp = false;
    bool applyCD = false;
    // The run's relics raise the shown power (maze, grand adventure).
    bool applyRelic = false;
    std::vector<std::string> listRelic;
    // The tokens hunter's row of faction tokens.
    bool showItemFollowRace = false;
    bool applyTitle = true;
    std::string titleString;
    int enviromentId = -6;
    std::vector<std::string> priorityList;
    std::vector<std::string> requireList;
    bool showCharacterInfo = true;
    // Campaign: the stage to fight.
    int areaStage = 0;
    std::string bossId;
    std::string IdStage;
    UserPvpData enemyPvpData;
    FriendFormationResponse friendPvpData;
    TokensHunterEnemyData tokenPvpData;
    Ref<MazeSlotData> mazeSlotData;
    bool IsNeedLoadMap = false;
};

// The save's record of a tower (under its lower-case name); null when the save has none.
TowerInfo* TowerRecord(const User& save, TowerType type);

}  // namespace Velkar
