// Starts and runs the battles the game server decides: the streamed ones (campaign stage, tower,
// guild and twisted bosses), whose actions arrive while they run, and the replayed ones (arena,
// prize hunt, tokens hunter, friend, maze, hero trial, grand adventure), whose whole action list
// arrives at once and is replayed by elapsed battle time. Each run hands over to its mode's
// completion step when it ends.
#pragma once

#include <memory>
#include <string>

#include "battle/core/core_manager.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/battle/battle_enums.h"

namespace Velkar {

class BattleSocketHandler;
class ISimulateBattleRequestor;
class ModeBattleScreens;
struct UserPrizeHuntData;
struct ReplayClock;
namespace Simulation {
struct BattleData;
}

// The lobby's battle buttons call these. Each answers true when the battle started (the caller
// then opens "s_battleBoss") and false after a refusal, which has already been shown.
Engine::Task<bool> RequestBossBattleAsync(bool isNeedLoadMap);
Engine::Task<bool> RequestTowerBattle(TowerType towerType);
Engine::Task<bool> RequestDungeonBattle(std::string bossDungeonId, BattleState stateBattle);
Engine::Task<bool> RequestSimulateBattle(std::shared_ptr<ISimulateBattleRequestor> requestor);
// The prize hunt's battle comes with its match; it always starts.
Engine::Task<bool> RequestPrizeHuntBattle(UserPrizeHuntData enemyData,
                                          Simulation::BattleData battle);

// The lower-case tower name of the save and the server ("all", "human", ...).
std::string TowerName(TowerType type);
// The screen a mode battle is shown on; its runs wait for it.
inline constexpr std::string_view kBattleScreen = "s_battleBoss";

// One mode battle from its request to its completion; it stays alive while its tasks run.
class ModeBattles : public Engine::Object {
public:
    explicit ModeBattles(std::shared_ptr<CoreManager> core);

    Engine::Task<bool> RequestBoss(bool isNeedLoadMap);
    Engine::Task<bool> RequestTower(TowerType towerType);
    Engine::Task<bool> RequestDungeon(std::string bossDungeonId, BattleState stateBattle);
    Engine::Task<bool> RequestSimulate(std::shared_ptr<ISimulateBattleRequestor> requestor);
    Engine::Task<bool> RequestPrizeHunt(std::shared_ptr<UserPrizeHuntData> enemyData,
                                        std::shared_ptr<Simulation::BattleData> battle);

    // One run of a mode battle, from the battle screen's opening to its completion. The
    // streamed run plays the actions the server sends while it runs; the replayed one plays the
    // whole list it received at the start, by elapsed battle time.
    enum class RunKind { Streamed, Replayed };
    Engine::Task<> Run(BattleState battleState, std::shared_ptr<BattleSocketHandler> server,
                       BattleRunToken cancellationToken, RunKind kind);
    Engine::Task<> CoreRealTimeBattle(BattleState battleState,
                                      std::shared_ptr<BattleSocketHandler> server,
                                      BattleRunToken cancellationToken) {
        return Run(battleState, std::move(server), cancellationToken, RunKind::Streamed);
    }
    Engine::Task<> CoreSimulateBattle(BattleState battleState,
                                      std::shared_ptr<BattleSocketHandler> server,
                                      BattleRunToken cancellationToken) {
        return Run(battleState, std::move(server), cancellationToken, RunKind::Replayed);
    }

private:
    // The frames of the fight, its end and its completion.
    Engine::Task<> Fight(std::shared_ptr<BattleSocketHandler> server,
                         BattleRunToken cancellationToken, RunKind kind);
    void BeginStream(BattleSocketHandler& server);
    ReplayClock BeginReplay(BattleSocketHandler& server);
    Engine::Task<bool> Refuse(std::shared_ptr<BattleSocketHandler> server);
    std::shared_ptr<BattleSocketHandler> NewHandler(bool replay);
    // Throws TaskCanceled when the core went with the game's teardown.
    void RequireCore() const;
    Engine::Task<> ReviveOffer(std::shared_ptr<BattleSocketHandler> server);
    void TransitionToRealTimeBattleGrid(BattleSocketHandler& server);
    void TransitionToDungeonBattleGrid(BattleSocketHandler& server);
    void TransitionToSimulateBattleGrid(BattleSocketHandler& server);
    void PrepareGrid();
    void ShowAllCharacters();
    // The steps after either loop: resets and the pause before completion.
    Engine::Task<> EndSequence(BattleRunToken cancellationToken, bool resetCharacters,
                               bool hideBossButtons);
    // A run that stopped early or failed: socket reset (when still ours), report, flags down.
    void StopRun(const BattleSocketHandler& server, const BattleRunToken& token);
    Engine::Task<> Complete(BattleState state, std::shared_ptr<BattleSocketHandler> server);
    void SubLoading(bool shown);
    float ChosenSpeed() const;
    void StartBattleMusic();

    std::shared_ptr<CoreManager> core;
};

}  // namespace Velkar
