// The data of a "FriendNotification" push: a friend record whose content the client does not
// read; the push only tells the friend service to refresh.
#pragma once

#include "records/social/friend_records.h"

namespace Velkar {

struct FriendNotificationMessage : FriendBaseResponse {
    VELKAR_RECORD_DERIVED(FriendNotificationMessage, FriendBaseResponse)
};

}  // namespace Velkar
