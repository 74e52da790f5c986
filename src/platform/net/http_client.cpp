/*
 * Finds response headers by name and wraps a plain GET so that its caller gets either the whole
 * body or nothing.
 */
#include "platform/net/http_client.h"

#include <strings.h>

namespace Velkar::Platform {

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // Sizes are compared first, so the bounded compare stays inside both strings; `name` need
        // not be zero-terminated.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return std::string_view(value);
        }
    }
    return std::nullopt;
}

HttpRequestId Download(HttpClient& client, std::string url, std::chrono::milliseconds timeout,
                       std::function<void(std::optional<std::string>)> done) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return client.Send(std::move(request), [done = std::move(done)](HttpResponse response) {
        // An error page such as a 404 and a lost connection (status 0) both end as none.
        if (!response.Succeeded()) {
            done(std::nullopt);
        } else {
            done(std::move(response.body));
        }
    });
}

}  // namespace Velkar::Platform
