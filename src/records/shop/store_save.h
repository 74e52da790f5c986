// The currency stores of the save, which the server also sends as an answer of its own.
#pragma once

#include "records/core/record_types.h"
#include "records/net/base_response.h"
#include "records/shop/shop_save.h"

namespace Velkar {

// One Shop per store type. The field table is in store_save.cpp: the save root includes this
// header, and a table of a response's many fields is costly to build in every file.
struct StoreData : BaseResponse {
    std::vector<Ref<Shop>> listShops;
    VELKAR_RECORD_DECLARED(StoreData)
};

}  // namespace Velkar
