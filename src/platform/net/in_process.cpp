/*
 * Plays both transports against a server in the same process. An HTTP request reaches the server
 * inside Send, but its answer waits in a queue until Poll, which also expires the unanswered ones.
 * The websocket shares its state with the work it posts through the dispatcher. That work is
 * dropped once the socket is destroyed, and a connection number, raised by Connect and by Finish,
 * tells work of the present connection from leftovers of an earlier one.
 */
#include "platform/net/in_process.h"

#include "platform/net/address.h"

namespace Velkar::Platform {

InProcessHttpClient::InProcessHttpClient(Server server, std::function<double()> nowMs)
    : server(std::move(server)), nowMs(std::move(nowMs)) {}

HttpRequestId InProcessHttpClient::Send(HttpRequest request, HttpCallback done) {
    const HttpRequestId id = nextId++;
    // The entry starts with an empty response, whose status 0 already reads as a transport
    // failure, so the failing cases below only fill in `error`. With the clock at 1000 and the
    // default timeout of 60000, the deadline is 61000.
    Waiting entry{id, std::move(done), HttpResponse{},
                  nowMs() + static_cast<double>(request.timeout.count())};
    const std::string refusal = CheckTransportAddress(request.url, "https", "http");
    if (!refusal.empty()) {
        entry.response->error = refusal + ": " + request.url;
        waiting.push_back(std::move(entry));
        return id;
    }
    if (request.method == "GET") request.body.clear();
    InProcessAnswer answer = server(request);
    switch (answer.delivery) {
        case InProcessDelivery::Normal:
            entry.response = std::move(answer.response);
            break;
        case InProcessDelivery::Never:
            // An entry without a response counts as still waiting, so Poll leaves it until its
            // deadline.
            entry.response.reset();
            break;
        case InProcessDelivery::Drop:
            entry.response->error = "Empty reply from server";
            break;
        case InProcessDelivery::Truncated:
            entry.response->error = "transfer closed with outstanding read data remaining";
            break;
    }
    waiting.push_back(std::move(entry));
    return id;
}

void InProcessHttpClient::Cancel(HttpRequestId id) {
    std::erase_if(waiting, [id](const Waiting& entry) { return entry.id == id; });
}

void InProcessHttpClient::Poll() {
    const double now = nowMs();
    // Finished entries leave the queue before any callback runs, since a callback may call Send or
    // Cancel and so change `waiting`. What it sends is answered at a later Poll.
    std::vector<Waiting> ready;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->response || now >= it->deadlineMs) {
            if (!it->response) {
                it->response.emplace();
                it->response->error = "Operation timed out";
            }
            ready.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (Waiting& entry : ready) {
        if (entry.done) entry.done(std::move(*entry.response));
    }
}

InProcessWebSocket::InProcessWebSocket(std::string url, WebSocketHandlers handlers,
                                       Dispatcher dispatcher, Opener open)
    : url(std::move(url)),
      dispatcher(std::move(dispatcher)),
      open(std::move(open)),
      shared(std::make_shared<Shared>()) {
    shared->handlers = std::move(handlers);
}

InProcessWebSocket::~InProcessWebSocket() {
    // Cleared first, so that work already queued, or posted by the peer while it hears of the
    // closing, reaches no handler.
    shared->alive = false;
    if (shared->peer && shared->peer->onClientClosed) shared->peer->onClientClosed();
    shared->peer.reset();
}

void InProcessWebSocket::Post(std::function<void(Shared&)> work) {
    // The copied pointer keeps the state valid until the work runs, even when the socket is gone
    // by then.
    dispatcher([shared = shared, work = std::move(work)] {
        if (shared->alive) work(*shared);
    });
}

// State, peer and number are settled before the handlers run, so `onClose` finds a closed socket
// and can connect again. The first Connect takes number 1 and its Finish moves on to 2; a text
// still queued under 1 no longer matches and is dropped.
void InProcessWebSocket::Finish(Shared& shared, int code, std::string reason, bool failed) {
    shared.state = WebSocketState::Closed;
    shared.peer.reset();
    ++shared.connection;
    if (failed && shared.handlers.onError) shared.handlers.onError(reason);
    // `onError` may have destroyed the socket, hence the second look at `alive`.
    if (shared.alive && shared.handlers.onClose) shared.handlers.onClose(code, reason);
}

void InProcessWebSocket::Connect() {
    if (shared->state == WebSocketState::Connecting || shared->state == WebSocketState::Open) {
        return;
    }
    shared->state = WebSocketState::Connecting;
    const std::string refusal = CheckTransportAddress(url, "wss", "ws");
    const std::uint64_t connection = ++shared->connection;
    Post([this, refusal, connection](Shared& state) {
        if (state.connection != connection) return;
        if (!refusal.empty()) {
            Finish(state, 1006, refusal, true);
            return;
        }
        // Texts from the server go through the loop too, and stop at the end of this
        // connection. The link may outlive the socket, so it holds only what it needs.
        const std::weak_ptr<Shared> weak = shared;
        const Dispatcher post = dispatcher;
        // The pointer is weak because the peer, kept in the shared state, may own the link; a
        // strong one would close a cycle and neither would be freed.
        auto deliver = [weak, post, connection](std::function<void(Shared&)> work) {
            post([weak, connection, work = std::move(work)] {
                const auto live = weak.lock();
                if (live && live->alive && live->connection == connection) work(*live);
            });
        };
        InProcessClientLink link{
            .send =
                [deliver](std::string text) {
                    deliver([text = std::move(text)](Shared& s) {
                        if (s.state == WebSocketState::Open && s.handlers.onMessage) {
                            s.handlers.onMessage(text);
                        }
                    });
                },
            .close =
                [deliver](int code, std::string reason) {
                    deliver([code, reason = std::move(reason)](Shared& s) {
                        Finish(s, code, reason, false);
                    });
                },
        };
        // The state is still Connecting while `open` runs. A text the server sends from inside it
        // is posted, and so arrives after `onOpen`.
        std::optional<InProcessPeer> peer = open(url, std::move(link));
        if (!peer) {
            Finish(state, 1006, "connection refused", true);
            return;
        }
        state.peer = std::move(peer);
        state.state = WebSocketState::Open;
        if (state.handlers.onOpen) state.handlers.onOpen();
    });
}

void InProcessWebSocket::Send(std::string text) {
    if (shared->state != WebSocketState::Open || !shared->peer) {
        Post([](Shared& s) {
            if (s.handlers.onError) s.handlers.onError("send on a websocket that is not open");
        });
        return;
    }
    const std::uint64_t connection = shared->connection;
    Post([connection, text = std::move(text)](Shared& s) {
        if (s.connection != connection || !s.peer) return;
        if (s.peer->onClientText) s.peer->onClientText(text);
    });
}

void InProcessWebSocket::Close() {
    if (shared->state == WebSocketState::Closed || shared->state == WebSocketState::Closing) {
        return;
    }
    shared->state = WebSocketState::Closing;
    const std::uint64_t connection = shared->connection;
    Post([connection](Shared& s) {
        if (s.connection != connection) return;
        // The peer is told before Finish lets go of it.
        if (s.peer && s.peer->onClientClosed) s.peer->onClientClosed();
        Finish(s, 1000, "", false);
    });
}

}  // namespace Velkar::Platform
