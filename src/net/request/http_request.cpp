/*
 * Carries the game's HTTP exchanges over one shared platform client, which has to be set before
 * anything is sent. API calls go through SendWebRequest, which keeps the raw status and body,
 * while the portal GETs go through PortalGet, which folds outcomes into a simpler status scheme.
 * Both take their error text from ErrorTextOf, so failed transfers and error statuses are worded
 * alike. The address helpers are pure text functions that callers use before sending.
 */
#include "net/request/http_request.h"

#include <chrono>
#include <stdexcept>

#include "engine/log/log.h"
#include "net/request/log_mask.h"
#include "platform/net/http_client.h"
#include "platform/net/http_task.h"
#include "platform/storage/files.h"

namespace Velkar {

using Engine::LogChannel;

namespace {

// Borrowed, not owned: the pointer must stay valid while a request is running. Code that sends
// reaches it through RequireClient, which turns a missing client into an exception.
Platform::HttpClient* client = nullptr;

// Matched as a whole, the leading "v" included, so a bare "{version}" in an address stays as it
// is.
constexpr std::string_view kVersionSegment = "v{version}";

// The default keeps the status line complete for codes not listed: 418 becomes "HTTP/1.1 418
// Error".
std::string_view ReasonOf(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Error";
    }
}

// The transport's error text of an exchange: its own for a failed transfer, the status line
// for an error status, the empty text otherwise.
std::string ErrorTextOf(const Platform::HttpResponse& response) {
    // This test must stand before the general one for status 0, which would otherwise return the
    // transport's own words in place of the text key.
    if (response.status == 0 && response.untrusted) {
        // The player is told what happened; the transport's own words stay in the log.
        LogError(LogChannel::Requests, "the server's identity could not be checked: {}",
                 response.error);
        return std::string(HttpRequest::kServerIdentityKey);
    }
    // The fallback text matters because callers take an empty error text as success; a transfer
    // that failed without a reason must still read as failed.
    if (response.status == 0) return response.error.empty() ? "Cannot connect" : response.error;
    if (response.status >= 400)
        return fmt::format("HTTP/1.1 {} {}", response.status, ReasonOf(response.status));
    return response.error;
}

Platform::HttpClient& RequireClient() {
    if (client == nullptr) throw std::runtime_error("no HTTP client is set");
    return *client;
}

// Zero and negative timeouts become one second. Widening before the multiplication keeps large
// values from overflowing int: 3,000,000 seconds is 3,000,000,000 milliseconds, more than 32 bits
// signed can hold.
std::chrono::milliseconds SecondsOf(int timeOut) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::max(timeOut, 1)) * 1000);
}

Engine::Task<Platform::HttpResponse> PlainGet(std::string url, int timeOut,
                                              Platform::HttpHeaders headers) {
    Platform::HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.timeout = SecondsOf(timeOut);
    co_return co_await Platform::SendAsync(RequireClient(), std::move(request));
}

// The token travels in "Authorization" here, whereas SendWebRequest uses "x-access-token"; the two
// are not interchangeable.
Engine::Task<ResponseData> PortalGet(std::string url, int timeOut, std::string authorization) {
    Platform::HttpHeaders headers;
    if (!authorization.empty()) headers.emplace_back("Authorization", std::move(authorization));
    const Platform::HttpResponse response = co_await PlainGet(std::move(url), timeOut, headers);
    ResponseData data;
    const std::string error = ErrorTextOf(response);
    // Success is judged by the empty error text, not by the status. Status then keeps its default
    // of 0, and Data is filled on this path only.
    if (error.empty()) {
        data.Data = response.body;
    } else if (response.status == 0 || response.status > 499) {
        // A 503 ends here as kNetworkErrorStatus with "HTTP/1.1 503 Service Unavailable", while a
        // 404 takes the branch below and keeps 404 with the server's body as its message.
        data.Status = HttpRequest::kNetworkErrorStatus;
        data.ErrorMessage = error;
    } else {
        data.Status = response.status;
        data.ErrorMessage = response.body;
    }
    co_return data;
}

}  // namespace

void HttpRequest::SetClient(Platform::HttpClient* httpClient) {
    client = httpClient;
}

Platform::HttpClient* HttpRequest::Client() {
    return client;
}

std::string HttpRequest::FollowVersion(std::string_view url) {
    std::string out;
    // Enough for the whole result, since the ten characters of "v{version}" shrink to the seven of
    // "v2.20.0".
    out.reserve(url.size());
    size_t from = 0;
    for (size_t at = url.find(kVersionSegment); at != url.npos;
         at = url.find(kVersionSegment, from)) {
        out.append(url.substr(from, at - from));
        out.push_back('v');
        out.append(kBuildVersion);
        // The search goes on behind the placeholder in the source text, so inserted text is never
        // scanned. "/api/v{version}/user" becomes "/api/v2.20.0/user".
        from = at + kVersionSegment.size();
    }
    out.append(url.substr(from));
    return out;
}

// Works byte by byte, so a character of several UTF-8 bytes becomes several escapes. "a b/c" gives
// "a%20b%2Fc". Text that is already escaped would be escaped again, as "%" is itself encoded.
std::string HttpRequest::EscapeUrlValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

std::string HttpRequest::FillPathValue(std::string_view path, std::string_view placeholder,
                                       std::string_view value) {
    std::string segment = EscapeUrlValue(value);
    // EscapeUrlValue leaves dots alone, so these two values are spelled out here: ".." becomes
    // "%2E%2E". Longer runs such as "..." are no path steps and stay as they are.
    if (value == "." || value == "..") {
        segment.clear();
        for (std::size_t i = 0; i < value.size(); ++i) segment += "%2E";
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = path.find(placeholder);
         !placeholder.empty() && at != std::string_view::npos; at = path.find(placeholder, from)) {
        out.append(path.substr(from, at - from));
        out.append(segment);
        from = at + placeholder.size();
    }
    out.append(path.substr(from));
    return out;
}

Engine::Task<ResponseData> HttpRequest::SendWebRequest(std::string url, Method method,
                                                       std::string body, std::string authorization,
                                                       int timeOut) {
    ResponseData data;
    Platform::HttpRequest request;
    const bool post = method == Method::Post;
    request.method = post ? "POST" : "GET";
    request.url = url;
    request.timeout = SecondsOf(timeOut);
    // Address and body are masked before they reach the log; keep that for anything added to these
    // lines. A body given to a GET is logged here although it is not sent.
    LogDebug(LogChannel::Requests,
             "<color=#F7FF00> {} ===></color> <color=#A6FF00>{}</color>\n<color=cyan>{}</color>",
             request.method, MaskSecrets(url), MaskSecrets(body));
    if (post && !body.empty()) {
        request.body = GetBytes(body);
        request.headers.emplace_back("Content-Type", "application/json");
    }
    if (!authorization.empty()) request.headers.emplace_back("x-access-token", authorization);
    // Throws before anything is sent when no client is set; failures of the exchange itself come
    // back in the ResponseData.
    Platform::HttpClient& http = RequireClient();
    const Platform::HttpResponse response = co_await Platform::SendAsync(http, std::move(request));
    // Nothing is folded here: a 404 keeps its status, gets the status line as ErrorMessage and
    // still carries the server's body in Data, where the caller can look for details.
    data.Status = response.status;
    data.ErrorMessage = ErrorTextOf(response);
    data.Data = response.body;
    LogDebug(LogChannel::Requests,
             "<color=#F7FF00><===</color> <color=#FFDC00>{}</color>\n<color=cyan>{}</color>",
             MaskSecrets(url), MaskSecrets(*data.Data));
    co_return data;
}

Engine::Task<ResponseData> HttpRequest::SendWebRequestFollowVersion(std::string url, Method method,
                                                                    std::string body,
                                                                    std::string authorization,
                                                                    int timeOut) {
    co_return co_await SendWebRequest(FollowVersion(url), method, std::move(body),
                                      std::move(authorization), timeOut);
}

Engine::Task<std::optional<std::string>> HttpRequest::DownloadInitAssetBundle(std::string url) {
    co_return co_await DownloadAssetBundle(std::move(url));
}

Engine::Task<std::optional<std::string>> HttpRequest::DownloadInitAssetBundleLocal(
    std::string url) {
    // The argument is used as a file path, so this works with no client set.
    co_return Platform::Files::ReadWhole(url);
}

Engine::Task<std::optional<std::string>> HttpRequest::DownloadAssetBundle(std::string url) {
    // Bundles have no timeout parameter; the default of 60 seconds applies to them.
    co_return co_await Platform::DownloadAsync(RequireClient(), std::move(url),
                                               SecondsOf(kDefaultTimeOutSeconds));
}

Engine::Task<ResponseData> HttpRequest::DownloadRequest(std::string url, int timeOut) {
    // The empty authorization makes PortalGet leave out the header, the only difference from
    // PortalRequest.
    co_return co_await PortalGet(std::move(url), timeOut, std::string());
}

Engine::Task<ResponseData> HttpRequest::PortalRequest(std::string url, int timeOut,
                                                      std::string authorization) {
    co_return co_await PortalGet(std::move(url), timeOut, std::move(authorization));
}

}  // namespace Velkar
