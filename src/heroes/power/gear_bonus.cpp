/*
 * Passes signature and artifact stat queries straight to the equipment utilities, and forwards a
 * request to check the equipment badge again.
 */
#include "heroes/power/gear_bonus.h"

#include "equipment/artifacts/artifact_utils.h"
#include "equipment/model/better_equipment.h"
#include "equipment/signature/signature_utils.h"

namespace Velkar {

std::vector<BonusStat> GearBonus::SignatureBonusAtLevel(const std::string& signatureId, int level) {
    return SignatureEquipmentUtils::GetSignatureTotalBonusAtLevel(signatureId, level);
}

std::vector<BonusStat> GearBonus::ArtifactStatsAtLevel(const std::string& artifactId, int level) {
    return ArtifactEquipmentUtils::GetArtifactStatsAtLevel(artifactId, level);
}

void GearBonus::NeedReCheckEquipmentBadge() {
    // Does nothing while the badge singleton does not exist; the request is not kept for later.
    if (auto* badges = CheckCharacterHaveNewEquipmentSingleton::TryInstance())
        badges->NeedReCheckReddot();
}

}  // namespace Velkar
