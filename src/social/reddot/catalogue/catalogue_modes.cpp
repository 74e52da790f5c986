/*
 * Appends the badge nodes of the game modes, the guild and the right column to the caller's list.
 * Gates and feature nodes name their children by ReddotName, while the leaves compute an answer
 * from the player's record, the server clock or state that a manager holds. Where a record or
 * manager may be absent, the test checks for that first and leaves the badge dark. The inventory
 * checker is the one class here with state: it builds its watch list on the first check and writes
 * the matching ids to ReddotManager as a side effect.
 */
#include "social/reddot/catalogue/catalogue.h"

#include <algorithm>

#include "core/local/local_save_support.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "modes/arena/arena_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "services/maze/maze_run.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "social/friends/friend_manager.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {
namespace {

using N = ReddotName;
constexpr std::int64_t kMinuteMs = 60'000;

// Saves the callers below from spelling out the checker type; a call that omits extra hands the
// checker a null test.
std::shared_ptr<IReddotChecker> Feature(N name, std::string feature,
                                        std::vector<ReddotName> children,
                                        ReddotTest extra = nullptr) {
    return std::make_shared<NeedUnlockFeatureReddotChecker>(name, std::move(feature),
                                                            std::move(children), std::move(extra));
}

// One finished quest is enough. A quest with startTime 0 counts as not started and is passed over;
// without that check its end would lie near 1970 and it would look finished. A quest started at
// 1,000,000 ms with 30 minutes to run ends at 2,800,000 ms and counts from that very millisecond
// on.
bool BountyQuestDone(const User& user, const ConfigAll& config) {
    if (!user.bounty) return false;
    const std::int64_t now = GameData::ServerUnixMsNow();
    for (const auto& [id, quest] : user.bounty->quests) {
        if (!quest || quest->startTime == 0) continue;
        const auto& row = config.BountyConfigRef.At(quest->id);
        if (quest->startTime + std::int64_t(row->durationMinutes) * kMinuteMs <= now) return true;
    }
    return false;
}

bool FirstVisitToday(LocalSaveKey key) {
    return ReddotSupport().FirstTimeToday(LocalSaveKeyName(key));
}

// Consumables the player holds enough of to use, and hero shards enough for a hero.
class InventoryReddotChecker : public IReddotChecker {
public:
    ReddotName NameOfReddot() const override { return N::Inventory; }
    ReddotType TypeOfReddot() const override { return ReddotType::Child; }
    // Works in two phases: the first call resolves the watch list against the configuration, and
    // each call then compares the held amounts with it. The configuration is read only for that
    // build, so a later change to it goes unnoticed by this instance.
    bool HaveReddot(const User& user, const ConfigAll& config) override {
        if (!listAmountOfItemToCheck) {
            // Assigning rather than appending means that a build cut short by an exception starts
            // afresh on the next call, without duplicate ids.
            watched = std::vector<std::string>(kWatched.begin(), kWatched.end());
            for (const auto& row : config.FollowerCharacter) {
                if (row) watched.push_back("HS_" + row->followerId);
            }
            // A watched id that the configuration does not describe as a consumable can never
            // be used, so it never lights the badge.
            std::vector<std::optional<int>> amounts;
            for (const std::string& id : watched) {
                const auto* row = config.ConsumableItemConfigRef.Find(id);
                // An entry is pushed for every id, even an unknown one, because watched and
                // amounts are read by the same index.
                amounts.push_back(row ? std::optional<int>((*row)->requireQuantity) : std::nullopt);
            }
            listAmountOfItemToCheck = std::move(amounts);
        }
        auto& found = ReddotManager::Instance().ItemInventoryHasNotifications;
        // Cleared on each check so that ids the player no longer has enough of drop out of the
        // shared set.
        found.clear();
        for (size_t i = 0; i < watched.size(); ++i) {
            const std::optional<int> needed = (*listAmountOfItemToCheck)[i];
            // The Contains test matters for a required quantity of 0, which an item the player
            // lacks might otherwise meet.
            if (!needed || !user.inventory || !user.inventory->items.Contains(watched[i])) continue;
            // Exactly enough counts: with 60 needed, 60 held adds the id and 59 does not. The loop
            // runs on after a match because the set has to hold all usable ids, not just prove
            // that one exists.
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
    // Runs parallel to watched. The outer optional is unset until the list is built; an unset
    // inner one means the id has no consumable row.
    std::optional<std::vector<std::optional<int>>> listAmountOfItemToCheck;
};

// The friend record the friend service holds; empty before the log-in load.
Ref<FriendDataResponse> CachedFriends() {
    auto* friends = FriendManager::TryInstance();
    return friends ? friends->TempData() : nullptr;
}

// One type with a waiting letter is enough, and the search stops at the first; an empty list gives
// false.
bool MailWaits(std::initializer_list<std::string_view> types) {
    for (std::string_view type : types) {
        if (InboxManager::IsHaveRedDot(std::string(type))) return true;
    }
    return false;
}

}  // namespace

void AddModeReddots(ReddotNodes& nodes) {
    nodes.push_back(Feature(N::ModeGame, "mode", {N::Arena, N::Tower, N::Bounty}));
    nodes.push_back(
        Feature(N::Arena, "arena", {N::ArenaNewSeason, N::ArenaNewHistory, N::ArenaNewReward},
                [](const User&, const ConfigAll&) { return Utilities::SeasonPvPAvailable(); }));
    nodes.push_back(std::make_shared<ModifyValueReddotChecker>(
        N::ArenaNewSeason, [](const User& user, const ConfigAll&) -> std::optional<std::int64_t> {
            if (!user.pvp) return std::nullopt;
            return user.pvp->timeEndSeason;
        }));
    nodes.push_back(ReddotChecker::Leaf(N::ArenaNewHistory, [](const User&, const ConfigAll&) {
        auto* arena = ArenaManager::TryInstance();
        return arena && arena->CheckReddotHistory();
    }));
    nodes.push_back(ReddotChecker::Leaf(N::ArenaNewReward, [](const User&, const ConfigAll&) {
        const auto* arena = ArenaManager::TryInstance();
        return arena && arena->CheckReddotRewards();
    }));
    nodes.push_back(
        ReddotChecker::Leaf(N::ArenaDailyReward, [](const User& user, const ConfigAll&) {
            // Strictly earlier: at the very millisecond of timeReceiveDailyReward the badge is
            // still dark.
            return user.pvp && user.pvp->timeReceiveDailyReward < GameData::ServerUnixMsNow();
        }));
    nodes.push_back(ReddotChecker::Leaf(N::ArenaFreeTicket, [](const User& user, const ConfigAll&) {
        return user.pvp && user.pvp->freeTicket > 0;
    }));
    nodes.push_back(Feature(N::Tower, "generalTower", {}));
    nodes.push_back(Feature(N::Bounty, "bounty", {N::BountyCompleteQuest, N::BountyResetNewDay}));
    nodes.push_back(ReddotChecker::Leaf(N::BountyCompleteQuest, BountyQuestDone));
    nodes.push_back(std::make_shared<ModifyValueReddotChecker>(
        N::BountyResetNewDay,
        [](const User& user, const ConfigAll&) -> std::optional<std::int64_t> {
            if (!user.bounty) return std::nullopt;
            return user.bounty->resetTime;
        }));
    // The maze's badge stands alone: lit while a loaded season runs and its end is new to the
    // player.
    nodes.push_back(std::make_shared<ReddotChecker>(
        N::ArcaneMaze, ReddotType::NeedChild, std::vector<ReddotName>{N::ArcaneMazeNewSeason},
        [](const User&, const ConfigAll&) {
            const AcanmazeData* run = MazeRun::Get();
            // The season still counts as running at the exact millisecond of its end.
            return run && run->endTime >= GameData::ServerUnixMsNow();
        }));
    nodes.push_back(std::make_shared<ModifyValueReddotChecker>(
        N::ArcaneMazeNewSeason, [](const User&, const ConfigAll&) -> std::optional<std::int64_t> {
            const AcanmazeData* run = MazeRun::Get();
            if (!run) return std::nullopt;
            return run->endTime;
        }));
    nodes.push_back(Feature(N::Dungeon, "dungeon", {N::DungeonResetDaily}));
    nodes.push_back(ReddotChecker::Leaf(N::DungeonResetDaily, [](const User&, const ConfigAll&) {
        return FirstVisitToday(LocalSaveKey::DungeonDailyReset);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::DungeonTicket, [](const User& user, const ConfigAll&) {
        return user.dungeon && user.dungeon->currentTicket < 1;
    }));
    nodes.push_back(Feature(N::Guild, "guild", {N::GuildGround}));
    // GuildGround, GuildApplications, GuildLevel, GuildDonate, GuildDonateRequest and
    // GuildMission read the guild service's cache: the guild feature adds them.
    nodes.push_back(ReddotChecker::Gate(N::GuildHall, {N::GuildManageMenu, N::GuildLevel}));
    nodes.push_back(ReddotChecker::Gate(N::GuildManageMenu, {N::GuildApplications}));
    nodes.push_back(ReddotChecker::Leaf(N::GuildDaily, [](const User&, const ConfigAll&) {
        return FirstVisitToday(LocalSaveKey::GuildDailyReset);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::GuildMorale, [](const User& user, const ConfigAll&) {
        if (!user.moraleData) return false;
        // Lit only by a CommonBoost entry whose number is 0. A list without that entry stays dark,
        // and null entries are skipped.
        for (const auto& morale : user.moraleData->morales) {
            if (morale && morale->id == "CommonBoost" && morale->number == 0) return true;
        }
        return false;
    }));
    // Shares the DungeonResetDaily leaf with the Dungeon node, so the first dungeon visit of the
    // day bears on the hunting badge too.
    nodes.push_back(ReddotChecker::Gate(N::GuildHunting, {N::DungeonResetDaily}));
    // GuildHuntingOpenTeamBoss reads the guild's saved record: the guild feature adds it.
    nodes.push_back(ReddotChecker::Gate(N::RightDropdown, {N::Inventory, N::Mail, N::Friend}));
    nodes.push_back(std::make_shared<InventoryReddotChecker>());
    nodes.push_back(ReddotChecker::Gate(N::Mail, {N::MailGuild, N::MailInbox, N::MailCommunity}));
    nodes.push_back(ReddotChecker::Leaf(
        N::MailGuild, [](const User&, const ConfigAll&) { return MailWaits({"Guild"}); }));
    // Four mail types feed the one inbox badge, while guild and community letters have leaves of
    // their own. A new type needs a place in one of these lists to light anything here.
    nodes.push_back(ReddotChecker::Leaf(N::MailInbox, [](const User&, const ConfigAll&) {
        return MailWaits({"System", "Others", "PatchNotes", "EndArenaSeason"});
    }));
    nodes.push_back(ReddotChecker::Leaf(
        N::MailCommunity, [](const User&, const ConfigAll&) { return MailWaits({"Community"}); }));
    nodes.push_back(ReddotChecker::Gate(N::Friend, {N::FriendSetting, N::FriendSnR}));
    nodes.push_back(ReddotChecker::Gate(N::FriendSetting, {N::FriendRequest}));
    nodes.push_back(ReddotChecker::Leaf(N::FriendRequest, [](const User&, const ConfigAll&) {
        const auto data = CachedFriends();
        // Three states end dark: no friend record yet, a record without a request list, and an
        // empty list.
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
