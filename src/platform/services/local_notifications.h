// Local notifications of the operating system, and the stand-in that keeps them in a list.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/dispatcher.h"

namespace Velkar::Platform {

// One reminder: where it goes, what it says and when it fires.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

// Schedules reminders on registered channels while the game is in the background.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Reports, on the main loop, whether notifications can be used.
    virtual void Init(std::function<void(bool ready)> done) = 0;
    virtual bool RegisterChannel(std::string id, std::string name, std::string description) = 0;
    virtual void Schedule(LocalNotification notification) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void RemoveAllDisplayed() = 0;
};

// Keeps the schedule in memory against the sandbox, where the developer panel and tests read it;
// elsewhere the service is unavailable.
class SandboxNotifications final : public LocalNotifications {
public:
    SandboxNotifications(bool sandboxMode, Dispatcher dispatcher);
    ~SandboxNotifications() override;

    void Init(std::function<void(bool ready)> done) override;
    bool RegisterChannel(std::string id, std::string name, std::string description) override;
    void Schedule(LocalNotification notification) override;
    void CancelAllScheduled() override { scheduled.clear(); }
    void RemoveAllDisplayed() override { displayed.clear(); }

    // Moves every notification due at `now` from the schedule to the tray.
    void Deliver(std::chrono::system_clock::time_point now);
    const std::vector<LocalNotification>& Scheduled() const { return scheduled; }
    const std::vector<LocalNotification>& Displayed() const { return displayed; }

private:
    const bool sandboxMode;
    const Dispatcher dispatcher;
    std::shared_ptr<bool> alive;
    std::set<std::string> channels;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> displayed;
};

}  // namespace Velkar::Platform
