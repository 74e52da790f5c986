/*
 * Keeps one shared record per quest in a map and answers lookups from it. The save's quests are
 * converted to new records on the way in, pushed records are stored as they are, and a later quest
 * with the same key takes the earlier one's place. Reads hand out the stored references, so a
 * claim marked here also shows in records already given out.
 */
#include "services/quests/all_quest_manager.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/core/user.h"

namespace Velkar {

void AllQuestManager::OnStart() {
    ISingletonIngameHandler::OnStart();
    const User* save = GameData::TrySave();
    // A missing save or quest list is no error: the map is then filled by pushes alone.
    if (save != nullptr && save->allQuest) UpdateQuest(save->allQuest->quests);
}

// The group enum becomes its name here, since keys and group lookups work on text. Later changes
// to the save quest's progress or claimed flag do not reach the copy.
Engine::Ref<QuestUnitData> AllQuestManager::ToUnitData(const UnitQuest& quest) {
    auto data = Engine::MakeRef<QuestUnitData>();
    data->id = quest.id;
    data->type = quest.type;
    data->group = std::string(Engine::EnumName(quest.group));
    data->progress = quest.progress;
    data->requiredNumber = quest.requiredNumber;
    data->requires_ = quest.requires_;
    data->isClaimed = quest.isClaimed;
    return data;
}

void AllQuestManager::UpdateQuest(const std::vector<Engine::Ref<UnitQuest>>& quests) {
    for (const auto& quest : quests) {
        if (!quest) continue;
        auto data = ToUnitData(*quest);
        allQuestData.Set(BuildKey(data->group, data->id), data);
    }
}

void AllQuestManager::UpdateQuest(const std::vector<Engine::Ref<QuestUnitData>>& quests) {
    for (const auto& quest : quests)
        if (quest) allQuestData.Set(BuildKey(quest->group, quest->id), quest);
}

void AllQuestManager::SetClaimed(std::string_view questGroup, std::string_view questId,
                                 bool claimValue) {
    const auto* found = allQuestData.Find(BuildKey(questGroup, questId));
    if (found == nullptr) {
        Engine::LogDebug(Engine::LogChannel::Events, "no pushed quest {} to mark claimed",
                         BuildKey(questGroup, questId));
        return;
    }
    (*found)->isClaimed = claimValue;
}

Engine::Ref<QuestUnitData> AllQuestManager::GetQuestData(std::string_view questGroup,
                                                         std::string_view questId) const {
    return allQuestData.Get(BuildKey(questGroup, questId));
}

std::vector<Engine::Ref<QuestUnitData>> AllQuestManager::GetQuestsData(
    std::string_view questGroup) const {
    std::vector<Engine::Ref<QuestUnitData>> found;
    // Scans the whole map and compares the full group name; an unknown group gives an empty list.
    for (const auto& entry : allQuestData)
        if (entry.second->group == questGroup) found.push_back(entry.second);
    return found;
}

std::vector<Engine::Ref<QuestUnitData>> AllQuestManager::GetQuestsData() const {
    std::vector<Engine::Ref<QuestUnitData>> found;
    for (const auto& entry : allQuestData) found.push_back(entry.second);
    return found;
}

std::string AllQuestManager::BuildKey(std::string_view questGroup, std::string_view questId) {
    return std::string(questGroup) + "-" + std::string(questId);
}

}  // namespace Velkar
