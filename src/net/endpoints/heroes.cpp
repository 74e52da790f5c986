// The hero, star-upgrade, library, formation, totem, elder-tree, union and popular-board
// endpoints of the server service.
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
// These constants sit in an unnamed namespace, which gives them internal linkage. That lets names
// such as kLevelUp and kReset be reused in the equipment source with different paths without a
// clash at link time.
const std::string kChangeLock = GameApi("/hero/change-lock");
const std::string kReset = GameApi("/hero/reset");
const std::string kRevert = GameApi("/hero/revert");
// Retiring lives under the gacha paths and not under /hero, and so does the automatic setting on
// the next line.
const std::string kRetire = GameApi("/gacha/retire");
const std::string kAutoRetire = GameApi("/gacha/auto-retire");
const std::string kMergeHero = GameApi("/merge-hero");
const std::string kMergeHeroAuto = GameApi("/merge-hero/auto");
const std::string kLibraryClaim = GameApi("/library/claim-reward");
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
// Written out in full and not built with GameApi, because it lies under marketplace/popular. It
// still carries the v{version} placeholder. Being constexpr, it needs no run-time initialisation,
// unlike the strings above.
constexpr std::string_view kPopular = "/api/v{version}/marketplace/popular/heroes/leader-board";

}  // namespace

// The same set of calls, with the same paths, is also defined on HeroRequests in
// heroes/hero_requests.cpp, each file keeping its own constants. A change to a path, verb or
// helper has to be made in both places, or the two entry points will behave differently.
Engine::Task<LevelUpResponse> ServerManager::LevelUp(LevelUpRequest dataRequest) {
    // This is a coroutine, so dataRequest lives in its frame; the move passes its contents on, and
    // the parameter must not be read afterwards. UserApiPostAsyn shows the error box on failure,
    // so callers should not show it again.
    co_return co_await UserApiPostAsyn<LevelUpResponse>(std::move(dataRequest),
                                                        std::string(kLevelUp));
}

Engine::Task<ChangeLockHeroResponse> ServerManager::ChangeLockHero(
    ChangeLockHeroRequest dataRequest) {
    co_return co_await UserApiPostAsyn<ChangeLockHeroResponse>(std::move(dataRequest),
                                                               std::string(kChangeLock));
}

Engine::Task<ResetFollowerResponse> ServerManager::ResetFollower(ResetFollowerRequest dataRequest) {
    co_return co_await UserApiPostAsyn<ResetFollowerResponse>(std::move(dataRequest),
                                                              std::string(kReset));
}

// Sent to /hero/revert, a separate operation from ResetFollower, which goes to /hero/reset. The
// request and reply types differ as well, so the compiler catches a mix-up of records but not of
// paths.
Engine::Task<RevertFollowerResponse> ServerManager::RevertFollower(
    RevertFollowerRequest dataRequest) {
    co_return co_await UserApiPostAsyn<RevertFollowerResponse>(std::move(dataRequest),
                                                               std::string(kRevert));
}

Engine::Task<RetireFollowerResponse> ServerManager::RetireFollower(
    RetireFollowerRequest dataRequest) {
    co_return co_await UserApiPostAsyn<RetireFollowerResponse>(std::move(dataRequest),
                                                               std::string(kRetire));
}

// Stores a setting through its own path; it does not itself send the /gacha/retire request that
// RetireFollower sends.
Engine::Task<SetAutoRetireResponse> ServerManager::SetAutoRetire(SetAutoRetireRequest dataRequest) {
    co_return co_await UserApiPostAsyn<SetAutoRetireResponse>(std::move(dataRequest),
                                                              std::string(kAutoRetire));
}

// Ascending a hero is called merging on the server, hence the /merge-hero path. It uses
// UserApiPost, so unlike the level-up and retire calls above it shows no error box and the caller
// must check errorMessage.
Engine::Task<StarUpgradeResponse> ServerManager::AscendHero(TurningRequest dataRequest) {
    co_return co_await UserApiPost<StarUpgradeResponse>(std::move(dataRequest),
                                                        std::string(kMergeHero));
}

// Sends a list record to the auto path but returns the same StarUpgradeResponse as AscendHero, so
// both can share one result handler.
Engine::Task<StarUpgradeResponse> ServerManager::AscendHeroV2(ListHerroUpgrade dataRequest) {
    co_return co_await UserApiPost<StarUpgradeResponse>(std::move(dataRequest),
                                                        std::string(kMergeHeroAuto));
}

Engine::Task<LibraryClaimRewardResponse> ServerManager::LibraryClaimReward(
    LibraryClaimRewardRequest dataRequest) {
    co_return co_await UserApiPostAsyn<LibraryClaimRewardResponse>(std::move(dataRequest),
                                                                   std::string(kLibraryClaim));
}

// Passes only a path, with no request record, so the caller cannot choose what is claimed. The
// reply is the plain BaseResponse, which has no reward type of its own.
Engine::Task<BaseResponse> ServerManager::ClaimElderTree() {
    co_return co_await UserApiPost<BaseResponse>(std::string(kElderTreeClaim));
}

Engine::Task<ChangeFormationResponse> ServerManager::ChangeFormation(
    ChangeFormationRequest dataRequest) {
    co_return co_await UserApiPostAsyn<ChangeFormationResponse>(std::move(dataRequest),
                                                                std::string(kFormationChange));
}

// The four totem calls, add, remove, unlock and remove cooldown, go through UserApiPostAsyn and so
// show their own error box. Each has its own reply type, so a caller cannot handle them with one
// shared result type.
Engine::Task<AddToTotemResponse> ServerManager::AddToTotem(AddToTotemRequest dataRequest) {
    co_return co_await UserApiPostAsyn<AddToTotemResponse>(std::move(dataRequest),
                                                           std::string(kTotemAdd));
}

Engine::Task<RemoveFromTotemResponse> ServerManager::RemoveFromTotem(
    RemoveFromTotemRequest dataRequest) {
    co_return co_await UserApiPostAsyn<RemoveFromTotemResponse>(std::move(dataRequest),
                                                                std::string(kTotemRemove));
}

Engine::Task<UnlockTotemSlotResponse> ServerManager::UnlockTotemSlot(
    UnlockTotemSlotRequest dataRequest) {
    co_return co_await UserApiPostAsyn<UnlockTotemSlotResponse>(std::move(dataRequest),
                                                                std::string(kTotemUnlock));
}

// Targets the cooldown of a slot, not the hero in it; taking a hero out is RemoveFromTotem.
Engine::Task<RemoveCooldownTotemSlotResponse> ServerManager::RemoveCooldownTotemSlot(
    RemoveCooldownTotemSlotRequest dataRequest) {
    co_return co_await UserApiPostAsyn<RemoveCooldownTotemSlotResponse>(
        std::move(dataRequest), std::string(kTotemCooldown));
}

Engine::Task<ElderTreeLevelUpResponse> ServerManager::ElderTreeLevelUp(
    ElderTreeLevelUpRequest dataRequest) {
    co_return co_await UserApiPost<ElderTreeLevelUpResponse>(std::move(dataRequest),
                                                             std::string(kElderTreeLevelUp));
}

// The method speaks of a faction while the server path says reset-branch; both mean the same call.
// Only a BaseResponse comes back, so the new state of the tree has no typed field in this reply.
Engine::Task<BaseResponse> ServerManager::ElderTreeResetFaction(
    ElderTreeResetFactionRequest dataRequest) {
    co_return co_await UserApiPost<BaseResponse>(std::move(dataRequest),
                                                 std::string(kElderTreeReset));
}

// The only GET in this source; it reads the union state that the next two calls act on through
// their own POST paths.
Engine::Task<UnionHeroResponse> ServerManager::GetUnionHero() {
    co_return co_await UserApiGet<UnionHeroResponse>(std::string(kUnion));
}

// Posts to active-progress, whereas ClaimUnionHeroCombo posts to claim-rewards. Neither shows an
// error box.
Engine::Task<ActiveUnionHeroComboResponse> ServerManager::ActiveUnionHeroCombo(
    ActiveUnionHeroComboRequest dataRequest) {
    co_return co_await UserApiPost<ActiveUnionHeroComboResponse>(std::move(dataRequest),
                                                                 std::string(kUnionActive));
}

Engine::Task<ClaimUnionHeroComboResponse> ServerManager::ClaimUnionHeroCombo(
    ClaimUnionHeroComboRequest dataRequest) {
    co_return co_await UserApiPost<ClaimUnionHeroComboResponse>(std::move(dataRequest),
                                                                std::string(kUnionClaim));
}

// Reads a board but is a POST, because the query travels in a PopularRequest record. Failures are
// left to the caller.
Engine::Task<PopularResponse> ServerManager::GetPopularLeaderBoard(PopularRequest dataRequest) {
    co_return co_await UserApiPost<PopularResponse>(std::move(dataRequest), std::string(kPopular));
}

}  // namespace Velkar
