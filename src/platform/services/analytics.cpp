/*
 * Keeps analytics events, user data and remote settings in memory for the sandbox; outside it the
 * service reports itself unavailable and fetches fail. Remote values move in two steps, from the
 * server's map to a fetched copy and then to the active one, while lookups read the active values
 * and the defaults. Start, fetch and activation finish through the dispatcher, guarded against the
 * object being gone by then.
 */
#include "platform/services/analytics.h"

#include "engine/log/log.h"

namespace Velkar::Platform {

namespace {

constexpr std::size_t kKeptEvents = 1000;

// An event `win` whose parameter `level` is 3 becomes `win level=3`.
std::string Describe(const AnalyticsEvent& event) {
    std::string text = event.name;
    for (const auto& [key, value] : event.parameters) {
        text += " " + key + "=";
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    text += v;
                } else {
                    text += fmt::format("{}", v);
                }
            },
            value);
    }
    return text;
}

}  // namespace

SandboxAnalytics::SandboxAnalytics(bool sandboxMode, Dispatcher dispatcher,
                                   std::map<std::string, std::string> remoteValues)
    : sandboxMode(sandboxMode),
      dispatcher(std::move(dispatcher)),
      server(std::move(remoteValues)),
      alive(std::make_shared<bool>(true)) {}

SandboxAnalytics::~SandboxAnalytics() {
    *alive = false;
}

void SandboxAnalytics::Start(std::function<void(bool available)> done) {
    if (!sandboxMode) {
        Engine::LogWarning(Engine::LogChannel::Analytics,
                           "analytics: the service is unavailable outside the sandbox");
    }
    // The flag is held through its own shared pointer because `this` may be destroyed before the
    // work runs, and then no member may be read.
    dispatcher([this, guard = alive, done = std::move(done)] {
        if (!*guard) return;
        available = sandboxMode;
        if (done) done(available);
    });
}

void SandboxAnalytics::LogEvent(std::string name, AnalyticsParameters parameters) {
    // `available` is set by the work Start posts, so events logged before that has run are
    // dropped.
    if (!available) return;
    AnalyticsEvent event{std::move(name), std::move(parameters)};
    Engine::LogDebug(Engine::LogChannel::Analytics, "event {}", Describe(event));
    // At 1000 kept events the oldest makes room for the new one.
    if (events.size() == kKeptEvents) events.erase(events.begin());
    events.push_back(std::move(event));
}

void SandboxAnalytics::SetUserId(std::string id) {
    userId = std::move(id);
}

void SandboxAnalytics::SetUserProperty(std::string key, std::string value) {
    properties[std::move(key)] = std::move(value);
}

void SandboxAnalytics::SetRemoteDefaults(std::map<std::string, std::string> values) {
    // A later call overwrites the keys it repeats and keeps the others.
    for (auto& [key, value] : values) defaults.insert_or_assign(key, std::move(value));
}

void SandboxAnalytics::FetchRemote(std::function<void(RemoteFetchStatus)> done) {
    dispatcher([this, guard = alive, done = std::move(done)] {
        if (!*guard) return;
        if (!sandboxMode) {
            if (done) done(RemoteFetchStatus::Failure);
            return;
        }
        fetched = {server.begin(), server.end()};
        hasFetched = true;
        if (done) done(RemoteFetchStatus::Success);
    });
}

void SandboxAnalytics::ActivateRemote(std::function<void(bool changed)> done) {
    dispatcher([this, guard = alive, done = std::move(done)] {
        if (!*guard) return;
        // Activating the same fetch a second time reports no change, as does activating before any
        // fetch.
        const bool changed = hasFetched && fetched != active;
        if (hasFetched) active = fetched;
        if (done) done(changed);
    });
}

// With a default `speed` of 1 and a server value of 2, this gives 1 until a fetch has been
// activated, then 2. A key in neither map gives an empty string.
std::string SandboxAnalytics::RemoteValue(std::string_view key) const {
    if (const auto found = active.find(key); found != active.end()) return found->second;
    if (const auto found = defaults.find(key); found != defaults.end()) return found->second;
    return {};
}

void SandboxAttribution::Start(std::string devKey, std::string appId) {
    if (!sandboxMode) {
        Engine::LogWarning(Engine::LogChannel::Analytics,
                           "attribution: the service is unavailable outside the sandbox");
        return;
    }
    started = true;
    Engine::LogInfo(Engine::LogChannel::Analytics, "attribution: started for app {}", appId);
}

}  // namespace Velkar::Platform
