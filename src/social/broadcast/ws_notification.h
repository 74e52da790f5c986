// The broadcast ticker: a one-line band that scrolls the server's announcements (other players'
// summons and merges, timed events) one after another, hidden while there is nothing to show.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {

struct WsNotificationData;

// Placed in the overlay menu's top bar; it hears the realtime channel's "Notification" pushes
// and turns each into finished lines.
class WsNotification : public Engine::Component {
public:
    VELKAR_CLONE(WsNotification)

    struct Type {
        static constexpr std::string_view GACHA = "GACHA";
        static constexpr std::string_view MERGE = "MERGE";
        static constexpr std::string_view EVENT = "EVENT";
    };
    static constexpr std::string_view kMessageType = "Notification";
    static constexpr int kMinimumMergeStar = 5;
    static constexpr double kIdlePollMs = 1000;
    // The line enters 200 units before the band's right edge and leaves 400 past its left edge,
    // at 100 units a second.
    static constexpr float kEntryInset = 200;
    static constexpr float kExitDistance = 400;
    static constexpr float kSpeed = 100;

    static WsNotification* Instance;

    // The finished lines of one announcement, in the order of its heroes.
    static std::vector<std::string> GetContents(const WsNotificationData& data);
    // Empty for empty text, translated for a "NOTI_" key, else the text itself.
    static std::string GetStringApplyLocalize(const std::string& data);
    // The seconds a line stays: (400 + the larger of the text and band widths) / 100.
    static float ScrollSeconds(float textWidth, float bandWidth);

    // The message's data as JSON text; a malformed one throws (the channel logs it).
    void OnReiceveNewNotification(const std::string& e);
    // Puts the next non-empty line on the label; false when the queue ran out.
    bool ShowNext();
    std::size_t Queued() const { return notificationStringInQueue.size(); }
    const std::string& Shown() const { return txtMain->Text(); }
    bool BandShown() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<> Loop(int token);
    void Subscribe();

    VELKAR_BIND(Engine::Node, mainpanel);
    VELKAR_BIND(Engine::Label, txtMain);
    int currentToken = std::numeric_limits<int>::min();
    std::deque<std::string> notificationStringInQueue;
    bool subscribed = false;
    // The running movement: from, to and its length.
    bool moving = false;
    float moveFrom = 0;
    float moveTo = 0;
    double moveStartMs = 0;
    double moveMs = 0;
};

}  // namespace Velkar
