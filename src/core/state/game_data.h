// The configuration, the player save, the preference store and the server clock that the core
// helpers read. The server service sets them; nothing below it may reach up to that service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/json/record.h"

namespace Velkar {

struct ConfigAll;
struct User;

namespace Platform {
class Preferences;
}

// Thrown when a helper needs something that is not held (no configuration yet, no save before
// sign-in, no preference store).
class NotHeld : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What the server service holds, seen from below it. One set per run; tests set their own.
class GameData {
public:
    // The configuration in use; replaced only by a whole new prepared one.
    static void SetConfig(std::shared_ptr<const ConfigAll> config);
    static const ConfigAll& Config();  // throws NotHeld
    static const ConfigAll* TryConfig();
    static std::shared_ptr<const ConfigAll> SharedConfig();

    // The player save; empty before sign-in.
    static void SetSave(Engine::Ref<User> save);
    static User& Save();  // throws NotHeld
    static User* TrySave();
    static const Engine::Ref<User>& SaveRef();

    // The device's preference store of per-user local values.
    static void SetPreferences(Platform::Preferences* preferences);
    static Platform::Preferences& Preferences();  // throws NotHeld
    static Platform::Preferences* TryPreferences();

    // The server clock: Unix milliseconds now in UTC, and the server's time zone offset. Before
    // the service binds it, the loop's clock serves.
    static void SetServerClock(std::function<std::int64_t()> unixMsNow,
                               std::function<std::int64_t()> zoneOffsetMs = {});
    static std::int64_t ServerUnixMsNow();
    static std::int64_t ServerZoneOffsetMs();
    // The device clock, Unix seconds (the local daily reset counts by it).
    static void SetDeviceClock(std::function<std::int64_t()> unixSecondsNow);
    static std::int64_t DeviceUnixSecondsNow();

    // Drops everything (tests, and the end of a run).
    static void Clear();
};

}  // namespace Velkar
