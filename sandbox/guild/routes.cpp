// The guilds themselves: searching, founding, joining and leaving, settings, the announcement,
// join applications, roles and removals, member profiles, the guild log and guild mail. Guilds
// are shared by every player; a sample set of guilds with bot members exists from the start.
// Members are told of changes by "GuildNotification" pushes, as the server does.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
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
#include "sandbox/guild/guilds.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

const std::string Guild = GameRoute("/guild");

// The sample configuration's rules, repeated here as the server keeps its own copy.
constexpr std::int64_t kJoinCooldownMs = 3'600'000;
// The home guild reaches this limit as soon as it is claimed: it is seeded with two elders and its
// stepped-down leader makes the third. The new leader must demote one before naming another.
constexpr std::size_t kMaxElders = 3;
// AddLog cuts the list to this length after each new line, dropping the oldest.
constexpr std::size_t kLogsKept = 50;
constexpr std::size_t kNameMin = 6;
constexpr std::size_t kNameMax = 20;
// The founding and renaming replies report only the HG left, so a fee in another item would need
// those replies changed too.
const ItemList kCreateFee = {{"HG", 300}};
const ItemList kRenameFee = {{"HG", 200}};
// The guild the veteran save names; its first player becomes its leader.
constexpr std::string_view kHomeGuild = "1001";
// Where the sample ids begin, and the numbers of the first bot member and the first applicant.
constexpr std::int64_t kSampleIds = 20'000'000;
// The twelve sample guilds hold 74 bots, numbered 100 to 173, well below the first applicant at
// 900. More sample members must stay under that number, or two bots would share an id.
constexpr int kFirstBotMember = 100;
constexpr int kFirstApplicant = 900;
// What the veteran brought in to the guild they claim, which counts in the guild's activity.
constexpr double kClaimedActivity = 4'200;
// The picture of a player who never chose one.
constexpr const char* kDefaultAvatar = "CHAR_CH01";

// Level 1 gives 20 places, level 4 gives 26 and level 10 gives 38. The clamp holds levels outside
// 1 to 10 at those ends.
int MaxMembers(std::int64_t level) {
    return static_cast<int>(18 + 2 * std::clamp<std::int64_t>(level, 1, 10));
}

// Builds the same set of fields as Who does for a player, so the rest of the code can treat both
// alike. A field added to one belongs in the other too.
json::object Bot(std::string id, std::string name, int level, std::string avatar, bool online,
                 std::int64_t lastOnline) {
    // Power, VIP level and stage all follow from the level. A bot of level 34 has a combat power
    // of 116,600, VIP level 2 and stage 4034.
    return json::object{{"userId", id},
                        {"name", name},
                        {"level", level},
                        {"avatarId", avatar},
                        {"frameId", "FRAME01"},
                        {"serverId", "1"},
                        {"isOnline", online},
                        {"lastOnline", lastOnline},
                        {"combatPower", 52'000 + level * 1'900},
                        {"vipLevel", level / 12},
                        // Area and stage as the client reads them (3020 is 3-20).
                        {"stage", (1 + level / 10) * 1000 + level},
                        {"description", "Fighting for the guild every day."}};
}

// Turns a description from Bot or Who, or a stored application, into an entry of a guild's member
// list. It works on a copy, so `who` stays unchanged.
json::object Member(const json::object& who, std::string_view role, double points) {
    json::object member = who;
    member["role"] = role;
    member["activityPoint"] = points;
    member["requestDonateCooldown"] = 0;
    return member;
}

// `key` names a text and the parameters fill it in by their order, such as the player's name and
// then the new role. The notices use the same "paramaters" key, so the spelling must stay the same
// in both.
json::object Log(std::string_view key, std::vector<std::string> parameters, std::int64_t time) {
    json::array values;
    for (auto& value : parameters) values.emplace_back(value);
    return json::object{{"message", key}, {"paramaters", values}, {"time", time}};
}

// Serves for the seeded guilds and for those that players found. The member, application and log
// arrays are created even when empty, because Seed, Notify, Detail and the search read some of
// them without checking that they exist.
json::object SampleGuild(std::string id, std::string name, int avatar, int level, double points,
                         std::string region, std::string recruitType, bool forbid, int minLevel,
                         std::string recruit) {
    return json::object{{"id", id},
                        {"name", name},
                        {"avatarId", avatar},
                        {"activityPoint", points},
                        {"exp", level * 800.0 + 350},
                        {"level", level},
                        {"message", "Donate daily, hunt together!"},
                        {"recruitMessage", recruit},
                        {"minApplicantLevel", minLevel},
                        {"forbidApplication", forbid},
                        {"region", region},
                        {"recruitType", recruitType},
                        {"members", json::array{}},
                        {"applications", json::array{}},
                        {"logs", json::array{}},
                        {"endTeamBossTime", 0},
                        {"nextTwistedBossResetTime", 0},
                        {"twistedBossId", "TB01"}};
}

// The heroes the bot members stand for (their avatars) and fight with.
constexpr const char* kBotHeroes[] = {"LH11", "CH02", "EH03", "EH04",
                                      "LB05", "LB06", "EM04", "LI06"};
// Must not exceed the number of bot heroes, or a bot's team would wrap round and show the same
// hero twice.
constexpr int kProfileSlots = 5;
constexpr int kBotHeroStar = 5;

// A guild's activity is what its members brought in: the sample's figure shared out among
// `members`, the first the most, in whole tens, the last taking what is left.
std::vector<double> MemberShares(double total, int members) {
    std::vector<double> shares;
    // The weights run from `members` down to 1 and `parts` is their sum. For 18,400 points and 6
    // members it is 21, and the shares are 5,260, 4,380, 3,500, 2,630, 1,750 and 880.
    const double parts = members * (members + 1) / 2.0;
    double given = 0;
    for (int m = 0; m + 1 < members; ++m) {
        shares.push_back(std::round(total * (members - m) / parts / 10) * 10);
        given += shares.back();
    }
    // The last share is what remains and not a rounded figure, so the shares add up to the total
    // exactly. With no members the list stays empty.
    if (members > 0) shares.push_back(total - given);
    return shares;
}

// The guilds every sandbox starts with, each with a few bot members.
void Seed(json::object& guilds, std::int64_t now) {
    const auto& heroes = kBotHeroes;
    // Players' names, none of them a hero's, so that a guildmate is never taken for a hero.
    const char* names[] = {"Wendell", "Hollis",  "Briar",  "Emrys",   "Thaddeus",
                           "Odette",  "Fenwick", "Marlow", "Bastian", "Rhosyn",
                           "Elsbeth", "Alwyn",   "Maelis", "Tobin"};
    // The rows below fill these fields by position, so a field moved or added in the middle shifts
    // the values of every row. `points` is the guild's total, which is shared out among `members`
    // bots.
    struct Sample {
        const char* id;
        const char* name;
        int avatar;
        int level;
        double points;
        const char* region;
        const char* type;
        bool forbid;
        int minLevel;
        int members;
        const char* recruit;
    };
    const Sample samples[] = {
        {"1001", "Ember Lanterns", 1, 4, 18'400, "English", "VerificationRequired", false, 10, 6,
         "Friendly guild, daily bosses."},
        {"1002", "Iron Foundry", 3, 6, 42'900, "English", "VerificationRequired", false, 30, 9,
         "Active players only."},
        {"1003", "Moonlit Marsh", 2, 3, 9'100, "Vietnamese", "NoVerification", false, 10, 4,
         "Everyone welcome, join at once!"},
        {"1004", "Starfall Knights", 4, 8, 88'300, "Japanese", "VerificationRequired", true, 60, 12,
         "Closed for now."},
        {"1005", "Saltmere Crew", 1, 2, 3'800, "English", "NoVerification", false, 10, 3,
         "Casual and relaxed."},
        {"1006", "Obsidian Gate", 3, 5, 27'500, "English", "VerificationRequired", false, 20, 7,
         "Team boss every evening."},
        {"1007", "Thornwild", 2, 1, 900, "Vietnamese", "NoVerification", false, 10, 2,
         "New guild, help us grow."},
        {"1008", "Skyreach Wardens", 4, 7, 61'000, "Japanese", "VerificationRequired", false, 40,
         10, "Top ten every season."},
        {"1009", "Ember Hearth", 1, 2, 2'400, "English", "NoVerification", false, 10, 2,
         "Warm and friendly."},
        {"1010", "Crystal Caves", 2, 3, 7'200, "English", "VerificationRequired", false, 10, 5,
         "Say hello in chat."},
        {"1011", "Redrock Riders", 3, 4, 15'600, "English", "VerificationRequired", false, 20, 6,
         "Weekend raids."},
        {"1012", "Frostpeak Clan", 4, 6, 39'000, "English", "VerificationRequired", false, 30, 8,
         "Strong and steady."},
    };
    // Counts on across the guilds and does not start again with each, which keeps every bot's id
    // distinct.
    int bot = 0;
    for (const Sample& s : samples) {
        json::object guild = SampleGuild(s.id, s.name, s.avatar, s.level, s.points, s.region,
                                         s.type, s.forbid, s.minLevel, s.recruit);
        json::array& members = guild["members"].as_array();
        const std::vector<double> shares = MemberShares(s.points, s.members);
        for (int m = 0; m < s.members; ++m, ++bot) {
            // The fourteen names are used in turn: bot 0 is Wendell and bot 14 is WendellII. From
            // bot 28 on the names come round again, so only the id tells bots apart.
            const std::string name = std::string(names[bot % 14]) + (bot >= 14 ? "II" : "");
            const bool online = m % 3 == 0;
            // The first bot leads, the next two are elders and the rest plain members.
            // MemberShares gives the largest shares first, so the ranks follow the activity.
            const std::string role = m == 0 ? "Leader" : m < 3 ? "Elder" : "Member";
            // Level and avatar follow the running count, the last visit the place within the
            // guild. Bot 6, the first of the second guild, is level 38, wears CHAR_EM04 and was
            // last online an hour and a half ago.
            members.emplace_back(Member(
                Bot(SampleMemberId(kFirstBotMember + bot), name, 20 + bot * 3,
                    std::string("CHAR_") + heroes[bot % 8], online, now - (m + 1) * 5'400'000),
                role, shares[static_cast<std::size_t>(m)]));
        }
        // A few days of the guild's life, newest first.
        const auto nameAt = [&members](std::size_t index) {
            // Small guilds have no member 3 or 4, so the index is held to the last one: in a guild
            // of two, nameAt(4) names the second member. The guild needs at least one member for
            // this to work.
            const std::size_t at = std::min(index, members.size() - 1);
            return std::string(members[at].as_object().at("name").as_string());
        };
        constexpr std::int64_t kHourMs = 3'600'000;
        json::array& logs = guild["logs"].as_array();
        // These lines are appended, while AddLog puts new ones at the front. They must therefore
        // run from the newest, one hour old, to the founding three days ago.
        logs.emplace_back(
            Log("STRING_GUILDLOG_PLAYER_JOINED", {nameAt(members.size() - 1)}, now - kHourMs));
        logs.emplace_back(
            Log("STRING_GUILDLOG_PLAYER_JOINED", {nameAt(members.size() - 2)}, now - 5 * kHourMs));
        logs.emplace_back(
            Log("STRING_GUILDLOG_PLAYER_PROMOTE", {nameAt(1), "Elder"}, now - 26 * kHourMs));
        logs.emplace_back(Log("STRING_GUILDLOG_PLAYER_LEFT", {"Wren"}, now - 30 * kHourMs));
        logs.emplace_back(
            Log("STRING_GUILDLOG_PLAYER_DEMOTE", {nameAt(4), "Member"}, now - 44 * kHourMs));
        logs.emplace_back(Log("STRING_GUILDLOG_PLAYER_JOINED", {nameAt(3)}, now - 50 * kHourMs));
        logs.emplace_back(
            Log("STRING_GUILDLOG_PLAYER_PROMOTE", {nameAt(2), "Elder"}, now - 58 * kHourMs));
        logs.emplace_back(Log("STRING_GUILDLOG_PLAYER_JOINED", {nameAt(2)}, now - 60 * kHourMs));
        logs.emplace_back(Log("STRING_GUILDLOG_GUILD_CREATED", {nameAt(0)}, now - 3 * DayMs));
        if (std::string_view(s.id) == kHomeGuild) {
            // Marks the leader's place as open to the first player whose save names this guild.
            // MyGuild removes the mark when it hands the place over.
            guild["reservedLeader"] = true;
            json::array& applications = guild["applications"].as_array();
            // Players go by names of their own, though their avatars wear heroes' pictures.
            applications.emplace_back(
                Bot(SampleMemberId(kFirstApplicant), "Rowena Hart", 34, "CHAR_EB04", true, now));
            applications.emplace_back(Bot(SampleMemberId(kFirstApplicant + 1), "Edric Moss", 41,
                                          "CHAR_EB03", false, now - 7'200'000));
            applications.emplace_back(Bot(SampleMemberId(kFirstApplicant + 2), "Linnet Crow", 27,
                                          "CHAR_CM01", true, now));
        }
        // The references to members and logs point into `guild`, so the move has to come last. The
        // key equals the guild's own id, which FindGuild and the delete route rely on.
        guilds[s.id] = std::move(guild);
    }
}

// Everything that needs the guild list comes through here, so the samples are in place before the
// first lookup.
json::object& Guilds(Context& context) {
    json::object& global = context.server.GetState().Global("guilds");
    // A flag of its own, and not an empty list, tells whether the samples were made. Guilds
    // deleted by their leaders therefore do not come back.
    if (!BoolOf(global, "seeded")) {
        global["seeded"] = true;
        Seed(ObjectAt(global, "list"), context.Now());
        context.Changed();
    }
    return ObjectAt(global, "list");
}

// Gives null for an unknown id. The pointer leads into the shared list and must not be kept once a
// guild is added or deleted, since Boost.JSON may move the entries.
json::object* FindGuild(Context& context, std::string_view id) {
    json::object& guilds = Guilds(context);
    auto* found = guilds.if_contains(id);
    return found && found->is_object() ? &found->as_object() : nullptr;
}

// The player's own side of the membership: the guild's id, the cooldown after leaving and the
// waiting notices. The guild's member list is kept apart from it, so joining and leaving have to
// change both.
json::object& SavedGuild(Account& account) {
    return ObjectAt(account.save, "guild");
}

// Works on members and applications alike, since both carry "userId". The pointer is good only
// until something is added to or removed from the list.
json::object* FindIn(json::array& list, std::string_view userId) {
    for (auto& entry : list)
        if (entry.is_object() && TextOf(entry.as_object(), "userId") == userId)
            return &entry.as_object();
    return nullptr;
}

bool RemoveFrom(json::array& list, std::string_view userId) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->is_object() && TextOf(it->as_object(), "userId") == userId) {
            // Erasing ends the use of the iterator, so the function returns at once; only the
            // first match is removed.
            list.erase(it);
            return true;
        }
    }
    return false;
}

// The player as other members see them.
json::object Who(const Account& account, std::int64_t now) {
    // Stands in for a missing part of the save, so that the references below always have an object
    // to read and the defaults apply.
    const json::object none;
    const auto* progress = account.save.if_contains("progress");
    const json::object& p = progress && progress->is_object() ? progress->as_object() : none;
    const auto* inventory = account.save.if_contains("inventory");
    const auto* main = inventory && inventory->is_object()
                           ? inventory->as_object().if_contains("mainCharacter")
                           : nullptr;
    const json::object& look = main && main->is_object() ? main->as_object() : none;
    std::string avatar = TextOf(look, "avatarId");
    if (avatar.empty()) avatar = kDefaultAvatar;
    std::string frame = TextOf(look, "frameId");
    if (frame.empty()) frame = "FRAME01";
    // A save without progress counts as level 1, and it is this level that the apply route holds
    // against a guild's minimum. The player is described as online at this moment, whoever asks.
    return json::object{{"userId", account.id},
                        {"name", TextOf(account.save, "name")},
                        {"level", std::max<std::int64_t>(1, IntOf(p, "currentLevel", 1))},
                        {"avatarId", avatar},
                        {"frameId", frame},
                        {"serverId", TextOf(account.save, "serverId")},
                        {"isOnline", true},
                        {"lastOnline", now},
                        {"combatPower", IntOf(account.save, "combatPower")},
                        {"vipLevel", 0},
                        {"stage", 0},
                        {"description", ""}};
}

void AddLog(json::object& guild, std::string_view key, std::vector<std::string> parameters,
            std::int64_t now) {
    json::array& logs = ArrayAt(guild, "logs");
    // Newest first is the order in which the log is stored and sent. With 50 lines already kept,
    // the new one pushes out the last.
    logs.insert(logs.begin(), Log(key, std::move(parameters), now));
    if (logs.size() > kLogsKept) logs.resize(kLogsKept);
}

// Tells the guild's signed-in players of a change, as one notice each.
void Notify(Context& context, const json::object& guild, std::string_view type,
            std::string_view aboutUserId, json::object parameters = {}) {
    // Goes by the member list as it is now, so the moment of the call matters. After a join the
    // newcomer is told as well; after a removal the one who went is not.
    for (const auto& entry : guild.at("members").as_array()) {
        const std::string userId = TextOf(entry.as_object(), "userId");
        if (IsSampleMember(context.server.GetState(), userId)) continue;
        // Built anew for each receiver because "isSelf" differs: it is true only for the member
        // the notice is about.
        json::object notice{
            {"type", type},          {"guildId", TextOf(guild, "id")},  {"userId", aboutUserId},
            {"time", context.Now()}, {"isSelf", userId == aboutUserId}, {"paramaters", parameters}};
        json::object data{{"userId", userId}, {"guildNotifications", json::array{notice}}};
        context.server.Push(userId, "GuildNotification", ToText(data));
    }
}

// A notice for one player, pushed and kept in the save for when they are away.
void NotifyPlayer(Context& context, Account& account, std::string_view type,
                  std::string_view guildId) {
    json::object notice{{"type", type},         {"guildId", guildId},
                        {"userId", account.id}, {"time", context.Now()},
                        {"isSelf", true},       {"paramaters", json::object{}}};
    // The notice stays in the save until one of the clear routes removes it. The account here is
    // the one affected, such as a rejected applicant, and not the player who sent the request.
    ArrayAt(SavedGuild(account), "notifications").push_back(notice);
    json::object data{{"userId", account.id}, {"guildNotifications", json::array{notice}}};
    context.server.Push(account.id, "GuildNotification", ToText(data));
}

// The member's live fields: a player's from their save, a bot's as stored.
json::object MemberView(Context& context, const json::object& member, std::string_view guildId) {
    json::object view = member;
    const std::string userId = TextOf(member, "userId");
    if (Account* account = context.server.GetState().FindById(userId)) {
        json::object who = Who(*account, context.Now());
        // Who has no role, activity points or donation cooldown, so these keep the values stored
        // in the guild while name, level and looks are replaced by the current ones.
        for (const auto& [key, value] : who) view[key] = value;
    }
    view["guildId"] = guildId;
    return view;
}

json::object Detail(Context& context, const json::object& guild) {
    // Only the listed keys are copied from the record. Applications, logs and the "reservedLeader"
    // mark stay behind, so a new field reaches the client only when it is named here.
    json::object detail;
    for (const char* key :
         {"id", "name", "avatarId", "activityPoint", "exp", "level", "message", "recruitMessage",
          "minApplicantLevel", "forbidApplication", "region", "recruitType"}) {
        if (const auto* value = guild.if_contains(key)) detail[key] = *value;
    }
    json::array members;
    for (const auto& entry : guild.at("members").as_array())
        members.push_back(MemberView(context, entry.as_object(), TextOf(guild, "id")));
    // The count is taken before the list is moved into the reply below; after the move `members`
    // can no longer be relied on.
    detail["numOfMembers"] = members.size();
    detail["maxMember"] = MaxMembers(IntOf(guild, "level", 1));
    detail["members"] = std::move(members);
    detail["endTeamBossTime"] = IntOf(guild, "endTeamBossTime");
    detail["nextTwistedBossResetTime"] = context.Now() + 7 * DayMs;
    detail["twistedBossId"] = TextOf(guild, "twistedBossId");
    detail["now"] = context.Now();
    return detail;
}

// Outcomes that the client handles by name, failures such as "GUILD_NOT_FOUND" included, go out as
// ordinary replies with a status. Refuse is kept for requests turned down with an error.
HttpResponse Status(Context& context, std::string_view status, json::object members = {}) {
    members["status"] = status;
    return Ok(context, std::move(members));
}

// The player's guild as the server knows it. A starting save that names a guild has its
// player taken in once, at the first look: the first such player as its leader, every later one
// (a second veteran account) as a member while there is room, else the save forgets the guild.
// Someone who left or was removed since is not taken in again.
json::object* MyGuild(Context& context) {
    // This lookup can change things: it may add the player to the guild or clear the guild from
    // the save. Routes call it before they decide whether the player has a guild.
    Account& account = context.Player();
    const std::string id = TextOf(SavedGuild(account), "guildId");
    if (id.empty()) return nullptr;
    json::object* guild = FindGuild(context, id);
    if (guild == nullptr) return nullptr;
    json::array& members = ArrayAt(*guild, "members");
    // The guild's member list decides who belongs; the id in the save only says where to look.
    if (FindIn(members, account.id) != nullptr) return guild;
    json::object& claim = account.Feature("guild");
    if (BoolOf(claim, "savedGuildClaimed")) return nullptr;
    // Set before the outcome is known, so a claim that finds the guild full is used up as well.
    // The flag belongs to the account, so another account can still make its own claim.
    claim["savedGuildClaimed"] = true;
    context.Changed();
    if (BoolOf(*guild, "reservedLeader")) {
        // The sample leader steps down to elder for the first player who claims the guild.
        guild->erase("reservedLeader");
        // Without this the guild would have two leaders once the player is put in.
        for (auto& entry : members)
            if (TextOf(entry.as_object(), "role") == "Leader") entry.as_object()["role"] = "Elder";
        // The new leader goes to the front, where the sample leader stood. The activity counts for
        // the member and, further down, for the guild: the home guild's 18,400 points become
        // 22,600, still the sum of its members' shares.
        members.insert(members.begin(),
                       Member(Who(account, context.Now()), "Leader", kClaimedActivity));
    } else if (static_cast<int>(members.size()) < MaxMembers(IntOf(*guild, "level"))) {
        // Room is measured against the guild's level; the home guild at level 4 takes 26 members.
        // Later claimants are logged as joining and enter as plain members.
        members.push_back(Member(Who(account, context.Now()), "Member", kClaimedActivity));
        AddLog(*guild, "STRING_GUILDLOG_PLAYER_JOINED", {TextOf(account.save, "name")},
               context.Now());
    } else {
        // With the id cleared, the next call ends at the first check and the player is free to
        // join or found another guild.
        SavedGuild(account)["guildId"] = "";
        return nullptr;
    }
    (*guild)["activityPoint"] = NumberOf(*guild, "activityPoint") + kClaimedActivity;
    return guild;
}

// Gives an empty text for someone who is not a member, which Holds would still accept for
// Rank::Member and Rank::NotLeader. Membership has to be settled first, as InMyGuild does through
// MyGuild.
std::string RoleOf(json::object& guild, std::string_view userId) {
    const json::object* member = FindIn(ArrayAt(guild, "members"), userId);
    return member ? TextOf(*member, "role") : std::string();
}

// The ranks an action on the player's own guild asks for.
enum class Rank {
    Member,     // any member
    NotLeader,  // any member but the leader, who hands the guild over first
    Manager,    // the leader or an elder
    Leader,
};

bool Holds(std::string_view role, Rank rank) {
    switch (rank) {
        case Rank::Member:
            return true;
        case Rank::NotLeader:
            return role != "Leader";
        case Rank::Manager:
            return role == "Leader" || role == "Elder";
        case Rank::Leader:
            return role == "Leader";
    }
    // Reached only by a value outside the enumeration, which is then refused.
    return false;
}

using GuildAction = std::function<HttpResponse(Context&, json::object& guild)>;

// A route that acts on the player's own guild, which it hands to `action`. A player outside a
// guild, or without the rank the action asks for, is refused before anything else.
RouteHandler InMyGuild(Rank rank, GuildAction action) {
    // The handler owns its action, because it is called long after the registration has ended. The
    // role is read after MyGuild, which may only just have made the player a leader.
    return [rank, action = std::move(action)](Context& context) {
        json::object* guild = MyGuild(context);
        if (guild == nullptr) return Status(context, "USER_NOT_IN_GUILD");
        if (!Holds(RoleOf(*guild, context.Player().id), rank))
            return Status(context, "NOT_ENOUGH_GUILD_PERMISSION");
        return action(context, *guild);
    };
}

// Changes both sides together: the guild gets the member and the save gets the guild's id. The
// newcomer starts with 0 activity, so the guild's total needs no change. Applications to other
// guilds stay there, and Approve passes over them later.
void Joined(Context& context, Account& account, json::object& guild) {
    ArrayAt(guild, "members").push_back(Member(Who(account, context.Now()), "Member", 0));
    RemoveFrom(ArrayAt(guild, "applications"), account.id);
    SavedGuild(account)["guildId"] = TextOf(guild, "id");
    AddLog(guild, "STRING_GUILDLOG_PLAYER_JOINED", {TextOf(account.save, "name")}, context.Now());
}

// Changes only the player's save. The caller has to take the member out of the guild, write the
// log line and send the notices.
void Left(Context& context, Account& account) {
    json::object& saved = SavedGuild(account);
    saved["guildId"] = "";
    // One hour from now in milliseconds; the founding route compares it with the clock.
    saved["leaveCooldown"] = context.Now() + kJoinCooldownMs;
}

bool ValidName(std::string_view name) {
    // The length is checked first, so front() and back() are never called on an empty name. "Iron
    // Foundry" with 12 characters passes, "Ember" with 5 does not.
    if (name.size() < kNameMin || name.size() > kNameMax) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    // The parameter is an unsigned char because std::isalnum is undefined for the negative values
    // a plain char can hold.
    return std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == ' '; });
}

// Letter case is ignored, so "iron foundry" is taken while Iron Foundry exists. `except` leaves
// out one guild by its id, which lets a leader change only the capitals of the guild's name.
bool NameTaken(Context& context, std::string_view name, std::string_view except = {}) {
    for (const auto& [id, guild] : Guilds(context)) {
        if (id == except || !guild.is_object()) continue;
        if (LowerAscii(TextOf(guild.as_object(), "name")) == LowerAscii(name)) return true;
    }
    return false;
}

// A member's profile team in the server's hero form: a player's own, and for a bot five sample
// heroes at its level, its avatar's first.
json::array ProfileTeam(Context& context, const json::object& member) {
    json::array team;
    const std::string userId = TextOf(member, "userId");
    if (Account* account = context.server.GetState().FindById(userId)) {
        const json::value* ids = ObjectAt(account->save, "profile").if_contains("primaryHeroes");
        if (ids == nullptr || !ids->is_array()) return team;
        // Ids that are no text or that match no hero of the account are left out, so the team can
        // be shorter than the saved list but keeps its order.
        for (const json::value& id : ids->get_array()) {
            const json::object* hero =
                id.is_string() ? FindHero(*account, id.get_string()) : nullptr;
            if (hero != nullptr) team.emplace_back(*hero);
        }
        return team;
    }
    const std::string avatar = TextOf(member, "avatarId");
    const auto* own =
        std::find_if(std::begin(kBotHeroes), std::end(kBotHeroes),
                     [&](const char* hero) { return avatar == std::string("CHAR_") + hero; });
    // An avatar that matches none of the bot heroes, as with the sample applicants, starts the
    // team at the first hero of the list.
    const auto first = own == std::end(kBotHeroes) ? 0 : own - std::begin(kBotHeroes);
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        // The index wraps round the list of eight. A bot with CHAR_LB06 starts at index 5 and
        // shows LB06, EM04, LI06, LH11 and CH02.
        const char* hero = kBotHeroes[(first + slot) % std::size(kBotHeroes)];
        // The records are made for each request and not stored. Building their ids from the bot's
        // id and the slot, as in "20000100-1", keeps them the same each time.
        team.emplace_back(NewHeroRecord(userId + "-" + std::to_string(slot + 1), hero, kBotHeroStar,
                                        IntOf(member, "level", 1), context.Now()));
    }
    return team;
}

// The application's record as the manager sees it, or an approved bot's member record.
json::object Applicant(Context& context, const json::object& application) {
    json::object view = application;
    if (Account* account = context.server.GetState().FindById(TextOf(application, "userId"))) {
        json::object who = Who(*account, context.Now());
        // A stored application shows the player as they were when they applied; this brings it up
        // to date for the manager.
        for (const auto& [key, value] : who) view[key] = value;
    }
    // The team the applicant would bring, as their profile shows it.
    view["primaryHeroes"] = ProfileTeam(context, view);
    return view;
}

// Takes an applicant in; a signed-up player is told and sees the guild as theirs.
std::optional<json::object> Approve(Context& context, json::object& guild,
                                    const json::object& application) {
    const std::string userId = TextOf(application, "userId");
    if (Account* account = context.server.GetState().FindById(userId)) {
        // The applicant may have joined another guild since applying. No member is added then, and
        // Manage still drops the application.
        if (!TextOf(SavedGuild(*account), "guildId").empty()) return std::nullopt;
        Joined(context, *account, guild);
        NotifyPlayer(context, *account, "APPROVED", TextOf(guild, "id"));
    } else {
        json::object who = application;
        // A profile team is made up for each view and has no place in the stored member record.
        who.erase("primaryHeroes");
        ArrayAt(guild, "members").push_back(Member(who, "Member", 0));
        RemoveFrom(ArrayAt(guild, "applications"), userId);
        AddLog(guild, "STRING_GUILDLOG_PLAYER_JOINED", {TextOf(application, "name")},
               context.Now());
    }
    // Either branch has just added the member, so the lookup finds an entry and can be
    // dereferenced.
    return MemberView(context, *FindIn(ArrayAt(guild, "members"), userId), TextOf(guild, "id"));
}

// Approves or rejects the applications of `userIds`, or all of them when it names none.
HttpResponse Manage(Context& context, json::object& guild, std::vector<std::string> userIds,
                    std::string_view type) {
    json::array& applications = ArrayAt(guild, "applications");
    // The ids are copied out first because the loop below removes entries from the same list.
    if (userIds.empty())
        for (const auto& entry : applications)
            userIds.push_back(TextOf(entry.as_object(), "userId"));
    json::array added;
    for (const std::string& userId : userIds) {
        json::object* application = FindIn(applications, userId);
        // The reply ends the run at this id, while applications handled before it stay approved or
        // rejected.
        if (application == nullptr) return Status(context, "APPLICATION_NOT_FOUND");
        if (type == "APPROVE") {
            // Checked anew for each applicant, since each approval fills a place. With one place
            // left and three ids, the first is taken in and the second gets the full-guild status.
            if (ArrayAt(guild, "members").size() >=
                static_cast<std::size_t>(MaxMembers(IntOf(guild, "level", 1))))
                return Status(context, "GUILD_HAS_MAX_MEMBER");
            // Approve removes the application from the list while still working with it, so it
            // gets a copy; the pointer would no longer be good.
            const json::object copy = *application;
            if (auto member = Approve(context, guild, copy)) added.push_back(*member);
            // Approve has already done this for those it took in. The call matters for an
            // applicant it passed over, whose application would otherwise stay.
            RemoveFrom(applications, userId);
        } else {
            // Every type other than "APPROVE" ends up here and counts as a rejection.
            RemoveFrom(applications, userId);
            if (Account* account = context.server.GetState().FindById(userId))
                NotifyPlayer(context, *account, "REJECTED", TextOf(guild, "id"));
        }
    }
    // The whole batch is announced by one notice, and a run that added nobody sends none.
    if (!added.empty()) Notify(context, guild, "JOINED", context.Player().id);
    return Status(context, "SUCCESS", {{"newMembers", std::move(added)}});
}

}  // namespace

// Member number 100 gets the id "20000100".
std::string SampleMemberId(int n) {
    return std::to_string(kSampleIds + n);
}

bool IsSampleMember(State& state, std::string_view userId) {
    return state.FindById(userId) == nullptr;
}

// Gives other files the same lookup as the routes here, so calling it can also take the veteran
// into the guild.
json::object* PlayerGuild(Context& context) {
    return MyGuild(context);
}

void RegisterGuildRoutes(Router& router) {
    // An action on the player's own guild, for those of its rank.
    const auto mine = [&router](std::string method, std::string_view path, Rank rank,
                                GuildAction action) {
        // InMyGuild wraps every action registered this way, so the handlers below can rely on a
        // guild that exists and a player who holds the rank.
        router.Add(std::move(method), Guild + std::string(path), Access::Session,
                   InMyGuild(rank, std::move(action)));
    };
    // The search: guilds whose name holds the text, a page at a time.
    router.Get(Guild, Access::Session, [](Context& context) {
        const std::string query(context.request.Query());
        const std::string search = LowerAscii(QueryParam(query, "search"));
        // std::atoll gives 0 for missing or unreadable text, which means the first page; negative
        // pages are raised to 0 as well.
        const std::int64_t page =
            std::max<std::int64_t>(0, std::atoll(QueryParam(query, "page").c_str()));
        std::int64_t size = std::atoll(QueryParam(query, "size").c_str());
        if (size <= 0) size = 10;
        const std::string me = context.Player().id;
        json::array matches;
        // All matches are gathered before the page is cut, because "total" has to count every
        // page.
        for (const auto& [id, value] : Guilds(context)) {
            const json::object& guild = value.as_object();
            if (!search.empty() &&
                LowerAscii(TextOf(guild, "name")).find(search) == std::string::npos)
                continue;
            json::array applications = guild.contains("applications")
                                           ? guild.at("applications").as_array()
                                           : json::array{};
            matches.push_back(
                json::object{{"id", id},
                             {"avatarId", IntOf(guild, "avatarId")},
                             {"name", TextOf(guild, "name")},
                             {"numOfMembers", guild.at("members").as_array().size()},
                             {"level", IntOf(guild, "level")},
                             {"minApplicantLevel", IntOf(guild, "minApplicantLevel")},
                             {"forbidApplication", BoolOf(guild, "forbidApplication")},
                             {"activityPoint", NumberOf(guild, "activityPoint")},
                             {"isApplicant", FindIn(applications, me) != nullptr}});
        }
        json::array slice;
        // Pages count from 0. With the 12 sample guilds and a size of 10, page 1 holds the last
        // two; a page beyond the end gives an empty list and not an error.
        for (std::int64_t i = page * size;
             i < static_cast<std::int64_t>(matches.size()) && i < (page + 1) * size; ++i) {
            slice.push_back(matches[static_cast<std::size_t>(i)]);
        }
        return Ok(context, {{"guilds", std::move(slice)},
                            {"size", size},
                            {"page", page},
                            {"total", matches.size()}});
    });
    router.Post(Guild + "/check-duplicate-name", Access::Session, [](Context& context) {
        // Only an answer for the name field: nothing is reserved, so the founding route checks the
        // name again.
        return Ok(context, {{"duplicate", NameTaken(context, TextOf(context.Body(), "name"))}});
    });
    router.Post(Guild, Access::Session, [](Context& context) {
        Account& account = context.Player();
        // Asking through MyGuild settles a claim from the starting save first, so a veteran cannot
        // found a guild while a place in the saved one is waiting.
        if (MyGuild(context) != nullptr) return Status(context, "USER_ALREADY_IN_GUILD");
        const std::string name = TextOf(context.Body(), "name");
        if (!ValidName(name)) return Refuse(400, ErrorCode::BadRequest, "STRING_NAME_RULE_MIN_MAX");
        if (NameTaken(context, name)) return Status(context, "DUPLICATED_NAME");
        if (IntOf(SavedGuild(account), "leaveCooldown") > context.Now())
            return Refuse(400, ErrorCode::BadRequest, "STRING_GUILD_WAIT_CD_TO_JOIN");
        ItemChange items(account);
        // Payment is the last check, so a request that fails on name or cooldown costs nothing.
        if (!items.Pay(kCreateFee)) return RefuseNotEnough();
        json::object& guilds = Guilds(context);
        const std::string id = std::to_string(2000 + guilds.size());
        std::string region = TextOf(context.Body(), "region");
        // A founded guild starts at level 1 with no activity, asks for approval and takes
        // applicants from level 10.
        json::object guild =
            SampleGuild(id, name, std::max<int>(1, IntOf(context.Body(), "avatarId")), 1, 0,
                        region.empty() ? "English" : region, "VerificationRequired", false, 10, "");
        // Clears the greeting that SampleGuild gives to every guild.
        guild["message"] = "";
        ArrayAt(guild, "members").push_back(Member(Who(account, context.Now()), "Leader", 0));
        AddLog(guild, "STRING_GUILDLOG_GUILD_CREATED", {TextOf(account.save, "name")},
               context.Now());
        // `guild` is empty after the move, so the reply reads the stored record through
        // guilds[id].
        guilds[id] = std::move(guild);
        SavedGuild(account)["guildId"] = id;
        json::object members{{"itemsRemain", json::object{{"HG", ItemAmount(account, "HG")}}},
                             {"guild", Detail(context, guilds[id].as_object())}};
        return Status(context, "SUCCESS", std::move(members));
    });
    router.Get(Guild + "/{guildId}/info", Access::Session, [](Context& context) {
        const std::string id = context.Param("guildId");
        const std::string mine = TextOf(SavedGuild(context.Player()), "guildId");
        // The player's own guild goes through MyGuild, so a first look at it can make the claim;
        // any other guild is only looked up.
        json::object* guild = id == mine ? MyGuild(context) : FindGuild(context, id);
        if (guild == nullptr)
            return Status(context,
                          id == mine && !mine.empty() ? "USER_NOT_IN_GUILD" : "GUILD_NOT_FOUND");
        return Status(context, "SUCCESS", {{"guild", Detail(context, *guild)}});
    });
    router.Post(Guild + "/{guildId}/apply", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (MyGuild(context) != nullptr) return Status(context, "USER_ALREADY_IN_GUILD");
        json::object* guild = FindGuild(context, context.Param("guildId"));
        if (guild == nullptr) return Status(context, "GUILD_NOT_FOUND");
        if (BoolOf(*guild, "forbidApplication")) return Status(context, "GUILD_NOT_ALLOW_TO_JOIN");
        const json::object me = Who(account, context.Now());
        // The checks run from the guild's own settings to its room, and they hold for direct
        // joining as well as for applying.
        if (IntOf(me, "level") < IntOf(*guild, "minApplicantLevel"))
            return Status(context, "USER_NOT_ENOUGH_LEVEL");
        if (ArrayAt(*guild, "members").size() >=
            static_cast<std::size_t>(MaxMembers(IntOf(*guild, "level", 1))))
            return Status(context, "GUILD_HAS_MAX_MEMBER");
        if (TextOf(*guild, "recruitType") == "NoVerification") {
            // The player is added before the notice goes out, so they are among its receivers and
            // get it with "isSelf" true.
            Joined(context, account, *guild);
            Notify(context, *guild, "JOINED", account.id);
            return Status(context, "JOINED");
        }
        json::array& applications = ArrayAt(*guild, "applications");
        // Applying again keeps the first entry and adds no second one.
        if (FindIn(applications, account.id) == nullptr) applications.push_back(me);
        Notify(context, *guild, "APPLIED", account.id);
        return Status(context, "WAITING_APPROVAL");
    });
    mine("POST", "/update", Rank::Leader, [](Context& context, json::object& guild) {
        Account& account = context.Player();
        const json::object& body = context.Body();
        const std::string name = TextOf(body, "name");
        json::object members;
        // Only a changed name is checked and paid for; the other settings are free. All refusals
        // come before the first change, so a failed rename leaves the guild as it was.
        if (name != TextOf(guild, "name")) {
            if (!ValidName(name))
                return Refuse(400, ErrorCode::BadRequest, "STRING_NAME_RULE_MIN_MAX");
            if (NameTaken(context, name, TextOf(guild, "id")))
                return Status(context, "DUPLICATED_NAME");
            ItemChange items(account);
            if (!items.Pay(kRenameFee)) return RefuseNotEnough();
            members["updatedItems"] = json::object{{"HG", ItemAmount(account, "HG")}};
            guild["name"] = name;
        }
        guild["avatarId"] = std::max<std::int64_t>(1, IntOf(body, "avatarId", 1));
        guild["region"] = TextOf(body, "region");
        // Anything other than "NoVerification" becomes "VerificationRequired", so an unknown value
        // never opens the guild to everyone.
        guild["recruitType"] = TextOf(body, "recruitType") == "NoVerification"
                                   ? "NoVerification"
                                   : "VerificationRequired";
        // A missing level or 0 becomes 10, and 250 becomes 100.
        guild["minApplicantLevel"] =
            std::clamp<std::int64_t>(IntOf(body, "minApplicantLevel"), 10, 100);
        guild["recruitMessage"] = TextOf(body, "recruitMessage");
        return Status(context, "SUCCESS", std::move(members));
    });
    mine("POST", "/message", Rank::Manager, [](Context& context, json::object& guild) {
        guild["message"] = TextOf(context.Body(), "message");
        return Status(context, "SUCCESS");
    });
    mine("POST", "/member/leave", Rank::NotLeader, [](Context& context, json::object& guild) {
        Account& account = context.Player();
        // The member is removed before Notify runs, so the notice goes to those who stay.
        RemoveFrom(ArrayAt(guild, "members"), account.id);
        AddLog(guild, "STRING_GUILDLOG_PLAYER_LEFT", {TextOf(account.save, "name")}, context.Now());
        Left(context, account);
        Notify(context, guild, "LEAVED", account.id);
        return Status(context, "SUCCESS");
    });
    mine("POST", "/delete", Rank::Leader, [](Context& context, json::object& guild) {
        Account& account = context.Player();
        // Bots count as members too, so the leader has to be the only entry left. A leader cannot
        // use the leave route and ends a guild this way or hands it over first.
        if (ArrayAt(guild, "members").size() > 1)
            return Status(context, "GUILD_HAVE_MEMBERS_TO_DELETE");
        // Copied because `guild` refers to the record that the next line erases.
        const std::string id = TextOf(guild, "id");
        Guilds(context).erase(id);
        Left(context, account);
        return Status(context, "SUCCESS");
    });
    mine("GET", "/applications", Rank::Manager, [](Context& context, json::object& guild) {
        json::array applications;
        for (const auto& entry : ArrayAt(guild, "applications"))
            applications.push_back(Applicant(context, entry.as_object()));
        return Status(context, "SUCCESS", {{"applications", std::move(applications)}});
    });
    mine("POST", "/application/manage", Rank::Manager, [](Context& context, json::object& guild) {
        // The list always holds one id, even an empty one, so a request without an id ends in
        // "APPLICATION_NOT_FOUND" and is not taken for all applications.
        return Manage(context, guild, {TextOf(context.Body(), "userId")},
                      TextOf(context.Body(), "type"));
    });
    mine("POST", "/all-applications/manage", Rank::Manager,
         [](Context& context, json::object& guild) {
             return Manage(context, guild, {}, TextOf(context.Body(), "type"));
         });
    mine("POST", "/application/forbid", Rank::Manager, [](Context& context, json::object& guild) {
        guild["forbidApplication"] = BoolOf(context.Body(), "forbidApplication");
        return Status(context, "SUCCESS");
    });
    // Open to every rank at the door, because the right depends on the target's role too and is
    // checked inside.
    mine("POST", "/member/role", Rank::Member, [](Context& context, json::object& guild) {
        Account& account = context.Player();
        const std::string target = TextOf(context.Body(), "userId");
        const std::string role = TextOf(context.Body(), "role");
        if (role != "Leader" && role != "Elder" && role != "Member")
            return Status(context, "INVALID_GUILD_ROLE");
        json::array& members = ArrayAt(guild, "members");
        json::object* member = FindIn(members, target);
        if (member == nullptr) return Status(context, "MEMBER_NOT_IN_GUILD");
        const std::string mine = RoleOf(guild, account.id);
        const auto rank = [](std::string_view r) {
            return r == "Leader" ? 2 : r == "Elder" ? 1 : 0;
        };
        // The player must stand above the target and cannot give a role above their own. An elder
        // may raise a member to elder but not touch another elder, and nobody can change their own
        // role, since the ranks are equal.
        if (rank(mine) <= rank(TextOf(*member, "role")) || rank(role) > rank(mine))
            return Status(context, "NOT_ENOUGH_GUILD_PERMISSION");
        if (role == "Elder") {
            const auto elders = std::ranges::count_if(members, [](const json::value& m) {
                return TextOf(m.as_object(), "role") == "Elder";
            });
            if (static_cast<std::size_t>(elders) >= kMaxElders)
                return Status(context, "GUILD_HAS_MAXIMUM_ROLE");
        }
        // Worked out before the new role is written, while the old one can still be compared.
        const bool promote = rank(role) > rank(TextOf(*member, "role"));
        (*member)["role"] = role;
        // Handing over the leadership makes the old leader a plain member, so the guild keeps
        // exactly one. The rank check has ruled out that both are the same player.
        if (role == "Leader") (*FindIn(members, account.id))["role"] = "Member";
        AddLog(guild, promote ? "STRING_GUILDLOG_PLAYER_PROMOTE" : "STRING_GUILDLOG_PLAYER_DEMOTE",
               {TextOf(*member, "name"), role}, context.Now());
        Notify(context, guild, "CHANGED_ROLE", target);
        return Status(context, "SUCCESS");
    });
    mine("POST", "/member/{userId}/remove", Rank::Member,
         [](Context& context, json::object& guild) {
             Account& account = context.Player();
             const std::string target = context.Param("userId");
             json::array& members = ArrayAt(guild, "members");
             json::object* member = FindIn(members, target);
             if (member == nullptr) return Status(context, "MEMBER_NOT_IN_GUILD");
             const std::string mine = RoleOf(guild, account.id);
             const std::string theirs = TextOf(*member, "role");
             // The leader may remove anyone but themselves, an elder only plain members, and a
             // plain member nobody.
             const bool allowed = (mine == "Leader" && target != account.id) ||
                                  (mine == "Elder" && theirs == "Member");
             if (!allowed) return Status(context, "NOT_ENOUGH_GUILD_PERMISSION");
             // Name and role are copied before the removal, after which `member` no longer points
             // to this entry.
             const std::string name = TextOf(*member, "name");
             RemoveFrom(members, target);
             AddLog(guild, "STRING_GUILDLOG_PLAYER_LEFT", {name}, context.Now());
             if (Account* removed = context.server.GetState().FindById(target)) {
                 // Someone removed gets the same cooldown as someone who left. Bots have no
                 // account, so for them only the guild's list changes.
                 Left(context, *removed);
                 NotifyPlayer(context, *removed, "KICKED", TextOf(guild, "id"));
             }
             // The removed player is no longer on the list and has been told by the "KICKED"
             // notice instead.
             Notify(context, guild, "LEAVED", target);
             return Status(context, "SUCCESS");
         });
    mine("GET", "/member/{userId}/profile", Rank::Member,
         [](Context& context, json::object& guild) {
             json::object* member = FindIn(ArrayAt(guild, "members"), context.Param("userId"));
             if (member == nullptr) return Status(context, "MEMBER_NOT_IN_GUILD");
             json::object profile = MemberView(context, *member, TextOf(guild, "id"));
             // The heroes are added on request and are not part of the stored member.
             profile["primaryHeroes"] = ProfileTeam(context, *member);
             return Status(context, "SUCCESS", {{"profile", std::move(profile)}});
         });
    mine("GET", "/logs", Rank::Member, [](Context& context, json::object& guild) {
        return Status(context, "SUCCESS", {{"logs", ArrayAt(guild, "logs")}});
    });
    // Guild mail reaches every signed-up member's mailbox, the sender's too.
    mine("POST", "/mail", Rank::Leader, [](Context& context, json::object& guild) {
        Account& account = context.Player();
        const std::string title = TextOf(context.Body(), "title");
        const std::string content = TextOf(context.Body(), "content");
        if (title.empty() || content.empty())
            return Refuse(400, ErrorCode::BadRequest, "STRING_MAIL_EMPTY");
        // Made once before the loop, so the letter has the same id in every mailbox.
        const std::string mailId = "guild-" + std::to_string(context.Now());
        for (const auto& entry : ArrayAt(guild, "members")) {
            Account* member =
                context.server.GetState().FindById(TextOf(entry.as_object(), "userId"));
            // Bots have no account and so no mailbox.
            if (member == nullptr) continue;
            json::object& social = member->Feature("social");
            // A mailbox never opened is filled with its samples first; the letter joins later.
            if (!BoolOf(social, "seeded")) continue;
            ObjectAt(social, "mail")[mailId] =
                json::object{{"mailId", mailId},
                             {"title", title},
                             {"content", content},
                             {"rewardsId", ""},
                             {"createdAt", context.Now()},
                             {"expireTime", context.Now() + 7 * DayMs},
                             {"status", "unread"},
                             {"senderId", account.id},
                             {"showLinks", json::array{}},
                             {"type", "Guild"},
                             {"bannerUrl", ""},
                             {"multipleReward", 1}};
            // Set only for members whose mailbox has just received the letter.
            member->mailWaiting = true;
        }
        return Status(context, "SUCCESS");
    });
    router.Post(Guild + "/notifications/clear", Access::Session, [](Context& context) {
        SavedGuild(context.Player())["notifications"] = json::array{};
        return Ok(context);
    });
    router.Post(Guild + "/notifications/{type}/clear", Access::Session, [](Context& context) {
        json::array& notices = ArrayAt(SavedGuild(context.Player()), "notifications");
        const std::string type = context.Param("type");
        // Notices of other types keep their order, and entries that are no objects are kept too,
        // since they have no type to compare.
        json::array kept;
        for (const auto& notice : notices)
            if (!notice.is_object() || TextOf(notice.as_object(), "type") != type)
                kept.push_back(notice);
        notices = std::move(kept);
        return Ok(context);
    });
}

}  // namespace Velkar::Sandbox
