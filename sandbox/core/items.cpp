#include "sandbox/core/items.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "sandbox/core/json_util.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

ItemList ParseItems(std::string_view text) {
    ItemList items;
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        const auto dash = entry.rfind('-');
        if (dash != std::string_view::npos && dash > 0) {
            const std::string amount(entry.substr(dash + 1));
            try {
                items.emplace_back(std::string(entry.substr(0, dash)), std::stod(amount));
            } catch (const std::exception&) {
            }
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return items;
}

namespace json = boost::json;

namespace {

json::array& Inventory(Account& account) {
    return ArrayAt(ObjectAt(account.save, "inventory"), "items");
}

const json::array* Inventory(const Account& account) {
    const auto* inventory = account.save.if_contains("inventory");
    if (inventory == nullptr || !inventory->is_object()) return nullptr;
    const auto* items = inventory->get_object().if_contains("items");
    return items != nullptr && items->is_array() ? &items->get_array() : nullptr;
}

// Whole amounts are written as integers, as the server writes them.
json::value Amount(double amount) {
    if (std::isfinite(amount) && std::floor(amount) == amount && std::fabs(amount) < 9e15) {
        return static_cast<std::int64_t>(amount);
    }
    return amount;
}

void Remember(std::vector<std::string>& list, const std::string& itemId) {
    if (std::find(list.begin(), list.end(), itemId) == list.end()) list.push_back(itemId);
}

}  // namespace

double ItemAmount(const Account& account, std::string_view itemId) {
    const json::array* items = Inventory(account);
    if (items == nullptr) return 0;
    for (const auto& entry : *items) {
        if (entry.is_object() && TextOf(entry.get_object(), "itemId") == itemId) {
            return NumberOf(entry.get_object(), "number");
        }
    }
    return 0;
}

bool ItemChange::CanPay(const ItemList& costs) const {
    std::map<std::string, double> needed;
    for (const auto& [itemId, amount] : costs) needed[itemId] += amount;
    return std::all_of(needed.begin(), needed.end(), [&](const auto& cost) {
        return cost.second <= 0 || ItemAmount(account, cost.first) >= cost.second;
    });
}

bool ItemChange::Pay(const ItemList& costs) {
    if (!CanPay(costs)) return false;
    for (const auto& [itemId, amount] : costs) Add(itemId, -amount);
    return true;
}

void ItemChange::Grant(const ItemList& gains) {
    for (const auto& [itemId, amount] : gains) {
        Add(itemId, amount);
        const auto it = std::find_if(granted.begin(), granted.end(),
                                     [&](const auto& entry) { return entry.first == itemId; });
        if (it == granted.end()) {
            granted.emplace_back(itemId, amount);
        } else {
            it->second += amount;
        }
    }
}

void ItemChange::Add(const std::string& itemId, double amount) {
    json::array& items = Inventory(account);
    Remember(changed, itemId);
    for (auto& entry : items) {
        if (entry.is_object() && TextOf(entry.get_object(), "itemId") == itemId) {
            entry.get_object()["number"] = Amount(NumberOf(entry.get_object(), "number") + amount);
            return;
        }
    }
    items.push_back(json::object{{"itemId", itemId}, {"number", Amount(amount)}});
}

void ItemChange::WriteTo(json::object& members) const {
    json::object amounts;
    for (const auto& itemId : changed) amounts[itemId] = Amount(ItemAmount(account, itemId));
    json::object rewards;
    for (const auto& [itemId, amount] : granted) rewards[itemId] = Amount(amount);
    members["rewardItems"] = std::move(amounts);
    members["rewards"] = std::move(rewards);
}

}  // namespace Velkar::Sandbox
