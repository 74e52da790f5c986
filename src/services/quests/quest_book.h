// The save's quest list as screens below the quest screens keep it: the quests a server answer
// carries replace their entries. An action a screen counts toward the quests goes through the
// server service's quest activity signal, which the quest manager follows.
#pragma once

#include <vector>

#include "engine/json/record.h"
#include "records/events/quest_save.h"

namespace Velkar {

namespace QuestBook {

// Replaces the matching entries of the save's list; quests it lacks are not added.
void UpdateListQuest(const std::vector<Engine::Ref<UnitQuest>>& quests);

}  // namespace QuestBook

}  // namespace Velkar
