#include "sandbox/events/quest_counts.h"

#include "sandbox/core/content.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/battlepass_routes.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

void CountQuestActivity(Server& server, Account& account, std::string_view questType, int amount) {
    if (amount <= 0) return;
    CountPassQuestActivity(server, account, questType, amount);
    const auto text = server.GetContent().Read("config/ALL_CONFIG.json");
    if (!text) return;
    const auto config = ParseJson(*text);
    if (!config || !config->is_object()) return;
    json::object& quests = ObjectAt(account.save, "quest");
    for (const auto& [table, groupKey] : {std::pair{"DailyQuestConfig", "dailyQuest"},
                                          std::pair{"WeeklyQuestConfig", "weeklyQuest"}}) {
        const auto* rows = config->get_object().if_contains(table);
        if (rows == nullptr || !rows->is_array()) continue;
        json::object& group = ObjectAt(quests, groupKey);
        json::value& list = group["progress"];
        if (!list.is_array()) list = json::array{};
        for (const auto& row : rows->get_array()) {
            if (!row.is_object() || TextOf(row.get_object(), "type") != questType) continue;
            const std::string id = TextOf(row.get_object(), "id");
            json::object* entry = nullptr;
            for (auto& saved : list.get_array())
                if (saved.is_object() && TextOf(saved.get_object(), "questConfigId") == id)
                    entry = &saved.get_object();
            if (entry == nullptr) {
                list.get_array().push_back(json::object{
                    {"questConfigId", id}, {"acquireNumber", 0}, {"isClaimed", false}});
                entry = &list.get_array().back().get_object();
            }
            (*entry)["acquireNumber"] = IntOf(*entry, "acquireNumber") + amount;
        }
    }
}

}  // namespace Velkar::Sandbox
