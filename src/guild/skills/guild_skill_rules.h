// The rules of guild skills: prices, unlocks, level caps, reset refunds and their stat bonuses.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "guild/guild_utilitites.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct GuildSkillResponse;

// Guild skills as a bonus source of the combat-power calculator: each skill adds its percent
// stats to the heroes of its range while the player is in a guild.
class GuildBonusAdder {
public:
    // Over another team's list, which carries that team's own guild: it counts whether or not
    // the local player is in a guild.
    explicit GuildBonusAdder(std::vector<Engine::Ref<GuildSkillResponse>> data);
    // Over the save's own list, which counts only while the player is in a guild.
    static std::shared_ptr<GuildBonusAdder> BuildFromSave();

    void AddToTotal(std::vector<BonusStat>& totalPlus,
                    std::vector<BonusStat>& totalPercentBonus) const;
    void AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>& totalPlus,
                             std::vector<BonusStat>& totalPercentBonus) const;
    void AddToTotalWithRace(RaceCharacterType raceType, std::vector<BonusStat>& totalPlus,
                            std::vector<BonusStat>& totalPercent) const;

private:
    // The list it counts: its own copy for another team, the save's list itself for the player,
    // so a skill learnt later counts at once.
    const std::vector<Engine::Ref<GuildSkillResponse>>& Skills() const;

    std::vector<Engine::Ref<GuildSkillResponse>> data;
    bool ownSave = false;
};

}  // namespace Velkar
