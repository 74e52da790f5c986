/*
 * Accepts websocket upgrades and then answers text commands, with one template serving both plain
 * and TLS streams. The listener calls ServeSocket for each connection; that picks the stream type,
 * and Serve runs the TLS handshake if there is one, the upgrade and the message loop. A connection
 * ends by command or by an exception, which Serve swallows so that the listener keeps running.
 */
#include "tests/platform/support/loopback_ws_server.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "tests/platform/support/loopback_listener.h"

namespace Velkar::Platform::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

using Plain = websocket::stream<beast::tcp_stream>;
using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Nothing to do without TLS; the overload lets Serve make the same call for either stream.
asio::awaitable<void> Handshake(Plain*) {
    co_return;
}
asio::awaitable<void> Handshake(Secure* ws) {
    co_await ws->next_layer().async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
}

// The shared pointer lives in the coroutine's frame, so the stream lasts until the connection is
// done.
template <typename Stream>
asio::awaitable<void> Serve(std::shared_ptr<Stream> ws) {
    try {
        co_await Handshake(ws.get());
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        // The upgrade request is read by hand so that its target can be sent back as the first
        // message.
        co_await beast::http::async_read(ws->next_layer(), buffer, request, asio::use_awaitable);
        co_await ws->async_accept(request, asio::use_awaitable);
        const std::string target(request.target());
        co_await ws->async_write(asio::buffer(target), asio::use_awaitable);
        for (;;) {
            // A fresh buffer for each message, since reads append to what a buffer already holds.
            beast::flat_buffer incoming;
            co_await ws->async_read(incoming, asio::use_awaitable);
            const std::string text = beast::buffers_to_string(incoming.data());
            if (text == "drop") {
                // Closes the TCP socket beneath the websocket, so the client gets no close frame.
                beast::get_lowest_layer(*ws).socket().close();
                co_return;
            }
            if (text == "close") {
                co_await ws->async_close(
                    websocket::close_reason(static_cast<websocket::close_code>(4000), "bye"),
                    asio::use_awaitable);
                co_return;
            }
            // "big 1000" gives the digits from offset 4 to stoul, hence 1000 bytes; text that
            // isn't a number throws and ends the connection.
            const std::string reply = text.starts_with("big ")
                                          ? std::string(std::stoul(text.substr(4)), 'x')
                                          : "echo:" + text;
            co_await ws->async_write(asio::buffer(reply), asio::use_awaitable);
        }
    } catch (const std::exception&) {
        // The client went away or refused the certificate.
    }
}

asio::awaitable<void> ServeSocket(tcp::socket socket, asio::ssl::context* tls) {
    if (tls) {
        co_await Serve(std::make_shared<Secure>(std::move(socket), *tls));
    } else {
        co_await Serve(std::make_shared<Plain>(std::move(socket)));
    }
}

}  // namespace

LoopbackWebSocketServer::LoopbackWebSocketServer(bool tls)
    : listener(std::make_unique<LoopbackListener>(tls, &ServeSocket)) {}

LoopbackWebSocketServer::~LoopbackWebSocketServer() = default;

int LoopbackWebSocketServer::Port() const {
    return listener->Port();
}

std::string LoopbackWebSocketServer::Base() const {
    return listener->Base("ws", "wss");
}

int LoopbackWebSocketServer::Connections() const {
    return listener->Connections();
}

}  // namespace Velkar::Platform::Testing
