/*
 * Computes a stat at a level and star, and combat power from final stats, through functions given
 * to Bind or through defaults that read the battle configuration. Both public methods look at the
 * hooks on every call, so a new binding counts from the next call on, and each falls back to its
 * default by itself when its hook is empty. The default stat fixes a star multiplier first and
 * then climbs level by level.
 */
#include "services/battle_model/stat_formulas.h"

#include <map>

#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {
namespace {

struct Bound {
    std::function<float(int, int, int, float)> statByLevel;
    std::function<std::int64_t(float, float, float)> combatPower;
};
// The static is built on the first call, so Bind also works while other static objects are still
// being initialised.
Bound& Hooks() {
    static Bound bound;
    return bound;
}

// Drops blanks at both ends and one leading plus before parsing, so " +12 " is read as "12".
std::optional<int> LenientInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return Engine::ParseInt32(text);
}

// Adds the increases of all rows at or below the star to one base multiplier: increases of 0.1 and
// 0.2 for stars 1 and 2 on a base of 1 give 1.3 at star 2.
float StarMultiplier(const ConfigAll& config, int star) {
    double sum = 0;
    const auto& limits = RowsOf(config.LevelLimit);
    for (const auto& row : limits) {
        if (row && row->star <= star) sum += row->additionalIncrease;
    }
    float base = 1.0F;
    if (const auto row = FindRow(config.LevelLimitRef, star)) {
        // A star without a reference row keeps base 1 unless it lies past the last limit row. That
        // row is taken as the highest star, so the table must be in star order.
        base = row->baseMultiplier;
    } else if (!limits.empty() && limits.back() && star > limits.back()->star) {
        base = limits.back()->baseMultiplier;
    }
    return static_cast<float>(sum) + base;
}

float DefaultStatByLevel(int baseStat, int level, int star, float growth) {
    const ConfigAll* config = BattleData::TryConfig();
    const float m = config ? StarMultiplier(*config, star) : 1.0F;
    if (level <= 1) return static_cast<float>(baseStat) * m;
    // Keyed by level, so when rows overlap the later one replaces the earlier; their additions are
    // not summed.
    std::map<int, float> factors;
    if (config) {
        for (const auto& row : RowsOf(config->MultiStatLevelUpConfig)) {
            if (!row || row->type.empty()) continue;
            if (row->type == "Range") {
                // A range needs exactly one dash and includes both ends: "10-12" sets levels 10,
                // 11 and 12. Other shapes are skipped without an error.
                const auto dash = row->data.find('-');
                if (dash == std::string::npos || row->data.find('-', dash + 1) != std::string::npos)
                    continue;
                const auto a = LenientInt(std::string_view(row->data).substr(0, dash));
                const auto b = LenientInt(std::string_view(row->data).substr(dash + 1));
                if (!a || !b) continue;
                for (int k = *a; k <= *b; ++k) factors[k] = row->applyAddition;
            } else if (row->type == "Single") {
                if (const auto n = LenientInt(row->data)) factors[*n] = row->applyAddition;
            }
        }
    }
    float v = static_cast<float>(baseStat) * m;
    const float g = growth * m;
    // Growth is added before the level's boost multiplies the whole running value, so the order
    // matters. Base 100, growth 10, multiplier 1 and an addition of 0.5 at level 2 give 110, then
    // 165, then 175 at level 3.
    for (int k = 2; k <= level; ++k) {
        v = g + v;
        if (const auto found = factors.find(k); found != factors.end()) v = v * (found->second + 1);
    }
    return v;
}

std::int64_t DefaultCombatPower(float attack, float maxHp, float defence) {
    const ConfigAll* config = BattleData::TryConfig();
    const GameplayConfig* weights =
        config && config->GameplayConfig ? config->GameplayConfig.TryGet() : nullptr;
    // Without weights there is nothing to compute, and the power reads 0.
    if (!weights) return 0;
    const float a = weights->atkCPModifier * attack;
    float s = a + weights->hpCPModifier * maxHp;
    s = s + weights->defCPModifier * defence;
    return Engine::RoundHalfEven64(static_cast<double>(s));
}

}  // namespace

float StatFormulas::StatByLevel(int baseStat, int level, int star, float growth) {
    if (Hooks().statByLevel) return Hooks().statByLevel(baseStat, level, star, growth);
    return DefaultStatByLevel(baseStat, level, star, growth);
}

std::int64_t StatFormulas::FormalCombatPower(float attack, float maxHp, float defence) {
    if (Hooks().combatPower) return Hooks().combatPower(attack, maxHp, defence);
    return DefaultCombatPower(attack, maxHp, defence);
}

// Replaces both hooks together; passing an empty function brings that default back.
void StatFormulas::Bind(std::function<float(int, int, int, float)> statByLevel,
                        std::function<std::int64_t(float, float, float)> combatPower) {
    Hooks() = {std::move(statByLevel), std::move(combatPower)};
}

}  // namespace Velkar
