// Configuration rows of trigger offers, their conditions and the flash sales.
#pragma once

#include "records/core/items.h"
#include "records/shop/shop_enums.h"

namespace Velkar {

// One trigger offer; its id is also the id of the bundle sold.
struct TriggerOfferConfig {
    std::string id;
    std::string trigger;
    int maxAppear = 0;
    std::string appearTrigger;
    double duration = 0;
    int limitTimeTrigger = 0;
    std::string preTriggerOffer;
    EPackType packType = EPackType::TimeBuyPack;
    VELKAR_RECORD(TriggerOfferConfig, id, trigger, maxAppear, appearTrigger, duration,
                  limitTimeTrigger, preTriggerOffer, packType)
};

// One condition of a trigger offer.
struct TriggerConditionConfig {
    std::string id;
    std::string condition;
    int conditionValue = 0;
    VELKAR_RECORD(TriggerConditionConfig, id, condition, conditionValue)
};

// Conditions or groups joined by "And", "Or" or "Not".
struct TriggerConditionGroupConfig {
    std::string id;
    std::string triggers;
    std::string logic;
    VELKAR_RECORD(TriggerConditionGroupConfig, id, triggers, logic)
};

// A flash-sale template.
struct FlashSaleConfig {
    std::string id;
    std::string duration;
    std::string maxAppear;
    std::string templateID;
    std::string levelUnlock;
    std::string levelDisable;
    Velkar::BundleType BundleType = Velkar::BundleType::SelectableBundle;
    VELKAR_RECORD(FlashSaleConfig, id, duration, maxAppear, templateID, levelUnlock, levelDisable,
                  BundleType)
};

// The event that triggers flash sales.
struct FlashSaleTriggerConfig {
    std::string id;
    std::string triggerType;
    int requireNumber = 0;
    std::string offerIds;
    std::string localizeKey;
    VELKAR_RECORD(FlashSaleTriggerConfig, id, triggerType, requireNumber, offerIds, localizeKey)
};

// A condition of the booster bundles of the flash sales.
struct BoosterBundleTriggerConditionConfig {
    std::string type;
    std::string fromNumber;
    std::string conditionNumber;
    std::string resetCounter;
    std::string resetDaily;
    VELKAR_RECORD(BoosterBundleTriggerConditionConfig, type, fromNumber, conditionNumber,
                  resetCounter, resetDaily)
};

// The same condition for selectable bundles; no table holds it.
struct SelectableBoosterBundleTriggerConditionConfig {
    std::string type;
    std::string fromNumber;
    std::string conditionNumber;
    std::string resetCounter;
    std::string resetDaily;
    VELKAR_RECORD(SelectableBoosterBundleTriggerConditionConfig, type, fromNumber, conditionNumber,
                  resetCounter, resetDaily)
};

}  // namespace Velkar
