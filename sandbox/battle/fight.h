#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sandbox/battle/power.h"

namespace Velkar::Sandbox {

/// One fighter of a sandbox battle. Ids are the client's in-battle ids: "0" to "4" for the
/// player's slots, "5" to "9" for the enemy's.
struct FightUnit {
    std::string id;
    std::string heroId;
    int level = 1;
    int star = 1;
    bool enemy = false;
    bool boss = false;
    double maxHp = 1000;
    double hp = 1000;
    double attack = 100;
    double defence = 50;
    /// The chance of a critical blow and what it multiplies the damage by.
    double critical = 0;
    double criticalDamage = 1.5;
    double range = 1.5;
    double speed = 3;
    double attackDelay = 1;
    double skillCooldown = 8;
    double cooldown = 8;
    double attackTimer = 0;
    double x = 0;
    double z = 0;
    double stun = 0;
    bool moving = false;
    bool alive = true;
    std::int64_t dealt = 0;
    std::int64_t healed = 0;
    std::int64_t taken = 0;

    /// The formation text of the unit: "hero-level-star".
    std::string SlotText() const;
};

/// What a sandbox fight needs of its sides: the slots' heroes, with empty slots as empty ids.
struct FightSlot {
    std::string heroId;
    int level = 1;
    int star = 1;
    bool boss = false;
    /// What the hero wears; only a player's own heroes carry any.
    HeroGear gear;
};

/// The heroes of a side's five slots as the power rules see them; a fight's power of a side is
/// the power of this team.
std::vector<PowerHero> PowerTeam(const std::vector<FightSlot>& slots);

/// A simple but real battle: units walk to the nearest foe, attack at their attack rate with the
/// game's damage rule, cast their skill when it is ready (a blow to up to three foes that stuns
/// the first), take statuses and die. Every change is written as the action records the client
/// plays.
class Fight {
public:
    /// `config` is the configuration document. Heroes fight with the stats that their power is
    /// reckoned from (FollowerCharacter rows, gear, team buffs and, for the player's side,
    /// `playerBonuses`); boss rows (DungeonBossConfig) as configured; unknown kinds get plain
    /// stats from the level and star.
    Fight(const boost::json::object& config, const std::vector<FightSlot>& players,
          const std::vector<FightSlot>& enemies, double battleLength, std::uint32_t seed,
          const AccountBonuses* playerBonuses = nullptr);

    /// Moves the battle on by `dt` seconds of battle time; the actions go to `out`.
    void Step(double dt, boost::json::array& out);
    /// A player's skill on request; false when the unit cannot cast now.
    bool PlaySkill(const std::string& id, boost::json::array& out);
    /// Enemy units cast by themselves; players only on request unless `autoPlayers`.
    bool autoPlayers = false;

    bool Over() const;
    bool PlayerWon() const;
    bool PlayersDefeated() const;
    void RevivePlayers(boost::json::array& out);

    double Time() const { return time; }
    double Length() const { return length; }
    /// A side's combat power by the game's rules, as the client's lobby shows it.
    std::int64_t Power(bool enemy) const { return enemy ? enemyPower : playerPower; }
    std::int64_t DamageDealt(bool enemy) const;
    /// How many skills the player's heroes cast: the fight's count of ultimates.
    int PlayerCasts() const { return playerCasts; }
    std::vector<FightUnit>& Units() { return units; }
    const std::vector<FightUnit>& Units() const { return units; }

    /// {"0": seconds, ...} of every unit's skill cooldown; each is above 0 at the start.
    boost::json::object Cooldowns() const;
    /// {"0": {TotalDamageDeal, TotalHeal, TotalDamageTaken}, ...}.
    boost::json::object Reports() const;

private:
    FightUnit* Nearest(const FightUnit& from);
    std::vector<FightUnit*> Foes(const FightUnit& from, size_t count);
    void Hit(FightUnit& from, FightUnit& target, double scale, boost::json::array& out);
    void Cast(FightUnit& unit, boost::json::array& out);
    double Roll(double low, double high);

    std::vector<FightUnit> units;
    double time = 0;
    double length = 90;
    int playerCasts = 0;
    std::int64_t playerPower = 0;
    std::int64_t enemyPower = 0;
    std::mt19937 random;
};

/// One action record in the wire form: {"CharacterActionId", "CharacterAction", ...members}.
boost::json::object ActionRecord(const std::string& id, std::string_view type);

}  // namespace Velkar::Sandbox
