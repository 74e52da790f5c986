// Works out which team buffs one side earns from the races of its characters, and keeps the
// earned buff ids and their bonuses.
#pragma once

#include <string>
#include <vector>

#include "records/battle/stat_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct TeamBuff;

class TeamBuffManager {
public:
    void ResetData();
    // Recomputes the side's buffs from the races of its characters (living or not), using the
    // configuration's team-buff table.
    void CheckTeamBuff(const std::vector<RaceCharacterType>& races);
    void CheckTeamBuff(const std::vector<RaceCharacterType>& races,
                       const std::vector<const TeamBuff*>& table);
    // Adds one earned row; a null row adds nothing and logs "Team Buff is null".
    void UpdateIdBuff(const TeamBuff* teamBuff);
    // The server's ids replace the shown ones; the bonuses stay as last computed.
    void ForceUpdateTeamBuff(const std::vector<std::string>& listBuff) { listIdBuff = listBuff; }
    // A side's buffs as the server decided them: its ids and their bonuses.
    static TeamBuffManager FromServer(std::vector<std::string> listBuff,
                                      std::vector<BonusStat> bonuses) {
        TeamBuffManager manager;
        manager.listIdBuff = std::move(listBuff);
        manager.ListBonusStat = std::move(bonuses);
        return manager;
    }

    const std::vector<std::string>& ListBuffId() const { return listIdBuff; }
    std::vector<BonusStat> ListBonusStat;

private:
    std::vector<std::string> listIdBuff;
};

}  // namespace Velkar
