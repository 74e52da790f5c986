/*
 * Turns a list of character races into the buffs a side earns, by counting heroes per race and
 * matching the counts against table rows. The one-argument check only gathers the configured rows
 * for the two-argument one, which clears the old result, handles Transcended and Immortal heroes
 * first, then looks for one group among the races left. Earned rows go through UpdateIdBuff, which
 * fills the ids and the bonuses together.
 */
#include "battle/logic/team_buff_manager.h"

#include <utility>

#include "engine/log/log.h"
#include "records/battle/battle_config.h"
#include "records/core/config_all.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

void TeamBuffManager::ResetData() {
    listIdBuff.clear();
    ListBonusStat.clear();
}

void TeamBuffManager::UpdateIdBuff(const TeamBuff* teamBuff) {
    if (!teamBuff) {
        Engine::LogError(Engine::LogChannel::Battle, "Team Buff is null");
        return;
    }
    listIdBuff.push_back(teamBuff->id);
    for (const BonusStat& bonus : teamBuff->stat) ListBonusStat.push_back(bonus);
}

void TeamBuffManager::CheckTeamBuff(const std::vector<RaceCharacterType>& races) {
    std::vector<const TeamBuff*> table;
    // Without a configuration the table stays empty, but the check still runs, so the previous
    // buffs are cleared either way.
    if (const ConfigAll* config = BattleData::TryConfig()) {
        for (const auto& row : RowsOf(config->TeamBuff)) table.push_back(row.TryGet());
    }
    CheckTeamBuff(races, table);
}

void TeamBuffManager::CheckTeamBuff(const std::vector<RaceCharacterType>& races,
                                    const std::vector<const TeamBuff*>& table) {
    ResetData();
    // Counts by race, in the order each race first occurs.
    std::vector<std::pair<RaceCharacterType, int>> counts;
    for (const RaceCharacterType race : races) {
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [race](const auto& entry) { return entry.first == race; });
        if (found == counts.end()) {
            counts.emplace_back(race, 1);
        } else {
            ++found->second;
        }
    }
    // Removes the race as it reads its count, so the heroes taken here form no group in the later
    // checks; an absent race gives 0.
    const auto take = [&counts](RaceCharacterType race) {
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it->first == race) {
                const int count = it->second;
                counts.erase(it);
                return count;
            }
        }
        return 0;
    };
    // A negative total accepts any totalHeroes; the first match in table order wins.
    const auto firstRow = [&table](TeamBuffCondition condition, int total) -> const TeamBuff* {
        for (const TeamBuff* row : table) {
            if (row && row->condition == condition && (total < 0 || row->totalHeroes == total))
                return row;
        }
        return nullptr;
    };

    if (const int transcended = take(RaceCharacterType::Transcended); transcended > 0) {
        // Rows at or below the count all apply, not just the highest: 3 Transcended heroes earn
        // the rows for 1, 2 and 3.
        for (const TeamBuff* row : table) {
            if (row && row->condition == TeamBuffCondition::Transcended &&
                row->totalHeroes <= transcended) {
                UpdateIdBuff(row);
            }
        }
    }
    if (const int immortal = take(RaceCharacterType::Immortal); immortal > 0) {
        if (counts.empty()) {
            // Immortal heroes alone form their own group, of their count: the table must hold a
            // row for it, however small the team.
            UpdateIdBuff(firstRow(TeamBuffCondition::SameRace, immortal));
            return;
        }
        auto largest = counts.begin();
        // On a tie the race that occurs first is kept. With A, A, B, B and one Immortal, A grows
        // to 3 beside B's 2, which makes a full house.
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it->second > largest->second) largest = it;
        }
        largest->second += immortal;
    }
    const auto has = [&counts](int n) {
        return std::any_of(counts.begin(), counts.end(),
                           [n](const auto& entry) { return entry.second == n; });
    };
    // Counts must match exactly and only one branch applies, so 3 with 2 is tested before 3 alone,
    // which would also fit it.
    if (has(5)) {
        UpdateIdBuff(firstRow(TeamBuffCondition::SameRace, 5));
    } else if (has(4)) {
        UpdateIdBuff(firstRow(TeamBuffCondition::SameRace, 4));
    } else if (has(3) && has(2)) {
        UpdateIdBuff(firstRow(TeamBuffCondition::FullHouse, -1));
    } else if (has(3)) {
        UpdateIdBuff(firstRow(TeamBuffCondition::SameRace, 3));
    }
}

}  // namespace Velkar
