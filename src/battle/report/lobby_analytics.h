// The battle-start analytics event of the lobby, and the formation texts that the start and
// the end of a battle report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "records/battle/battle_enums.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

class EventEndBattle;
struct User;

namespace LobbyAnalytics {

// "id-level-star;" for every present hero, in slot order.
std::string LogFormation(const CharacterInfoList& formation);
// Every present hero's id followed by "equipmentId-level-" per piece, then ";".
std::string LogFormationEquipment(const CharacterInfoList& formation);
// The level name of a battle that starts ("start_PVE_stage_1005"); none for kinds that report
// no start (the light and dark towers among them).
std::optional<std::string> StartLevelName(BattleState state, TowerType tower, int nextAreaStage,
                                          const User* save);
// The level name of a finished battle by the core's battle kind ("win_PVE_stage_3012",
// "lose_HumanTower_14"); `towerType` is the tower's lower-case name. None for kinds that report
// no end (the prize hunt, the light and dark towers).
std::optional<std::string> EndLevelName(BattleState state, bool won, const std::string& towerType,
                                        int currentAreaStage, const User* save);
// Fills what every battle's end event reports: the player and the arena rating and, while the
// battle core runs, both teams' power, their formations and the player's gear (the enemy's gear
// too when `enemyGear`). False without a battle core: the caller has the power from elsewhere.
bool FillEndOfBattle(EventEndBattle& event, const User* save, bool enemyGear);
// Refreshes the battle pass in the background and reports the start with both teams' power,
// the player's formation and gear and the arena rating.
void AnalyticStarBattle(BattleState state, TowerType tower, std::int64_t playerCp);

}  // namespace LobbyAnalytics
}  // namespace Velkar
