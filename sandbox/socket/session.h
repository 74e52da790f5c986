#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sandbox/core/clock.h"

namespace Velkar::Sandbox {

class Server;

/// How a socket session reaches its client: the real front-end writes to a websocket, tests
/// and tools collect the texts.
struct SocketOutbound {
    std::function<void(std::string text)> send;
    std::function<void()> close;
};

/// One client connection over a websocket, whichever protocol it speaks. The front-end calls
/// Connect when the websocket has opened, OnClientText for every text message and
/// OnClientClosed when the client went away.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Server& server, SocketOutbound outbound);
    virtual ~SocketSession();
    SocketSession(const SocketSession&) = delete;
    SocketSession& operator=(const SocketSession&) = delete;

    virtual void Connect() = 0;
    virtual void OnClientText(std::string_view text) = 0;
    virtual void OnClientClosed();

    /// Ends the connection from the server's side.
    void Close();
    bool IsOpen() const { return open; }
    /// The player this connection belongs to, once known; empty before.
    const std::string& UserId() const { return userId; }

    /// Delivers a push message {type, data}; false when this session cannot take it.
    virtual bool Push(std::string_view type, std::string_view dataJson) { return false; }
    /// Tells the client to leave (socket.io's "forceDisconnect"); false when not supported.
    virtual bool ForceDisconnect(int disconnectType) { return false; }

protected:
    void SendText(std::string text);
    void Log(std::string_view line) const;
    /// Cancelled on close, so no timer outlives its session.
    void SetTimer(Clock::TimerId& slot, std::int64_t delayMs, std::function<void()> action);
    void CancelTimer(Clock::TimerId& slot);

    Server& server;
    std::string userId;
    bool open = false;

private:
    virtual void OnClosed() {}
    SocketOutbound outbound;
};

}  // namespace Velkar::Sandbox
