// What the battle reads from the rest of the game: the configuration, the skill store, the
// faction damage table and the gameplay constants. The game binds it once per run (and again
// whenever the server service replaces the configuration or the skill store); tests bind their
// own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "records/battle/battle_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct ConfigAll;
struct SkillManager;
struct User;

// One row of the faction damage table: the bonus an attacker's race deals to a target's race.
struct InteractionRaceCharacter {
    RaceCharacterType RaceCharacterDealDamage = RaceCharacterType::Machine;
    RaceCharacterType RaceCharacterTakeDamage = RaceCharacterType::Machine;
    float Value = 0;
};

// Client-side gameplay constants of the battle.
struct GamePlayConfig {
    static constexpr float DistanceCharacterMoveToBattle = 60;
    static constexpr float DistanceSpawnBoss = 4;
    static constexpr float DistanceSpawnLobby = 4;
    static constexpr float SpeedRunTeam = 5;
    // Idle-loot levels in seconds, as the idle screen shows them.
    std::vector<double> ListLootLevel{300, 1800, 7200, 21600};
};

class BattleData {
public:
    static void SetConfig(std::shared_ptr<const ConfigAll> config);
    static void SetSkills(std::shared_ptr<const SkillManager> skills);
    static void SetInteractions(std::vector<InteractionRaceCharacter> rows);
    // Where the player save is found (it is replaced at every sign-in).
    static void SetSaveSource(std::function<User*()> source);

    // Throw std::logic_error when nothing is bound.
    static const ConfigAll& Config();
    static const SkillManager& Skills();
    static const ConfigAll* TryConfig();
    static User& Save();
    static User* TrySave();
    static const std::vector<InteractionRaceCharacter>& Interactions();
    static const GamePlayConfig& GamePlay();

    static void Clear();
};

// The battle speeds of the server's constants (1, 1.5 and 2 when the table is absent).
struct Global {
    static float NormalSpeedGame();
    static float NormalBattleSpeedGame();
    static float DoubleSpeedGame();
    static constexpr float SkillCinematicDuration = 0.55F;
    static constexpr float SkillCinematicSlow = 0.5F;
};

struct BattleStateExtension {
    static bool IsGuildBossState(BattleState state);
    // A campaign battle whose next stage is a boss stage (its scenery index is -5).
    static bool IsBossStage(BattleState state);
};

struct BattleUtilitites {
    // The replayed kinds: the server sends the whole battle at once.
    static bool IsSimulation(BattleState battleState);
    // Whether a campaign battle may offer the revive: enough losses in a row and the revive
    // timer allows it, unless the revive ad is switched off. Any read error answers false.
    static bool CanUseRevive(BattleState currentState);
    // Keeps the campaign's lose counter: a win or a used revive clears it, a loss adds one.
    static void SetLocalSaveRevive(BattleState state, bool isPlayerWin, bool hasRevived);
};

}  // namespace Velkar
