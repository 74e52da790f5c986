// Requests and answers of store purchases, free bundles and trigger offers.
#pragma once

#include <optional>

#include "records/campaign/campaign_save.h"
#include "records/events/event_save.h"
#include "records/net/base_response.h"
#include "records/shop/shop_enums.h"
#include "records/shop/shop_save.h"

namespace Velkar {

// Tells the server which bundle is about to be bought at the store.
struct IAPLogPendingRequest {
    std::string configId;
    VELKAR_RECORD(IAPLogPendingRequest, configId)
};

struct IAPLogPendingResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(IAPLogPendingResponse, BaseResponse)
};

// Asks the server to grant a bundle: a store purchase with its receipt, or a free or item-cost
// bundle with an empty receipt.
struct IAPConfirmRequest {
    std::optional<std::string> heroShopId;
    std::string receipt;
    std::string configId;
    bool isSendToMail = false;
    std::optional<std::string> platform;
    double purchasePrice = 0;
    std::optional<std::string> currencyCode;
    bool dailyDeal = false;
    VELKAR_RECORD(IAPConfirmRequest, heroShopId, receipt, configId, isSendToMail, platform,
                  purchasePrice, currencyCode, dailyDeal)
};

// What a granted purchase changed. Absent sections leave the save's copy alone.
struct IAPConfirmResponse : BaseResponse {
    std::string heroShopId;
    DicItem reward;
    DicItem updatedItems;
    Ref<IAPData> iapDataResponseDto;
    std::optional<int> maxSlotChar;
    std::optional<int> currentLevelVip;
    Ref<BountyData> bountyData;
    int freeArenaTicket = 0;
    std::optional<PaymentType> paymentType;
    std::optional<int> paymentPoint;
    Ref<BattlePassReponse> battlePass;
    Ref<FlashSaleData> flashSale;
    std::optional<std::vector<Ref<MonthlyVipProgressResponse>>> monthlyVip;
    VELKAR_RECORD_DERIVED(IAPConfirmResponse, BaseResponse, heroShopId, reward, updatedItems,
                          iapDataResponseDto, maxSlotChar, currentLevelVip, bountyData,
                          freeArenaTicket, paymentType, paymentPoint, battlePass, flashSale,
                          monthlyVip)
};

// A developer grant of a consumable bundle without a store; no flow sends it.
struct CheatPurchaseConsumableIapRequest {
    std::string heroShopId;
    std::string configId;
    bool isSendToMail = false;
    bool dailyDeal = false;
    VELKAR_RECORD(CheatPurchaseConsumableIapRequest, heroShopId, configId, isSendToMail, dailyDeal)
};

struct CheatPurchaseConsumableIapResponse : BaseResponse {
    DicItem reward;
    Ref<IAPData> iapDataResponseDto;
    std::optional<int> maxSlotChar;
    std::optional<int> currentLevelVip;
    Ref<BountyData> bountyData;
    DicItem updatedItems;
    std::optional<PaymentType> paymentType;
    std::optional<int> paymentPoint;
    Ref<BattlePassReponse> battlePass;
    Ref<FlashSaleData> flashSale;
    std::optional<std::vector<Ref<MonthlyVipProgressResponse>>> monthlyVip;
    VELKAR_RECORD_DERIVED(CheatPurchaseConsumableIapResponse, BaseResponse, reward,
                          iapDataResponseDto, maxSlotChar, currentLevelVip, bountyData,
                          updatedItems, paymentType, paymentPoint, battlePass, flashSale,
                          monthlyVip)
};

// One offer to add, with -1 for every selectable entry not chosen yet.
struct AddTriggerOfferItem {
    std::string id;
    OrderedMap<std::string, int> selectedItem;
    VELKAR_RECORD(AddTriggerOfferItem, id, selectedItem)
};

struct AddTriggerOfferRequest {
    std::vector<AddTriggerOfferItem> triggerOffers;
    VELKAR_RECORD(AddTriggerOfferRequest, triggerOffers)
};

// The player's whole offer list after the add.
struct AddTriggerOfferResponse : BaseResponse {
    std::vector<Ref<TriggerOfferData>> listTriggerOffer;
    VELKAR_RECORD_DERIVED(AddTriggerOfferResponse, BaseResponse, listTriggerOffer)
};

// The options chosen for the selectable entries of an offer.
struct UpdateSelectableTriggerOfferRequest {
    OrderedMap<std::string, int> selectedItem;
    std::string id;
    VELKAR_RECORD(UpdateSelectableTriggerOfferRequest, selectedItem, id)
};

struct UpdateSelectableTriggerOfferResponse : BaseResponse {
    std::vector<Ref<TriggerOfferData>> listTriggerOffer;
    VELKAR_RECORD_DERIVED(UpdateSelectableTriggerOfferResponse, BaseResponse, listTriggerOffer)
};

enum class TriggerOfferType { FinishTutorial = 0, WinAnyArea = 1 };
VELKAR_ENUM(TriggerOfferType, FinishTutorial, WinAnyArea)

// A check of the active offers; no flow sends it. Its answer carries its own error fields.
struct CheckActiveTriggerOfferRequest {
    std::string triggerType;
    int value = 0;
    VELKAR_RECORD(CheckActiveTriggerOfferRequest, triggerType, value)
};

struct CheckActiveTriggerOfferResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    std::vector<Ref<TriggerOfferData>> listTriggerOffer;
    VELKAR_RECORD(CheckActiveTriggerOfferResponse, errorMessage, errorCode, httpCode, noticeObj,
                  listTriggerOffer)
};

}  // namespace Velkar
