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

LobbyStage::LobbyStage(CoreManager* core) : core(core), filled(kFormationSlots, false) {
    grid.SetMode(BattleGrid::ModeFormation::Near);
    grid.SetNewBasePosition(0);
}

Engine::Task<> LobbyStage::Prepare(BattleState state, int environmentId) {
    if (core) co_await core->PrepareForLobby(state, environmentId);
}

void LobbyStage::Show(const CharacterInfoList& players, const CharacterInfoList& enemies) {
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = i < players.size() && players[i];
    if (core) core->ShowLobbyBattle(players, enemies);
}

Engine::Task<> LobbyStage::Entrance(bool withPlayers) {
    if (!core) co_return;
    std::vector<Engine::Task<>> walks;
    if (withPlayers) walks.push_back(core->TransitionToLobbyBattle());
    walks.push_back(core->ShowMeteor(IdTeam::Enemy));
    co_await Engine::WhenAll(std::move(walks));
    core->ShowLobbyAfterMeteor();
}

void LobbyStage::Add(int slot, const CharacterInfo& hero) {
    filled.at(static_cast<size_t>(slot)) = true;
    if (core) core->AddLobbyPlayerCharacter(slot, hero);
}

bool LobbyStage::Remove(int slot) {
    filled.at(static_cast<size_t>(slot)) = false;
    return core ? core->RemoveLobbyPlayerCharacter(slot) : true;
}

bool LobbyStage::Move(int slot, glm::vec3 position) {
    if (core) return core->MoveLobbyCharacter(slot, position);
    return Occupied(slot);
}

bool LobbyStage::PutBack(int slot) {
    if (core) return core->PutBackLobbyCharacter(slot);
    return Occupied(slot);
}

bool LobbyStage::Swap(int from, int to) {
    if (core && !core->SwapLobbyCharacter(from, to)) return false;
    if (!core && !Occupied(from)) return false;
    const bool moved = filled.at(static_cast<size_t>(from));
    filled.at(static_cast<size_t>(from)) = filled.at(static_cast<size_t>(to));
    filled.at(static_cast<size_t>(to)) = moved;
    return true;
}

glm::vec3 LobbyStage::SlotPosition(IdTeam team, int slot) const {
    return core ? core->GetBattleGrid().GetFormationPosition(team, slot)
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
