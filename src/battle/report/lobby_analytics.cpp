/*
 * Builds the level names, formation texts and event fields that describe a battle's start and end.
 * The start path first asks for a level name and, without one, leaves before anything is refreshed
 * or logged. Both paths read the teams from the running `CoreManager` and the rating from the
 * save, and both cope with either being absent by leaving the related fields as they were. The end
 * path only fills the event it is given; logging it is left to the caller.
 */
#include "battle/report/lobby_analytics.h"
#include "net/endpoints/shop/store_requests.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "battle/core/core_manager.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/text/letter_case.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/area_manager.h"

namespace Velkar::LobbyAnalytics {
namespace {

// Gives only the prefix; `StartLevelName` appends the floor count. An empty result makes the
// battle go unreported.
std::optional<std::string> TowerName(TowerType tower) {
    switch (tower) {
        case TowerType::All:
            return "start_WorldTower_";
        case TowerType::Human:
            return "start_HumanTower_";
        case TowerType::Beast:
            return "start_BeastTower_";
        case TowerType::Machine:
            return "start_MachineTower_";
        default:
            return std::nullopt;
    }
}

// The save keeps each tower under its lower-case name.
int TowerFloors(const User* save, TowerType tower) {
    // No save, no tower record, no entry for this tower and a null entry all count as 0 floors, so
    // a level name can still be built, such as "start_HumanTower_0".
    if (!save || !save->tower) return 0;
    const std::string key = Engine::ToLowerAscii(Engine::EnumName(tower));
    const auto* info = save->tower->towerInfos.Find(key);
    // `Find` yields a pointer to the stored pointer, so both are tested before the floors are
    // read.
    return info && *info ? (*info)->floors : 0;
}

}  // namespace

std::string LogFormation(const CharacterInfoList& formation) {
    std::string text;
    for (const auto& hero : formation) {
        // A hero "a" at level 40 with 5 stars gives "a-40-5;". An empty slot leaves no mark, so
        // the text does not tell which slot a hero stood in.
        if (hero) text += fmt::format("{}-{}-{};", hero->CharacterId, hero->Level, hero->Star);
    }
    return text;
}

std::string LogFormationEquipment(const CharacterInfoList& formation) {
    std::string text;
    for (const auto& hero : formation) {
        if (!hero) continue;
        text += hero->CharacterId;
        // Hero "a" with piece 20 at level 3 and piece 31 at level 1 gives "a20-3-31-1-;", and a
        // hero without gear gives "a;".
        for (const EquipmentInfo& piece : hero->Equipments) {
            text += fmt::format("{}-{}-", piece.equipmentId, piece.level);
        }
        text += ";";
    }
    return text;
}

// `nextAreaStage` matters only to the boss loop, `tower` and `save` only to the tower; the other
// kinds have fixed names.
std::optional<std::string> StartLevelName(BattleState state, TowerType tower, int nextAreaStage,
                                          const User* save) {
    switch (state) {
        case BattleState::BossLoop:
            return "start_PVE_stage_" + std::to_string(nextAreaStage);
        case BattleState::Tower: {
            const auto name = TowerName(tower);
            // Tested before the dereference below, which is undefined on an empty optional.
            if (!name) return std::nullopt;
            return *name + std::to_string(TowerFloors(save, tower));
        }
        case BattleState::Challenge:
            return "start_challenge";
        case BattleState::Pvp:
            return "start_battleArena";
        case BattleState::TokensHunter:
            return "start_token_hunter";
        case BattleState::Friend:
            return "start_friend_battle";
        // The three boss kinds share one name, so the level name alone does not tell them apart.
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss:
            return "start_ShadowHunt";
        default:
            return std::nullopt;
    }
}

// Unlike the start name, this one takes the current stage and gets the tower as text. Friend
// battles and hero trials ignore `won` and carry no win or lose prefix.
std::optional<std::string> EndLevelName(BattleState state, bool won, const std::string& towerType,
                                        int currentAreaStage, const User* save) {
    const std::string outcome = won ? "win_" : "lose_";
    switch (state) {
        case BattleState::BossLoop:
            return outcome + "PVE_stage_" + std::to_string(currentAreaStage);
        case BattleState::Tower: {
            constexpr std::pair<TowerType, const char*> kTowers[] = {
                {TowerType::All, "WorldTower_"},
                {TowerType::Human, "HumanTower_"},
                {TowerType::Beast, "BeastTower_"},
                {TowerType::Machine, "MachineTower_"}};
            for (const auto& [tower, name] : kTowers) {
                // Compares exactly against the lower-cased enum name, the same form `TowerFloors`
                // uses as its key, so a capitalised `towerType` matches nothing and ends at the
                // empty result below.
                if (Engine::ToLowerAscii(Engine::EnumName(tower)) == towerType)
                    return outcome + name + std::to_string(TowerFloors(save, tower));
            }
            return std::nullopt;
        }
        case BattleState::Pvp:
            return outcome + "battleArena";
        case BattleState::TokensHunter:
            return outcome + "TokensHunter";
        case BattleState::Friend:
            return "end_friend_battle";
        case BattleState::ArcaneMaze:
            return outcome + "ArcaneMaze";
        case BattleState::HeroTrial:
            return "end_hero_trial";
        case BattleState::GrandAdventure:
            return outcome + "GrandAdventure";
        default:
            return std::nullopt;
    }
}

// The player's id and rating are written before the core is looked up, so a false result still
// leaves them filled while power, formations and gear stay untouched.
bool FillEndOfBattle(EventEndBattle& event, const User* save, bool enemyGear) {
    event.current_player_id = save ? save->id : std::string();
    if (save && save->pvp) event.current_player_elo_end = save->pvp->arenaElo;
    const CoreManager* core = CoreManager::TryInstance();
    if (!core) return false;
    event.current_player_cp_end = core->totalPlayerCp;
    event.enemy_cp_end = core->totalEnemyCp;
    event.current_player_formation_detail_end = LogFormation(core->ListPlayerFormation);
    event.current_player_equipment_detail_end = LogFormationEquipment(core->ListPlayerFormation);
    event.enemy_formation_detail_end = LogFormation(core->ListEnemyFormation);
    // Only the enemy's gear is optional; the enemy's power and formation are filled above in
    // either case.
    if (enemyGear)
        event.enemy_equipment_detail_end = LogFormationEquipment(core->ListEnemyFormation);
    return true;
}

void AnalyticStarBattle(BattleState state, TowerType tower, std::int64_t playerCp) {
    const User* save = GameData::TrySave();
    const auto levelName =
        StartLevelName(state, tower, AreaManager::Instance().NextAreaStage(), save);
    // Leaves before the refresh as well, so a battle kind without a start name triggers neither
    // the request nor the event.
    if (!levelName) return;
    // The result is discarded, so the event below does not depend on the refresh, and without a
    // server manager it is skipped while the event is still logged.
    if (ServerManager::HasInstance()) (void)StoreRequests::RefreshBattlePass({});
    EventStartBattle event;
    event.level_name = *levelName;
    event.cp_start = playerCp;
    // Without a core the event still goes out, with the player's power taken from the argument and
    // the enemy power and both texts at their defaults.
    if (const CoreManager* core = CoreManager::TryInstance()) {
        event.cp_enemy_start = core->totalEnemyCp;
        event.formation_detail_start = LogFormation(core->ListPlayerFormation);
        event.equipment_detail_start = LogFormationEquipment(core->ListPlayerFormation);
    }
    if (save && save->pvp) event.elo_start = save->pvp->arenaElo;
    AnalyticManager::LogEvent(event);
}

}  // namespace Velkar::LobbyAnalytics
