// A socket.io client (protocol 3 of its transport) over one websocket.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/object.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "platform/net/websocket.h"

namespace Velkar {

// How the client connects and how patient it is.
struct SocketIoOptions {
    std::string url;  // "https://host" (http only for loopback)
    int port = 0;     // 0: the scheme's own
    double pingTimeoutMs = 2000;
    double pingIntervalMs = 3000;
    double ackTimeoutMs = 1000;
    double idleTimeToDcSeconds = 0;
    double connectTimeoutMs = 10'000;
    double reconnectDelayMs = 5000;
};

// Connects, keeps the connection alive with pings, hands received events to their listeners
// and reconnects by itself after a loss until it is closed. Runs on the main loop.
class SocketIoClient : public Engine::Object {
public:
    using Listener = std::function<void(std::string argumentJson)>;

    void Configure(SocketIoOptions options);
    const SocketIoOptions& Options() const { return options; }
    void On(std::string_view event, Listener listener);
    void Connect();
    // The websocket is open.
    bool IsConnected() const;
    // Connected and the handshake of the namespace is done.
    bool IsReady() const { return IsConnected() && ready; }
    // Sends the event with one JSON argument; false when not ready.
    bool Emit(std::string_view event, std::string argumentJson);
    Engine::Task<> CloseAsync();
    // Pings and reconnections; called once per frame.
    void Step(double realNowMs);

    // The websocket address: "wss://host:port/socket.io/?EIO=3&transport=websocket".
    static std::string SocketAddress(const SocketIoOptions& options);

protected:
    void OnObjectDestroyed() override;

private:
    void OnText(const std::string& text);
    void OnLost();

    SocketIoOptions options;
    std::unique_ptr<Platform::WebSocket> socket;
    Engine::OrderedMap<std::string, Listener> listeners;
    bool wanted = false;  // reconnect after a loss
    bool ready = false;
    double lastPingMs = 0;
    double pongDueMs = 0;
    double reconnectAtMs = -1;
};

}  // namespace Velkar
