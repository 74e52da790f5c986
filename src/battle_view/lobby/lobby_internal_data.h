// The lobby's working record for one opening, built from what the opener handed over: the
// formation this mode stores, the enemy team, the heroes the player may use, the title, the
// scenery and the display options of the battle kind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle_view/lobby/lobby_rules.h"
#include "records/campaign/grand_wire.h"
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

// What the lobby asks of the campaign about the battles it owns: the world map's stages, the
// towers' floors and the grand adventure's levels. The campaign answers them from its register;
// an answer left unset is the one the campaign gives while its part is not loaded.
struct LobbyCampaignHooks {
    // A world-map stage's enemy team and scenery; none while the map is not loaded (the lobby
    // then reads the stage's configuration row).
    struct StageTeam {
        CharacterInfoList enemies;
        int scenery = 0;
    };
    std::function<std::optional<StageTeam>(int areaStage)> stageTeam;
    // A tower's scenery, and the enemy team of one of its floors (empty while the towers are
    // not loaded).
    std::function<int(TowerType tower)> towerScenery;
    std::function<CharacterInfoList(TowerType tower, int floor)> towerEnemies;
    // A grand-adventure level as it stands: its relics, heroes, saved formation and the enemies
    // of the current cell; none while the adventure is not loaded.
    struct GrandLevel {
        std::vector<std::string> relics;
        CharacterInfoList heroes;
        std::vector<std::string> formation;
        CharacterInfoList enemies;
    };
    std::function<std::optional<GrandLevel>(const std::string& levelId)> grandLevel;
    // The level's current cell; the first one while the adventure is not loaded.
    std::function<CellPosition(const std::string& levelId)> grandPosition;
    // The level's stored formation; null when the level has no copy.
    std::function<std::vector<std::string>*(const std::string& levelId)> grandFormation;

    static LobbyCampaignHooks& Current();
};

}  // namespace Velkar
