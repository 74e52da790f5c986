/*
 * Builds the shop's part of the badge tree. Gates are given the names of their child badges,
 * leaves carry a test over the save and the configuration, and the progress and offer checkers get
 * a callback that may also answer that it does not know yet. AddShopReddots only wires names to
 * tests; the lambdas look up their managers when they are called, so a manager may appear after
 * the nodes were added.
 */
#include "shop/screen/shop_reddots.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "records/shop/vip_config.h"
#include "services/battle_model/area_manager.h"
#include "services/reddot/reddot_checker.h"
#include "shop/features/hero_journey.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/screen/scene_iap.h"
#include "shop/vip/monthly_vip.h"

namespace Velkar {
namespace {

using N = ReddotName;

// From the packages the purchase-progress service holds; until it holds the type, the
// server's flag decides.
std::shared_ptr<IReddotChecker> Progress(N name, std::string_view type) {
    // The callback keeps two answers apart: nullopt when there is no manager or it cannot
    // calculate this type yet, and false when it did calculate and found nothing. Turning the
    // first into false would silence the server's flag.
    return std::make_shared<IAPProgressReddotChecker>(
        name, std::string(type), [](std::string_view progressType) -> std::optional<bool> {
            const auto* progress = IAPProgressPlayerManager::TryInstance();
            bool haveReddot = false;
            if (!progress || !progress->TryCalculateReddot(progressType, haveReddot))
                return std::nullopt;
            return haveReddot;
        });
}

bool PiggyBankFull(const User& user, const ConfigAll& config) {
    // The bank has to be unsold as well as full. The amount test below is inclusive, so a bank
    // holding exactly enoughAmount lights the badge.
    if (!user.iapData || user.iapData->piggyBankPurchased || !user.progress) return false;
    return user.progress->piggyBank >= config.PiggyBankConfig->enoughAmount;
}

bool VipPointReward(const User& user, const ConfigAll& config) {
    if (!user.vipPointLoginReward) return false;
    const int claimed = user.vipPointLoginReward->totalClaimed;
    // The number of rewards claimed doubles as the index of the next one: with 2 claimed, row 2,
    // the third, is tested. Once all rows are claimed the index equals the table's size, and this
    // check keeps the read inside the table.
    if (claimed < 0 || claimed >= int(config.VipPointRewardConfig.size())) return false;
    return config.VipPointRewardConfig[claimed]->requirePoint <
           user.vipPointLoginReward->totalPointLogin;
}

// The first free daily deal on offer to the player decides: lit while it has claims left.
bool FreeDailyDeal(const User& user, const ConfigAll& config) {
    if (!user.iapData) return false;
    const IAPData& iap = *user.iapData;
    const std::vector<std::string> none;
    // A player without offer data counts as being offered nothing, so no row matches and the badge
    // stays off.
    const auto& offered = iap.userOfferData ? iap.userOfferData->normalOfferIds : none;
    for (const auto& row : config.IAPConfig) {
        if (!row || row->shop != ShopType::DailyDeal) continue;
        if (std::find(offered.begin(), offered.end(), row->id) == offered.end()) continue;
        std::string price = row->price;
        // Lowercases a copy, so "Free" and "FREE" match too. The unsigned char parameter matters:
        // std::tolower is undefined for negative char values.
        std::transform(price.begin(), price.end(), price.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (price != "free") continue;
        // One entry in the list stands for one claim. With timesPurchase at 2, an id listed once
        // gives 1 and lights the badge, and listed twice puts it out. The return ends the search,
        // so later free rows are not looked at.
        const auto claimed =
            std::count(iap.listBundleDailyDeal.begin(), iap.listBundleDailyDeal.end(), row->id);
        return claimed != row->timesPurchase;
    }
    return false;
}

}  // namespace

void AddShopReddots(ReddotNodes& nodes) {
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::Shop, "shop",
        std::vector<ReddotName>{N::ShopAdvancedShip, N::ShopVisitingShip, N::ShopMerchantShip,
                                N::ShopBattlePassShip, N::ShopMonthlyCardShip}));
    nodes.push_back(ReddotChecker::Gate(N::ShopAdvancedShip, {N::ShopHeroProgress}));
    nodes.push_back(Progress(N::ShopHeroProgress, ServerReddotName::SHOP_HERO_PROGRESS));
    // The visiting ship holds the daily deals, so their free gift is told of from the shop's
    // button down to its tab.
    nodes.push_back(ReddotChecker::Gate(N::ShopVisitingShip, {N::ShopHeroJourney, N::ShopOffer}));
    nodes.push_back(ReddotChecker::Leaf(N::ShopHeroJourney, [](const User& user, const ConfigAll&) {
        return HeroJourneyRules::HaveReddot(user, AreaManager::Instance().NextAreaStage());
    }));
    nodes.push_back(ReddotChecker::Gate(
        N::ShopMerchantShip, {N::ShopSetupProgress, N::ShopWeeklyDeal, N::ShopVipPrivilege}));
    nodes.push_back(Progress(N::ShopSetupProgress, ServerReddotName::SHOP_STEP_UP_PROGRESS));
    nodes.push_back(std::make_shared<IAPOfferReddotChecker>(
        N::ShopWeeklyDeal, ShopType::WeeklyDeal,
        [](ShopType type) -> std::optional<std::vector<IAPOfferReddotChecker::Offer>> {
            // No tab data gives nullopt, while a loaded tab without offers gives an empty list, so
            // the checker can tell the two cases apart.
            const MerchantShipTabResponse* tab = SceneIAP::TryGetShipTabData(type);
            if (tab == nullptr) return std::nullopt;
            std::vector<IAPOfferReddotChecker::Offer> offers;
            for (const auto& offer : tab->offers) {
                if (offer) offers.push_back({offer->id, offer->timePurchase});
            }
            return offers;
        }));
    nodes.push_back(ReddotChecker::Gate(
        N::ShopBattlePassShip,
        {N::ShopMazeBattlePass, N::ShopRegalBattlePass, N::ShopTwistesBountyBattlePass}));
    nodes.push_back(ReddotChecker::Gate(N::ShopMonthlyCardShip, {N::ShopMonthlyCard}));
    nodes.push_back(
        ReddotChecker::Gate(N::ShopMonthlyCard, {N::MonthlyCardNormal, N::MonthlyCardPremium}));
    for (const auto& [name, card] :
         {std::pair{N::MonthlyCardNormal, MonthlyVipPackageType::Normal},
          std::pair{N::MonthlyCardPremium, MonthlyVipPackageType::Premium}}) {
        // A plain copy of the loop's binding, captured by value, so each leaf keeps its own card
        // type after the loop's pair is gone.
        const MonthlyVipPackageType type = card;
        nodes.push_back(ReddotChecker::Leaf(name, [type](const User&, const ConfigAll&) {
            const auto* cards = MonthlyVipManager::TryInstance();
            return cards && cards->CheckRemainingTimesClaim(type);
        }));
    }
    // No gate in this function names these two, so their state does not reach the Shop badge
    // through the lists above.
    nodes.push_back(Progress(N::ShopCampaignProgress, ServerReddotName::SHOP_AREA_PROGRESS));
    nodes.push_back(Progress(N::ShopTowerProgress, ServerReddotName::SHOP_TOWER_PROGRESS));
    nodes.push_back(ReddotChecker::Gate(N::ShopOffer, {N::ShopFree}));
    nodes.push_back(ReddotChecker::Leaf(N::ShopFree, FreeDailyDeal));
    nodes.push_back(ReddotChecker::Leaf(N::ShopSpecialOffer,
                                        [](const User&, const ConfigAll&) { return false; }));
    // This node has no children; its own test, PiggyBankFull, is handed in beside the feature key.
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::PiggyBank, "piggyBank", std::vector<ReddotName>{}, PiggyBankFull, ReddotType::Child));
    nodes.push_back(ReddotChecker::Leaf(N::VipPoint, VipPointReward));
}

}  // namespace Velkar
