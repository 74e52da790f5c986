// The arithmetic of the world map: where areas lie along the strip, how a stage node and a
// chest look for a campaign position, the camera's clamp, the map-reward badge and the area
// preview of the reward-map popup. Plain functions of the configuration and the save.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "records/core/items.h"

namespace Velkar {

struct ConfigAll;
struct User;
struct UnlockConfig;

namespace WorldMapRules {

// The first 18 areas are 10 units long along z, every later area 20.
inline constexpr float kAreaModelLength = 10;
inline constexpr int kShortAreas = 18;
inline constexpr float kLongAreaLength = 20;
inline constexpr float kOffsetMarker = 1;
inline constexpr int kBossEvery = 5;

// 0-based area index under a camera z.
int AreaIndexOfZ(float z);
// The 1-based area number the title shows for a camera z: the area of the point one marker
// offset ahead, where the camera stands over the player's stage. Rounding the camera's own place
// to the nearest area would name the next area over the second half of every area. Before the
// first area and past the last the title keeps to the nearest area of the `totalArea` there are.
int AreaNumberShown(float z, int totalArea);
// Where the 0-based area starts and how long it is.
float AreaStartZ(int index);
float AreaLength(int index);

// The number of areas: the last configured stage's id / 1000.
int TotalArea(const ConfigAll& config);

// The camera's limits on x and z (y is kept).
struct ScrollRect {
    float x = 0;
    float xMax = 0;
    float y = 0;
    float yMax = 0;
};
ScrollRect ScrollRectOf(int totalArea);
// x clamped into the rectangle; z at or below its bottom becomes the bottom, at or above its
// top the top plus the marker offset.
glm::vec3 ResetPosition(const ScrollRect& rect, glm::vec3 position);
// One frame of the camera's critically damped glide toward `target`, per axis, over
// `deltaTime` seconds; `velocity` carries over between frames. It never passes the target.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

bool IsBossStage(int stage);

enum class NodeSprite { NormalCurrent, NormalNotPass, BossPass, BossCurrent, BossNotPass };
struct NodeLook {
    NodeSprite sprite = NodeSprite::BossPass;
    bool showText = false;
    // Passed nodes are drawn smaller (0.7 across).
    bool scaled = false;
};
// `next` is the stage the player fights next; `lastCleared` the campaign position.
NodeLook NodeLookOf(int stage, int next, int lastCleared);

// A stage label's size: 1.75 for "1-1", 0.25 smaller per further character, at least 1.25.
float NodeLabelSize(const std::string& label);

enum class ClaimStatus { NotClaimable = 0, Claimable = 1, Claimed = 2 };
// A chest beyond the campaign position is never claimable, claimed or not.
ClaimStatus ChestStatus(int stage, int lastCleared, const std::vector<int>& claimedStages);

// True when a cleared stage has map rewards that were not claimed yet.
bool CheckNewReward(const User& user, const ConfigAll& config);

// The area preview: every boss reward of the area of `stage`, equal ids summed in the order of
// their first appearance.
std::vector<Item> AreaBossRewards(const ConfigAll& config, int stage);
// The features that unlock next after the last cleared `stage`: rows still shut (their
// requirement beyond the stage to play next) that are listed in previews, in order of their
// requirement; of more than two only those with the smallest requirement.
std::vector<const UnlockConfig*> NextUnlocks(const ConfigAll& config, int stage);

}  // namespace WorldMapRules
}  // namespace Velkar
