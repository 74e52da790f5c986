// The world map's chest claims and the bounty board: dealing, refreshing, sending heroes and
// claiming finished quests.

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/quest_counts.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr int ChestClaimed = 4202;
constexpr int NoChest = 4203;
constexpr int QuestNotFound = 4211;
constexpr int QuestAlreadySent = 4212;
constexpr int QuestNotFinished = 4213;
constexpr int HeroesRefused = 4214;
constexpr int NothingToRefresh = 4215;
constexpr std::int64_t MinuteMs = 60'000;
// Quests already sent take up places too, so the more of them are out, the fewer new ones are
// dealt.
constexpr int QuestsPerBoard = 6;
// Not a time but a marker in "startTime" that NewDay replaces with a real moment. A start of 0
// means the quest waits to be sent; other values are Unix milliseconds.
constexpr std::int64_t SentAtSignIn = 2;

// The items of a row with an amount above nothing.
ItemList PositiveItems(std::string_view text) {
    ItemList list = ParseItems(text);
    // Written as "not above 0" so that an amount that is not a number is dropped as well.
    std::erase_if(list, [](const auto& item) { return !(item.second > 0); });
    return list;
}

// One row of the bounty table. The board in the save stores only the quest's id and its state, so
// reward, duration and requirements are looked up here by id.
struct Quest {
    int id = 0;
    // The quest's grade, matched against the grades a board level deals. It is not the board's
    // level.
    int level = 1;
    int heroes = 1;
    ItemList reward;
    // Read like an item list, with races as ids and the heroes needed as amounts. Empty when no
    // race is asked for.
    std::string races;
    // Minimum star and number of heroes joined by a dash: "5-2" asks for two heroes of at least 5
    // stars.
    std::string stars;
    int minutes = 0;
};

// The config tables in the form the routes look them up in. Built once per server by Read and only
// read afterwards.
struct Tables {
    // Holds only stages whose chest contains something, so a missing stage means there is no chest
    // to claim.
    std::map<int, ItemList> mapReward;
    std::vector<Quest> quests;
    std::map<int, int> levelNeeds;          // board level -> quests to count
    std::map<int, std::set<int>> gradesAt;  // board level -> the quest grades it can deal
    // Hero "followerId" to race, used for the race part of the quest bonus.
    std::map<std::string, std::string> raceOf;
    ItemList refreshCost;
};

// Builds the tables on the first call for a server and returns the held ones afterwards, so a
// later change of the config document is not picked up. Entries are not removed, which keeps the
// returned reference, and Quest pointers into it, usable after the lock is released.
const Tables& Read(const Server& server) {
    static std::mutex guard;
    static std::map<const Server*, std::shared_ptr<Tables>> cache;
    // Held while the tables are being filled, so a second request waits instead of reading
    // half-built ones.
    const std::lock_guard lock(guard);
    auto& held = cache[&server];
    if (held) return *held;
    held = std::make_shared<Tables>();
    const auto document = server.GetContent().Object("config/ALL_CONFIG.json");
    const json::object& doc = *document;
    // Calls `each` for the object rows of a table. A missing table is skipped, leaving its part of
    // the result empty, and the routes have to cope with that.
    const auto rows = [&](std::string_view table, auto each) {
        const auto* list = doc.if_contains(table);
        if (list == nullptr || !list->is_array()) return;
        for (const auto& row : list->get_array()) {
            if (row.is_object()) each(row.get_object());
        }
    };
    rows("WorldMapConfig", [&](const json::object& row) {
        ItemList reward = PositiveItems(TextOf(row, "rewardMap"));
        if (!reward.empty()) held->mapReward[static_cast<int>(IntOf(row, "id"))] = reward;
    });
    rows("BountyConfig", [&](const json::object& row) {
        // The table order is kept, because Deal picks quests by their position.
        held->quests.push_back(
            {static_cast<int>(IntOf(row, "id")), static_cast<int>(IntOf(row, "level", 1)),
             static_cast<int>(IntOf(row, "requireNumberOfHero", 1)),
             PositiveItems(TextOf(row, "reward")), TextOf(row, "bonusRaceRequire"),
             TextOf(row, "bonusStarsRequire"), static_cast<int>(IntOf(row, "durationMinutes"))});
    });
    rows("BountyBoardLevel", [&](const json::object& row) {
        const int level = static_cast<int>(IntOf(row, "boardLevel"));
        held->levelNeeds[level] = static_cast<int>(IntOf(row, "requireNumberOfDailyQuest"));
        std::set<int>& grades = held->gradesAt[level];
        for (int grade = 1; grade <= 5; ++grade) {
            // Only whether the chance is above 0 matters. Its size is not kept, so a grade with a
            // small chance is as open to Deal as one with a large chance.
            if (NumberOf(row, "rateQuestLv" + std::to_string(grade)) > 0) grades.insert(grade);
        }
    });
    rows("FollowerCharacter", [&](const json::object& row) {
        held->raceOf[TextOf(row, "followerId")] = TextOf(row, "race");
    });
    rows("FeatureConstant", [&](const json::object& row) {
        // Assigned, not added, so with several rows the last one sets the cost.
        held->refreshCost = PositiveItems(TextOf(row, "bountyRefreshCost"));
    });
    return *held;
}

// The pointer leads into the shared tables and must not be used to change them. Null for an id the
// config does not know, which can happen when a save still holds a quest the config has dropped.
const Quest* FindQuest(const Tables& tables, int id) {
    for (const Quest& quest : tables.quests) {
        if (quest.id == id) return &quest;
    }
    return nullptr;
}

// ---- World map chests ----------------------------------------------------------------------

HttpResponse ClaimMapReward(Context& context) {
    Account& account = context.Player();
    const Tables& tables = Read(context.server);
    const auto stage = static_cast<int>(IntOf(context.Body(), "stage"));
    const auto reward = tables.mapReward.find(stage);
    if (reward == tables.mapReward.end()) return Refuse(400, NoChest, "STRING_NO_MAP_REWARD");
    // The last cleared stage itself qualifies: with 10 cleared, chest 10 opens and chest 11 is
    // refused.
    if (IntOf(ObjectAt(account.save, "lb"), "currentAreaStage") < stage)
        return RefuseNotReached("STRING_MAP_REWARD_LOCKED");
    json::array& claimed = ArrayAt(ObjectAt(account.save, "progress"), "rewardClaimedStages");
    // This list in the save is the sole record that a chest was opened, so it must be checked
    // before the grant and extended after it.
    for (const auto& held : claimed) {
        if (held.is_int64() && held.as_int64() == stage)
            return Refuse(400, ChestClaimed, "STRING_MAP_REWARD_CLAIMED");
    }
    // Past this point there is no refusal left, so the grant and the entry in the claimed list
    // happen together.
    ItemChange items(account);
    items.Grant(reward->second);
    claimed.push_back(stage);
    context.Changed();
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// ---- Bounty board --------------------------------------------------------------------------

json::object& Board(Account& account) {
    // Brings the board into a usable shape on each access: a level of at least 1 and a "quests"
    // object. The other bounty functions rely on both, also for an account that has had no board
    // yet.
    json::object& board = ObjectAt(account.save, "bounty");
    if (IntOf(board, "level") < 1) board["level"] = 1;
    ObjectAt(board, "quests");
    return board;
}

// The board's quests, keyed by the quest id as text.
json::object& Quests(Account& account) {
    return ObjectAt(Board(account), "quests");
}

// The quest grades a board of `level` deals: those its level row gives a chance, the top row's
// past the last level, any grade without level rows.
const std::set<int>* GradesAt(const Tables& tables, std::int64_t level) {
    // Null tells Deal not to filter by grade at all, which differs from an empty set, where no
    // quest would fit.
    if (tables.gradesAt.empty()) return nullptr;
    // Finds the first row above the level and steps back one, so gaps and high levels fall to the
    // nearest row below. With rows 1 to 5, level 3 uses row 3 and level 9 uses row 5. When even
    // the first row is above the level, that first row is used.
    const auto row =
        tables.gradesAt.upper_bound(static_cast<int>(std::max<std::int64_t>(level, 1)));
    return row == tables.gradesAt.begin() ? &row->second : &std::prev(row)->second;
}

// Fills the board up to its size with quests of grades its level deals and that it does not
// hold, starting after `seed`.
void Deal(const Tables& tables, json::object& board, std::size_t seed,
          const std::vector<std::string>& avoid = {}) {
    if (tables.quests.empty()) return;
    json::object& quests = ObjectAt(board, "quests");
    const std::set<int>* grades = GradesAt(tables, IntOf(board, "level", 1));
    // Ends when the board is full or after as many steps as there are quests, so a table with too
    // few fitting quests leaves the board short instead of looping on.
    for (std::size_t step = 0;
         step < tables.quests.size() && quests.size() < static_cast<std::size_t>(QuestsPerBoard);
         ++step) {
        // Steps of 5 spread the picks over the table, where neighbouring rows may be alike. With
        // 12 quests and seed 3 the positions are 3, 8, 1, 6, 11, 4 and so on; 5 and 12 share no
        // factor, so twelve steps visit each row once. The same seed gives the same deal.
        const Quest& quest = tables.quests[(seed + step * 5) % tables.quests.size()];
        const std::string key = std::to_string(quest.id);
        if (quests.contains(key) || std::find(avoid.begin(), avoid.end(), key) != avoid.end())
            continue;
        // `quest.level` is the grade here. A null set lets each grade through.
        if (grades != nullptr && !grades->contains(quest.level)) continue;
        // Start 0 marks the quest as waiting: Send accepts it, and Refresh or the next day may
        // replace it.
        quests[key] = json::object{{"id", quest.id},
                                   {"startTime", 0},
                                   {"characterCardIds", json::array{}},
                                   {"bonusActive", false}};
    }
}

std::int64_t NextDay(std::int64_t now) {
    constexpr std::int64_t day = 86'400'000;
    // Division drops the part of the day already gone, so the result is the next multiple of a
    // day. Exactly at a day's start it gives the start of the following day, not `now`.
    return (now / day + 1) * day;
}

// Heroes stay busy until their quest is claimed, even when its time is up, because only ClaimOne
// removes the quest that lists them.
std::set<std::string> BusyHeroes(Account& account) {
    std::set<std::string> busy;
    for (auto& [key, quest] : Quests(account)) {
        if (!quest.is_object()) continue;
        if (const auto* ids = quest.get_object().if_contains("characterCardIds");
            ids && ids->is_array()) {
            for (const auto& id : ids->get_array()) {
                if (id.is_string()) busy.insert(std::string(id.get_string()));
            }
        }
    }
    return busy;
}

// Whether the heroes meet the quest's race and star texts (a quest with neither has no bonus).
bool BonusMet(const Tables& tables, const Quest& quest, const std::vector<json::object*>& heroes) {
    if (quest.races.empty() && quest.stars.empty()) return false;
    std::map<std::string, int> races;
    int starred = 0;
    // For "5-2", atoi stops at the dash and reads 5, and the second call reads 2 after it. Without
    // a dash the count is 0 and the star condition is met by any team.
    const auto dash = quest.stars.find('-');
    const int starNumber = quest.stars.empty() ? 0 : std::atoi(quest.stars.c_str());
    const int starCount = dash == std::string::npos ? 0 : std::atoi(quest.stars.c_str() + dash + 1);
    for (json::object* hero : heroes) {
        const auto race = tables.raceOf.find(TextOf(*hero, "followerId"));
        // Races are compared in lower case on both sides, so spelling differences in case between
        // the tables do not matter. A hero missing from the race table counts for no race but can
        // still count for stars.
        if (race != tables.raceOf.end()) ++races[LowerAscii(race->second)];
        if (IntOf(*hero, "star") >= starNumber) ++starred;
    }
    // Each listed race must reach its own count; one that falls short ends the bonus whatever the
    // stars.
    for (const auto& [race, count] : PositiveItems(quest.races)) {
        if (races[LowerAscii(race)] < static_cast<int>(count)) return false;
    }
    return starred >= starCount;
}

// Sends heroes on one quest; the refusal, or nothing when it went.
std::optional<HttpResponse> Send(Context& context, int questId, const json::array& genIds,
                                 std::set<std::string>& busy) {
    Account& account = context.Player();
    const Tables& tables = Read(context.server);
    json::object& quests = Quests(account);
    auto* entry = quests.if_contains(std::to_string(questId));
    const Quest* quest = FindQuest(tables, questId);
    if (entry == nullptr || !entry->is_object() || quest == nullptr)
        return Refuse(404, QuestNotFound, "STRING_BOUNTY_NOT_FOUND");
    // A quest is sent once. Its start would otherwise move and its heroes be replaced.
    if (IntOf(entry->get_object(), "startTime") != 0)
        return Refuse(400, QuestAlreadySent, "STRING_BOUNTY_ALREADY_SENT");
    std::vector<json::object*> heroes;
    for (const auto& id : genIds) {
        const std::string genId = id.is_string() ? std::string(id.get_string()) : "";
        json::object* hero = FindHero(account, genId);
        // The insert fails for a hero already out on a quest and also for one named twice in this
        // request. Since the caller owns `busy`, heroes sent here also stay taken for the next
        // quest of a StartMultiple request.
        if (hero == nullptr || !busy.insert(genId).second)
            return Refuse(400, HeroesRefused, "STRING_BOUNTY_HEROES_REFUSED");
        heroes.push_back(hero);
    }
    // The number has to match exactly; extra heroes are refused as well as missing ones.
    if (static_cast<int>(heroes.size()) != quest->heroes)
        return Refuse(400, HeroesRefused, "STRING_BOUNTY_HEROES_REFUSED");
    // The quest is written only after the checks have passed, so a refused Send leaves it waiting
    // as it was.
    json::object& sent = entry->get_object();
    sent["startTime"] = context.Now();
    sent["characterCardIds"] = genIds;
    // The bonus is decided when the heroes leave and stored. ClaimOne reads this flag, so later
    // changes to the heroes do not affect it.
    sent["bonusActive"] = BonusMet(tables, *quest, heroes);
    return std::nullopt;
}

HttpResponse Start(Context& context) {
    // Collected before sending, because Send would otherwise have nothing to check the heroes
    // against.
    std::set<std::string> busy = BusyHeroes(context.Player());
    const json::object& body = context.Body();
    const auto questId = static_cast<int>(IntOf(body, "bountyQuestId"));
    const auto* ids = body.if_contains("characterCardIds");
    if (auto refused =
            Send(context, questId, ids && ids->is_array() ? ids->get_array() : json::array{}, busy))
        return *refused;
    context.Changed();
    CountQuestActivity(context.server, context.Player(), "StartBountyQuest");
    return Ok(context, {{"bountyQuest", Quests(context.Player()).at(std::to_string(questId))}});
}

HttpResponse StartMultiple(Context& context) {
    Account& account = context.Player();
    // A full copy, taken before the first Send, which writes directly into the save.
    const json::object before = Board(account);
    // One set for the whole request, so the same hero cannot be named for two of its quests.
    std::set<std::string> busy = BusyHeroes(account);
    json::array sent;
    const auto* list = context.Body().if_contains("requestData");
    if (list != nullptr && list->is_array()) {
        for (const auto& item : list->get_array()) {
            if (!item.is_object()) continue;
            const json::object& request = item.get_object();
            const auto questId = static_cast<int>(IntOf(request, "bountyQuestId"));
            const auto* ids = request.if_contains("characterCardIds");
            if (auto refused =
                    Send(context, questId,
                         ids && ids->is_array() ? ids->get_array() : json::array{}, busy)) {
                account.save["bounty"] = before;  // all or nothing
                return *refused;
            }
            sent.push_back(Quests(account).at(std::to_string(questId)));
        }
    }
    context.Changed();
    // Taken before the answer is built, where `sent` is moved away.
    const auto count = static_cast<std::int64_t>(sent.size());
    CountQuestActivity(context.server, account, "StartBountyQuest", static_cast<int>(count));
    return Ok(context, {{"bountyQuestData", std::move(sent)}, {"amountStated", count}});
}

// Claims one finished quest into `items`; the refusal, or nothing when it was claimed.
std::optional<HttpResponse> ClaimOne(Context& context, int questId, ItemChange& items,
                                     bool& bonus) {
    Account& account = context.Player();
    const Tables& tables = Read(context.server);
    json::object& board = Board(account);
    json::object& quests = Quests(account);
    const std::string key = std::to_string(questId);
    auto* entry = quests.if_contains(key);
    const Quest* quest = FindQuest(tables, questId);
    if (entry == nullptr || !entry->is_object() || quest == nullptr)
        return Refuse(404, QuestNotFound, "STRING_BOUNTY_NOT_FOUND");
    const std::int64_t start = IntOf(entry->get_object(), "startTime");
    // Finished once start plus duration is not after now: a quest of 240 minutes is ready
    // 14,400,000 ms after its start. A start below 1 means it was never sent. The product is
    // computed in 64 bits because MinuteMs is.
    if (start < 1 || start + quest->minutes * MinuteMs > context.Now())
        return Refuse(400, QuestNotFinished, "STRING_BOUNTY_NOT_FINISHED");
    bonus = BoolOf(entry->get_object(), "bonusActive");
    // A copy, so doubling for the bonus does not alter the shared table.
    ItemList reward = quest->reward;
    if (bonus) {
        for (auto& [id, amount] : reward) amount *= 2;
    }
    items.Grant(reward);
    // Removing the quest frees its heroes and makes a second claim end as not found. `entry`
    // pointed into this object and must not be used after this line.
    quests.erase(key);
    int count = static_cast<int>(IntOf(board, "countToNextLevel")) + 1;
    int level = static_cast<int>(IntOf(board, "level", 1));
    const auto need = tables.levelNeeds.find(level);
    // The board rises only when the config has a row for the next level too; at the top level the
    // count simply goes on growing. With a need of 10, the tenth claim raises the level and the
    // count starts again at 0. The freed place is not refilled here; Refresh and NewDay deal new
    // quests.
    if (need != tables.levelNeeds.end() && tables.levelNeeds.contains(level + 1) &&
        count >= need->second) {
        ++level;
        count = 0;
    }
    board["level"] = level;
    board["countToNextLevel"] = count;
    return std::nullopt;
}

HttpResponse Claim(Context& context) {
    Account& account = context.Player();
    const auto questId = static_cast<int>(IntOf(context.Body(), "bountyQuestId"));
    ItemChange items(account);
    bool bonus = false;
    if (auto refused = ClaimOne(context, questId, items, bonus)) return *refused;
    context.Changed();
    const Tables& tables = Read(context.server);
    const Quest* quest = FindQuest(tables, questId);
    // The answer names one item, the first of the reward, and gives its total in the bag after the
    // claim. The quest is looked up in the tables because it has already left the board.
    const std::string rewardId = quest && !quest->reward.empty() ? quest->reward.front().first : "";
    json::object members{{"bonusActive", bonus},
                         {"rewardId", rewardId},
                         {"itemCount", ItemAmount(account, rewardId)},
                         {"bounty", Board(account)},
                         {"questId", questId}};
    return Ok(context, std::move(members));
}

HttpResponse ClaimAll(Context& context) {
    Account& account = context.Player();
    const json::object before = Board(account);
    ItemChange items(account);
    json::array claimed;
    json::object updated;
    const Tables& tables = Read(context.server);
    const auto* ids = context.Body().if_contains("bountyQuestIds");
    if (ids != nullptr && ids->is_array()) {
        for (const auto& id : ids->get_array()) {
            // An id that is not a whole number becomes 0 and is then looked up like any other.
            const int questId = id.is_int64() ? static_cast<int>(id.as_int64()) : 0;
            bool bonus = false;
            if (auto refused = ClaimOne(context, questId, items, bonus)) {
                account.save["bounty"] = before;
                return *refused;
            }
            claimed.push_back(questId);
            if (const Quest* quest = FindQuest(tables, questId)) {
                // Totals are written after each claim, so when several quests pay the same item
                // the last write holds the final amount.
                for (const auto& [item, amount] : quest->reward)
                    updated[item] = ItemAmount(account, item);
            }
        }
    }
    context.Changed();
    // The answer gives no bonus per quest; a doubled reward shows in the item totals.
    json::object members{{"bonusActive", false},
                         {"updatedItems", std::move(updated)},
                         {"bounty", Board(account)},
                         {"questIds", std::move(claimed)}};
    return Ok(context, std::move(members));
}

HttpResponse Refresh(Context& context) {
    Account& account = context.Player();
    const Tables& tables = Read(context.server);
    json::object& quests = Quests(account);
    // The keys are gathered first because the object cannot be erased from while it is being
    // looped over. Quests already sent are left out and survive the refresh.
    std::vector<std::string> waiting;
    for (const auto& [key, quest] : quests) {
        if (quest.is_object() && IntOf(quest.get_object(), "startTime") == 0)
            waiting.emplace_back(key);
    }
    if (waiting.empty()) return Refuse(400, NothingToRefresh, "STRING_REFRESH_BOUNTY_UNAVAILABLE");
    ItemChange items(account);
    // Paid before a quest is dropped, so a player who cannot pay keeps the board.
    if (!items.Pay(tables.refreshCost)) return RefuseNotEnough();
    for (const std::string& key : waiting) quests.erase(key);
    json::object& board = Board(account);
    // The stored number is the seed itself and grows by 3 with each refresh (3, 6, 9), so repeated
    // refreshes start at different places in the table.
    const auto seed = static_cast<std::size_t>(IntOf(board, "refreshes")) + 3;
    board["refreshes"] = static_cast<std::int64_t>(seed);
    // New quests first; the ones just dropped come back only when the table runs short.
    Deal(tables, board, seed, waiting);
    // Without the avoid list this fills only the places still open. If 4 quests were dropped and
    // the first call found 3 others, one of the dropped quests can return.
    Deal(tables, board, seed);
    context.Changed();
    const std::string used = tables.refreshCost.empty() ? "" : tables.refreshCost.front().first;
    return Ok(context, {{"bounty", Board(account)},
                        {"itemUsed", used},
                        {"itemRemain", ItemAmount(account, used)}});
}

// A new day deals a fresh board; the quests already sent stay until claimed. A board the
// sandbox never dealt (a sample save) keeps its quests, and a quest the sample marks as sent at
// sign-in starts running now.
void NewDay(Server& server, Account& account) {
    const Tables& tables = Read(server);
    json::object& board = Board(account);
    json::object& quests = ObjectAt(board, "quests");
    // Read before the reset time is written at the end. Zero means that no new day has dealt this
    // board yet.
    const bool dealtBefore = IntOf(board, "resetTime") != 0;
    std::vector<std::string> waiting;
    for (auto& [key, quest] : quests) {
        if (!quest.is_object()) continue;
        const std::int64_t start = IntOf(quest.get_object(), "startTime");
        // The start is put 40 minutes in the past, so a quest of 60 minutes has 20 left. `start`
        // keeps the old value, so this quest is not taken for a waiting one below.
        if (start == SentAtSignIn) quest.get_object()["startTime"] = server.Now() - 40 * MinuteMs;
        if (start == 0) waiting.emplace_back(key);
    }
    // Waiting quests of a first-time board stay and count towards its size, so Deal only fills the
    // places left beside them.
    if (dealtBefore) {
        for (const std::string& key : waiting) quests.erase(key);
    }
    // The seed is the number of the day, so the walk through the table starts one row further each
    // day.
    Deal(tables, board, static_cast<std::size_t>(server.Now() / 86'400'000));
    board["resetTime"] = NextDay(server.Now());
}

}  // namespace

void RegisterWorldMapRoutes(Router& router) {
    router.Post(GameRoute("/claim/map-reward"), Access::Session, ClaimMapReward);
    router.Post(GameRoute("/bounty-quest/start"), Access::Session, Start);
    router.Post(GameRoute("/bounty-quest/start-multiple"), Access::Session, StartMultiple);
    router.Post(GameRoute("/bounty-quest/claim"), Access::Session, Claim);
    router.Post(GameRoute("/bounty-quest/claim-all"), Access::Session, ClaimAll);
    router.Get(GameRoute("/bounty-quest/refresh"), Access::Session, Refresh);
    // Besides dealing, this hook sets "resetTime", which is how the next run knows the board has
    // been dealt before.
    router.OnNewDay(NewDay);
}

}  // namespace Velkar::Sandbox
