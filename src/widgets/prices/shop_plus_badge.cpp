/*
 * Stores one flag for the shop badge and shows the dot while the feature is unlocked and the flag
 * reads 0.
 */
#include "widgets/prices/shop_plus_badge.h"

#include "core/progress/progress_utils.h"
#include "engine/scene/node.h"

namespace Velkar {

bool ShopPlusButtonLocalData::HaveReddot() const {
    return Utilities::CheckUnlockFeature(kFeature) && GetInt("HaveReddot") == 0;
}

void ShopPlusButtonLocalData::OnOpenShop() const {
    // An opening before the unlock is not recorded, so the badge still appears once the feature
    // unlocks.
    if (Utilities::CheckUnlockFeature(kFeature)) SetInt("HaveReddot", 1);
}

bool ShopPlusButtonLocalData::HaveReddotNow() {
    const auto* store = TryInstance();
    return store != nullptr && store->HaveReddot();
}

void ShopPlusButtonReddot::OnEnable() {
    const bool show = ShopPlusButtonLocalData::HaveReddotNow();
    if (auto badge = GetNode()->FindDeep(kDot)) badge->SetActive(show);
}

}  // namespace Velkar
