// The rules of the home screen's lucky spin, a wheel that turns on the device alone: where its
// ten slices stand, how the spin count wraps, what one and ten spins show, the built-in drop
// rates and the two picked heroes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/values/ordered_map.h"
#include "records/summons/lucky_spin_config.h"

namespace Velkar::LuckySpinRules {

inline constexpr int kNumberOfReward = 10;
inline constexpr int kMaxAmountSpin = 30;
inline constexpr int kMaxPicks = 2;
// Picked heroes are shown with a star count drawn from this range.
inline constexpr int kMinPickStar = 5;
inline constexpr int kMaxPickStar = 9;

// The slice table of the screen; rows that do not read are left out.
std::vector<LuckySpinConfig> ParseSlices(std::string_view json);
// The item of a slice: its reward text up to the first "-".
std::string ItemIdOf(const LuckySpinConfig& row);
// -90, -54, ... 234 degrees: one slice every 36 degrees from the top.
std::vector<float> SliceAngles();
glm::vec2 SlicePosition(float radius, float angleDegrees, glm::vec2 offset);
// The spin count once `added` spins are counted: past the bar's end it starts again, once.
int AddSpins(int current, int added, int max = kMaxAmountSpin);
// A slice shows its row's id as its amount; a spin's reward is "10" and the id, read as a
// number (the row of id 7 gives 107). The wheel grants nothing, so these are only shown.
int SliceAmount(const LuckySpinConfig& row);
int SpinAmount(const LuckySpinConfig& row);
// Ten spins show every row once, in row order.
Engine::OrderedMap<std::string, float> TenSpinRewards(const std::vector<LuckySpinConfig>& rows);
Engine::OrderedMap<std::string, float> OneSpinReward(const LuckySpinConfig& row);

// One row of the shown drop rates.
struct ProbabilityRow {
    std::string itemId;
    int amount = 0;
    std::string nameKey;  // empty when the detail names nothing
    std::string rate;     // "15 %"
};
// The built-in rows, in the order shown.
std::vector<ProbabilityRow> ProbabilityRows();
ProbabilityRow ParseProbability(std::string_view reward, std::string_view detail);

// The stars a picked hero's card shows: up to five yellow, pink from six (star - 5 of them).
struct StarView {
    int count = 0;
    bool pink = false;
};
StarView StarsOf(int star);
// Adds a pick; with two picks already, the oldest goes first.
void Pick(std::vector<std::string>& picks, const std::string& heroId);

}  // namespace Velkar::LuckySpinRules
