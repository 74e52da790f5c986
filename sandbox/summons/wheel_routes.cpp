// The fortune wheel event: a spin costs one fortune coin and wins a slice drawn evenly, with
// fortune points that a lucky spin doubles; milestones of points pay their free row and, with
// the premium pass, their premium row; event quests count spins and points.
#include "sandbox/summons/wheel_routes.h"

#include <random>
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

namespace WheelError {
// Runs the fortune wheel of a player: it takes a coin per spin, draws the prize, adds points and
// pays out milestones and quests. The state lives in the account's fortuneWheel feature, which
// Wheel fills from the configuration on first use, so handlers go through it before touching
// quests or claims. A spin raises both the points held as an item and the progress stored in the
// quests. Milestones are measured against the held points, quests against their own progress.
// Unlocking the premium pass pays the premium rows of milestones already claimed.
inline constexpr int NoEvent = 4731;
inline constexpr int UnknownQuest = 4732;
}  // namespace WheelError

constexpr std::string_view kCoin = "CUR_FORTUNE_COIN";
constexpr std::string_view kPoint = "CUR_FORTUNE_POINT";
constexpr std::string_view kDrawQuest = "DrawAtFortuneWheel";
constexpr std::string_view kPointQuest = "CollectPointFortuneWheelMilestone";
constexpr double kPointsPerSpin = 10;
constexpr int kLuckyBonus = 2;
// One spin in five doubles its points.
constexpr int kLuckyOneIn = 5;

// The pointers lead into the configuration's own rows, so they are good only while that table
// stays in place; the callers here use them within one call.
std::vector<const json::object*> Rows(const Server& server, std::string_view table) {
    std::vector<const json::object*> rows;
    for (const json::value& row : ConfigRows(server, table))
        if (row.is_object()) rows.push_back(&row.as_object());
    return rows;
}

}  // namespace

// The end of the LuckySpin entry of the player's event list.
std::int64_t FortuneWheelEventEnd(Account& account) {
    // The event is recognised by the name LuckySpin or by the number 15, and the first match
    // decides. Without one the end is 0, which Data and Spin treat as an event already over.
    for (const json::value& value : ArrayAt(ObjectAt(account.save, "events"), "eventList")) {
        if (!value.is_object()) continue;
        const json::object& unit = value.as_object();
        const json::value* id = unit.if_contains("eventId");
        const bool named = id && id->is_string() && id->as_string() == "LuckySpin";
        if (named || (id && id->is_int64() && id->as_int64() == 15)) return IntOf(unit, "endTime");
    }
    return 0;
}

namespace {

// The quests of the event, made from the configuration on first sight.
json::object& Wheel(const Server& server, Account& account) {
    json::object& wheel = account.Feature("fortuneWheel");
    // The presence of quests marks the state as built, so a second call changes nothing, and later
    // changes to the quest table do not reach an account that already has its copy.
    if (wheel.contains("quests")) return wheel;
    // Points held before the event was first seen count as earned by spins of it.
    const auto points = static_cast<std::int64_t>(ItemAmount(account, kPoint));
    json::array quests;
    for (const json::object* row : Rows(server, "LuckySpinQuestConfig")) {
        const bool draws = TextOf(*row, "type") == kDrawQuest;
        // Spins are worked out from points at ten each, rounded down: 45 points give a progress of
        // 4 on a draw quest and 45 on a point quest.
        quests.push_back(
            json::object{{"id", IntOf(*row, "id")},
                         {"progress", draws ? points / std::int64_t(kPointsPerSpin) : points},
                         {"rewards", TextOf(*row, "rewards")},
                         {"requireNumber", IntOf(*row, "requireNumber")},
                         {"type", TextOf(*row, "type")},
                         {"isClaimed", false}});
    }
    wheel["quests"] = std::move(quests);
    wheel["milestoneClaimed"] = json::array();
    wheel["rewardReceived"] = json::array();
    wheel["hasPremium"] = false;
    return wheel;
}

// Works on copies: the save keeps the rewards as text, which ClaimQuest parses, while the reply
// gets them as a list of items.
json::array QuestsJson(const json::object& wheel) {
    json::array quests;
    const json::value* held = wheel.if_contains("quests");
    if (held == nullptr || !held->is_array()) return quests;
    for (const json::value& value : held->as_array()) {
        if (!value.is_object()) continue;
        json::object quest = value.as_object();
        json::array rewards;
        for (const auto& [id, amount] : ParseItems(TextOf(quest, "rewards")))
            rewards.push_back(json::object{{"itemId", id}, {"number", amount}});
        quest["rewards"] = std::move(rewards);
        quests.push_back(std::move(quest));
    }
    return quests;
}

// Adds to the quests of one type, claimed ones included, and does not stop at requireNumber.
void Advance(json::object& wheel, std::string_view type, std::int64_t amount) {
    for (json::value& value : ArrayAt(wheel, "quests"))
        if (value.is_object() && TextOf(value.as_object(), "type") == type)
            value.as_object()["progress"] = IntOf(value.as_object(), "progress") + amount;
}

bool Contains(const json::array& list, std::int64_t id) {
    for (const json::value& value : list)
        if (value.is_int64() && value.as_int64() == id) return true;
    return false;
}

HttpResponse Config(Context& context) {
    json::array slices;
    for (const json::object* row : Rows(context.server, "LuckySpinRewardConfig"))
        slices.push_back(
            json::object{{"id", IntOf(*row, "id")}, {"rewards", TextOf(*row, "rewards")}});
    json::array milestones;
    for (const json::object* row : Rows(context.server, "LuckySpinMilestoneConfig"))
        milestones.push_back(
            json::object{{"id", IntOf(*row, "id")},
                         {"milestone", IntOf(*row, "milestone")},
                         {"freeRewards", TextOf(*row, "freeRewards")},
                         {"premiumRewards", TextOf(*row, "premiumRewards")},
                         {"showEffect", BoolOf(*row, "showEffect")},
                         {"showEffectPremium", BoolOf(*row, "showEffectPremium")}});
    json::array constants;
    for (const json::object* row : Rows(context.server, "LuckySpinConstantConfig"))
        constants.push_back(
            json::object{{"stage", IntOf(*row, "stage")},
                         {"priceEachTurn", TextOf(*row, "priceEachTurn")},
                         {"premiumPlusBonus", IntOf(*row, "premiumPlusBonus")},
                         {"premiumMultiplicationBonus", IntOf(*row, "premiumMultiplicationBonus")},
                         {"resetRewardReceivedCost", TextOf(*row, "resetRewardReceivedCost")}});
    return Ok(context, {{"LuckySpinRewardConfig", std::move(slices)},
                        {"LuckySpinMilestoneConfig", std::move(milestones)},
                        {"LuckySpinConstantConfig", std::move(constants)}});
}

HttpResponse Data(Context& context) {
    Account& account = context.Player();
    // Has to be asked before Wheel is called, because that call creates the quests and would hide
    // that they are new.
    const bool fresh = !account.Feature("fortuneWheel").contains("quests");
    const json::object& wheel = Wheel(context.server, account);
    if (fresh) context.Changed();
    const std::int64_t end = FortuneWheelEventEnd(account);
    if (end <= context.Now()) return Refuse(400, WheelError::NoEvent, "STRING_EVENT_HAS_END");
    return Ok(context, {{"rewardReceived", wheel.at("rewardReceived")},
                        {"endTime", end},
                        {"milestoneClaimed", wheel.at("milestoneClaimed")},
                        {"hasPremium", BoolOf(wheel, "hasPremium")},
                        {"quests", QuestsJson(wheel)}});
}

HttpResponse Spin(Context& context) {
    Account& account = context.Player();
    if (FortuneWheelEventEnd(account) <= context.Now())
        return Refuse(400, WheelError::NoEvent, "STRING_EVENT_HAS_END");
    const auto slices = Rows(context.server, "LuckySpinRewardConfig");
    // An empty table is refused before the coin is taken; further down, size() - 1 would wrap
    // around and the draw would index outside the list.
    if (slices.empty()) return Refuse(400, WheelError::NoEvent, "STRING_EVENT_HAS_END");
    ItemChange items(account);
    if (!items.Pay({{std::string(kCoin), 1}})) return RefuseNotEnough();
    // Wheel must come before the points are granted. On a first spin it seeds the quests from the
    // points held; were this spin's 10 already among them, Advance would count them a second time.
    json::object& wheel = Wheel(context.server, account);
    auto& random = context.server.GetState().Random();
    const auto won = std::uniform_int_distribution<std::size_t>(0, slices.size() - 1)(random);
    const bool lucky = std::uniform_int_distribution<int>(1, kLuckyOneIn)(random) == 1;
    // On average a spin gives 12 points: 10 in four cases out of five and 20 in the fifth.
    const int bonus = lucky ? kLuckyBonus : 1;
    ItemList gained = ParseItems(TextOf(*slices[won], "rewards"));
    // One item per slice is paid, the first in its text. The points are added after the cut so
    // that it cannot drop them.
    if (gained.size() > 1) gained.resize(1);
    gained.emplace_back(std::string(kPoint), kPointsPerSpin * bonus);
    items.Grant(gained);
    // Slices are recorded by their place in the table counted from 1, not by the id field.
    ArrayAt(wheel, "rewardReceived").push_back(static_cast<std::int64_t>(won + 1));
    Advance(wheel, kDrawQuest, 1);
    // The point quest counts the doubled amount, so a lucky spin moves it by 20 but the draw quest
    // by 1.
    Advance(wheel, kPointQuest, static_cast<std::int64_t>(kPointsPerSpin * bonus));
    context.Changed();
    json::object members{
        {"rewardReceived", static_cast<std::int64_t>(won + 1)},
        {"fortunePointBonus", json::object{{"configId", lucky ? 2 : 1}, {"bonus", bonus}}}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ClaimMilestones(Context& context) {
    Account& account = context.Player();
    json::object& wheel = Wheel(context.server, account);
    json::array& claimed = ArrayAt(wheel, "milestoneClaimed");
    // Points are compared and not spent, so one balance can open several milestones: 250 points
    // would pay rows at 100 and 200 in a single claim.
    const double points = ItemAmount(account, kPoint);
    const bool premium = BoolOf(wheel, "hasPremium");
    ItemList paid;
    std::vector<std::int64_t> ids;
    for (const json::object* row : Rows(context.server, "LuckySpinMilestoneConfig")) {
        const std::int64_t id = IntOf(*row, "id");
        if (static_cast<double>(IntOf(*row, "milestone")) > points || Contains(claimed, id))
            continue;
        // The row is marked as claimed even without premium; UnlockFortuneWheelPremium later finds
        // it by this id and pays the premium half.
        ids.push_back(id);
        for (const auto& item : ParseItems(TextOf(*row, "freeRewards"))) paid.push_back(item);
        if (premium)
            for (const auto& item : ParseItems(TextOf(*row, "premiumRewards")))
                paid.push_back(item);
    }
    if (ids.empty()) return RefuseNothingToClaim();
    for (const std::int64_t id : ids) claimed.push_back(id);
    ItemChange items(account);
    items.Grant(paid);
    context.Changed();
    json::object members{{"milestoneClaimed", claimed}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ClaimQuest(Context& context) {
    Account& account = context.Player();
    json::object& wheel = Wheel(context.server, account);
    // A request without questId becomes -1, so it cannot be taken for a quest whose id is 0.
    const std::int64_t id = IntOf(context.Body(), "questId", -1);
    for (json::value& value : ArrayAt(wheel, "quests")) {
        if (!value.is_object() || IntOf(value.as_object(), "id") != id) continue;
        json::object& quest = value.as_object();
        if (BoolOf(quest, "isClaimed")) return RefuseAlreadyClaimed();
        if (IntOf(quest, "progress") < IntOf(quest, "requireNumber"))
            return RefuseNotReached("STRING_QUEST_NOT_COMPLETE");
        // Set before QuestsJson builds the reply, so the client sees the quest as claimed.
        quest["isClaimed"] = true;
        ItemChange items(account);
        items.Grant(ParseItems(TextOf(quest, "rewards")));
        json::object members{{"quests", QuestsJson(wheel)}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    return Refuse(400, WheelError::UnknownQuest, "STRING_QUEST_NOT_FOUND");
}

}  // namespace

void UnlockFortuneWheelPremium(const Server& server, Account& account) {
    json::object& wheel = Wheel(server, account);
    // Stops a second unlock from paying the same premium rows again.
    if (BoolOf(wheel, "hasPremium")) return;
    wheel["hasPremium"] = true;
    // The premium rows of milestones claimed before the pass come with it.
    const json::array& claimed = ArrayAt(wheel, "milestoneClaimed");
    // With milestones 1 and 2 claimed, their two premium rows are paid here; milestone 3 gets its
    // free and premium rows together when ClaimMilestones reaches it, as hasPremium is then set.
    ItemList paid;
    for (const json::object* row : Rows(server, "LuckySpinMilestoneConfig"))
        if (Contains(claimed, IntOf(*row, "id")))
            for (const auto& item : ParseItems(TextOf(*row, "premiumRewards")))
                paid.push_back(item);
    ItemChange items(account);
    items.Grant(paid);
}

void RegisterFortuneWheelRoutes(Router& router) {
    router.Get(GameRoute("/lucky-spin/config"), Access::Session, Config);
    router.Get(GameRoute("/lucky-spin/data"), Access::Session, Data);
    router.Get(GameRoute("/lucky-spin/gacha"), Access::Session, Spin);
    router.Get(GameRoute("/lucky-spin/milestone/claim"), Access::Session, ClaimMilestones);
    // The quest claim is the one handler here that reads a field of the request body, and the one
    // registered with Post.
    router.Post(GameRoute("/lucky-spin/quest/claim"), Access::Session, ClaimQuest);
}

}  // namespace Velkar::Sandbox
