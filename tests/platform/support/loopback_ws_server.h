// A websocket server on 127.0.0.1 for transport tests, plain or with TLS.
#pragma once

#include <memory>
#include <string>

namespace Velkar::Platform::Testing {

class LoopbackListener;

// Runs on its own thread until destroyed. It answers each text message:
//   "drop"      cuts the connection without a close frame
//   "close"     closes with code 4000 and the reason "bye"
//   "big N"     sends a message of N bytes of 'x'
//   anything    sends back "echo:" and the message
// The first message of a connection is the request target it was opened with.
class LoopbackWebSocketServer {
public:
    explicit LoopbackWebSocketServer(bool tls);
    ~LoopbackWebSocketServer();

    int Port() const;
    // "ws://127.0.0.1:PORT" or "wss://localhost:PORT".
    std::string Base() const;
    int Connections() const;

private:
    std::unique_ptr<LoopbackListener> listener;
};

}  // namespace Velkar::Platform::Testing
