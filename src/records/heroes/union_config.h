// Configuration rows of the union hero combos.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// Banner names; "{id}" stands for the lower-case combo id.
struct UnionConst {
    std::string defaultBanner = "union_banner_{id}";
    std::string defaultBannerBackground = "union_background_{id}";
    VELKAR_RECORD(UnionConst, defaultBanner, defaultBannerBackground)
};

// The flat stat bonus of one activation step.
struct UnionBonus {
    std::string id;
    ListBonusStat detail;
    VELKAR_RECORD(UnionBonus, id, detail)
};

// Where one hero of a combo stands on its banner.
struct UnionComboHeroDetail {
    std::string heroId;
    Vector3 position;
    float scale = 1.0F;
    bool flip = false;
    VELKAR_RECORD(UnionComboHeroDetail, heroId, position, scale, flip)
};

// Hero id to banner placement, read from "|"-separated placement texts.
struct DictHeroComboDetail : OrderedMap<std::string, Ref<UnionComboHeroDetail>> {
    using OrderedMap<std::string, Ref<UnionComboHeroDetail>>::OrderedMap;
};

// A combo of heroes that grants bonuses once collected.
struct UnionCombo {
    std::string id;
    std::string customBanner;
    std::string customBannerBackground;
    ListString heroes;
    DictHeroComboDetail heroesDetail;
    ListString bonusId;
    ListItemFromConfig collectionRewards;
    std::string flag;
    DictHeroComboDetail heroesComboDetail;
    VELKAR_RECORD(UnionCombo, id, customBanner, customBannerBackground, heroes, heroesDetail,
                  bonusId, collectionRewards, flag, heroesComboDetail)
};

VELKAR_CUSTOM_JSON(DictHeroComboDetail)

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<UnionConst>)

}  // namespace Velkar
