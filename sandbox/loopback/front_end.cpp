/*
 * Serves HTTP and WebSocket clients on the loopback interface and hands their requests to a
 * Server, all from one asio event loop. An accepted connection reads a request, passes it to the
 * server and delivers the answer in the way the answer asks for: normally, never, held back,
 * dropped or cut in half. An upgrade request moves the stream into a WebSocket connection, which
 * relays text between the client and a session the server opens. Connections have no owner list;
 * the handlers of their pending operations keep them alive. Serve has to be called before Run,
 * because accepting needs the server pointer, and the server must outlive the connections that
 * refer to it.
 */
#include "sandbox/loopback/front_end.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>

#include "sandbox/core/clock.h"
#include "sandbox/core/server.h"

namespace Velkar::Sandbox {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// 64 MiB, counted in bytes. A larger request body makes the parser report an error, and the
// connection is shut without an answer.
constexpr std::uint64_t BodyLimit = 64ull << 20;

/// Wall time from the system clock, timers from asio, both on the server's thread.
class AsioClock final : public Clock {
public:
    explicit AsioClock(asio::io_context& io) : io(io) {}

    std::int64_t Now() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // The handler holds its own reference to the timer, so erasing the map entry does not destroy
    // the timer under it. The entry goes before the action runs, so an action that cancels its own
    // id finds nothing to do.
    TimerId After(std::int64_t delayMs, std::function<void()> action) override {
        const TimerId id = nextId++;
        auto timer = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(delayMs));
        timers[id] = timer;
        timer->async_wait([this, id, timer, action = std::move(action)](beast::error_code error) {
            timers.erase(id);
            if (!error) action();
        });
        return id;
    }

    // An id that has already fired or was never given out is ignored. Cancelling a pending wait
    // completes it with an error, and the handler then skips the action.
    void Cancel(TimerId id) override {
        const auto it = timers.find(id);
        if (it == timers.end()) return;
        it->second->cancel();
        timers.erase(it);
    }

private:
    asio::io_context& io;
    TimerId nextId = 1;
    std::map<TimerId, std::shared_ptr<asio::steady_timer>> timers;
};

// Header names are lowercased so that lookups need only one spelling. When a header is repeated,
// the last value replaces the earlier ones.
HttpRequest ToRequest(const http::request<http::string_body>& message) {
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[name] = std::string(field.value());
    }
    request.body = message.body();
    return request;
}

class WebSocketConnection : public std::enable_shared_from_this<WebSocketConnection> {
public:
    WebSocketConnection(beast::tcp_stream stream, Server& server)
        : socket(std::move(stream)), server(server) {}

    void Start(http::request<http::string_body> upgrade) {
        // The session's callbacks hold the connection weakly. The connection owns the session, so
        // strong references here would form a cycle and neither would be freed.
        std::weak_ptr<WebSocketConnection> weak = weak_from_this();
        session = server.OpenSocket(std::string(upgrade.target()),
                                    SocketOutbound{
                                        [weak](std::string text) {
                                            if (auto self = weak.lock())
                                                self->Send(std::move(text));
                                        },
                                        [weak] {
                                            if (auto self = weak.lock()) self->CloseSoon();
                                        },
                                    });
        // The session is opened before the handshake so that an unknown path can still be answered
        // with a plain HTTP 404.
        if (session == nullptr) return RefuseUpgrade(upgrade);
        socket.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        socket.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
            if (error) return;
            // Set before Connect so that text the session sends from there can go out at once. The
            // Flush after it sends what was queued before the handshake finished.
            self->accepted = true;
            self->session->Connect();
            self->Flush();
            self->Read();
        });
    }

private:
    void RefuseUpgrade(const http::request<http::string_body>& upgrade) {
        // Shared with the completion handler, because async_write refers to the response until it
        // is done.
        auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found,
                                                                            upgrade.version());
        response->set(http::field::content_type, "text/plain");
        response->body() = "Unknown socket path";
        response->prepare_payload();
        http::async_write(socket.next_layer(), *response,
                          [self = shared_from_this(), response](beast::error_code, std::size_t) {
                              beast::error_code ignored;
                              self->socket.next_layer().socket().shutdown(
                                  tcp::socket::shutdown_both, ignored);
                          });
    }

    void Read() {
        socket.async_read(
            buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error) {
                    self->session->OnClientClosed();
                    return;
                }
                // The text is copied out before the buffer is emptied; without consume the next
                // message would be appended to this one.
                const std::string text = beast::buffers_to_string(self->buffer.data());
                self->buffer.consume(self->buffer.size());
                self->session->OnClientText(text);
                self->Read();
            });
    }

    void Send(std::string text) {
        outbox.push_back(std::move(text));
        Flush();
    }

    // Only marks the wish to close. Flush starts the closing handshake once the outbox is empty,
    // so text queued earlier is sent first.
    void CloseSoon() {
        closing = true;
        Flush();
    }

    // Sends one message at a time, since a WebSocket stream allows a single outstanding write. It
    // can be called at any moment: before the handshake or during a write it does nothing, and the
    // completion handler calls it again for the next message.
    void Flush() {
        if (!accepted || writing) return;
        if (outbox.empty()) {
            if (closing && !closed) {
                closed = true;
                socket.async_close(websocket::close_code::normal,
                                   [self = shared_from_this()](beast::error_code) {});
            }
            return;
        }
        writing = true;
        socket.text(true);
        // The write refers to the front string in place. Appending to a deque leaves its other
        // elements where they are, so Send may queue more text meanwhile, but the front must not
        // be popped until the handler runs.
        socket.async_write(asio::buffer(outbox.front()),
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                               self->writing = false;
                               self->outbox.pop_front();
                               if (error) {
                                   self->outbox.clear();
                                   return;
                               }
                               self->Flush();
                           });
    }

    websocket::stream<beast::tcp_stream> socket;
    Server& server;
    std::shared_ptr<SocketSession> session;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    bool accepted = false;
    bool writing = false;
    bool closing = false;
    bool closed = false;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(tcp::socket socket, Server& server)
        : stream(std::move(socket)), server(server) {}

    void Read() {
        // Each request needs a fresh parser, as release() moves the message out of the old one.
        // The buffer is kept, because it may already hold the first bytes of the next request.
        parser.emplace();
        parser->body_limit(BodyLimit);
        http::async_read_header(stream, buffer, *parser,
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    if (error) return self->Shut();
                                    self->ReadBody();
                                });
    }

private:
    // Clients that announce a large body wait for "100 Continue" before they send it.
    void ReadBody() {
        // The header is read on its own so that this field can be seen before the body arrives.
        // ReadRest then goes on with the same parser.
        const bool waiting = beast::iequals(parser->get()[http::field::expect], "100-continue");
        if (!waiting) return ReadRest();
        auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                       parser->get().version());
        http::async_write(stream, *goOn,
                          [self = shared_from_this(), goOn](beast::error_code error, std::size_t) {
                              if (error) return self->Shut();
                              self->ReadRest();
                          });
    }

    void ReadRest() {
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) return self->Shut();
                             self->OnRequest(self->parser->release());
                         });
    }

    void OnRequest(http::request<http::string_body> message) {
        if (websocket::is_upgrade(message)) {
            // The stream moves to the new object, and this one starts no further operation, so it
            // goes away when its last handler ends.
            std::make_shared<WebSocketConnection>(std::move(stream), server)
                ->Start(std::move(message));
            return;
        }
        const HttpResponse answer = server.Handle(ToRequest(message));
        switch (answer.delivery) {
            case Delivery::Normal:
                return Write(answer, message.version(), message.keep_alive());
            case Delivery::Never:
                return Park();
            case Delivery::Held:
                // Parking keeps a read open during the wait, which is how a client that hangs up
                // is noticed.
                Park();
                return AwaitRelease(answer, message.version());
            case Delivery::Drop:
                return Shut();
            case Delivery::Truncated:
                return WriteHalf(answer);
        }
    }

    void Write(const HttpResponse& answer, unsigned version, bool keepAlive) {
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answer.status), version);
        response->set(http::field::server, "drumvale-sandbox");
        response->set(http::field::content_type, answer.contentType);
        response->keep_alive(keepAlive);
        response->body() = answer.body;
        response->prepare_payload();
        http::async_write(
            stream, *response,
            [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                // Keep-alive leads back to Read for the next request; otherwise the connection
                // ends here.
                if (error || !response->keep_alive()) return self->Shut();
                self->Read();
            });
    }

    // Headers that promise the whole body, then half of it, then the line goes dead.
    void WriteHalf(const HttpResponse& answer) {
        // For a body of 11 bytes the header announces 11 and only 5 follow. The header is written
        // by hand because prepare_payload would set a length that matches the shortened body.
        auto text = std::make_shared<std::string>(fmt::format(
            "HTTP/1.1 {} OK\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
            answer.status, answer.contentType, answer.body.size()));
        *text += answer.body.substr(0, answer.body.size() / 2);
        asio::async_write(
            stream, asio::buffer(*text),
            [self = shared_from_this(), text](beast::error_code, std::size_t) { self->Shut(); });
    }

    // Holds the connection without answering until the client gives up and closes it.
    void Park() {
        // Whatever arrives is discarded and the read is started again, so only an error, such as
        // the client closing, ends the loop.
        stream.async_read_some(asio::buffer(parkBuffer),
                               [self = shared_from_this()](beast::error_code error, std::size_t) {
                                   if (error) {
                                       self->gone = true;
                                       return self->Shut();
                                   }
                                   self->Park();
                               });
    }

    // Looks for the release of a held answer now and then, and sends it on its connection,
    // which closes after it; a client that gave up first ends the wait.
    void AwaitRelease(HttpResponse answer, unsigned version) {
        if (gone) return;
        // Tried before the first wait, so an answer already released goes out without delay.
        // Keep-alive is off because the parked read is still pending, and a return to Read would
        // start a second one on the same stream.
        if (server.Faults().TakeReleased(answer.heldTicket)) return Write(answer, version, false);
        auto timer = std::make_shared<asio::steady_timer>(stream.get_executor(), kReleaseLookMs);
        timer->async_wait([self = shared_from_this(), timer, answer = std::move(answer),
                           version](beast::error_code error) mutable {
            if (error) return;
            self->AwaitRelease(std::move(answer), version);
        });
    }

    static constexpr std::chrono::milliseconds kReleaseLookMs{50};

    // May run more than once for a connection, for example after a held answer is written and
    // again when its parked read fails. Errors are ignored for that reason.
    void Shut() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
    }

    beast::tcp_stream stream;
    Server& server;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::array<char, 512> parkBuffer{};
    bool gone = false;
};

}  // namespace

struct RealFrontEnd::Impl {
    // Declared first because the members below are built on it, and so destroyed after them. The
    // hint of 1 tells asio that a single thread runs the loop.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    AsioClock clock{io};
    asio::signal_set signals{io};
    Server* server = nullptr;

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            // Closing the acceptor aborts the pending accept, and this return ends the loop. After
            // another error it goes on accepting.
            if (error == asio::error::operation_aborted) return;
            if (!error) std::make_shared<HttpConnection>(std::move(socket), *server)->Read();
            Accept();
        });
    }
};

// The socket is bound and listening when the constructor returns, so Port and Base can be used
// before Serve. Port 0 lets the system choose a free port. A failure to open, bind or listen
// throws.
RealFrontEnd::RealFrontEnd(unsigned short port) : impl(std::make_unique<Impl>()) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    impl->acceptor.open(endpoint.protocol());
    impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    impl->acceptor.bind(endpoint);
    impl->acceptor.listen();
}

// Defined here, where Impl is a complete type, as the unique_ptr needs for deleting it.
RealFrontEnd::~RealFrontEnd() = default;

unsigned short RealFrontEnd::Port() const {
    return impl->acceptor.local_endpoint().port();
}

std::string RealFrontEnd::Base() const {
    return fmt::format("http://127.0.0.1:{}", Port());
}

Clock& RealFrontEnd::GetClock() {
    return impl->clock;
}

void RealFrontEnd::Serve(Server& server) {
    impl->server = &server;
    impl->Accept();
}

// Blocks the calling thread, and handlers run on it until Stop ends the loop or no work is left.
void RealFrontEnd::Run() {
    impl->io.run();
}

void RealFrontEnd::Stop() {
    // Posted so that the acceptor is closed on the loop's own thread, even when Stop is called
    // from another one. Stopping the loop makes Run return without waiting for open connections.
    asio::post(impl->io, [this] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        impl->io.stop();
    });
}

void RealFrontEnd::StopOnSignals() {
    impl->signals.add(SIGINT);
    impl->signals.add(SIGTERM);
    // A cancelled wait reports an error and is not taken for a signal.
    impl->signals.async_wait([this](beast::error_code error, int) {
        if (!error) Stop();
    });
}

}  // namespace Velkar::Sandbox
