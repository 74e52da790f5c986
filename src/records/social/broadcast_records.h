// The data of a "Notification" push: one server-wide announcement for the broadcast ticker.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

struct WsNotificationData {
    // "GACHA", "MERGE" or "EVENT".
    std::string type;
    std::int64_t from = 0;  // Unix ms, start of an event
    std::int64_t to = 0;    // Unix ms, end of an event
    // A text key beginning "NOTI_" or plain text.
    std::string title;
    std::string content;
    std::string userName;
    // Hero id to the count or star level the server reports.
    OrderedMap<std::string, int> characterIds;
    VELKAR_RECORD(WsNotificationData, type, from, to, title, content, userName, characterIds)
};

}  // namespace Velkar
