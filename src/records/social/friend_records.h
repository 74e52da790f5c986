// The friend record the server keeps for a player, one player as the friend lists carry him, and
// the requests of the friend family.
#pragma once

#include <optional>

#include "records/net/base_response.h"

namespace Velkar {

// One player of a friend list (friends, requests, sent requests, blocked players or a search).
struct FriendDetailResponse {
    std::string userId;
    std::string name;
    std::string avatarId;
    std::string frameId;
    std::int64_t serverId = 0;
    int areaStage = 0;  // area x 1000 + stage
    std::int64_t combatPower = 0;
    // This friend sent the player a point that waits to be collected.
    bool hasReceived = false;
    // The player sent this friend a point today.
    bool hasSent = false;
    std::int64_t lastOnline = 0;  // Unix ms
    bool isOnline = false;
    VELKAR_RECORD(FriendDetailResponse, userId, name, avatarId, frameId, serverId, areaStage,
                  combatPower, hasReceived, hasSent, lastOnline, isOnline)
};

using FriendRows = std::vector<Ref<FriendDetailResponse>>;

// What every friend answer carries. A list the answer leaves out is absent, not empty: the
// cached record keeps its own.
struct FriendBaseResponse : BaseResponse {
    std::optional<FriendRows> friends;
    std::optional<FriendRows> requests;
    std::optional<FriendRows> blockedList;
    std::optional<FriendRows> addList;
    // The friendly-battle formation: hero gen ids by slot, an empty text for an empty slot.
    std::optional<std::vector<std::string>> attackFormation;
    std::optional<std::int64_t> dailyPointReceived;
    std::optional<int> totalPointSentToday;
    VELKAR_RECORD_DERIVED(FriendBaseResponse, BaseResponse, friends, requests, blockedList, addList,
                          attackFormation, dailyPointReceived, totalPointSentToday)
};

// The whole friend record: the answer of the full fetch and what the friend service caches.
struct FriendDataResponse : FriendBaseResponse {
    VELKAR_RECORD_DERIVED(FriendDataResponse, FriendBaseResponse)
};

struct FriendSearchResponse : FriendBaseResponse {
    std::optional<FriendRows> friendListData;
    VELKAR_RECORD_DERIVED(FriendSearchResponse, FriendBaseResponse, friendListData)
};

struct FriendAcceptRequest {
    std::vector<std::string> userIds;
    VELKAR_RECORD(FriendAcceptRequest, userIds)
};
struct FriendRejectRequest {
    std::vector<std::string> userIds;
    VELKAR_RECORD(FriendRejectRequest, userIds)
};
struct FriendUnRequest {
    std::vector<std::string> userIds;
    VELKAR_RECORD(FriendUnRequest, userIds)
};
struct FriendAddRequest {
    std::string userId;
    VELKAR_RECORD(FriendAddRequest, userId)
};
struct FriendBlockRequest {
    std::string userId;
    VELKAR_RECORD(FriendBlockRequest, userId)
};
struct FriendUnblockRequest {
    std::string userId;
    VELKAR_RECORD(FriendUnblockRequest, userId)
};
struct FriendSentPointRequest {
    std::string receiverId;
    VELKAR_RECORD(FriendSentPointRequest, receiverId)
};
struct FriendReceivePointRequest {
    std::string senderId;
    VELKAR_RECORD(FriendReceivePointRequest, senderId)
};
// Exactly one of the two is set: `id` for a whole number, `name` otherwise.
struct FriendSearchRequest {
    std::optional<std::string> name;
    std::optional<std::string> id;
    VELKAR_RECORD(FriendSearchRequest, name, id)
};
struct FriendFormationRequest {
    std::string friendId;
    VELKAR_RECORD(FriendFormationRequest, friendId)
};

}  // namespace Velkar
