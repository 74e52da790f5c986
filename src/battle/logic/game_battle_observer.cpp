#include "battle/logic/game_battle_observer.h"

#include <algorithm>

namespace Velkar {

void GameBattleObsever::UnRegister(const std::string& type, IGameBattleRegister* iRegister) {
    auto* list = eventTable.Find(type);
    if (!list) return;
    const auto found = std::find(list->begin(), list->end(), iRegister);
    if (found != list->end()) list->erase(found);
}

void GameBattleObsever::Broadcast(const std::string& type, const GameBattleEventBase& eventBase) {
    // The list is looked up again before each call: listeners may change it while it is walked.
    for (size_t i = 0;; ++i) {
        auto* list = eventTable.Find(type);
        if (!list || i >= list->size()) return;
        (*list)[i]->OnEvent(eventBase);
    }
}

}  // namespace Velkar
