// Friends: the relations between players, friend points, the search and a friend's team.
//
// Each player keeps, in its "friends" feature, the ids of its friends, of the players who asked
// it, of those it asked and of those it blocked, and the points sent and waiting today. Every
// answer carries the whole record. A few sample players are made once for every save to meet.

#include "sandbox/social/friend_routes.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "sandbox/battle/replay.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr std::int64_t MinuteMs = 60'000;
constexpr std::size_t MaxFriends = 30;
// Checked on the list of the player being asked, so it limits how many unanswered requests one
// player can hold, whoever sent them.
constexpr std::size_t MaxRequests = 100;
// Caps both the proposals and the matches of a search by name.
constexpr std::size_t MaxProposals = 10;
// Caps points sent, counted in "sentToday".
constexpr int DailyPoints = 30;
// Amount of PointItem granted for one collected point.
constexpr double PointValue = 1;
constexpr const char* PointItem = "CUR4";
constexpr int BadRequest = 400;
// Samples get this plus ten for each place in the table, counted from 1: the first stands at 110
// and the eighth at 180.
constexpr int SampleElo = 100;
// A fixed seed, so the sample accounts draw the same rolls whenever they are made.
constexpr std::uint64_t SampleDiceSeed = 0x5A3D1E2F00C0FFEEull;

namespace Code {
// The other player has blocked the caller; InBlockList is the opposite case, where the caller has
// blocked them.
constexpr int YouInBlockList = 4207;
constexpr int InBlockList = 4210;
constexpr int NotFriend = 4211;
constexpr int PointsSentToday = 4212;
// The caller's own list has no room, either for one more request sent or for a whole batch being
// accepted.
constexpr int FriendListFull = 4213;
// Covers a request still pending and a player who is already a friend.
constexpr int RequestAlready = 4216;
constexpr int PointSentAlready = 4218;
// Sent whenever no point from that sender is waiting, whether it was collected earlier or never
// sent.
constexpr int PointClaimedAlready = 4220;
// Refers to the other player's pending requests having reached MaxRequests, not to their number of
// friends.
constexpr int OtherListFull = 4222;
}  // namespace Code

const std::string FriendPath = GameRoute("/user/friend");

// The sample players: name, avatar hero, frame, power, stage, minutes since last seen, and
// their heroes (hero id, star, level). They stay behind the sample saves on every board. The
// power sets their VIP level; what they show is what their heroes are worth, and the figure only
// where the sandbox has no hero tables.
struct SamplePlayer {
    const char* name;
    // Written without the "CHAR_" prefix, which is put in front when the avatar id is saved.
    const char* hero;
    const char* frame;
    std::int64_t power;
    int stage;
    // Counted back from the moment the samples are made, not from each look; 0 means just seen.
    std::int64_t awayMinutes;
    const char* description;
    // Kept in this order as the primary heroes. The team has five places, so a shorter list is
    // filled up with empty ids.
    std::vector<std::tuple<const char*, int, int>> heroes;
};

// The order matters, since Section picks samples by position. For a veteran save, Corwin, Isaura,
// Tomlin and Velka become friends, Hobart and Quill have asked, and Dunstan is blocked. Marra has
// no tie and is left for the proposals. The ids are stored once the accounts exist, so a later
// edit here does not alter samples already made.
const std::vector<SamplePlayer>& SamplePlayers() {
    static const std::vector<SamplePlayer> players = {
        {"Corwin",
         "LH11",
         "FRAME05",
         48'200,
         11012,
         5,
         "Lion of the north march",
         {{"LH11", 6, 110}, {"LB05", 5, 100}, {"EH04", 5, 95}, {"LM06", 5, 100}, {"ET03", 4, 90}}},
        {"Isaura",
         "LB06",
         "FRAME02",
         39'600,
         10005,
         95,
         "Hunting by moonlight",
         {{"LB06", 5, 100}, {"EB03", 5, 95}, {"LH12", 4, 90}, {"EB04", 4, 85}}},
        {"Tomlin",
         "CH02",
         "FRAME01",
         12'800,
         6018,
         26 * 60,
         "",
         {{"CH02", 3, 60}, {"CB01", 3, 55}, {"EH03", 3, 50}}},
        {"Velka",
         "LI06",
         "FRAME04",
         49'400,
         11019,
         0,
         "Queen of the night arena",
         {{"LI06", 6, 115},
          {"LI05", 6, 110},
          {"EI04", 5, 105},
          {"LT06", 5, 100},
          {"LT05", 5, 100}}},
        {"Hobart",
         "EM03",
         "FRAME02",
         24'200,
         9011,
         3 * 60,
         "Iron and patience",
         {{"EM03", 5, 80}, {"LM05", 4, 75}, {"EM04", 4, 70}, {"CM02", 3, 60}}},
        {"Quill",
         "CT02",
         "FRAME01",
         6'400,
         4002,
         7 * 24 * 60,
         "Still learning",
         {{"CT02", 2, 30}, {"CT01", 2, 28}}},
        {"Marra",
         "EB04",
         "FRAME05",
         30'800,
         10007,
         42,
         "",
         {{"EB04", 5, 90}, {"LB05", 5, 90}, {"EB03", 4, 80}, {"CB02", 3, 70}}},
        {"Dunstan",
         "LM05",
         "FRAME03",
         41'000,
         8019,
         12 * 60,
         "Foundry forever",
         {{"LM05", 6, 100}, {"LM06", 5, 95}, {"EM04", 5, 90}}},
    };
    return players;
}

// Reads a stored list leniently: a missing key or a value that is not an array gives an empty
// list, and entries that are not strings are dropped. Use SavedFormation where an entry's position
// counts.
std::vector<std::string> Ids(const json::object& section, std::string_view key) {
    std::vector<std::string> ids;
    if (const auto* list = section.if_contains(key); list && list->is_array()) {
        for (const auto& id : list->get_array())
            if (id.is_string()) ids.emplace_back(id.get_string());
    }
    return ids;
}

// Replaces the whole list, creating the key if it is missing. AddId and RemoveId both read a copy,
// change it and write it back through here.
void SetIds(json::object& section, std::string_view key, const std::vector<std::string>& ids) {
    json::array list;
    for (const auto& id : ids) list.emplace_back(id);
    section[key] = std::move(list);
}

bool Holds(const json::object& section, std::string_view key, std::string_view id) {
    const auto ids = Ids(section, key);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Adding an id twice keeps one entry. This is what lets the size of a list stand for a number of
// players, and it means one sender has at most one point waiting at a receiver.
void AddId(json::object& section, std::string_view key, const std::string& id) {
    auto ids = Ids(section, key);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    SetIds(section, key, ids);
}

// Drops every copy of the id. An id that is not there is no error, so callers can clear ties
// without testing for them first.
void RemoveId(json::object& section, std::string_view key, std::string_view id) {
    auto ids = Ids(section, key);
    std::erase(ids, std::string(id));
    SetIds(section, key, ids);
}

// The bare record, with no first-look setup. Handlers use it for the other player and the daily
// reset uses it for everyone; the player who is asking goes through Section, so that their record
// is seeded.
json::object& Friends(Account& account) {
    return account.Feature("friends");
}

// About four account levels an area, as the sample saves climb: the veteran, in area 12, is 46.
int LevelAtStage(int areaStage) {
    constexpr int kStagesPerArea = 1000;  // a stage is area x 1000 + stage
    constexpr int kLevelsPerArea = 4;
    constexpr int kLevelsBehind = 2;
    // The integer division drops the stage number before the multiplication: 11012 gives area 11,
    // so 11 x 4 - 2 = 42, and 4002 gives 14. Below area 1 the sum would be -2, so the result is
    // held at 1.
    return std::max(1, areaStage / kStagesPerArea * kLevelsPerArea - kLevelsBehind);
}

// Makes the sample players once for the whole server.
std::vector<std::string> SampleIds(Server& server) {
    State& state = server.GetState();
    json::object& global = state.Global("friends");
    auto ids = Ids(global, "samples");
    // Stored ids mean the samples exist, which is what makes this run once for the server and not
    // once for each player.
    if (!ids.empty()) return ids;
    const std::int64_t now = server.Now();
    // Their accounts draw from dice of their own, so that every roll of the players stays as it
    // would be without them (and no player's account shares their random ids).
    const std::mt19937_64 dice = state.Random();
    // The shared generator was copied just above and is put back after the loop. Anything that
    // rolls for a sample has to stay between the two, and a return added in between would leave
    // the server on the sample dice.
    state.Random() = std::mt19937_64(SampleDiceSeed);
    int index = 0;
    for (const SamplePlayer& sample : SamplePlayers()) {
        // The index goes up here, so it already counts from 1 when the arena score is set further
        // down.
        Account& bot = state.CreateAccount("sample-friend-" + std::to_string(index++),
                                           server.StartingSave("fresh"));
        json::object& save = bot.save;
        save["name"] = sample.name;
        save["combatPower"] = sample.power;
        ObjectAt(save, "lb")["currentAreaStage"] = sample.stage;
        // Taken from the table's figure, before the power is reckoned again from the heroes:
        // 48'200 gives 6 and 6'400 gives 0.
        ObjectAt(save, "progress")["currentLevelVip"] = static_cast<int>(sample.power / 8'000);
        // An account level of someone that far along the campaign, as boards show beside them.
        ObjectAt(save, "progress")["currentLevel"] = LevelAtStage(sample.stage);
        // Sample players keep to the lower end of the arena board, below anyone who plays.
        ObjectAt(save, "pvp")["arenaElo"] = SampleElo + index * 10;
        json::object& main = ObjectAt(ObjectAt(save, "inventory"), "mainCharacter");
        main["avatarId"] = std::string("CHAR_") + sample.hero;
        main["frameId"] = sample.frame;
        json::array heroes;
        json::array primary;
        int n = 0;
        for (const auto& [hero, star, level] : sample.heroes) {
            // The account id is part of each hero's id, so two samples never share one: the heroes
            // of one sample end in -1, -2 and so on.
            const std::string gen = "s" + bot.id + "-" + std::to_string(++n);
            heroes.push_back(NewHeroRecord(gen, hero, star, level, now));
            primary.emplace_back(gen);
        }
        while (primary.size() < 5) primary.emplace_back("");
        // Adding a key can move the values of a JSON object in memory, so the writes through main
        // come before this line. The heroes must also be in the save before KeepCombatPower
        // reckons their worth.
        ObjectAt(save, "inventory")["heroResponseDtos"] = std::move(heroes);
        json::object& profile = ObjectAt(save, "profile");
        profile["primaryHeroes"] = std::move(primary);
        profile["description"] = sample.description;
        // Their power is what their heroes are worth, as the server reckons every player's.
        KeepCombatPower(server, bot);
        // Nothing here refreshes this for a sample, so one seen five minutes ago shows as online
        // for about five minutes more and then goes offline.
        Friends(bot)["lastOnline"] = now - sample.awayMinutes * MinuteMs;
        ids.push_back(bot.id);
    }
    SetIds(global, "samples", ids);
    // Restores the generator exactly as it was before the first sample, so the next roll of a
    // player does not depend on whether samples were made.
    state.Random() = dice;
    state.MarkChanged();
    return ids;
}

// The first look at a player's friends: an advanced save has friends, requests and a blocked
// player; a new one only meets the proposals of the search.
json::object& Section(Context& context) {
    Account& account = context.Player();
    json::object& section = Friends(account);
    // The flag decides, not whether the lists are empty: a player who has removed every friend is
    // not given the samples again. It is set for every kind of save.
    if (BoolOf(section, "seeded")) return section;
    section["seeded"] = true;
    const auto samples = SampleIds(context.server);
    const bool veteran = context.server.DefaultSave() == "veteran";
    if (veteran && samples.size() >= 6) {
        SetIds(section, "friends", {samples[0], samples[1], samples[2], samples[3]});
        SetIds(section, "requests", {samples[4], samples[5]});
        SetIds(section, "blocked", {samples[7]});
        // Two friends sent a point this morning; one was sent one already.
        SetIds(section, "waiting", {samples[0], samples[3]});
        SetIds(section, "sent", {samples[1]});
        section["sentToday"] = 1;
        // Friendship is kept on both sides, so each sample friend gets the player in its own list
        // too.
        for (std::size_t i = 0; i < 4; ++i) {
            if (Account* other = context.server.GetState().FindById(samples[i]))
                AddId(Friends(*other), "friends", account.id);
        }
    }
    context.Changed();
    return section;
}

json::object Detail(Server& server, Account& me, const Account& other) {
    json::object& mine = Friends(me);
    Account& them = *server.GetState().FindById(other.id);
    json::object& save = them.save;
    json::object& main = ObjectAt(ObjectAt(save, "inventory"), "mainCharacter");
    // A player with no recorded visit counts as seen right now, and so shows as online.
    const std::int64_t lastOnline = IntOf(Friends(them), "lastOnline", server.Now());
    // Online means seen less than ten minutes ago, that is under 600'000 ms; at exactly ten
    // minutes the player is offline.
    return json::object{{"userId", them.id},
                        {"name", TextOf(save, "name")},
                        {"avatarId", TextOf(main, "avatarId")},
                        {"frameId", TextOf(main, "frameId")},
                        {"serverId", IntOf(save, "serverId", 1)},
                        {"areaStage", IntOf(ObjectAt(save, "lb"), "currentAreaStage", 1001)},
                        {"combatPower", IntOf(save, "combatPower")},
                        {"hasReceived", Holds(mine, "waiting", them.id)},
                        {"hasSent", Holds(mine, "sent", them.id)},
                        {"lastOnline", lastOnline},
                        {"isOnline", server.Now() - lastOnline < 10 * MinuteMs}};
}

// Ids whose account is not found are left out, so the answer can have fewer rows than the stored
// list, while the limits count the stored ids.
json::array Details(Context& context, const std::vector<std::string>& ids) {
    json::array rows;
    for (const auto& id : ids) {
        if (const Account* other = context.server.GetState().FindById(id))
            rows.push_back(Detail(context.server, context.Player(), *other));
    }
    return rows;
}

// Keeps every position: an entry that is not a string becomes an empty id instead of being
// dropped, so the heroes after it stay in their places. An unsaved formation gives an empty list.
std::vector<std::string> SavedFormation(Account& account, std::string_view which) {
    const json::object& formations = ObjectAt(account.Feature("heroes"), "formations");
    std::vector<std::string> ids;
    if (const auto* list = formations.if_contains(which); list && list->is_array()) {
        for (const auto& id : list->get_array())
            ids.emplace_back(id.is_string() ? std::string(id.get_string()) : "");
    }
    return ids;
}

// Builds the full record sent with nearly every answer here. Since reading the formation may move
// the player's features, a reference a handler got from Section must not be used after this call,
// which is why handlers call it last, when their changes are done.
json::object Record(Context& context) {
    Account& me = context.Player();
    // The formation first: reading it may add a feature, which moves the others in memory.
    json::array formation;
    for (const auto& id : FriendlyFormation(me)) formation.emplace_back(id);
    json::object& section = Section(context);
    return json::object{{"friends", Details(context, Ids(section, "friends"))},
                        {"requests", Details(context, Ids(section, "requests"))},
                        {"blockedList", Details(context, Ids(section, "blocked"))},
                        {"addList", Details(context, Ids(section, "added"))},
                        {"attackFormation", std::move(formation)},
                        {"dailyPointReceived", IntOf(section, "receivedToday")},
                        {"totalPointSentToday", IntOf(section, "sentToday")}};
}

HttpResponse Answer(Context& context) {
    return Ok(context, Record(context));
}

// A refusal that still carries the record, as the server's friend answers do.
HttpResponse RefuseFriend(Context& context, int code, std::string_view message) {
    // Handlers refuse before they change any list, so the record sent here shows the state the
    // request found.
    json::object body = Record(context);
    body["errorMessage"] = message;
    body["errorCode"] = code;
    body["httpCode"] = BadRequest;
    return JsonReply(BadRequest, body);
}

// Tells the other player's client that its friend record changed.
void Notify(Context& context, const std::string& userId) {
    // The message carries an empty object, so it says that something changed but not what.
    context.server.Push(userId, "FriendNotification", "{}");
}

// A missing or malformed list comes back empty. Accept and reject refuse that, while un-friend has
// nothing to do and simply answers.
std::vector<std::string> BodyIds(const json::object& body) {
    return Ids(body, "userIds");
}

// Finds the player named in the body. Naming oneself gives null just as an unknown id does, so
// nobody can add or block themselves; callers answer both with "not found".
Account* Other(Context& context, std::string_view key) {
    const std::string id = TextOf(context.Body(), key);
    if (id.empty() || id == context.Player().id) return nullptr;
    return context.server.GetState().FindById(id);
}

// An id with no hero behind it gives an empty object, which FriendTeam turns into an empty place.
json::object HeroDetail(Account& account, std::string_view genId) {
    json::object* hero = FindHero(account, genId);
    if (!hero) return {};
    return json::object{{"characterId", TextOf(*hero, "followerId")},
                        {"star", IntOf(*hero, "star", 1)},
                        {"level", IntOf(*hero, "level", 1)},
                        {"equipments", json::array{}}};
}

// Empty places are sent as null, not skipped, so that each hero keeps its position among the five.
json::array FriendTeam(Account& account) {
    json::array team;
    for (const auto& id : FriendBattleTeam(account)) {
        json::object hero = HeroDetail(account, id);
        if (hero.empty()) {
            team.emplace_back(nullptr);
        } else {
            team.emplace_back(std::move(hero));
        }
    }
    while (team.size() < 5) team.emplace_back(nullptr);
    return team;
}

}  // namespace

// Until a team is saved the main team stands in, so that a first friendly fight opens with
// heroes in place.
std::vector<std::string> FriendlyFormation(Account& account) {
    std::vector<std::string> ids = SavedFormation(account, "Friend");
    // A saved team with only empty ids counts as no team, the same as one never saved.
    if (std::ranges::any_of(ids, [](const std::string& id) { return !id.empty(); })) return ids;
    ids.clear();
    for (const auto& id : MainFormation(account))
        ids.emplace_back(id.is_string() ? std::string(id.get_string()) : "");
    return ids;
}

// The team others see and fight. Unlike FriendlyFormation it falls back on the primary heroes of
// the profile, which the sample players are given when they are made.
std::vector<std::string> FriendBattleTeam(Account& account) {
    std::vector<std::string> ids = SavedFormation(account, "Friend");
    // Also true for a list with no entries, so an unsaved team takes the fallback.
    const bool empty = std::ranges::all_of(ids, [](const std::string& id) { return id.empty(); });
    if (empty) ids = Ids(ObjectAt(account.save, "profile"), "primaryHeroes");
    // Exactly five entries, whatever was stored: missing ones become empty ids and any beyond the
    // fifth are cut.
    ids.resize(5);
    return ids;
}

void RegisterFriendRoutes(Router& router) {
    // This writes to the bare record; the first-look setup follows when Answer builds the record.
    router.Get(FriendPath, Access::Session, [](Context& context) {
        // Looking is being online.
        Friends(context.Player())["lastOnline"] = context.Now();
        context.Changed();
        return Answer(context);
    });

    // Sends a request and makes no friendship yet: it is noted in the caller's "added" and in the
    // other's "requests", and the two must change together, since accept and reject clear both.
    // Blocks are tested first, so a blocked pair gets that reason ahead of any about full lists.
    router.Post(FriendPath + "/add", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        Account* other = Other(context, "userId");
        if (!other) return Refuse(404, ErrorCode::NotFound, "STRING_USER_NOT_FOUND");
        json::object& theirs = Friends(*other);
        if (Holds(mine, "blocked", other->id))
            return RefuseFriend(context, Code::InBlockList, "in block list");
        if (Holds(theirs, "blocked", context.Player().id))
            return RefuseFriend(context, Code::YouInBlockList, "you are blocked");
        if (Holds(mine, "friends", other->id) || Holds(mine, "added", other->id))
            return RefuseFriend(context, Code::RequestAlready, "already requested");
        // Only friends count here, not requests still pending. At 29 friends a request goes out,
        // at 30 it is refused.
        if (Ids(mine, "friends").size() >= MaxFriends)
            return RefuseFriend(context, Code::FriendListFull, "friend list full");
        if (Ids(theirs, "requests").size() >= MaxRequests)
            return RefuseFriend(context, Code::OtherListFull, "their list is full");
        AddId(mine, "added", other->id);
        AddId(theirs, "requests", context.Player().id);
        context.Changed();
        Notify(context, other->id);
        return Answer(context);
    });

    // Builds the handler for both accept and reject, which differ only in the limit check and in
    // adding the friendship. The flag is captured by value because the handler runs long after
    // this function has returned.
    auto answerRequests = [](bool accept) {
        return [accept](Context& context) {
            json::object& mine = Section(context);
            const auto ids = BodyIds(context.Body());
            if (ids.empty()) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
            std::size_t friends = Ids(mine, "friends").size();
            if (accept) {
                std::size_t asked = 0;
                for (const auto& id : ids) asked += Holds(mine, "requests", id) ? 1 : 0;
                // All or nothing: with 28 friends, accepting three requests would make 31, so the
                // whole batch is refused and none is taken. Ids that never asked are not counted.
                if (friends + asked > MaxFriends)
                    return RefuseFriend(context, Code::FriendListFull, "friend list full");
            }
            for (const auto& id : ids) {
                // Only someone who asked can be accepted. The same id given twice is passed over
                // the second time, as its request is gone by then.
                if (!Holds(mine, "requests", id)) continue;
                RemoveId(mine, "requests", id);
                Account* other = context.server.GetState().FindById(id);
                // The request was removed just before, so one whose account cannot be found
                // disappears from the list without making a friend.
                if (!other) continue;
                json::object& theirs = Friends(*other);
                RemoveId(theirs, "added", context.Player().id);
                if (accept) {
                    AddId(mine, "friends", id);
                    AddId(theirs, "friends", context.Player().id);
                }
                Notify(context, id);
            }
            context.Changed();
            return Answer(context);
        };
    };
    router.Post(FriendPath + "/accept", Access::Session, answerRequests(true));
    router.Post(FriendPath + "/reject", Access::Session, answerRequests(false));

    router.Post(FriendPath + "/un-friend", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        // Checks every id before the second loop removes any, so that a batch with one wrong id
        // changes nothing.
        for (const auto& id : BodyIds(context.Body())) {
            if (!Holds(mine, "friends", id))
                return RefuseFriend(context, Code::NotFriend, "not a friend");
        }
        for (const auto& id : BodyIds(context.Body())) {
            RemoveId(mine, "friends", id);
            // A point not yet collected is lost on both sides with the friendship. "sent" is left
            // as it is, so befriending the same player again that day does not allow a second
            // point.
            RemoveId(mine, "waiting", id);
            if (Account* other = context.server.GetState().FindById(id)) {
                RemoveId(Friends(*other), "friends", context.Player().id);
                RemoveId(Friends(*other), "waiting", context.Player().id);
                Notify(context, id);
            }
        }
        context.Changed();
        return Answer(context);
    });

    router.Post(FriendPath + "/block", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        Account* other = Other(context, "userId");
        if (!other) return Refuse(404, ErrorCode::NotFound, "STRING_USER_NOT_FOUND");
        if (Holds(mine, "blocked", other->id))
            return RefuseFriend(context, Code::InBlockList, "in block list");
        json::object& theirs = Friends(*other);
        // Blocking ends every tie: friendship, requests in either direction and points waiting.
        // The other's own "blocked" list is not touched, so a block they made still stands.
        for (const char* key : {"friends", "requests", "added", "waiting", "sent"})
            RemoveId(mine, key, other->id);
        for (const char* key : {"friends", "requests", "added", "waiting"})
            RemoveId(theirs, key, context.Player().id);
        AddId(mine, "blocked", other->id);
        context.Changed();
        Notify(context, other->id);
        return Answer(context);
    });

    router.Post(FriendPath + "/un-block", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        const std::string id = TextOf(context.Body(), "userId");
        // Tests the stored id without looking up the account, so a player who can no longer be
        // found can still be unblocked. Lifting the block does not bring the friendship back; that
        // takes a new request.
        if (!Holds(mine, "blocked", id))
            return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
        RemoveId(mine, "blocked", id);
        context.Changed();
        return Answer(context);
    });

    router.Post(FriendPath + "/send-point", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        const std::string id = TextOf(context.Body(), "receiverId");
        if (!Holds(mine, "friends", id))
            return RefuseFriend(context, Code::NotFriend, "not a friend");
        if (Holds(mine, "sent", id))
            return RefuseFriend(context, Code::PointSentAlready, "point sent already");
        // The count is kept apart from the "sent" list because blocking someone takes them off
        // that list, and the day's total must not fall with it. With 29 sent one more goes out;
        // with 30 it is refused.
        if (IntOf(mine, "sentToday") >= DailyPoints)
            return RefuseFriend(context, Code::PointsSentToday, "daily points sent");
        // The sender's side is written even if the receiver's account is not found, so the point
        // still counts toward the day.
        AddId(mine, "sent", id);
        mine["sentToday"] = IntOf(mine, "sentToday") + 1;
        if (Account* other = context.server.GetState().FindById(id)) {
            AddId(Friends(*other), "waiting", context.Player().id);
            Notify(context, id);
        }
        context.Changed();
        return Answer(context);
    });

    router.Post(FriendPath + "/receive-point", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        const std::string id = TextOf(context.Body(), "senderId");
        if (!Holds(mine, "waiting", id))
            return RefuseFriend(context, Code::PointClaimedAlready, "nothing to collect");
        // Taking the sender off the list is what uses the point up: a repeat of the request finds
        // nothing waiting and is refused. Friendship need not be tested, as un-friend and block
        // clear the waiting points themselves.
        RemoveId(mine, "waiting", id);
        mine["receivedToday"] = IntOf(mine, "receivedToday") + 1;
        ItemChange items(context.Player());
        items.Grant({{PointItem, PointValue}});
        // Built after the grant, so the record already shows the point as collected; the item
        // changes are then written into the same object.
        json::object members = Record(context);
        items.WriteTo(members);
        context.Changed();
        return Ok(context, std::move(members));
    });

    router.Post(FriendPath + "/friends-can-access", Access::Session, [](Context& context) {
        // Besides the caller's lists, this makes sure the sample players exist before the accounts
        // are walked.
        json::object& mine = Section(context);
        Account& me = context.Player();
        const json::object& body = context.Body();
        const std::string id = TextOf(body, "id");
        const std::string name = LowerAscii(TextOf(body, "name"));
        json::array found;
        // An id takes precedence over a name and gives one row or none. With neither, the answer
        // is a list of proposals.
        if (!id.empty()) {
            if (Account* other = context.server.GetState().FindById(id))
                found.push_back(Detail(context.server, me, *other));
        } else {
            for (Account* other : context.server.GetState().Accounts()) {
                if (other->id == me.id || found.size() >= MaxProposals) continue;
                // Names match on any part, with ASCII case ignored: "AR" finds both Marra and
                // Hobart. Accounts without a name are never listed.
                const std::string theirName = LowerAscii(TextOf(other->save, "name"));
                if (theirName.empty()) continue;
                if (name.empty()) {
                    // Proposals: players not met yet.
                    if (Holds(mine, "friends", other->id) || Holds(mine, "added", other->id) ||
                        Holds(mine, "blocked", other->id))
                        continue;
                } else if (theirName.find(name) == std::string::npos) {
                    // A search by name tests nothing but the name, so friends and blocked players
                    // turn up too; only proposals leave them out.
                    continue;
                }
                found.push_back(Detail(context.server, me, *other));
            }
        }
        return Ok(context, {{"friendListData", std::move(found)}});
    });

    router.Post(FriendPath + "/friend-formations", Access::Session, [](Context& context) {
        json::object& mine = Section(context);
        const std::string id = TextOf(context.Body(), "friendId");
        Account* other = context.server.GetState().FindById(id);
        // Only a friend's team is shown, and an unknown id gets the same answer as a player who is
        // not a friend.
        if (!other || !Holds(mine, "friends", id)) {
            // The refusal alone: the friend record's own "attackFormation" (gen ids) would be
            // read as the team of this answer, whose heroes are objects.
            return JsonReply(BadRequest, json::object{{"errorMessage", "not a friend"},
                                                      {"errorCode", Code::NotFriend},
                                                      {"httpCode", BadRequest}});
        }
        const json::object& main = ObjectAt(ObjectAt(other->save, "inventory"), "mainCharacter");
        return Ok(context, {{"userId", other->id},
                            {"nickName", TextOf(other->save, "name")},
                            {"avatarId", TextOf(main, "avatarId")},
                            {"attackFormation", FriendTeam(*other)},
                            {"enemyUnionHeroes", json::array{}},
                            {"enemyGuildSkills", json::array{}},
                            {"enemyElderTrees", json::array{}}});
    });

    // Clearing "sent" lets each friend be sent a point again. "waiting" is not cleared, so an
    // uncollected point outlasts the day; until it is collected, another from the same friend adds
    // nothing to the list.
    router.OnNewDay([](Server&, Account& account) {
        json::object& section = Friends(account);
        section["sent"] = json::array{};
        section["sentToday"] = 0;
        section["receivedToday"] = 0;
    });
}

}  // namespace Velkar::Sandbox
