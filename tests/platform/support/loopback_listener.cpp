/*
 * Binds a loopback port, accepts connections on one background thread and hands each socket to the
 * serve function given at construction. Every connection runs as its own coroutine, so one that
 * waits on its client doesn't hold up the accept loop. The destructor ends all of this by stopping
 * the context and joining the thread.
 */
#include "tests/platform/support/loopback_listener.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "tests/platform/support/test_certificate.h"

namespace Velkar::Platform::Testing {

namespace asio = boost::asio;
using asio::ip::tcp;

// Port 0 makes the system pick a free port, which Port() reads back, so several servers can run
// side by side.
LoopbackListener::LoopbackListener(bool tls, Serve serve, std::string_view address)
    : acceptor(context, tcp::endpoint(asio::ip::make_address(address), 0)),
      secure(tls),
      serve(serve) {
    if (tls) {
        const TestCertificate& certificate = LocalhostCertificate();
        tlsContext.use_certificate_chain(asio::buffer(certificate.certificatePem));
        tlsContext.use_private_key(asio::buffer(certificate.privateKeyPem),
                                   asio::ssl::context::pem);
    }
    // Queued before the thread starts, because run() returns at once on a context that has no
    // work.
    asio::co_spawn(context, Accept(this), asio::detached);
    thread = std::thread([context = &context] { context->run(); });
}

LoopbackListener::~LoopbackListener() {
    context.stop();
    thread.join();
}

asio::awaitable<void> LoopbackListener::Accept(LoopbackListener* self) {
    for (;;) {
        tcp::socket socket = co_await self->acceptor.async_accept(asio::use_awaitable);
        ++self->connections;
        asio::co_spawn(self->context,
                       self->serve(std::move(socket), self->secure ? &self->tlsContext : nullptr),
                       asio::detached);
    }
}

int LoopbackListener::Port() const {
    return acceptor.local_endpoint().port();
}

std::string LoopbackListener::Base(std::string_view plainScheme,
                                   std::string_view secureScheme) const {
    const std::string host = secure ? std::string(secureScheme) + "://localhost:"
                                    : std::string(plainScheme) + "://127.0.0.1:";
    return host + std::to_string(Port());
}

}  // namespace Velkar::Platform::Testing
