// The maze battle pass: one season a week, points from maze battles, a reward set chosen by
// its place in the set list before the first claim, and a claim that pays every reached level
// not paid yet, free and (once bought) premium.
#include "sandbox/maze/pass_routes.h"

#include <string>
#include <vector>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace PassError {
// UnknownSet, SetLocked and SetFixed come from ChooseSet, NoSet from Claim; each goes out with
// status 400.
inline constexpr int UnknownSet = 4721;
inline constexpr int SetLocked = 4722;
inline constexpr int SetFixed = 4723;
inline constexpr int NoSet = 4724;
}  // namespace PassError

constexpr std::int64_t kSeasonDays = 7;
// A player who already reached the maze starts the sample season part-way along its track.
constexpr std::int64_t kMazeStage = 8001;
// With these a veteran's first season starts at 1250 points with two free levels counted as paid,
// while the premium column still starts at its first level.
constexpr std::int64_t kVeteranPoints = 1250;
constexpr std::int64_t kVeteranFreeClaimed = 2;

std::int64_t CampaignStage(Account& account) {
    return IntOf(ObjectAt(account.save, "lb"), "currentAreaStage");
}

// The pass of the running season; a new season starts when the last one ended.
json::object& PassAt(std::int64_t now, Account& account) {
    // Every access to the pass comes through here, so a season rolls over on first use after its
    // end, not by a timer. The object is rewritten in place and unclaimed levels are lost. A
    // player away for several weeks moves on by one season id.
    json::object& pass = account.Feature("mazePass");
    if (IntOf(pass, "endTime") > now) return pass;
    // Has to be read before endTime is written below. The veteran start applies to a player's very
    // first pass; later seasons begin at zero.
    const bool first = !pass.contains("endTime");
    const bool veteran = first && CampaignStage(account) >= kMazeStage;
    pass["eventSeasonId"] = IntOf(pass, "eventSeasonId") + 1;
    // Seasons end on multiples of seven days of the clock, not seven days after the first visit:
    // on day 10, 10 / 7 + 1 = 2, so the end is day 14. At exactly day 14 it becomes day 21, so the
    // end lies after `now`.
    pass["endTime"] = (now / (kSeasonDays * DayMs) + 1) * kSeasonDays * DayMs;
    pass["point"] = veteran ? kVeteranPoints : 0;
    pass["freeClaimed"] = veteran ? kVeteranFreeClaimed : 0;
    pass["premiumClaimed"] = 0;
    pass["isUnlockPremium"] = false;
    // -1 stands for no set chosen, which Claim refuses. A veteran has free levels counted as paid
    // and therefore needs a set already: the first one.
    pass["setNumber"] = veteran ? 0 : -1;
    return pass;
}

json::object& Pass(const Server& server, Account& account) {
    return PassAt(server.Now(), account);
}

// Gives pointers into the config table, not copies, so they are for use within one request. Rows
// that are not objects are skipped and do not count towards a row's place.
std::vector<const json::object*> Rows(const Server& server, std::string_view table) {
    std::vector<const json::object*> rows;
    for (const json::value& row : ConfigRows(server, table))
        if (row.is_object()) rows.push_back(&row.as_object());
    return rows;
}

// The levels of one set, in track order.
std::vector<const json::object*> Levels(const Server& server, std::int64_t set) {
    // Nothing is sorted here: track order is the order of the rows in the table.
    std::vector<const json::object*> levels;
    for (const json::object* row : Rows(server, "MazeBattlePassRewardConfig"))
        if (IntOf(*row, "setNumber") == set) levels.push_back(row);
    return levels;
}

// Counts the levels whose points the player has. Claim takes the count as a prefix of the track,
// so the points within a set must rise from row to row: with 500, 1000 and 1500, a pass at 1250
// has reached 2.
std::int64_t Reached(const Server& server, const json::object& pass) {
    std::int64_t reached = 0;
    for (const json::object* level : Levels(server, IntOf(pass, "setNumber")))
        reached += IntOf(*level, "point") <= IntOf(pass, "point") ? 1 : 0;
    return reached;
}

// Goes through Pass, so merely building the record can start a new season. The id is sent as a
// number: an empty one becomes 0, and any other must be numeric or std::stoll throws.
json::object Record(const Server& server, Account& account) {
    const json::object& pass = Pass(server, account);
    return {{"errorMessage", nullptr},
            {"errorCode", 0},
            {"httpCode", 200},
            {"eventSeasonId", IntOf(pass, "eventSeasonId")},
            {"userId", std::stoll(account.id.empty() ? "0" : account.id)},
            {"point", IntOf(pass, "point")},
            {"freeClaimed", IntOf(pass, "freeClaimed")},
            {"premiumClaimed", IntOf(pass, "premiumClaimed")},
            {"isUnlockPremium", BoolOf(pass, "isUnlockPremium")},
            {"setNumber", IntOf(pass, "setNumber", -1)},
            {"endTime", IntOf(pass, "endTime")}};
}

// Drops the status fields for replies that carry the pass at top level; Claim nests the full
// record under "battlePass" instead.
json::object Members(const json::object& record) {
    json::object members = record;
    members.erase("errorMessage");
    members.erase("errorCode");
    members.erase("httpCode");
    return members;
}

// The same name can differ in type between tables: "point" is text for bosses and a number for
// levels, "setNumber" a number for levels and text for sets.
HttpResponse Config(Context& context) {
    json::array bosses;
    for (const json::object* row : Rows(context.server, "MazeBattlePassBossConfig"))
        bosses.push_back(
            json::object{{"stage", TextOf(*row, "stage")}, {"point", TextOf(*row, "point")}});
    json::array levels;
    for (const json::object* row : Rows(context.server, "MazeBattlePassRewardConfig"))
        levels.push_back(json::object{{"setNumber", IntOf(*row, "setNumber")},
                                      {"level", TextOf(*row, "level")},
                                      {"point", IntOf(*row, "point")},
                                      {"normalReward", TextOf(*row, "normalReward")},
                                      {"premiumReward", TextOf(*row, "premiumReward")},
                                      {"showEffect", BoolOf(*row, "showEffect")}});
    json::array sets;
    for (const json::object* row : Rows(context.server, "MazeBattlePassSetRewardConfig"))
        sets.push_back(json::object{{"setNumber", TextOf(*row, "setNumber")},
                                    {"stage", IntOf(*row, "stage")},
                                    {"reward", TextOf(*row, "reward")}});
    return Ok(context, {{"MazeBattlePassBossConfig", std::move(bosses)},
                        {"MazeBattlePassRewardConfig", std::move(levels)},
                        {"MazeBattlePassSetRewardConfig", std::move(sets)}});
}

HttpResponse Data(Context& context) {
    // A season that starts on this read is a change of the state.
    const bool fresh = IntOf(context.Player().Feature("mazePass"), "endTime") <= context.Now();
    // Comes after the check above, because Record may start the season and move endTime past the
    // present.
    json::object record = Record(context.server, context.Player());
    if (fresh) context.Changed();
    return Ok(context, Members(record));
}

HttpResponse ChooseSet(Context& context) {
    Account& account = context.Player();
    json::object& pass = Pass(context.server, account);
    const std::int64_t set = IntOf(context.Body(), "setNumber", -1);
    const auto sets = Rows(context.server, "MazeBattlePassSetRewardConfig");
    // The number sent is a place in the set table, starting at 0, and not a value looked up in its
    // rows.
    if (set < 0 || set >= static_cast<std::int64_t>(sets.size()))
        return Refuse(400, PassError::UnknownSet, "STRING_MAZE_PASS_UNKNOWN_SET");
    // Until a free level is claimed the choice can be changed at will; afterwards repeating the
    // same set is still accepted.
    if (IntOf(pass, "freeClaimed") > 0 && IntOf(pass, "setNumber") != set)
        return Refuse(400, PassError::SetFixed, "STRING_MAZE_PASS_SET_FIXED");
    if (CampaignStage(account) < IntOf(*sets[static_cast<std::size_t>(set)], "stage"))
        return Refuse(400, PassError::SetLocked, "STRING_MAZE_PASS_SET_LOCKED");
    pass["setNumber"] = set;
    return Ok(context, Members(Record(context.server, account)));
}

HttpResponse Claim(Context& context) {
    Account& account = context.Player();
    json::object& pass = Pass(context.server, account);
    const std::int64_t set = IntOf(pass, "setNumber", -1);
    if (set < 0) return Refuse(400, PassError::NoSet, "STRING_NEED_CHOOSE_REWARD");
    const auto levels = Levels(context.server, set);
    const std::int64_t reached = Reached(context.server, pass);
    const bool premium = BoolOf(pass, "isUnlockPremium");
    // Each column has its own counter, so premium bought late pays back the earlier levels. With 4
    // reached, 2 free claimed and 0 premium claimed, this collects free levels 3 and 4 and premium
    // levels 1 to 4. With nothing due the list stays empty and the claim still succeeds.
    ItemList paid;
    for (std::int64_t i = 0; i < reached; ++i) {
        const json::object& level = *levels[static_cast<std::size_t>(i)];
        if (i >= IntOf(pass, "freeClaimed"))
            for (const auto& item : ParseItems(TextOf(level, "normalReward"))) paid.push_back(item);
        if (premium && i >= IntOf(pass, "premiumClaimed"))
            for (const auto& item : ParseItems(TextOf(level, "premiumReward")))
                paid.push_back(item);
    }
    ItemChange items(account);
    items.Grant(paid);
    if (IntOf(pass, "freeClaimed") < reached) pass["freeClaimed"] = reached;
    if (premium && IntOf(pass, "premiumClaimed") < reached) pass["premiumClaimed"] = reached;
    // Built after the counters moved, so the client sees the levels as claimed.
    json::object members{{"battlePass", Record(context.server, account)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

json::object MazePassRecord(const Server& server, Account& account) {
    return Record(server, account);
}

void AddMazePassPoints(Account& account, std::int64_t nowMs, std::int64_t points) {
    // Rolling over first puts points won after a season's end into the new season; the old one is
    // gone by then.
    json::object& pass = PassAt(nowMs, account);
    pass["point"] = IntOf(pass, "point") + points;
}

void UnlockMazePassPremium(const Server& server, Account& account) {
    // Pays nothing itself: the next claim does. The flag lasts for the current season, as PassAt
    // clears it for the next.
    Pass(server, account)["isUnlockPremium"] = true;
}

void RegisterMazePassRoutes(Router& router) {
    router.Get(GameRoute("/event/MazeBattlePass/config"), Access::Session, Config);
    router.Get(GameRoute("/maze/battle-pass"), Access::Session, Data);
    router.Post(GameRoute("/maze/battle-pass/choose-set-reward"), Access::Session, ChooseSet);
    router.Post(GameRoute("/maze/battle-pass/claim-reward"), Access::Session, Claim);
}

}  // namespace Velkar::Sandbox
