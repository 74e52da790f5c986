/*
 * Answers a client's HTTP requests and websockets from a sandbox server in the same process, with
 * no network in between. HTTP requests wait in a queue until Poll hands them to the server and
 * then runs the callbacks; socket events go through the dispatcher instead. Both transports reach
 * the server through one record that they co-own with the sandbox object, but its server pointer
 * is valid only while that object lives. The game's clock drives both sides: request deadlines are
 * read from it directly, and Follow carries its progress over to the server's clock.
 */
#include "tools/drive/in_process_sandbox.h"

#include <algorithm>
#include <cctype>

#include "engine/text/letter_case.h"
#include "engine/time/clock.h"
#include "platform/net/address.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "sandbox/core/clock.h"
#include "sandbox/core/http.h"
#include "sandbox/core/server.h"
#include "sandbox/socket/session.h"

namespace Velkar::Drive {

namespace {

// Lost passes this to onClose: the server ended the link, or it never came up.
constexpr int kAbnormalClose = 1006;
// Goes to onClose after the client's own Close.
constexpr int kNormalClose = 1000;

}  // namespace

// Co-owned by the sandbox object, its transports and the socket factory, so it can outlive the
// server that it points to without owning.
struct InProcessSandbox::Shared {
    Sandbox::Server* server = nullptr;
    Platform::Address base;
    // Weak, so that this list keeps no session alive; Push clears out the expired entries.
    std::vector<std::weak_ptr<Sandbox::SocketSession>> sessions;

    // The request target when `url` names the sandbox; none for any other host.
    std::optional<std::string> TargetOf(std::string_view url) const {
        // Only host and port decide whether a URL belongs to the sandbox. A URL that does not
        // parse counts as another host, so both transports report it as a failed connection.
        const auto address = Platform::ParseAddress(url);
        if (!address || address->host != base.host || address->port != base.port) {
            return std::nullopt;
        }
        return address->target;
    }
};

namespace {

// HTTP exchanges answered by the sandbox on the next Poll.
class SandboxHttpClient final : public Platform::HttpClient {
public:
    SandboxHttpClient(std::shared_ptr<InProcessSandbox::Shared> shared,
                      std::shared_ptr<Engine::Clock> clock)
        : shared(std::move(shared)), clock(std::move(clock)) {}

    Platform::HttpRequestId Send(Platform::HttpRequest request,
                                 Platform::HttpCallback done) override {
        const Platform::HttpRequestId id = nextId++;
        // The time-out counts from Send, not from the Poll that hands the request over. Sent at
        // 1000 with a time-out of 5000, a request without an answer fails in the first Poll at
        // 6000 or later.
        const double deadline = clock->RealTimeMs() + static_cast<double>(request.timeout.count());
        pending.push_back({id, std::move(request), std::move(done), deadline, false, {}, 0, {}});
        return id;
    }

    void Cancel(Platform::HttpRequestId id) override {
        std::erase_if(pending, [id](const Exchange& exchange) { return exchange.id == id; });
    }

    // Hands new exchanges to the server, sorts the answered and expired ones from those still
    // waiting, and runs callbacks only after that. Each exchange reaches the server once but may
    // pass through many Polls before it ends.
    void Poll() override {
        // Answers may send new requests from their callbacks: those wait for the next Poll.
        std::vector<Exchange> now;
        now.swap(pending);
        std::vector<Exchange> later;
        for (Exchange& exchange : now) {
            if (!exchange.handled) Handle(exchange);
            // Comes before the deadline check, so an answer released by now still goes out even if
            // its time has also run out. Ticket 0 marks an exchange that is not held.
            if (exchange.heldTicket != 0 &&
                shared->server->Faults().TakeReleased(exchange.heldTicket)) {
                exchange.heldTicket = 0;
                exchange.answer = std::move(exchange.held);
            }
            if (exchange.answer) {
                Platform::HttpCallback done = std::move(exchange.done);
                Platform::HttpResponse answer = std::move(*exchange.answer);
                DeliverLater(std::move(done), std::move(answer));
            } else if (clock->RealTimeMs() >= exchange.deadline) {
                Platform::HttpResponse timedOut;
                timedOut.error = "the server did not answer in time";
                DeliverLater(std::move(exchange.done), std::move(timedOut));
            } else {
                later.push_back(std::move(exchange));
            }
        }
        // The waiting exchanges go back before any callback runs, so that Running and Cancel cover
        // them when called from a callback, and new requests queue up behind them.
        for (Exchange& exchange : later) pending.push_back(std::move(exchange));
        std::vector<std::pair<Platform::HttpCallback, Platform::HttpResponse>> ready;
        // Emptied before the calls, so that a callback which enters Poll again neither repeats
        // these answers nor changes the list being walked.
        ready.swap(delivered);
        for (auto& [done, answer] : ready) done(std::move(answer));
    }

    std::size_t Running() const override { return pending.size(); }

private:
    // Once handled, an exchange is in one of three conditions: `answer` is set and goes out in the
    // same Poll, a ticket is set and `held` waits for its release, or neither is set and only the
    // deadline can end it.
    struct Exchange {
        Platform::HttpRequestId id;
        Platform::HttpRequest request;
        Platform::HttpCallback done;
        double deadline;
        bool handled;
        std::optional<Platform::HttpResponse> answer;
        // An answer the sandbox holds back until its ticket is released.
        std::uint64_t heldTicket = 0;
        std::optional<Platform::HttpResponse> held;
    };

    // Only queues the pair. The callback runs at the end of the same Poll, when no exchange is
    // being walked any more.
    void DeliverLater(Platform::HttpCallback done, Platform::HttpResponse answer) {
        delivered.emplace_back(std::move(done), std::move(answer));
    }

    void Handle(Exchange& exchange) {
        // Set before anything can return, so that an exchange which stays waiting is not sent to
        // the server again by the next Poll.
        exchange.handled = true;
        const auto target = shared->TargetOf(exchange.request.url);
        if (!target) {
            Platform::HttpResponse refused;
            refused.error = "could not connect to " + exchange.request.url;
            exchange.answer = std::move(refused);
            return;
        }
        Sandbox::HttpRequest request;
        request.method = exchange.request.method;
        request.target = *target;
        for (const auto& [name, value] : exchange.request.headers) {
            // Names that differ only in case fall together here, and the last value wins: "Accept"
            // followed by "accept" leaves one entry with the second value.
            request.headers[Engine::ToLowerAscii(name)] = value;
        }
        // A GET reaches the server without a body, even if the caller set one.
        if (request.method != "GET") request.body = exchange.request.body;
        const Sandbox::HttpResponse reply = shared->server->Handle(request);
        Platform::HttpResponse answer;
        switch (reply.delivery) {
            case Sandbox::Delivery::Normal:
            case Sandbox::Delivery::Held:
                answer.status = reply.status;
                answer.headers.emplace_back("Content-Type", reply.contentType);
                answer.body = reply.body;
                if (reply.delivery == Sandbox::Delivery::Held) {
                    // `answer` stays empty, so Poll keeps the exchange waiting until the ticket is
                    // released or the deadline passes.
                    exchange.heldTicket = reply.heldTicket;
                    exchange.held = std::move(answer);
                } else {
                    exchange.answer = std::move(answer);
                }
                break;
            case Sandbox::Delivery::Never:
                break;  // times out
            case Sandbox::Delivery::Drop:
                // Only the error text is passed on here and in the truncated case; the status and
                // body of the reply are left out.
                answer.error = "the server closed the connection without an answer";
                exchange.answer = std::move(answer);
                break;
            case Sandbox::Delivery::Truncated:
                answer.error = "the connection closed in the middle of the answer";
                exchange.answer = std::move(answer);
                break;
        }
    }

    std::shared_ptr<InProcessSandbox::Shared> shared;
    std::shared_ptr<Engine::Clock> clock;
    std::vector<Exchange> pending;
    std::vector<std::pair<Platform::HttpCallback, Platform::HttpResponse>> delivered;
    Platform::HttpRequestId nextId = 1;
};

// A websocket to a session of the sandbox. Every event reaches the handlers through the
// dispatcher, on a later frame; none after the socket is gone.
class SandboxWebSocket final : public Platform::WebSocket {
public:
    SandboxWebSocket(std::shared_ptr<InProcessSandbox::Shared> shared, std::string url,
                     Platform::WebSocketHandlers handlers, Platform::Dispatcher dispatcher)
        : shared(std::move(shared)),
          url(std::move(url)),
          dispatcher(std::move(dispatcher)),
          link(std::make_shared<Link>()) {
        link->handlers = std::move(handlers);
    }

    ~SandboxWebSocket() override {
        // A queued callback checks this flag after it locks the link, so one that starts from now
        // on calls no handler, even if a running callback still keeps the link alive.
        link->alive = false;
        if (link->session) {
            const auto session = std::move(link->session);
            session->OnClientClosed();
        }
    }

    // Does nothing unless the socket is closed, so a second call while connecting or open is
    // harmless. The state turns to Connecting at once, but success and failure are both reported
    // later through the dispatcher.
    void Connect() override {
        if (link->state != Platform::WebSocketState::Closed) return;
        link->state = Platform::WebSocketState::Connecting;
        const auto target = shared->TargetOf(url);
        std::weak_ptr<Link> weak = link;
        std::shared_ptr<Sandbox::SocketSession> session;
        if (target) {
            Sandbox::SocketOutbound outbound{
                [weak, dispatcher = dispatcher](std::string text) {
                    dispatcher([weak, text = std::move(text)]() mutable {
                        const auto l = weak.lock();
                        // Text that arrives before the socket is open, or after Close has begun,
                        // is dropped.
                        if (l && l->alive && l->state == Platform::WebSocketState::Open &&
                            l->handlers.onMessage) {
                            l->handlers.onMessage(std::move(text));
                        }
                    });
                },
                [weak, dispatcher = dispatcher] {
                    dispatcher([weak] {
                        const auto l = weak.lock();
                        if (l && l->alive) Lost(*l, "the server closed the connection");
                    });
                }};
            // For another host this is skipped and `session` stays null, which takes the same path
            // as a target for which the server opens no session.
            session = shared->server->OpenSocket(*target, std::move(outbound));
        }
        if (!session) {
            dispatcher([weak, url = url] {
                const auto l = weak.lock();
                if (l && l->alive) Lost(*l, "no websocket at " + url);
            });
            return;
        }
        link->session = session;
        shared->sessions.push_back(session);
        dispatcher([weak, session] {
            const auto l = weak.lock();
            // If Close or a loss came before this callback, the link no longer holds this session
            // and the opening is abandoned.
            if (!l || !l->alive || l->session != session) return;
            l->state = Platform::WebSocketState::Open;
            if (l->handlers.onOpen) l->handlers.onOpen();
            // Comes after the state change and onOpen, because text sent by the session is
            // delivered only while the state is Open, and the client should hear of the opening
            // first.
            session->Connect();
        });
    }

    void Send(std::string text) override {
        if (link->state != Platform::WebSocketState::Open || !link->session) {
            std::weak_ptr<Link> weak = link;
            dispatcher([weak] {
                const auto l = weak.lock();
                if (l && l->alive && l->handlers.onError) {
                    l->handlers.onError("the websocket is not open");
                }
            });
            return;
        }
        // The copy keeps the session alive through the call, even if handling the text makes the
        // link let go of it. The session runs inside Send, but its replies pass through the
        // dispatcher and so reach onMessage separately.
        const auto session = link->session;
        session->OnClientText(text);
    }

    void Close() override {
        if (link->state == Platform::WebSocketState::Closed ||
            link->state == Platform::WebSocketState::Closing) {
            return;
        }
        link->state = Platform::WebSocketState::Closing;
        // The session hears of the close at once, while the client's onClose waits for the
        // dispatcher. Moving the pointer out leaves the link without a session, so an opening
        // still in the queue is ignored.
        if (const auto session = std::move(link->session)) session->OnClientClosed();
        std::weak_ptr<Link> weak = link;
        dispatcher([weak] {
            const auto l = weak.lock();
            if (!l || !l->alive) return;
            l->state = Platform::WebSocketState::Closed;
            if (l->handlers.onClose) l->handlers.onClose(kNormalClose, "");
        });
    }

    Platform::WebSocketState State() const override { return link->state; }

private:
    // Owned by the socket; queued callbacks hold it weakly, so they find nothing to lock once the
    // socket is gone.
    struct Link {
        Platform::WebSocketHandlers handlers;
        Platform::WebSocketState state = Platform::WebSocketState::Closed;
        std::shared_ptr<Sandbox::SocketSession> session;
        bool alive = true;
    };

    static void Lost(Link& l, const std::string& reason) {
        // Losing an already closed link reports nothing. Otherwise the state and session are
        // settled before the handlers run, so a handler may call Connect again straight away;
        // onError comes first, then onClose.
        if (l.state == Platform::WebSocketState::Closed) return;
        l.state = Platform::WebSocketState::Closed;
        l.session.reset();
        if (l.handlers.onError) l.handlers.onError(reason);
        if (l.handlers.onClose) l.handlers.onClose(kAbnormalClose, reason);
    }

    std::shared_ptr<InProcessSandbox::Shared> shared;
    std::string url;
    Platform::Dispatcher dispatcher;
    std::shared_ptr<Link> link;
};

}  // namespace

InProcessSandbox::InProcessSandbox(InProcessSandboxOptions optionsIn)
    : options(std::move(optionsIn)),
      clock(std::make_unique<Sandbox::ManualClock>()),
      shared(std::make_shared<Shared>()) {
    Sandbox::ServerOptions serverOptions;
    serverOptions.dataFolder = options.dataFolder;
    serverOptions.contentFolders = options.contentFolders;
    serverOptions.save = options.save;
    serverOptions.seed = options.seed;
    serverOptions.log = [](std::string_view) {};
    // The server gets the clock by reference; `clock` is declared before `server`, so it is
    // destroyed after it.
    server = std::make_unique<Sandbox::Server>(std::move(serverOptions), *clock);
    shared->server = server.get();
    shared->base = Platform::ParseAddress(server->PublicBase()).value();
}

InProcessSandbox::~InProcessSandbox() {
    // Transports may still hold the shared record after this. They must send nothing more to the
    // sandbox, since they use this pointer without checking it.
    shared->server = nullptr;
}

ClientSettings InProcessSandbox::Settings() const {
    return ParseSettings(server->Settings(), "the in-process sandbox's settings");
}

std::int64_t InProcessSandbox::StartUnixMs() const {
    return clock->Now();
}

std::unique_ptr<Platform::HttpClient> InProcessSandbox::MakeHttpClient(
    std::shared_ptr<Engine::Clock> gameClock) {
    return std::make_unique<SandboxHttpClient>(shared, std::move(gameClock));
}

WebSocketFactory InProcessSandbox::MakeSockets() {
    return [shared = shared](std::string url, Platform::WebSocketHandlers handlers,
                             Platform::Dispatcher dispatcher) {
        return std::unique_ptr<Platform::WebSocket>(std::make_unique<SandboxWebSocket>(
            shared, std::move(url), std::move(handlers), std::move(dispatcher)));
    };
}

void InProcessSandbox::Follow(const Engine::Clock& gameClock) {
    const double now = gameClock.RealTimeMs();
    // The first call only records the time, as followedMs starts at -1. If the game's clock goes
    // back, the sandbox's stays put and later steps count from the lower value.
    if (followedMs >= 0 && now > followedMs) {
        // Each time is cut to whole milliseconds before subtracting, so that fractions are not
        // lost frame by frame: 16.6 to 33.2 advances 33 - 16 = 17, and 33.2 to 49.8 advances 49 -
        // 33 = 16. Cutting each difference of 16.6 would give 16 both times.
        clock->Advance(static_cast<std::int64_t>(now) - static_cast<std::int64_t>(followedMs));
    }
    followedMs = now;
}

int InProcessSandbox::Push(std::string_view type, std::string_view dataJson) {
    std::vector<std::string> users;
    std::erase_if(shared->sessions, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : shared->sessions) {
        const auto session = weak.lock();
        if (!session || !session->IsOpen() || session->UserId().empty()) continue;
        // The server is addressed by user, not by session, so a player with two open sockets is
        // listed once and gets one Push call. Sessions that are closed or have no user id are
        // passed over.
        if (std::find(users.begin(), users.end(), session->UserId()) == users.end()) {
            users.push_back(session->UserId());
        }
    }
    int reached = 0;
    for (const std::string& user : users) reached += server->Push(user, type, dataJson);
    return reached;
}

}  // namespace Velkar::Drive
