// Fills the id indexes of the tables the quest and guild rules read, for hand-made test
// configurations, and makes the quests a server pushes.
#pragma once

#include <string>
#include <utility>

#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/events/quest_save.h"

namespace Velkar::Testing {

inline void IndexQuestTables(ConfigAll& config) {
    for (const auto& row : config.DailyQuestConfig) config.DailyQuestConfigRef.Set(row->id, row);
    for (const auto& row : config.WeeklyQuestConfig) config.WeeklyQuestConfigRef.Set(row->id, row);
    for (const auto& row : config.CampaignQuestConfig)
        config.CampaignQuestConfigRef.Set(row->campaignQuestId, row);
    for (const auto& row : config.QuestType) config.QuestTypeRef.Set(row->type, row);
    for (const auto& row : config.WorldMapConfig) config.WorldMapConfigRef.Set(row->id, row);
    for (const auto& row : config.UnlockConfig) config.UnlockConfigRef.Set(row->feature, row);
    for (const auto& row : config.GuildSkillConfig) config.GuildSkillConfigRef.Set(row->id, row);
    for (const auto& row : config.GuildLevel) config.GuildLevelRef.Set(row->level, row);
    for (const auto& row : config.ItemConfig) config.ItemConfigRef.Set(row->itemId, row);
}

// A quest as the server pushes it: its id, type and group, and how far it is of how many.
inline Engine::Ref<UnitQuest> Pushed(std::string id, std::string type, QuestGroup group,
                                     int progress, int required) {
    auto quest = Engine::MakeRef<UnitQuest>();
    quest->id = std::move(id);
    quest->type = std::move(type);
    quest->group = group;
    quest->progress = progress;
    quest->requiredNumber = required;
    return quest;
}

}  // namespace Velkar::Testing
