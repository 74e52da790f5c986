// The training camp's rules apart from its screens: which day pages are still locked, which
// show a badge, the order of a page's quests, the milestone chests along the points bar, and
// where a quest's "go" button leads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/core/record_types.h"

namespace Velkar {

struct ChestRewardConfig;
struct DayTraining;
struct QuestUnitModel;
struct TrainingCampData;
enum class TrainingCampGo;

// A quest of a day page: still counting, ready to claim, or claimed.
enum class QuestStatus { Uncomplete = 0, Complete = 1, Claimed = 2 };

class TrainingCampHelper {
public:
    // True while the page's unlock time lies after now, that is while the page is still locked.
    static bool IsAvailablePage(const DayTraining& page);
    static bool IsAvailablePage(const DayTraining& page, std::int64_t now);
    // An open page with a quest complete and not claimed.
    static bool CheckPageRedot(const DayTraining& page);
    static bool CheckPageRedot(const DayTraining& page, std::int64_t now);
};

namespace TrainingCampRules {

// Points every claimed quest adds to the bar.
inline constexpr int kPointsPerQuest = 2;
// The fifth chest has the special look.
inline constexpr int kSpecialChest = 4;

QuestStatus StatusOf(const QuestUnitModel& quest);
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
