/*
 * Keeps the id and whole amount last given, writes the amount through the inherited price label,
 * and answers later questions from the stored pair.
 */
#include "widgets/prices/consumable_view_group.h"

#include "engine/log/log.h"
#include "engine/values/number.h"
#include "records/core/compact_text.h"

namespace Velkar {

void ConsumableViewGroup::SetData(const std::string& data) {
    const auto parts = CompactText::Split(data, "- ");
    const std::string id = parts.empty() ? std::string() : std::string(parts[0]);
    std::optional<int> amount = parts.size() > 1 ? Engine::ParseInt32(parts[1]) : std::nullopt;
    // Text without a second part comes here too: "CUR1" alone logs a warning and shows 0, while
    // "CUR1-50" shows 50.
    if (!amount) {
        Engine::LogWarning(Engine::LogChannel::General, "item amount \"{}\": counted as 0", data);
        amount = 0;
    }
    SetData(id, *amount);
}

void ConsumableViewGroup::SetData(const std::string& id, int quantity) {
    value = quantity;
    idItem = id;
    Write(id, std::to_string(quantity));
}

int ConsumableViewGroup::GetValue(std::string_view id) const {
    return idItem == id ? value : 0;
}

}  // namespace Velkar
