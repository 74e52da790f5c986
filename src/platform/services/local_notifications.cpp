/*
 * Keeps reminders in two in-memory lists: `Schedule` fills one and `Deliver` moves due entries to
 * the other. No timer runs here, so a reminder moves only when a caller passes a time to
 * `Deliver`. Channels must be registered first, and outside the sandbox none can be, so every
 * reminder is dropped there.
 */
#include "platform/services/local_notifications.h"

#include "engine/log/log.h"

namespace Velkar::Platform {

SandboxNotifications::SandboxNotifications(bool sandboxMode, Dispatcher dispatcher)
    : sandboxMode(sandboxMode),
      dispatcher(std::move(dispatcher)),
      alive(std::make_shared<bool>(true)) {}

SandboxNotifications::~SandboxNotifications() {
    *alive = false;
}

void SandboxNotifications::Init(std::function<void(bool ready)> done) {
    if (!sandboxMode) {
        Engine::LogWarning(Engine::LogChannel::Platform,
                           "notifications: unavailable outside the sandbox");
    }
    dispatcher([guard = alive, ready = sandboxMode, done = std::move(done)] {
        if (*guard && done) done(ready);
    });
}

bool SandboxNotifications::RegisterChannel(std::string id, std::string name,
                                           std::string description) {
    if (!sandboxMode) return false;
    // Only the id is kept; registering it again leaves one entry and still returns true.
    channels.insert(std::move(id));
    return true;
}

void SandboxNotifications::Schedule(LocalNotification notification) {
    if (!channels.contains(notification.channelId)) {
        Engine::LogWarning(Engine::LogChannel::Platform,
                           "notifications: channel \"{}\" is not registered",
                           notification.channelId);
        return;
    }
    scheduled.push_back(std::move(notification));
}

void SandboxNotifications::Deliver(std::chrono::system_clock::time_point now) {
    std::erase_if(scheduled, [&](LocalNotification& notification) {
        // A reminder set for exactly `now` counts as due: at 10:00 one for 10:00 moves and one for
        // 10:01 stays.
        if (notification.fireTime > now) return false;
        displayed.push_back(std::move(notification));
        return true;
    });
}

}  // namespace Velkar::Platform
