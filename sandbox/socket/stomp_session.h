#pragma once

#include "sandbox/socket/session.h"

namespace Velkar::Sandbox {

struct StompFrame;

/// The realtime channel: STOMP frames over a websocket. The client connects, subscribes to
/// "/topic/<session>", authenticates with its session token at "/app/<session>/authentication"
/// and then receives push messages {type, data} where data is the JSON text of the model.
class StompSession final : public SocketSession {
public:
    /// The heart-beat interval the sandbox offers and asks for, in ms.
    static constexpr std::int64_t HeartBeatMs = 10000;

    using SocketSession::SocketSession;

    void Connect() override;
    void OnClientText(std::string_view text) override;
    bool Push(std::string_view type, std::string_view dataJson) override;

    bool IsAuthenticated() const { return authenticated; }
    bool IsSubscribed() const { return !topic.empty(); }
    /// When the client last sent its keep-alive message, in the clock's ms; 0 before.
    std::int64_t LastPing() const { return lastPing; }

private:
    void OnFrame(const StompFrame& frame);
    void OnConnect(const StompFrame& frame);
    void OnSend(const StompFrame& frame);
    void Authenticate(std::string_view body);
    void SendError(std::string_view message);
    void SendMessage(std::string body);
    void BeatHeart();
    void OnClosed() override;

    bool connected = false;
    bool authenticated = false;
    std::string login;
    std::string topic;
    std::string subscriptionId;
    std::int64_t heartBeatMs = 0;
    std::int64_t lastPing = 0;
    std::uint64_t messageCount = 0;
    Clock::TimerId heartBeatTimer = 0;
};

}  // namespace Velkar::Sandbox
