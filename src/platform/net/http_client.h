// One HTTP exchange as the game sees it, and the transport interface that carries it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velkar::Platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What to send. A GET never carries a body, whatever `body` holds.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    std::chrono::milliseconds timeout{60'000};
};

// The raw outcome of one exchange. `status` is 0 when no complete response arrived (refused,
// cut, timed out, refused address); `error` then says why. An HTTP error status is a response:
// `status` holds it, `body` the server's text, and `error` stays empty.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;
    // With `status` 0: the server's identity could not be checked (its certificate was refused,
    // or a redirect led to plain http), as against a line that was lost.
    bool untrusted = false;

    bool TransportFailed() const { return status == 0; }
    bool Succeeded() const { return status >= 200 && status < 300; }
    // The first header of that name, compared without regard to letter case.
    std::optional<std::string_view> Header(std::string_view name) const;
};

using HttpCallback = std::function<void(HttpResponse)>;
using HttpRequestId = std::uint64_t;

// Carries HTTP exchanges for the game. Answers are delivered from `Poll`, on the main loop,
// never from inside `Send`; the in-process sandbox implements the same interface.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts the exchange; `done` runs exactly once unless the request is cancelled first.
    virtual HttpRequestId Send(HttpRequest request, HttpCallback done) = 0;
    // Drops a running exchange; its callback never runs. Unknown ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
    // Advances transfers and delivers finished answers. Called once per frame.
    virtual void Poll() = 0;
    // Exchanges started and not yet delivered or cancelled.
    virtual std::size_t Running() const = 0;
};

// Downloads a file whole: none for any failure, an error status included (asset bundles,
// images, the manifest). The bytes are kept exactly as they arrived.
HttpRequestId Download(HttpClient& client, std::string url, std::chrono::milliseconds timeout,
                       std::function<void(std::optional<std::string>)> done);

}  // namespace Velkar::Platform
