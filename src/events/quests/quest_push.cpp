/*
 * Passes the quests of a pushed message on to QuestHelper.
 */
#include "events/quests/quest_push.h"

#include "events/quests/quest_helper.h"

namespace Velkar {

void WSQuest::HandleMessage(UpdateQuestNotificationRequestDto e) {
    QuestHelper::ApplyPush(e.quests);
}

}  // namespace Velkar
