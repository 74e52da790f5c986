/*
 * Holds the addresses and access tokens the client uses and answers every getter from them.
 * LoadSettings parses, normalises and checks a settings text, then stores a production environment
 * and up to three review ones in a shared state. The getters choose between them at each call
 * through the public switches isUseforReview and switchTo, so a change of either takes effect at
 * once. Wherever a review environment is absent, production's stands in. Settings must be in place
 * before the getters give useful addresses.
 */
#include "net/request/link_api.h"

#include <array>
#include <optional>

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "platform/net/address.h"

namespace Velkar {

using Engine::LogChannel;

namespace {

// The settings file as the client reads it.
struct LinkSettings {
    bool sandbox = false;
    std::string environment;
    std::string accessToken;
    LinkHosts hosts;
    // Keyed by the SwitchTo names DEV, STG and PRO; LoadSettings refuses the whole text over any
    // other key.
    Engine::OrderedMap<std::string, LinkEnvironment> environments;
    VELKAR_RECORD(LinkSettings, sandbox, environment, accessToken, hosts, environments)
};

// The review array is indexed by the numeric value of SwitchTo, so its size and the range test in
// Review() must change together with that enum. An unset optional means the environment was never
// given, which the lookups below treat differently from one with empty fields.
struct LinkState {
    std::optional<LinkEnvironment> production;
    std::array<std::optional<LinkEnvironment>, 3> review;
    bool sandbox = false;
};

LinkState& State() {
    // Built on first use, so code that runs during static initialisation can call it too.
    static LinkState state;
    return state;
}

// Before any settings are stored this yields an environment with empty fields, so getters return
// empty text instead of reading an empty optional. The result refers into the shared state; the
// getters copy what they need from it.
const LinkEnvironment& Production() {
    static const LinkEnvironment none;
    return State().production ? *State().production : none;
}

// The environment of the review table: a stored value outside 0 to 2 reads as production.
const LinkEnvironment& Review() {
    // switchTo is a public variable that can hold any number, hence the range test before it is
    // used as an index.
    const int index = static_cast<int>(LinkAPI::switchTo);
    if (index < 0 || index > 2) return Production();
    const auto& chosen = State().review[static_cast<size_t>(index)];
    // A review slot that was never filled falls back to production: with STG selected and only DEV
    // configured, GetHostReview returns production's api host.
    return chosen ? *chosen : Production();
}

const LinkEnvironment& Current() {
    return LinkAPI::isUseforReview ? Review() : Production();
}

// Removes every trailing `c`, so "host//" becomes "host". WithEnd below adds at most one and
// leaves empty text empty, so an address that was not given still counts as not given.
std::string TrimEnd(std::string text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

std::string WithEnd(std::string text, char c) {
    if (!text.empty() && text.back() != c) text.push_back(c);
    return text;
}

// Checks and normalises the addresses of one environment; the reason for a refusal or "".
std::string Normalise(LinkEnvironment& environment, std::string_view where) {
    // Trimming comes before the checks, so an api given as "/" turns empty and is reported as
    // missing. The getters build on these forms: BundleBase adds its own slash after the bundle
    // host, while the marketplace address keeps one for the path appended to it.
    LinkHosts& hosts = environment.hosts;
    hosts.api = TrimEnd(hosts.api, '/');
    hosts.socketIo = TrimEnd(hosts.socketIo, '/');
    hosts.bundles = TrimEnd(hosts.bundles, '/');
    hosts.marketplace = WithEnd(hosts.marketplace, '/');
    struct Check {
        std::string_view name;
        const std::string& value;
        std::string_view secure, plain;
        bool required;
    };
    // Only api and socket are required. The socket address takes the websocket schemes, the others
    // the http ones; CheckTransportAddress is given both the secure and the plain scheme and
    // returns the reason for a refusal.
    const std::array checks{
        Check{"api", hosts.api, "https", "http", true},
        Check{"socket", hosts.socket, "wss", "ws", true},
        Check{"socketIo", hosts.socketIo, "https", "http", false},
        Check{"bundles", hosts.bundles, "https", "http", false},
        Check{"maintenance", hosts.maintenance, "https", "http", false},
        Check{"marketplace", hosts.marketplace, "https", "http", false},
    };
    for (const Check& check : checks) {
        if (check.value.empty()) {
            if (check.required) return fmt::format("{}hosts.{} is missing", where, check.name);
            continue;
        }
        const std::string refusal =
            Platform::CheckTransportAddress(check.value, check.secure, check.plain);
        // The first refusal ends the check, so a settings text with several faults reports one at
        // a time, in the order of the table, with the token last.
        if (!refusal.empty()) return fmt::format("{}hosts.{}: {}", where, check.name, refusal);
    }
    if (environment.accessToken.empty()) return fmt::format("{}accessToken is missing", where);
    return {};
}

// The asset-bundle base of one environment and platform: its content host, then the folder of
// the environment ("dev", "beta" or "live") and of the platform.
std::string BundleBase(const LinkEnvironment& environment, std::string_view folder,
                       std::string_view platform) {
    // With bundle host H, folder "live" and platform "Android" this gives
    // "H/live/Android/data_v1/". The single slash after H relies on Normalise having trimmed the
    // host.
    return fmt::format("{}/{}/{}/data_v1/", environment.hosts.bundles, folder, platform);
}

// The bundle folder of the environment the review switch selects; production's for a value
// outside the table.
std::string_view ReviewBundleFolder() {
    // The folder follows switchTo alone, not the environment that Review() ends up with. With DEV
    // selected and no DEV entry, the base joins production's bundle host with "dev".
    switch (static_cast<int>(LinkAPI::switchTo)) {
        case 0:
            return "dev";
        case 1:
            return "beta";
        default:
            return "live";
    }
}

constexpr std::string_view kLiveFolder = "live";

// The content origin of the bundle base ("https://host:port"), for the fixed web address.
std::string OriginOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == address.npos) return std::string(address);
    // Starting three characters on skips the "://" itself, whose slashes would otherwise be found
    // first. When no path follows, the search gives npos and substr returns the whole address.
    const size_t path = address.find('/', scheme + 3);
    return std::string(address.substr(0, path));
}

}  // namespace

// A copy of production's token, written by LoadSettings, SetEnvironment and Reset. GetToken reads
// this copy and not the stored environment, so a new way of setting production must update both.
std::string EnvironmentParams::AccessToken;
bool LinkAPI::isUseforReview = false;
SwitchTo LinkAPI::switchTo = SwitchTo::DEV;

// Everything is built in local variables and stored only after the last check, so a refused text
// leaves the earlier settings untouched. The result is the reason for the refusal, or empty on
// success. The review switches are not changed by it.
std::string LinkAPI::LoadSettings(std::string_view text) {
    LinkSettings settings;
    try {
        Engine::ReadJson(text, settings);
    } catch (const std::exception& error) {
        return fmt::format("the settings do not read: {}", error.what());
    }
    LinkEnvironment production{settings.accessToken, settings.hosts};
    if (std::string refusal = Normalise(production, ""); !refusal.empty()) return refusal;
    std::array<std::optional<LinkEnvironment>, 3> review;
    for (auto it = settings.environments.begin(); it != settings.environments.end(); ++it) {
        const auto target = Engine::ParseEnum<SwitchTo>(it->first);
        if (!target) return fmt::format("environments.{} is not DEV, STG or PRO", it->first);
        LinkEnvironment environment = it->second;
        // The prefix tells the reader which block is at fault: a missing api host under DEV reads
        // "environments.DEV.hosts.api is missing", and one in the main block just "hosts.api is
        // missing".
        if (std::string refusal =
                Normalise(environment, fmt::format("environments.{}.", it->first));
            !refusal.empty())
            return refusal;
        review[static_cast<size_t>(*target)] = environment;
    }
    State().production = production;
    // The array is replaced whole, so a review environment from an earlier load disappears when
    // the new text does not name it.
    State().review = review;
    State().sandbox = settings.sandbox;
    EnvironmentParams::AccessToken = production.accessToken;
    return {};
}

// Stores the environment as given, without the checks and trimming of LoadSettings, so the caller
// should pass hosts already in normal form: no trailing slash on api, socketIo and bundles, one on
// marketplace. The review environments stay as they were.
void LinkAPI::SetEnvironment(LinkEnvironment production, bool sandbox) {
    State().production = std::move(production);
    State().sandbox = sandbox;
    EnvironmentParams::AccessToken = State().production->accessToken;
}

void LinkAPI::SetReviewEnvironment(SwitchTo target, LinkEnvironment environment) {
    // Unlike Review(), which falls back to production, at() throws std::out_of_range for a target
    // outside the three slots.
    State().review.at(static_cast<size_t>(target)) = std::move(environment);
}

bool LinkAPI::IsSandbox() {
    return State().sandbox;
}

void LinkAPI::Reset() {
    // The two switches and the token copy live outside LinkState, so they have to be reset one by
    // one below.
    State() = LinkState{};
    isUseforReview = false;
    switchTo = SwitchTo::DEV;
    EnvironmentParams::AccessToken.clear();
}

std::string LinkAPI::GetHost() {
    return Current().hosts.api;
}
std::string LinkAPI::GetHostReview() {
    return Review().hosts.api;
}
std::string LinkAPI::GetSocketHost() {
    return Current().hosts.socket;
}
std::string LinkAPI::GetHostSocketReview() {
    return Review().hosts.socket;
}

std::string LinkAPI::GetSocketIoHost() {
    const LinkHosts& hosts = Current().hosts;
    // The fallback stays within the chosen environment: a review environment without a socketIo
    // host uses its own api host, not production's socketIo.
    return hosts.socketIo.empty() ? hosts.api : hosts.socketIo;
}

std::string LinkAPI::GetToken() {
    return isUseforReview ? GetTokenReview() : EnvironmentParams::AccessToken;
}
std::string LinkAPI::GetTokenReview() {
    return Review().accessToken;
}
std::string LinkAPI::GetTokenInLocal() {
    return EnvironmentParams::AccessToken;
}

std::string LinkAPI::GetEnvText() {
    return isUseforReview ? GetEnvReview() : "PRO";
}

std::string LinkAPI::GetEnvReview() {
    // Only a label for the switch: a value outside the table reads "LOCAL" here, although Review()
    // serves production's addresses for it.
    switch (static_cast<int>(switchTo)) {
        case 0:
            return "DEV";
        case 1:
            return "STG";
        case 2:
            return "PRO";
        default:
            return "LOCAL";
    }
}

std::string LinkAPI::GetLinkManTainance() {
    if (isUseforReview) {
        LogDebug(LogChannel::Requests, "maintenance page of the review environment");
        return GetManTainanceReview();
    }
    return Production().hosts.maintenance;
}
std::string LinkAPI::GetManTainanceReview() {
    return Review().hosts.maintenance;
}

std::string LinkAPI::GetAsestBundle() {
    return GetAsestBundleAndroid();
}
std::string LinkAPI::GetAsestBundleAndroid() {
    return isUseforReview ? GetAsestBundleAndroidReview()
                          : BundleBase(Production(), kLiveFolder, "Android");
}
std::string LinkAPI::GetAsestBundleAndroidReview() {
    return BundleBase(Review(), ReviewBundleFolder(), "Android");
}
std::string LinkAPI::GetAsestBundleIOS() {
    return isUseforReview ? GetAsestBundleIOSReview()
                          : BundleBase(Production(), kLiveFolder, "iOS");
}
std::string LinkAPI::GetAsestBundleIOSReview() {
    return BundleBase(Review(), ReviewBundleFolder(), "iOS");
}
std::string LinkAPI::GetAssestBundleWebGL() {
    // Production's host is used even while the review switch is on. Only scheme, host and port of
    // the bundle address are kept, because the fixed path starts at the root of the host.
    return OriginOf(Production().hosts.bundles) + "/assetbundle/webgl/v0.40.2";
}

std::string LinkAPI::GetLinkMarket() {
    return isUseforReview ? GetLinkMarketReview() : Production().hosts.marketplace;
}
std::string LinkAPI::GetLinkMarketReview() {
    return Review().hosts.marketplace;
}
std::string LinkAPI::GetLinkMarketPlaceBox() {
    // Follows the review switch through GetLinkMarket. With no marketplace address set, the result
    // is just the constant.
    return GetLinkMarket() + std::string(Link_MarketPlace_Box);
}

std::string LinkAPI::BuildUrlWithParamaters(std::string_view baseUr,
                                            const std::vector<std::string>& paramaters) {
    std::string out(baseUr);
    for (size_t i = 0; i < paramaters.size(); ++i) {
        // The doubled braces are fmt's escape for literal ones, so index 0 gives the key "{0}".
        // "/a/{0}/b/{1}" with the values x and y becomes "/a/x/b/y".
        const std::string key = fmt::format("{{{}}}", i);
        // Going on behind the inserted value keeps a value that contains its own key from being
        // replaced without end. Each index gets its own pass over the whole result, so a "{1}"
        // inside the first value is filled by the second pass. Values are inserted as they stand,
        // without escaping.
        for (size_t at = out.find(key); at != out.npos;
             at = out.find(key, at + paramaters[i].size()))
            out.replace(at, key.size(), paramaters[i]);
    }
    return out;
}

}  // namespace Velkar
