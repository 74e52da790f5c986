// Configuration rows of signature weapons and artifacts.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// The signature weapon of one hero kind.
struct SignatureSystemConfig {
    std::string id;
    std::string followerId;
    ListBonusStat defaultBonus;
    ListBonusStat specialBonus;
    ListString requireLevelBonus;
    ListString levelUnlockSkill;
    VELKAR_RECORD(SignatureSystemConfig, id, followerId, defaultBonus, specialBonus,
                  requireLevelBonus, levelUnlockSkill)
};

// The price of one signature level; the item id may hold "{race}".
struct SignatureSystemLevelUpConfig {
    int level = 0;
    ItemFromConfig price;
    VELKAR_RECORD(SignatureSystemLevelUpConfig, level, price)
};

struct SignatureSystemConstantConfig {
    ListString signatureMaxLevel;
    int requiredStarUnlockSignature = 0;
    int requiredAreaUnlockSignature = 0;
    VELKAR_RECORD(SignatureSystemConstantConfig, signatureMaxLevel, requiredStarUnlockSignature,
                  requiredAreaUnlockSignature)
};

// An artifact definition.
struct ArtifactConfig {
    std::string artifactId;
    std::string fragmentId;
    int maxLevel = 0;
    ListBonusStat statPerLevel;
    ListInt levelUnlockSkill;
    VELKAR_RECORD(ArtifactConfig, artifactId, fragmentId, maxLevel, statPerLevel, levelUnlockSkill)
};

// Cost and blessing slots of one artifact level; "FRAGMENT" stands for the artifact's fragment.
struct ArtifactLevelUpConfig {
    int level = 0;
    ListItemFromConfig resource;
    int slot = 0;
    VELKAR_RECORD(ArtifactLevelUpConfig, level, resource, slot)
};

struct ArtifactConstantConfig {
    ItemFromConfig artifactFragmentPrice;
    int requireArea = 0;
    VELKAR_RECORD(ArtifactConstantConfig, artifactFragmentPrice, requireArea)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<SignatureSystemConstantConfig>)
VELKAR_CUSTOM_JSON(Ref<ArtifactConstantConfig>)

}  // namespace Velkar
