#include "heroes/power/gear_bonus.h"

#include "engine/log/log.h"

namespace Velkar {

std::vector<BonusStat> GearBonus::SignatureBonusAtLevel(const std::string& /*signatureId*/,
                                                        int /*level*/) {
    Pending("equipment", "the signature weapon's bonus at a level");
    return {};
}

std::vector<BonusStat> GearBonus::ArtifactStatsAtLevel(const std::string& /*artifactId*/,
                                                       int /*level*/) {
    Pending("equipment", "the artifact's stats at a level");
    return {};
}

void GearBonus::NeedReCheckEquipmentBadge() {
    Pending("equipment", "recheck the better-equipment badge");
}

}  // namespace Velkar
