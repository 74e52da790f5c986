// The adapter to the analytics and remote-configuration service, and the remote feature flags
// it reads per environment.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "platform/services/analytics.h"
#include "records/net/server_records.h"

namespace Velkar {

// Feature name to its remote condition.
using FeatureFlagMap = std::map<std::string, FeatureFlagEventCondition, std::less<>>;

// Starts the service, sends events, user properties and the user id, and turns the remote
// values "feature_flag_alpha|beta|live" into flag tables. Before the first parse the tables are
// empty, so every feature counts as open.
class FirebaseAnalytic {
public:
    static constexpr std::string_view kAlphaKey = "feature_flag_alpha";
    static constexpr std::string_view kBetaKey = "feature_flag_beta";
    static constexpr std::string_view kLiveKey = "feature_flag_live";
    // Every feature open on every server for every version.
    static constexpr std::string_view kDefaultFlags =
        "event-true-0-true-2.20.0|mission-true-0-true-2.20.0|camp-true-0-true-2.20.0|"
        "quest-true-0-true-2.20.0|battlePass-true-0-true-2.20.0|worldMap-true-0-true-2.20.0|"
        "redemptionCode-true-0-true-2.20.0|deleteAccount-true-0-true-2.20.0";

    explicit FirebaseAnalytic(Platform::AnalyticsService* service);

    // Ends once the service said whether it is usable and, when it is, the first fetch has been
    // asked for; the flag tables follow when the fetch ends.
    Engine::Task<> Init();
    bool IsAvailable() const { return isAvailable; }

    // "beta" and "live" give their tables; anything else (null included) the alpha one.
    const FeatureFlagMap& GetEVNConfig(std::string_view environment) const;
    void LogEvent(std::string name);
    void LogEvent(std::string name, Platform::AnalyticsParameters parameters);
    void SetFirebaseUserID(std::string id);
    void SetFirebaseUserPropeties(std::string key, std::string value);
    // Parses the key's current value; throws std::invalid_argument for a malformed one.
    FeatureFlagMap ConvertConfigFirebase(std::string_view key) const;
    void ClearData();
    // Asks for the remote values (never from a cache); the tables follow when they arrive.
    void FetchDataAsync();
    // Logs how the fetch ended and activates what a successful one brought.
    void FetchComplete(Platform::RemoteFetchStatus status);

    // One remote value in the "name-isOpen-servers-suitableVersion-version|..." form.
    static FeatureFlagMap ParseFlags(std::string_view value);
    // Dotted versions compared part by part as integers, a missing part counting 0 (so 2.20
    // equals 2.20.0 and 2.9.5 is below 2.20.0). Throws on a part that is not a whole number.
    static bool IsVersionGreaterOrEqual(std::string_view currentVersion,
                                        std::string_view requiredVersion);
    // The version condition: `suitableVersion`, or the client's version at least `Version`.
    // Throws as the comparison does.
    static bool VersionHolds(const FeatureFlagEventCondition& condition,
                             std::string_view clientVersion);
    // Whether a feature is open for a player on `serverId` (no condition: open).
    static bool IsOpen(const FeatureFlagMap& flags, std::string_view feature, int serverId);

private:
    void BuildMaps();

    Platform::AnalyticsService* service;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool isAvailable = false;
    FeatureFlagMap alphaFeatureFlagEvent;
    FeatureFlagMap betaFeatureFlagEvent;
    FeatureFlagMap liveFeatureFlagEvent;
};

}  // namespace Velkar
