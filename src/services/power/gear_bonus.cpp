/*
 * Thin forwarding calls into the gear utilities, which work out the bonuses; nothing is computed
 * or kept here.
 */
#include "services/power/gear_bonus.h"

#include "services/gear/artifact_utils.h"
#include "services/gear/better_equipment.h"
#include "services/gear/signature_utils.h"

namespace Velkar {

std::vector<BonusStat> GearBonus::SignatureBonusAtLevel(const std::string& signatureId, int level) {
    return SignatureEquipmentUtils::GetSignatureTotalBonusAtLevel(signatureId, level);
}

std::vector<BonusStat> GearBonus::ArtifactStatsAtLevel(const std::string& artifactId, int level) {
    return ArtifactEquipmentUtils::GetArtifactStatsAtLevel(artifactId, level);
}

// A recheck asked for while no badge checker exists is dropped, not remembered for later.
void GearBonus::NeedReCheckEquipmentBadge() {
    if (auto* badges = CheckCharacterHaveNewEquipmentSingleton::TryInstance())
        badges->NeedReCheckReddot();
}

}  // namespace Velkar
