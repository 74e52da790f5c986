// Requests and answers of the currency stores, the merchant ships, the first-purchase gift, the
// gold pack, the hero journey, the VIP log-in reward and the battle pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "records/net/base_response.h"
#include "records/shop/shop_enums.h"
#include "records/shop/shop_save.h"

namespace Velkar {

// ---- Currency stores ----

struct StoreRefreshRequest {
    int shopIndex = 0;
    VELKAR_RECORD(StoreRefreshRequest, shopIndex)
};

struct StoreRefreshResponse : BaseResponse {
    Ref<Shop> shop;
    VELKAR_RECORD_DERIVED(StoreRefreshResponse, BaseResponse, shop)
};

// `slotId` counts among the special slots when `type` is "Special", else among the normal ones.
struct StorePurchaseRequest {
    int shopIndex = 0;
    int slotId = 0;
    std::string type;
    VELKAR_RECORD(StorePurchaseRequest, shopIndex, slotId, type)
};

struct StorePurchaseResponse : BaseResponse {
    DicItem itemsPurchased;
    DicItem itemsRemain;
    int shopIndex = 0;
    int slotId = 0;
    VELKAR_RECORD_DERIVED(StorePurchaseResponse, BaseResponse, itemsPurchased, itemsRemain,
                          shopIndex, slotId)
};

// ---- Purchase-progress packages, which the shop tabs carry too ----

struct UserProgressPackageValueResponse {
    std::string packageId;
    bool isUnlock = false;
    bool isBought = false;
    bool isDisable = false;
    bool isSpecial = false;
    bool isFree = false;
    int limit = 0;
    int timePurchase = 0;
    std::vector<Item> items;
    OrderedMap<std::string, std::string> conditionUnlock;
    VELKAR_RECORD(UserProgressPackageValueResponse, packageId, isUnlock, isBought, isDisable,
                  isSpecial, isFree, limit, timePurchase, items, conditionUnlock)
};

// One group of packages; times are Unix ms, 0 for none.
struct UserProgressPackageResponse {
    std::string heroShop;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t resetTime = 0;
    bool isDisable = false;
    bool isSpecial = false;
    std::vector<Ref<UserProgressPackageValueResponse>> packages;
    VELKAR_RECORD(UserProgressPackageResponse, heroShop, startTime, endTime, resetTime, isDisable,
                  isSpecial, packages)
};

struct IapUserPackageProgressResponse : BaseResponse {
    std::string progressShopType;
    Ref<UserProgressPackageResponse> packageData;
    VELKAR_RECORD_DERIVED(IapUserPackageProgressResponse, BaseResponse, progressShopType,
                          packageData)
};

// Every hero's group of hero-progress packages.
struct IapUserHeroProgressResponse : BaseResponse {
    std::string progressShopType;
    std::vector<Ref<UserProgressPackageResponse>> packageData;
    VELKAR_RECORD_DERIVED(IapUserHeroProgressResponse, BaseResponse, progressShopType, packageData)
};

// The heroes the step-up offer may be tied to.
struct SetupSelectableResponse : BaseResponse {
    std::vector<std::string> heroes;
    VELKAR_RECORD_DERIVED(SetupSelectableResponse, BaseResponse, heroes)
};

// `itemId` is the hero chosen for the step-up offer.
struct UpdateSetupSelectedItemRequest {
    std::string itemId;
    VELKAR_RECORD(UpdateSetupSelectedItemRequest, itemId)
};

// The step-up packages of the newly chosen hero.
struct UpdateSetupSelectedItemResponse : BaseResponse {
    std::vector<Ref<UserProgressPackageValueResponse>> packageData;
    VELKAR_RECORD_DERIVED(UpdateSetupSelectedItemResponse, BaseResponse, packageData)
};

// A package that a push changed; the four flags may be absent.
struct IAPUserProgress {
    std::string packageId;
    bool isUnlock = false;
    OrderedMap<std::string, std::string> conditionUnlock;
    std::optional<bool> isBought;
    std::optional<bool> isDisable;
    std::optional<bool> isSpecial;
    std::optional<bool> isFree;
    int limit = 0;
    int timePurchase = 0;
    std::vector<Item> items;
    VELKAR_RECORD(IAPUserProgress, packageId, isUnlock, conditionUnlock, isBought, isDisable,
                  isSpecial, isFree, limit, timePurchase, items)
};

// The pushed update of one progress type ("IapPlayerProgress").
struct IAPUserProgressUpdatedMessage {
    std::string progressType;
    std::int64_t endDate = 0;
    std::string heroShop;
    std::vector<Ref<IAPUserProgress>> packages;
    VELKAR_RECORD(IAPUserProgressUpdatedMessage, progressType, endDate, heroShop, packages)
};

// ---- Merchant ships ----

struct MerchantOfferResponse {
    std::string id;
    int timePurchase = 0;
    std::int64_t endTime = 0;
    OrderedMap<std::string, int> selectedItems;
    VELKAR_RECORD(MerchantOfferResponse, id, timePurchase, endTime, selectedItems)
};

struct MerchantShipTabPackageResponse {
    std::string packageId;
    Ref<HeroJourneyData> heroJourneyData;
    int timesPurchase = 0;
    bool isSpecial = false;
    VELKAR_RECORD(MerchantShipTabPackageResponse, packageId, heroJourneyData, timesPurchase,
                  isSpecial)
};

// The pass state of the regal and twisted-bounty pass tabs.
struct ShopBattlePassResponse {
    std::int64_t resetTime = 0;
    int point = 0;
    std::vector<int> freeClaimed;
    std::vector<int> premiumClaimed;
    bool isUnlockPremium = false;
    int setNumber = 0;
    VELKAR_RECORD(ShopBattlePassResponse, resetTime, point, freeClaimed, premiumClaimed,
                  isUnlockPremium, setNumber)
};

// The player's maze battle pass; `setNumber` is -1 while no reward set is chosen.
struct MazeBattlePassDataResponse : BaseResponse {
    int eventSeasonId = 0;
    int userId = 0;
    int point = 0;
    int freeClaimed = 0;
    int premiumClaimed = 0;
    bool isUnlockPremium = false;
    int setNumber = -1;
    std::int64_t endTime = 0;
    VELKAR_RECORD_DERIVED(MazeBattlePassDataResponse, BaseResponse, eventSeasonId, userId, point,
                          freeClaimed, premiumClaimed, isUnlockPremium, setNumber, endTime)
};

// One tab of a ship; an end or reset time below 1 means none.
struct MerchantShipTabResponse : IapUserPackageProgressResponse {
    ShopType type{};
    std::int64_t endTime = 0;
    std::int64_t resetTime = 0;
    std::vector<Ref<MerchantOfferResponse>> offers;
    std::vector<Ref<MerchantShipTabPackageResponse>> listPackage;
    Ref<MazeBattlePassDataResponse> battlePass;
    Ref<ShopBattlePassResponse> battlePassData;
    VELKAR_RECORD_DERIVED(MerchantShipTabResponse, IapUserPackageProgressResponse, type, endTime,
                          resetTime, offers, listPackage, battlePass, battlePassData)
};

struct MerchantShipResponse {
    MerchantShipType shipType = MerchantShipType::Unknow;
    std::vector<Ref<MerchantShipTabResponse>> tabs;
    VELKAR_RECORD(MerchantShipResponse, shipType, tabs)
};

struct IAPShipRespone : BaseResponse {
    std::vector<Ref<MerchantShipResponse>> ships;
    VELKAR_RECORD_DERIVED(IAPShipRespone, BaseResponse, ships)
};

// ---- Gifts and packs ----

struct ClaimFirstPurchaseGiftRequest {
    VELKAR_RECORD(ClaimFirstPurchaseGiftRequest)
};

struct ClaimFirstPurchaseGiftResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ClaimFirstPurchaseGiftResponse, BaseResponse)
};

// Claimed by a GET: nothing of it is sent.
struct ClaimGoldPackRequest {
    VELKAR_RECORD(ClaimGoldPackRequest)
};

// `rewards` (the envelope's) is what the claim gave; `inventory` the new absolute amounts.
struct ClaimGoldPackResponse : BaseResponse {
    OrderedMap<std::string, int> inventory;
    int goldPackClaimed = 0;
    VELKAR_RECORD_DERIVED(ClaimGoldPackResponse, BaseResponse, inventory, goldPackClaimed)
};

struct ClaimHeroJourneyRequest {
    std::string journeyId;
    VELKAR_RECORD(ClaimHeroJourneyRequest, journeyId)
};

struct ClaimHeroJourneyResponse : BaseResponse {
    DicItem rewardsClaimed;
    DicItem updatedItems;
    VELKAR_RECORD_DERIVED(ClaimHeroJourneyResponse, BaseResponse, rewardsClaimed, updatedItems)
};

// Claimed by a GET: nothing of it is sent.
struct GetVipPointRewardRequest {
    VELKAR_RECORD(GetVipPointRewardRequest)
};

struct ClaimVipPointRewardResponse : BaseResponse {
    int totalClaimed = 0;
    int totalPointLogin = 0;
    int currentLevelVip = 0;
    DicItem reward;
    VELKAR_RECORD_DERIVED(ClaimVipPointRewardResponse, BaseResponse, totalClaimed, totalPointLogin,
                          currentLevelVip, reward)
};

// ---- VIP quests and monthly VIP cards ----

struct ClaimVipQuestRequest {
    int questId = 0;
    VELKAR_RECORD(ClaimVipQuestRequest, questId)
};

// The envelope's `rewards` is what the quest gave.
struct ClaimVipQuestResponse : BaseResponse {
    std::vector<Ref<UnitQuest>> quests;
    VELKAR_RECORD_DERIVED(ClaimVipQuestResponse, BaseResponse, quests)
};

// `type` is "Normal" or "Premium".
struct ClaimMonthlyVipRequest {
    std::string type;
    VELKAR_RECORD(ClaimMonthlyVipRequest, type)
};

struct ClaimMonthlyVipResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ClaimMonthlyVipResponse, BaseResponse)
};

// ---- Battle pass ----

// The season's configuration.
struct BattlePassResponse : BaseResponse {
    std::vector<Ref<::Velkar::BattlePassInforConfig>> BattlePassInforConfig;
    std::vector<Ref<::Velkar::BattlePassGroupQuestConfig>> BattlePassGroupQuestConfig;
    std::vector<Ref<::Velkar::BattlePassServerConfig>> BattlePassServerConfig;
    std::vector<Ref<::Velkar::PremiumquestConfig>> PremiumquestConfig;
    std::vector<Ref<::Velkar::PremiumBuyInforConfig>> PremiumBuyInforConfig;
    VELKAR_RECORD_DERIVED(BattlePassResponse, BaseResponse, BattlePassInforConfig,
                          BattlePassGroupQuestConfig, BattlePassServerConfig, PremiumquestConfig,
                          PremiumBuyInforConfig)
};

// The answer of the pass refresh and of both claims: the envelope's `rewards` is what was
// granted, `updatedItems` the new absolute amounts.
struct ClaimBattlePassResponse : BaseResponse {
    Ref<BattlePassReponse> battlePass;
    DicItem updatedItems;
    VELKAR_RECORD_DERIVED(ClaimBattlePassResponse, BaseResponse, battlePass, updatedItems)
};

// `page` counts from 1.
struct ClaimPageBattlePassRequest {
    int page = 0;
    VELKAR_RECORD(ClaimPageBattlePassRequest, page)
};

}  // namespace Velkar
