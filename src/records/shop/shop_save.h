// Save sections of the shop: purchases, offers, flash sales, currency stores, monthly VIP cards
// and VIP log-in points.
#pragma once

#include "records/core/items.h"
#include "records/shop/shop_enums.h"

namespace Velkar {

// A live trigger offer or flash sale of the player.
struct TriggerOfferData {
    std::string id;
    int timePurchased = 0;
    int limitPurchased = 0;
    std::int64_t endTime = 0;
    OrderedMap<std::string, int> selectedItems;
    std::string localizeKey;
    Velkar::BundleType bundleType = Velkar::BundleType::BoosterBundle;
    VELKAR_RECORD(TriggerOfferData, id, timePurchased, limitPurchased, endTime, selectedItems,
                  localizeKey, bundleType)
};

// The items, money prices and in-game prices of a special offer.
struct Items {
    std::string itemId;
    float number = 0;
    VELKAR_RECORD(Items, itemId, number)
};

struct Price {
    std::string itemId;
    float number = 0;
    VELKAR_RECORD(Price, itemId, number)
};

struct PriceInGame {
    std::string itemId;
    float number = 0;
    VELKAR_RECORD(PriceInGame, itemId, number)
};

// The player's personal special offer.
struct EspecialOffer {
    std::string id;
    std::string paymentType;
    std::vector<Items> items;
    std::vector<Price> price;
    std::vector<PriceInGame> priceInGame;
    int paymentPoint = 0;
    int timesPurchase = 0;
    int saleOffTag = 0;
    VELKAR_RECORD(EspecialOffer, id, paymentType, items, price, priceInGame, paymentPoint,
                  timesPurchase, saleOffTag)
};

struct UserOfferData {
    std::vector<std::string> normalOfferIds;
    Ref<EspecialOffer> especialOffer;
    VELKAR_RECORD(UserOfferData, normalOfferIds, especialOffer)
};

struct JourneyData {
    std::string journeyId;
    bool isClaimed = false;
    VELKAR_RECORD(JourneyData, journeyId, isClaimed)
};

struct HeroJourneyData {
    OrderedMap<std::string, Ref<JourneyData>> journeys;
    bool isPremium = false;
    VELKAR_RECORD(HeroJourneyData, journeys, isPremium)
};

// Bought bundle ids per shop tab, once per purchase. The server keys it by tab name.
struct DictShopTypeListString : OrderedMap<ShopType, std::vector<std::string>> {
    using OrderedMap<ShopType, std::vector<std::string>>::OrderedMap;
};

// The purchase record of the save.
struct IAPData {
    std::vector<std::string> listBundleShinyOre;
    std::vector<std::string> listBundleDailyDeal;
    std::vector<std::string> listBundleWeeklyDeal;
    std::vector<std::string> listBundleMonthlyDeal;
    std::vector<std::string> listBundleHiddenGem;
    std::vector<std::string> listBundleTokensHunter;
    std::vector<std::string> listBundleCollectHeroes;
    std::vector<std::string> listBundleSpecialDaily;
    std::vector<std::string> listBundleDeepBottomExplorer;
    std::vector<std::string> listBundleNewcomerGiftPack;
    std::int64_t timeResetDaily = 0;
    std::int64_t timeResetSpecialDaily = 0;
    std::int64_t timeResetWeekly = 0;
    std::int64_t timeResetMonthly = 0;
    std::int64_t timeResetPiggyBank = 0;
    std::int64_t timeResetBattlePass = 0;
    bool isPremiumBattlePass = false;
    int pointBattlePass = 0;
    int normalBattlePassClaimed = 0;
    int premiumBattlePassClaimed = 0;
    // May be absent, which counts as empty.
    std::optional<std::vector<Ref<TriggerOfferData>>> listTriggerOffer;
    OrderedMap<std::string, int> historyBuyTriggerOffer;
    bool goldPackUnlock = false;
    int goldPackClaimed = 0;
    Ref<HeroJourneyData> heroJourneyData;
    bool piggyBankPurchased = false;
    Ref<UserOfferData> userOfferData;
    // Unset in older records, which every reader takes as false.
    std::optional<bool> hasBoughtRealMoney;
    DictShopTypeListString totalBuyTimes;
    VELKAR_RECORD(IAPData, listBundleShinyOre, listBundleDailyDeal, listBundleWeeklyDeal,
                  listBundleMonthlyDeal, listBundleHiddenGem, listBundleTokensHunter,
                  listBundleCollectHeroes, listBundleSpecialDaily, listBundleDeepBottomExplorer,
                  listBundleNewcomerGiftPack, timeResetDaily, timeResetSpecialDaily,
                  timeResetWeekly, timeResetMonthly, timeResetPiggyBank, timeResetBattlePass,
                  isPremiumBattlePass, pointBattlePass, normalBattlePassClaimed,
                  premiumBattlePassClaimed, listTriggerOffer, historyBuyTriggerOffer,
                  goldPackUnlock, goldPackClaimed, heroJourneyData, piggyBankPurchased,
                  userOfferData, hasBoughtRealMoney, totalBuyTimes)
};

// Booster offers shown after battles and level-ups.
struct FlashSaleData {
    std::string newBoosterOfferId;
    std::string newSelectableBoosterOfferId;
    std::vector<Ref<TriggerOfferData>> boosterOffers;
    std::vector<Ref<TriggerOfferData>> selectableBoosterOffers;
    std::string localizeKey;
    VELKAR_RECORD(FlashSaleData, newBoosterOfferId, newSelectableBoosterOfferId, boosterOffers,
                  selectableBoosterOffers, localizeKey)
};

// Flash sales pushed by the server.
struct FlashSaleResponse {
    std::vector<Ref<TriggerOfferData>> newFlashSales;
    std::vector<Ref<TriggerOfferData>> allFlashSales;
    VELKAR_RECORD(FlashSaleResponse, newFlashSales, allFlashSales)
};

// The state of one monthly VIP card.
struct MonthlyVipProgressResponse {
    MonthlyVipPackageType type = MonthlyVipPackageType::Normal;
    std::int64_t timeStartMonthlyVip = 0;
    std::int64_t timeEndMonthlyVip = 0;
    int remainingTimesClaimMonthlyVip = 0;
    int timesClaimMonthlyVip = 0;
    VELKAR_RECORD(MonthlyVipProgressResponse, type, timeStartMonthlyVip, timeEndMonthlyVip,
                  remainingTimesClaimMonthlyVip, timesClaimMonthlyVip)
};

// One slot of a currency store; `id` is the slot's StoreSetConfig row.
struct ShopItem {
    int id = 0;
    DicItem items;
    int purchasedTimes = 0;
    VELKAR_RECORD(ShopItem, id, items, purchasedTimes)
};

// The shelves of one currency store.
struct Shop {
    std::int64_t resetTime = 0;
    std::int64_t specialResetTime = 0;
    int resetIndex = 0;
    OrderedMap<int, int> purchasedData;
    std::vector<Ref<ShopItem>> normalItems;
    std::vector<Ref<ShopItem>> specialItems;
    VELKAR_RECORD(Shop, resetTime, specialResetTime, resetIndex, purchasedData, normalItems,
                  specialItems)
};

// VIP log-in points collected and milestones claimed.
struct VipPointLoginReward {
    int totalClaimed = 0;
    int totalPointLogin = 0;
    VELKAR_RECORD(VipPointLoginReward, totalClaimed, totalPointLogin)
};

VELKAR_CUSTOM_JSON(DictShopTypeListString)

}  // namespace Velkar
