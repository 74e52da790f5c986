/*
 * Appends the nodes of the home screen's right column: one gate over the inventory, the mail and
 * the friends, with further gates and leaves beneath it. The inventory checker compares held
 * amounts with the quantities in the configuration, while the mail and friend leaves ask their
 * services each time they are tested. Checking the inventory also rewrites the set of usable ids
 * in ReddotManager, so that set is as fresh as the last check.
 */
#include "social/reddot/social_reddots.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/user_save_utilities.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/heroes/hero_config.h"
#include "services/reddot/reddot_checker.h"
#include "social/friends/friend_manager.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {
namespace {

using N = ReddotName;

// Consumables the player holds enough of to use, and hero shards enough for a hero.
class InventoryReddotChecker : public IReddotChecker {
public:
    ReddotName NameOfReddot() const override { return N::Inventory; }
    ReddotType TypeOfReddot() const override { return ReddotType::Child; }
    bool HaveReddot(const User& user, const ConfigAll& config) override {
        if (!listAmountOfItemToCheck) {
            // The twelve fixed ids come first, then one shard id for each non-null follower row; a
            // followerId of X01 gives HS_X01.
            watched = std::vector<std::string>(kWatched.begin(), kWatched.end());
            for (const auto& row : config.FollowerCharacter) {
                if (row) watched.push_back("HS_" + row->followerId);
            }
            // A watched id that the configuration does not describe as a consumable can never
            // be used, so it never lights the badge.
            std::vector<std::optional<int>> amounts;
            for (const std::string& id : watched) {
                const auto* row = config.ConsumableItemConfigRef.Find(id);
                amounts.push_back(row ? std::optional<int>((*row)->requireQuantity) : std::nullopt);
            }
            // Stored only once complete, since its presence is what tells later checks to skip the
            // build.
            listAmountOfItemToCheck = std::move(amounts);
        }
        auto& found = ReddotManager::Instance().ItemInventoryHasNotifications;
        // The set lives in the manager, so what an earlier check left there must go before this
        // one fills it.
        found.clear();
        for (size_t i = 0; i < watched.size(); ++i) {
            const std::optional<int> needed = (*listAmountOfItemToCheck)[i];
            if (!needed || !user.inventory || !user.inventory->items.Contains(watched[i])) continue;
            // Meeting the quantity exactly is enough: 10 held of 10 needed adds the id.
            if (UserSaveUtilities::GetItemAmount(user, watched[i]) >= *needed) {
                found.insert(watched[i]);
            }
        }
        return !found.empty();
    }

private:
    static constexpr std::array<std::string_view, 12> kWatched{
        "ITEM005", "ITEM006", "ITEM007", "ITEM008", "ITEM009", "ITEM010",
        "ITEM012", "ITEM013", "ITEM020", "ITEM021", "ITEM022", "ITEM023"};
    std::vector<std::string> watched;
    std::optional<std::vector<std::optional<int>>> listAmountOfItemToCheck;
};

// The friend record the friend service holds; empty before the log-in load.
Ref<FriendDataResponse> CachedFriends() {
    // A null result covers both a service that does not exist yet and one that holds no record, so
    // callers need a single test.
    auto* friends = FriendManager::TryInstance();
    return friends ? friends->TempData() : nullptr;
}

bool MailWaits(std::initializer_list<std::string_view> types) {
    for (std::string_view type : types) {
        if (InboxManager::IsHaveRedDot(std::string(type))) return true;
    }
    return false;
}

}  // namespace

// A friend request reaches the column through FriendRequest, FriendSetting, Friend and
// RightDropdown in turn. The gates between carry only names, so a name missing from one list cuts
// off everything beneath it.
void AddRightColumnReddots(ReddotNodes& nodes) {
    nodes.push_back(ReddotChecker::Gate(N::RightDropdown, {N::Inventory, N::Mail, N::Friend}));
    nodes.push_back(std::make_shared<InventoryReddotChecker>());
    nodes.push_back(ReddotChecker::Gate(N::Mail, {N::MailGuild, N::MailInbox, N::MailCommunity}));
    nodes.push_back(ReddotChecker::Leaf(
        N::MailGuild, [](const User&, const ConfigAll&) { return MailWaits({"Guild"}); }));
    nodes.push_back(ReddotChecker::Leaf(N::MailInbox, [](const User&, const ConfigAll&) {
        return MailWaits({"System", "Others", "PatchNotes", "EndArenaSeason"});
    }));
    nodes.push_back(ReddotChecker::Leaf(
        N::MailCommunity, [](const User&, const ConfigAll&) { return MailWaits({"Community"}); }));
    nodes.push_back(ReddotChecker::Gate(N::Friend, {N::FriendSetting, N::FriendSnR}));
    nodes.push_back(ReddotChecker::Gate(N::FriendSetting, {N::FriendRequest}));
    nodes.push_back(ReddotChecker::Leaf(N::FriendRequest, [](const User&, const ConfigAll&) {
        // The local Ref holds the record for as long as the test reads its request list.
        const auto data = CachedFriends();
        return data && data->requests && !data->requests->empty();
    }));
    nodes.push_back(ReddotChecker::Leaf(N::FriendSnR, [](const User&, const ConfigAll&) {
        const auto data = CachedFriends();
        if (!data || !data->friends) return false;
        return std::ranges::any_of(*data->friends,
                                   [](const auto& row) { return row && row->hasReceived; });
    }));
}

}  // namespace Velkar
