// Quest sentences, counters, chest contents and the Go action of quest rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar {

struct DailyQuestReward;
struct QuestUnitData;
struct WeeklyQuestReward;

// A per-login service without state of its own: every sentence is built from the type, the
// required number and the extra parameters of a quest in the keyed quest table.
class AllQuestUtil : public SingletonIngameHandler<AllQuestUtil> {
public:
    static constexpr std::string_view kCompleteColour = "#C8E799";
    static constexpr std::string_view kOpenColour = "#FFFFFF";
    static constexpr std::string_view kUnknownQuest = "QUEST_???";
    // The regal pass point, which weekly chests grant only while the pass allows it.
    static constexpr std::string_view kRegalPassPoint = "RPB";

    // The sentence of the keyed quest, with its counter when `progress` is set.
    static std::string GetDescriptionText(std::string_view questGroup, std::string_view questId,
                                          bool progress);
    // The sentence of one quest; throws std::out_of_range when `requires` is too short.
    static std::string Describe(const QuestUnitData& quest, bool progress);
    // "  (<color=#FFFFFF>2/5</color>)": the current value, lowered to the target once reached.
    static std::string FormatNumber(int number1, const std::string& number2);
    static std::string GetStringLocalizeRare(std::string_view type);

    static bool HaveAnyCompleteWithClaimYet(std::string_view questGroup,
                                            const std::vector<std::string>* questIds);
    static bool HaveAnyQuestClaimYet(std::string_view questGroup,
                                     const std::vector<std::string>* questIds);

    // A daily chest's contents plus the daily bonus of running events.
    static std::vector<Item> GetRewards(const DailyQuestReward& row);
    // A weekly chest's contents, without the regal pass point unless the pass allows it.
    static std::vector<Item> GetRewards(const WeeklyQuestReward& row);

    // Closes the top screen and takes the player where the quest type is advanced.
    static Engine::Task<> GoHandler(std::string questType);
    static void OnGuildHunt();
    static void GoToGuildDonate();
    static void LevelUpGuildSkill();
    static void GoToGuildStore();
    static void GoToGuildBossTeam();

    // The localized text of a key, or the key itself without a text service.
    static std::string Text(std::string_view key);
    // A quest sentence for `count`: its "(s)" marks go for one and become "s" for more.
    static std::string Plural(std::string text, int count);
};

}  // namespace Velkar
