// Where the game server lives: hosts, access tokens and the REST paths of every endpoint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/net/net_enums.h"

namespace Velkar {

// The addresses of one environment, in the forms the client uses them.
struct LinkHosts {
    std::string api;          // "https://host", no trailing "/"
    std::string socket;       // "wss://host/ws"
    std::string socketIo;     // "https://host" of the notice channel
    std::string bundles;      // "https://host" of the content, below which the bundle folders lie
    std::string maintenance;  // the maintenance notice page
    std::string marketplace;  // the web marketplace, ending in "/"
    VELKAR_RECORD(LinkHosts, api, socket, socketIo, bundles, maintenance, marketplace)
};

// One environment of the settings file: its hosts and its access token.
struct LinkEnvironment {
    std::string accessToken;
    LinkHosts hosts;
    VELKAR_RECORD(LinkEnvironment, accessToken, hosts)
};

// The production access token of this build, as the settings file gives it.
struct EnvironmentParams {
    static std::string AccessToken;
};

// The static table of hosts and paths. The hosts come from the settings file; the build's own
// environment answers while the review switch is off.
class LinkAPI {
public:
    static bool isUseforReview;
    static SwitchTo switchTo;

    // Reads the settings file's text. Returns the reason for a refusal (a member missing, an
    // address that is malformed or plain outside loopback), or the empty text.
    static std::string LoadSettings(std::string_view text);
    // Sets the build's environment directly (tests and tools).
    static void SetEnvironment(LinkEnvironment production, bool sandbox = true);
    // Sets the environment that the review switch selects by `target`.
    static void SetReviewEnvironment(SwitchTo target, LinkEnvironment environment);
    // Whether the server is the local sandbox (the stand-in services only work against it).
    static bool IsSandbox();
    // Back to the start values: switch off, no environments.
    static void Reset();

    static std::string GetHost();
    static std::string GetHostReview();
    static std::string GetSocketHost();
    static std::string GetHostSocketReview();
    static std::string GetSocketIoHost();
    static std::string GetToken();
    static std::string GetTokenReview();
    static std::string GetTokenInLocal();
    static std::string GetEnvText();
    static std::string GetEnvReview();
    static std::string GetLinkManTainance();
    static std::string GetManTainanceReview();
    static std::string GetAsestBundle();
    static std::string GetAsestBundleAndroid();
    static std::string GetAsestBundleAndroidReview();
    static std::string GetAsestBundleIOS();
    static std::string GetAsestBundleIOSReview();
    static std::string GetAssestBundleWebGL();
    static std::string GetLinkMarket();
    static std::string GetLinkMarketReview();
    static std::string GetLinkMarketPlaceBox();
    static std::string BuildUrlWithParamaters(std::string_view baseUr,
                                              const std::vector<std::string>& paramaters);

    // REST paths. "v{version}" is filled by the transport; other placeholders by the caller,
    // percent-encoded (HttpRequest::EscapeUrlValue). Endpoint families add theirs here.
    static constexpr std::string_view API_RefreshTime =
        "/api/v{version}/marketplace/game/refresh-time";
    static constexpr std::string_view API_DateTimeNow =
        "/api/v{version}/marketplace/game/date-time-now";
    static constexpr std::string_view API_FeatureFlag_Data =
        "/api/v{version}/marketplace/game/feature-flag";
    static constexpr std::string_view APi_CheckForceUpdate =
        "/api/v{version}/marketplace/game/force-version";
    static constexpr std::string_view API_VersionControl =
        "/api/v{version}/marketplace/game/version-control";
    static constexpr std::string_view API_CheckDevice =
        "/api/marketplace/game/anonymous/account/check-device";
    static constexpr std::string_view API_SignInGame =
        "/api/v{version}/marketplace/custom/sign-in-game";
    static constexpr std::string_view API_GetProfile = "/api/v{version}/marketplace/custom/profile";
    static constexpr std::string_view API_ListServer = "/api/v{version}/marketplace/game/server";
    static constexpr std::string_view API_SwitchServer =
        "/api/v{version}/marketplace/game/account/server/switch";
    static constexpr std::string_view API_LinkConfig =
        "/api/v{version}/marketplace/core-config/link";
    static constexpr std::string_view API_DownloadAllConfig =
        "/api/v{version}/marketplace/core-config/download-all-config";
    static constexpr std::string_view API_MailBox = "/api/v{version}/marketplace/game/mail-box";
    static constexpr std::string_view Link_MarketPlace_Box = "box";
};

}  // namespace Velkar
