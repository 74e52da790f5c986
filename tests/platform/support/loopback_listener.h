// The part the loopback test servers share: a listening socket on 127.0.0.1 (or another loopback
// address), TLS with the test certificate when asked, and an I/O thread that runs until the
// listener is destroyed.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace Velkar::Platform::Testing {

class LoopbackListener {
public:
    // Serves one accepted connection; `tls` is the server context of a secure listener and
    // null for a plain one. A server speaks its protocol over the socket and ends it.
    using Serve = boost::asio::awaitable<void> (*)(boost::asio::ip::tcp::socket socket,
                                                   boost::asio::ssl::context* tls);

    LoopbackListener(bool tls, Serve serve, std::string_view address = "127.0.0.1");
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const;
    // "<plain>://127.0.0.1:PORT", or "<secure>://localhost:PORT" for the name the certificate
    // carries.
    std::string Base(std::string_view plainScheme, std::string_view secureScheme) const;
    // How many connections have been accepted so far.
    int Connections() const { return connections; }

private:
    static boost::asio::awaitable<void> Accept(LoopbackListener* self);

    boost::asio::io_context context;
    boost::asio::ssl::context tlsContext{boost::asio::ssl::context::tls_server};
    boost::asio::ip::tcp::acceptor acceptor;
    bool secure = false;
    Serve serve = nullptr;
    std::atomic<int> connections{0};
    std::thread thread;
};

}  // namespace Velkar::Platform::Testing
