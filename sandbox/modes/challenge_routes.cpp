// The challenge mode: the season's ladder of stages (opened on sign-in and started again once
// it has ended), the battle of a stage fought at once against its fixed enemies, the stars the
// client judged for a won battle, and the star milestones claimed together.

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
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
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"
#include "sandbox/socket/session.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// The days are counted from the start of the day a season begins on, so a player who signs in 18
// hours into that day has 13 days and 6 hours left.
constexpr std::int64_t kSeasonDays = 14;
// The enemies' base level of a season that the sample save does not set.
constexpr std::int64_t kFreshLevelMain = 20;
// Enemies fight at this star on whatever stage; the stages differ in their heroes and levels.
constexpr int kEnemyStar = 10;
// The three star bits together, 1 + 2 + 4. A larger number has a bit set that stands for no star.
constexpr int kAllStars = 7;
constexpr int kRefused = 400;
// Besides naming the socket message, this text goes into the dice of each stage battle, so
// changing it changes the rolls too.
constexpr std::string_view kTopic = "init-simulate-challenge-battle";

// The reference leads into the save itself, so what a caller writes through it is part of the save
// without a copy back.
json::object& Challenge(Account& account) {
    return ObjectAt(account.save, "challenge");
}

// The stage record of the save, or null.
json::object* StageOf(Account& account, std::int64_t stage) {
    // Stages are keyed by their number as text: stage 3 stands under "3".
    json::object& stages = ObjectAt(Challenge(account), "stages");
    json::value* found = stages.if_contains(std::to_string(stage));
    return found && found->is_object() ? &found->as_object() : nullptr;
}

// Finds the row by its id with a plain scan. The result points into the config rows, so it is
// meant for use at once and not for keeping; null means that no row has the id.
const json::object* Definition(Server& server, std::string_view challengeId) {
    for (const json::value& row : ConfigRows(server, "ChallengeDetailConfig"))
        if (row.is_object() && TextOf(row.as_object(), "challengeID") == challengeId)
            return &row.as_object();
    return nullptr;
}

// A season that has ended starts again from today with the stages it had; a player without
// stages gets one per definition, all without stars.
void MoveSeason(Server& server, Account& account) {
    json::object& challenge = Challenge(account);
    json::object& stages = ObjectAt(challenge, "stages");
    // Only an empty ladder is filled. A player who has stages keeps exactly those, even if the
    // config has gained rows since.
    if (stages.empty()) {
        std::int64_t stage = 0;
        for (const json::value& row : ConfigRows(server, "ChallengeDetailConfig")) {
            if (!row.is_object()) continue;
            // Counts only the rows that are used, so the numbers run 1, 2, 3 without a gap. Open
            // relies on that when it looks up the stage before.
            ++stage;
            stages[std::to_string(stage)] =
                json::object{{"stageId", stage},
                             {"challengeId", TextOf(row.as_object(), "challengeID")},
                             {"starFlags", 0}};
        }
        if (IntOf(challenge, "levelMain") <= 0) challenge["levelMain"] = kFreshLevelMain;
    }
    // The results are dropped on purpose: the calls make sure that the save holds both members,
    // also when the season below simply goes on.
    ArrayAt(challenge, "rewardClaimed");
    ObjectAt(challenge, "formations");
    const std::int64_t now = server.Now();
    // An end that equals the present moment counts as over, and so does a season that was never
    // set. Only the two times are renewed then; stars and claimed rewards stay as they are.
    if (IntOf(challenge, "timeEnd") > now) return;
    challenge["timeStart"] = ServerDayStart(now);
    challenge["timeEnd"] = ServerDayStart(now) + kSeasonDays * DayMs;
}

// Counts the lowest three bits and ignores the rest: flags 5 is binary 101 and gives 1 + 0 + 1 = 2
// stars.
int Stars(std::int64_t flags) {
    return static_cast<int>((flags & 1) + ((flags >> 1) & 1) + ((flags >> 2) & 1));
}

// Adds up the stars of the whole ladder, which is the number that ClaimRewards holds against each
// milestone.
int TotalStars(Account& account) {
    int stars = 0;
    for (const auto& entry : ObjectAt(Challenge(account), "stages"))
        if (entry.value().is_object())
            stars += Stars(IntOf(entry.value().as_object(), "starFlags"));
    return stars;
}

// A stage opens once the stage before it has a star.
bool Open(Account& account, std::int64_t stage) {
    // The first stage has none before it, so it is enough that it exists. Stage 4 needs its own
    // record and a record "3" with at least one star, whichever of the three that is.
    if (stage < 2) return StageOf(account, stage) != nullptr;
    const json::object* before = StageOf(account, stage - 1);
    return StageOf(account, stage) != nullptr && before && IntOf(*before, "starFlags") != 0;
}

// The stage's enemies: "hero-factor;..." at the factor times the season's base level.
std::vector<FightSlot> Enemies(const json::object& definition, std::int64_t levelMain) {
    // The result has five slots whatever the text holds; slots without an enemy stay empty, and
    // entries past the fifth are dropped. With a base level of 20, "LH11-1.5;LB05-2" gives LH11 at
    // level 30, LB05 at level 40 and three empty slots.
    std::vector<FightSlot> enemies(5);
    const std::string text = TextOf(definition, "enemies");
    std::size_t start = 0;
    std::size_t slot = 0;
    while (start < text.size() && slot < enemies.size()) {
        // Without a further semicolon find gives npos, which min turns into the length of the
        // text. The last entry is then read to its end, and the start set after it ends the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        const std::size_t dash = entry.find('-');
        // An empty entry, as between two semicolons in a row, takes no slot, so the next enemy
        // moves up.
        if (entry.empty()) continue;
        // An entry without a dash is all hero id and gets the factor 0, which the lower bound
        // below lifts to level 1.
        const double factor = dash == std::string::npos ? 0 : std::atof(entry.c_str() + dash + 1);
        // Halves round to the even number in the default rounding mode: a factor of 0.125 at level
        // 20 gives 2.5 and so level 2.
        enemies[slot++] = {entry.substr(0, dash),
                           std::max(1, static_cast<int>(std::nearbyint(factor * levelMain))),
                           kEnemyStar, false};
    }
    return enemies;
}

// A stage's fight rolls its dice from the stage and how often the player fought it, so what else
// the player did, and when, changes nothing, and a retry rolls anew.
std::uint32_t Dice(Account& account, std::int64_t stage) {
    // Each call counts as a fight, so it must be called once per battle and only when the battle
    // really takes place. The first try of stage 3 hashes the topic followed by "-3-1", the second
    // by "-3-2". The account is not part of that text.
    json::object& fought = ObjectAt(account.Feature("challenge"), "fought");
    const std::string key = std::to_string(stage);
    const std::int64_t times = IntOf(fought, key) + 1;
    fought[key] = times;
    // The value of std::hash is left to the standard library, so the same text may give other dice
    // in a build with another library. Only 32 bits of it are kept.
    return static_cast<std::uint32_t>(
        std::hash<std::string>{}(std::string(kTopic) + "-" + key + "-" + std::to_string(times)));
}

// The record is turned into text first, and that text is the value of "data". The receiver has to
// parse the message and then parse "data" again.
void SendBattle(SocketSession& session, std::string_view type, const json::object& record) {
    session.Push("Battle",
                 json::serialize(json::object{{"type", type}, {"data", json::serialize(record)}}));
}

// All refusals come before the dice are taken, so a refused request neither counts as a try nor
// wipes out a win that still waits for its stars. An accepted one sends two messages in order:
// "Simulate" with the battle, then "EndSimulate" with its outcome.
void FightStage(SocketContext& context) {
    // Stands in for a body that is no object, since as_object would throw on it. It has to outlive
    // the reference below, hence a named local.
    const json::object empty;
    const json::object& body = context.body.is_object() ? context.body.as_object() : empty;
    const auto refuse = [&context](std::string_view message) {
        SendBattle(context.session, "Simulate",
                   {{"errorCode", kRefused}, {"status", kRefused}, {"error", message}});
    };
    Account& account = context.account;
    const std::int64_t stage = IntOf(body, "stageId");
    const json::object* record = StageOf(account, stage);
    const json::object* definition =
        record ? Definition(context.server, TextOf(*record, "challengeId")) : nullptr;
    // The request must name the stage and also the challenge that the player's record holds for
    // it, so a client with another ladder in mind is refused.
    if (!record || !definition || TextOf(*record, "challengeId") != TextOf(body, "challengeId"))
        return refuse("STRING_CHALLENGE_STAGE_UNKNOWN");
    if (!Open(account, stage)) return refuse("STRING_CHALLENGE_NEED_PREVIOUS_STAGE_TOOLTIP");
    std::vector<std::string> formation;
    json::array team;
    if (const json::value* sent = body.if_contains("formation"); sent && sent->is_array()) {
        for (const json::value& id : sent->as_array()) {
            // An id that is no text becomes an empty one instead of being skipped, so the heroes
            // after it keep their places.
            formation.push_back(id.is_string() ? std::string(id.as_string()) : "");
            team.push_back(json::string(formation.back()));
        }
    }
    const std::vector<FightSlot> players = TeamOfCards(account.save, formation);
    // The test also holds for a list without slots, so a missing formation is refused here as
    // well.
    if (std::all_of(players.begin(), players.end(),
                    [](const FightSlot& slot) { return slot.heroId.empty(); }))
        return refuse("STRING_FORMATION_EMPTY");
    // The team comes with each battle; the client keeps no challenge formation, so neither does
    // the server.
    const auto configDocument = SharedConfig(context.server);
    const json::object& config = *configDocument;
    const AccountBonuses bonuses = BonusesOf(config, account);
    ReplayedBattle replay =
        FightReplay(config, account.id, players,
                    Enemies(*definition, IntOf(Challenge(account), "levelMain", kFreshLevelMain)),
                    std::string(kTopic), Dice(account, stage), &bonuses);
    // Only a won battle may report its stars, once.
    account.Feature("challenge")["wonStage"] = replay.won ? stage : 0;
    // The try counter and the won stage have both changed by now, after a lost battle too.
    context.server.GetState().MarkChanged();
    // Only battleData is moved out of the replay here; the outcome and the fight are still read
    // for the second message.
    SendBattle(context.session, "Simulate",
               {{"errorCode", 0},
                {"status", 0},
                {"error", ""},
                {"enemyData", json::object{{"userId", "challenge"}, {"nickName", ""}}},
                {"battleData", std::move(replay.battleData)}});
    json::object end{{"errorMessage", nullptr},
                     {"errorCode", 0},
                     {"httpCode", 200},
                     {"isPlayerWin", replay.won},
                     {"stageId", stage},
                     {"moreResponse", json::object{{"reports", replay.fight->Reports()}}}};
    SendBattle(context.session, "EndSimulate",
               {{"status", 0},
                {"error", ""},
                {"endData",
                 json::object{{"playerWin", replay.won}, {"endChallengeBattleResponse", end}}}});
}

// The server knows from FightStage which stage was won and takes only the star flags from the
// client. There is room for one win: the next fight, won or lost, overwrites it, so stars must be
// reported before the player fights again.
HttpResponse BattleResult(Context& context) {
    Account& account = context.Player();
    const json::object& body = context.Body();
    const std::int64_t stage = IntOf(body, "stageId");
    const std::int64_t flags = IntOf(body, "starFlags");
    json::object* record = StageOf(account, stage);
    if (!record || TextOf(*record, "challengeId") != TextOf(body, "challengeId"))
        return Refuse(400, ErrorCode::NotFound, "STRING_CHALLENGE_STAGE_UNKNOWN");
    // Zero passes and uses up the win without adding a star.
    if (flags < 0 || flags > kAllStars)
        return Refuse(400, ErrorCode::BadRequest, "STRING_CHALLENGE_STAGE_UNKNOWN");
    json::object& fights = account.Feature("challenge");
    if (IntOf(fights, "wonStage") != stage) return RefuseNotReached("STRING_CHALLENGE_NOT_WON");
    // Using up the win makes a second report fail the check above. The flags are then merged bit
    // by bit: a record with 3 that gets 4 becomes 7, and one with 7 that gets 1 stays 7.
    fights["wonStage"] = 0;
    // Stars once earned stay earned.
    (*record)["starFlags"] = IntOf(*record, "starFlags") | flags;
    context.Changed();
    return Ok(context, {{"success", true}, {"stage", *record}});
}

// Pays everything due in one go and knows a milestone by the number of stars it needs. Nothing is
// written until at least one is found.
HttpResponse ClaimRewards(Context& context) {
    Account& account = context.Player();
    const int stars = TotalStars(account);
    // The set keeps the numbers unique and in rising order, so the list is saved sorted.
    std::set<std::int64_t> claimed;
    for (const json::value& id : ArrayAt(Challenge(account), "rewardClaimed"))
        if (id.is_int64()) claimed.insert(id.as_int64());
    ItemList gains;
    json::array now;
    for (const json::value& value : ConfigRows(context.server, "ChallengeRewardConfig")) {
        if (!value.is_object()) continue;
        const std::int64_t need = IntOf(value.as_object(), "starRequire");
        // With 12 stars and 5 already claimed, rows for 5, 10 and 15 pay only 10. As each paid
        // number joins the set, a second row with the same number pays nothing.
        if (need > stars || claimed.contains(need)) continue;
        claimed.insert(need);
        now.push_back(need);
        for (const auto& gain : ParseItems(TextOf(value.as_object(), "rewards")))
            gains.push_back(gain);
    }
    if (now.empty()) return RefuseNothingToClaim();
    ItemChange items(account);
    items.Grant(gains);
    json::array all;
    for (const std::int64_t id : claimed) all.push_back(id);
    Challenge(account)["rewardClaimed"] = std::move(all);
    json::object given;
    json::object after;
    // The same item may come from several milestones. Its amounts are added up, so 100 and 50 show
    // as 150, while the balance is read after the grant and is simply set again.
    for (const auto& [id, amount] : gains) {
        given[id] = NumberOf(given, id) + amount;
        after[id] = ItemAmount(account, id);
    }
    context.Changed();
    return Ok(context, {{"rewards", std::move(now)},
                        {"itemClaimed", std::move(given)},
                        {"inventoryUpdate", std::move(after)}});
}

}  // namespace

// The ladder is built on sign-in, and the handlers only look stages up in it. Battles come over
// the socket, the stars and the claims over HTTP.
void RegisterChallengeRoutes(Router& router) {
    router.OnSignIn(MoveSeason);
    router.OnSocket(std::string(kTopic), FightStage);
    router.Post(GameRoute("/challenge/battle-result"), Access::Session, BattleResult);
    router.Post(GameRoute("/challenge/claim-rewards"), Access::Session, ClaimRewards);
}

}  // namespace Velkar::Sandbox
