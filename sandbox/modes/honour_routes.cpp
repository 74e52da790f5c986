// The leader boards and the wall of honour: each ladder's board from every player's scores (the
// campaign stage and the tower floors), the milestones of the ladder tables with the players who
// completed them in order, and the milestone claims. A handful of legends, made once for the
// whole server, stand on the wall before anyone plays.

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "sandbox/battle/replay.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Draws made while the legends are created start from this fixed number, so they do not depend on
// what the server rolled before.
constexpr std::uint64_t LegendDiceSeed = 0x57A11;
// The type matters: 900 hours are 3,240,000,000 milliseconds, more than a signed 32-bit number
// holds.
constexpr std::int64_t HourMs = 3'600'000;

// Ties together the names under which one ladder appears in the requests, the saves and the
// config. The progression name is also the key of the completions, the claims and the claim
// counters, so renaming it would cut a ladder off from what is saved.
struct Ladder {
    std::string_view progression;  // the ladder's name
    std::string_view board;        // its leader-board key
    std::string_view table;        // its milestone table
    std::string_view target;       // the table's target column
    std::string_view tower;        // the tower whose floors count ("" for the campaign)
};

// A new ladder is a new row here: recording, claiming and the boards all walk this list. The
// target column differs, as the campaign is measured by its stage and the towers by a score.
constexpr std::array<Ladder, 5> kLadders{{
    {"stageProgression", "currentAreaStage", "StageProgression", "stage", ""},
    {"humanProgression", "humanScore", "HumanProgression", "score", "human"},
    {"beastProgression", "beastScore", "BeastProgression", "score", "beast"},
    {"machineProgression", "machineScore", "MachineProgression", "score", "machine"},
    {"worldTowerProgression", "worldTowerScore", "WorldTowerProgression", "score", "all"},
}};

// Takes either name, so "humanProgression" and "humanScore" find the same ladder. Callers have to
// handle null for a name that is neither.
const Ladder* FindLadder(std::string_view name) {
    for (const Ladder& ladder : kLadders)
        if (ladder.progression == name || ladder.board == name) return &ladder;
    return nullptr;
}

// One hero of a legend's team: hero id, star, level; an empty id ends the team.
struct LegendHero {
    // An entry written as {} leaves this pointer null, and that is where EnsureLegends stops
    // reading the team.
    const char* hero;
    int star;
    int level;
};

// The portrait hero also goes into the name that the legend's account is created with, so no two
// legends may share one.
struct Legend {
    const char* name;
    const char* hero;
    const char* frame;
    int level;
    int stage;
    // EnsureLegends reads these by index, so their order must not change without it.
    std::array<int, 4> floors;  // human, beast, machine, all
    int hoursAgo;               // when the legend made its marks
    // The team its profile shows, led by the hero of its portrait; its power is what they are
    // worth.
    std::array<LegendHero, 5> team;
};

// Ahead of the veteran on some ladders and behind on others, so that every board has a story.
constexpr std::array<Legend, 6> kLegends{{
    {"Brannoc the Bold",
     "LH11",
     "FRAME03",
     88,
     17005,
     {42, 21, 30, 33},
     900,
     {{{"LH11", 9, 180}, {"LH12", 8, 170}, {"EH04", 8, 170}, {"LB05", 7, 160}, {"LM06", 7, 160}}}},
    {"Maribel",
     "LB06",
     "FRAME02",
     74,
     14012,
     {24, 45, 18, 26},
     700,
     {{{"LB06", 8, 160}, {"LB05", 7, 150}, {"EB03", 7, 145}, {"EB04", 6, 140}, {"LH12", 6, 135}}}},
    {"Cogwright",
     "LM05",
     "FRAME02",
     69,
     13001,
     {15, 17, 41, 22},
     520,
     {{{"LM05", 7, 150}, {"LM06", 7, 145}, {"EM04", 6, 140}, {"EM03", 6, 135}, {"CM02", 5, 120}}}},
    {"Morwen Ash",
     "LI05",
     "FRAME01",
     57,
     10020,
     {20, 12, 14, 16},
     300,
     {{{"LI05", 6, 130}, {"LI06", 6, 125}, {"EI04", 5, 115}, {"LT05", 5, 110}, {}}}},
    {"Tamsin Reed",
     "EH04",
     "FRAME01",
     41,
     8010,
     {11, 9, 8, 10},
     160,
     {{{"EH04", 5, 100}, {"EH03", 5, 95}, {"LH12", 4, 90}, {"CH02", 4, 80}, {}}}},
    {"Old Gareth",
     "CB01",
     "FRAME01",
     23,
     3005,
     {5, 6, 4, 5},
     60,
     {{{"CB01", 3, 60}, {"CB02", 3, 55}, {"CH02", 2, 45}, {}, {}}}},
}};

// One object for the whole server, with the legends, their marks and the completions. What a
// single player has claimed is kept with that player.
json::object& Wall(Server& server) {
    return server.GetState().Global("wallOfHonour");
}

// A save without scores counts as 0. The account is const here, so the lookup must not add a
// missing section.
std::int64_t LbScore(const Account& account, std::string_view key) {
    const auto* lb = account.save.if_contains("lb");
    return lb && lb->is_object() ? IntOf(lb->as_object(), key) : 0;
}

// Reads the towers both from a list and from an object. In an object the keys do not matter: the
// tower is known by the "type" inside each entry, and the first match counts. A save without
// towers gives 0.
std::int64_t TowerFloors(const Account& account, std::string_view tower) {
    const auto* section = account.save.if_contains("tower");
    const auto* infos =
        section && section->is_object() ? section->as_object().if_contains("towerInfos") : nullptr;
    if (!infos) return 0;
    // Here -1 means that the entry is not the wanted tower. It must differ from 0, since a tower
    // without any floors is a match and ends the search.
    const auto floorsOf = [&tower](const json::value& info) -> std::int64_t {
        if (!info.is_object() || TextOf(info.as_object(), "type") != tower) return -1;
        return IntOf(info.as_object(), "floors");
    };
    if (infos->is_array()) {
        for (const json::value& info : infos->as_array())
            if (const auto floors = floorsOf(info); floors >= 0) return floors;
    } else if (infos->is_object()) {
        for (const auto& [key, info] : infos->as_object())
            if (const auto floors = floorsOf(info); floors >= 0) return floors;
    }
    return 0;
}

// A player's score on a ladder: the campaign stage, or the larger of the saved ladder score and
// the tower's floors.
std::int64_t Point(const Account& account, const Ladder& ladder) {
    if (ladder.tower.empty()) return LbScore(account, ladder.board);
    // Either source may be behind the other: a saved score of 30 with 33 floors counts as 33.
    return std::max(LbScore(account, ladder.board), TowerFloors(account, ladder.tower));
}

// Joins the digits of the id and passes over the rest: "p12-3" becomes 123, and an id without
// digits becomes 0. Up to 18 digits are sure to fit the result.
std::int64_t NumberId(const Account& account) {
    std::int64_t number = 0;
    for (const char c : account.id)
        number = c >= '0' && c <= '9' ? number * 10 + (c - '0') : number;
    return number;
}

// The shared empty object lets this return a reference even when the save has no such section; the
// caller then gets its own default, such as level 1.
const json::object& Progress(const Account& account) {
    static const json::object none;
    const auto* progress = account.save.if_contains("progress");
    return progress && progress->is_object() ? progress->as_object() : none;
}

// Goes down two levels and gives the empty object if either is missing, so a player without a
// portrait still gets a row on the board.
const json::object& MainCharacter(const Account& account) {
    static const json::object none;
    const auto* inventory = account.save.if_contains("inventory");
    const auto* main = inventory && inventory->is_object()
                           ? inventory->as_object().if_contains("mainCharacter")
                           : nullptr;
    return main && main->is_object() ? main->as_object() : none;
}

// The user id goes out as a number here, whereas Completer sends the id as text.
json::object BoardEntry(const Account& account, std::int64_t rank, std::int64_t point) {
    return {{"rank", rank},
            {"nickName", TextOf(account.save, "name")},
            {"currentLevel", IntOf(Progress(account), "currentLevel", 1)},
            {"userId", NumberId(account)},
            {"avatarId", TextOf(MainCharacter(account), "avatarId")},
            {"frameId", TextOf(MainCharacter(account), "frameId")},
            {"point", point}};
}

// Makes the legends once for the whole server, on dice of their own so that the players' rolls
// stay as they would be without them.
void EnsureLegends(Context& context) {
    json::object& wall = Wall(context.server);
    // The flag is set at the very end, and from then on each call returns at once. That makes it
    // cheap for RecordCompletions to call this every time.
    if (BoolOf(wall, "legends")) return;
    State& state = context.server.GetState();
    // Keeps a copy of the shared generator, as creating accounts and heroes may draw from it. The
    // copy has to be put back on the way out; an early return added in between would leave the
    // players on the legends' dice.
    const std::mt19937_64 dice = state.Random();
    state.Random() = std::mt19937_64(LegendDiceSeed);
    json::array marks;
    for (const Legend& legend : kLegends) {
        // A legend is an ordinary account with a starting save that is then overwritten in part,
        // which is why it shows up in rankings and completions without special treatment there.
        Account& bot = state.CreateAccount("wall-legend-" + std::string(legend.hero),
                                           context.server.StartingSave("fresh"));
        json::object& save = bot.save;
        save["name"] = legend.name;
        // These are the board keys of kLadders, where Point looks for a score. The towers of the
        // save are left alone, as the larger of the two numbers counts.
        json::object& lb = ObjectAt(save, "lb");
        lb["currentAreaStage"] = legend.stage;
        lb["humanScore"] = legend.floors[0];
        lb["beastScore"] = legend.floors[1];
        lb["machineScore"] = legend.floors[2];
        lb["worldTowerScore"] = legend.floors[3];
        ObjectAt(save, "progress")["currentLevel"] = legend.level;
        json::object& main = ObjectAt(ObjectAt(save, "inventory"), "mainCharacter");
        main["avatarId"] = std::string("CHAR_") + legend.hero;
        main["frameId"] = legend.frame;
        json::array heroes;
        json::array primary;
        for (const LegendHero& member : legend.team) {
            if (member.hero == nullptr) break;
            // Numbers the heroes from 1 behind the account id, so account 7 gets "w7-1", "w7-2"
            // and so on, and no two legends share a hero id.
            const std::string gen = "w" + bot.id + "-" + std::to_string(heroes.size() + 1);
            heroes.push_back(
                NewHeroRecord(gen, member.hero, member.star, member.level, context.Now()));
            // The same id goes into both lists, since primaryHeroes only names heroes that
            // heroResponseDtos holds. A team of four, such as that of Morwen Ash, is then filled
            // up with one empty text to reach five.
            primary.emplace_back(gen);
        }
        while (primary.size() < 5) primary.emplace_back("");
        ObjectAt(save, "inventory")["heroResponseDtos"] = std::move(heroes);
        ObjectAt(save, "profile")["primaryHeroes"] = std::move(primary);
        // Their power is what their heroes are worth, as the server reckons every player's.
        KeepCombatPower(context.server, bot);
        // The time lies in the past as seen from the creation: the 900 hours of the first legend
        // are 37.5 days. LegendTime finds it again by the id.
        marks.push_back(
            json::object{{"userId", bot.id}, {"at", context.Now() - legend.hoursAgo * HourMs}});
    }
    // From here on the players' rolls continue exactly where they stood before the legends.
    state.Random() = dice;
    wall["legends"] = true;
    wall["legendMarks"] = std::move(marks);
    state.MarkChanged();
}

// An ordinary player has no mark and gets the present time, so the caller need not know who is a
// legend.
std::int64_t LegendTime(const json::object& wall, const Account& account, std::int64_t now) {
    const auto* marks = wall.if_contains("legendMarks");
    if (!marks || !marks->is_array()) return now;
    for (const json::value& mark : marks->as_array())
        if (mark.is_object() && TextOf(mark.as_object(), "userId") == account.id)
            return IntOf(mark.as_object(), "at", now);
    return now;
}

// Every player who has reached a milestone is written down once, in the order they reached it
// (the legends with the time of their marks).
void RecordCompletions(Context& context) {
    EnsureLegends(context);
    json::object& wall = Wall(context.server);
    json::object& done = ObjectAt(wall, "completions");
    bool changed = false;
    // Fetched after EnsureLegends, so that legends made in this very call are in the list too.
    std::vector<Account*> players = context.server.GetState().Accounts();
    for (const Ladder& ladder : kLadders) {
        json::object& byTarget = ObjectAt(done, ladder.progression);
        for (const json::value& row : ConfigRows(context.server, ladder.table)) {
            if (!row.is_object()) continue;
            const std::int64_t target = IntOf(row.as_object(), ladder.target);
            // A row without a target would count as reached by everyone, as a score of 0 is enough
            // for it.
            if (target <= 0) continue;
            json::array& list = ArrayAt(byTarget, std::to_string(target));
            std::vector<std::pair<std::int64_t, std::string>> fresh;
            for (Account* player : players) {
                if (Point(*player, ladder) < target) continue;
                // Looking the player up first keeps the list free of doubles however often this
                // runs. Entries are never taken out here, so a milestone stays completed even if
                // the score falls later.
                const bool listed =
                    std::any_of(list.begin(), list.end(), [&](const json::value& v) {
                        return v.is_object() && TextOf(v.as_object(), "userId") == player->id;
                    });
                if (!listed)
                    fresh.emplace_back(LegendTime(wall, *player, context.Now()), player->id);
            }
            // Sorts by time and then by id, compared as text, so "10" comes before "9". By their
            // saved scores, a target of 20 on the human ladder lists Brannoc (900 hours ago),
            // Maribel (700) and Morwen Ash (300) in that order. Only newcomers are sorted; they
            // follow those already listed.
            std::sort(fresh.begin(), fresh.end());
            for (const auto& [at, id] : fresh) {
                list.push_back(json::object{{"userId", id}, {"timestamp", at}});
                changed = true;
            }
        }
    }
    // This runs on many requests, and mostly there is nothing new to save.
    if (changed) context.server.GetState().MarkChanged();
}

// The scores this player has claimed on a ladder; the first time, the save's claim counter
// stands for that many of the first reached milestones.
json::array& Claimed(Context& context, const Ladder& ladder) {
    // The reference leads into the player's own data, so a claim appended to it is recorded.
    // RecordCompletions must have run before: the list is seeded from the completions only once,
    // and what comes out of that is kept.
    json::object& mine = ObjectAt(context.Player().Feature("wallOfHonour"), "claimed");
    if (mine.contains(ladder.progression)) return mine[ladder.progression].as_array();
    json::array seeded;
    const std::int64_t counted =
        IntOf(ObjectAt(context.Player().save, "wallOfHonor"), ladder.progression);
    const json::object& done =
        ObjectAt(ObjectAt(Wall(context.server), "completions"), ladder.progression);
    for (const json::value& row : ConfigRows(context.server, ladder.table)) {
        // With a counter of 2 and the first three milestones reached, the first two are taken as
        // claimed and the third can still be claimed. Milestones not reached are passed over
        // without using up the count.
        if (static_cast<std::int64_t>(seeded.size()) >= counted || !row.is_object()) break;
        const std::int64_t target = IntOf(row.as_object(), ladder.target);
        const auto* list = done.if_contains(std::to_string(target));
        if (list && list->is_array() && !list->as_array().empty()) seeded.push_back(target);
    }
    // Stored even when it is empty, so that later claims, which raise the counter as well, are not
    // seeded a second time.
    mine[ladder.progression] = std::move(seeded);
    return mine[ladder.progression].as_array();
}

bool HasClaimed(const json::array& claimed, std::int64_t target) {
    return std::any_of(claimed.begin(), claimed.end(), [target](const json::value& v) {
        return v.is_int64() && v.as_int64() == target;
    });
}

// The flag tells whether the asking player has claimed the milestone, not the player described
// here, so it is the same for all completers of one milestone. A completer whose account is not
// found keeps the place with empty names and level 1.
json::object Completer(Context& context, const json::object& mark, bool claimed) {
    const Account* who = context.server.GetState().FindById(TextOf(mark, "userId"));
    json::object out{{"userId", TextOf(mark, "userId")},
                     {"nickName", who ? TextOf(who->save, "name") : std::string()},
                     {"currentLevel", who ? IntOf(Progress(*who), "currentLevel", 1) : 1},
                     {"avatarId", who ? TextOf(MainCharacter(*who), "avatarId") : std::string()},
                     {"frameId", who ? TextOf(MainCharacter(*who), "frameId") : std::string()},
                     {"timestamp", IntOf(mark, "timestamp")},
                     {"claimed", claimed}};
    return out;
}

// One ladder's milestones: the holder (first completer) of each reached one, with whether this
// player claimed it, and every completer in order.
json::object Status(Context& context, const Ladder& ladder) {
    const json::array& claimed = Claimed(context, ladder);
    const json::object& done =
        ObjectAt(ObjectAt(Wall(context.server), "completions"), ladder.progression);
    json::object data;
    json::object dataList;
    for (const json::value& row : ConfigRows(context.server, ladder.table)) {
        if (!row.is_object()) continue;
        const std::int64_t target = IntOf(row.as_object(), ladder.target);
        const std::string key = std::to_string(target);
        const auto* list = done.if_contains(key);
        // A milestone that no one has reached is left out of the answer altogether.
        if (!list || !list->is_array() || list->as_array().empty()) continue;
        const bool mine = HasClaimed(claimed, target);
        json::array completers;
        for (const json::value& mark : list->as_array())
            if (mark.is_object()) completers.push_back(Completer(context, mark.as_object(), mine));
        // The holder is copied before the next line moves the list away; the other way round there
        // would be nothing left to read.
        data[key] = completers.front();
        dataList[key] = std::move(completers);
    }
    return {{"errorMessage", nullptr},
            {"errorCode", 0},
            {"httpCode", 200},
            {"data", std::move(data)},
            {"dataList", std::move(dataList)}};
}

// Ranks every account, legends and players without a score included. Equal scores keep the order
// of the accounts and still get ranks of their own: 42, 42 and 24 become 1, 2 and 3.
json::object Detail(Context& context, const Ladder& ladder) {
    std::vector<Account*> players = context.server.GetState().Accounts();
    StableSort(players,
               [&](Account* a, Account* b) { return Point(*a, ladder) > Point(*b, ladder); });
    json::array list;
    std::int64_t selfRank = 0;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto rank = static_cast<std::int64_t>(i + 1);
        list.push_back(BoardEntry(*players[i], rank, Point(*players[i], ladder)));
        // Compares addresses, so this works only while both sides refer to the account held by the
        // state. Without a match the rank stays 0.
        if (players[i] == &context.Player()) selfRank = rank;
    }
    return {{"errorMessage", nullptr},
            {"errorCode", 0},
            {"httpCode", 200},
            {"listLb", std::move(list)},
            {"selfRank", selfRank}};
}

// Takes the first row of each board. A ladder on which nobody has scored gets no leader, as its
// first row would be just any player with 0.
json::object Leaders(Context& context) {
    json::object data;
    for (const Ladder& ladder : kLadders) {
        json::object detail = Detail(context, ladder);
        const json::array& list = detail["listLb"].as_array();
        if (!list.empty() && IntOf(list.front().as_object(), "point") > 0)
            data[ladder.board] = list.front();
    }
    return data;
}

// The milestone row of a ladder with that target, or null.
const json::object* MilestoneRow(Context& context, const Ladder& ladder, std::int64_t target) {
    // The config is searched by text, so a target of 30 is looked up as "30".
    return ConfigRow(context.server, ladder.table, ladder.target, std::to_string(target));
}

// Asks whether anyone at all has completed the milestone, not whether this player has. The first
// completer, who may be a legend, opens the reward to every player.
bool Reached(Context& context, const Ladder& ladder, std::int64_t target) {
    const json::object& done =
        ObjectAt(ObjectAt(Wall(context.server), "completions"), ladder.progression);
    const auto* list = done.if_contains(std::to_string(target));
    return list && list->is_array() && !list->as_array().empty();
}

// Keeps the counter in the save in step with the list of claims. Call it only after Claimed has
// run for the ladder; otherwise the new claims would be part of the number that the list is seeded
// from.
void Count(Context& context, const Ladder& ladder, std::int64_t claims) {
    json::object& counters = ObjectAt(context.Player().save, "wallOfHonor");
    counters[ladder.progression] = IntOf(counters, ladder.progression) + claims;
}

// Completions are brought up to date first, so a milestone reached a moment ago can be claimed at
// once. All checks come before the grant, and the claim is noted in the list and in the counter
// together.
HttpResponse ClaimOne(Context& context) {
    RecordCompletions(context);
    const Ladder* ladder = FindLadder(TextOf(context.Body(), "progressionName"));
    if (ladder == nullptr) return Refuse(400, ErrorCode::BadRequest, "progressionName is unknown");
    const std::int64_t target = IntOf(context.Body(), "score");
    const json::object* row = MilestoneRow(context, *ladder, target);
    if (row == nullptr) return Refuse(400, ErrorCode::BadRequest, "STRING_MILESTONE_NOT_FOUND");
    if (!Reached(context, *ladder, target)) return RefuseNotReached("WOH_MISSION_NOT_COMPLETE");
    json::array& claimed = Claimed(context, *ladder);
    if (HasClaimed(claimed, target)) return RefuseAlreadyClaimed();
    const ItemList reward = ParseItems(TextOf(*row, "reward"));
    ItemChange items(context.Player());
    items.Grant(reward);
    claimed.push_back(target);
    Count(context, *ladder, 1);
    json::object gained;
    json::object balance;
    // Sums up what was gained per item, in case a reward names one twice, and reads the balance
    // after the grant.
    for (const auto& [id, amount] : reward) {
        gained[id] = NumberOf(gained, id) + amount;
        balance[id] = ItemAmount(context.Player(), id);
    }
    json::object members{{"itemsGet", std::move(gained)}, {"currentReward", std::move(balance)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// Walks the ladders and grants as it goes. That is sound with the refusal at the end, because that
// one is reached only if nothing was granted on any ladder.
HttpResponse ClaimAll(Context& context) {
    RecordCompletions(context);
    ItemChange items(context.Player());
    json::object scores;
    bool any = false;
    for (const Ladder& ladder : kLadders) {
        json::array& claimed = Claimed(context, ladder);
        json::array now;
        for (const json::value& row : ConfigRows(context.server, ladder.table)) {
            if (!row.is_object()) continue;
            const std::int64_t target = IntOf(row.as_object(), ladder.target);
            if (!Reached(context, ladder, target) || HasClaimed(claimed, target)) continue;
            items.Grant(ParseItems(TextOf(row.as_object(), "reward")));
            // Noted within the loop, so that a second row with the same target is not paid again.
            claimed.push_back(target);
            now.push_back(target);
        }
        if (!now.empty()) {
            // The number must be taken before the list is moved into the answer below.
            Count(context, ladder, static_cast<std::int64_t>(now.size()));
            any = true;
        }
        // Each ladder gets its list, an empty one too, so the client finds all five names.
        scores[ladder.progression] = std::move(now);
    }
    if (!any) return RefuseNothingToClaim();
    json::object members{{"claimedScores", std::move(scores)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

// Routes that deal with milestones record the completions first, since Status, Reached and the
// seeding of claims only read what is written there. The detail route works on scores alone and
// skips that, so it does not bring the legends into being.
void RegisterHonourRoutes(Router& router) {
    router.Get(GameRoute("/leader-board"), Access::Session, [](Context& context) {
        RecordCompletions(context);
        json::object details;
        json::object progression;
        for (const Ladder& ladder : kLadders) {
            details[ladder.progression] = Detail(context, ladder);
            progression[ladder.progression] = Status(context, ladder);
        }
        // Even this read can change data: Status seeds a player's claims the first time it asks
        // for them.
        context.Changed();
        return Ok(context, {{"data", Leaders(context)},
                            {"listLbDetail", std::move(details)},
                            {"progressionData", std::move(progression)}});
    });
    router.Get(GameRoute("/leader-board/all"), Access::Session, [](Context& context) {
        RecordCompletions(context);
        context.Changed();
        return Ok(context, {{"data", Leaders(context)}});
    });
    router.Post(GameRoute("/leader-board/detail"), Access::Session, [](Context& context) {
        const Ladder* ladder = FindLadder(TextOf(context.Body(), "lbName"));
        if (ladder == nullptr) return Ok(context, {{"listLb", json::array()}, {"selfRank", 0}});
        json::object detail = Detail(context, *ladder);
        return Ok(context, {{"listLb", detail["listLb"]}, {"selfRank", detail["selfRank"]}});
    });
    router.Post(GameRoute("/progression/claim-reward"), Access::Session, ClaimOne);
    router.Post(GameRoute("/progression/all/claim-reward"), Access::Session, ClaimAll);
    router.Post(GameRoute("/progression/status"), Access::Session, [](Context& context) {
        RecordCompletions(context);
        const Ladder* ladder = FindLadder(TextOf(context.Body(), "progressionName"));
        if (ladder == nullptr)
            return Refuse(400, ErrorCode::BadRequest, "progressionName is unknown");
        // Only the two data members are passed on; the error members that Status adds are meant
        // for the combined leader board answer.
        json::object status = Status(context, *ladder);
        return Ok(context, {{"data", status["data"]}, {"dataList", status["dataList"]}});
    });
    router.Get(
        GameRoute("/progression/check-unclaimed-reward"), Access::Session, [](Context& context) {
            RecordCompletions(context);
            json::object waiting;
            // Applies the same test as ClaimAll, so a ladder shown as true here is one on which
            // that call has something to pay.
            for (const Ladder& ladder : kLadders) {
                const json::array& claimed = Claimed(context, ladder);
                bool any = false;
                for (const json::value& row : ConfigRows(context.server, ladder.table)) {
                    if (!row.is_object()) continue;
                    const std::int64_t target = IntOf(row.as_object(), ladder.target);
                    any = any || (Reached(context, ladder, target) && !HasClaimed(claimed, target));
                }
                waiting[ladder.progression] = any;
            }
            // The claim lists may have been seeded just now, and that has to be saved.
            context.Changed();
            return Ok(context, {{"data", std::move(waiting)}});
        });
}

}  // namespace Velkar::Sandbox
