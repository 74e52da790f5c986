// How a hero's gear enters a battle description: equipment pieces, the signature weapon and the
// artifact, each with its level.
#pragma once

#include "records/core/record_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// One equipped piece.
struct EquipmentInfo {
    std::string equipmentId;
    int level = 0;
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    std::string bonusHero;
    VELKAR_RECORD(EquipmentInfo, equipmentId, level, bonusFaction, bonusHero)
};

// The hero's signature weapon.
struct SignatureInfo {
    std::string id;
    int level = 0;
    bool active = false;
    VELKAR_RECORD(SignatureInfo, id, level, active)
};

// The hero's artifact.
struct ArtifactInfo {
    std::string artifactId;
    int level = 0;
    VELKAR_RECORD(ArtifactInfo, artifactId, level)
};

}  // namespace Velkar
