// The immortal island: floors of covered cells, one per row of the served prize table. The
// player fills a selection slot per "SPECIAL" row from the floor's pool (the special pool on
// every tenth floor); beginning the floor lays the rows out at random, and opening a cell costs
// the constant row's price and grants its row: a "SPECIAL" row grants the reward of its slot and
// becomes a gate. A floor finishes through a gate or once every cell is open. The stone
// exchange pays the served offers up to their limits.

#include <algorithm>
#include <random>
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

// Island() keeps the player's whole record under this feature key. Each handler except Config
// reaches it through Island(), so a run-out event is renewed before the request is looked at.
constexpr std::string_view kFeature = "immortalIsland";
constexpr std::string_view kPath = "/api/v{version}/game/immortal-island";
constexpr std::string_view kSpecial = "SPECIAL";
constexpr int kEventDays = 7;
// Both spans count from the start of the server day on which the record is made, so the quest time
// ends one day before the island itself does.
constexpr int kQuestDays = 6;
constexpr int kSpecialEvery = 10;
// The veteran arrives on this floor with the first rewards of the pool chosen.
constexpr int kVeteranFloor = 3;

const json::array& CellRows(Context& context) {
    return ConfigRows(context.server, "ImmortalIslandCellRewardConfig");
}

// Only the first item of the reward text decides. A row with an empty reward, or with "SPECIAL"
// further back, counts as a plain row.
bool IsSpecialRow(const json::object& row) {
    const ItemList items = ParseItems(TextOf(row, "reward"));
    return !items.empty() && items.front().first == kSpecial;
}

// The number of special rows is the number of selection slots. Gacha relies on this match when it
// turns a special row into a slot number.
std::int64_t SlotCount(Context& context) {
    std::int64_t slots = 0;
    for (const json::value& row : CellRows(context))
        if (row.is_object() && IsSpecialRow(row.as_object())) ++slots;
    return slots;
}

// Floors 10, 20 and 30 use the special pool; floors 9 and 11 use the normal one. An id chosen on
// one floor therefore need not exist on the next.
const json::array& PoolOf(Context& context, std::int64_t level) {
    return ConfigRows(context.server, level % kSpecialEvery == 0
                                          ? "ImmortalIslandSpecialRewardSelectionConfig"
                                          : "ImmortalIslandNormalRewardSelectionConfig");
}

// Searches only the pool of the given floor and returns null for an id that pool does not have.
// ChangeSelection refuses on null, while Gacha takes it as a slot without a reward.
const json::object* PoolRow(Context& context, std::int64_t level, std::string_view id) {
    for (const json::value& row : PoolOf(context, level))
        if (row.is_object() && TextOf(row.as_object(), "id") == id) return &row.as_object();
    return nullptr;
}

json::array FreshSlots(Context& context) {
    json::array slots;
    for (std::int64_t i = 0; i < SlotCount(context); ++i)
        slots.push_back(json::object{{"selectionId", ""}, {"received", false}});
    return slots;
}

// One closed cell per config row, so the cells and the layout made by Start have equal lengths as
// long as the table stays the same.
json::array FreshCells(Context& context) {
    json::array cells;
    for (std::size_t i = 0; i < CellRows(context).size(); ++i)
        cells.push_back(json::object{{"opened", false},
                                     {"reward", json::object{{"itemId", ""}, {"number", 0}}},
                                     {"isSpecial", false}});
    return cells;
}

// Tells whether the save's event list names the island. A save without that list, or with a list
// of another shape, gives false, and Island() then starts at floor 1.
bool Listed(const Account& player) {
    const json::value* events = player.save.if_contains("events");
    const json::value* list =
        events && events->is_object() ? events->as_object().if_contains("eventList") : nullptr;
    if (!list || !list->is_array()) return false;
    return std::any_of(list->as_array().begin(), list->as_array().end(), [](const json::value& e) {
        return e.is_object() && TextOf(e.as_object(), "eventId") == "ImmortalIsland";
    });
}

// The player's island; an event that has run out starts again from the first floor.
json::object& Island(Context& context) {
    json::object& island = context.Player().Feature(kFeature);
    // The end time itself already counts as run out, because the comparison includes equality.
    if (!island.contains("endTime") || IntOf(island, "endTime") <= context.Now()) {
        const std::int64_t start = ServerDayStart(context.Now());
        // Must be read before the assignment below, which gives the record an end time. An island
        // that ran out has one already, so a renewed event starts on floor 1 even for a listed
        // player.
        const bool veteran = Listed(context.Player()) && !island.contains("endTime");
        // The whole object is replaced, so an old event's floor, opened cells, layout and exchange
        // counts all go together.
        island = json::object{{"level", veteran ? kVeteranFloor : 1},
                              {"endTime", start + kEventDays * DayMs},
                              {"endTimeDoQuest", start + kQuestDays * DayMs},
                              {"started", false},
                              {"rewardSelected", FreshSlots(context)},
                              {"rewardReceived", FreshCells(context)},
                              {"itemsExchanged", json::object()},
                              {"layout", json::array()}};
        if (veteran) {
            json::array& slots = island["rewardSelected"].as_array();
            const json::array& pool = PoolOf(context, kVeteranFloor);
            // Slot i gets the id of pool row i. The shorter of the two lists ends the loop, so a
            // small pool leaves the last slots empty and the player must fill them before Start.
            for (std::size_t i = 0; i < slots.size() && i < pool.size(); ++i)
                slots[i].as_object()["selectionId"] = TextOf(pool[i].as_object(), "id");
        }
        context.Changed();
    }
    return island;
}

// Works on a copy: the layout says which prize lies under each cell, so it is taken out of what
// the client receives but stays in the saved island.
json::object Record(const json::object& island) {
    json::object record = island;
    record.erase("layout");
    return record;
}

// The status and code are the same for all of these refusals; only the message key tells the
// client which rule was broken.
HttpResponse RefuseIsland(std::string_view message) {
    return Refuse(400, ErrorCode::BadRequest, message);
}

HttpResponse Config(Context& context) {
    json::object members;
    for (const char* table :
         {"ImmortalIslandCellRewardConfig", "ImmortalIslandItemExchangeConfig",
          "ImmortalIslandNormalRewardSelectionConfig", "ImmortalIslandSpecialRewardSelectionConfig",
          "ImmortalIslandConstantConfig"})
        members[table] = ConfigRows(context.server, table);
    return Ok(context, std::move(members));
}

HttpResponse Data(Context& context) {
    return Ok(context, Record(Island(context)));
}

// Start's condition for beginning a floor. One empty slot is enough to give false.
bool AllSelected(const json::object& island) {
    for (const json::value& slot : island.at("rewardSelected").as_array())
        if (TextOf(slot.as_object(), "selectionId").empty()) return false;
    return true;
}

// A gate is a cell that is both opened and special. Finish needs one to leave early, and
// ChangeSelection locks the choices once there is one.
bool GateOpened(const json::object& island) {
    for (const json::value& cell : island.at("rewardReceived").as_array())
        if (BoolOf(cell.as_object(), "opened") && BoolOf(cell.as_object(), "isSpecial"))
            return true;
    return false;
}

// The other way out of a floor, and the only one when the prize table has no special row.
bool AllOpened(const json::object& island) {
    for (const json::value& cell : island.at("rewardReceived").as_array())
        if (!BoolOf(cell.as_object(), "opened")) return false;
    return true;
}

// Lays the prize rows out on the cells, the same way for the same floor.
json::array Layout(Context& context, std::int64_t level) {
    std::vector<std::int64_t> rows(CellRows(context).size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::int64_t>(i);
    // The seed depends on the floor alone: floor 1 gives 1 * 7919 + 17 = 7936, floor 3 gives
    // 23774. Changing these numbers changes the layout of floors begun afterwards; a floor already
    // begun keeps its stored one.
    std::mt19937 random(static_cast<std::uint32_t>(level * 7919 + 17));
    // A shuffle from the back: position n - 1 swaps with one of the first n positions, then n
    // shrinks. The standard fixes the numbers mt19937 yields but not how std::shuffle uses them,
    // so the written-out swap keeps the order equal across libraries.
    for (std::size_t n = rows.size(); n > 1; --n) std::swap(rows[n - 1], rows[random() % n]);
    json::array layout;
    for (std::int64_t row : rows) layout.push_back(row);
    return layout;
}

// Begins the floor once. A second call is refused before the layout is touched, so cells already
// opened keep matching their rows.
HttpResponse Start(Context& context) {
    json::object& island = Island(context);
    if (BoolOf(island, "started")) return RefuseIsland("STRING_II_ALREADY_BEGUN");
    if (!AllSelected(island)) return RefuseIsland("STRING_II_REQUIRE_BEGIN");
    island["started"] = true;
    island["layout"] = Layout(context, IntOf(island, "level"));
    context.Changed();
    return Ok(context);
}

HttpResponse ChangeSelection(Context& context) {
    json::object& island = Island(context);
    // A begun floor still takes changes until its first gate opens.
    if (BoolOf(island, "started") && GateOpened(island))
        return RefuseIsland("STRING_II_CHANGE_REWARD_FAILED");
    const json::value* asked = context.Body().if_contains("rewardSelected");
    if (!asked || !asked->is_array()) return RefuseIsland("STRING_INVALID_REQUEST");
    // The changes go into a copy, so a request refused at its third entry leaves the saved choices
    // as they were. Slots the request does not mention keep their value.
    json::array slots = island.at("rewardSelected").as_array();
    std::vector<std::string> chosen;
    for (const json::value& entry : asked->as_array()) {
        if (!entry.is_object()) return RefuseIsland("STRING_INVALID_REQUEST");
        const std::int64_t slot = IntOf(entry.as_object(), "cellIndex", -1);
        if (slot < 0 || slot >= static_cast<std::int64_t>(slots.size()))
            return RefuseIsland("STRING_INVALID_REQUEST");
        const json::value* id = entry.as_object().if_contains("rewardIndex");
        // A missing rewardIndex, or one that is not text, becomes an empty selection and clears
        // the slot. Empty selections skip the pool and duplicate checks, so several slots can be
        // cleared at once.
        std::string selection = id && id->is_string() ? std::string(id->as_string()) : "";
        if (!selection.empty()) {
            if (!PoolRow(context, IntOf(island, "level"), selection))
                return RefuseIsland("STRING_INVALID_REQUEST");
            if (std::find(chosen.begin(), chosen.end(), selection) != chosen.end())
                return RefuseIsland("STRING_DUPLICATED_SELECTED_ITEM");
            chosen.push_back(selection);
        }
        slots[static_cast<std::size_t>(slot)] =
            json::object{{"selectionId", selection}, {"received", false}};
    }
    island["rewardSelected"] = slots;
    context.Changed();
    return Ok(context, {{"rewardSelected", std::move(slots)}});
}

// Opens one cell: finds its row through the layout, checks the price, collects the gains, then
// pays, grants and marks the cell. The refusals all come before the first change.
HttpResponse Gacha(Context& context) {
    json::object& island = Island(context);
    const std::int64_t index = IntOf(context.Body(), "cellIndex", -1);
    json::array& cells = island.at("rewardReceived").as_array();
    const json::array& layout = island.at("layout").as_array();
    if (!BoolOf(island, "started")) return RefuseIsland("STRING_II_REQUIRE_BEGIN");
    // The index is checked against both arrays because it is used to read from both.
    if (index < 0 || index >= static_cast<std::int64_t>(cells.size()) ||
        index >= static_cast<std::int64_t>(layout.size()))
        return RefuseIsland("STRING_INVALID_REQUEST");
    json::object& cell = cells[static_cast<std::size_t>(index)].as_object();
    if (BoolOf(cell, "opened")) return RefuseAlreadyClaimed();
    // The layout holds signed integers, as Layout() wrote them; as_int64 throws on any other kind.
    const std::int64_t rowIndex = layout[static_cast<std::size_t>(index)].as_int64();
    const json::object& row = CellRows(context)[static_cast<std::size_t>(rowIndex)].as_object();
    const json::array& constants = ConfigRows(context.server, "ImmortalIslandConstantConfig");
    const ItemList cost =
        constants.empty() || !constants.front().is_object()
            ? ItemList{}
            : ParseItems(TextOf(constants.front().as_object(), "randomRewardCost"));
    ItemChange items(context.Player());
    if (!items.CanPay(cost)) return RefuseNotEnough();
    ItemList gains;
    bool special = false;
    std::int64_t slot = 0;
    if (IsSpecialRow(row)) {
        // The n-th special row holds the reward of slot n.
        for (std::int64_t i = 0; i < rowIndex; ++i)
            slot +=
                IsSpecialRow(CellRows(context)[static_cast<std::size_t>(i)].as_object()) ? 1 : 0;
        json::object& chosen =
            island.at("rewardSelected").as_array()[static_cast<std::size_t>(slot)].as_object();
        const json::object* pool =
            PoolRow(context, IntOf(island, "level"), TextOf(chosen, "selectionId"));
        const ItemList reward = pool ? ParseItems(TextOf(*pool, "reward")) : ItemList{};
        // Only the first item of the chosen reward is granted. It goes in front of the row's own
        // items, so it also becomes the prize shown on the cell.
        if (!reward.empty()) gains.push_back(reward.front());
        chosen["received"] = true;
        special = true;
    }
    // "SPECIAL" is a marker and not an item, so it is left out; other items of the same row are
    // still granted.
    for (const auto& [id, amount] : ParseItems(TextOf(row, "reward")))
        if (id != kSpecial) gains.emplace_back(id, amount);
    items.Pay(cost);
    items.Grant(gains);
    cell["opened"] = true;
    cell["isSpecial"] = special;
    // The cell records only the first gain, though all gains were granted. Without gains it
    // records an empty id and 0.
    const auto& prize = gains.empty() ? std::pair<std::string, double>{"", 0} : gains.front();
    cell["reward"] = json::object{{"itemId", prize.first}, {"number", prize.second}};
    // A plain cell also sends 0 as specialCellIndex, which is a real slot number too, so the value
    // means something only when isSpecial is true.
    json::object members{
        {"cellIndex", index}, {"specialCellIndex", special ? slot : 0}, {"isSpecial", special}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// Moves to the next floor and clears what belonged to the old one. The exchange counts are not
// touched, so the limits hold for the whole event and not per floor.
HttpResponse Finish(Context& context) {
    json::object& island = Island(context);
    if (!BoolOf(island, "started")) return RefuseIsland("STRING_II_REQUIRE_BEGIN");
    if (!GateOpened(island) && !AllOpened(island)) return RefuseIsland("STRING_II_NO_GATE");
    const std::int64_t level = IntOf(island, "level") + 1;
    island["level"] = level;
    island["started"] = false;
    // The next floor may draw on the other pool, so the old selections are dropped and the player
    // chooses again before Start.
    island["rewardSelected"] = FreshSlots(context);
    island["rewardReceived"] = FreshCells(context);
    island["layout"] = json::array();
    context.Changed();
    return Ok(context, {{"rewardSelected", island["rewardSelected"]},
                        {"rewardReceived", island["rewardReceived"]},
                        {"newLevel", level}});
}

HttpResponse Exchange(Context& context) {
    json::object& island = Island(context);
    const std::string id = TextOf(context.Body(), "id");
    const std::int64_t amount = IntOf(context.Body(), "amount");
    const json::object* offer = nullptr;
    // The loop does not stop at a match, so if two offers share an id the later one counts.
    for (const json::value& row : ConfigRows(context.server, "ImmortalIslandItemExchangeConfig"))
        if (row.is_object() && TextOf(row.as_object(), "id") == id) offer = &row.as_object();
    if (!offer || amount < 1) return RefuseIsland("STRING_INVALID_REQUEST");
    json::object& exchanged = island.at("itemsExchanged").as_object();
    const std::int64_t done = IntOf(exchanged, id);
    // The limit covers all exchanges of the event. With a limit of 5 and 3 done, asking for 2
    // passes and asking for 3 is refused whole, not cut down to 2.
    if (done + amount > IntOf(*offer, "limit")) return RefuseIsland("STRING_SOLD_OUT");
    ItemList cost = ParseItems(TextOf(*offer, "cost"));
    ItemList reward = ParseItems(TextOf(*offer, "reward"));
    // An offer pays out only the first item of its reward text, while its cost may list several.
    if (reward.size() > 1) reward.resize(1);
    // Cost and reward grow by the same factor: an offer of 20 for 1, asked for 3 times, takes 60
    // and gives 3.
    for (auto& [item, number] : cost) number *= static_cast<double>(amount);
    for (auto& [item, number] : reward) number *= static_cast<double>(amount);
    ItemChange items(context.Player());
    // The count is raised only after the payment went through, so a refusal uses up none of the
    // limit.
    if (!items.Pay(cost)) return RefuseNotEnough();
    items.Grant(reward);
    exchanged[id] = done + amount;
    json::object members{{"itemsExchanged", exchanged}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// Both parts become strings first, because two string views cannot be joined with a plus sign.
std::string Route(std::string_view rest) {
    return std::string(kPath) + std::string(rest);
}

}  // namespace

void RegisterIslandRoutes(Router& router) {
    router.Get(Route("/config"), Access::Session, Config);
    router.Get(Route("/data"), Access::Session, Data);
    router.Get(Route("/start"), Access::Session, Start);
    router.Post(Route("/change-reward-selected"), Access::Session, ChangeSelection);
    router.Post(Route("/gacha-cell-reward"), Access::Session, Gacha);
    router.Post(Route("/finish-floor"), Access::Session, Finish);
    router.Post(Route("/exchange-items"), Access::Session, Exchange);
}

}  // namespace Velkar::Sandbox
