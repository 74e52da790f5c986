// Request and response bodies of the account-wide hero progressions: the elder tree, the union
// hero combos and the popular heroes boards.
#pragma once

#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// ---- Elder tree --------------------------------------------------------------------------

// Levels gained by one node on the client since the last sync.
struct ElderTreeLevelUpRequest {
    std::string id;
    int levelAmount = 0;
    VELKAR_RECORD(ElderTreeLevelUpRequest, id, levelAmount)
};

struct ElderTreeLevelUpResponse : BaseResponse {
    int newLevel = 0;
    VELKAR_RECORD_DERIVED(ElderTreeLevelUpResponse, BaseResponse, newLevel)
};

struct ElderTreeResetFactionRequest {
    std::string id;
    VELKAR_RECORD(ElderTreeResetFactionRequest, id)
};

// The pushed list of every spirit still to claim.
using ElderTreeMessage = std::vector<Ref<ElderTreeSpiritResponse>>;

// ---- Union hero combos ---------------------------------------------------------------------

struct UnionHeroComboDetailResponse {
    std::string followerId;
    bool isUnlock = false;
    VELKAR_RECORD(UnionHeroComboDetailResponse, followerId, isUnlock)
};

// One combo as the server tracks it; entry i of `activatedHeroes` is step i + 1.
struct UnionHeroComboResponse {
    std::string comboId;
    std::vector<Ref<UnionHeroComboDetailResponse>> heroes;
    bool isClaimed = false;
    int progress = 0;
    ListBool heroesUnlocked;
    ListBool activatedHeroes;
    VELKAR_RECORD(UnionHeroComboResponse, comboId, heroes, isClaimed, progress, heroesUnlocked,
                  activatedHeroes)
};

struct UnionHeroResponse : BaseResponse {
    std::vector<Ref<UnionHeroComboResponse>> unionHeroesCombo;
    VELKAR_RECORD_DERIVED(UnionHeroResponse, BaseResponse, unionHeroesCombo)
};

struct ActiveUnionHeroComboRequest {
    std::string comboId;
    int progressNumber = 0;
    VELKAR_RECORD(ActiveUnionHeroComboRequest, comboId, progressNumber)
};

struct ActiveUnionHeroComboResponse : BaseResponse {
    std::string comboId;
    ListBool activatedHeroes;
    VELKAR_RECORD_DERIVED(ActiveUnionHeroComboResponse, BaseResponse, comboId, activatedHeroes)
};

struct ClaimUnionHeroComboRequest {
    std::string comboId;
    VELKAR_RECORD(ClaimUnionHeroComboRequest, comboId)
};

struct ClaimUnionHeroComboResponse : BaseResponse {
    std::string comboId;
    bool isClaimed = false;
    VELKAR_RECORD_DERIVED(ClaimUnionHeroComboResponse, BaseResponse, comboId, isClaimed)
};

// The pushed list of every combo's state.
using UnionHeroesMessage = std::vector<Ref<UnionHeroComboResponse>>;

// ---- Popular heroes boards -----------------------------------------------------------------

struct PopularRequest {
    std::string popularType;
    VELKAR_RECORD(PopularRequest, popularType)
};

struct PopularHeroesResponse {
    std::string followerId;
    int rank = 0;
    int point = 0;
    VELKAR_RECORD(PopularHeroesResponse, followerId, rank, point)
};

struct PopularResponse : BaseResponse {
    std::string popularType;
    std::int64_t refreshTime = 0;
    std::vector<Ref<PopularHeroesResponse>> leaderBoard;
    VELKAR_RECORD_DERIVED(PopularResponse, BaseResponse, popularType, refreshTime, leaderBoard)
};

}  // namespace Velkar
