#include "sandbox/events/quest_counts.h"

#include "sandbox/core/content.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/battlepass_routes.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

void CountQuestActivity(Server& server, Account& account, std::string_view questType, int amount) {
    if (amount <= 0) return;
    CountPassQuestActivity(server, account, questType, amount);
    json::object& quests = ObjectAt(account.save, "quest");
    for (const auto& [table, groupKey] : {std::pair{"DailyQuestConfig", "dailyQuest"},
                                          std::pair{"WeeklyQuestConfig", "weeklyQuest"}}) {
        const json::array& rows = ConfigRows(server, table);
        if (rows.empty()) continue;
        json::object& group = ObjectAt(quests, groupKey);
        json::value& list = group["progress"];
        if (!list.is_array()) list = json::array{};
        for (const auto& row : rows) {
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
