// The hero, star-upgrade, library, formation, totem, elder-tree, union and popular-board
// endpoints of the server service.
#include "net/endpoints/heroes/hero_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/heroes/hero_wire.h"
#include "records/heroes/progression_wire.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport.
const std::string kLevelUp = GameApi("/hero/level-up");
// The constants repeat those in net/endpoints/heroes.cpp, where the same calls are members of
// ServerManager. Nothing ties the two lists together, so a path edited here must be edited there
// too.
const std::string kChangeLock = GameApi("/hero/change-lock");
const std::string kReset = GameApi("/hero/reset");
const std::string kRevert = GameApi("/hero/revert");
const std::string kRetire = GameApi("/gacha/retire");
const std::string kAutoRetire = GameApi("/gacha/auto-retire");
const std::string kMergeHero = GameApi("/merge-hero");
const std::string kMergeHeroAuto = GameApi("/merge-hero/auto");
const std::string kLibraryClaim = GameApi("/library/claim-reward");
// The claim path goes through the spirit part of the elder tree, while level-up and reset-branch
// sit directly under /elder-tree.
const std::string kElderTreeClaim = GameApi("/elder-tree/spirit/claim");
const std::string kFormationChange = GameApi("/user/formation/change");
const std::string kTotemAdd = GameApi("/totem/slot/add-hero");
const std::string kTotemRemove = GameApi("/totem/slot/remove-hero");
const std::string kTotemUnlock = GameApi("/totem/slot/unlock");
const std::string kTotemCooldown = GameApi("/totem/slot/remove-cooldown");
const std::string kElderTreeLevelUp = GameApi("/elder-tree/level-up");
const std::string kElderTreeReset = GameApi("/elder-tree/reset-branch");
const std::string kUnion = GameApi("/union-hero");
const std::string kUnionClaim = GameApi("/union-hero/claim-rewards");
const std::string kUnionActive = GameApi("/union-hero/active-progress");
// Kept as a literal with its own v{version} placeholder, since the popular boards are outside the
// paths built with GameApi. A string_view to a literal stays valid for the whole program, so it is
// usable even during static initialisation.
constexpr std::string_view kPopular = "/api/v{version}/marketplace/popular/heroes/leader-board";

}  // namespace

// Forwards to the ServerManager singleton and awaits the reply, so the caller gets the finished
// envelope. Awaiting and returning adds no handling: a failure passes through as an envelope with
// errorMessage set, and code after the await must still test it.
Engine::Task<LevelUpResponse> HeroRequests::LevelUp(LevelUpRequest dataRequest) {
    // UserApiPostAsyn shows the error box on failure. dataRequest is moved from here and must not
    // be used after this statement.
    co_return co_await ServerManager::Instance().UserApiPostAsyn<LevelUpResponse>(
        std::move(dataRequest), std::string(kLevelUp));
}

// Locking and unlocking share this one path, so the wanted state has to come from the request and
// not from the method chosen.
Engine::Task<ChangeLockHeroResponse> HeroRequests::ChangeLockHero(
    ChangeLockHeroRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<ChangeLockHeroResponse>(
        std::move(dataRequest), std::string(kChangeLock));
}

Engine::Task<ResetFollowerResponse> HeroRequests::ResetFollower(ResetFollowerRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<ResetFollowerResponse>(
        std::move(dataRequest), std::string(kReset));
}

// Distinct from ResetFollower: /hero/revert against /hero/reset, with separate records. The names
// are close, so check the path when changing either.
Engine::Task<RevertFollowerResponse> HeroRequests::RevertFollower(
    RevertFollowerRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<RevertFollowerResponse>(
        std::move(dataRequest), std::string(kRevert));
}

// The path is under /gacha, not /hero, although the call acts on heroes. It shows its own error
// box.
Engine::Task<RetireFollowerResponse> HeroRequests::RetireFollower(
    RetireFollowerRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<RetireFollowerResponse>(
        std::move(dataRequest), std::string(kRetire));
}

Engine::Task<SetAutoRetireResponse> HeroRequests::SetAutoRetire(SetAutoRetireRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<SetAutoRetireResponse>(
        std::move(dataRequest), std::string(kAutoRetire));
}

// Uses UserApiPost, so the caller must report a failed ascension; the calls above it in this
// source show the error box themselves.
Engine::Task<StarUpgradeResponse> HeroRequests::AscendHero(TurningRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<StarUpgradeResponse>(
        std::move(dataRequest), std::string(kMergeHero));
}

// Takes a list of upgrades and posts to /merge-hero/auto, but the reply type is that of
// AscendHero. Code reading a StarUpgradeResponse must therefore cope with results from either
// call.
Engine::Task<StarUpgradeResponse> HeroRequests::AscendHeroV2(ListHerroUpgrade dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<StarUpgradeResponse>(
        std::move(dataRequest), std::string(kMergeHeroAuto));
}

// Reports its own failure, unlike the elder-tree and union claims below, so a shared claim routine
// cannot treat the error the same way for them.
Engine::Task<LibraryClaimRewardResponse> HeroRequests::LibraryClaimReward(
    LibraryClaimRewardRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<LibraryClaimRewardResponse>(
        std::move(dataRequest), std::string(kLibraryClaim));
}

// Sends no request record, and a plain BaseResponse is all that comes back. Callers that show what
// was gained cannot take it from a typed reply here.
Engine::Task<BaseResponse> HeroRequests::ClaimElderTree() {
    co_return co_await ServerManager::Instance().UserApiPost<BaseResponse>(
        std::string(kElderTreeClaim));
}

// Posts to /user/formation/change; the ad buff calls in RewardRequests use the neighbouring
// /user/formation/buff path.
Engine::Task<ChangeFormationResponse> HeroRequests::ChangeFormation(
    ChangeFormationRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<ChangeFormationResponse>(
        std::move(dataRequest), std::string(kFormationChange));
}

// Adding to a slot and unlocking a slot are separate requests with separate paths; this call does
// not unlock a slot first.
Engine::Task<AddToTotemResponse> HeroRequests::AddToTotem(AddToTotemRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<AddToTotemResponse>(
        std::move(dataRequest), std::string(kTotemAdd));
}

Engine::Task<RemoveFromTotemResponse> HeroRequests::RemoveFromTotem(
    RemoveFromTotemRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<RemoveFromTotemResponse>(
        std::move(dataRequest), std::string(kTotemRemove));
}

Engine::Task<UnlockTotemSlotResponse> HeroRequests::UnlockTotemSlot(
    UnlockTotemSlotRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<UnlockTotemSlotResponse>(
        std::move(dataRequest), std::string(kTotemUnlock));
}

// Removes the waiting time of a slot and leaves the unlocking to UnlockTotemSlot. Like the other
// totem calls it shows its own error box.
Engine::Task<RemoveCooldownTotemSlotResponse> HeroRequests::RemoveCooldownTotemSlot(
    RemoveCooldownTotemSlotRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPostAsyn<RemoveCooldownTotemSlotResponse>(
        std::move(dataRequest), std::string(kTotemCooldown));
}

// From here to the end the calls no longer go through UserApiPostAsyn, so each caller has to check
// errorMessage and show the failure.
Engine::Task<ElderTreeLevelUpResponse> HeroRequests::ElderTreeLevelUp(
    ElderTreeLevelUpRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<ElderTreeLevelUpResponse>(
        std::move(dataRequest), std::string(kElderTreeLevelUp));
}

// Faction in the method name corresponds to branch in the server path. The reply is only a
// BaseResponse, with no typed view of the tree after the reset.
Engine::Task<BaseResponse> HeroRequests::ElderTreeResetFaction(
    ElderTreeResetFactionRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<BaseResponse>(
        std::move(dataRequest), std::string(kElderTreeReset));
}

// A GET without a request record; it reads the union data, while activating and claiming are the
// POSTs that follow.
Engine::Task<UnionHeroResponse> HeroRequests::GetUnionHero() {
    co_return co_await ServerManager::Instance().UserApiGet<UnionHeroResponse>(std::string(kUnion));
}

Engine::Task<ActiveUnionHeroComboResponse> HeroRequests::ActiveUnionHeroCombo(
    ActiveUnionHeroComboRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<ActiveUnionHeroComboResponse>(
        std::move(dataRequest), std::string(kUnionActive));
}

// Claims rewards through claim-rewards, a separate step from ActiveUnionHeroCombo, which posts to
// active-progress. The two have different records, so neither request can be sent through the
// other method.
Engine::Task<ClaimUnionHeroComboResponse> HeroRequests::ClaimUnionHeroCombo(
    ClaimUnionHeroComboRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<ClaimUnionHeroComboResponse>(
        std::move(dataRequest), std::string(kUnionClaim));
}

// A read sent as a POST, since its criteria travel in the PopularRequest. The path keeps its
// v{version} placeholder at this point, and the transport fills it.
Engine::Task<PopularResponse> HeroRequests::GetPopularLeaderBoard(PopularRequest dataRequest) {
    co_return co_await ServerManager::Instance().UserApiPost<PopularResponse>(
        std::move(dataRequest), std::string(kPopular));
}

}  // namespace Velkar
