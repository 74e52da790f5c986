/*
 * Runs a battle between two sides of at most five fighters and writes what happens as JSON action
 * records. The constructor turns the slots into units through the team stats and adds up each
 * side's power; after that, Step drives the clock. In one step a living unit sits out a stun,
 * casts, walks or strikes, and both casts and strikes land through Hit, which takes the hit points
 * and marks deaths. Units act in list order, players first, on state that earlier units of the
 * same step have already changed.
 */
#include "sandbox/battle/fight.h"

#include <fmt/format.h>
#include <algorithm>
#include <boost/json/array.hpp>
#include <cmath>
#include <optional>

#include "sandbox/core/json_util.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr double SlotWidth = 1.6;
constexpr double FrontLine = 3.0;
constexpr double RowDepth = 2.2;
constexpr double MeleeRange = 1.5;
constexpr double RangedRange = 5.0;
constexpr double SkillScale = 1.8;
constexpr double StunSeconds = 1.5;
constexpr std::string_view StunStatus = "STATUS_STUN";

// Returns the first row whose `key` reads as `id`, or null when there is none. The pointer leads
// into `config`, so it holds only while that document stays unchanged.
const json::object* FindRow(const json::object& config, std::string_view table,
                            std::string_view key, std::string_view id) {
    const auto* rows = config.if_contains(table);
    if (rows == nullptr || !rows->is_array()) return nullptr;
    for (const auto& row : rows->get_array()) {
        if (row.is_object() && TextOf(row.get_object(), key) == id) return &row.get_object();
    }
    return nullptr;
}

// Level-1 stats of a fighter the tables do not know, grown by level and star.
constexpr double PlainHp = 1000;
constexpr double PlainAttack = 100;
constexpr double PlainDefence = 50;
constexpr double PlainLevelGrowth = 0.07;
constexpr double PlainStarGrowth = 0.1;
constexpr double PlainCritical = 0.1;
constexpr double PlainCriticalDamage = 1.5;
constexpr double ShortestAttackDelay = 0.3;

// A fighter's stats. A hero takes the stats that its power is reckoned from; a boss row fights
// as configured, at level 1.
FightUnit MakeUnit(const json::object& config, const FightSlot& slot,
                   const std::optional<HeroStats>& stats, size_t index, bool enemy) {
    FightUnit unit;
    unit.id = std::to_string(enemy ? index + 5 : index);
    unit.heroId = slot.heroId;
    unit.level = std::max(1, slot.level);
    unit.star = std::max(1, slot.star);
    unit.enemy = enemy;
    unit.boss = slot.boss;
    bool ranged = false;
    double rate = 0;
    if (const json::object* row = FindRow(config, "FollowerCharacter", "followerId", slot.heroId);
        row != nullptr && stats) {
        unit.maxHp = stats->maxHp;
        unit.attack = stats->attack;
        unit.defence = stats->defence;
        unit.critical = stats->critical;
        unit.criticalDamage = stats->criticalDamage;
        rate = stats->attackRate;
        ranged = IsRangedReach(NumberOf(*row, "distanceAttack", 0));
        unit.speed = std::max(0.5, NumberOf(*row, "speedRun", 3));
    } else if (const json::object* boss =
                   FindRow(config, "DungeonBossConfig", "bossId", slot.heroId)) {
        unit.maxHp = NumberOf(*boss, "maxHp", PlainHp);
        unit.attack = NumberOf(*boss, "attack", PlainAttack);
        unit.defence = NumberOf(*boss, "defence", PlainDefence);
        unit.critical = NumberOf(*boss, "critical", 0);
        unit.criticalDamage = NumberOf(*boss, "criticalDamage", PlainCriticalDamage);
        // A boss row gives times, not a rate: a delay of 1 and an attack time of 0.25 make a rate
        // of 0.8, which becomes an attack delay of 1.25 again below. A cycle of 0 leaves the rate
        // 0.
        const double cycle = NumberOf(*boss, "delayAttack", 1) + NumberOf(*boss, "attackTime", 0);
        rate = cycle > 0 ? 1 / cycle : 0;
        ranged = IsRangedReach(NumberOf(*boss, "distanceAttack", 0));
        unit.speed = std::max(0.5, NumberOf(*boss, "speedRun", 3));
        unit.boss = true;
    } else {
        // Level and star growth multiply: level 11 at star 3 gives 1.7 x 1.2 = 2.04, so 2040 hit
        // points, 204 attack and 102 defence.
        const double growth =
            (1.0 + PlainLevelGrowth * (unit.level - 1)) * (1.0 + PlainStarGrowth * (unit.star - 1));
        unit.maxHp = PlainHp * growth;
        unit.attack = PlainAttack * growth;
        unit.defence = PlainDefence * growth;
        unit.critical = PlainCritical;
        unit.criticalDamage = PlainCriticalDamage;
    }
    // Hit points start whole and at least 1. Hit takes whole damage too, so they stay whole and
    // the integer casts in the records lose nothing.
    unit.maxHp = unit.hp = std::max(1.0, std::round(unit.maxHp));
    // A rate of 2 gives a blow every 0.5 seconds; a rate of 5 would give 0.2 and is held at 0.3.
    // Without a usable rate, as for a kind outside both tables, the unit strikes once a second.
    unit.attackDelay = rate > 0 ? std::max(ShortestAttackDelay, 1 / rate) : 1;
    unit.range = ranged ? RangedRange : MeleeRange;
    // Slots 0 to 4 get cooldowns of 6, 7, 8, 6 and 7 seconds, so the skills of one side do not all
    // come at once. The full cooldown still has to run when the fight opens.
    unit.skillCooldown = 6.0 + static_cast<double>(index % 3);
    unit.cooldown = unit.skillCooldown;
    const double side = enemy ? 1 : -1;
    // Slots 0 to 4 stand at x -3.2, -1.6, 0, 1.6 and 3.2. Melee fighters stand at z -3 or 3 and
    // ranged ones 2.2 further back, so the facing front lines begin 6 apart.
    const double column = static_cast<double>(index % 5) - 2.0;
    unit.x = column * SlotWidth;
    unit.z = side * (FrontLine + (ranged ? RowDepth : 0));
    return unit;
}

double Distance(const FightUnit& a, const FightUnit& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

json::object Position(double x, double z) {
    return {{"x", x}, {"y", 0.0}, {"z", z}};
}

}  // namespace

std::string FightUnit::SlotText() const {
    return fmt::format("{}-{}-{}", heroId, level, star);
}

json::object ActionRecord(const std::string& id, std::string_view type) {
    return {{"CharacterActionId", id}, {"CharacterAction", type}};
}

std::vector<PowerHero> PowerTeam(const std::vector<FightSlot>& slots) {
    std::vector<PowerHero> heroes;
    // Empty slots are kept, so entry i of the result still speaks of slot i; slots past the fifth
    // are dropped.
    for (size_t i = 0; i < slots.size() && i < 5; ++i)
        heroes.push_back({slots[i].heroId, slots[i].level, slots[i].star, slots[i].gear});
    return heroes;
}

Fight::Fight(const json::object& config, const std::vector<FightSlot>& players,
             const std::vector<FightSlot>& enemies, double battleLength, std::uint32_t seed,
             const AccountBonuses* playerBonuses)
    : length(battleLength > 0 ? battleLength : 90), random(seed) {
    // Both sides fight with the stats their power is reckoned from.
    const auto side = [&](const std::vector<FightSlot>& slots, const AccountBonuses* bonuses,
                          bool enemy) {
        const auto stats = TeamStats(config, PowerTeam(slots), bonuses);
        std::int64_t power = 0;
        for (size_t i = 0; i < stats.size(); ++i) {
            if (stats[i]) power += PowerOf(config, *stats[i]);
            // A boss or unknown kind has no stats here, so it adds no power but still fights. An
            // empty slot makes no unit, yet its index is used up, so the others keep their ids and
            // columns.
            if (!slots[i].heroId.empty())
                units.push_back(MakeUnit(config, slots[i], stats[i], i, enemy));
        }
        return power;
    };
    playerPower = side(players, playerBonuses, false);
    enemyPower = side(enemies, nullptr, true);
}

double Fight::Roll(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

bool Fight::PlayersDefeated() const {
    return std::none_of(units.begin(), units.end(),
                        [](const FightUnit& u) { return u.alive && !u.enemy; });
}

bool Fight::PlayerWon() const {
    return !PlayersDefeated() && std::none_of(units.begin(), units.end(), [](const FightUnit& u) {
        return u.alive && u.enemy;
    });
}

bool Fight::Over() const {
    return PlayersDefeated() || PlayerWon() || time >= length;
}

std::int64_t Fight::DamageDealt(bool enemy) const {
    std::int64_t total = 0;
    for (const FightUnit& u : units) {
        if (u.enemy == enemy) total += u.dealt;
    }
    return total;
}

json::object Fight::Cooldowns() const {
    json::object out;
    for (const FightUnit& u : units) out[u.id] = std::max(0.1, u.cooldown);
    return out;
}

json::object Fight::Reports() const {
    json::object out;
    for (const FightUnit& u : units) {
        out[u.id] = json::object{
            {"TotalDamageDeal", u.dealt}, {"TotalHeal", u.healed}, {"TotalDamageTaken", u.taken}};
    }
    return out;
}

FightUnit* Fight::Nearest(const FightUnit& from) {
    FightUnit* best = nullptr;
    for (FightUnit& u : units) {
        if (!u.alive || u.enemy == from.enemy) continue;
        if (best == nullptr || Distance(from, u) < Distance(from, *best)) best = &u;
    }
    return best;
}

std::vector<FightUnit*> Fight::Foes(const FightUnit& from, size_t count) {
    std::vector<FightUnit*> foes;
    for (FightUnit& u : units) {
        if (u.alive && u.enemy != from.enemy) foes.push_back(&u);
    }
    // Nearest first; equal distances keep the table order.
    std::sort(foes.begin(), foes.end(), [&from](const FightUnit* a, const FightUnit* b) {
        const double da = Distance(from, *a);
        const double db = Distance(from, *b);
        // Comparing addresses works as a tie-break because the pointers all lead into the one
        // `units` array. std::sort is not stable, so without it equally distant foes could come
        // out in either order.
        return da < db || (da == db && a < b);
    });
    if (foes.size() > count) foes.resize(count);
    return foes;
}

void Fight::Hit(FightUnit& from, FightUnit& target, double scale, json::array& out) {
    // The game's rule: a blow of attack a on defence d deals a x (1 + (a - d) / (a + d)), so
    // defence halves a blow it equals; both zero deal nothing.
    const double blow = from.attack * scale;
    // For a blow of 100, defence 0 gives 200, defence 50 gives 133.3 and defence 100 gives 100.
    // The scale goes in before the formula, so a skill at defence 100 gives 180 x (1 + 80 / 280) =
    // 231.4, more than 1.8 times the plain blow.
    const double sum = blow + target.defence;
    const double softened = sum > 0 ? blow * (1 + (blow - target.defence) / sum) : 0;
    // The critical roll comes before the spread roll; swapping them would change how a fight with
    // the same seed plays out.
    const bool crit = Roll(0, 1) < from.critical;
    const double damage = std::max(
        1.0,
        std::round(softened * Roll(0.9, 1.1) * (crit ? std::max(1.0, from.criticalDamage) : 1)));
    target.hp = std::max(0.0, target.hp - damage);
    from.dealt += static_cast<std::int64_t>(damage);
    target.taken += static_cast<std::int64_t>(damage);
    json::object hit = ActionRecord(target.id, "TakeDamage");
    hit["DamageTake"] = static_cast<std::int64_t>(damage);
    hit["IsCrit"] = crit;
    hit["TeamId"] = target.enemy ? 1 : 0;
    hit["CurrentHp"] = static_cast<std::int64_t>(target.hp);
    hit["CurrentMaxHp"] = static_cast<std::int64_t>(target.maxHp);
    hit["HealPercent"] = target.maxHp > 0 ? target.hp / target.maxHp : 0.0;
    out.push_back(std::move(hit));
    if (target.hp <= 0 && target.alive) {
        target.alive = false;
        target.moving = false;
        out.push_back(ActionRecord(target.id, "Die"));
    }
}

void Fight::Cast(FightUnit& unit, json::array& out) {
    std::vector<FightUnit*> targets = Foes(unit, 3);
    if (targets.empty()) return;
    unit.cooldown = unit.skillCooldown;
    if (!unit.enemy) ++playerCasts;
    json::object skill = ActionRecord(unit.id, "PlaySkill");
    skill["TargetCharacterId"] = targets.front()->id;
    skill["SkillAnimTime"] = 1.2;
    skill["Cooldown"] = unit.skillCooldown;
    skill["AbilityType"] = "Active";
    out.push_back(std::move(skill));
    json::object aoe = ActionRecord(unit.id, "ActiveSkillAoe");
    json::array ids;
    for (const FightUnit* t : targets) ids.push_back(json::value(t->id));
    aoe["MainTargetId"] = targets.front()->id;
    aoe["TargetIds"] = std::move(ids);
    aoe["ProjectileMoveTime"] = 0.3;
    aoe["AbilityType"] = "Active";
    out.push_back(std::move(aoe));
    // The pointers from Foes stay valid because Hit neither adds nor removes units; a fallen one
    // stays in the list with `alive` false.
    for (FightUnit* t : targets) Hit(unit, *t, SkillScale, out);
    FightUnit& first = *targets.front();
    // The stun comes after the blows, so a first target that fell gets none. A new stun replaces
    // what is left of an old one instead of adding to it.
    if (first.alive) {
        first.stun = StunSeconds;
        first.moving = false;
        json::object status = ActionRecord(first.id, "AddStatus");
        status["StatusId"] = StunStatus;
        status["Stack"] = 1;
        out.push_back(std::move(status));
    }
}

bool Fight::PlaySkill(const std::string& id, json::array& out) {
    for (FightUnit& unit : units) {
        if (unit.id != id) continue;
        if (!unit.alive || unit.enemy || unit.cooldown > 0 || unit.stun > 0) return false;
        Cast(unit, out);
        return true;
    }
    return false;
}

void Fight::Step(double dt, json::array& out) {
    if (Over()) return;
    time += dt;
    for (FightUnit& unit : units) {
        if (!unit.alive) continue;
        unit.cooldown = std::max(0.0, unit.cooldown - dt);
        // A stun uses up the whole step, also the one in which it ends: with steps of 0.5 seconds,
        // 1.5 seconds cost three steps. The cooldown above runs on meanwhile, the attack timer
        // does not.
        if (unit.stun > 0) {
            unit.stun -= dt;
            if (unit.stun <= 0) {
                json::object removed = ActionRecord(unit.id, "RemoveStatus");
                removed["StatusId"] = StunStatus;
                out.push_back(std::move(removed));
            }
            continue;
        }
        if (unit.cooldown <= 0 && (unit.enemy || autoPlayers)) {
            Cast(unit, out);
            continue;
        }
        FightUnit* target = Nearest(unit);
        if (target == nullptr) continue;
        const double distance = Distance(unit, *target);
        if (distance > unit.range) {
            // The walk ends at nine tenths of the range, 1.35 for a range of 1.5, so a small shift
            // of the target does not set the unit walking again. The distance is above the range
            // here, so it cannot be a zero divisor.
            const double stepLength = std::min(unit.speed * dt, distance - unit.range * 0.9);
            unit.x += (target->x - unit.x) / distance * stepLength;
            unit.z += (target->z - unit.z) / distance * stepLength;
            if (!unit.moving) {
                unit.moving = true;
                json::object move = ActionRecord(unit.id, "MoveToPosition");
                const double reach = std::max(0.0, distance - unit.range * 0.9);
                move["TargetMove"] = Position(unit.x + (target->x - unit.x) / distance * reach,
                                              unit.z + (target->z - unit.z) / distance * reach);
                move["SpeedRun"] = unit.speed;
                out.push_back(std::move(move));
            }
            continue;
        }
        if (unit.moving) {
            unit.moving = false;
            json::object stop = ActionRecord(unit.id, "StopMove");
            stop["TargetCharacterId"] = target->id;
            out.push_back(std::move(stop));
        }
        // The timer starts at 0, so the first blow falls in the first step within range. The reset
        // does not carry the overshoot: a delay of 1 in steps of 0.3 strikes every fourth step.
        unit.attackTimer -= dt;
        if (unit.attackTimer > 0) continue;
        unit.attackTimer = unit.attackDelay;
        json::object attack = ActionRecord(unit.id, "NormalAttack");
        attack["TargetCharacterId"] = target->id;
        attack["TimeProjectTile"] = unit.range > MeleeRange ? 0.3 : 0.0;
        out.push_back(std::move(attack));
        Hit(unit, *target, 1.0, out);
    }
}

void Fight::RevivePlayers(json::array& out) {
    for (FightUnit& unit : units) {
        // Fallen and living players alike are filled up. Position, cooldown and attack timer stay
        // as they were, and the clock is not turned back.
        if (unit.enemy) continue;
        unit.alive = true;
        unit.hp = unit.maxHp;
        unit.stun = 0;
        json::object heal = ActionRecord(unit.id, "HealHp");
        heal["HealPercent"] = 1.0;
        heal["HealIncrease"] = static_cast<std::int64_t>(unit.maxHp);
        heal["TeamId"] = 0;
        out.push_back(std::move(heal));
    }
}

}  // namespace Velkar::Sandbox
