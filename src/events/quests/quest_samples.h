// Sample quests for the gallery and the screen tests.
#pragma once

#include <memory>

#include "engine/json/record.h"

namespace Velkar {

struct ConfigAll;
struct User;

// The daily and weekly quest tables, their chests, campaign quest rows and the quest types.
std::shared_ptr<ConfigAll> SampleQuestConfig();
// Fills the id indexes of the quest, stage, unlock and guild-skill tables from their lists.
void IndexQuestTables(ConfigAll& config);
// A player part-way through the day: some quests done, one claimed, campaign quests waiting.
Engine::Ref<User> SampleQuestSave();

}  // namespace Velkar
