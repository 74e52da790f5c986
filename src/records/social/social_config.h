// Configuration rows of profiles, forbidden words, the mailbox and friends.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// An avatar frame that exists.
struct FrameConfig {
    std::string itemId;
    VELKAR_RECORD(FrameConfig, itemId)
};

// A forbidden word of names and texts.
struct BanWords {
    std::string word;
    VELKAR_RECORD(BanWords, word)
};

// Mailbox limits and sync delays; zero or less means the default.
struct MailboxConfig {
    int displayLimit = 0;
    float autoReload = 0;
    float readUpdate = 0;
    float deleteUpdate = 0;
    float claimUpdate = 0;
    VELKAR_RECORD(MailboxConfig, displayLimit, autoReload, readUpdate, deleteUpdate, claimUpdate)
};

struct FriendConstant {
    int maxFriend = 30;
    int maxDailyPoint = 30;
    int maxRequestList = 100;
    int maxAddList = 100;
    int maxDailySent = 30;
    VELKAR_RECORD(FriendConstant, maxFriend, maxDailyPoint, maxRequestList, maxAddList,
                  maxDailySent)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<FriendConstant>)

}  // namespace Velkar
