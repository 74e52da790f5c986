#include "events/quests/quest_push.h"

#include "events/quests/quest_helper.h"

namespace Velkar {

void WSQuest::HandleMessage(UpdateQuestNotificationRequestDto e) {
    QuestHelper::ApplyPush(e.quests);
}

void QuestPushManager::OnStart() {
    handler = NotificationHandler::Create<WSQuest>();
}

void QuestPushManager::OnDispose() {
    if (handler) handler->Dispose();
    handler.reset();
}

}  // namespace Velkar
