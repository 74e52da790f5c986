// A battle view that shows nothing and completes every walk at once: for battles that run on
// their logic alone (benchmarks, headless tools, tests).
#pragma once

#include "battle/core/view_manager.h"
#include "services/battle_model/actions.h"

namespace Velkar {

// Each task it overrides is a bare co_return, so a core that awaits one goes on without waiting
// for a frame. The state it keeps is the action count and the camera target. The cinematics and
// other defaulted calls of IViewManager are not overridden, as their base bodies already do
// nothing.
class NullViewManager : public IViewManager {
public:
    Engine::Task<> InitData() override { co_return; }
    void ChangeBattleState(BattleState) override {}
    void DoAction(const ActionBase&) override { ++actionsPlayed; }
    void RemoveCharacter(const std::vector<std::string>&) override {}
    void SpawnCharacter(const std::vector<const CharacterModel*>&) override {}
    // The camera does not follow nextBattleBase here; it stays where SetCameraTarget last put it.
    Engine::Task<> TransitionToNextBattle(std::vector<ActionTransitionBattle>, glm::vec3,
                                          bool) override {
        co_return;
    }
    Engine::Task<> CancelTransitionBattle(std::vector<ActionTransitionBattle>) override {
        co_return;
    }
    Engine::Task<> TransitionToLobbyBattle(std::vector<ActionTransitionBattle>) override {
        co_return;
    }
    Engine::Task<> FallingMeteor(int, glm::vec3) override { co_return; }
    void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>&, bool) override {}
    Engine::Task<> ChangeEnvironment(int) override { co_return; }
    Engine::Task<> ForceStopGame() override { co_return; }
    void ShowCharacters(const std::vector<std::string>&, bool) override {}
    void ShowLobbyCharacters() override {}
    void ForcePosition(const std::string&, glm::vec3) override {}
    void ForceHp(const Engine::OrderedMap<std::string, float>&) override {}
    void Revive(const std::string&) override {}
    void ResetAllKeepProjectile() override {}
    void ResetAllStatusView() override {}
    // Has to be remembered even with nothing drawn: CoreManager::RemoveAllCharacter reads the
    // target back as the base of the next battle. Until the first call it is the origin.
    void SetCameraTarget(glm::vec3 position) override { camera = position; }
    glm::vec3 CameraTarget() const override { return camera; }

    std::uint64_t actionsPlayed = 0;

private:
    glm::vec3 camera{0};
};

}  // namespace Velkar
