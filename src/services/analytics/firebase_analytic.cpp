/*
 * Brings the analytics service up and turns remote text into the flag tables that feature checks
 * read. Init clears the tables, waits for the service's answer, sets defaults and asks for a
 * fetch; the fetch callback then logs the outcome and rebuilds the tables. The parsing helpers
 * throw on malformed text, and BuildMaps catches that, so a bad remote value ends in a warning.
 * The comparison and IsOpen are static and work on what they are given.
 */
#include "services/analytics/firebase_analytic.h"

#include <charconv>
#include <stdexcept>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"

namespace Velkar {
namespace {

// Cuts at every separator and keeps empty parts, so "a||b" gives "a", "" and "b", and an empty
// text gives one empty part. The parts are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool ParseBool(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("not a boolean: " + std::string(text));
}

int ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number: "12a" stops early, and a value too large for int sets
    // the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("not a server id: " + std::string(text));
    }
    return value;
}

// Reads one version part. An index past the end counts as 0, while an empty part, as at the end of
// "2.", throws.
int Part(const std::vector<std::string_view>& parts, std::size_t i) {
    if (i >= parts.size()) return 0;
    int value = 0;
    const char* end = parts[i].data() + parts[i].size();
    const auto [stop, error] = std::from_chars(parts[i].data(), end, value);
    if (error != std::errc() || stop != end)
        throw std::invalid_argument("not a version part: '" + std::string(parts[i]) + "'");
    return value;
}

}  // namespace

FirebaseAnalytic::FirebaseAnalytic(Platform::AnalyticsService* service) : service(service) {}

Engine::Task<> FirebaseAnalytic::Init() {
    ClearData();
    if (!service) {
        Engine::LogWarning(Engine::LogChannel::Analytics, "no analytics service");
        co_return;
    }
    // Shared with the callback, so the answer has a place to go even if this coroutine is gone.
    // The optional tells "no answer yet" from the answer false.
    auto answer = std::make_shared<std::optional<bool>>();
    service->Start([answer](bool available) { *answer = available; });
    co_await Engine::WaitUntil([answer] { return answer->has_value(); });
    // The first star reaches the optional, the second the bool inside it.
    if (!**answer) {
        Engine::LogError(Engine::LogChannel::Analytics,
                         "Could not resolve all analytics dependencies: unavailable");
        isAvailable = false;
        co_return;
    }
    Engine::LogDebug(Engine::LogChannel::Analytics, "analytics dependencies resolved");
    isAvailable = true;
    std::map<std::string, std::string> defaults;
    for (const std::string_view key :
         {"feature_flag_alpha", "feature_flag_beta", "feature_flag_live", "feature_flag_alpha_iOS",
          "feature_flag_beta_iOS", "feature_flag_live_iOS"}) {
        defaults.emplace(key, kDefaultFlags);
    }
    // Set before the fetch is asked for, so that the defaults are in place whatever the fetch
    // brings.
    service->SetRemoteDefaults(std::move(defaults));
    Engine::LogDebug(Engine::LogChannel::Analytics, "Remote config ready! ");
    FetchDataAsync();
}

void FirebaseAnalytic::FetchDataAsync() {
    Engine::LogDebug(Engine::LogChannel::Analytics, "Fetching data...");
    // The callback may run after this object is destroyed; the expired token then stops it before
    // it touches a member.
    std::weak_ptr<bool> weak = alive;
    service->FetchRemote([this, weak](Platform::RemoteFetchStatus status) {
        if (weak.expired()) return;
        FetchComplete(status);
        // Runs for every status, so the tables are parsed after a failed or throttled fetch too.
        BuildMaps();
    });
}

void FirebaseAnalytic::FetchComplete(Platform::RemoteFetchStatus status) {
    using Platform::RemoteFetchStatus;
    Engine::LogDebug(Engine::LogChannel::Analytics, "{}",
                     status == RemoteFetchStatus::Failure ? "Fetch encountered an error."
                                                          : "Fetch completed successfully!");
    switch (status) {
        case RemoteFetchStatus::Success:
            // The activation is not awaited: the tables come from the values active now.
            service->ActivateRemote([](bool) {});
            Engine::LogDebug(Engine::LogChannel::Analytics,
                             "Remote data loaded and ready (last fetch time {}).",
                             GameData::ServerUnixMsNow());
            break;
        case RemoteFetchStatus::Throttled:
            Engine::LogDebug(Engine::LogChannel::Analytics, "Fetch throttled until later");
            break;
        case RemoteFetchStatus::Failure:
            Engine::LogDebug(Engine::LogChannel::Analytics, "Fetch failed for unknown reason");
            break;
        case RemoteFetchStatus::Pending:
            Engine::LogDebug(Engine::LogChannel::Analytics, "Latest Fetch call still pending.");
            break;
    }
}

void FirebaseAnalytic::BuildMaps() {
    try {
        // Each value is parsed completely before its table is replaced, so a table is never half
        // filled. The first malformed value ends the run: a bad beta value also skips live.
        alphaFeatureFlagEvent = ConvertConfigFirebase(kAlphaKey);
        betaFeatureFlagEvent = ConvertConfigFirebase(kBetaKey);
        liveFeatureFlagEvent = ConvertConfigFirebase(kLiveKey);
    } catch (const std::exception& error) {
        // The tables read so far keep their contents; the others leave every feature open.
        Engine::LogWarning(Engine::LogChannel::Analytics, "remote feature flags: {}", error.what());
    }
}

// Returns a reference to the member table, so a caller that holds on to it sees the contents
// change after the next fetch or ClearData.
const FeatureFlagMap& FirebaseAnalytic::GetEVNConfig(std::string_view environment) const {
    if (environment == "beta") return betaFeatureFlagEvent;
    if (environment == "live") return liveFeatureFlagEvent;
    return alphaFeatureFlagEvent;
}

void FirebaseAnalytic::LogEvent(std::string name) {
    // Events are dropped until Init has found the service available; the user id and properties
    // below need only a service.
    if (service && isAvailable) service->LogEvent(std::move(name));
}

void FirebaseAnalytic::LogEvent(std::string name, Platform::AnalyticsParameters parameters) {
    if (service && isAvailable) service->LogEvent(std::move(name), std::move(parameters));
}

void FirebaseAnalytic::SetFirebaseUserID(std::string id) {
    if (service) service->SetUserId(std::move(id));
}

void FirebaseAnalytic::SetFirebaseUserPropeties(std::string key, std::string value) {
    if (service) service->SetUserProperty(std::move(key), std::move(value));
}

FeatureFlagMap FirebaseAnalytic::ConvertConfigFirebase(std::string_view key) const {
    // The temporary string lives until ParseFlags returns, and the map holds its own copies of
    // names and versions.
    return ParseFlags(service ? service->RemoteValue(key) : std::string());
}

void FirebaseAnalytic::ClearData() {
    alphaFeatureFlagEvent.clear();
    betaFeatureFlagEvent.clear();
    liveFeatureFlagEvent.clear();
}

FeatureFlagMap FirebaseAnalytic::ParseFlags(std::string_view value) {
    FeatureFlagMap flags;
    for (const std::string_view entry : Split(value, '|')) {
        const auto fields = Split(entry, '-');
        // The dash separates fields, so neither a name nor a version can contain one.
        // "event-false-3_7-true-2.20.0" gives event, closed, servers 3 and 7, true, and version
        // 2.20.0.
        if (fields.size() != 5) {
            throw std::invalid_argument("a flag needs five fields: " + std::string(entry));
        }
        FeatureFlagEventCondition condition;
        condition.isOpen = ParseBool(fields[1]);
        for (const std::string_view id : Split(fields[2], '_')) {
            condition.listServerId.push_back(ParseInt(id));
        }
        condition.suitableVersion = ParseBool(fields[3]);
        condition.Version = std::string(fields[4]);
        // A repeated name fails the emplace and rejects the whole value instead of letting one
        // entry win.
        if (!flags.emplace(std::string(fields[0]), std::move(condition)).second) {
            throw std::invalid_argument("a flag given twice: " + std::string(fields[0]));
        }
    }
    return flags;
}

bool FirebaseAnalytic::VersionHolds(const FeatureFlagEventCondition& condition,
                                    std::string_view clientVersion) {
    // Returns before the version texts are read, so a malformed one does not throw here.
    if (condition.suitableVersion) return true;
    return IsVersionGreaterOrEqual(clientVersion, condition.Version);
}

bool FirebaseAnalytic::IsVersionGreaterOrEqual(std::string_view currentVersion,
                                               std::string_view requiredVersion) {
    const auto current = Split(currentVersion, '.');
    const auto required = Split(requiredVersion, '.');
    for (std::size_t i = 0; i < std::max(current.size(), required.size()); ++i) {
        const int a = Part(current, i);
        const int b = Part(required, i);
        // The first differing part decides: 2.9.5 against 2.20.0 ends at 9 against 20 and gives
        // false. Parts after it are not parsed, so a malformed one there goes unnoticed.
        if (a != b) return a > b;
    }
    return true;
}

bool FirebaseAnalytic::IsOpen(const FeatureFlagMap& flags, std::string_view feature, int serverId) {
    const auto found = flags.find(feature);
    // An unknown feature and one marked open both pass without a look at the server list.
    if (found == flags.end() || found->second.isOpen) return true;
    const auto& servers = found->second.listServerId;
    // For a flag marked false the list names the servers it is closed on, and 0 closes it on all
    // of them. With 3 and 7 listed, server 3 is refused and server 5 passes. The version condition
    // is not checked here; that is VersionHolds.
    return std::ranges::find(servers, serverId) == servers.end() &&
           std::ranges::find(servers, 0) == servers.end();
}

}  // namespace Velkar
