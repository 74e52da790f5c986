/*
 * Passes the lobby's edits to the battle core while it can be reached and keeps its own record of
 * filled slots beside it. The core is looked up again on each call through a weak pointer, so a
 * stage whose core has gone falls back to its own grid and record. Show sets the record, Add,
 * Remove and Swap keep it in step, and Occupied reads nothing else.
 */
#include "battle_view/lobby/lobby_stage.h"

#include <utility>

#include "battle/core/core_manager.h"
#include "battle_view/lobby/lobby_rules.h"
#include "engine/task/wait.h"

namespace Velkar {

std::shared_ptr<LobbyStage> LobbyStage::Make() {
    CoreManager* live = CoreManager::TryInstance();
    return std::make_shared<LobbyStage>(live && live->InitComplete() ? live : nullptr);
}

// shared_from_this needs a core that a shared_ptr already owns. Just a weak reference is kept, so
// an open lobby does not hold a core alive.
LobbyStage::LobbyStage(CoreManager* live)
    : core(live ? std::static_pointer_cast<CoreManager>(live->shared_from_this()) : nullptr),
      filled(kFormationSlots, false) {
    // Sets up the stage's own grid, which gives the slot positions while there is no core.
    grid.SetMode(BattleGrid::ModeFormation::Near);
    grid.SetNewBasePosition(0);
}

CoreManager* LobbyStage::Core() const {
    // The lock ends on return, so the raw pointer is good for immediate use and has to be asked
    // for again after a co_await.
    const auto live = core.lock();
    return live && !live->IsDestroyed() ? live.get() : nullptr;
}

Engine::Task<> LobbyStage::Prepare(BattleState state, int environmentId) {
    // Held in the coroutine frame until the walk ends; lock() gives null, where shared_from_this
    // would throw, for a stage no shared_ptr owns.
    const auto keep = weak_from_this().lock();
    if (Core()) co_await Core()->PrepareForLobby(state, environmentId);
}

void LobbyStage::Show(const CharacterInfoList& players, const CharacterInfoList& enemies) {
    // Indexes are slots: with three players of whom the second is null, slots 0 and 2 are filled
    // and the rest are empty.
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = i < players.size() && players[i];
    if (Core()) Core()->ShowLobbyBattle(players, enemies);
}

Engine::Task<> LobbyStage::Entrance(bool withPlayers) {
    const auto keep = weak_from_this().lock();
    if (!Core()) co_return;
    std::vector<Engine::Task<>> walks;
    if (withPlayers) walks.push_back(Core()->TransitionToLobbyBattle());
    walks.push_back(Core()->ShowMeteor(IdTeam::Enemy));
    co_await Engine::WhenAll(std::move(walks));
    // Looked up anew, since the core may have been destroyed during the walks.
    if (CoreManager* live = Core()) live->ShowLobbyAfterMeteor();
}

void LobbyStage::Add(int slot, const CharacterInfo& hero) {
    // at() throws for a slot out of range, a negative one included, before the core is touched.
    filled.at(static_cast<size_t>(slot)) = true;
    if (Core()) Core()->AddLobbyPlayerCharacter(slot, hero);
}

bool LobbyStage::Remove(int slot) {
    filled.at(static_cast<size_t>(slot)) = false;
    return Core() ? Core()->RemoveLobbyPlayerCharacter(slot) : true;
}

bool LobbyStage::Move(int slot, glm::vec3 position) {
    if (Core()) return Core()->MoveLobbyCharacter(slot, position);
    return Occupied(slot);
}

bool LobbyStage::PutBack(int slot) {
    if (Core()) return Core()->PutBackLobbyCharacter(slot);
    return Occupied(slot);
}

bool LobbyStage::Swap(int from, int to) {
    // A swap the core refuses returns before the record changes. Without a core the hero's own
    // slot must be filled, while the other may be empty, which makes the swap a plain move.
    if (Core() && !Core()->SwapLobbyCharacter(from, to)) return false;
    if (!Core() && !Occupied(from)) return false;
    const bool moved = filled.at(static_cast<size_t>(from));
    filled.at(static_cast<size_t>(from)) = filled.at(static_cast<size_t>(to));
    filled.at(static_cast<size_t>(to)) = moved;
    return true;
}

glm::vec3 LobbyStage::SlotPosition(IdTeam team, int slot) const {
    return Core() ? Core()->GetBattleGrid().GetFormationPosition(team, slot)
                  : grid.GetFormationPosition(team, slot);
}

std::vector<glm::vec3> LobbyStage::SlotPositions(IdTeam team) const {
    std::vector<glm::vec3> positions;
    for (int i = 0; i < kFormationSlots; ++i) positions.push_back(SlotPosition(team, i));
    return positions;
}

bool LobbyStage::Occupied(int slot) const {
    return slot >= 0 && slot < static_cast<int>(filled.size()) && filled[static_cast<size_t>(slot)];
}

}  // namespace Velkar
