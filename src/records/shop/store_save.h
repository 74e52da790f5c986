// The currency stores of the save, which the server also sends as an answer of its own.
#pragma once

#include "records/net/base_response.h"
#include "records/shop/shop_save.h"

namespace Velkar {

// One Shop per store type.
struct StoreData : BaseResponse {
    std::vector<Ref<Shop>> listShops;
    VELKAR_RECORD_DERIVED(StoreData, BaseResponse, listShops)
};

}  // namespace Velkar
