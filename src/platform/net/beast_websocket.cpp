/*
 * Runs a websocket client on a network thread of its own and reports to handlers on the main loop.
 * Public calls read and change the shared state on the main loop, then post the work to the
 * io_context, whose single thread alone touches the sessions, so neither side needs a lock.
 * Connect leads to Start, which launches the Run coroutine: resolve, connect, TLS if wanted,
 * upgrade, then read until an error ends it. Events travel back through the dispatcher, and each
 * checks that the socket still exists before it calls a handler.
 */
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <thread>
#include <variant>

#include "platform/net/address.h"
#include "platform/net/websocket.h"

namespace Velkar::Platform {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr int kAbnormalClose = 1006;
constexpr int kNormalClose = 1000;

// What the main loop and the network thread share: the handlers, and whether the socket still
// exists. Only the main loop reads or writes the fields.
struct Shared {
    WebSocketHandlers handlers;
    WebSocketState state = WebSocketState::Closed;
    // Cleared by the destructor. Queued events hold the Shared by pointer, so they can still read
    // this after the socket is gone.
    bool alive = true;
};

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One attempt to connect and the life of the connection it makes. Lives on the network thread.
template <typename Stream>
struct Session {
    Stream ws;
    Address address;
    // The front element is the one being written; it must stay in place until its write completes.
    std::deque<std::string> outbox;
    // True from the finished upgrade until Finish; Flush writes only in between.
    bool open = false;
    bool writing = false;
    // Marks an end asked for on this side, so that Finish reports the resulting error as a normal
    // close and not as a failure.
    bool closing = false;
    bool finished = false;

    template <typename... Args>
    explicit Session(Address address, Args&&... args)
        : ws(std::forward<Args>(args)...), address(std::move(address)) {}
};

}  // namespace

class BeastWebSocket final : public WebSocket {
public:
    BeastWebSocket(std::string url, WebSocketHandlers handlers, Dispatcher dispatcher,
                   BeastWebSocketOptions options)
        : url(std::move(url)),
          dispatcher(std::move(dispatcher)),
          options(std::move(options)),
          shared(std::make_shared<Shared>()) {
        shared->handlers = std::move(handlers);
        // The certificate's chain is checked here; its name is checked per connection in
        // Handshake.
        tls.set_verify_mode(asio::ssl::verify_peer);
        // The member is meant: the parameter of the same name has been moved from.
        if (this->options.caFile.empty()) {
            tls.set_default_verify_paths();
        } else {
            // Throws when the file cannot be loaded. That is harmless to the thread only because
            // it starts last: destroying a joinable thread would terminate the process.
            tls.load_verify_file(this->options.caFile);
        }
        thread = std::thread([this] { context.run(); });
    }

    ~BeastWebSocket() override {
        // Must run on the main loop, like the handlers. From here on, events already queued do
        // nothing.
        shared->alive = false;
        // Without the guard, run() returns once the pending operations are done, which join()
        // below waits for. Abort closes the connection to bring that about.
        work.reset();
        asio::post(context, [this] { Abort(); });
        thread.join();
    }

    void Connect() override {
        if (shared->state == WebSocketState::Connecting || shared->state == WebSocketState::Open) {
            return;
        }
        shared->state = WebSocketState::Connecting;
        const std::string refusal = CheckTransportAddress(url, "wss", "ws");
        // The refusal also goes through the dispatcher, so the caller hears of it as an event,
        // like a connection that failed later.
        if (!refusal.empty()) {
            Fail(refusal);
            return;
        }
        // The dereference is sound because CheckTransportAddress has just parsed the same
        // unchanging url. The address is copied into the task, since Start runs on the other
        // thread.
        asio::post(context, [this, address = *ParseAddress(url)] { Start(address); });
    }

    void Send(std::string text) override {
        // State turns Open only when the main loop handles the Opened event, so a text sent before
        // that is refused, not queued.
        if (shared->state != WebSocketState::Open) {
            Emit([](WebSocketHandlers& h) {
                if (h.onError) h.onError("send on a websocket that is not open");
            });
            return;
        }
        asio::post(context, [this, text = std::move(text)]() mutable { Enqueue(std::move(text)); });
    }

    void Close() override {
        if (shared->state == WebSocketState::Closed || shared->state == WebSocketState::Closing) {
            return;
        }
        // Closed follows later, when the network thread has ended the session and its event
        // arrives.
        shared->state = WebSocketState::Closing;
        asio::post(context, [this] { Shutdown(); });
    }

    WebSocketState State() const override { return shared->state; }

private:
    using AnySession = std::variant<std::monostate, std::shared_ptr<Session<PlainStream>>,
                                    std::shared_ptr<Session<SecureStream>>>;

    // Runs `call` on the main loop unless the socket is gone by then.
    void Emit(std::function<void(WebSocketHandlers&)> call) {
        dispatcher([shared = shared, call = std::move(call)] {
            if (shared->alive) call(shared->handlers);
        });
    }

    void Fail(std::string reason) {
        dispatcher([shared = shared, reason = std::move(reason)] {
            if (!shared->alive) return;
            shared->state = WebSocketState::Closed;
            if (shared->handlers.onError) shared->handlers.onError(reason);
            // Looked at again because onError may have destroyed the socket. The closure's own
            // pointer keeps Shared and the handlers in existence meanwhile.
            if (shared->alive && shared->handlers.onClose) {
                shared->handlers.onClose(kAbnormalClose, reason);
            }
        });
    }

    void Closed(int code, std::string reason) {
        dispatcher([shared = shared, code, reason = std::move(reason)] {
            if (!shared->alive) return;
            shared->state = WebSocketState::Closed;
            if (shared->handlers.onClose) shared->handlers.onClose(code, reason);
        });
    }

    void Opened() {
        dispatcher([shared = shared] {
            if (!shared->alive) return;
            // A Close() may have set Closing while this event was queued; that must not be turned
            // back into Open.
            if (shared->state == WebSocketState::Connecting) shared->state = WebSocketState::Open;
            if (shared->handlers.onOpen) shared->handlers.onOpen();
        });
    }

    void Start(const Address& address) {
        if (address.Secure()) {
            auto session = std::make_shared<Session<SecureStream>>(address, context, tls);
            // Replaces the session of an earlier attempt. The coroutine holds its own pointer, so
            // a session lasts as long as its Run does.
            current = session;
            asio::co_spawn(context, Run(this, session), asio::detached);
        } else {
            auto session = std::make_shared<Session<PlainStream>>(address, context);
            current = session;
            asio::co_spawn(context, Run(this, session), asio::detached);
        }
    }

    // Coroutines take their parameters by value: the session is reached through a pointer.
    static asio::awaitable<void> Handshake(Session<PlainStream>*) { co_return; }

    static asio::awaitable<void> Handshake(Session<SecureStream>* session) {
        auto& tlsStream = session->ws.next_layer();
        // Names the host in the TLS greeting, so that a server with several certificates can pick
        // the right one. OpenSSL returns 0 on failure.
        if (!SSL_set_tlsext_host_name(tlsStream.native_handle(), session->address.host.c_str())) {
            throw boost::system::system_error(beast::error_code(static_cast<int>(::ERR_get_error()),
                                                                asio::error::get_ssl_category()));
        }
        // Has to be set before the handshake, during which it is called; the chain alone would not
        // tie the certificate to this host.
        tlsStream.set_verify_callback(asio::ssl::host_name_verification(session->address.host));
        co_await tlsStream.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    }

    template <typename Stream>
    static asio::awaitable<void> Run(BeastWebSocket* self,
                                     std::shared_ptr<Session<Stream>> session) {
        Stream& ws = session->ws;
        try {
            tcp::resolver resolver(self->context);
            const auto endpoints = co_await resolver.async_resolve(
                session->address.host, std::to_string(session->address.port), asio::use_awaitable);
            // Set after the name lookup, so the limit covers the TCP connect and the TLS handshake
            // but not the lookup.
            beast::get_lowest_layer(ws).expires_after(self->options.connectTimeout);
            co_await beast::get_lowest_layer(ws).async_connect(endpoints, asio::use_awaitable);
            co_await Handshake(session.get());
            // The websocket stream has timeouts of its own, and Beast requires the one of the TCP
            // layer to be off before they take over.
            beast::get_lowest_layer(ws).expires_never();
            // The upgrade shares the opening's time limit; an open connection has no idle limit,
            // since the protocol above it keeps itself alive.
            websocket::stream_base::timeout limits{};
            limits.handshake_timeout = self->options.connectTimeout;
            limits.idle_timeout = websocket::stream_base::none();
            limits.keep_alive_pings = false;
            ws.set_option(limits);
            // A longer message makes the read fail, which ends the connection through Finish.
            ws.read_message_max(self->options.maxMessageBytes);
            // Puts back the brackets that ParseAddress removed: host "::1" with port 8443 becomes
            // "[::1]:8443".
            const std::string host =
                session->address.host.find(':') != std::string::npos
                    ? "[" + session->address.host + "]:" + std::to_string(session->address.port)
                    : session->address.host + ":" + std::to_string(session->address.port);
            co_await ws.async_handshake(host, session->address.target, asio::use_awaitable);
            // Close() came before the upgrade was done. The connection is closed in order and the
            // thrown error takes the path of any other close, without an Opened event.
            if (session->closing) {
                co_await ws.async_close(websocket::close_code::normal, asio::use_awaitable);
                throw boost::system::system_error(websocket::error::closed);
            }
            session->open = true;
            self->Opened();
            Flush(self, session);
            // Only an exception leaves this loop, so Finish is reached for a close by either side
            // as well as for a broken connection.
            for (;;) {
                // A new buffer per message; a reused one would still hold the earlier text unless
                // consumed.
                beast::flat_buffer buffer;
                co_await ws.async_read(buffer, asio::use_awaitable);
                self->Emit(
                    [text = beast::buffers_to_string(buffer.data())](WebSocketHandlers& h) mutable {
                        if (h.onMessage) h.onMessage(std::move(text));
                    });
            }
        } catch (const boost::system::system_error& failure) {
            Finish(self, *session, failure.code());
        }
    }

    template <typename Stream>
    static void Finish(BeastWebSocket* self, Session<Stream>& session, beast::error_code code) {
        if (session.finished) return;
        session.finished = true;
        session.open = false;
        // The peer's code and reason are passed on; a close frame without a code is reported as
        // 1000.
        if (code == websocket::error::closed) {
            const auto& reason = session.ws.reason();
            self->Closed(reason.code == websocket::close_code::none ? kNormalClose : reason.code,
                         std::string(reason.reason.c_str()));
        } else if (session.closing) {
            self->Closed(kNormalClose, "");
        } else {
            self->Fail(code.message());
        }
    }

    template <typename Stream>
    static void Flush(BeastWebSocket* self, std::shared_ptr<Session<Stream>> session) {
        // Beast allows one write at a time. Calls made during a write return here, and the
        // completion handler below goes on with the queue.
        if (session->writing || !session->open || session->outbox.empty()) return;
        session->writing = true;
        session->ws.text(true);
        session->ws.async_write(
            asio::buffer(session->outbox.front()),
            [self, session](beast::error_code code, std::size_t) {
                session->writing = false;
                if (code) {
                    // The read loop sees the same broken connection and
                    // reports it; only a refused frame is reported here.
                    if (session->open && !session->closing) {
                        self->Emit([message = code.message()](WebSocketHandlers& h) {
                            if (h.onError) h.onError(message);
                        });
                    }
                    return;
                }
                session->outbox.pop_front();
                Flush(self, session);
            });
    }

    void Enqueue(std::string text) {
        std::visit(
            [&](auto& session) {
                // Before the first Connect there is no session, and the text is dropped.
                if constexpr (!std::is_same_v<std::decay_t<decltype(session)>, std::monostate>) {
                    session->outbox.push_back(std::move(text));
                    Flush(this, session);
                }
            },
            current);
    }

    // An orderly close: the close frame when open, else the attempt is cut short.
    void Shutdown() {
        std::visit(
            [&](auto& session) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(session)>, std::monostate>) {
                    session->closing = true;
                    if (session->open) {
                        // Beast permits a close alongside a pending read. The handler is empty
                        // because the read loop in Run notices the end and reports it.
                        session->ws.async_close(websocket::close_code::normal,
                                                [session](beast::error_code) {});
                    } else {
                        beast::error_code ignored;
                        beast::get_lowest_layer(session->ws).socket().close(ignored);
                    }
                }
            },
            current);
    }

    // Cuts the connection at once when the socket is destroyed.
    void Abort() {
        std::visit(
            [&](auto& session) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(session)>, std::monostate>) {
                    session->closing = true;
                    beast::error_code ignored;
                    beast::get_lowest_layer(session->ws).socket().close(ignored);
                }
            },
            current);
        // Drops this reference only; a coroutine still unwinding keeps its session until it is
        // done.
        current = std::monostate{};
    }

    const std::string url;
    const Dispatcher dispatcher;
    const BeastWebSocketOptions options;
    std::shared_ptr<Shared> shared;
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    asio::ssl::context tls{asio::ssl::context::tls_client};
    // Used on the network thread. Declared after context and tls, on which its streams are built,
    // so it is destroyed before them.
    AnySession current;
    // Started in the constructor's body, when every other member exists.
    std::thread thread;
};

std::unique_ptr<WebSocket> MakeBeastWebSocket(std::string url, WebSocketHandlers handlers,
                                              Dispatcher dispatcher,
                                              BeastWebSocketOptions options) {
    return std::make_unique<BeastWebSocket>(std::move(url), std::move(handlers),
                                            std::move(dispatcher), std::move(options));
}

}  // namespace Velkar::Platform
