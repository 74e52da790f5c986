/*
 * Speaks socket.io over a single websocket and restores it after a loss. Connect builds the socket
 * once and feeds its text to OnText, which goes by the leading digits of a packet: handshake
 * settings, pongs, the ready flag, or an event passed to its listener. A closed socket lands in
 * OnLost, which only sets a time; Step makes the new attempt, sends the pings and enforces the
 * pong deadline. Configure has to come before Connect, since the address is taken when the socket
 * is built.
 */
#include "net/realtime/socket_io_client.h"

#include <exception>

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "net/realtime/rocket_server.h"
#include "net/request/log_mask.h"

namespace Velkar {

namespace {

// How many refused attempts fit in one reconnection delay.
constexpr int kAttemptsWithinTheDelay = 5;

// Transport packets lead with one digit (0 open, 1 close, 2 ping, 3 pong, 4 message); a
// message carries a socket.io packet, again led by one (0 connect, 1 disconnect, 2 event).
constexpr char kOpen = '0';
constexpr char kClose = '1';
constexpr char kPong = '3';
constexpr char kMessage = '4';
constexpr char kConnect = '0';
constexpr char kDisconnect = '1';
constexpr char kEvent = '2';

// The deadlines set from this clock are compared with the time passed to Step, so the caller of
// Step must use the same clock.
double RealNowMs() {
    return Engine::Loop::Current().Time().RealTimeMs();
}

}  // namespace

std::string SocketIoClient::SocketAddress(const SocketIoOptions& options) {
    std::string url = options.url;
    if (url.starts_with("https://")) url = "wss://" + url.substr(8);
    if (url.starts_with("http://")) url = "ws://" + url.substr(7);
    while (url.ends_with('/')) url.pop_back();
    if (options.port > 0) {
        const auto hostStart = url.find("//") + 2;
        const auto pathStart = url.find('/', hostStart);
        const std::string host = url.substr(hostStart, pathStart - hostStart);
        // A colon in the host means the address already names a port, and that one stays. The
        // bracket test is for IPv6 addresses, whose own colons are no port.
        if (host.find(':') == std::string::npos || host.starts_with('[')) {
            url.insert(pathStart == std::string::npos ? url.size() : pathStart,
                       ":" + std::to_string(options.port));
        }
    }
    return url + "/socket.io/?EIO=3&transport=websocket";
}

// Dropping the socket makes the next Connect build one for the new address, as Connect reuses a
// socket it already has. The listeners stay registered.
void SocketIoClient::Configure(SocketIoOptions value) {
    options = std::move(value);
    socket.reset();
    ready = false;
}

void SocketIoClient::On(std::string_view event, Listener listener) {
    listeners.Set(std::string(event), std::move(listener));
}

bool SocketIoClient::IsConnected() const {
    return socket && socket->State() == Platform::WebSocketState::Open;
}

void SocketIoClient::Connect() {
    wanted = true;
    // Clears a planned retry, so that Step does not start a second attempt on top of this one.
    reconnectAtMs = -1;
    if (!socket) {
        const auto& make = RocketServer::Services().makeSocket;
        if (!make) {
            Engine::LogWarning(Engine::LogChannel::Socket, "socket.io: no websocket is bound");
            return;
        }
        // The client owns the socket and the socket holds these callbacks; a shared pointer in
        // them would form a cycle that keeps both alive.
        std::weak_ptr<SocketIoClient> weak = Self<SocketIoClient>();
        socket = make(SocketAddress(options), {
                                                  .onOpen = [] {},
                                                  .onMessage =
                                                      [weak](std::string text) {
                                                          if (auto self = weak.lock())
                                                              self->OnText(text);
                                                      },
                                                  .onError =
                                                      [](std::string reason) {
                                                          // An error is only logged. Reconnecting hangs on
                                                          // onClose alone, so one failure does not plan two
                                                          // attempts.
                                                          Engine::LogWarning(
                                                              Engine::LogChannel::Socket,
                                                              "socket.io: {}", MaskSecrets(reason));
                                                      },
                                                  .onClose =
                                                      [weak](int, std::string) {
                                                          if (auto self = weak.lock())
                                                              self->OnLost();
                                                      },
                                              });
    }
    if (socket) socket->Connect();
}

void SocketIoClient::OnText(const std::string& text) {
    if (text.empty()) return;
    switch (text.front()) {
        case kOpen: {
            // The server's pace wins over ours once it names one.
            try {
                const auto doc = Engine::ParseJson(std::string_view(text).substr(1));
                const auto root = doc.Root();
                // A missing or non-numeric field keeps the configured value. What the server names
                // is written into the options and so outlasts a reconnection, until the next
                // Configure.
                if (root.Find("pingInterval").IsNumber())
                    options.pingIntervalMs = root.Find("pingInterval").AsDouble();
                if (root.Find("pingTimeout").IsNumber())
                    options.pingTimeoutMs = root.Find("pingTimeout").AsDouble();
            } catch (const std::exception& failure) {
                Engine::LogWarning(Engine::LogChannel::Socket, "socket.io: bad handshake: {}",
                                   failure.what());
            }
            // Counting from the handshake puts the first ping a full interval after it.
            lastPingMs = RealNowMs();
            return;
        }
        case kClose:
            if (socket) socket->Close();
            return;
        case kPong:
            // Zero means that no ping is waiting for its answer.
            pongDueMs = 0;
            return;
        case kMessage:
            break;
        default:
            return;
    }
    const std::string_view packet = std::string_view(text).substr(1);
    if (packet.empty()) return;
    if (packet.front() == kConnect) {
        ready = true;
        return;
    }
    if (packet.front() == kDisconnect) {
        ready = false;
        if (socket) socket->Close();
        return;
    }
    if (packet.front() != kEvent) return;
    // The digits skipped next are an optional acknowledgement number: "4217["x",1]" leaves
    // "["x",1]". The number is dropped and no acknowledgement goes back.
    std::string_view body = packet.substr(1);
    while (!body.empty() && body.front() >= '0' && body.front() <= '9') body.remove_prefix(1);
    try {
        const auto doc = Engine::ParseJson(body);
        const auto root = doc.Root();
        if (!root.IsArray() || root.Size() == 0 || !root.At(0).IsString()) return;
        const std::string event(root.At(0).AsString());
        const Listener* listener = listeners.Find(event);
        if (listener == nullptr) return;
        // The copy keeps the function alive during the call, even if the listener replaces itself
        // through On or destroys the client, which clears the map.
        const Listener call = *listener;
        // Only the first argument is passed on, as JSON text: "["x",{"a":1}]" gives "{"a":1}", and
        // "["x"]" gives "null".
        call(root.Size() > 1 ? root.At(1).Json() : std::string("null"));
    } catch (const std::exception& failure) {
        Engine::LogError(Engine::LogChannel::Socket, "socket.io: event not handled: {}",
                         failure.what());
    }
}

// The argument goes into the packet as it is, so it must already be valid JSON; only the event
// name is encoded here. Nothing is queued while the client is not ready.
bool SocketIoClient::Emit(std::string_view event, std::string argumentJson) {
    if (!IsReady()) return false;
    socket->Send("42[" + Engine::ToJson(std::string(event)) + "," + argumentJson + "]");
    return true;
}

void SocketIoClient::OnLost() {
    // The first attempt follows at once; a refused one is tried again several times within the
    // reconnection delay, since that delay is all the recovery waits before it gives up.
    const bool wasReady = ready;
    ready = false;
    // A deadline left from the old connection would otherwise close the new one.
    pongDueMs = 0;
    // With a delay of 5000 ms a refused attempt is repeated after 1000 ms. After CloseAsync
    // nothing is planned, because it clears the wanted flag before it closes the socket.
    if (wanted)
        reconnectAtMs =
            RealNowMs() + (wasReady ? 0 : options.reconnectDelayMs / kAttemptsWithinTheDelay);
}

void SocketIoClient::Step(double now) {
    if (reconnectAtMs >= 0 && now >= reconnectAtMs && wanted) {
        reconnectAtMs = -1;
        Connect();
        return;
    }
    if (!IsConnected()) return;
    if (pongDueMs > 0 && now >= pongDueMs) {
        Engine::LogWarning(Engine::LogChannel::Socket, "socket.io: no pong; connection lost");
        socket->Close();
        return;
    }
    if (now >= lastPingMs + options.pingIntervalMs) {
        lastPingMs = now;
        // An unanswered ping keeps its deadline, so later pings cannot push it back. With an
        // interval of 3000 and a time-out of 2000, a ping at 3000 has to be answered before 5000.
        if (pongDueMs == 0) pongDueMs = now + options.pingTimeoutMs;
        socket->Send("2");
    }
}

// The flags are cleared before the socket closes, so that OnLost sees an intended end and plans no
// retry.
Engine::Task<> SocketIoClient::CloseAsync() {
    wanted = false;
    reconnectAtMs = -1;
    ready = false;
    if (IsConnected()) socket->Send("41");
    // A socket still connecting is closed too, so that it never comes back behind the close.
    if (socket && socket->State() != Platform::WebSocketState::Closed) socket->Close();
    co_return;
}

void SocketIoClient::OnObjectDestroyed() {
    wanted = false;
    socket.reset();
    listeners.Clear();
}

}  // namespace Velkar
