// The hero, star-upgrade, library, formation, totem, elder-tree, union and popular-board
// endpoints of the server service.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/heroes/hero_wire.h"
#include "records/heroes/progression_wire.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport.
constexpr std::string_view kLevelUp = "/api/v{version}/marketplace/game/hero/level-up";
constexpr std::string_view kChangeLock = "/api/v{version}/marketplace/game/hero/change-lock";
constexpr std::string_view kReset = "/api/v{version}/marketplace/game/hero/reset";
constexpr std::string_view kRevert = "/api/v{version}/marketplace/game/hero/revert";
constexpr std::string_view kRetire = "/api/v{version}/marketplace/game/gacha/retire";
constexpr std::string_view kAutoRetire = "/api/v{version}/marketplace/game/gacha/auto-retire";
constexpr std::string_view kMergeHero = "/api/v{version}/marketplace/game/merge-hero";
constexpr std::string_view kMergeHeroAuto = "/api/v{version}/marketplace/game/merge-hero/auto";
constexpr std::string_view kLibraryClaim = "/api/v{version}/marketplace/game/library/claim-reward";
constexpr std::string_view kElderTreeClaim =
    "/api/v{version}/marketplace/game/elder-tree/spirit/claim";
constexpr std::string_view kFormationChange =
    "/api/v{version}/marketplace/game/user/formation/change";
constexpr std::string_view kTotemAdd = "/api/v{version}/marketplace/game/totem/slot/add-hero";
constexpr std::string_view kTotemRemove = "/api/v{version}/marketplace/game/totem/slot/remove-hero";
constexpr std::string_view kTotemUnlock = "/api/v{version}/marketplace/game/totem/slot/unlock";
constexpr std::string_view kTotemCooldown =
    "/api/v{version}/marketplace/game/totem/slot/remove-cooldown";
constexpr std::string_view kElderTreeLevelUp =
    "/api/v{version}/marketplace/game/elder-tree/level-up";
constexpr std::string_view kElderTreeReset =
    "/api/v{version}/marketplace/game/elder-tree/reset-branch";
constexpr std::string_view kUnion = "/api/v{version}/marketplace/game/union-hero";
constexpr std::string_view kUnionClaim =
    "/api/v{version}/marketplace/game/union-hero/claim-rewards";
constexpr std::string_view kUnionActive =
    "/api/v{version}/marketplace/game/union-hero/active-progress";
constexpr std::string_view kPopular = "/api/v{version}/marketplace/popular/heroes/leader-board";

}  // namespace

Engine::Task<LevelUpResponse> ServerManager::LevelUp(LevelUpRequest dataRequest) {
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

Engine::Task<SetAutoRetireResponse> ServerManager::SetAutoRetire(SetAutoRetireRequest dataRequest) {
    co_return co_await UserApiPostAsyn<SetAutoRetireResponse>(std::move(dataRequest),
                                                              std::string(kAutoRetire));
}

Engine::Task<StarUpgradeResponse> ServerManager::AscendHero(TurningRequest dataRequest) {
    co_return co_await UserApiPost<StarUpgradeResponse>(std::move(dataRequest),
                                                        std::string(kMergeHero));
}

Engine::Task<StarUpgradeResponse> ServerManager::AscendHeroV2(ListHerroUpgrade dataRequest) {
    co_return co_await UserApiPost<StarUpgradeResponse>(std::move(dataRequest),
                                                        std::string(kMergeHeroAuto));
}

Engine::Task<LibraryClaimRewardResponse> ServerManager::LibraryClaimReward(
    LibraryClaimRewardRequest dataRequest) {
    co_return co_await UserApiPostAsyn<LibraryClaimRewardResponse>(std::move(dataRequest),
                                                                   std::string(kLibraryClaim));
}

Engine::Task<BaseResponse> ServerManager::ClaimElderTree() {
    co_return co_await UserApiPost<BaseResponse>(std::string(kElderTreeClaim));
}

Engine::Task<ChangeFormationResponse> ServerManager::ChangeFormation(
    ChangeFormationRequest dataRequest) {
    co_return co_await UserApiPostAsyn<ChangeFormationResponse>(std::move(dataRequest),
                                                                std::string(kFormationChange));
}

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

Engine::Task<BaseResponse> ServerManager::ElderTreeResetFaction(
    ElderTreeResetFactionRequest dataRequest) {
    co_return co_await UserApiPost<BaseResponse>(std::move(dataRequest),
                                                 std::string(kElderTreeReset));
}

Engine::Task<UnionHeroResponse> ServerManager::GetUnionHero() {
    co_return co_await UserApiGet<UnionHeroResponse>(std::string(kUnion));
}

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

Engine::Task<PopularResponse> ServerManager::GetPopularLeaderBoard(PopularRequest dataRequest) {
    co_return co_await UserApiPost<PopularResponse>(std::move(dataRequest), std::string(kPopular));
}

}  // namespace Velkar
