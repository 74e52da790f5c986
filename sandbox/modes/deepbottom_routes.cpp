// The deep-bottom explorer: a ladder of milestones that the explorer coins of the daily quest
// chests climb, with a chest each, friends diving along and an exchange for the coins.

#include <algorithm>
#include <array>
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

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace ExplorerError {
// Answers a milestone that is not on the ladder as well as an exchange id that is not on offer.
inline constexpr int Unknown = 4502;
// Answers an exchange that would go past the offer's limit, even if a smaller amount would still
// fit.
inline constexpr int LimitReached = 4505;
}  // namespace ExplorerError

// The heroes whose portraits the friends wear.
constexpr std::array<std::string_view, 3> kFriendFaces{"EB03", "LM05", "EI04"};

// An object holds one value per key, so amounts of the same item are added up instead of the last
// one winning.
json::object ItemMap(const ItemList& items) {
    json::object out;
    for (const auto& [id, amount] : items) out[id] = NumberOf(out, id) + amount;
    return out;
}

// This item has two uses: the exchange takes it as payment, and the amount collected is the
// player's depth.
constexpr std::string_view kExplorerPoint = "CUR_MILESTONE_002";
// The number is the depth needed and also the name of the milestone in claims, so changing one
// cuts it off from the claims saved under the old number.
constexpr std::array<int, 8> kExplorerMilestones{10, 30, 60, 100, 150, 210, 280, 360};

// Handlers get the player's round here, so whichever comes first after the end starts a new one.
// The object is replaced whole, which drops the claims, the exchange counts and the coins noted as
// spent. Coins still held are not touched and count as depth in the new round.
json::object& Explorer(Context& context) {
    json::object& explorer = context.Player().Feature("deepBottomExplorer");
    if (!explorer.contains("endTime") || IntOf(explorer, "endTime") <= context.Now()) {
        // The end lies on a day boundary: a round begun 18 hours into a day lasts 9 days and 6
        // hours.
        explorer = json::object{{"endTime", ServerDayStart(context.Now()) + 10 * DayMs},
                                {"milestoneClaimed", json::array()},
                                {"itemsExchanged", json::object()}};
        context.Changed();
    }
    return explorer;
}

// Gems at every depth, gold from the fourth and a summon scroll at the deepest ones.
ItemList ExplorerReward(int milestone) {
    // Milestone 10 gives 20 CUR2 and nothing else; milestone 100 gives 200 CUR2 and 50,000 CUR1.
    ItemList reward{{"CUR2", 2.0 * milestone}};
    if (milestone >= 100) reward.push_back({"CUR1", 500.0 * milestone});
    // The division is one of whole numbers, so 210 and 280 give 1 + 1 = 2 and 360 gives 1 + 2 = 3.
    if (milestone >= 210) reward.push_back({"CUR8", 1.0 + milestone / 150});
    return reward;
}

// Reward and price are for a single exchange and are multiplied by the amount asked for. The limit
// counts exchanges per player and round.
struct ExplorerOffer {
    std::string_view id;
    ItemList reward;
    double price;
    int limit;
};

// The table is built on the first call and lives as long as the program, so the reference stays
// valid. The ids are also the keys of the saved counts; a changed id would start again from zero.
const std::vector<ExplorerOffer>& ExplorerOffers() {
    static const std::vector<ExplorerOffer> offers{
        {"DBE_1", {{"CUR1", 50000}}, 5, 10}, {"DBE_2", {{"CUR8", 1}}, 20, 3},
        {"DBE_3", {{"CUR6", 500}}, 10, 5},   {"DBE_4", {{"CUR2", 200}}, 15, 5},
        {"DBE_5", {{"HG", 100}}, 40, 2},     {"DBE_6", {{"HS_LB06", 10}}, 60, 1}};
    return offers;
}

// Every coin collected counts as depth, also the coins spent since in the exchange.
std::int64_t ExplorerPoints(Context& context, const json::object& explorer) {
    // A player who collected 100 coins and spent 25 holds 75, and 75 + 25 is again 100. Whatever
    // takes coins from the player must therefore add them to "spent", or the depth would fall.
    return static_cast<std::int64_t>(ItemAmount(context.Player(), kExplorerPoint)) +
           IntOf(explorer, "spent");
}

// Friends diving along: one ahead, one at the start and one between the first milestones. Their
// ids are numbers like players', in a range no signed-up player reaches.
constexpr std::int64_t kFriendIds = 50'000'001;

// The friends are made up anew from the player's depth: at 50 points they stand at 90, 0 and 18.
// The first one moves along and so stays 40 ahead.
json::array ExplorerFriends(std::int64_t points) {
    json::array friends;
    // Each depth is paired with the portrait at the same index, so this list may not be longer
    // than kFriendFaces.
    const std::array<std::int64_t, 3> depths{points + 40, 0, 18};
    for (std::size_t i = 0; i < depths.size(); ++i)
        friends.push_back(json::object{{"userId", kFriendIds + static_cast<std::int64_t>(i)},
                                       {"avatarId", "CHAR_" + std::string(kFriendFaces[i])},
                                       {"milestoneProgress", depths[i]}});
    return friends;
}

// Puts the fixed tables and the player's round together into one answer, so the client gets each
// milestone and offer with its state already worked out.
json::object ExplorerData(Context& context) {
    json::object& explorer = Explorer(context);
    const std::int64_t points = ExplorerPoints(context, explorer);
    const json::array& claimed = ArrayAt(explorer, "milestoneClaimed");
    json::array milestones;
    for (const int m : kExplorerMilestones) {
        bool taken = false;
        for (const json::value& c : claimed) taken = taken || (c.is_int64() && c.as_int64() == m);
        // Unlocked and claimed are told apart: at 60 points 10, 30 and 60 are unlocked, and they
        // stay so once claimed.
        milestones.push_back(json::object{{"milestone", m},
                                          {"rewards", ItemMap(ExplorerReward(m))},
                                          {"isUnlock", points >= m},
                                          {"isClaimed", taken}});
    }
    json::array offers;
    const json::object& exchanged = ObjectAt(explorer, "itemsExchanged");
    for (const ExplorerOffer& offer : ExplorerOffers()) {
        const std::int64_t done = IntOf(exchanged, offer.id);
        // The price is written as a map from item to number, in the same form as the rewards.
        // DBE_2 reports its limit from the third exchange on.
        offers.push_back(json::object{{"id", offer.id},
                                      {"rewards", ItemMap(offer.reward)},
                                      {"price", json::object{{kExplorerPoint, offer.price}}},
                                      {"timesExchange", done},
                                      {"limitTimesExchange", offer.limit},
                                      {"isLimit", done >= offer.limit}});
    }
    return {{"endTime", explorer["endTime"]},
            {"milestone", points},
            {"milestones", std::move(milestones)},
            {"itemsExchange", std::move(offers)},
            {"friendMilestoneProgress", ExplorerFriends(points)},
            {"milestoneClaimed", claimed},
            {"itemsExchanged", exchanged}};
}

// Works in two passes: the first checks each wanted milestone and gathers the rewards, the second
// writes the claims. One milestone that is unknown, claimed before or not reached refuses the
// whole request, with no claim written and no item given.
HttpResponse ExplorerClaim(Context& context) {
    json::object& explorer = Explorer(context);
    const auto* wanted = context.Body().if_contains("milestones");
    if (wanted == nullptr || !wanted->is_array() || wanted->as_array().empty())
        return Refuse(400, ErrorCode::BadRequest, "milestones is missing");
    const std::int64_t points = ExplorerPoints(context, explorer);
    json::array& claimed = ArrayAt(explorer, "milestoneClaimed");
    ItemList reward;
    for (const json::value& m : wanted->as_array()) {
        // Anything but a whole number becomes -1, which is on no ladder and is refused as unknown.
        const std::int64_t milestone = m.is_int64() ? m.as_int64() : -1;
        if (std::find(kExplorerMilestones.begin(), kExplorerMilestones.end(), milestone) ==
            kExplorerMilestones.end())
            return Refuse(400, ExplorerError::Unknown, "STRING_MILESTONE_NOT_FOUND");
        for (const json::value& c : claimed)
            if (c.is_int64() && c.as_int64() == milestone) return RefuseAlreadyClaimed();
        if (points < milestone) return RefuseNotReached("STRING_MILESTONE_NOT_REACHED");
        // The cast loses nothing, since the number was found among the milestones just before.
        for (const auto& r : ExplorerReward(static_cast<int>(milestone))) reward.push_back(r);
    }
    for (const json::value& m : wanted->as_array()) claimed.push_back(m);
    ItemChange items(context.Player());
    items.Grant(reward);
    json::object members{{"milestoneClaimed", claimed}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// Checks the limit, then takes the payment, and only then gives the reward and counts the
// exchange, so a player short of coins leaves the counts as they were. Two of DBE_2 cost 40 coins
// and give 2 CUR8.
HttpResponse ExplorerExchange(Context& context) {
    json::object& explorer = Explorer(context);
    const std::string id = TextOf(context.Body(), "id");
    const std::int64_t amount = IntOf(context.Body(), "amount");
    // A negative amount would turn the price and the reward around, so it has to stop here.
    if (amount < 1) return Refuse(400, ErrorCode::BadRequest, "amount must be at least 1");
    for (const ExplorerOffer& offer : ExplorerOffers()) {
        if (offer.id != id) continue;
        json::object& exchanged = ObjectAt(explorer, "itemsExchanged");
        if (IntOf(exchanged, id) + amount > offer.limit)
            return Refuse(400, ExplorerError::LimitReached, "STRING_SOLD_OUT");
        ItemChange items(context.Player());
        if (!items.Pay({{std::string(kExplorerPoint), offer.price * static_cast<double>(amount)}}))
            return RefuseNotEnough();
        // This is a copy, since the offers are shared by all players and the next line changes the
        // amounts.
        ItemList reward = offer.reward;
        for (auto& [item, number] : reward) number *= static_cast<double>(amount);
        items.Grant(reward);
        exchanged[id] = IntOf(exchanged, id) + amount;
        // Notes the coins that Pay took, which keeps the depth: at 100 points two of DBE_1 cost
        // 10, leaving 90 held and 10 more spent.
        explorer["spent"] = IntOf(explorer, "spent") +
                            static_cast<std::int64_t>(offer.price * static_cast<double>(amount));
        json::object members{{"itemsExchanged", exchanged}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    return Refuse(400, ExplorerError::Unknown, "STRING_EXCHANGE_NOT_FOUND");
}

}  // namespace

// Reading the explorer can change the player's data as well, because the request may be the one
// that starts a new round.
void RegisterDeepBottomExplorerRoutes(Router& router) {
    const std::string explorer = "/api/v{version}/game/daily-event/deep-bottom-explorer";
    router.Get(explorer, Access::Session,
               [](Context& context) { return Ok(context, ExplorerData(context)); });
    router.Post(explorer + "/claim-milestone", Access::Session, ExplorerClaim);
    router.Post(explorer + "/exchange-items", Access::Session, ExplorerExchange);
}

}  // namespace Velkar::Sandbox
