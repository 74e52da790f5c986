// The analytics and remote-configuration service, install attribution, and their stand-ins.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/dispatcher.h"

namespace Velkar::Platform {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// One event as the service received it.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
};

enum class RemoteFetchStatus { Success, Failure, Throttled, Pending };

// Events, user properties and a user id going out; remote text values per key coming in, with
// defaults the game registers. Completions arrive on the main loop.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Reports whether the service can be used; events sent while it cannot are dropped.
    virtual void Start(std::function<void(bool available)> done) = 0;
    virtual bool Available() const = 0;
    virtual void LogEvent(std::string name, AnalyticsParameters parameters = {}) = 0;
    virtual void SetUserId(std::string id) = 0;
    virtual void SetUserProperty(std::string key, std::string value) = 0;

    virtual void SetRemoteDefaults(std::map<std::string, std::string> defaults) = 0;
    // Asks the service for its values, never taking a cached answer.
    virtual void FetchRemote(std::function<void(RemoteFetchStatus)> done) = 0;
    // Makes the last fetched values the active ones.
    virtual void ActivateRemote(std::function<void(bool changed)> done) = 0;
    // The active value of the key, else its default, else the empty text.
    virtual std::string RemoteValue(std::string_view key) const = 0;
};

// Keeps what the game sends (and writes it to the analytics log) when running against the
// sandbox; elsewhere the service is unavailable and remote values stay at their defaults. The
// remote side's values are given at creation (the sandbox settings carry them).
class SandboxAnalytics final : public AnalyticsService {
public:
    SandboxAnalytics(bool sandboxMode, Dispatcher dispatcher,
                     std::map<std::string, std::string> remoteValues = {});
    ~SandboxAnalytics() override;

    void Start(std::function<void(bool available)> done) override;
    bool Available() const override { return available; }
    void LogEvent(std::string name, AnalyticsParameters parameters = {}) override;
    void SetUserId(std::string id) override;
    void SetUserProperty(std::string key, std::string value) override;
    void SetRemoteDefaults(std::map<std::string, std::string> defaults) override;
    void FetchRemote(std::function<void(RemoteFetchStatus)> done) override;
    void ActivateRemote(std::function<void(bool changed)> done) override;
    std::string RemoteValue(std::string_view key) const override;

    // What reached the service, for tests and the developer panel (the newest 1000 events).
    const std::vector<AnalyticsEvent>& Events() const { return events; }
    const std::map<std::string, std::string>& UserProperties() const { return properties; }
    const std::string& UserId() const { return userId; }

private:
    const bool sandboxMode;
    const Dispatcher dispatcher;
    const std::map<std::string, std::string> server;
    std::shared_ptr<bool> alive;
    bool available = false;
    std::vector<AnalyticsEvent> events;
    std::map<std::string, std::string> properties;
    std::string userId;
    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> fetched;
    std::map<std::string, std::string, std::less<>> active;
    bool hasFetched = false;
};

// The install-attribution service: started with the developer key and the app's store id.
class InstallAttribution {
public:
    virtual ~InstallAttribution() = default;
    virtual void Start(std::string devKey, std::string appId) = 0;
    virtual bool Started() const = 0;
};

// Starts only against the sandbox, where it notes the start in the log; it sends nothing.
class SandboxAttribution final : public InstallAttribution {
public:
    explicit SandboxAttribution(bool sandboxMode) : sandboxMode(sandboxMode) {}
    void Start(std::string devKey, std::string appId) override;
    bool Started() const override { return started; }

private:
    const bool sandboxMode;
    bool started = false;
};

}  // namespace Velkar::Platform
