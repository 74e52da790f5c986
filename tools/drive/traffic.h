// Keeps what the client sends, whatever transport carries it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game.h"

namespace Velkar::Platform {
class HttpClient;
}

namespace Velkar::Drive {

// One message the client sent: an HTTP request, with the status it got, or a socket text.
struct SentMessage {
    std::string method;  // "GET", "POST", ... or "SOCKET"
    std::string url;
    std::string body;
    int status = -1;  // the answer's status (0: the transport failed); -1 before it came
};

// What was sent since the last Take, in order.
class Traffic {
public:
    std::vector<SentMessage> Take();
    // The lines of the driver's "requests" command.
    static std::string Describe(const std::vector<SentMessage>& messages);

    // Transports that note everything they send here and pass it on.
    std::unique_ptr<Platform::HttpClient> Record(std::unique_ptr<Platform::HttpClient> inner);
    WebSocketFactory Record(WebSocketFactory inner);

    struct Log;

private:
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

struct Traffic::Log {
    std::vector<SentMessage> messages;
    // Bumped by Take, so that an answer to a message taken already changes nothing.
    std::uint64_t generation = 0;
};

}  // namespace Velkar::Drive
