// Fills the id indexes of the tables the quest and guild rules read, for hand-made test
// configurations.
#pragma once

#include "records/core/config_all.h"
#include "records/core/config_tables.h"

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

}  // namespace Velkar::Testing
