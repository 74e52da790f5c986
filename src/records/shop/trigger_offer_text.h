// The developer-log text of a live offer record.
#pragma once

#include <string>

namespace Velkar {

struct TriggerOfferData;

// The id, the times bought and the end, as the developer log has always written them:
// "offer_a - time : 0time end: 1700000000000".
std::string ToString(const TriggerOfferData& offer);

}  // namespace Velkar
