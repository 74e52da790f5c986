// The battle scene under the lobby, as the lobby edits it: both teams standing on their slots,
// heroes added, removed, moved and swapped. Over a started battle core the heroes are its lobby
// characters; without one (the core not yet started, the gallery) the stage only keeps which
// slots are filled, so the lobby still works on its own plates.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/grid/battle_grid.h"
#include "engine/task/task.h"
#include "records/battle/battle_enums.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

class CoreManager;

// Its walks keep it alive: a lobby opened again replaces its stage while the old one still walks.
class LobbyStage : public std::enable_shared_from_this<LobbyStage> {
public:
    // Over the live core when it has started, else on its own.
    static std::shared_ptr<LobbyStage> Make();
    explicit LobbyStage(CoreManager* core);
    virtual ~LobbyStage() = default;

    bool HasCore() const { return Core() != nullptr; }
    Engine::Task<> Prepare(BattleState state, int environmentId);
    void Show(const CharacterInfoList& players, const CharacterInfoList& enemies);
    Engine::Task<> Entrance(bool withPlayers);
    void Add(int slot, const CharacterInfo& hero);
    bool Remove(int slot);
    bool Move(int slot, glm::vec3 position);
    bool PutBack(int slot);
    bool Swap(int from, int to);
    glm::vec3 SlotPosition(IdTeam team, int slot) const;
    std::vector<glm::vec3> SlotPositions(IdTeam team) const;
    bool Occupied(int slot) const;

private:
    // The core while it lives: a restart may destroy it under an open lobby.
    CoreManager* Core() const;
    std::weak_ptr<CoreManager> core;
    BattleGrid grid;
    std::vector<bool> filled;
};

}  // namespace Velkar
