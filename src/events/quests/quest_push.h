// The pushed message "QuestNotification": quests whose server count changed.
#pragma once

#include <memory>
#include <string>

#include "net/realtime/notification_handler.h"
#include "records/events/quest_wire.h"

namespace Velkar {

// Replaces the matching quests of the save's list and stores every pushed quest in the keyed
// quest table.
class WSQuest : public NotificationModelHandler<WSQuest, UpdateQuestNotificationRequestDto> {
public:
    static constexpr std::string_view kType = "QuestNotification";
    std::string GetTypeMessage() const override { return std::string(kType); }

protected:
    void HandleMessage(UpdateQuestNotificationRequestDto e) override;
};

}  // namespace Velkar
