/*
 * Turns breeding config rows and hero records into answers for the screens: who may pair, at what
 * cost and odds, and what an egg or box stack shows. Config lists arrive as text such as
 * "a-1;b-2", which one splitter cuts up for the star, cost and rate readers. A hero's star selects
 * its group and the group selects the row, so the order of the rows is part of the rules. Nothing
 * is kept between calls, and only TakeFromStack changes its arguments.
 */
#include "summons/breed/breed_rules.h"

#include <algorithm>
#include <cmath>

#include "core/progress/progress_utils.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "records/heroes/hero_save.h"
#include "records/summons/breed_config.h"
#include "records/summons/summon_save.h"

namespace Velkar::BreedRules {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kSecondsPerHour = 3'600;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr float kMsPerHour = 3'600'000.0F;

// The parts are views into `text`, so they must not outlive it. Empty parts are kept: "3;4;" gives
// "3", "4" and "", and an empty text gives one empty part, which the readers below have to skip.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Null stands for both a group outside the table and an empty reference, so callers need one
// check.
const BreedBoxConfig* RowOf(const std::vector<Engine::Ref<BreedBoxConfig>>& rows, int group) {
    if (group < 0 || group >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(group)].TryGet();
}

}  // namespace

int GroupOfStar(int star) {
    return (star - 1) / 2;
}

bool CanBreed(const InventoryCharacterCard& hero) {
    return hero.breedTimes < kMaxBreedTimes && hero.level >= kMinBreedLevel;
}

std::vector<int> StarRequire(const BreedBoxConfig& row) {
    std::vector<int> stars;
    for (std::string_view part : SplitAt(row.starRequire, ';')) {
        if (const auto star = Engine::ParseInt32(part)) stars.push_back(*star);
    }
    return stars;
}

// The row comes from the other hero's star, not from `star`. With another hero of star 4, (4 - 1)
// / 2 picks row 1, and `star` must be in that row's list. A missing row lets nobody join.
bool StarFits(int star, const InventoryCharacterCard* other,
              const std::vector<Engine::Ref<BreedBoxConfig>>& rows) {
    if (other == nullptr) return true;
    const BreedBoxConfig* row = RowOf(rows, GroupOfStar(other->star));
    if (row == nullptr) return false;
    const std::vector<int> allowed = StarRequire(*row);
    return std::find(allowed.begin(), allowed.end(), star) != allowed.end();
}

Engine::OrderedMap<std::string, float> CostOf(const BreedBoxConfig& row) {
    Engine::OrderedMap<std::string, float> costs;
    for (std::string_view entry : SplitAt(row.cost, ';')) {
        const std::size_t dash = entry.find('-');
        // A malformed entry is left out instead of being listed at a cost of 0.
        if (dash == std::string_view::npos) continue;
        const auto amount = Engine::ParseInt32(entry.substr(dash + 1));
        if (!amount) continue;
        costs[std::string(entry.substr(0, dash))] = static_cast<float>(*amount);
    }
    return costs;
}

// The first entry with the name decides, and the comparison is case-sensitive, so `grade` must be
// spelled as in the row.
int RateOf(const BreedBoxConfig& row, std::string_view grade) {
    for (std::string_view entry : SplitAt(row.percenType, ';')) {
        const std::size_t dash = entry.find('-');
        if (dash == std::string_view::npos || entry.substr(0, dash) != grade) continue;
        return Engine::ParseInt32(entry.substr(dash + 1)).value_or(0);
    }
    return 0;
}

// The number of past breedings is the row index, so row 0 is for a hero never bred.
int ExtraRate(const std::vector<Engine::Ref<DropBoxX2Config>>& rows, int breedTimes) {
    if (breedTimes < 0 || breedTimes >= static_cast<int>(rows.size())) return 0;
    const DropBoxX2Config* row = rows[static_cast<std::size_t>(breedTimes)].TryGet();
    return row ? row->dropsRateExtra : 0;
}

float PairExtraRate(const std::vector<Engine::Ref<DropBoxX2Config>>& rows, int firstTimes,
                    int secondTimes) {
    return static_cast<float>(ExtraRate(rows, firstTimes) + ExtraRate(rows, secondTimes)) * 0.5F;
}

std::vector<Engine::Ref<InventoryCharacterCard>> Candidates(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& owned,
    const InventoryCharacterCard* first, const InventoryCharacterCard* second, int slot,
    const std::vector<std::string>& totemHeroes,
    const std::vector<Engine::Ref<BreedBoxConfig>>& rows) {
    const InventoryCharacterCard* other = slot == 0 ? second : first;
    std::vector<Engine::Ref<InventoryCharacterCard>> list;
    for (const auto& hero : owned) {
        if (!hero || !CanBreed(*hero) || !StarFits(hero->star, other, rows)) continue;
        // Both slots are excluded, so the hero already in the slot being filled is not offered
        // again.
        if ((first && first->genId == hero->genId) || (second && second->genId == hero->genId))
            continue;
        if (std::find(totemHeroes.begin(), totemHeroes.end(), hero->genId) != totemHeroes.end())
            continue;
        list.push_back(hero);
    }
    return list;
}

float UnlockFee(std::int64_t remainingMs, const LockingEggBoxConfig& config) {
    const float hours = static_cast<float>(remainingMs) / kMsPerHour;
    // This also keeps a zero unit out of the division below. The base fee is dropped here too.
    if (hours <= 0 || config.unitVelkPerHour <= 0) return 0;
    // With 2.5 hours left, a unit of 2 hours, a cost of 10 and a base fee of 5, ceil(1.25) is 2
    // units and the fee is 25.
    const float units = std::ceil(hours / static_cast<float>(config.unitVelkPerHour));
    return units * static_cast<float>(config.cost) + static_cast<float>(config.baseFee);
}

std::string EggCountdown(std::int64_t remainingMs) {
    // Whole seconds only, so 999 ms already counts as time up. 93,784,000 ms is 93,784 s, which
    // splits into 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::int64_t seconds = remainingMs / kMsPerSecond;
    if (seconds <= 0) return {};
    return Engine::FormatText("{0:D2}d:{1:D2}:{2:D2}:{3:D2}", seconds / kSecondsPerDay,
                              seconds % kSecondsPerDay / kSecondsPerHour,
                              seconds % kSecondsPerHour / kSecondsPerMinute,
                              seconds % kSecondsPerMinute);
}

int GradeIndex(std::string_view type) {
    for (std::size_t i = 0; i < std::size(kGrades); ++i) {
        if (kGrades[i] == type) return static_cast<int>(i);
    }
    return -1;
}

std::string GradeOf(const ItemBox& stack) {
    if (!stack.box || !stack.box->typeBoxResponseDto) return {};
    return stack.box->typeBoxResponseDto->type;
}

int LitStars(int star) {
    return Utilities::FixNumberStarView(star);
}

// The count changes in the shared record, so other lists holding this stack see it too. `stack`
// must not refer to an element of `stacks`, because the removal shifts elements while it still
// compares against `stack`.
void TakeFromStack(std::vector<Engine::Ref<ItemBox>>& stacks, const Engine::Ref<ItemBox>& stack,
                   int opened) {
    if (!stack) return;
    stack->numberBox -= opened;
    if (stack->numberBox > 0) return;
    stacks.erase(std::remove_if(stacks.begin(), stacks.end(),
                                [&](const auto& kept) { return kept.TryGet() == stack.TryGet(); }),
                 stacks.end());
}

}  // namespace Velkar::BreedRules
