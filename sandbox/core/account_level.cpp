/*
 * Banks gained experience in the save's progress and spends it on level-ups, writing both figures
 * back even when no level is gained.
 */
#include "sandbox/core/account_level.h"

#include <algorithm>
#include <cstdint>

#include "sandbox/core/json_util.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

void AddAccountExperience(const json::object& config, Account& account, double gained) {
    json::object& progress = ObjectAt(account.save, "progress");
    // The floor of 1 keeps the row index level - 1 from going negative.
    std::int64_t level = std::max<std::int64_t>(1, IntOf(progress, "currentLevel", 1));
    std::int64_t exp = IntOf(progress, "currentExp") + std::int64_t(gained);
    const json::value* table = config.if_contains("AccountConfig");
    const std::int64_t levels =
        table != nullptr && table->is_array() ? std::int64_t(table->get_array().size()) : 0;
    // With three rows, the first two needing 100 and 200, level 1 with 310 banked climbs to level
    // 3 and keeps 10.
    while (level < levels) {
        const json::value& row = table->get_array()[std::size_t(level - 1)];
        const std::int64_t need = row.is_object() ? IntOf(row.get_object(), "expNeed") : 0;
        if (need <= 0 || exp < need) break;
        exp -= need;
        ++level;
    }
    progress["currentLevel"] = level;
    progress["currentExp"] = exp;
}

}  // namespace Velkar::Sandbox
