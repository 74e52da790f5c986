// The server-pushed quests of every group, keyed by group name and id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/values/ordered_map.h"
#include "records/events/quest_save.h"

namespace Velkar {

// A per-login manager filled from the save's quest list at start and by every push. Its records
// are never removed, so it can hold quests the save's list lacks (those that first came by
// push). Keys are the group name, "-" and the quest id ("Vip-12").
class AllQuestManager : public SingletonIngameHandler<AllQuestManager> {
public:
    void OnStart() override;

    // Each quest replaces (or adds) a copy of itself under its key.
    void UpdateQuest(const std::vector<Engine::Ref<UnitQuest>>& quests);
    // Each record itself is stored under its key.
    void UpdateQuest(const std::vector<Engine::Ref<QuestUnitData>>& quests);
    // Logs and changes nothing for an unknown key.
    void SetClaimed(std::string_view questGroup, std::string_view questId, bool claimValue);
    Engine::Ref<QuestUnitData> GetQuestData(std::string_view questGroup,
                                            std::string_view questId) const;
    std::vector<Engine::Ref<QuestUnitData>> GetQuestsData(std::string_view questGroup) const;
    std::vector<Engine::Ref<QuestUnitData>> GetQuestsData() const;

    static std::string BuildKey(std::string_view questGroup, std::string_view questId);
    static Engine::Ref<QuestUnitData> ToUnitData(const UnitQuest& quest);

private:
    Engine::OrderedMap<std::string, Engine::Ref<QuestUnitData>> allQuestData;
};

}  // namespace Velkar
