// One HTTP exchange of the game server's API and the plain downloads of start-up and bundles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar::Platform {
class HttpClient;
}

namespace Velkar {

// The raw outcome of one exchange. `Status` is 0 when no response arrived; an error status of
// 400 or above always comes with a non-empty `ErrorMessage`.
struct ResponseData {
    std::optional<std::string> Data;
    std::string ErrorMessage;
    int Status = 0;
};

// Sends the API's requests over the platform's HTTP client without interpreting the answers,
// fills the build version into addresses and writes the developer log lines (secrets masked).
class HttpRequest {
public:
    enum class Method { Get = 0, Post = 1 };

    static constexpr std::string_view kBuildVersion = "2.20.0";
    static constexpr std::string_view kBuildNumber = "1483";
    static constexpr int kDefaultTimeOutSeconds = 60;
    // What a download answers that cannot be told apart from a transport failure.
    static constexpr int kNetworkErrorStatus = -1001;
    // The transport error text of an exchange whose server could not prove its identity (a
    // refused certificate, a redirect to plain http): a text key, so boxes show its words.
    static constexpr std::string_view kServerIdentityKey = "STRING_SERVER_IDENTITY_ERROR";

    // The transport every exchange goes through; app/ and tests set it before the first request
    // and clear it before the client goes. With none set, sending throws.
    static void SetClient(Platform::HttpClient* client);
    static Platform::HttpClient* Client();

    // The exchange as written: POST sends a non-empty `body` as JSON, GET never sends one; an
    // empty `authorization` sends no token header. Throws only when no client is set.
    static Engine::Task<ResponseData> SendWebRequest(std::string url, Method method,
                                                     std::string body, std::string authorization,
                                                     int timeOut);
    // The same after every "v{version}" of `url` became "v2.20.0".
    static Engine::Task<ResponseData> SendWebRequestFollowVersion(std::string url, Method method,
                                                                  std::string body,
                                                                  std::string authorization,
                                                                  int timeOut);

    // Whole-file GETs; none for any failure, an error status included.
    static Engine::Task<std::optional<std::string>> DownloadInitAssetBundle(std::string url);
    // The manifest shipped with the game: a file of the game's own folder on the desktop.
    static Engine::Task<std::optional<std::string>> DownloadInitAssetBundleLocal(std::string url);
    static Engine::Task<std::optional<std::string>> DownloadAssetBundle(std::string url);

    // GETs that report success with `Status` 0, and a network failure or a server error (above
    // 499) as `kNetworkErrorStatus`; any other error status comes with the body as its message.
    static Engine::Task<ResponseData> DownloadRequest(std::string url, int timeOut);
    static Engine::Task<ResponseData> PortalRequest(std::string url, int timeOut,
                                                    std::string authorization);

    static std::string GetBytes(std::string_view str) { return std::string(str); }
    static std::string FollowVersion(std::string_view url);
    // A value percent-encoded so that it stays one segment or query value of an address.
    static std::string EscapeUrlValue(std::string_view value);
    // `path` with every `placeholder` replaced by `value`, escaped so that it stays exactly one
    // segment: a bare "." or ".." is escaped too, since an address would read it as a step.
    static std::string FillPathValue(std::string_view path, std::string_view placeholder,
                                     std::string_view value);
};

}  // namespace Velkar
