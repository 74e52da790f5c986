/*
 * Hands each non-null quest to the save's own quest list, creating that list first when the save
 * has none.
 */
#include "services/quests/quest_book.h"

#include "core/state/game_data.h"
#include "records/core/user.h"

namespace Velkar {

void QuestBook::UpdateListQuest(const std::vector<Engine::Ref<UnitQuest>>& quests) {
    User* save = GameData::TrySave();
    if (save == nullptr) return;
    if (!save->allQuest) save->allQuest = Engine::MakeRef<AllQuestList>();
    for (const auto& quest : quests)
        if (quest) save->allQuest->UpdateQuest(quest);
}

}  // namespace Velkar
