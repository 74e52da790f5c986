#include "tests/platform/support/loopback_ws_server.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <thread>

#include "tests/platform/support/test_certificate.h"

namespace Velkar::Platform::Testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

using Plain = websocket::stream<beast::tcp_stream>;
using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

asio::awaitable<void> Handshake(Plain*) {
    co_return;
}
asio::awaitable<void> Handshake(Secure* ws) {
    co_await ws->next_layer().async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
}

template <typename Stream>
asio::awaitable<void> Serve(std::shared_ptr<Stream> ws) {
    try {
        co_await Handshake(ws.get());
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        co_await beast::http::async_read(ws->next_layer(), buffer, request, asio::use_awaitable);
        co_await ws->async_accept(request, asio::use_awaitable);
        const std::string target(request.target());
        co_await ws->async_write(asio::buffer(target), asio::use_awaitable);
        for (;;) {
            beast::flat_buffer incoming;
            co_await ws->async_read(incoming, asio::use_awaitable);
            const std::string text = beast::buffers_to_string(incoming.data());
            if (text == "drop") {
                beast::get_lowest_layer(*ws).socket().close();
                co_return;
            }
            if (text == "close") {
                co_await ws->async_close(
                    websocket::close_reason(static_cast<websocket::close_code>(4000), "bye"),
                    asio::use_awaitable);
                co_return;
            }
            const std::string reply = text.starts_with("big ")
                                          ? std::string(std::stoul(text.substr(4)), 'x')
                                          : "echo:" + text;
            co_await ws->async_write(asio::buffer(reply), asio::use_awaitable);
        }
    } catch (const std::exception&) {
        // The client went away or refused the certificate.
    }
}

}  // namespace

struct LoopbackWebSocketServer::Impl {
    asio::io_context context;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    bool secure = false;
    std::atomic<int> connections{0};
    std::thread thread;

    static asio::awaitable<void> Accept(Impl* self) {
        for (;;) {
            tcp::socket socket = co_await self->acceptor.async_accept(asio::use_awaitable);
            ++self->connections;
            if (self->secure) {
                asio::co_spawn(self->context,
                               Serve(std::make_shared<Secure>(std::move(socket), self->tls)),
                               asio::detached);
            } else {
                asio::co_spawn(self->context, Serve(std::make_shared<Plain>(std::move(socket))),
                               asio::detached);
            }
        }
    }
};

LoopbackWebSocketServer::LoopbackWebSocketServer(bool tls) : impl(std::make_unique<Impl>()) {
    impl->secure = tls;
    if (tls) {
        const TestCertificate& certificate = LocalhostCertificate();
        impl->tls.use_certificate_chain(asio::buffer(certificate.certificatePem));
        impl->tls.use_private_key(asio::buffer(certificate.privateKeyPem), asio::ssl::context::pem);
    }
    asio::co_spawn(impl->context, Impl::Accept(impl.get()), asio::detached);
    impl->thread = std::thread([context = &impl->context] { context->run(); });
}

LoopbackWebSocketServer::~LoopbackWebSocketServer() {
    impl->context.stop();
    impl->thread.join();
}

int LoopbackWebSocketServer::Port() const {
    return impl->acceptor.local_endpoint().port();
}

std::string LoopbackWebSocketServer::Base() const {
    return (impl->secure ? "wss://localhost:" : "ws://127.0.0.1:") + std::to_string(Port());
}

int LoopbackWebSocketServer::Connections() const {
    return impl->connections;
}

}  // namespace Velkar::Platform::Testing
