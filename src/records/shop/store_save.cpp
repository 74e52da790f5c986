/*
 * Holds the single definition of the StoreData field table its header declares.
 */
#include "records/shop/store_save.h"

namespace Velkar {

VELKAR_RECORD_DEFINE(StoreData, BaseResponse, listShops)

}  // namespace Velkar
