// The training camp's rules apart from its screens: the order of a page's quests, the milestone
// chests along the points bar, and where a quest's "go" button leads. The day pages' own rules
// (locked, badge) are shared with the guild's missions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/progress/training_pages.h"
#include "records/core/record_types.h"

namespace Velkar {

struct ChestRewardConfig;
struct DayTraining;
struct QuestUnitModel;
struct TrainingCampData;
enum class TrainingCampGo;

namespace TrainingCampRules {

// Points every claimed quest adds to the bar.
inline constexpr int kPointsPerQuest = 2;
// The fifth chest has the special look.
inline constexpr int kSpecialChest = 4;

// Claimed, in progress and complete in their own order inside each group, the groups in the
// given order of statuses.
std::vector<Ref<QuestUnitModel>> GetSortedListQuest(const std::vector<Ref<QuestUnitModel>>& quests,
                                                    const std::vector<QuestStatus>& order);

enum class ChestStatus { NotClaimable = 0, Claimable = 1, Claimed = 2 };
ChestStatus GetClaimRewardStatus(int points, bool isClaim, int pointRequire);
// The whole number of a chest row's points text; 0 when it holds none.
int PointOf(const ChestRewardConfig& row);
// A chest's place along the bar, from the bar's centre.
float ChestOffset(int chestPoint, int maxRequirePoint, float barWidth);
// Any page's claimable quest or any reached chest not yet opened.
bool HasSomethingToClaim(const TrainingCampData& camp, const Table<ChestRewardConfig>& chests,
                         std::int64_t now);

// Where a quest's "go" button leads.
enum class GoKind {
    Nothing,
    Feature,
    QuestScreen,
    FriendScreen,
    GuildDonate,
    GuildHunt,
    GuildSkill,
    GuildStore,
    GuildBossTeam
};
struct GoRoute {
    GoKind kind = GoKind::Nothing;
    std::string feature;
    bool checkUnlock = true;
};
GoRoute GoRouteOf(TrainingCampGo kind);

}  // namespace TrainingCampRules
}  // namespace Velkar
