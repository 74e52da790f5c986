// Configuration rows of bundles: store bundles, payment tiers, progress offers and the gold pack.
#pragma once

#include "records/core/items.h"
#include "records/shop/shop_enums.h"

namespace Velkar {

// One bundle sold in the shop.
struct IAPConfig {
    std::string id;
    std::string bundleId;
    std::string price;
    std::string priceInGame;
    std::string item;
    int timesPurchase = 0;
    std::string conditionBonus;
    std::string bonusReward;
    ShopType shop = ShopType::DailyDeal;
    int saleOffTag = 0;
    std::string bundleId_iOS;
    PaymentType paymentType = PaymentType::All;
    std::string conditionUnlock;
    int endTimeNumber = 0;
    ListColor bundleNameColor;
    std::string overrideIcon;
    VELKAR_RECORD(IAPConfig, id, bundleId, price, priceInGame, item, timesPurchase, conditionBonus,
                  bonusReward, shop, saleOffTag, bundleId_iOS, paymentType, conditionUnlock,
                  endTimeNumber, bundleNameColor, overrideIcon)
};

// The points of one payment tier.
struct PaymentTypeConfig {
    PaymentType type = PaymentType::All;
    int point = 0;
    VELKAR_RECORD(PaymentTypeConfig, type, point)
};

// The look of one hero's progress offer.
struct HeroProgressConfig {
    std::string followerId;
    std::string customBanner;
    std::string customCharacter;
    std::string customToggle;
    std::string customFrame;
    std::string customClaimed;
    Vector3 characterPosition;
    VELKAR_RECORD(HeroProgressConfig, followerId, customBanner, customCharacter, customToggle,
                  customFrame, customClaimed, characterPosition)
};

// One gold-pack reward, unlocked at a campaign stage.
struct GoldPackConfig {
    int id = 0;
    int map = 0;
    std::string reward;
    VELKAR_RECORD(GoldPackConfig, id, map, reward)
};

// One step of the hero journey.
struct JourneyConfig {
    std::string journeyId;
    JourneyQuestType questType = JourneyQuestType::ClearArea;
    std::string require;
    std::string reward;
    VELKAR_RECORD(JourneyConfig, journeyId, questType, require, reward)
};

// The piggy bank bundle and its caps.
struct PiggyBankConfig {
    std::string id;
    int maxReward = 0;
    int minReward = 0;
    int maxAmount = 0;
    int enoughAmount = 0;
    std::string appearCondition;
    int maxAppear = 0;
    VELKAR_RECORD(PiggyBankConfig, id, maxReward, minReward, maxAmount, enoughAmount,
                  appearCondition, maxAppear)
};

// The first-purchase gift.
struct FirstPurchaseConst {
    ListItemFromConfig reward;
    VELKAR_RECORD(FirstPurchaseConst, reward)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<PiggyBankConfig>)
VELKAR_CUSTOM_JSON(Ref<FirstPurchaseConst>)

}  // namespace Velkar
