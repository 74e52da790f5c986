// The records that travel over the realtime channel, and the settings of its client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/record.h"

namespace Velkar {

// Body of the authentication message: the session token and the player it belongs to.
struct UserToken {
    std::string token;
    std::int64_t userId = 0;

    void setData(std::string userToken, std::int64_t id) {
        token = std::move(userToken);
        userId = id;
    }
    VELKAR_RECORD(UserToken, token, userId)
};

// Body of the keep-alive message.
struct SendPing {
    std::string message = "hello";
    VELKAR_RECORD(SendPing, message)
};

// Body of every incoming frame; `data` is the JSON text of the message's own model.
struct ReceiveMessage {
    std::string type;
    std::string data;
    VELKAR_RECORD(ReceiveMessage, type, data)
};

// The server's answer to the authentication message. `success` is absent when the server left
// it out; only an explicit false refuses.
struct ReceiveAuthenticationMessage {
    int errorCode = 0;
    std::string errorMessage;
    std::optional<bool> success;
    VELKAR_RECORD(ReceiveAuthenticationMessage, errorCode, errorMessage, success)
};

// The server signed this session out because the account logged in elsewhere.
struct ReceiveKickSessionMessage {
    VELKAR_RECORD(ReceiveKickSessionMessage)
};

// A battle protocol message: its own kind and payload.
struct ReceiveBattleMessage {
    std::string type;
    std::string data;
    VELKAR_RECORD(ReceiveBattleMessage, type, data)
};

// Base of requests sent over the socket.
struct WsRequest {
    VELKAR_RECORD(WsRequest)
};

// Base of replies received over the socket; `error` is empty on success.
struct WsResponse {
    int status = 0;
    std::string error;
    VELKAR_RECORD(WsResponse, status, error)
};

// Where and as whom the realtime client connects.
struct RocketSetting {
    RocketSetting() = default;
    RocketSetting(std::string url, std::string token, std::int64_t userId)
        : url(std::move(url)), token(std::move(token)), userId(userId) {}

    std::string url;
    std::string token;
    std::int64_t userId = 0;
    float timeOut = 3;
    float timeCheck = 500;
};

}  // namespace Velkar
