// What the power calculator asks of the equipment feature: the percent bonuses of a signature
// weapon and of an artifact at a level, and the recheck of the better-gear badge.
#pragma once

#include <string>
#include <vector>

#include "records/battle/stat_types.h"

namespace Velkar {

struct GearBonus {
    static std::vector<BonusStat> SignatureBonusAtLevel(const std::string& signatureId, int level);
    static std::vector<BonusStat> ArtifactStatsAtLevel(const std::string& artifactId, int level);
    static void NeedReCheckEquipmentBadge();
};

}  // namespace Velkar
