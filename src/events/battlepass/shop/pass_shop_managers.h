// The two point passes of the shop: the regal battle pass, whose points come from quests, and
// the twisted bounty, whose points come from the guild's twisted-realm bosses; and the rule that
// holds back regal points in the weekly quest chest for a new player's first days.
#pragma once

#include "events/battlepass/shop/battle_pass_shop_manager.h"

namespace Velkar {

class RegalBattlePassShopManager : public BattlePassShopManager<RegalBattlePassShopManager> {
public:
    static constexpr std::string_view kPointItem = "RPB";

    std::vector<BattlePassShopSetRewardConfig> PrepareSetRewardConfig() const override;
    std::vector<BattlePassShopSetConfig> PrepareSetConfig() const override;
    Engine::Task<ClaimBattlePassShopResponse> ClaimRewardHandle(int id) override;
    Engine::Task<ChangeSetNumberBattlePassShopResponse> ChangeSetNumberHandle(
        int setNumber) override;
    ShopType GetShopType() const override { return ShopType::RegalBattlePass; }
    std::string ItemId() const override { return std::string(kPointItem); }
    std::string RegisterName() const override { return "RegalBattlePassShopManager"; }
};

class TwistedBountyBattlePassShopManager
    : public BattlePassShopManager<TwistedBountyBattlePassShopManager> {
public:
    static constexpr std::string_view kPointItem = "CUR_HEROIC_TWISTED_SIGIL";

    std::vector<BattlePassShopSetRewardConfig> PrepareSetRewardConfig() const override;
    std::vector<BattlePassShopSetConfig> PrepareSetConfig() const override;
    Engine::Task<ClaimBattlePassShopResponse> ClaimRewardHandle(int id) override;
    Engine::Task<ChangeSetNumberBattlePassShopResponse> ChangeSetNumberHandle(
        int setNumber) override;
    ShopType GetShopType() const override { return ShopType::TwistedBountyPremium; }
    std::string ItemId() const override { return std::string(kPointItem); }
    std::string RegisterName() const override { return "TwistedBountyBattlePassShopManager"; }
    // The claimed lists of the nested pass record become the answer's own.
    static void CopyNestedClaims(TwistedBountyClaimBattlePassShopResponse& answer);
};

class RegalUtil : public SingletonIngameHandler<RegalUtil> {
public:
    static constexpr std::int64_t kDayMs = 86'400'000;
    // The player's first log-in lies `daysAfterFirstLogin` whole days back.
    static bool IsEnable();
    static bool IsEnable(std::int64_t firstLogin, int daysAfterFirstLogin, std::int64_t now);
    static bool IsQuestDailyRewardEnable() { return IsEnable(); }
    static bool IsQuestWeeklyRewardEnable() { return IsEnable(); }
};

}  // namespace Velkar
