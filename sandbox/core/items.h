#pragma once

#include <boost/json/object.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velkar::Sandbox {

struct Account;

/// Item id and amount pairs, as prices and rewards are written.
using ItemList = std::vector<std::pair<std::string, double>>;

/// Items written as the configuration writes them: "id-amount;id-amount". An entry without an
/// id or whose amount is no number is left out.
ItemList ParseItems(std::string_view text);

/// The amount of an item in the player's inventory ("inventory.items", a list of
/// {itemId, number}); 0 for an item the player never had.
double ItemAmount(const Account& account, std::string_view itemId);

/// The item changes of one answer: what was paid and what was granted, applied to the save at
/// once and reported in the envelope as the client expects them.
class ItemChange {
public:
    explicit ItemChange(Account& account) : account(account) {}

    /// Whether the player holds every cost (costs of one item add up).
    bool CanPay(const ItemList& costs) const;
    /// Takes every cost, or nothing at all when one of them cannot be met.
    bool Pay(const ItemList& costs);
    void Grant(const ItemList& gains);

    /// Adds "rewardItems" (the new amount of every item changed) and "rewards" (what was
    /// granted, summed per item) to an answer's members.
    void WriteTo(boost::json::object& members) const;

private:
    void Add(const std::string& itemId, double amount);

    Account& account;
    std::vector<std::string> changed;
    ItemList granted;
};

}  // namespace Velkar::Sandbox
