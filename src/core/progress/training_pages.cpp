/*
 * Reads a day page's unlock time and quest counters to decide whether the page is locked and needs
 * a badge. The overloads without a time pass in the server clock, and the badge check tests the
 * lock before it looks at the quests.
 */
#include "core/progress/training_pages.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "records/modes/modes_save.h"

namespace Velkar {

bool TrainingCampHelper::IsAvailablePage(const DayTraining& page) {
    return IsAvailablePage(page, GameData::ServerUnixMsNow());
}

bool TrainingCampHelper::IsAvailablePage(const DayTraining& page, std::int64_t now) {
    return page.timeUnlock > now;
}

bool TrainingCampHelper::CheckPageRedot(const DayTraining& page) {
    return CheckPageRedot(page, GameData::ServerUnixMsNow());
}

bool TrainingCampHelper::CheckPageRedot(const DayTraining& page, std::int64_t now) {
    // A locked page shows no badge, even with a finished quest on it.
    if (IsAvailablePage(page, now)) return false;
    return std::any_of(page.quests.begin(), page.quests.end(), [](const auto& quest) {
        return quest && TrainingCampRules::StatusOf(*quest) == QuestStatus::Complete;
    });
}

namespace TrainingCampRules {

QuestStatus StatusOf(const QuestUnitModel& quest) {
    // The claim flag wins over the counter. Otherwise 4 of 5 is Uncomplete and 5 of 5 is Complete.
    if (quest.isClaimed) return QuestStatus::Claimed;
    return quest.progressNumber < quest.requiredNumber ? QuestStatus::Uncomplete
                                                       : QuestStatus::Complete;
}

}  // namespace TrainingCampRules
}  // namespace Velkar
