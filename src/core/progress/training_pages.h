// The day pages of quests that the training camp and the guild's missions both show: whether a
// page is still locked, the state of one of its quests, and whether it calls for a badge.
#pragma once

#include <cstdint>

namespace Velkar {

struct DayTraining;
struct QuestUnitModel;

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

QuestStatus StatusOf(const QuestUnitModel& quest);

}  // namespace TrainingCampRules
}  // namespace Velkar
