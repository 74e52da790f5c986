/*
 * Looks up factions in the config tables and hands them, or the heroes themselves, to the buff and
 * power calculators, keeping no state between calls. A missing table or row and a failed power
 * calculation end in a default value instead of an error.
 */
#include "battle_view/lobby/lobby_team.h"

#include <exception>

#include "battle/logic/team_buff_manager.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "services/battle_model/battle_data.h"
#include "services/power/combat_power.h"

namespace Velkar::LobbyTeam {

RaceCharacterType RaceOf(const std::string& heroId) {
    const ConfigAll* config = BattleData::TryConfig();
    const auto* row = config ? config->FollowerCharacterRef.Find(heroId) : nullptr;
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

std::vector<std::string> TeamBuffIds(const CharacterInfoList& team) {
    std::vector<RaceCharacterType> races;
    // An empty slot adds no race, while a hero without a row still adds Unknown.
    for (const auto& hero : team) {
        if (hero) races.push_back(RaceOf(hero->CharacterId));
    }
    if (races.empty()) return {};
    TeamBuffManager buffs;
    buffs.CheckTeamBuff(races);
    return buffs.ListBuffId();
}

std::int64_t TeamPower(const CharacterInfoList& team, const BonusAdderList* adders) {
    std::vector<const CharacterInfo*> heroes;
    // Empty slots stay in as null, so a hero's index here is still its slot.
    for (const auto& hero : team) heroes.push_back(hero ? hero.TryGet() : nullptr);
    try {
        return CalculatorCombatPower::CalculatorCombatPowerTeam(heroes, adders);
    } catch (const std::exception& error) {
        // A hero the tables do not know counts nothing rather than hiding the lobby.
        Engine::LogWarning(Engine::LogChannel::Battle, "a team's power is unknown: {}",
                           error.what());
        return 0;
    }
}

}  // namespace Velkar::LobbyTeam
