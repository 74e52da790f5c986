/*
 * Holds the world map's arithmetic and decisions as functions without state of their own: where
 * areas lie along z, how the camera is bounded and eased, how nodes and chests look, and which
 * rewards and unlocks to show. The strip has two parts, short areas first and long ones after, and
 * the position functions all split at the same point. Stages are ids with the area in the
 * thousands, so 3012 is stage 12 of area 3.
 */
#include "campaign/worldmap/world_map_rules.h"

#include <algorithm>
#include <cmath>

#include "core/progress/progress_utils.h"
#include "core/text/compact_parsers.h"
#include "core/util/collections.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"

namespace Velkar::WorldMapRules {
namespace {

constexpr float kShortStripLength = kShortAreas * kAreaModelLength;  // 180
constexpr int kStageIdsPerArea = 1000;
constexpr float kLabelBaseSize = 1.75f;
constexpr float kLabelStep = 0.25f;
constexpr float kLabelSmallest = 1.25f;
constexpr std::size_t kLabelBaseLength = 3;

// The area position of a camera z as a fraction: 2.5 is half-way through the third area.
float AreaFraction(float z) {
    if (z < kShortStripLength) return z / kAreaModelLength;
    return (z - kShortStripLength) / kLongAreaLength + kShortAreas;
}

}  // namespace

// Floor and not a plain cast, so a z just below 0 gives -1 where a cast would give 0.
int AreaIndexOfZ(float z) {
    return static_cast<int>(std::floor(AreaFraction(z)));
}

int AreaNumberShown(float z, int totalArea) {
    // The index counts from 0 and the shown number from 1. The upper bound is at least 1, because
    // clamp needs its bounds in order even when there are no areas.
    return std::clamp(AreaIndexOfZ(z + kOffsetMarker) + 1, 1, std::max(1, totalArea));
}

float AreaStartZ(int index) {
    // At index kShortAreas both formulas give the end of the short strip. AreaLength uses <
    // instead, since the area starting there is already a long one.
    if (index <= kShortAreas) return static_cast<float>(index) * kAreaModelLength;
    return kShortStripLength + static_cast<float>(index - kShortAreas) * kLongAreaLength;
}

float AreaLength(int index) {
    return index < kShortAreas ? kAreaModelLength : kLongAreaLength;
}

int TotalArea(const ConfigAll& config) {
    if (config.WorldMapConfig.empty() || !config.WorldMapConfig.back()) return 0;
    // Relies on the rows being in order of id, as only the last is read: 4040 gives 4 areas.
    return config.WorldMapConfig.back()->id / kStageIdsPerArea;
}

ScrollRect ScrollRectOf(int totalArea) {
    // The camera goes as far as the end of the last area, however many areas there are.
    const float top = totalArea > 0 ? AreaStartZ(totalArea) : 0;
    return {.x = 0, .xMax = 0, .y = 0, .yMax = top};
}

// The rectangle's y and yMax bound the camera's z; the position's own y passes through unchanged.
glm::vec3 ResetPosition(const ScrollRect& rect, glm::vec3 position) {
    position.x = std::clamp(position.x, rect.x, rect.xMax);
    if (position.z <= rect.y) {
        position.z = rect.y;
    } else if (position.z >= rect.yMax) {
        position.z = rect.yMax + kOffsetMarker;
    }
    return position;
}

// A damped spring towards the target. The velocity carries over from call to call, so the caller
// must keep one vector per movement and pass it back each time.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp. A smoothTime of 0.5 makes omega 4, and a deltaTime of
    // 0.25 then x 1: 1 / 2.715 is about 0.368.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 output = target + (change + temp) * exp;
    // Never past the target.
    for (int axis = 0; axis < 3; ++axis) {
        // True when the step went past the target from either side, and also when the axis was
        // already there and did not rise above it. Each axis stops by itself, and its velocity is
        // cleared so it does not swing back.
        if ((target[axis] - current[axis] > 0) == (output[axis] > target[axis])) {
            output[axis] = target[axis];
            velocity[axis] = 0;
        }
    }
    return output;
}

bool IsBossStage(int stage) {
    return stage % kBossEvery == 0;
}

NodeLook NodeLookOf(int stage, int next, int lastCleared) {
    const bool boss = IsBossStage(stage);
    // The next stage is tested first, because it lies beyond lastCleared and would otherwise be
    // drawn as not passed.
    if (stage == next)
        return {boss ? NodeSprite::BossCurrent : NodeSprite::NormalCurrent, boss, false};
    if (lastCleared < stage)
        return {boss ? NodeSprite::BossNotPass : NodeSprite::NormalNotPass, boss, false};
    return {NodeSprite::BossPass, false, true};
}

float NodeLabelSize(const std::string& label) {
    // Converted to float before subtracting, as unsigned sizes would wrap for labels under three
    // characters. Three characters give 1.75, four 1.5, and five or more 1.25.
    const float extra = static_cast<float>(label.size()) - static_cast<float>(kLabelBaseLength);
    return std::clamp(kLabelBaseSize - kLabelStep * extra, kLabelSmallest, kLabelBaseSize);
}

ClaimStatus ChestStatus(int stage, int lastCleared, const std::vector<int>& claimedStages) {
    if (lastCleared < stage) return ClaimStatus::NotClaimable;
    const bool claimed =
        std::find(claimedStages.begin(), claimedStages.end(), stage) != claimedStages.end();
    return claimed ? ClaimStatus::Claimed : ClaimStatus::Claimable;
}

bool CheckNewReward(const User& user, const ConfigAll& config) {
    // Without campaign data the stage is 0, so rows with positive ids are all skipped; without
    // progress nothing counts as claimed.
    const int stage = user.lb ? user.lb->currentAreaStage : 0;
    const std::vector<int> none;
    const auto& claimed = user.progress ? user.progress->rewardClaimedStages : none;
    for (const auto& row : config.WorldMapConfig) {
        if (!row || row->rewardMap.empty() || row->id > stage) continue;
        if (std::find(claimed.begin(), claimed.end(), row->id) == claimed.end()) return true;
    }
    return false;
}

// Any stage of the area gives the same list, the rewards of all its rows in the order first met.
// Two rows with 100 and 150 of one item become a single entry of 250.
std::vector<Item> AreaBossRewards(const ConfigAll& config, int stage) {
    std::vector<Item> merged;
    const int area = stage / kStageIdsPerArea;
    for (const auto& row : config.WorldMapConfig) {
        if (!row || row->id / kStageIdsPerArea != area || row->bossReward.empty()) continue;
        for (Item& item : Utilities::ParseStringToListItem(row->bossReward)) {
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&](const Item& held) { return held.itemId == item.itemId; });
            if (same == merged.end()) {
                merged.push_back(std::move(item));
            } else {
                same->number += item.number;
            }
        }
    }
    return merged;
}

std::vector<const UnlockConfig*> NextUnlocks(const ConfigAll& config, int stage) {
    // A feature opens once the stage before it is cleared: one whose requirement is the stage to
    // play next is already open and is not among those still to come.
    const int next = Utilities::GetNextAreaStage(stage);
    // With 1003 cleared and 1004 next, only requirements from 1005 on remain. The larger value is
    // taken so the limit never falls below the cleared stage.
    const int open = std::max(stage, next);
    std::vector<const UnlockConfig*> rows;
    for (const auto& row : config.UnlockConfig) {
        if (row && row->showPopup && row->require > open) rows.push_back(row.TryGet());
    }
    // Rows with equal requirements keep their order from the config. The pointers lead into that
    // config, so it must outlive the result.
    Utilities::StableSort(
        rows, [](const UnlockConfig* a, const UnlockConfig* b) { return a->require < b->require; });
    constexpr std::size_t kMostShown = 2;
    // Up to two rows are returned as they are, even with different requirements. Beyond that only
    // the nearest requirement stays: 1005, 1007, 1009 leaves one row, while three rows of 1005 all
    // stay.
    if (rows.size() > kMostShown) {
        const int smallest = rows.front()->require;
        std::erase_if(rows, [&](const UnlockConfig* row) { return row->require != smallest; });
    }
    return rows;
}

}  // namespace Velkar::WorldMapRules
