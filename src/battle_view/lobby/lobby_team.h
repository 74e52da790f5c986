// What the lobby reads off a team without a screen: a hero's faction, the team buffs its
// factions make, and its combat power.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/battle/battle_enums.h"
#include "services/battle_model/character_info.h"
#include "services/power/bonus_adder.h"

namespace Velkar::LobbyTeam {

// The faction the tables give a hero id, or Unknown.
RaceCharacterType RaceOf(const std::string& heroId);

// The team buffs the placed heroes' factions make together.
std::vector<std::string> TeamBuffIds(const CharacterInfoList& team);

// The team's power by the heroes' calculator, with the given bonus sources (null: none).
std::int64_t TeamPower(const CharacterInfoList& team, const BonusAdderList* adders);

}  // namespace Velkar::LobbyTeam
