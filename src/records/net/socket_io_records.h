// The events of the notice channel.
#pragma once

#include <string>

#include "engine/json/record.h"
#include "records/net/net_enums.h"

namespace Velkar {

struct LoginSendModel {
    static constexpr const char* EventName = "login";
    // Both login records carry this number under the same event name, which lets an answer be
    // matched to its request.
    int checkId = 0;
    std::string uid;
    std::string deviceId;
    int serverId = 0;
    std::string versionId;
    VELKAR_RECORD(LoginSendModel, checkId, uid, deviceId, serverId, versionId)
};

struct LoginReceiveModel {
    static constexpr const char* EventName = "login";
    int checkId = 0;
    VELKAR_RECORD(LoginReceiveModel, checkId)
};

struct LogoutSendModel {
    static constexpr const char* EventName = "logout";
    int checkId = 0;
    VELKAR_RECORD(LogoutSendModel, checkId)
};

struct LogoutReceiveModel {
    static constexpr const char* EventName = "logout";
    int checkId = 0;
    VELKAR_RECORD(LogoutReceiveModel, checkId)
};

// Has no sending counterpart here: the client just receives it.
struct ForceDcReceiveModel {
    static constexpr const char* EventName = "forceDisconnect";
    int checkId = 0;
    // A plain int that holds a ServerStatus number. It starts at NONE, which is 1; zero would mean
    // UPDATE, so don't reset it to 0.
    int disconnectType = static_cast<int>(ServerStatus::NONE);
    VELKAR_RECORD(ForceDcReceiveModel, checkId, disconnectType)
};

}  // namespace Velkar
