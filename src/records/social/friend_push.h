// The data of a "FriendNotification" push: a friend record whose content the client does not
// read; the push only tells the friend service to refresh.
#pragma once

#include "records/net/base_response.h"

namespace Velkar {

struct FriendNotificationMessage : BaseResponse {
    VELKAR_RECORD_DERIVED(FriendNotificationMessage, BaseResponse)
};

}  // namespace Velkar
