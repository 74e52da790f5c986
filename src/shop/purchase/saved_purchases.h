// The player's purchase record in the save, as the shop's screens read it.
#pragma once

namespace Velkar {

struct EspecialOffer;
struct IAPData;

namespace SavedPurchases {

// The purchase record; null before the save has one.
IAPData* Record();
// The player's personal special offer; null when there is none.
const EspecialOffer* SpecialOffer();

}  // namespace SavedPurchases
}  // namespace Velkar
