// Another player's team as the server describes it, and the formation-change request.
#pragma once

#include <optional>

#include "records/battle/battle_equipment.h"
#include "records/core/record_types.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_enums.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/progression_wire.h"

namespace Velkar {

struct HeroEquipmentResponse {
    std::string equipmentId;
    int level = 0;
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    std::string bonusHero;
    VELKAR_RECORD(HeroEquipmentResponse, equipmentId, level, bonusFaction, bonusHero)
};

struct HeroSignatureResponse {
    std::string id;
    int level = 0;
    bool active = false;
    VELKAR_RECORD(HeroSignatureResponse, id, level, active)
};

struct HeroArtifactResponse {
    std::string artifactId;
    int level = 0;
    VELKAR_RECORD(HeroArtifactResponse, artifactId, level)
};

// One hero of a server team description.
struct HeroDataResponse {
    std::string followerId;
    int level = 1;
    int star = 1;
    std::vector<HeroEquipmentResponse> equipments;
    std::vector<HeroSignatureResponse> signatures;
    std::vector<HeroArtifactResponse> artifacts;
    float currentHp = 1;
    float cooldown = 0;
    VELKAR_RECORD(HeroDataResponse, followerId, level, star, equipments, signatures, artifacts,
                  currentHp, cooldown)
};

// Another player's team; a null formation entry is an empty slot. The guild skills, elder trees
// and union heroes are kept as the server sends them for the power calculator.
struct TeamDataResponse {
    std::vector<Ref<HeroDataResponse>> formation;
    std::vector<Ref<GuildSkillResponse>> guildSkills;
    std::vector<Ref<ElderTreeResponse>> elderTrees;
    std::vector<Ref<UnionHeroComboResponse>> unionHeroes;
    std::vector<std::string> relics;
    VELKAR_RECORD(TeamDataResponse, formation, guildSkills, elderTrees, unionHeroes, relics)
};

// The body of the formation-change request. The campaign's own formation goes without an id
// (written null).
struct ChangeFormationRequest {
    std::vector<std::string> formation;
    std::optional<std::string> formationId;
    std::string subId;
    VELKAR_RECORD(ChangeFormationRequest, formation, formationId, subId)
};

}  // namespace Velkar
