// A text websocket as the realtime client sees it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/dispatcher.h"

namespace Velkar::Platform {

// Where a connection stands, as the main loop last heard.
enum class WebSocketState { Closed, Connecting, Open, Closing };

// Every handler runs on the main loop. A failed or lost connection reports `onError` and then
// `onClose` with code 1006; an orderly close reports `onClose` with the peer's code and reason.
struct WebSocketHandlers {
    std::function<void()> onOpen;
    std::function<void(std::string text)> onMessage;
    std::function<void(std::string reason)> onError;
    std::function<void(int code, std::string reason)> onClose;
};

// One connection to one address, which may be opened again after it closed. The in-process
// sandbox socket implements the same interface.
class WebSocket {
public:
    virtual ~WebSocket() = default;

    // Opens the connection; ignored while it is connecting or open.
    virtual void Connect() = 0;
    // Queues a text message; frames leave in the order they were sent. Reports an error when
    // the connection is not open.
    virtual void Send(std::string text) = 0;
    // Closes with code 1000; `onClose` follows. Ignored when already closed.
    virtual void Close() = 0;
    virtual WebSocketState State() const = 0;
};

// Settings of the desktop websocket.
struct BeastWebSocketOptions {
    // Certificate authorities (PEM file) trusted in place of the system's; empty for the system's.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{15'000};
    // A larger incoming message ends the connection with an error.
    std::size_t maxMessageBytes = 16u << 20;
};

// The desktop websocket: its own network thread, wss with peer and host verified, and plain ws
// only to loopback hosts. Events reach the handlers through `dispatcher`; none runs after the
// socket is destroyed.
std::unique_ptr<WebSocket> MakeBeastWebSocket(std::string url, WebSocketHandlers handlers,
                                              Dispatcher dispatcher,
                                              BeastWebSocketOptions options = {});

}  // namespace Velkar::Platform
