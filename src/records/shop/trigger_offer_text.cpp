/*
 * Formats an offer's three logged fields, which needs the full TriggerOfferData that the header
 * only forward-declares.
 */
#include "records/shop/trigger_offer_text.h"

#include <fmt/format.h>

#include "records/shop/shop_save.h"

namespace Velkar {

std::string ToString(const TriggerOfferData& offer) {
    return fmt::format("{} - time : {}time end: {}", offer.id, offer.timePurchased, offer.endTime);
}

}  // namespace Velkar
