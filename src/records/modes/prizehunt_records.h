// The prize hunt's rooms and their black lists (configuration rows), and the room messages of
// the realtime channel: joining, leaving, occupancy, the search and its cancel.
#pragma once

#include <cstdint>
#include <string>

#include "records/core/record_types.h"
#include "records/net/realtime_records.h"

namespace Velkar {

// One betting room. `bet` and `rewardChest` are item lists in the compact text form
// ("id-amount;id-amount"); `fee` is shown as it stands in the matching screen's fee line.
struct RoomConfig {
    std::string roomId;
    std::string bet;
    std::string fee;
    std::string rewardChest;
    int amountWin = 0;
    std::int64_t lowerLimitCP = 0;
    std::int64_t upperLimitCP = 0;
    int limitLevel = 0;
    int limitStar = 0;
    int applyLimit = 0;
    int applyBlackList = 0;
    VELKAR_RECORD(RoomConfig, roomId, bet, fee, rewardChest, amountWin, lowerLimitCP, upperLimitCP,
                  limitLevel, limitStar, applyLimit, applyBlackList)
};

enum class BlackListPzType : std::int32_t { Race = 0 };
VELKAR_ENUM(BlackListPzType, Race)

// One black-list row: for `Race`, `detail` names a race the rooms with a black list refuse.
struct BlackListPzConfig {
    std::string id;
    BlackListPzType type = BlackListPzType::Race;
    std::string detail;
    VELKAR_RECORD(BlackListPzConfig, id, type, detail)
};

// ---- Room messages ----

struct GetRoomInfoRequest : WsRequest {
    VELKAR_RECORD_DERIVED(GetRoomInfoRequest, WsRequest)
};

struct RoomInfo {
    std::string roomId;
    int online = 0;
    VELKAR_RECORD(RoomInfo, roomId, online)
};

struct GetRoomInfoResponse : WsResponse {
    OrderedMap<std::string, Ref<RoomInfo>> roomInfos;
    VELKAR_RECORD_DERIVED(GetRoomInfoResponse, WsResponse, roomInfos)
};

struct JoinRoomRequest : WsRequest {
    std::string roomId;
    VELKAR_RECORD_DERIVED(JoinRoomRequest, WsRequest, roomId)
};

struct JoinRoomRepsonse : WsResponse {
    std::string roomId;
    VELKAR_RECORD_DERIVED(JoinRoomRepsonse, WsResponse, roomId)
};

struct LeaveRoomRequest : WsRequest {
    VELKAR_RECORD_DERIVED(LeaveRoomRequest, WsRequest)
};

struct LeaveRoomResponse : WsResponse {
    VELKAR_RECORD_DERIVED(LeaveRoomResponse, WsResponse)
};

// Starts the search for an opponent in the room joined.
struct FindPzBattleRequest : WsRequest {
    VELKAR_RECORD_DERIVED(FindPzBattleRequest, WsRequest)
};

struct StartFindPzBattleResponse : WsResponse {
    VELKAR_RECORD_DERIVED(StartFindPzBattleResponse, WsResponse)
};

struct CancelFzFindMatchRequest : WsRequest {
    VELKAR_RECORD_DERIVED(CancelFzFindMatchRequest, WsRequest)
};

struct CancelPzFindMatchResponse : WsResponse {
    VELKAR_RECORD_DERIVED(CancelPzFindMatchResponse, WsResponse)
};

}  // namespace Velkar
