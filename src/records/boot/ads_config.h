// Configuration rows of rewarded ads and local notifications.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// Whether the ad button of one feature is offered.
struct EnableAdsConfig {
    std::string feature;
    bool require = false;
    VELKAR_RECORD(EnableAdsConfig, feature, require)
};

// A rewarded-ad offer.
struct RewardedAdsConfig {
    int maxPerDay = 0;
    std::string reward;
    std::string adUnitId;
    std::string adUnitIDIOS;
    VELKAR_RECORD(RewardedAdsConfig, maxPerDay, reward, adUnitId, adUnitIDIOS)
};

// The fast-reward ad offer.
struct GodspeedAdsConfig {
    int maxPerDay = 0;
    std::string adUnitId;
    VELKAR_RECORD(GodspeedAdsConfig, maxPerDay, adUnitId)
};

// Constants of the ad features: revive offer, idle-loot limit and the ad team buff.
struct AdConstConfig {
    int reviveInSeconds = 0;
    int reviveDaily = 0;
    int amountLoseToRevive = 0;
    std::string reviveUnitAd;
    std::string godSpeedUnitAd;
    std::string idleUnitAd;
    int idleMulti = 0;
    int idleWatchAds = 0;
    int idleLimit = 0;
    int buffReceive = 0;
    int buffTimeInSecond = 0;
    int buffDisableTimeInSeconds = 0;
    std::string buffDetail;
    VELKAR_RECORD(AdConstConfig, reviveInSeconds, reviveDaily, amountLoseToRevive, reviveUnitAd,
                  godSpeedUnitAd, idleUnitAd, idleMulti, idleWatchAds, idleLimit, buffReceive,
                  buffTimeInSecond, buffDisableTimeInSeconds, buffDetail)
};

// One row of the free-ad reward list.
struct FreeAdRewardConfig {
    std::string id;
    int requireNumber = 0;
    ListItemFromConfig reward;
    std::string unitAd;
    VELKAR_RECORD(FreeAdRewardConfig, id, requireNumber, reward, unitAd)
};

// When local notifications are scheduled: weekdays (1 Sunday .. 7 Saturday), hours of the day
// and delays after going to the background, each joined by ";".
struct NotificationConstant {
    int amountLocalPushNotification = 0;
    std::string daysOfWeek;
    std::string hoursOfDay;
    std::string afterHours;
    VELKAR_RECORD(NotificationConstant, amountLocalPushNotification, daysOfWeek, hoursOfDay,
                  afterHours)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<NotificationConstant>)
VELKAR_CUSTOM_JSON(Ref<AdConstConfig>)

}  // namespace Velkar
