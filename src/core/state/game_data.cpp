/*
 * Keeps one process-wide set of shared values (configuration, player save, preference store and
 * clocks) and hands it out through static accessors. Every setter and getter goes through State(),
 * so a value set in one place is what later reads see. Getters that return a reference throw
 * NotHeld while their value is absent; the Try variants return null instead. Clock reads fall back
 * to the loop's clock until a clock is bound.
 */
#include "core/state/game_data.h"

#include <chrono>

#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "records/core/config_all.h"
#include "records/core/user.h"

namespace Velkar {

namespace {

struct Held {
    std::shared_ptr<const ConfigAll> config;
    Engine::Ref<User> save;
    // Not owned: whoever binds the store keeps it alive until it is replaced or cleared.
    Platform::Preferences* preferences = nullptr;
    std::function<std::int64_t()> serverNow;
    std::function<std::int64_t()> zoneOffset;
    std::function<std::int64_t()> deviceSeconds;
};

// Built on the first call, so it is ready whichever setter or getter runs first.
Held& State() {
    static Held held;
    return held;
}

std::int64_t LoopUnixMs() {
    return static_cast<std::int64_t>(Engine::Loop::Current().Time().UnixMs());
}

}  // namespace

void GameData::SetConfig(std::shared_ptr<const ConfigAll> config) {
    State().config = std::move(config);
}

const ConfigAll& GameData::Config() {
    if (!State().config) throw NotHeld("no configuration is loaded");
    return *State().config;
}

const ConfigAll* GameData::TryConfig() {
    return State().config.get();
}

// Holding this pointer keeps a configuration alive across SetConfig or Clear, which a reference
// from Config() does not.
std::shared_ptr<const ConfigAll> GameData::SharedConfig() {
    return State().config;
}

void GameData::SetSave(Engine::Ref<User> save) {
    State().save = std::move(save);
}

User& GameData::Save() {
    if (!State().save) throw NotHeld("no player save is held");
    return *State().save;
}

User* GameData::TrySave() {
    return State().save.TryGet();
}

const Engine::Ref<User>& GameData::SaveRef() {
    return State().save;
}

void GameData::SetPreferences(Platform::Preferences* preferences) {
    State().preferences = preferences;
}

Platform::Preferences& GameData::Preferences() {
    if (!State().preferences) throw NotHeld("no preference store is bound");
    return *State().preferences;
}

Platform::Preferences* GameData::TryPreferences() {
    return State().preferences;
}

// Replaces both functions together; leaving out the second makes the zone offset 0.
void GameData::SetServerClock(std::function<std::int64_t()> unixMsNow,
                              std::function<std::int64_t()> zoneOffsetMs) {
    State().serverNow = std::move(unixMsNow);
    State().zoneOffset = std::move(zoneOffsetMs);
}

std::int64_t GameData::ServerUnixMsNow() {
    return State().serverNow ? State().serverNow() : LoopUnixMs();
}

std::int64_t GameData::ServerZoneOffsetMs() {
    return State().zoneOffset ? State().zoneOffset() : 0;
}

void GameData::SetDeviceClock(std::function<std::int64_t()> unixSecondsNow) {
    State().deviceSeconds = std::move(unixSecondsNow);
}

std::int64_t GameData::DeviceUnixSecondsNow() {
    if (State().deviceSeconds) return State().deviceSeconds();
    // Whole seconds, the rest cut off: 1999 ms gives 1.
    return LoopUnixMs() / 1000;
}

// Assigning a fresh Held also unbinds the clocks, so the fallbacks serve again.
void GameData::Clear() {
    State() = Held{};
}

}  // namespace Velkar
