/*
 * Supplies what the generic pass manager leaves to each pass: the config rows copied into the
 * shared row types, and the posts that claim a reward or choose a set. The regal pass hands back
 * the server task as it is, while the twisted bounty waits for its claim answer and lifts the
 * claimed lists out of a nested record, so both end in the same response type. RegalUtil stands
 * apart from the pass state and decides from the save, the config and the server time alone.
 */
#include "events/battlepass/shop/pass_shop_managers.h"

#include "core/state/game_data.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/pass_config.h"

namespace Velkar {

namespace {

const std::string kRegalSet = GameApi("/regal-battle-pass/change-set-number");
const std::string kRegalClaim = GameApi("/regal-battle-pass/claim");
const std::string kTwistedSet = GameApi("/twisted-bounty/choose-set-reward");
const std::string kTwistedClaim = GameApi("/twisted-bounty/claim-reward");
// Stands in while the config or its regal constant record is absent.
constexpr int kDefaultDaysAfterFirstLogin = 3;

template <class Out, class Rows>
std::vector<Out> Convert(const Rows& rows) {
    // Null rows are skipped, so the result can be shorter than the config table; the order of the
    // others is kept, which matters because the first set serves as the default choice.
    std::vector<Out> out;
    for (const auto& row : rows)
        if (row) out.push_back(Out::From(*row));
    return out;
}

}  // namespace

// ---- Regal ----

std::vector<BattlePassShopSetRewardConfig> RegalBattlePassShopManager::PrepareSetRewardConfig()
    const {
    const ConfigAll* config = GameData::TryConfig();
    // Without a config the table is empty, which the popups show as empty lists.
    if (!config) return {};
    return Convert<BattlePassShopSetRewardConfig>(config->RegalBattlePassSetRewardConfig);
}

std::vector<BattlePassShopSetConfig> RegalBattlePassShopManager::PrepareSetConfig() const {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return {};
    return Convert<BattlePassShopSetConfig>(config->RegalBattlePassSetConfig);
}

Engine::Task<ClaimBattlePassShopResponse> RegalBattlePassShopManager::ClaimRewardHandle(int id) {
    ClaimBattlePassShopRequest request;
    request.id = id;
    return ServerManager::Instance().UserApiPost<ClaimBattlePassShopResponse>(request, kRegalClaim);
}

Engine::Task<ChangeSetNumberBattlePassShopResponse>
RegalBattlePassShopManager::ChangeSetNumberHandle(int setNumber) {
    ChangeSetNumberBattlePassShopRequest request;
    request.setNumber = setNumber;
    return ServerManager::Instance().UserApiPost<ChangeSetNumberBattlePassShopResponse>(request,
                                                                                        kRegalSet);
}

// ---- Twisted bounty ----

std::vector<BattlePassShopSetRewardConfig>
TwistedBountyBattlePassShopManager::PrepareSetRewardConfig() const {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return {};
    return Convert<BattlePassShopSetRewardConfig>(config->TwistedBountyRewardConfig);
}

std::vector<BattlePassShopSetConfig> TwistedBountyBattlePassShopManager::PrepareSetConfig() const {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return {};
    return Convert<BattlePassShopSetConfig>(config->TwistedBountySetRewardConfig);
}

// An answer without the nested record keeps the lists it already has.
void TwistedBountyBattlePassShopManager::CopyNestedClaims(
    TwistedBountyClaimBattlePassShopResponse& answer) {
    if (!answer.twistedBounty) return;
    answer.freeClaimed = answer.twistedBounty->freeClaimed;
    answer.premiumClaimed = answer.twistedBounty->premiumClaimed;
}

Engine::Task<ClaimBattlePassShopResponse> TwistedBountyBattlePassShopManager::ClaimRewardHandle(
    int id) {
    // Holds a strong reference to the manager until the coroutine ends, as the await may outlast
    // the caller's own reference.
    auto keep = Self<TwistedBountyBattlePassShopManager>();
    ClaimBattlePassShopRequest request;
    request.id = id;
    TwistedBountyClaimBattlePassShopResponse answer =
        co_await ServerManager::Instance().UserApiPost<TwistedBountyClaimBattlePassShopResponse>(
            request, kTwistedClaim);
    // Has to come before the cast below, since the caller gets the shared response type and reads
    // the claimed lists from there.
    CopyNestedClaims(answer);
    co_return static_cast<ClaimBattlePassShopResponse>(answer);
}

Engine::Task<ChangeSetNumberBattlePassShopResponse>
TwistedBountyBattlePassShopManager::ChangeSetNumberHandle(int setNumber) {
    ChangeSetNumberBattlePassShopRequest request;
    request.setNumber = setNumber;
    return ServerManager::Instance().UserApiPost<ChangeSetNumberBattlePassShopResponse>(
        request, kTwistedSet);
}

// ---- Regal points in the quest chests ----

bool RegalUtil::IsEnable(std::int64_t firstLogin, int daysAfterFirstLogin, std::int64_t now) {
    // The comparison is strict: with 3 days the wait is 259,200,000 ms, and at exactly that
    // distance the answer is still false. The product is taken in 64 bits, because 25 days in
    // milliseconds already exceed a 32-bit int.
    return firstLogin + static_cast<std::int64_t>(daysAfterFirstLogin) * kDayMs < now;
}

bool RegalUtil::IsEnable() {
    const User* save = GameData::TrySave();
    // With no save there is no first log-in to count from, so the points stay held back.
    if (!save) return false;
    const ConfigAll* config = GameData::TryConfig();
    const int days = config && config->RegalBattlePassConstantConfig
                         ? config->RegalBattlePassConstantConfig->daysAfterFirstLogin
                         : kDefaultDaysAfterFirstLogin;
    return IsEnable(save->firstLogin, days, GameData::ServerUnixMsNow());
}

}  // namespace Velkar
