// A small HTTP server on 127.0.0.1 for transport tests, plain or with TLS.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Velkar::Platform::Testing {

class LoopbackListener;

// Runs on its own thread until destroyed. Routes:
//   /echo          200, body: the request's method line, headers and body as received
//   /status/N      status N, body "status N"
//   /slow          never answers
//   /cut           announces 1000 bytes, sends 10, closes
//   /big/N         200 with N bytes of 'x'
//   /redirect?to=U 302 to the address U
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(bool tls);
    // Listening on another loopback address, one the test certificate does not name.
    LoopbackHttpServer(bool tls, std::string_view address);
    ~LoopbackHttpServer();

    int Port() const;
    // "http://127.0.0.1:PORT" or "https://localhost:PORT".
    std::string Base() const;

private:
    std::unique_ptr<LoopbackListener> listener;
};

}  // namespace Velkar::Platform::Testing
