#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Velkar::Sandbox {

/// One HTTP request as the sandbox sees it, whichever front-end received it.
struct HttpRequest {
    std::string method = "GET";
    /// Path and query as sent, e.g. "/api/v2.20.0/marketplace/game/refresh-time?x=1".
    std::string target;
    /// Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    std::string_view Path() const;
    std::string_view Query() const;
    std::string Header(std::string_view name) const;
};

/// How an answer reaches the wire; everything but Normal exists to rehearse failures.
enum class Delivery {
    Normal,
    Never,      // the connection stays open and no answer ever comes
    Drop,       // the connection is closed without an answer
    Truncated,  // the headers announce the whole body, half of it is sent, then the line drops
    Held,       // the answer is sent once the fault plan releases its ticket
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    Delivery delivery = Delivery::Normal;
    std::uint64_t heldTicket = 0;  // with Delivery::Held
};

/// Decodes %XX escapes and '+' in a query value.
std::string PercentDecode(std::string_view text);
/// The value of one query parameter, decoded; empty when absent.
std::string QueryParam(std::string_view query, std::string_view name);

}  // namespace Velkar::Sandbox
