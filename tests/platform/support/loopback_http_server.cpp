/*
 * Answers HTTP requests for tests, plain or over TLS, choosing the reply by the request path. The
 * listener is given ServeSocket, which wraps a socket in the matching stream and passes it to
 * Serve. Serve reads one request, sends at most one reply and lets the connection end. Overloads
 * of Lowest and Handshake hide the difference between the two stream types, so one template covers
 * both.
 */
#include "tests/platform/support/loopback_http_server.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include "tests/platform/support/loopback_listener.h"

namespace Velkar::Platform::Testing {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

using Plain = tcp::socket;
using Secure = asio::ssl::stream<tcp::socket>;

tcp::socket& Lowest(Plain& stream) {
    return stream;
}
tcp::socket& Lowest(Secure& stream) {
    return stream.next_layer();
}

// Finishes at once, so Serve can await a handshake whatever the stream type.
asio::awaitable<void> Handshake(Plain*) {
    co_return;
}
asio::awaitable<void> Handshake(Secure* stream) {
    co_await stream->async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
}

// Header names ignore case, so a lowered copy is searched. The leading line break ties the match
// to the start of a line, and the pattern is 17 characters long. A missing header means 0; a value
// without digits throws, which ends the connection in Serve.
std::size_t ContentLength(const std::string& head) {
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return std::stoul(lower.substr(at + 17));
}

std::string Answer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nX-Test: yes\r\nConnection: close\r\n\r\n" + body;
}

// The shared pointer is held by value in the coroutine, keeping the stream alive across each
// suspension.
template <typename Stream>
asio::awaitable<void> Serve(std::shared_ptr<Stream> stream) {
    try {
        co_await Handshake(stream.get());
        std::string data;
        // The read may run past the blank line, so data can already hold part of the body. With a
        // head of 100 bytes, a length of 50 and 120 bytes read, 30 are still to come.
        const std::size_t headEnd = co_await asio::async_read_until(
            *stream, asio::dynamic_buffer(data), "\r\n\r\n", asio::use_awaitable);
        const std::string head = data.substr(0, headEnd);
        const std::size_t length = ContentLength(head);
        if (data.size() < headEnd + length) {
            co_await asio::async_read(*stream, asio::dynamic_buffer(data),
                                      asio::transfer_exactly(headEnd + length - data.size()),
                                      asio::use_awaitable);
        }
        // Takes the text between the first two spaces: "GET /echo HTTP/1.1" gives "/echo".
        const std::string target = head.substr(
            head.find(' ') + 1, head.find(' ', head.find(' ') + 1) - head.find(' ') - 1);
        std::string reply;
        if (target == "/echo") {
            // Sends back the whole request, head included, so a test can inspect the headers it
            // sent.
            reply = Answer(200, data);
        } else if (target.starts_with("/status/")) {
            const int status = std::stoi(target.substr(8));
            reply = Answer(status, "status " + std::to_string(status));
        } else if (target == "/slow") {
            // Holds the connection for 30 seconds and then ends it without a reply, which lets a
            // client's time-out run.
            asio::steady_timer timer(co_await asio::this_coro::executor);
            timer.expires_after(std::chrono::seconds(30));
            co_await timer.async_wait(asio::use_awaitable);
            co_return;
        } else if (target == "/cut") {
            // Promises 1000 bytes but sends 10 before closing, so the client sees a body cut
            // short.
            reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789";
            co_await asio::async_write(*stream, asio::buffer(reply), asio::use_awaitable);
            Lowest(*stream).close();
            co_return;
        } else if (target.starts_with("/redirect?to=")) {
            // The target after the 13-character prefix is copied as it stands, without
            // percent-decoding.
            reply = "HTTP/1.1 302 Found\r\nLocation: " + target.substr(13) +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else if (target.starts_with("/big/")) {
            reply = Answer(200, std::string(std::stoul(target.substr(5)), 'x'));
        } else {
            reply = Answer(404, "no route");
        }
        co_await asio::async_write(*stream, asio::buffer(reply), asio::use_awaitable);
        // The client may have closed already, so a failed shutdown is no error.
        boost::system::error_code ignored;
        Lowest(*stream).shutdown(tcp::socket::shutdown_both, ignored);
    } catch (const std::exception&) {
        // A client that gives up (a refused certificate, a time-out) ends its connection here.
    }
}

// A null context selects plain HTTP.
asio::awaitable<void> ServeSocket(tcp::socket socket, asio::ssl::context* tls) {
    if (tls) {
        co_await Serve(std::make_shared<Secure>(std::move(socket), *tls));
    } else {
        co_await Serve(std::make_shared<Plain>(std::move(socket)));
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(bool tls)
    : listener(std::make_unique<LoopbackListener>(tls, &ServeSocket)) {}

LoopbackHttpServer::LoopbackHttpServer(bool tls, std::string_view address)
    : listener(std::make_unique<LoopbackListener>(tls, &ServeSocket, address)) {}

// Defined here, where LoopbackListener is a complete type, as unique_ptr needs to delete it.
LoopbackHttpServer::~LoopbackHttpServer() = default;

int LoopbackHttpServer::Port() const {
    return listener->Port();
}

std::string LoopbackHttpServer::Base() const {
    return listener->Base("http", "https");
}

}  // namespace Velkar::Platform::Testing
