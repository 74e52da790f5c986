// The guild's shared activities: members ask the guild for hero shards and give each other one
// shard at a time, the morale boosts of the day, the glorious missions of three days with their
// chests of mission points, and the members ranked by what they contributed. The sample guild's
// bots keep a few requests open and have given the veteran shards before.

#include <algorithm>
#include <string>
#include <vector>

#include "sandbox/boot/player.h"
#include "sandbox/core/http.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/guild/boss_fight.h"
#include "sandbox/guild/guilds.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace GuildActivityError {
// Codes for refusals peculiar to this feature, sent beside a STRING_ key. An unknown boost or
// skill id gets the general ErrorCode::BadRequest, and too few items, unmet conditions and
// repeated claims go through the shared Refuse helpers.
inline constexpr int NoGuild = 4620;
inline constexpr int NotAShard = 4621;
inline constexpr int BoughtOut = 4622;
inline constexpr int NoSuchMission = 4623;
inline constexpr int SkillMaxed = 4624;
}  // namespace GuildActivityError

const std::string Guild = GameRoute("/guild");
// What follows the prefix is the hero's followerId, so HS_LH11 is looked up as LH11.
constexpr std::string_view kShardPrefix = "HS_";
// The sample configuration's waiting time between two requests of one member.
constexpr std::int64_t kRequestCooldownMs = 43'200'000;
// Applied to a receiver's donateLogs as each gift arrives.
constexpr std::size_t kHistoryKept = 50;
// Sets the number of pages, the unlock times and the end of the period together. A table row for
// day 4 would be neither shown nor claimable, because its unlock time is the moment the period
// restarts.
constexpr std::int64_t kMissionDays = 3;

HttpResponse RefuseNoGuild() {
    return Refuse(400, GuildActivityError::NoGuild, "STRING_JOIN_A_GUILD_FIRST");
}

// The donation routes answer with this even when the player has no guild, so a caller must read
// `status` and not only the HTTP code. The status is written last and replaces any member of that
// name passed in.
HttpResponse Status(Context& context, std::string_view status, json::object members = {}) {
    members["status"] = status;
    return Ok(context, std::move(members));
}

// Returns the first match, skipping entries that are not objects, or null. The pointer aims into
// the array, so adding or erasing entries can leave it dangling.
json::object* FindIn(json::array& list, std::string_view member, std::string_view value) {
    for (auto& entry : list)
        if (entry.is_object() && TextOf(entry.as_object(), member) == value)
            return &entry.as_object();
    return nullptr;
}

// The base rarity of the hero whose shard this is; empty for another item.
std::string ShardRarity(const Server& server, std::string_view itemId) {
    if (!itemId.starts_with(kShardPrefix)) return {};
    const json::object* hero =
        ConfigRow(server, "FollowerCharacter", "followerId", itemId.substr(kShardPrefix.size()));
    return hero ? TextOf(*hero, "baseRarity") : std::string();
}

// Goes from the item to its hero's rarity and from there to the donation rules. An item without
// the prefix, an unknown hero and a rarity without a row all end in null.
const json::object* DonateRow(const Server& server, std::string_view itemId) {
    const std::string rarity = ShardRarity(server, itemId);
    return rarity.empty() ? nullptr : ConfigRow(server, "GuildDonate", "typeShard", rarity);
}

// Zero also means that the item cannot be asked for: the request route refuses it, and in the
// donate route a count of 0 already reads as full.
std::int64_t MaxDonated(const Server& server, std::string_view itemId) {
    const json::object* row = DonateRow(server, itemId);
    return row ? IntOf(*row, "maxNumber") : 0;
}

// Holds what belongs to one player: donateLogs, morale, missions and the seeding flag of the logs.
// Open requests live on the guild's record instead, and skill levels in the player's save.
json::object& Activities(Account& account) {
    return account.Feature("guildActivities");
}

// The bots of the sample guild ask for shards the veteran holds, one of them a full request and
// one a shard the veteran has none of.
void SeedRequests(Context& context, json::object& guild) {
    // The flag decides, not an empty list, so the samples do not come back once they are gone. It
    // sits on the guild's record, so whichever member comes first seeds the list for everyone.
    if (BoolOf(guild, "donateSeeded")) return;
    guild["donateSeeded"] = true;
    json::array& requests = ArrayAt(guild, "donateRequests");
    const struct {
        const char* itemId;
        int donated;
        std::int64_t agoMs;
    } samples[] = {{"HS_LH11", 1, 2'400'000},
                   {"HS_EH04", 2, 9'000'000},
                   {"HS_CB02", 10, 20'000'000},
                   {"HS_LM05", 0, 600'000}};
    // Counts the samples handed out, not the members passed, so real members in between use none
    // up. With two bots only the first two samples appear, and a fifth bot gets no request.
    std::size_t next = 0;
    for (const auto& entry : ArrayAt(guild, "members")) {
        const json::object& member = entry.as_object();
        const std::string userId = TextOf(member, "userId");
        if (!IsSampleMember(context.server.GetState(), userId) || next == std::size(samples))
            continue;
        const auto& sample = samples[next++];
        // The `number` is how many shards were already given, and the time is set back to match a
        // request under way: 9,000,000 ms is two and a half hours ago.
        requests.push_back(json::object{{"userId", userId},
                                        {"avatarId", TextOf(member, "avatarId")},
                                        {"name", TextOf(member, "name")},
                                        {"itemId", sample.itemId},
                                        {"number", sample.donated},
                                        {"requestedAt", context.Now() - sample.agoMs}});
    }
    context.Changed();
}

// Gifts the veteran has had from the sample guild's bots.
void SeedHistory(Context& context, Account& account, json::object& guild) {
    json::object& state = Activities(account);
    // This flag is the player's own, so each member receives the sample gifts once; the guild is
    // only read for its bots.
    if (BoolOf(state, "historySeeded")) return;
    state["historySeeded"] = true;
    json::array& logs = ArrayAt(state, "donateLogs");
    const char* shards[] = {"HS_CH02", "HS_EH04", "HS_CH02", "HS_LH11", "HS_CB01"};
    int i = 0;
    for (const auto& entry : ArrayAt(guild, "members")) {
        const json::object& member = entry.as_object();
        // The 5 is the length of `shards`, which `i` indexes, so the two must change together.
        if (!IsSampleMember(context.server.GetState(), TextOf(member, "userId")) || i == 5)
            continue;
        // Appended behind gifts already received, since the donate route puts new ones in front.
        // The samples lie one to five hours back: the first bot's at 3,600,000 ms, the fifth's at
        // 18,000,000 ms.
        logs.push_back(json::object{{"donatorId", TextOf(member, "userId")},
                                    {"itemId", shards[i]},
                                    {"number", 1},
                                    {"donatorName", TextOf(member, "name")},
                                    {"donatorAvatarId", TextOf(member, "avatarId")},
                                    {"frameId", "FRAME01"},
                                    {"donatedAt", context.Now() - (i + 1) * 3'600'000}});
        ++i;
    }
    context.Changed();
}

json::object RequestView(const json::object& request, std::string_view guildId,
                         std::string_view me) {
    // Works on a copy, because `isSelf` depends on who is asking and must not end up in the
    // request that all members share.
    json::object view = request;
    view["guildId"] = guildId;
    view["isSelf"] = TextOf(request, "userId") == me;
    return view;
}

// The account is the one who hears the news, aboutUserId the one it concerns. TellMembers passes
// two different ids, so `isSelf` is false there; a received donation passes the receiver for both,
// so it is true.
void Push(Context& context, Account& account, std::string_view type, std::string_view guildId,
          std::string_view aboutUserId, json::object parameters) {
    json::object notice{{"type", type},
                        {"guildId", guildId},
                        {"userId", aboutUserId},
                        {"time", context.Now()},
                        {"isSelf", account.id == aboutUserId},
                        {"paramaters", std::move(parameters)}};
    json::object data{{"userId", account.id}, {"guildNotifications", json::array{notice}}};
    context.server.Push(account.id, "GuildNotification", ToText(data));
}

// Every signed-up member but the one who acted hears that the requests changed.
void TellMembers(Context& context, json::object& guild, std::string_view type,
                 std::string_view actorId) {
    for (const auto& entry : ArrayAt(guild, "members")) {
        const std::string userId = TextOf(entry.as_object(), "userId");
        if (userId == actorId || IsSampleMember(context.server.GetState(), userId)) continue;
        // A listed member without an account is passed over, as there is nobody to push to.
        if (Account* member = context.server.GetState().FindById(userId))
            Push(context, *member, type, TextOf(guild, "id"), actorId, {});
    }
}

// ---- Morale ---------------------------------------------------------------------------------

// The boosts reset at the start of every day.
json::object& Morale(Context& context, Account& account) {
    json::object& morale = ObjectAt(Activities(account), "morale");
    // A missing endTime reads as 0, so a player's first look takes the same path as a new day.
    if (IntOf(morale, "endTime") <= context.Now()) {
        // The division drops the part of the day already gone: at 5.4 days it gives 5, and the
        // boosts then end at 6 days. At exactly 6 days the check above passes again and the next
        // end is 7.
        morale["endTime"] = (context.Now() / DayMs + 1) * DayMs;
        morale["bought"] = json::object{};
        context.Changed();
    }
    return morale;
}

json::object MoraleView(Context& context, Account& account) {
    // Going through Morale first clears a past day's purchases before they are counted.
    json::object& morale = Morale(context, account);
    json::object& bought = ObjectAt(morale, "bought");
    json::array units;
    for (const json::value& value : ConfigRows(context.server, "GuildMoraleConfig")) {
        if (!value.is_object()) continue;
        const std::string id = TextOf(value.as_object(), "id");
        // Every configured boost is listed, and one not bought today shows 0 because its id is
        // missing from `bought`.
        units.push_back(json::object{{"id", id}, {"number", IntOf(bought, id)}});
    }
    return json::object{{"endTime", IntOf(morale, "endTime")}, {"morales", std::move(units)}};
}

// ---- Glorious missions ----------------------------------------------------------------------

// The period began at the start of the day the player first looked, and lasts three days.
json::object& Missions(Context& context, Account& account) {
    json::object& missions = ObjectAt(Activities(account), "missions");
    const std::int64_t start = IntOf(missions, "start");
    // A start of 0 means the player has never looked. A period begun on day 10 ends at day 13; a
    // player who returns halfway through day 20 starts anew from day 20, with no periods counted
    // in between.
    if (start == 0 || start + kMissionDays * DayMs <= context.Now()) {
        missions["start"] = (context.Now() / DayMs) * DayMs;
        // Points, claimed quests and opened chests are cleared together, so unused points do not
        // carry over and each quest and chest can be claimed again.
        missions["point"] = 0;
        missions["claimed"] = json::array{};
        missions["chests"] = json::array{};
        context.Changed();
    }
    return missions;
}

// Compares whole JSON values, so the kind matters: quest ids are stored as strings and chest
// positions as numbers, and each must be looked up as the same kind.
bool Listed(const json::array& list, const json::value& value) {
    return std::ranges::find(list, value) != list.end();
}

// Sample progress: the first quests of every day are done, the later ones part of the way.
std::int64_t Progress(const json::object& row, std::size_t position) {
    // A row that asks for 0 counts as asking for 1; the claim route applies the same floor when it
    // compares.
    const std::int64_t required = std::max<std::int64_t>(1, IntOf(row, "requireNumber", 1));
    // With 10 required, positions 0 and 1 give 10, position 2 gives 4, position 3 gives 6 and
    // position 4 gives 8. The division rounds down, so a quest that needs 1 shows 0 at position 2.
    return position < 2 ? required : required * static_cast<std::int64_t>(position) / 5;
}

json::object MissionView(Context& context, Account& account) {
    json::object& missions = Missions(context, account);
    const std::int64_t start = IntOf(missions, "start");
    const json::array& claimed = ArrayAt(missions, "claimed");
    json::array days;
    for (std::int64_t day = 1; day <= kMissionDays; ++day) {
        json::array quests;
        for (const json::value& value : ConfigRows(context.server, "GuildGloriousMissionConfig")) {
            if (!value.is_object() || IntOf(value.as_object(), "day") != day) continue;
            const json::object& row = value.as_object();
            const std::string id = TextOf(row, "id");
            // The size of `quests` before this entry is added is the row's position on its day.
            // MissionRow counts the same rows in the same order, and the two must agree, or a
            // quest shown as done could be refused when claimed.
            quests.push_back(json::object{{"id", id},
                                          {"type", TextOf(row, "questType")},
                                          {"progressNumber", Progress(row, quests.size())},
                                          {"isClaimed", Listed(claimed, json::value(id))},
                                          {"requiredNumber", IntOf(row, "requireNumber", 1)}});
        }
        // Day 1 opens at the start and day 3 two days later. The claim route uses the same
        // formula.
        const std::int64_t unlock = start + (day - 1) * DayMs;
        days.push_back(json::object{{"page", day},
                                    {"quests", std::move(quests)},
                                    {"isUnlock", unlock <= context.Now()},
                                    {"timeUnlock", unlock}});
    }
    json::array chests;
    const json::array& taken = ArrayAt(missions, "chests");
    const auto& rows = ConfigRows(context.server, "GuildGloriousChestConfig");
    // A chest is known by its row number in the table, so reordering the rows would move the
    // claims already made to other chests.
    for (std::size_t i = 0; i < rows.size(); ++i)
        chests.push_back(Listed(taken, json::value(static_cast<std::int64_t>(i))));
    return json::object{{"days", std::move(days)},
                        {"endTime", start + kMissionDays * DayMs},
                        {"point", IntOf(missions, "point")},
                        {"specialClaimed", std::move(chests)}};
}

// The row and its position on its day, for a quest id of the period.
const json::object* MissionRow(const Server& server, std::string_view id, std::size_t& position) {
    // Takes two passes, since the position can be counted only once the quest's day is known. An
    // unknown id ends in null, and `position` then has no meaning.
    std::int64_t day = -1;
    const auto& rows = ConfigRows(server, "GuildGloriousMissionConfig");
    for (const json::value& value : rows)
        if (value.is_object() && TextOf(value.as_object(), "id") == id)
            day = IntOf(value.as_object(), "day");
    position = 0;
    for (const json::value& value : rows) {
        if (!value.is_object() || IntOf(value.as_object(), "day") != day) continue;
        if (TextOf(value.as_object(), "id") == id) return &value.as_object();
        ++position;
    }
    return nullptr;
}

// ---- Skills ---------------------------------------------------------------------------------

// The price of the step from `level`: that entry of the cost groups (the last beyond them), with
// the surcharge of a tenth level.
ItemList StepCost(const json::object& row, std::int64_t level) {
    const std::string text = TextOf(row, "cost");
    std::vector<std::string> groups;
    std::size_t start = 0;
    // Takes one piece each turn and stops at the piece with no bar behind it. `a|b|c` gives three
    // groups; an empty text gives one empty group, which the check below keeps out of the price.
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        groups.push_back(
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    ItemList price;
    // With the groups a, b and c, level 0 pays a, level 1 pays b, and level 2 or higher pays c.
    if (!text.empty() && !groups.empty())
        price = ParseItems(
            groups[std::min<std::size_t>(static_cast<std::size_t>(level), groups.size() - 1)]);
    // The level is where the step starts, so the surcharge falls on the steps from 9 to 10, from
    // 19 to 20 and so on. It comes on top of the group's price, as entries of its own even when
    // the item is the same.
    if ((level + 1) % 10 == 0)
        for (auto& item : ParseItems(TextOf(row, "bonusCostTenLevel"))) price.push_back(item);
    return price;
}

// A skill asked for the first time is added at level 0, so the result is not null. The pointer
// aims into the saved array and holds only until that array grows.
json::object* SavedSkill(Account& account, std::string_view id) {
    json::array& skills = ArrayAt(ObjectAt(account.save, "guild"), "guildSkills");
    if (json::object* found = FindIn(skills, "id", id)) return found;
    skills.push_back(json::object{{"id", id}, {"level", 0}});
    return &skills.back().as_object();
}

}  // namespace

// Handlers that charge a player check the request first, then take the payment, and raise the
// count or level only once it has gone through.
void RegisterGuildActivityRoutes(Router& router) {
    // ---- Donations ----
    router.Get(Guild + "/donate/requests", Access::Session, [](Context& context) {
        Account& account = context.Player();
        json::object* guild = PlayerGuild(context);
        if (guild == nullptr) return Status(context, "USER_NOT_IN_GUILD");
        // All three routes that read the guild's requests seed them first, so it does not matter
        // which one a member calls first.
        SeedRequests(context, *guild);
        json::array requests;
        for (const auto& entry : ArrayAt(*guild, "donateRequests"))
            requests.push_back(RequestView(entry.as_object(), TextOf(*guild, "id"), account.id));
        return Status(context, "SUCCESS", {{"requests", std::move(requests)}});
    });
    router.Post(Guild + "/member/donate/request", Access::Session, [](Context& context) {
        Account& account = context.Player();
        json::object* guild = PlayerGuild(context);
        if (guild == nullptr) return Status(context, "USER_NOT_IN_GUILD");
        const std::string itemId = TextOf(context.Body(), "itemId");
        if (MaxDonated(context.server, itemId) <= 0)
            return Refuse(400, GuildActivityError::NotAShard, "STRING_INVALID_REQUEST");
        json::object* member = FindIn(ArrayAt(*guild, "members"), "userId", account.id);
        if (member == nullptr) return Status(context, "MEMBER_NOT_IN_GUILD");
        // The cooldown is kept on the member's entry in the guild and not on the request, so it
        // does not depend on the request still being there. It lasts twelve hours, and a request
        // at the exact end is accepted. The check comes before the earlier request is removed, so
        // a refused attempt leaves that one open.
        if (IntOf(*member, "requestDonateCooldown") > context.Now())
            return RefuseNotReached("STRING_DONATE_REQUEST_COOLDOWN");
        SeedRequests(context, *guild);
        json::array& requests = ArrayAt(*guild, "donateRequests");
        // A new request takes the place of the member's earlier one.
        for (auto it = requests.begin(); it != requests.end();) {
            if (TextOf(it->as_object(), "userId") == account.id) {
                // The erase returns the entry after the removed one, so the iterator must not be
                // advanced as well, or that entry would be skipped.
                it = requests.erase(it);
            } else {
                ++it;
            }
        }
        requests.insert(requests.begin(), json::object{{"userId", account.id},
                                                       {"avatarId", TextOf(*member, "avatarId")},
                                                       {"name", TextOf(account.save, "name")},
                                                       {"itemId", itemId},
                                                       {"number", 0},
                                                       {"requestedAt", context.Now()}});
        (*member)["requestDonateCooldown"] = context.Now() + kRequestCooldownMs;
        // Sent after the new request is in place, so a member who reloads the list on this news
        // finds it there.
        TellMembers(context, *guild, "REQUESTED_DONATE", account.id);
        return Status(context, "SUCCESS");
    });
    router.Post(Guild + "/member/{userId}/donate", Access::Session, [](Context& context) {
        Account& account = context.Player();
        json::object* guild = PlayerGuild(context);
        if (guild == nullptr) return Status(context, "USER_NOT_IN_GUILD");
        SeedRequests(context, *guild);
        const std::string target = context.Param("userId");
        json::object* request = FindIn(ArrayAt(*guild, "donateRequests"), "userId", target);
        // A player's own request gets the same answer as a missing one, which keeps members from
        // filling their own.
        if (request == nullptr || target == account.id)
            return Status(context, "REQUEST_DONATE_NOT_FOUND");
        const std::string itemId = TextOf(*request, "itemId");
        // Tested before the payment, so nobody gives up a shard for a request that is already
        // full.
        if (IntOf(*request, "number") >= MaxDonated(context.server, itemId))
            return Status(context, "REQUEST_DONATE_MAX_DONATED_NUMBER0");
        ItemChange items(account);
        // A donor without the shard is turned away here, before the request's count rises.
        if (!items.Pay({{itemId, 1}})) return RefuseNotEnough();
        // The donor's own reward, chosen by the shard's rarity. It goes through the same
        // ItemChange as the payment, so one reply covers both.
        if (const json::object* row = DonateRow(context.server, itemId))
            items.Grant(ParseItems(TextOf(*row, "reward")));
        (*request)["number"] = IntOf(*request, "number") + 1;
        // Only the `rewardItems` that WriteTo fills in are wanted, and they go out as
        // `updatedItems`. The receiver's shard below uses an ItemChange of its own and so stays
        // out of the donor's reply.
        json::object changed;
        items.WriteTo(changed);
        // For a requester without an account the gift, the log entry and the push fall away; the
        // donor's side is already complete by now.
        if (Account* receiver = context.server.GetState().FindById(target)) {
            ItemChange(*receiver).Grant({{itemId, 1}});
            json::object donor = json::object{{"donatorId", account.id},
                                              {"itemId", itemId},
                                              {"number", 1},
                                              {"donatorName", TextOf(account.save, "name")},
                                              {"donatorAvatarId", TextOf(*request, "avatarId")},
                                              {"frameId", "FRAME01"},
                                              {"donatedAt", context.Now()}};
            json::array& logs = ArrayAt(Activities(*receiver), "donateLogs");
            logs.insert(logs.begin(), std::move(donor));
            // New gifts stand in front, so the 51st entry cut off here is the oldest.
            if (logs.size() > kHistoryKept) logs.resize(kHistoryKept);
            Push(context, *receiver, "RECEIVED_DONATE", TextOf(*guild, "id"), target,
                 json::object{{"itemId", itemId}});
        }
        return Status(context, "SUCCESS", {{"updatedItems", changed.at("rewardItems")}});
    });
    router.Get(Guild + "/member/donate/logs", Access::Session, [](Context& context) {
        Account& account = context.Player();
        json::object* guild = PlayerGuild(context);
        if (guild == nullptr) return Status(context, "USER_NOT_IN_GUILD");
        // Must come before the logs are read, or the first answer would lack the sample gifts.
        SeedHistory(context, account, *guild);
        return Status(context, "SUCCESS", {{"logs", ArrayAt(Activities(account), "donateLogs")}});
    });

    // ---- Morale ----
    router.Get(Guild + "/morale", Access::Session, [](Context& context) {
        Account& account = context.Player();
        // GuildOf reads the id from the player's own save, which is enough here: boosts, missions
        // and skills are kept per player, so the guild's shared record is not needed.
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        return Ok(context, MoraleView(context, account));
    });
    router.Post(Guild + "/morale/buy", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        const std::string id = TextOf(context.Body(), "id");
        const json::object* row = ConfigRow(context.server, "GuildMoraleConfig", "id", id);
        if (row == nullptr) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
        // Morale runs before the limit is tested, so purchases of a past day do not count against
        // today's.
        json::object& bought = ObjectAt(Morale(context, account), "bought");
        if (IntOf(bought, id) >= IntOf(*row, "maxNumber"))
            return Refuse(400, GuildActivityError::BoughtOut, "STRING_MORALE_BOUGHT_OUT");
        ItemChange items(account);
        const ItemList cost = ParseItems(TextOf(*row, "cost"));
        if (!items.Pay(cost)) return RefuseNotEnough();
        items.Grant(ParseItems(TextOf(*row, "reward")));
        bought[id] = IntOf(bought, id) + 1;
        // Built after the count was raised, so the reply already includes this purchase.
        json::object members = MoraleView(context, account);
        items.WriteTo(members);
        json::object remain;
        // Read after both the payment and the reward, so an item that appears in both shows its
        // final amount.
        for (const auto& [itemId, amount] : cost) remain[itemId] = ItemAmount(account, itemId);
        members["remainItems"] = std::move(remain);
        return Ok(context, std::move(members));
    });

    // ---- Glorious missions ----
    router.Get(Guild + "/glorious", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        return Ok(context, MissionView(context, account));
    });
    router.Post(Guild + "/glorious/mission/claim", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        // Here `index` carries the quest's id; in the chest route the member of the same name is a
        // row position.
        const std::string id = TextOf(context.Body(), "index");
        std::size_t position = 0;
        const json::object* row = MissionRow(context.server, id, position);
        if (row == nullptr)
            return Refuse(400, GuildActivityError::NoSuchMission, "STRING_INVALID_REQUEST");
        json::object& missions = Missions(context, account);
        const std::int64_t unlock = IntOf(missions, "start") + (IntOf(*row, "day") - 1) * DayMs;
        // Both must hold: the quest's day has begun and its progress is full. A quest of day 2
        // cannot be claimed until one day after the start, even if its position on the day makes
        // it done.
        if (unlock > context.Now() ||
            Progress(*row, position) < std::max<std::int64_t>(1, IntOf(*row, "requireNumber", 1)))
            return RefuseNotReached("STRING_QUEST_NOT_COMPLETED");
        json::array& claimed = ArrayAt(missions, "claimed");
        if (Listed(claimed, json::value(id))) return RefuseAlreadyClaimed();
        claimed.push_back(json::value(id));
        // Points only add up during a period, as opening a chest does not spend them.
        missions["point"] = IntOf(missions, "point") + IntOf(*row, "gloriousPointReward");
        ItemChange items(account);
        items.Grant(ParseItems(TextOf(*row, "reward")));
        json::object members{{"gloriousPoint", IntOf(missions, "point")}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    });
    router.Post(Guild + "/glorious/chest/claim", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        const std::string text = TextOf(context.Body(), "index");
        const auto& rows = ConfigRows(context.server, "GuildGloriousChestConfig");
        std::int64_t index = -1;
        try {
            // Throws for text that does not start with a number and for one too large to hold.
            // Both become -1 and get the same answer as a position beyond the table.
            index = std::stoll(text);
        } catch (...) {
            index = -1;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
            return RefuseNothingToClaim();
        const json::object& row = rows[static_cast<std::size_t>(index)].as_object();
        json::object& missions = Missions(context, account);
        // The leading zero makes an empty cell read as 0 where it would otherwise throw, and
        // leaves 150 as 150. The points are compared, not deducted, so 100 points open both a
        // chest of 50 and one of 100.
        if (IntOf(missions, "point") < std::stoll("0" + TextOf(row, "point")))
            return RefuseNotReached("STRING_NOT_ENOUGH_POINT");
        json::array& chests = ArrayAt(missions, "chests");
        if (Listed(chests, json::value(index))) return RefuseAlreadyClaimed();
        chests.push_back(json::value(index));
        ItemChange items(account);
        items.Grant(ParseItems(TextOf(row, "rewards")));
        json::object members{{"gloriousPoint", IntOf(missions, "point")}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    });
    // The guild's members, the best contributors first.
    router.Get(Guild + "/glorious/contributors", Access::Session, [](Context& context) {
        json::object* guild = PlayerGuild(context);
        if (guild == nullptr) return RefuseNoGuild();
        // A copy, so that neither the sorting nor the added guildId reaches the guild's own member
        // list.
        json::array members = ArrayAt(*guild, "members");
        // Members with equal points keep the order they have in the guild.
        StableSort(members, [](const json::value& a, const json::value& b) {
            return NumberOf(a.as_object(), "activityPoint") >
                   NumberOf(b.as_object(), "activityPoint");
        });
        for (auto& entry : members) entry.as_object()["guildId"] = TextOf(*guild, "id");
        return Ok(context, {{"contributors", std::move(members)}});
    });
    // ---- Skills ----
    // Levels the client has already applied; the server charges them as it records them.
    router.Post(Guild + "/skill/research", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        const std::string id = TextOf(context.Body(), "id");
        const std::int64_t amount = IntOf(context.Body(), "levelAmount");
        const json::object* row = ConfigRow(context.server, "GuildSkillConfig", "id", id);
        // An amount below 1 is turned away because a negative one would lower the level.
        if (row == nullptr || amount < 1)
            return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
        // Reached only for an id found in the configuration, so unknown ids are not written to the
        // save.
        json::object& skill = *SavedSkill(account, id);
        const std::int64_t level = IntOf(skill, "level");
        // Too large a step is refused whole and not cut down: from level 8, three more levels
        // against a maximum of 10 gives 11 and changes nothing.
        if (level + amount > IntOf(*row, "maxLevel"))
            return Refuse(400, GuildActivityError::SkillMaxed, "STRING_MAX_LV");
        ItemList price;
        // Going from level 7 by three levels adds up the steps from 7, 8 and 9, the last with the
        // surcharge. The sum is paid at once, so the player gets all the levels or none.
        for (std::int64_t step = level; step < level + amount; ++step)
            for (auto& item : StepCost(*row, step)) price.push_back(item);
        ItemChange items(account);
        if (!items.Pay(price)) return RefuseNotEnough();
        skill["level"] = level + amount;
        json::object members{{"status", "SUCCESS"}, {"newLevel", level + amount}};
        json::object changed;
        items.WriteTo(changed);
        members["remainItems"] = changed.at("rewardItems");
        return Ok(context, std::move(members));
    });
    // Every level of the range's skills is paid back.
    router.Post(Guild + "/skill/reset", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        const std::string range = TextOf(context.Body(), "type");
        ItemList refund;
        json::array& skills = ArrayAt(ObjectAt(account.save, "guild"), "guildSkills");
        for (auto& entry : skills) {
            json::object& skill = entry.as_object();
            const json::object* row =
                ConfigRow(context.server, "GuildSkillConfig", "id", TextOf(skill, "id"));
            // Skills of another range, and those no longer in the configuration, keep their level
            // and are not paid back.
            if (row == nullptr || TextOf(*row, "range") != range) continue;
            // Uses the same StepCost as the research route, so the refund matches what was charged
            // as long as the configured prices are the same. Level 3 returns the steps from 0, 1
            // and 2.
            for (std::int64_t step = 0; step < IntOf(skill, "level"); ++step)
                for (auto& item : StepCost(*row, step)) refund.push_back(item);
            // The entry stays in the save at level 0, so a second reset finds no steps to refund.
            skill["level"] = 0;
        }
        ItemChange items(account);
        items.Grant(refund);
        json::object members{{"status", "SUCCESS"}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    });
}

}  // namespace Velkar::Sandbox
