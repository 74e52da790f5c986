#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Velkar::Sandbox {

struct Account;

/// One piece of equipment a hero wears, as the save's equipment card holds it.
struct PowerGear {
    std::string equipmentId;
    int level = 0;
    /// The race number the piece is bound to, -1 for none.
    int bonusFaction = -1;
    std::string bonusHero;
};

/// What a hero carries besides its level and star.
struct HeroGear {
    std::vector<PowerGear> pieces;
    std::string signatureId;
    int signatureLevel = 0;
    bool signatureActive = false;
    std::string artifactId;
    int artifactLevel = 0;
};

/// One hero of a team as the power rules see it; an empty `heroId` is an empty slot.
struct PowerHero {
    std::string heroId;
    int level = 1;
    int star = 1;
    HeroGear gear;
};

/// What a team's owner adds to every hero: guild skills, the elder tree and union combos.
struct AccountBonuses {
    bool inGuild = false;
    std::vector<std::pair<std::string, int>> guildSkills;
    int poolLevel = 0;
    /// Elder-tree branch levels by race name.
    std::map<std::string, int> branchLevels;
    /// The union bonus ids of every activated combo step, in combo order.
    std::vector<std::string> unionBonusIds;
};

/// A hero's stats as the game's rules make them: what its power is reckoned from and what it
/// fights with.
struct HeroStats {
    float attack = 0;
    float maxHp = 0;
    float defence = 0;
    /// The chance of a critical blow, 0 to 1.
    float critical = 0;
    /// What a critical blow multiplies the damage by.
    float criticalDamage = 0;
    /// Attacks a second.
    float attackRate = 0;
    /// The hero kind's own rate and critical damage, before any bonus.
    float baseRate = 0;
    float baseCriticalDamage = 0;
};

/// Whether the hero table's `distanceAttack` marks a ranged hero: -1 or less is unlimited reach,
/// any other value the reach of a close-range one. Every reader of the value goes through here.
bool IsRangedReach(double distanceAttack);

/// The bonuses of the account as the save and its feature state hold them.
AccountBonuses BonusesOf(const boost::json::object& config, const Account& account);
/// The gear of the save's hero card `genId`: its equipment cards, signature and artifact.
HeroGear GearOfCard(const boost::json::object& save, std::string_view genId);

/// The battle stats of every hero of a team, in team order, by the rules of the client's hero
/// screens: base stats by level and star, gear, the race-mix team buffs and the owner's account
/// bonuses. An empty slot and a kind the tables do not know have none.
std::vector<std::optional<HeroStats>> TeamStats(const boost::json::object& config,
                                                const std::vector<PowerHero>& team,
                                                const AccountBonuses* bonuses,
                                                bool teamBuffs = true);

/// A hero's combat power from its stats, rounded as the client rounds it.
std::int64_t PowerOf(const boost::json::object& config, const HeroStats& stats);

/// One owned hero's power on its own: gear and account bonuses, no team buffs, as the client's
/// header sums every owned hero.
std::int64_t HeroPower(const boost::json::object& config, const PowerHero& hero,
                       const AccountBonuses* bonuses);

/// The game's combat power of a team, reckoned as the client's hero screens reckon it (base
/// stats by level and star, gear, the race-mix team buffs and the owner's account bonuses), in
/// the same single-precision order so that both show one figure. Enemy teams have no bonuses.
std::int64_t TeamPower(const boost::json::object& config, const std::vector<PowerHero>& team,
                       const AccountBonuses* bonuses);

/// The ids of the team buffs that a team of these hero kinds earns by its mix of races.
std::vector<std::string> TeamBuffIds(const boost::json::object& config,
                                     const std::vector<std::string>& heroIds);
// The bonuses of those buffs, as the battle's start tells them: {Type, Value} of every stat of
// their rows, in the rows' order.
boost::json::array TeamBuffBonuses(const boost::json::object& config,
                                   const std::vector<std::string>& buffIds);

}  // namespace Velkar::Sandbox
