/*
 * Reads purchase data straight from the loaded save, checking each link on the way; the pointers
 * refer into the save and own nothing, so don't keep them.
 */
#include "shop/purchase/saved_purchases.h"

#include "core/state/game_data.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"

namespace Velkar::SavedPurchases {

IAPData* Record() {
    User* save = GameData::TrySave();
    return save && save->iapData ? save->iapData.TryGet() : nullptr;
}

const EspecialOffer* SpecialOffer() {
    const IAPData* iap = Record();
    if (iap == nullptr || !iap->userOfferData) return nullptr;
    return iap->userOfferData->especialOffer.TryGet();
}

}  // namespace Velkar::SavedPurchases
