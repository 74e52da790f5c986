// The mystical treasure: tabs of nine quest pieces in a three-by-three grid that open a day
// apart, a chest per row and per column once its pieces are claimed, a special chest once every
// quest of the tab is done, and the treasure-map ("TMP") exchange. Quests show the sample
// progress of the served table.

#include <algorithm>
#include <string>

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

// Key of the player's feature object that keeps this event's state: "startDay", the "quests" and
// "chests" lists of claimed keys, and "exchanged", which counts trades per offer. Claims and
// trades are the saved part; quest progress is read from the table rows each time.
constexpr std::string_view kFeature = "mysticalTreasure";
constexpr std::int64_t kWidth = 3;
// Both spans count from the player's own startDay and feed the times in the Data reply, so the
// quest time ends two days before the event does.
constexpr int kEventDays = 10;
constexpr int kQuestDays = 8;

json::array Items(std::string_view text) {
    json::array items;
    for (const auto& [id, amount] : ParseItems(text))
        items.push_back(json::object{{"itemId", id}, {"number", amount}});
    return items;
}

// Takes just the first entry of the text, since an offer has one price and one reward in the
// reply. A text that parses to no entries still gives an object with both members.
json::object Item(std::string_view text) {
    const ItemList items = ParseItems(text);
    if (items.empty()) return {{"itemId", ""}, {"number", 0}};
    return {{"itemId", items.front().first}, {"number", items.front().second}};
}

bool Has(const json::array& list, std::string_view value) {
    for (const json::value& entry : list)
        if (entry.is_string() && entry.as_string() == value) return true;
    return false;
}

// Gives the player's event object and starts the event on first use, so even a read can set
// startDay. Later calls leave the day alone, which keeps the tab times fixed for that player.
// Changed is called just when the day was written here; the handlers add their own entries through
// the returned reference.
json::object& State(Context& context) {
    json::object& state = context.Player().Feature(kFeature);
    if (!state.contains("startDay")) {
        state["startDay"] = ServerDayStart(context.Now());
        context.Changed();
    }
    return state;
}

// The dash keeps the pairs apart: tab 1, quest 12 gives "1-12" and tab 11, quest 2 gives "11-2".
// Claimed compares these exact texts with the saved ones, so a new format would make old claims
// look unclaimed.
std::string QuestKey(std::int64_t tab, std::int64_t index) {
    return std::to_string(tab) + "-" + std::to_string(index);
}

// Collects the tab's quests in table order as pointers to the config rows themselves, not copies.
// Use them only while that table is left unchanged. A tab without quests gives an empty list.
std::vector<const json::object*> QuestsOf(Context& context, std::int64_t tab) {
    std::vector<const json::object*> rows;
    for (const json::value& row : ConfigRows(context.server, "MysticalTreasureQuestConfig"))
        if (row.is_object() && IntOf(row.as_object(), "tab") == tab)
            rows.push_back(&row.as_object());
    return rows;
}

// Looks at the table row alone, so a quest is done for every player or for none. Whether this
// player has taken its reward is a separate question that Claimed answers.
bool Done(const json::object& row) {
    return IntOf(row, "progress") >= IntOf(row, "required");
}

bool Claimed(Context& context, std::int64_t tab, std::int64_t index) {
    return Has(ArrayAt(State(context), "quests"), QuestKey(tab, index));
}

// An unlockDay of 0 gives time 0, which is long past, so the tab is open at once. Otherwise the
// days are added to startDay: unlockDay 2 opens 48 hours after the player's first day began.
std::int64_t TabUnlock(Context& context, const json::object& tab) {
    const std::int64_t day = IntOf(tab, "unlockDay");
    return day == 0 ? 0 : IntOf(State(context), "startDay") + day * DayMs;
}

// Chest ids: "T<tab>_ROW_<n>", "T<tab>_COL_<n>" and "T<tab>_SPECIAL".
std::string ChestId(std::int64_t tab, std::string_view kind, std::int64_t n) {
    // Numbers start at 1, and n = 0 leaves the number out: (1, "ROW", 2) gives "T1_ROW_2" and (1,
    // "SPECIAL", 0) gives "T1_SPECIAL". These ids are saved as claims, so their form must stay
    // stable.
    return "T" + std::to_string(tab) + "_" + std::string(kind) +
           (n > 0 ? "_" + std::to_string(n) : "");
}

// The indexes and rewards placed here are more than display data: ClaimChest reads them back to
// decide whether the chest may open and what to grant.
json::object Chest(Context& context, std::int64_t tab, const std::string& id,
                   const json::array& indexes, std::string_view rewards) {
    return {{"id", id},
            {"questIndexes", indexes},
            {"rewards", Items(rewards)},
            {"isClaimed", Has(ArrayAt(State(context), "chests"), id)}};
}

// Builds the full view of one tab from its config row, its quests and the saved claims. Chest
// indexes are worked out from the number of quests, so the table must number a tab's quests 1 to
// count without gaps; an index with no quest behind it could never be met in ClaimChest.
json::object Tab(Context& context, const json::object& config) {
    const std::int64_t tab = IntOf(config, "tab");
    const std::int64_t unlock = TabUnlock(context, config);
    json::array quests;
    std::int64_t done = 0;
    const auto rows = QuestsOf(context, tab);
    for (const json::object* row : rows) {
        const std::int64_t index = IntOf(*row, "index");
        json::object require;
        if (!TextOf(*row, "race").empty()) require["race"] = TextOf(*row, "race");
        if (!TextOf(*row, "range").empty()) require["range"] = TextOf(*row, "range");
        // Counts finished quests whether or not they are claimed, so "questCompleted" can be
        // higher than the number of rewards taken.
        done += Done(*row) ? 1 : 0;
        quests.push_back(json::object{
            {"index", index},
            {"questType", TextOf(*row, "questType")},
            {"progressNumber", std::min(IntOf(*row, "progress"), IntOf(*row, "required"))},
            {"requiredNumber", IntOf(*row, "required")},
            {"require", std::move(require)},
            {"rewards", Items(TextOf(*row, "rewards"))},
            {"isUnlock", Done(*row)},
            {"isClaimed", Claimed(context, tab, index)}});
    }
    const std::int64_t count = static_cast<std::int64_t>(rows.size());
    json::array rowsBonus, columnsBonus, all;
    // Nine quests give 1-2-3, 4-5-6 and 7-8-9. The second test in the inner loop cuts a short last
    // row: with seven quests the third row holds 7 alone.
    for (std::int64_t r = 0; r * kWidth < count; ++r) {
        json::array indexes;
        for (std::int64_t c = 0; c < kWidth && r * kWidth + c < count; ++c)
            indexes.push_back(r * kWidth + c + 1);
        rowsBonus.push_back(
            Chest(context, tab, ChestId(tab, "ROW", r + 1), indexes, TextOf(config, "rowReward")));
    }
    // Steps down the grid by its width: with nine quests column 2 is 2, 5, 8, and with seven it is
    // 2, 5. Testing c against count avoids empty columns when a tab has fewer than three quests.
    for (std::int64_t c = 0; c < kWidth && c < count; ++c) {
        json::array indexes;
        for (std::int64_t i = c; i < count; i += kWidth) indexes.push_back(i + 1);
        columnsBonus.push_back(Chest(context, tab, ChestId(tab, "COL", c + 1), indexes,
                                     TextOf(config, "columnReward")));
    }
    for (std::int64_t i = 1; i <= count; ++i) all.push_back(i);
    json::array claimedChests;
    // The chest list is shared by all tabs, so it is filtered by prefix. The closing underscore
    // matters: "T1_" does not match "T10_ROW_1". Row and column chests are included as well as the
    // special one.
    for (const json::value& id : ArrayAt(State(context), "chests"))
        if (id.is_string() && id.as_string().starts_with("T" + std::to_string(tab) + "_"))
            claimedChests.push_back(id);
    return {{"treasureIndex", tab},
            {"quests", std::move(quests)},
            {"allRewards", Items(TextOf(config, "allRewards"))},
            {"isUnlock", unlock <= context.Now()},
            {"specialClaimed", std::move(claimedChests)},
            {"questCompleted", done},
            {"timeUnlock", unlock},
            {"rowsBonus", std::move(rowsBonus)},
            {"columnsBonus", std::move(columnsBonus)},
            {"specialBonus", Chest(context, tab, ChestId(tab, "SPECIAL", 0), all,
                                   TextOf(config, "specialReward"))}};
}

json::array Offers(Context& context) {
    json::array offers;
    json::object& times = ObjectAt(State(context), "exchanged");
    std::int64_t id = 0;
    for (const json::value& value : ConfigRows(context.server, "MysticalTreasureExchangeConfig")) {
        if (!value.is_object()) continue;
        const json::object& row = value.as_object();
        // An offer's id is its place in the table, counted from 1, and the same number as text is
        // the key of its saved trade count. Reordering the table or inserting a row would attach
        // old counts to other offers; new offers belong at the end.
        const std::string key = std::to_string(++id);
        const std::int64_t done = IntOf(times, key);
        offers.push_back(json::object{{"id", id},
                                      {"price", Item(TextOf(row, "price"))},
                                      {"reward", Item(TextOf(row, "reward"))},
                                      {"limit", IntOf(row, "limit")},
                                      {"timesExchange", done},
                                      {"isLimit", done >= IntOf(row, "limit")}});
    }
    return offers;
}

HttpResponse Data(Context& context) {
    const std::int64_t start = IntOf(State(context), "startDay");
    json::array tabs;
    for (const json::value& value : ConfigRows(context.server, "MysticalTreasureTabConfig"))
        if (value.is_object()) tabs.push_back(Tab(context, value.as_object()));
    return Ok(context, {{"endTime", start + kEventDays * DayMs},
                        {"timeEndDoQuests", start + kQuestDays * DayMs},
                        {"treasures", std::move(tabs)},
                        {"itemsExchange", Offers(context)}});
}

const json::object* TabConfig(Context& context, std::int64_t tab) {
    for (const json::value& value : ConfigRows(context.server, "MysticalTreasureTabConfig"))
        if (value.is_object() && IntOf(value.as_object(), "tab") == tab) return &value.as_object();
    return nullptr;
}

// Checks run from the outside in: unknown tab, locked tab, quest already claimed, quest not done.
// Nothing is written until all have passed. An index that the tab does not have falls out of the
// loop and is refused as a bad request.
HttpResponse ClaimQuest(Context& context) {
    const std::int64_t tab = IntOf(context.Body(), "treasureIndex");
    const std::int64_t index = IntOf(context.Body(), "questIndex");
    const json::object* config = TabConfig(context, tab);
    if (!config) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    if (TabUnlock(context, *config) > context.Now())
        return RefuseNotReached("STRING_MYSTICAL_TREASURE_LOCKED");
    for (const json::object* row : QuestsOf(context, tab)) {
        if (IntOf(*row, "index") != index) continue;
        if (Claimed(context, tab, index)) return RefuseAlreadyClaimed();
        if (!Done(*row)) return RefuseNotReached("STRING_QUEST_NOT_COMPLETE");
        ArrayAt(State(context), "quests").push_back(json::string(QuestKey(tab, index)));
        ItemChange items(context.Player());
        items.Grant(ParseItems(TextOf(*row, "rewards")));
        json::object members{{"treasureIndex", tab}, {"questIndex", index}, {"isClaimed", true}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
}

HttpResponse ClaimChest(Context& context) {
    const std::int64_t tab = IntOf(context.Body(), "treasureIndex");
    const std::string id = TextOf(context.Body(), "specialId");
    const json::object* config = TabConfig(context, tab);
    if (!config) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    // Rebuilding the tab view lets the claim use the same ids, indexes and rewards that Data
    // shows. The chest pointer below points into this object, so it has to live until the rewards
    // have been read.
    const json::object shown = Tab(context, *config);
    const json::object* chest = nullptr;
    bool special = false;
    for (const char* list : {"rowsBonus", "columnsBonus"})
        for (const json::value& value : shown.at(list).as_array())
            if (TextOf(value.as_object(), "id") == id) chest = &value.as_object();
    if (!chest && TextOf(shown.at("specialBonus").as_object(), "id") == id) {
        chest = &shown.at("specialBonus").as_object();
        special = true;
    }
    if (!chest) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    if (BoolOf(*chest, "isClaimed")) return RefuseAlreadyClaimed();
    bool won = true;
    // A row or column chest needs each of its quests claimed, while the special chest needs them
    // done only. With quests 1 to 3 done but just 1 and 2 claimed, "T1_ROW_1" stays shut, yet
    // quest 3 already counts towards "T1_SPECIAL".
    for (const json::value& index : chest->at("questIndexes").as_array()) {
        const std::int64_t i = index.as_int64();
        bool done = false;
        for (const json::object* row : QuestsOf(context, tab))
            if (IntOf(*row, "index") == i) done = Done(*row);
        won = won && (special ? done : Claimed(context, tab, i));
    }
    if (!won) return RefuseNotReached("STRING_MYSTICAL_CHEST_NOT_READY");
    json::array& claimed = ArrayAt(State(context), "chests");
    claimed.push_back(json::string(id));
    ItemList gains;
    for (const json::value& reward : chest->at("rewards").as_array())
        gains.emplace_back(TextOf(reward.as_object(), "itemId"),
                           NumberOf(reward.as_object(), "number"));
    ItemChange items(context.Player());
    items.Grant(gains);
    json::array ids;
    // Runs after the new id was added, so the reply lists this chest together with the tab's
    // earlier ones.
    for (const json::value& value : claimed)
        if (value.is_string() && value.as_string().starts_with("T" + std::to_string(tab) + "_"))
            ids.push_back(value);
    json::object members{{"treasureIndex", tab}, {"specialClaimed", std::move(ids)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse Exchange(Context& context) {
    const std::int64_t id = IntOf(context.Body(), "exchangeItemId");
    const std::int64_t amount = IntOf(context.Body(), "amount");
    const json::array& rows = ConfigRows(context.server, "MysticalTreasureExchangeConfig");
    // Ids start at 1, so 0 is refused along with ids past the table's end. An amount below 1 is
    // refused too, as a negative one would turn the price around and lower the count.
    if (id < 1 || id > static_cast<std::int64_t>(rows.size()) || amount < 1)
        return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    const json::object& row = rows[static_cast<std::size_t>(id - 1)].as_object();
    json::object& times = ObjectAt(State(context), "exchanged");
    const std::string key = std::to_string(id);
    const std::int64_t done = IntOf(times, key);
    const std::int64_t limit = IntOf(row, "limit");
    // The limit covers all trades of this offer together, and a request is never filled in part.
    // With a limit of 5 and 3 done, an amount of 2 passes and 3 is refused.
    if (done + amount > limit) return Refuse(400, ErrorCode::BadRequest, "STRING_SOLD_OUT");
    ItemList price = ParseItems(TextOf(row, "price"));
    ItemList reward = ParseItems(TextOf(row, "reward"));
    for (auto& [item, number] : price) number *= static_cast<double>(amount);
    for (auto& [item, number] : reward) number *= static_cast<double>(amount);
    ItemChange items(context.Player());
    // Payment comes before the reward and the count, so a player who cannot pay gets no reward and
    // keeps the old count.
    if (!items.Pay(price)) return RefuseNotEnough();
    items.Grant(reward);
    times[key] = done + amount;
    json::object members{{"itemExchangeId", id},
                         {"timesExchange", done + amount},
                         {"limitTimesExchange", limit},
                         {"isLimit", done + amount >= limit}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

// Makes the handlers reachable; they have internal linkage, so other sources can get at them only
// through this function. All of them work on context.Player(), and each route asks for
// Access::Session.
void RegisterTreasureRoutes(Router& router) {
    router.Get("/api/game/mystical-treasure", Access::Session, Data);
    router.Post("/api/game/mystical-treasure/claim/quest", Access::Session, ClaimQuest);
    router.Post("/api/game/mystical-treasure/claim/special", Access::Session, ClaimChest);
    router.Post("/api/game/mystical-treasure/exchange-items", Access::Session, Exchange);
}

}  // namespace Velkar::Sandbox
