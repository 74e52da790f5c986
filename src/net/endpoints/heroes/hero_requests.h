// The hero, formation, totem, elder-tree, union and popular-board requests.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

struct BaseResponse;
struct LevelUpRequest;
struct LevelUpResponse;
struct ChangeLockHeroRequest;
struct ChangeLockHeroResponse;
struct ResetFollowerRequest;
struct ResetFollowerResponse;
struct RevertFollowerRequest;
struct RevertFollowerResponse;
struct RetireFollowerRequest;
struct RetireFollowerResponse;
struct SetAutoRetireRequest;
struct SetAutoRetireResponse;
struct TurningRequest;
struct ListHerroUpgrade;
struct StarUpgradeResponse;
struct LibraryClaimRewardRequest;
struct LibraryClaimRewardResponse;
struct ChangeFormationRequest;
struct ChangeFormationResponse;
struct AddToTotemRequest;
struct AddToTotemResponse;
struct RemoveFromTotemRequest;
struct RemoveFromTotemResponse;
struct UnlockTotemSlotRequest;
struct UnlockTotemSlotResponse;
struct RemoveCooldownTotemSlotRequest;
struct RemoveCooldownTotemSlotResponse;
struct ElderTreeLevelUpRequest;
struct ElderTreeLevelUpResponse;
struct ElderTreeResetFactionRequest;
struct UnionHeroResponse;
struct ActiveUnionHeroComboRequest;
struct ActiveUnionHeroComboResponse;
struct ClaimUnionHeroComboRequest;
struct ClaimUnionHeroComboResponse;
struct PopularRequest;
struct PopularResponse;

// The hero, star-upgrade, library, formation, totem, elder-tree, union and popular-board
// requests. Those marked "box" show the common error box themselves before they yield the error
// envelope; the others leave all reporting to their callers.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class HeroRequests {
public:
    HeroRequests() = delete;

    static Engine::Task<LevelUpResponse> LevelUp(LevelUpRequest dataRequest);  // box
    static Engine::Task<ChangeLockHeroResponse> ChangeLockHero(
        ChangeLockHeroRequest dataRequest);  // box
    static Engine::Task<ResetFollowerResponse> ResetFollower(
        ResetFollowerRequest dataRequest);  // box
    static Engine::Task<RevertFollowerResponse> RevertFollower(
        RevertFollowerRequest dataRequest);  // box
    static Engine::Task<RetireFollowerResponse> RetireFollower(
        RetireFollowerRequest dataRequest);  // box
    static Engine::Task<SetAutoRetireResponse> SetAutoRetire(
        SetAutoRetireRequest dataRequest);  // box
    static Engine::Task<StarUpgradeResponse> AscendHero(TurningRequest dataRequest);
    static Engine::Task<StarUpgradeResponse> AscendHeroV2(ListHerroUpgrade dataRequest);
    static Engine::Task<LibraryClaimRewardResponse> LibraryClaimReward(
        LibraryClaimRewardRequest dataRequest);  // box
    // A POST without body.
    static Engine::Task<BaseResponse> ClaimElderTree();
    static Engine::Task<ChangeFormationResponse> ChangeFormation(
        ChangeFormationRequest dataRequest);                                            // box
    static Engine::Task<AddToTotemResponse> AddToTotem(AddToTotemRequest dataRequest);  // box
    static Engine::Task<RemoveFromTotemResponse> RemoveFromTotem(
        RemoveFromTotemRequest dataRequest);  // box
    static Engine::Task<UnlockTotemSlotResponse> UnlockTotemSlot(
        UnlockTotemSlotRequest dataRequest);  // box
    static Engine::Task<RemoveCooldownTotemSlotResponse> RemoveCooldownTotemSlot(
        RemoveCooldownTotemSlotRequest dataRequest);  // box
    // None of them shows the error box: their callers decide.
    static Engine::Task<ElderTreeLevelUpResponse> ElderTreeLevelUp(
        ElderTreeLevelUpRequest dataRequest);
    static Engine::Task<BaseResponse> ElderTreeResetFaction(
        ElderTreeResetFactionRequest dataRequest);
    static Engine::Task<UnionHeroResponse> GetUnionHero();
    static Engine::Task<ActiveUnionHeroComboResponse> ActiveUnionHeroCombo(
        ActiveUnionHeroComboRequest dataRequest);
    static Engine::Task<ClaimUnionHeroComboResponse> ClaimUnionHeroCombo(
        ClaimUnionHeroComboRequest dataRequest);
    static Engine::Task<PopularResponse> GetPopularLeaderBoard(PopularRequest dataRequest);
};

}  // namespace Velkar
