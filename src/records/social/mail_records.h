// The player's server-side mailbox and the two exchanges that load and update it.
#pragma once

#include "records/campaign/campaign_save.h"
#include "records/core/record_types.h"
#include "records/net/base_response.h"

namespace Velkar {

// The starting `none` is distinct from `unread`, so a mail whose status was never filled in does
// not pass for a new one.
enum class MailItemStatus { none = 0, unread = 1, read = 2, claimed = 3, deleted = 4 };
VELKAR_ENUM(MailItemStatus, none, unread, read, claimed, deleted)

// One mail. `rewardsId` is "id-amount" entries joined by ";"; times are Unix milliseconds.
struct MailItem {
    std::string mailId;
    std::string title;
    std::string content;
    // For example, "a-5;b-2" holds two entries: 5 of a and 2 of b.
    std::string rewardsId;
    std::int64_t createdAt = 0;
    std::int64_t expireTime = 0;
    MailItemStatus status = MailItemStatus::none;
    std::string senderId;
    std::vector<std::string> showLinks;
    std::string type;
    std::string bannerUrl;
    int multipleReward = 0;
    VELKAR_RECORD(MailItem, mailId, title, content, rewardsId, createdAt, expireTime, status,
                  senderId, showLinks, type, bannerUrl, multipleReward)
};

struct Mailbox {
    OrderedMap<std::string, Ref<MailItem>> items;
    // Stored apart from `items`; adding or removing an entry does not change it by itself.
    int count = 0;
    VELKAR_RECORD(Mailbox, items, count)
};

// Carries no fields: the request itself is the whole question.
struct MailboxGetRequest {
    VELKAR_RECORD(MailboxGetRequest)
};

struct MailboxGetResponse : BaseResponse {
    Ref<Mailbox> mailbox;
    VELKAR_RECORD_DERIVED(MailboxGetResponse, BaseResponse, mailbox)
};

// The third key is spelt with a small "i" on the wire.
struct MailboxUpdateRequest {
    std::vector<std::string> readItemIds;
    std::vector<std::string> deletedItemIds;
    // The record macro lists this member by name, so correcting the capital here would also change
    // the key sent.
    std::vector<std::string> claimeditemIds;
    VELKAR_RECORD(MailboxUpdateRequest, readItemIds, deletedItemIds, claimeditemIds)
};

// Answers a MailboxUpdateRequest: `deleted`, `claimed` and `read` pair with its three id lists,
// while the remaining fields carry player state beside the mailbox.
struct MailboxUpdateResponse : BaseResponse {
    Ref<Mailbox> mailbox;
    // Optional, so an answer without items stays distinct from one with an empty map.
    std::optional<OrderedMap<std::string, float>> items;
    std::vector<std::string> deleted;
    std::vector<std::string> claimed;
    std::vector<std::string> read;
    // A plain int starting at 0, as are the other counters here, so the value alone cannot tell an
    // unset field from a zero.
    int currentLevel = 0;
    int currentExp = 0;
    int currentVip = 0;
    Ref<BountyData> bounty;
    int maxSlotChar = 0;
    int freeArenaTicket = 0;
    VELKAR_RECORD_DERIVED(MailboxUpdateResponse, BaseResponse, mailbox, items, deleted, claimed,
                          read, currentLevel, currentExp, currentVip, bounty, maxSlotChar,
                          freeArenaTicket)
};

}  // namespace Velkar
