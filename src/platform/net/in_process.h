// Transports that reach a server living in the same process, on the game's own clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatcher.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"

namespace Velkar::Platform {

// How a server's answer travels back, so that failures can be rehearsed without sockets.
enum class InProcessDelivery {
    Normal,
    Never,      // no answer: the request times out
    Drop,       // the connection closes without an answer
    Truncated,  // the connection breaks in the middle of the body
};

// A server's answer and how it is to arrive.
struct InProcessAnswer {
    HttpResponse response;
    InProcessDelivery delivery = InProcessDelivery::Normal;
};

// Hands each request to `server` and delivers its answer at the next poll. Time-outs are
// measured on `nowMs` (the loop's clock), so tests never wait for real. The same address rules
// as the real transport apply.
class InProcessHttpClient final : public HttpClient {
public:
    using Server = std::function<InProcessAnswer(const HttpRequest&)>;

    InProcessHttpClient(Server server, std::function<double()> nowMs);

    HttpRequestId Send(HttpRequest request, HttpCallback done) override;
    void Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t Running() const override { return waiting.size(); }

private:
    struct Waiting {
        HttpRequestId id;
        HttpCallback done;
        std::optional<HttpResponse> response;  // None until it times out.
        double deadlineMs;
    };

    Server server;
    std::function<double()> nowMs;
    std::deque<Waiting> waiting;
    HttpRequestId nextId = 1;
};

// The server's side of one in-process connection: what it does with the client's texts and
// when the client goes away.
struct InProcessPeer {
    std::function<void(std::string text)> onClientText;
    std::function<void()> onClientClosed;
};

// How the server reaches its client: a text to deliver, or the end of the connection.
struct InProcessClientLink {
    std::function<void(std::string text)> send;
    std::function<void(int code, std::string reason)> close;
};

// A websocket whose other end is a function call away. `open` is asked for a peer at every
// Connect; none refuses the connection. Everything is delivered through `dispatcher`, one
// main-loop step later, as from a real socket.
class InProcessWebSocket final : public WebSocket {
public:
    using Opener = std::function<std::optional<InProcessPeer>(const std::string& url,
                                                              InProcessClientLink toClient)>;

    InProcessWebSocket(std::string url, WebSocketHandlers handlers, Dispatcher dispatcher,
                       Opener open);
    ~InProcessWebSocket() override;

    void Connect() override;
    void Send(std::string text) override;
    void Close() override;
    WebSocketState State() const override { return shared->state; }

private:
    struct Shared {
        WebSocketHandlers handlers;
        WebSocketState state = WebSocketState::Closed;
        std::optional<InProcessPeer> peer;
        std::uint64_t connection = 0;
        bool alive = true;
    };
    void Post(std::function<void(Shared&)> work);
    static void Finish(Shared& shared, int code, std::string reason, bool failed);

    const std::string url;
    const Dispatcher dispatcher;
    const Opener open;
    std::shared_ptr<Shared> shared;
};

}  // namespace Velkar::Platform
