/*
 * Reckons the fighting stats of heroes and the combat power that follows from them, out of the
 * configuration tables and an account's save. TeamStats is the centre: it gathers team buffs and
 * shared bonuses, adds each hero's own bonuses, and lets StatsOf add gear and apply the sums to
 * the hero's base at its level and star. Two lists travel through all of this, `plus` for flat
 * amounts and `percent` for fractions of the base. PowerOf then weighs the finished stats into one
 * number. BonusesOf and GearOfCard prepare the inputs from saved data.
 */
#include "sandbox/battle/power.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include <boost/json/array.hpp>

#include "sandbox/core/json_util.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// The stats the power reads, numbered as the client numbers them.
enum Stat : int {
    // The values double as positions in the name list of BattleStat, so a number changed here must
    // still match the place of its name there.
    Attack = 0,
    Defence = 1,
    Critical = 2,
    CriticalDamage = 3,
    HpPercent = 5,
    MaxHp = 7,
    AttackRate = 9,
};

// A stat list by stat number. Sums are taken in float, one addition per entry in list order,
// as the client adds them; adding a stat that is absent counts it 0.
using Stats = std::map<int, float>;

// Looks up without inserting, so reading an absent stat leaves the list as it was.
float Of(const Stats& stats, int stat) {
    const auto found = stats.find(stat);
    return found == stats.end() ? 0.0F : found->second;
}

// Float addition is not associative, so regrouping or reordering the calls of this function can
// change the last digits of a stat and, through rounding, the power.
void AddInto(Stats& into, const Stats& from) {
    for (const auto& [stat, value] : from) into[stat] += value;
}

const json::array* Rows(const json::object& config, std::string_view table) {
    const json::value* rows = config.if_contains(table);
    return rows != nullptr && rows->is_array() ? &rows->get_array() : nullptr;
}

// The first matching row wins. The result points into `config` and is null for a missing table as
// well as for a missing row, so callers make one check for both.
const json::object* Row(const json::object& config, std::string_view table, std::string_view key,
                        std::string_view id) {
    if (const json::array* rows = Rows(config, table)) {
        for (const auto& row : *rows)
            if (row.is_object() && TextOf(row.get_object(), key) == id) return &row.get_object();
    }
    return nullptr;
}

float FloatOf(const json::object& row, std::string_view key) {
    return static_cast<float>(NumberOf(row, key, 0));
}

std::optional<int> IntText(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12a", " 12", "+12" and an empty
    // text give nothing. A leading minus is accepted.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

// Each character of `separators` cuts by itself, so "a; b" split on "; " gives "a", an empty piece
// and "b". An empty text gives one empty piece. The pieces are views into `text`, which must
// outlive them.
std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The loop runs one past the last character so that the final piece, which no separator ends,
    // is also taken.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// Stat lists come in two spellings: the equipment one ("Attack", "Defense", "Hp", or the
// number of the name in that list) and the battle one (the client's stat names, where
// "HpPercent" reads as hit points).
std::optional<int> EquipmentStat(std::string_view name) {
    constexpr std::pair<std::string_view, int> names[] = {
        {"Attack", Attack},     {"Defense", Defence},
        {"Critical", Critical}, {"CriticalDamage", CriticalDamage},
        {"Hp", MaxHp},          {"AttackRate", AttackRate}};
    for (const auto& [text, stat] : names)
        if (text == name) return stat;
    // A number here is a position in this list, not a stat number: "4" means Hp and gives 7, "5"
    // means AttackRate and gives 9, and "6" gives nothing.
    if (const auto number = IntText(name); number && *number >= 0 && *number < 6)
        return names[*number].second;
    return {};
}

std::optional<int> BattleStat(std::string_view name) {
    constexpr std::string_view names[] = {"Attack",
                                          "Defence",
                                          "Critical",
                                          "CriticalDamage",
                                          "DelayAttack",
                                          "HpPercent",
                                          "Cooldown",
                                          "MaxHp",
                                          "CurrentHp",
                                          "AttackRate",
                                          "DeltaCriticalDamage",
                                          "DeltaAttackRate"};
    std::optional<int> stat;
    for (size_t i = 0; i < std::size(names); ++i)
        if (names[i] == name) stat = static_cast<int>(i);
    // Only a text that is no known name is tried as a number, and that number is taken as the stat
    // itself, with no upper bound.
    if (!stat) stat = IntText(name);
    // Both "HpPercent" and "5" end as 7, so StatsOf finds them when it asks for MaxHp.
    if (stat && *stat == HpPercent) stat = MaxHp;
    return stat;
}

// Reads a list such as "Attack-10; Hp-200" into {0: 10, 7: 200} with equipment names. A stat named
// twice is summed, so "Attack-10;Attack-5" gives 15. An entry with an unknown name, no value or an
// unreadable value is skipped and the rest still counts.
Stats StatList(const json::object& row, std::string_view key, bool equipmentNames) {
    Stats stats;
    // The text needs a name of its own, since the pieces and parts below are views into it.
    const std::string text = TextOf(row, key);
    for (const std::string_view piece : SplitOn(text, "; ")) {
        if (piece.empty()) continue;
        const auto parts = SplitOn(piece, "- ");
        if (parts.size() < 2) continue;
        const auto stat = equipmentNames ? EquipmentStat(parts[0]) : BattleStat(parts[0]);
        float value = 0;
        // Only the start of the part has to be a number, as `end` is not checked: "0.1x" counts as
        // 0.1.
        const auto [end, error] =
            std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), value);
        if (!stat || error != std::errc()) continue;
        stats[*stat] += value;
    }
    return stats;
}

// ---- Base stats ------------------------------------------------------------------------------

float StarMultiplier(const json::object& config, int star) {
    const json::array* rows = Rows(config, "LevelLimit");
    if (rows == nullptr || rows->empty()) return 1.0F;
    double increase = 0;
    std::optional<float> own;
    for (const auto& value : *rows) {
        if (!value.is_object()) continue;
        const json::object& row = value.get_object();
        const auto rowStar = static_cast<int>(IntOf(row, "star"));
        if (rowStar <= star) increase += FloatOf(row, "additionalIncrease");
        // If two rows name the same star, the first gives the base multiplier, while the increases
        // of both are counted.
        if (rowStar == star && !own) own = FloatOf(row, "baseMultiplier");
    }
    float base = 1.0F;
    if (own) {
        // A star beyond the last row keeps that row's base: in the example above star 5 gives 0.3
        // + 2 = 2.3. The last row is taken for the highest star, so the table has to be in rising
        // order. A star missing elsewhere keeps the base 1.
        base = *own;
    } else if (rows->back().is_object() &&
               star > static_cast<int>(IntOf(rows->back().get_object(), "star"))) {
        base = FloatOf(rows->back().get_object(), "baseMultiplier");
    }
    return static_cast<float>(increase) + base;
}

std::map<int, float> LevelFactors(const json::object& config) {
    std::map<int, float> factors;
    const json::array* rows = Rows(config, "MultiStatLevelUpConfig");
    if (rows == nullptr) return factors;
    // IntText refuses blanks and a plus sign, so both are taken off first: " +20 " reads as 20.
    const auto lenient = [](std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        return IntText(text);
    };
    for (const auto& value : *rows) {
        if (!value.is_object()) continue;
        const json::object& row = value.get_object();
        const std::string type = TextOf(row, "type");
        const std::string data = TextOf(row, "data");
        const float factor = FloatOf(row, "applyAddition");
        if (type == "Range") {
            const auto pieces = SplitOn(data, "-");
            if (pieces.size() != 2) continue;
            const auto from = lenient(pieces[0]);
            const auto to = lenient(pieces[1]);
            if (!from || !to) continue;
            // Both ends belong to the range, and a later row overwrites an earlier one: a Range of
            // 1-10 followed by a Single 10 leaves level 10 with the factor of the Single row.
            for (int level = *from; level <= *to; ++level) factors[level] = factor;
        } else if (type == "Single") {
            if (const auto level = lenient(data)) factors[*level] = factor;
        }
    }
    return factors;
}

// A base stat at a level and star: the starred base, then the starred growth once a level,
// with the level table's multipliers where it names a level.
float StatAt(float base, float growth, int level, float starMultiplier,
             const std::map<int, float>& factors) {
    // With base 100, growth 10, star multiplier 1.5 and a factor of 0.1 at level 3, the value goes
    // 150, 165, then (165 + 15) x 1.1 = 198. A factor thus multiplies all that was gathered up to
    // its level, and growth after it is added unmultiplied.
    float value = base * starMultiplier;
    const float step = growth * starMultiplier;
    // Level 1 is the starred base alone, so a factor for level 1 has no effect. The float
    // additions are made level by level; a single multiplication by the level could round
    // differently.
    for (int k = 2; k <= level; ++k) {
        value = step + value;
        if (const auto factor = factors.find(k); factor != factors.end())
            value = value * (factor->second + 1);
    }
    return value;
}

// ---- Gear ------------------------------------------------------------------------------------

void AddPiece(const json::object& config, const json::object& hero, const PowerGear& piece,
              Stats& plus, Stats& percent) {
    const json::object* row = Row(config, "EquipmentConfigP3", "equipmentId", piece.equipmentId);
    if (row == nullptr) return;
    const Stats listStats = StatList(*row, "listStats", true);
    const Stats perLevel = StatList(*row, "statPerLevel", true);
    Stats flat;
    // The growth is a share of the piece's own base: base 100 with 0.1 per level at level 5 gives
    // 100 + 10 x 5 = 150. A stat that appears only in `perLevel` adds nothing.
    for (const auto& [stat, base] : listStats)
        flat[stat] += base + (base * Of(perLevel, stat)) * static_cast<float>(piece.level);
    Stats extra;
    const std::string typeBonus = TextOf(*row, "typeBonus");
    const std::string race = TextOf(hero, "race");
    // `bonusFaction` is a position in this list, so the order matters. The range check has to
    // stand before the lookup, because -1 is the value GearOfCard stores when the card names no
    // faction.
    constexpr std::string_view races[] = {"Machine", "Beast", "Human", "Transcended", "Immortal"};
    const bool factionMatch =
        piece.bonusFaction >= 0 && piece.bonusFaction < 5 && races[piece.bonusFaction] == race;
    const bool heroMatch =
        !piece.bonusHero.empty() && piece.bonusHero == TextOf(hero, "followerId");
    if (typeBonus == "Faction" && factionMatch) {
        const json::array* gameplay = Rows(config, "GameplayConfig");
        const float buff =
            gameplay != nullptr && !gameplay->empty() && gameplay->front().is_object()
                ? FloatOf(gameplay->front().get_object(), "equipmentRaceBuff")
                : 0.0F;
        // The race buff is taken from the base values, not the levelled ones: with a buff of 0.3
        // the piece above gains 30 and ends at 180, not at 195.
        for (const auto& [stat, value] : listStats) flat[stat] += buff * value;
        extra = StatList(*row, "multiStats", true);
    } else if (typeBonus == "Hero" && heroMatch) {
        // A piece made for one hero gives its extra stats but no race buff.
        extra = StatList(*row, "multiStats", true);
    }
    AddInto(plus, flat);
    AddInto(percent, extra);
}

// Sums one normal step for each level from 0 to `level`, and the special step on top at the levels
// listed. Level 10 with 0.01 normal and 0.05 special at "5;10" gives 11 x 0.01 + 2 x 0.05 = 0.21.
Stats SignatureBonus(const json::object& config, std::string_view id, int level) {
    Stats total;
    const json::object* row = Row(config, "SignatureSystemConfig", "id", id);
    if (row == nullptr) return total;
    const Stats normal = StatList(*row, "defaultBonus", true);
    const Stats special = StatList(*row, "specialBonus", true);
    std::vector<int> specialLevels;
    const std::string levels = TextOf(*row, "requireLevelBonus");
    for (const std::string_view entry : SplitOn(levels, ";"))
        if (const auto at = IntText(entry)) specialLevels.push_back(*at);
    // Level 0 counts as a step, so a signature at level 0 already gives one normal bonus, and a
    // negative level is treated as 0.
    for (int at = 0; at <= std::max(level, 0); ++at) {
        Stats step = normal;
        if (std::find(specialLevels.begin(), specialLevels.end(), at) != specialLevels.end())
            AddInto(step, special);
        AddInto(total, step);
    }
    return total;
}

Stats ArtifactBonus(const json::object& config, std::string_view id, int level) {
    Stats stats;
    const json::object* row = Row(config, "ArtifactConfig", "artifactId", id);
    if (row == nullptr) return stats;
    // Level 0 already gives one share: 0.02 per level at level 4 makes 0.02 x 5 = 0.1.
    for (const auto& [stat, value] : StatList(*row, "statPerLevel", true))
        stats[stat] = value * static_cast<float>(level + 1);
    return stats;
}

// ---- Account bonuses -------------------------------------------------------------------------

Stats ElderPool(const json::object& config, int level) {
    Stats total;
    const json::array* rows = Rows(config, "ElderTreeLevelConfig");
    // At level 0 nothing is given, not even a row for level 0; such a row joins the sum from level
    // 1 on.
    if (level <= 0 || rows == nullptr || rows->empty() || !rows->back().is_object()) return total;
    std::map<int, Stats> byLevel;
    for (const auto& row : *rows)
        if (row.is_object())
            byLevel[static_cast<int>(IntOf(row.get_object(), "level"))] =
                StatList(row.get_object(), "bonusStat", true);
    const json::object& last = rows->back().get_object();
    const int lastLevel = static_cast<int>(IntOf(last, "level"));
    for (int at = 0; at <= std::min(level, lastLevel); ++at)
        if (const auto found = byLevel.find(at); found != byLevel.end())
            AddInto(total, found->second);
    if (level > lastLevel) {
        Stats extra = StatList(last, "bonusStat", true);
        for (auto& [stat, value] : extra) value *= static_cast<float>(level - lastLevel);
        AddInto(total, extra);
    }
    return total;
}

// Unlike the pool, a branch takes the one row of its level, not the sum of the rows below it.
// Beyond the table the last row is used as it is, without being multiplied.
void AddBranch(const json::object& config, int level, Stats& plus, Stats& percent) {
    const json::array* rows = Rows(config, "ElderTreeLevelConfig");
    if (level <= 0 || rows == nullptr || rows->empty() || !rows->back().is_object()) return;
    const json::object* row = &rows->back().get_object();
    if (IntOf(*row, "level") >= level) {
        row = Row(config, "ElderTreeLevelConfig", "level", std::to_string(level));
        if (row == nullptr) return;
    }
    AddInto(plus, StatList(*row, "bonusStatOfBranch", true));
    AddInto(percent, StatList(*row, "percentBonusStatOfBranch", true));
}

// The bonuses every hero of the team gets.
void AddShared(const json::object& config, const AccountBonuses& bonuses, Stats& plus) {
    // An id listed twice counts twice, and one without a row adds nothing.
    for (const std::string& id : bonuses.unionBonusIds)
        if (const json::object* row = Row(config, "UnionBonus", "id", id))
            AddInto(plus, StatList(*row, "detail", true));
    AddInto(plus, ElderPool(config, bonuses.poolLevel));
}

// The bonuses of one hero's reach and race.
void AddOwn(const json::object& config, const AccountBonuses& bonuses, const json::object& hero,
            Stats& plus, Stats& percent) {
    const std::string range = IsRangedReach(NumberOf(hero, "distanceAttack", 0)) ? "Far" : "Close";
    // Guild skills are kept in the bonuses even without a guild, so this check is what switches
    // them off.
    if (bonuses.inGuild) {
        for (const auto& [id, level] : bonuses.guildSkills) {
            const json::object* row = Row(config, "GuildSkillConfig", "id", id);
            if (row == nullptr || TextOf(*row, "range") != range) continue;
            // The row's `range` must equal the hero's reach, and the gain grows with the skill
            // level: 0.01 at level 5 adds 0.05, and level 0 adds nothing.
            for (const auto& [stat, value] : StatList(*row, "statPerLevel", true))
                percent[stat] += value * static_cast<float>(level);
        }
    }
    const auto branch = bonuses.branchLevels.find(TextOf(hero, "race"));
    // A race without a stored branch counts as level 0, for which AddBranch adds nothing.
    AddBranch(config, branch == bonuses.branchLevels.end() ? 0 : branch->second, plus, percent);
}

// ---- One hero --------------------------------------------------------------------------------

HeroStats StatsOf(const json::object& config, const json::object& hero, const PowerHero& info,
                  Stats plus, Stats percent) {
    for (const PowerGear& piece : info.gear.pieces) {
        if (!piece.equipmentId.empty()) AddPiece(config, hero, piece, plus, percent);
    }
    // A signature that is worn but not active adds nothing.
    if (!info.gear.signatureId.empty() && info.gear.signatureActive)
        AddInto(percent, SignatureBonus(config, info.gear.signatureId, info.gear.signatureLevel));
    if (!info.gear.artifactId.empty())
        AddInto(percent, ArtifactBonus(config, info.gear.artifactId, info.gear.artifactLevel));

    const float starMultiplier = StarMultiplier(config, info.star);
    const auto factors = LevelFactors(config);
    const float atk = StatAt(static_cast<float>(IntOf(hero, "attack")),
                             FloatOf(hero, "attackGrowth"), info.level, starMultiplier, factors);
    const float hp = StatAt(static_cast<float>(IntOf(hero, "maxHp")), FloatOf(hero, "hpGrowth"),
                            info.level, starMultiplier, factors);
    const float def = StatAt(static_cast<float>(IntOf(hero, "defence")),
                             FloatOf(hero, "defenceGrowth"), info.level, starMultiplier, factors);
    // The rate is blows per second: a delay of 0.75 and an attack time of 0.25 give 1. If both are
    // 0 the rate is not finite, which PowerOf turns into a power of 0.
    const float rate0 = 1.0F / (FloatOf(hero, "delayAttack") + FloatOf(hero, "attackTime"));
    const float baseRate = 1.0F / (FloatOf(hero, "attackTime") + FloatOf(hero, "delayAttack"));
    const float critical0 = FloatOf(hero, "critical");
    const float criticalDamage0 = FloatOf(hero, "criticalDamage");

    HeroStats stats;
    // Percentages work on the base only, not on the flat bonuses: base 1000, flat 200 and 0.1
    // percent share give 1200 + 100 = 1300, not 1320. The other stats follow the same form.
    stats.attack = (atk + Of(plus, Attack)) + atk * Of(percent, Attack);
    stats.maxHp = (hp + Of(plus, MaxHp)) + hp * Of(percent, MaxHp);
    stats.defence = (def + Of(plus, Defence)) + def * Of(percent, Defence);
    stats.critical = (critical0 + Of(plus, Critical)) + critical0 * Of(percent, Critical);
    stats.criticalDamage = (criticalDamage0 + Of(plus, CriticalDamage)) +
                           criticalDamage0 * Of(percent, CriticalDamage);
    stats.attackRate = (baseRate + Of(plus, AttackRate)) + rate0 * Of(percent, AttackRate);
    // The untouched rate and critical damage go along because PowerOf counts only what was gained
    // over them.
    stats.baseRate = rate0;
    stats.baseCriticalDamage = criticalDamage0;
    return stats;
}

}  // namespace

AccountBonuses BonusesOf(const json::object& config, const Account& account) {
    AccountBonuses bonuses;
    const json::object empty;
    // A missing or wrongly typed member reads as the empty object, so nested lookups chain without
    // checks. The returned reference may lead to the local `empty` and must not leave this
    // function.
    const auto objectAt = [&empty](const json::object& from,
                                   std::string_view key) -> const json::object& {
        const json::value* member = from.if_contains(key);
        return member != nullptr && member->is_object() ? member->get_object() : empty;
    };
    const auto arrayAt = [](const json::object& from, std::string_view key) -> const json::array* {
        const json::value* member = from.if_contains(key);
        return member != nullptr && member->is_array() ? &member->get_array() : nullptr;
    };
    const json::object& guild = objectAt(account.save, "guild");
    bonuses.inGuild = !TextOf(guild, "guildId").empty();
    if (const json::array* skills = arrayAt(guild, "guildSkills")) {
        for (const auto& skill : *skills)
            if (skill.is_object())
                bonuses.guildSkills.emplace_back(
                    TextOf(skill.get_object(), "id"),
                    static_cast<int>(IntOf(skill.get_object(), "level")));
    }
    // The elder tree: the pool row ("All") and one branch row per race.
    const json::array* levels = arrayAt(objectAt(account.save, "progress"), "elderTrees");
    // A tree that the save does not hold is at level 0.
    const auto levelOf = [levels](const std::string& id) {
        if (levels != nullptr)
            for (const auto& entry : *levels)
                if (entry.is_object() && TextOf(entry.get_object(), "id") == id)
                    return static_cast<int>(IntOf(entry.get_object(), "level"));
        return 0;
    };
    if (const json::array* rows = Rows(config, "ElderTreeConfig")) {
        for (const auto& value : *rows) {
            if (!value.is_object()) continue;
            const json::object& row = value.get_object();
            if (TextOf(row, "type") == "All") {
                bonuses.poolLevel = levelOf(TextOf(row, "id"));
            } else {
                // Rows of a type other than "All" are stored under their race, the key by which
                // AddOwn looks up the branch.
                bonuses.branchLevels[TextOf(row, "race")] = levelOf(TextOf(row, "id"));
            }
        }
    }
    // Union combos: each activated step of a combo adds that step's bonus.
    const json::object& kept = objectAt(account.features, "union");
    if (const json::array* combos = Rows(config, "UnionCombo")) {
        for (const auto& value : *combos) {
            if (!value.is_object()) continue;
            const json::object& combo = value.get_object();
            const json::array* activated =
                arrayAt(objectAt(kept, TextOf(combo, "id")), "activated");
            if (activated == nullptr) continue;
            std::vector<std::string_view> steps;
            const std::string stepIds = TextOf(combo, "bonusId");
            for (const std::string_view step : SplitOn(stepIds, ";"))
                if (!step.empty()) steps.push_back(step);
            // Flag i belongs to the i-th non-empty step. With steps "a;b;c" and flags true, false,
            // true, the bonuses a and c are taken; surplus flags or steps are ignored.
            for (size_t i = 0; i < activated->size() && i < steps.size(); ++i)
                if ((*activated)[i].is_bool() && (*activated)[i].get_bool())
                    bonuses.unionBonusIds.emplace_back(steps[i]);
        }
    }
    return bonuses;
}

HeroGear GearOfCard(const json::object& save, std::string_view genId) {
    HeroGear gear;
    const json::value* inventory = save.if_contains("inventory");
    if (inventory == nullptr || !inventory->is_object()) return gear;
    const auto listAt = [&](std::string_view key) -> const json::array* {
        const json::value* member = inventory->get_object().if_contains(key);
        return member != nullptr && member->is_array() ? &member->get_array() : nullptr;
    };
    const json::object* card = nullptr;
    // The search does not stop at a match, so if cards share an id the last one counts.
    if (const json::array* heroes = listAt("heroResponseDtos"))
        for (const auto& hero : *heroes)
            if (hero.is_object() && TextOf(hero.get_object(), "id") == genId)
                card = &hero.get_object();
    if (card == nullptr) return gear;
    if (const json::value* ids = card->if_contains("equipmentCardIds"); ids && ids->is_array()) {
        const json::array* pieces = listAt("equipmentCards");
        for (const auto& id : ids->get_array()) {
            // Pieces are added in the order of the card's ids, which is also the order in which
            // StatsOf sums them. An id without an owned piece is passed over.
            if (!id.is_string() || pieces == nullptr) continue;
            for (const auto& piece : *pieces) {
                if (!piece.is_object() || TextOf(piece.get_object(), "id") != id.get_string())
                    continue;
                const json::object& owned = piece.get_object();
                gear.pieces.push_back({TextOf(owned, "equipmentId"),
                                       static_cast<int>(IntOf(owned, "level")),
                                       static_cast<int>(IntOf(owned, "bonusFaction", -1)),
                                       TextOf(owned, "bonusHero")});
            }
        }
    }
    if (const json::value* signature = card->if_contains("signature");
        signature && signature->is_object()) {
        gear.signatureId = TextOf(signature->get_object(), "id");
        gear.signatureLevel = static_cast<int>(IntOf(signature->get_object(), "level"));
        gear.signatureActive = BoolOf(signature->get_object(), "active");
    }
    // The card holds only a key into the save's artifacts; the id for the configuration and the
    // level come from the entry there. Without that entry the hero wears no artifact.
    if (const std::string artifact = TextOf(*card, "artifactId"); !artifact.empty()) {
        const json::value* artifacts = save.if_contains("artifacts");
        const json::value* owned = artifacts && artifacts->is_object()
                                       ? artifacts->get_object().if_contains(artifact)
                                       : nullptr;
        if (owned != nullptr && owned->is_object()) {
            gear.artifactId = TextOf(owned->get_object(), "artifactId");
            gear.artifactLevel = static_cast<int>(IntOf(owned->get_object(), "level"));
        }
    }
    return gear;
}

boost::json::array TeamBuffBonuses(const boost::json::object& config,
                                   const std::vector<std::string>& buffIds) {
    json::array bonuses;
    for (const std::string& id : buffIds) {
        const json::object* row = Row(config, "TeamBuff", "id", id);
        if (row == nullptr) continue;
        // Battle names are used here, so a list with "HpPercent" goes out as Type 7. Buffs are not
        // merged: two that raise the same stat give two entries.
        for (const auto& [stat, value] : StatList(*row, "stat", false))
            bonuses.push_back(json::object{{"Type", stat}, {"Value", value}});
    }
    return bonuses;
}

std::vector<std::string> TeamBuffIds(const json::object& config,
                                     const std::vector<std::string>& heroIds) {
    std::vector<std::string> races;
    for (const std::string& id : heroIds) {
        if (id.empty()) continue;
        // Empty and unknown ids count for no race.
        if (const json::object* row = Row(config, "FollowerCharacter", "followerId", id))
            races.push_back(TextOf(*row, "race"));
    }
    std::vector<std::string> earned;
    const json::array* rows = Rows(config, "TeamBuff");
    if (rows == nullptr) return earned;
    // Counts per race in the order each race first appears.
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& race : races) {
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [&race](const auto& entry) { return entry.first == race; });
        if (found == counts.end()) {
            counts.emplace_back(race, 1);
        } else {
            ++found->second;
        }
    }
    const auto countOf = [&counts](std::string_view race) {
        for (const auto& entry : counts)
            if (entry.first == race) return entry.second;
        return 0;
    };
    const auto leave = [&counts](std::string_view race) {
        std::erase_if(counts, [race](const auto& entry) { return entry.first == race; });
    };
    // Transcended heroes earn each row whose count they reach, not just the highest: two of them
    // earn the rows for 1 and 2. They then leave the counts and cannot help a race buff.
    if (const int transcended = countOf("Transcended"); transcended > 0) {
        for (const auto& row : *rows) {
            if (row.is_object() && TextOf(row.get_object(), "condition") == "Transcended" &&
                IntOf(row.get_object(), "totalHeroes") <= transcended)
                earned.push_back(TextOf(row.get_object(), "id"));
        }
        leave("Transcended");
    }
    // Immortals join the largest group. Beast 2, Human 2 and Immortal 1, with Beast seen first,
    // become Beast 3 and Human 2, a full house.
    if (const int immortal = countOf("Immortal"); immortal > 0) {
        if (immortal == 1 && races.size() == 1) return earned;
        int largest = 0;
        for (const auto& entry : counts) largest = std::max(largest, entry.second);
        for (auto& entry : counts) {
            // Only the first group of the largest size is treated, so the order of the heroes
            // decides a tie. If that group is Immortal itself, no other race gains.
            if (entry.second == largest) {
                if (entry.first != "Immortal") entry.second += immortal;
                break;
            }
        }
        leave("Immortal");
    }
    const auto has = [&counts](int wanted) {
        return std::any_of(counts.begin(), counts.end(),
                           [wanted](const auto& entry) { return entry.second == wanted; });
    };
    const auto first = [rows](std::string_view condition, int total) -> std::string {
        for (const auto& row : *rows) {
            if (!row.is_object() || TextOf(row.get_object(), "condition") != condition) continue;
            // A full house row is taken whatever its `totalHeroes` says, which is why the call
            // below can pass 0.
            if (condition == "FullHouse" || IntOf(row.get_object(), "totalHeroes") == total)
                return TextOf(row.get_object(), "id");
        }
        return {};
    };
    std::string faction;
    // The cases run from the largest group down and at most one is chosen: five of a race earn the
    // row for 5 and not also those for 4 and 3.
    if (has(5)) {
        faction = first("SameRace", 5);
    } else if (has(4)) {
        faction = first("SameRace", 4);
    } else if (has(3)) {
        faction = has(2) ? first("FullHouse", 0) : first("SameRace", 3);
    }
    if (!faction.empty()) earned.push_back(faction);
    return earned;
}

bool IsRangedReach(double distanceAttack) {
    // Ranged fighters carry a negative distance: -1 and -3 are ranged, while -0.5, 0 and positive
    // values are melee. A missing value is read as 0 by the callers here and so counts as melee.
    return distanceAttack <= -1;
}

std::int64_t PowerOf(const json::object& config, const HeroStats& stats) {
    // Without a usable gameplay row the weights stay 0, and so does the power of finite stats.
    float atkWeight = 0, hpWeight = 0, defWeight = 0, critWeight = 0;
    if (const json::array* gameplay = Rows(config, "GameplayConfig");
        gameplay != nullptr && !gameplay->empty() && gameplay->front().is_object()) {
        const json::object& row = gameplay->front().get_object();
        atkWeight = FloatOf(row, "atkCPModifier");
        hpWeight = FloatOf(row, "hpCPModifier");
        defWeight = FloatOf(row, "defCPModifier");
        critWeight = FloatOf(row, "critCPModifier");
    }
    // Gains in critical damage and attack rate are priced as shares of the weighted attack. With
    // that at 1000, critical damage raised from 1.5 to 1.7 adds 200 and a rate raised from 1 to
    // 1.1 adds 100.
    const float a = atkWeight * stats.attack;
    float sum = a + hpWeight * stats.maxHp;
    sum = sum + defWeight * stats.defence;
    sum = sum + critWeight * stats.critical;
    sum = a * (stats.criticalDamage - stats.baseCriticalDamage) + sum;
    sum = a * (stats.attackRate - stats.baseRate) + sum;
    // In the default rounding mode a half goes to the even number, so 2810.5 gives 2810 and 2811.5
    // gives 2812. The check after it keeps NaN and infinity away from the integer cast, whose
    // result would be undefined.
    const double rounded = std::nearbyint(static_cast<double>(sum));
    return std::isfinite(rounded) ? static_cast<std::int64_t>(rounded) : 0;
}

// The result has one entry per member in team order, so callers may index it by slot. Null
// `bonuses` means that only team buffs and gear count.
std::vector<std::optional<HeroStats>> TeamStats(const json::object& config,
                                                const std::vector<PowerHero>& team,
                                                const AccountBonuses* bonuses, bool teamBuffs) {
    std::vector<std::string> ids;
    for (const PowerHero& hero : team) ids.push_back(hero.heroId);
    Stats plus;
    Stats percent;
    for (const std::string& id :
         teamBuffs ? TeamBuffIds(config, ids) : std::vector<std::string>{}) {
        if (const json::object* row = Row(config, "TeamBuff", "id", id))
            AddInto(percent, StatList(*row, "stat", false));
    }
    if (bonuses != nullptr) AddShared(config, *bonuses, plus);
    std::vector<std::optional<HeroStats>> stats;
    for (const PowerHero& info : team) {
        const json::object* hero =
            info.heroId.empty() ? nullptr
                                : Row(config, "FollowerCharacter", "followerId", info.heroId);
        if (hero == nullptr) {
            // The empty entry holds the place of an empty slot or unknown kind; leaving it out
            // would shift the stats of the heroes behind it.
            stats.emplace_back();
            continue;
        }
        // Each hero starts from a fresh copy of the shared sums, so its own bonuses do not reach
        // the next one.
        Stats heroPlus = plus;
        Stats heroPercent = percent;
        if (bonuses != nullptr) AddOwn(config, *bonuses, *hero, heroPlus, heroPercent);
        stats.emplace_back(
            StatsOf(config, *hero, info, std::move(heroPlus), std::move(heroPercent)));
    }
    return stats;
}

std::int64_t HeroPower(const json::object& config, const PowerHero& hero,
                       const AccountBonuses* bonuses) {
    // Team buffs are off because a hero alone could otherwise earn one, such as a Transcended row
    // for a single hero. A team of one gives exactly one entry, so `front` is valid.
    const auto stats = TeamStats(config, {hero}, bonuses, /*teamBuffs=*/false);
    return stats.front() ? PowerOf(config, *stats.front()) : 0;
}

std::int64_t TeamPower(const json::object& config, const std::vector<PowerHero>& team,
                       const AccountBonuses* bonuses) {
    // Each hero's power is rounded before it is added, as in the Fight constructor: two heroes at
    // 10.4 make 20, not 21.
    std::int64_t total = 0;
    // A kind the tables do not know has no stats and adds nothing.
    for (const auto& stats : TeamStats(config, team, bonuses))
        if (stats) total += PowerOf(config, *stats);
    return total;
}

}  // namespace Velkar::Sandbox
