/*
 * Pure helpers behind the lucky spin popup: they parse the slice table, place the slices, wrap the
 * spin count and build the shown rewards and drop rates. Paired text such as an item and its
 * amount is cut by SplitDash, and a number that does not parse becomes 0. Nothing here keeps
 * state; the caller owns the rows, the count and the picks.
 */
#include "summons/lucky/lucky_spin_rules.h"

#include <cmath>
#include <numbers>

#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/values/number.h"

namespace Velkar::LuckySpinRules {

namespace {

constexpr float kFirstAngle = -90;
constexpr float kAngleStep = 36;
constexpr float kFullTurn = 360;

// The drop rates the screen shows: a reward (item and amount) and a detail (name key and rate).
constexpr std::pair<std::string_view, std::string_view> kRates[] = {
    {"CUR1-5000", "TOOLTIP_NAME_CUR1-5"},    {"ITEM014-1", "TOOLTIP_NAME_ITEM014-15"},
    {"ITEM017-1", "TOOLTIP_NAME_ITEM017-1"}, {"ITEM015-1", "TOOLTIP_NAME_ITEM015-20"},
    {"ITEM020-2", "TOOLTIP_NAME_ITEM020-9"}, {"CUR6-10000", "TOOLTIP_NAME_CUR6-20"},
    {"ITEM016-2", "TOOLTIP_NAME_ITEM016-5"}, {"ITEM018-1", "TOOLTIP_NAME_ITEM018-5"},
    {"ITEM019-2", "TOOLTIP_NAME_ITEM019-5"}, {"ITEM023-2", "TOOLTIP_NAME_ITEM023-5"},
};

// Cuts at the first dash; without one the second part is empty. Both parts are views into `text`
// and must not outlive it.
std::pair<std::string_view, std::string_view> SplitDash(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return {text, {}};
    return {text.substr(0, dash), text.substr(dash + 1)};
}

}  // namespace

std::vector<LuckySpinConfig> ParseSlices(std::string_view json) {
    try {
        return Engine::FromJson<std::vector<LuckySpinConfig>>(json);
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::General, "lucky spin slices unreadable: {}",
                           error.what());
        // An exception costs the whole table, and a wheel built from the empty list has no slices.
        return {};
    }
}

std::string ItemIdOf(const LuckySpinConfig& row) {
    return std::string(SplitDash(row.rewards).first);
}

std::vector<float> SliceAngles() {
    std::vector<float> angles;
    // The 90 cancels kFirstAngle, so the tested value runs from 0 to 324 and stops at 360: ten
    // angles, with no second slice on top of the first.
    for (float angle = kFirstAngle; angle + 90 < kFullTurn; angle += kAngleStep) {
        angles.push_back(angle);
    }
    return angles;
}

glm::vec2 SlicePosition(float radius, float angleDegrees, glm::vec2 offset) {
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180.0F;
    return {radius * std::cos(radians) + offset.x, radius * std::sin(radians) + offset.y};
}

int AddSpins(int current, int added, int max) {
    int count = current + added;
    // Taking max off once is enough while current is below max and added is at most max: 25 + 10
    // gives 5, 20 + 10 gives 0.
    if (count >= max) count -= max;
    return count;
}

int SliceAmount(const LuckySpinConfig& row) {
    return Engine::ParseInt32(row.id).value_or(0);
}

int SpinAmount(const LuckySpinConfig& row) {
    // The id is joined as text, not added: id 10 gives 1010.
    return Engine::ParseInt32("10" + row.id).value_or(0);
}

Engine::OrderedMap<std::string, float> OneSpinReward(const LuckySpinConfig& row) {
    Engine::OrderedMap<std::string, float> rewards;
    rewards[ItemIdOf(row)] = static_cast<float>(SpinAmount(row));
    return rewards;
}

Engine::OrderedMap<std::string, float> TenSpinRewards(const std::vector<LuckySpinConfig>& rows) {
    Engine::OrderedMap<std::string, float> rewards;
    for (const LuckySpinConfig& row : rows) {
        // Keyed by item, so two rows of one item leave a single entry with the later row's amount.
        rewards[ItemIdOf(row)] = static_cast<float>(SpinAmount(row));
    }
    return rewards;
}

// CUR1-5000 with TOOLTIP_NAME_CUR1-5 gives item CUR1, amount 5000, key TOOLTIP_NAME_CUR1 and rate
// "5 %".
ProbabilityRow ParseProbability(std::string_view reward, std::string_view detail) {
    const auto [itemId, amount] = SplitDash(reward);
    const auto [name, rate] = SplitDash(detail);
    return {std::string(itemId), Engine::ParseInt32(amount).value_or(0), std::string(name),
            std::string(rate) + " %"};
}

std::vector<ProbabilityRow> ProbabilityRows() {
    std::vector<ProbabilityRow> rows;
    for (const auto& [reward, detail] : kRates) rows.push_back(ParseProbability(reward, detail));
    return rows;
}

StarView StarsOf(int star) {
    constexpr int kPinkFrom = 6;
    if (star < kPinkFrom) return {star, false};
    // Star 6 gives one pink star, star 9 gives four.
    return {star - 5, true};
}

void Pick(std::vector<std::string>& picks, const std::string& heroId) {
    // Dropping before adding keeps the list within kMaxPicks. Ids are not compared, so one hero
    // can hold both places.
    if (static_cast<int>(picks.size()) >= kMaxPicks) picks.erase(picks.begin());
    picks.push_back(heroId);
}

}  // namespace Velkar::LuckySpinRules
