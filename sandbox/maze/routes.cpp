// The arcane maze: a run of up to three floors of eleven rows and a gate row, with the player's
// strongest heroes carrying their health from slot to slot; slot actions (merchant goods,
// campsite heroes, shrines, relics, gates), the end of a maze fight and the blessings that heal.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/maze/maze_battle.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace MazeError {
inline constexpr int UnknownSlot = 4701;
inline constexpr int NotAllowed = 4702;
inline constexpr int BadOption = 4703;
}  // namespace MazeError

const std::string Maze = GameRoute("/maze");
// Rows are numbered 0 to 10 from the start to the boss; the gate row follows as row 11.
constexpr int kRows = 11;
constexpr int kColumns = 3;
constexpr int kFloors = 3;
// Limits the heroes taken from the inventory when a run starts; those who join at campsites come
// on top.
constexpr std::size_t kRunHeroes = 8;
constexpr std::size_t kTeamSlots = 5;
constexpr std::string_view kBlessing = "CUR_MAZE_BLESSING";
// A share of full health for each blessing, so three of them heal 0.6.
constexpr double kBlessingHeal = 0.2;

// Slot kinds and states as the client numbers them.
enum Kind : int {
    // These numbers are stored in the run and sent as "mazeType", so renumbering would change the
    // meaning of runs already saved.
    Empty = 0,
    Boss = 1,
    EliteEnemy = 2,
    NormalEnemy = 3,
    MiniBoss = 4,
    Campsite = 5,
    GuardedCampsite = 6,
    Rejuvenation = 7,
    Resurrection = 8,
    Merchant = 9,
    NormalGate = 10,
    HardGate = 11
};
// A won fight goes from Ready to DefeatEnemy while a choice is open, then to Completed. Gates use
// ClaimedFinal once the floor's reward is taken.
enum Status : int { Ready = 0, DefeatEnemy = 1, Completed = 2, ClaimedFinal = 3 };

constexpr std::array<std::string_view, 8> kRelics{
    "RELIC_LIONHEART", "RELIC_STORMGLASS", "RELIC_IRONBARK",   "RELIC_EMBERSEED",
    "RELIC_MOONDEW",   "RELIC_COGWORK",    "RELIC_GRAVEBLOOM", "RELIC_HALO"};

bool Fought(std::int64_t kind) {
    return kind == Boss || kind == EliteEnemy || kind == NormalEnemy || kind == MiniBoss ||
           kind == GuardedCampsite;
}

// x is the column and y the row. HasCell compares whole values, so cells for the move history have
// to be built here to keep the same members.
json::object Cell(int x, int y) {
    return {{"x", x}, {"y", y}, {"z", 0}};
}

// Copies what the run needs from an owned hero, so wounds stay in the run and the inventory is
// untouched. Health is a share, 1.0 being full.
json::object Hero(const json::object& owned, bool hired) {
    return {{"id", TextOf(owned, "id")},
            {"followerId", TextOf(owned, "followerId")},
            {"level", IntOf(owned, "level", 1)},
            {"star", IntOf(owned, "star", 1)},
            {"currentHp", 1.0},
            {"equipments", json::array()},
            {"cooldowns", json::array{0.0}},
            {"typeHero", hired ? 1 : 0}};
}

// Level and stars follow from the place alone: the boss on floor 1 (counted from 0), row 10 has
// level 10 + 15 + 20 + 10 = 55 and 1 + 1 + 2 = 4 stars. `column` may run past the grid, since
// Floor adds the enemy's place in the team to vary the followers.
json::object Enemy(int floor, int row, int column, int kind) {
    const std::array<std::string_view, 4> kinds{"CB01", "CM01", "CI01", "EB03"};
    return {{"id", "maze-" + std::to_string(floor) + "-" + std::to_string(row) + "-" +
                       std::to_string(column)},
            {"followerId", kinds[static_cast<std::size_t>(row + column) % kinds.size()]},
            {"level", 10 + floor * 15 + row * 2 +
                          (kind == Boss         ? 10
                           : kind == EliteEnemy ? 5
                                                : 0)},
            {"star", 1 + floor + (kind == Boss ? 2 : 0)},
            {"currentHp", 1.0},
            {"equipments", json::array()},
            {"cooldowns", json::array{0.0}},
            {"typeHero", 0}};
}

// The kind of the slot at (column, row): the boss in the middle of the top row, enemies on most
// rows, a shrine, a campsite and a merchant between them.
int KindAt(int column, int row) {
    if (row == 0) return column == 1 ? Empty : NormalEnemy;
    if (row == kRows - 1) return column == 1 ? Boss : EliteEnemy;
    if (row == 5 && column == 0) return MiniBoss;
    if (row == 7 && column == 2) return GuardedCampsite;
    // The layout has no chance in it and is the same on every floor. Row 2, column 1 gives 7 % 7 =
    // 0, a merchant; row 3, column 0 gives 9 % 7 = 2, a campsite. Remainder 4 is a shrine, which
    // revives on even rows (row 6, column 0) and just heals on odd ones (row 1, column 1).
    switch ((row * kColumns + column) % 7) {
        case 0:
            return Merchant;
        case 2:
            return Campsite;
        case 4:
            return row % 2 ? Rejuvenation : Resurrection;
        case 5:
            return EliteEnemy;
        default:
            return NormalEnemy;
    }
}

// `floor` counts from 0 and affects levels, stars and ids but not the layout. Every slot gets the
// same members, with empty arrays where they do not apply, so Act and MazeBattleEnd can read them
// without checking.
json::object Floor(int floor) {
    json::array rows;
    for (int row = 0; row < kRows; ++row) {
        json::array slots;
        for (int column = 0; column < kColumns; ++column) {
            const int kind = KindAt(column, row);
            json::array enemies;
            if (Fought(kind)) {
                // Three for a normal fight, two for camp guards, five for elites and both kinds of
                // boss; none exceeds kTeamSlots.
                const int count = kind == NormalEnemy ? 3 : kind == GuardedCampsite ? 2 : 5;
                for (int i = 0; i < count; ++i)
                    enemies.push_back(Enemy(floor, row, column + i, kind));
            }
            json::array goods;
            if (kind == Merchant) {
                goods.push_back(json::object{
                    {"saleOff", 20},
                    {"item", json::object{{"itemId", std::string(kBlessing)}, {"number", 2}}},
                    {"price", json::object{{"itemId", "CUR1"}, {"number", 20000}}},
                    {"isBought", false}});
                goods.push_back(
                    json::object{{"saleOff", 0},
                                 {"item", json::object{{"itemId", "CUR8"}, {"number", 1}}},
                                 {"price", json::object{{"itemId", "CUR2"}, {"number", 150}}},
                                 {"isBought", false}});
            }
            json::array campers;
            if (kind == Campsite || kind == GuardedCampsite) {
                for (int i = 0; i < 3; ++i) {
                    // Built as normal enemies to get no boss or elite bonus, each a row further on
                    // and so two levels higher: on floor 0, row 3 they have levels 16, 18 and 20.
                    campers.push_back(Enemy(floor, row + i, column + 1, NormalEnemy));
                    json::object& hero = campers.back().as_object();
                    // The place in the camp is part of the id, so heroes who join from different
                    // camps of a run stay distinct.
                    hero["id"] = "camp-" + std::to_string(floor) + "-" + std::to_string(row) + "-" +
                                 std::to_string(column) + "-" + std::to_string(i);
                    hero["typeHero"] = 1;
                    // On the first floor the three have 3, 4 and 3 stars.
                    hero["star"] = 3 + floor + i % 2;
                }
            }
            json::array relics;
            // Every fight but the mini boss's ends in a choice of relics.
            if (Fought(kind) && kind != MiniBoss) {
                // Steps of 3 through eight relics give three different ones: for the boss at row
                // 10, column 1 they start at 31 % 8 = 7 and go on to 2 and 5.
                for (int i = 0; i < 3; ++i)
                    relics.push_back(json::object{
                        {"itemId",
                         std::string(kRelics[(row * 3 + column + i * 3) % kRelics.size()])}});
            }
            // The empty start cell is Completed from the outset, so Act refuses to use it. "level"
            // runs on across floors: floor 1, row 3 is 14.
            slots.push_back(json::object{
                {"position", Cell(column, row)},
                {"status", kind == Empty ? Completed : Ready},
                {"level", floor * kRows + row},
                {"enemies", std::move(enemies)},
                {"campSiteHeroes", std::move(campers)},
                {"merchantItems", std::move(goods)},
                {"rewards",
                 json::array{json::object{{"itemId", "CUR1"}, {"number", 1000 * (row + 1)}}}},
                {"relics", std::move(relics)},
                {"mazeType", kind}});
        }
        rows.push_back(json::object{{"slots", std::move(slots)}});
    }
    json::array gates;
    for (const int kind : {NormalGate, HardGate}) {
        // The gates stand at x 0 and 2 with nothing between them, so a gate's x is not its index
        // in the row; SlotAt searches by position for that reason.
        gates.push_back(json::object{{"position", Cell(kind == NormalGate ? 0 : 2, kRows)},
                                     {"status", Ready},
                                     {"level", 0},
                                     {"enemies", json::array()},
                                     {"campSiteHeroes", json::array()},
                                     {"merchantItems", json::array()},
                                     {"rewards", json::array()},
                                     {"relics", json::array()},
                                     {"mazeType", kind}});
    }
    rows.push_back(json::object{{"slots", std::move(gates)}});
    return {{"stageId", floor + 1}, {"rows", std::move(rows)}};
}

// The player's run, started with the week: the strongest heroes, the first floor.
json::object& Run(Context& context) {
    Account& account = context.Player();
    json::object& run = account.Feature("maze");
    // A run ends the moment endTime is reached, and the next request replaces it whole, dropping
    // its relics, joined heroes and floors.
    if (!run.contains("endTime") || IntOf(run, "endTime") <= context.Now()) {
        std::vector<const json::object*> owned;
        if (const auto* inventory = account.save.if_contains("inventory");
            inventory && inventory->is_object()) {
            if (const auto* heroes = inventory->as_object().if_contains("heroResponseDtos");
                heroes && heroes->is_array())
                for (const json::value& h : heroes->as_array())
                    if (h.is_object()) owned.push_back(&h.as_object());
        }
        // Stable, so heroes of equal level keep their inventory order and the same inventory gives
        // the same team.
        StableSort(owned, [](const json::object* a, const json::object* b) {
            return IntOf(*a, "level") > IntOf(*b, "level");
        });
        if (owned.size() > kRunHeroes) owned.resize(kRunHeroes);
        json::array heroes;
        json::array formation;
        for (const json::object* hero : owned) {
            heroes.push_back(Hero(*hero, false));
            // The strongest five form the first line-up; the other three remain in the run's
            // heroes.
            if (formation.size() < 5) formation.push_back(json::string(TextOf(*hero, "id")));
        }
        // The end is counted from the start of the server's day, so a run begun at any hour ends
        // on a day boundary. The history opens with the empty cell in the middle of row 0.
        run = json::object{{"currentStage", 0},
                           {"times", 0},
                           {"endTime", ServerDayStart(context.Now()) + 7 * DayMs},
                           {"stages", json::array{Floor(0)}},
                           {"score", 0},
                           {"heroes", std::move(heroes)},
                           {"formation", std::move(formation)},
                           {"relics", json::array()},
                           {"moveHistory", json::array{Cell(1, 0)}}};
        // Needed even for a plain read, since fetching the maze may have created the run.
        context.Changed();
    }
    return run;
}

// Searches the newest floor, so earlier floors are out of reach once the player has moved on. The
// coordinates come from the client, hence the range check and the null result. The run must have
// at least one floor. The pointer leads into the run and does not survive adding a floor.
json::object* SlotAt(json::object& run, std::int64_t x, std::int64_t y) {
    json::array& stages = run["stages"].as_array();
    json::array& rows = stages.back().as_object()["rows"].as_array();
    if (y < 0 || y >= static_cast<std::int64_t>(rows.size())) return nullptr;
    for (json::value& slot : rows[static_cast<std::size_t>(y)].as_object()["slots"].as_array()) {
        const json::object& cell = slot.as_object().at("position").as_object();
        if (IntOf(cell, "x") == x && IntOf(cell, "y") == y) return &slot.as_object();
    }
    return nullptr;
}

void Heal(json::array& heroes, double share, bool revive) {
    for (json::value& hero : heroes) {
        json::object& h = hero.as_object();
        const double hp = NumberOf(h, "currentHp");
        if (hp <= 0 && !revive) continue;
        h["currentHp"] = std::min(1.0, (hp <= 0 ? 0.0 : hp) + share);
    }
}

bool HasCell(const json::array& moves, const json::value& cell) {
    return std::find(moves.begin(), moves.end(), cell) != moves.end();
}

// The last row of the newest floor, which holds the two gates because Floor adds them last.
json::array& GateRow(json::object& run) {
    return run["stages"]
        .as_array()
        .back()
        .as_object()["rows"]
        .as_array()
        .back()
        .as_object()["slots"]
        .as_array();
}

// The final reward of a floor: gems and gold growing with the floor, a blessing, a scroll.
ItemList FinalReward(std::size_t floor, bool hard) {
    // `floor` counts from 0: the hard gate of the second floor gives 2 * 1.5 = 3, so 300 CUR2 and
    // 150000 CUR1. The blessing and the CUR8 do not grow.
    const double scale = static_cast<double>(floor + 1) * (hard ? 1.5 : 1.0);
    return {{"CUR2", 100 * scale},
            {"CUR1", 50000 * scale},
            {std::string(kBlessing), 1.0},
            {"CUR8", 1.0}};
}

// One branch per action, slot kind and status, tested in that order. Each branch makes its
// refusals before it changes the slot, heroes or items, so a refused action leaves them as they
// were. The shared end records the move and sends the run back.
HttpResponse Act(Context& context) {
    json::object& run = Run(context);
    const json::object& body = context.Body();
    const std::string action = TextOf(body, "action");
    const auto* position = body.if_contains("position");
    if (position == nullptr || !position->is_object())
        return Refuse(400, ErrorCode::BadRequest, "position is missing");
    const std::int64_t x = IntOf(position->as_object(), "x");
    const std::int64_t y = IntOf(position->as_object(), "y");
    const std::int64_t index = IntOf(body, "index");
    json::object* slot = SlotAt(run, x, y);
    if (slot == nullptr) return Refuse(400, MazeError::UnknownSlot, "STRING_SLOT_NOT_FOUND");
    const std::int64_t kind = IntOf(*slot, "mazeType");
    const std::int64_t status = IntOf(*slot, "status");
    json::array& heroes = run["heroes"].as_array();
    json::array& moves = run["moveHistory"].as_array();
    const json::value cell = Cell(static_cast<int>(x), static_cast<int>(y));
    ItemChange items(context.Player());
    json::object remain;
    // Gates stay out of the move history; passing one starts a new history instead.
    bool commit = kind != NormalGate && kind != HardGate;
    if (action == "ABANDON") {
        // Closes the slot without giving anything.
        if (status == Completed) return Refuse(400, MazeError::NotAllowed, "STRING_ALREADY_USED");
        (*slot)["status"] = Completed;
    } else if (action == "CLAIM") {
        // Claiming the rewards and choosing a relic exclude each other: both need DefeatEnemy and
        // both leave the slot Completed.
        if (status != DefeatEnemy)
            return Refuse(400, MazeError::NotAllowed, "STRING_DEFEAT_THE_ENEMY_FIRST");
        ItemList gains;
        for (const json::value& r : (*slot)["rewards"].as_array())
            gains.emplace_back(TextOf(r.as_object(), "itemId"), NumberOf(r.as_object(), "number"));
        items.Grant(gains);
        (*slot)["status"] = Completed;
    } else if (action != "USE") {
        return Refuse(400, ErrorCode::BadRequest, "action must be USE, ABANDON or CLAIM");
    } else if (kind == Merchant && index < 0) {
        // Going to the merchant commits the player to its cell.
        if (status == Completed) return Refuse(400, MazeError::NotAllowed, "STRING_ALREADY_USED");
    } else if (kind == Merchant) {
        // A visit with a negative index has to come first, as that is what puts the merchant's
        // cell into the history. Buying leaves the slot's status alone, so the other goods stay on
        // offer.
        if (!HasCell(moves, cell))
            return Refuse(400, MazeError::NotAllowed, "STRING_GO_TO_THE_MERCHANT_FIRST");
        json::array& goods = (*slot)["merchantItems"].as_array();
        if (index >= static_cast<std::int64_t>(goods.size()))
            return Refuse(400, MazeError::BadOption, "STRING_ITEM_NOT_FOUND");
        json::object& good = goods[static_cast<std::size_t>(index)].as_object();
        if (BoolOf(good, "isBought")) return Refuse(400, MazeError::NotAllowed, "STRING_SOLD_OUT");
        // The listed price is what the good costs; the sale label only tells the discount.
        const json::object& price = good["price"].as_object();
        // Payment comes before the grant and the sold mark, so a player who cannot pay gets
        // nothing and the good stays available.
        if (!items.Pay({{TextOf(price, "itemId"), NumberOf(price, "number")}}))
            return RefuseNotEnough();
        items.Grant({{TextOf(good["item"].as_object(), "itemId"),
                      NumberOf(good["item"].as_object(), "number")}});
        good["isBought"] = true;
        // Read after the payment, so the client gets the new balance of the currency spent.
        remain[TextOf(price, "itemId")] = ItemAmount(context.Player(), TextOf(price, "itemId"));
    } else if (kind == Campsite) {
        json::array& campers = (*slot)["campSiteHeroes"].as_array();
        if (status == Completed) return Refuse(400, MazeError::NotAllowed, "STRING_ALREADY_USED");
        if (index < 0 || index >= static_cast<std::int64_t>(campers.size()))
            return Refuse(400, MazeError::BadOption, "STRING_HERO_NOT_FOUND");
        // One hero joins, as a copy with full health, and the camp closes; a guarded camp gives
        // all its heroes instead.
        heroes.push_back(campers[static_cast<std::size_t>(index)]);
        (*slot)["status"] = Completed;
    } else if (kind == Rejuvenation || kind == Resurrection) {
        if (status == Completed) return Refuse(400, MazeError::NotAllowed, "STRING_ALREADY_USED");
        // Rejuvenation gives the living 0.5; Resurrection gives everyone 0.3, which brings the
        // fallen back at 0.3.
        Heal(heroes, kind == Rejuvenation ? 0.5 : 0.3, kind == Resurrection);
        (*slot)["status"] = Completed;
    } else if (kind == NormalGate || kind == HardGate) {
        // A gate is used twice: the first use pays the floor's reward, the second opens the next
        // floor.
        json::array& stages = run["stages"].as_array();
        json::object* boss = SlotAt(run, 1, kRows - 1);
        // A beaten boss whose relic is still to be chosen is enough to pass; Ready is the one
        // status that blocks the gates.
        if (boss == nullptr || IntOf(*boss, "status") == Ready)
            return Refuse(400, MazeError::NotAllowed, "STRING_DEFEAT_THE_BOSS_FIRST");
        if (status != ClaimedFinal) {
            // The floor's final reward, taken once through either gate.
            items.Grant(FinalReward(stages.size() - 1, kind == HardGate));
            // Marking both gates keeps the player from taking the normal and the hard reward of
            // one floor. The gate chosen affects the reward, not the next floor.
            for (json::value& gate : GateRow(run)) gate.as_object()["status"] = ClaimedFinal;
        } else {
            if (stages.size() >= static_cast<std::size_t>(kFloors))
                return Refuse(400, MazeError::NotAllowed, "STRING_LAST_FLOOR");
            // The current count is the new floor's number: with one floor present this builds
            // Floor(1), whose stageId is 2. Growing the array can move the floors, so `slot` and
            // `boss` must not be used after this.
            stages.push_back(Floor(static_cast<int>(stages.size())));
            run["currentStage"] = static_cast<std::int64_t>(stages.size() - 1);
            run["moveHistory"] = json::array{Cell(1, 0)};
        }
    } else if (status == DefeatEnemy && kind == GuardedCampsite) {
        // The guards are beaten: the camp's heroes join.
        for (const json::value& camper : (*slot)["campSiteHeroes"].as_array())
            heroes.push_back(camper);
        (*slot)["status"] = Completed;
    } else if (status == DefeatEnemy) {
        // A beaten enemy's relic choice.
        json::array& relics = (*slot)["relics"].as_array();
        // One of the offered relics is taken into the run and the slot closes, so the others are
        // forgone.
        if (index < 0 || index >= static_cast<std::int64_t>(relics.size()))
            return Refuse(400, MazeError::BadOption, "STRING_RELIC_NOT_FOUND");
        run["relics"].as_array().push_back(relics[static_cast<std::size_t>(index)]);
        (*slot)["status"] = Completed;
    } else if (Fought(kind) && status == Ready) {
        // Stepping up to a fight commits the player to its cell; the battle decides the rest.
    } else {
        // Reached by the empty start cell and by fights already Completed.
        return Refuse(400, MazeError::NotAllowed, "STRING_ALREADY_USED");
    }
    // Looked up again, because moving to a new floor has just replaced the history array.
    json::array& history = run["moveHistory"].as_array();
    // A cell is entered once, however often its slot is used, as with several purchases from one
    // merchant.
    if (commit && !HasCell(history, cell)) history.push_back(cell);
    context.Changed();
    json::object members{{"heroes", heroes},
                         {"stages", run["stages"]},
                         {"moveHistory", history},
                         {"currentStage", run["currentStage"]},
                         {"remainItems", std::move(remain)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse Bless(Context& context) {
    json::object& run = Run(context);
    const std::string action = TextOf(context.Body(), "action");
    const std::int64_t number = IntOf(context.Body(), "number");
    // Stops zero and negative numbers before they reach Pay, and before Heal, where a negative
    // share would take health away.
    if (number < 1) return Refuse(400, ErrorCode::BadRequest, "number must be at least 1");
    // Checked before paying, so an unknown action costs no blessings.
    if (action != "CONSUME" && action != "SELL")
        return Refuse(400, ErrorCode::BadRequest, "action must be CONSUME or SELL");
    ItemChange items(context.Player());
    if (!items.Pay({{std::string(kBlessing), static_cast<double>(number)}}))
        return RefuseNotEnough();
    if (action == "CONSUME") {
        // The share applies to each living hero in full and is not divided: two blessings give
        // everyone 0.4. The fallen stay down, and the whole number is spent even if the heroes
        // needed less.
        Heal(run["heroes"].as_array(), kBlessingHeal * static_cast<double>(number), false);
    } else {
        // Selling two pays 10000 CUR1.
        items.Grant({{"CUR1", 5000.0 * static_cast<double>(number)}});
    }
    json::object members{
        {"heroes", run["heroes"]},
        {"remainItems", json::object{{kBlessing, ItemAmount(context.Player(), kBlessing)}}}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The run's slot at a battle's "position"; none when the run has no floors or no such slot.
json::object* FoughtSlot(json::object& run, const json::object& body) {
    // Does not start a run as Run does: a battle report without one finds no slot. Coordinates are
    // read as floating point and rounded, so 1.9999 still means 2.
    const auto* position = body.if_contains("position");
    if (!run.contains("stages") || !position || !position->is_object()) return nullptr;
    return SlotAt(run, std::llround(NumberOf(position->as_object(), "x")),
                  std::llround(NumberOf(position->as_object(), "y")));
}

}  // namespace

json::object MazeBattleEnd(Account& account, const json::object& body, bool won) {
    json::object& run = account.Feature("maze");
    json::object out{
        {"heroes", json::array{}}, {"enemies", json::array{}}, {"formation", json::array{}}};
    // Without a run the record keeps its three empty arrays, so its shape stays the same.
    if (!run.contains("stages")) return out;
    json::object* slot = FoughtSlot(run, body);
    json::array& heroes = run["heroes"].as_array();
    // Every hero leaves some health in the fight; a lost fight leaves them all fallen.
    for (json::value& hero : heroes) {
        json::object& h = hero.as_object();
        // This applies to all the run's heroes, not just the formation. A win takes 0.15 of full
        // health, 0.6 becoming 0.45, and a hero at 0.1 falls despite the victory.
        h["currentHp"] = won ? std::max(0.0, NumberOf(h, "currentHp") - 0.15) : 0.0;
        h["cooldowns"] = json::array{won ? 0.5 : 0.0};
    }
    if (slot) {
        const std::int64_t kind = IntOf(*slot, "mazeType");
        for (json::value& enemy : (*slot)["enemies"].as_array()) {
            json::object& e = enemy.as_object();
            // A lost fight still wears the enemies down, from 1.0 to 0.6, 0.2 and then 0.1, where
            // they stay, so losing does not kill them.
            e["currentHp"] = won ? 0.0 : std::max(0.1, NumberOf(e, "currentHp") - 0.4);
        }
        // The mini boss allows a single attempt: its slot closes whether the fight is won or lost.
        if (kind == MiniBoss) {
            (*slot)["status"] = Completed;
        } else if (won) {
            // DefeatEnemy keeps the slot open for the choice Act then handles. After a loss the
            // status is left alone, so a slot that was Ready can be fought again.
            const bool choice = !(*slot)["relics"].as_array().empty() || kind == GuardedCampsite;
            (*slot)["status"] = choice ? DefeatEnemy : Completed;
        }
        // Copied after the changes above, so the record shows the wounds. Without a matching slot
        // the list stays empty, though the heroes have paid for the fight.
        out["enemies"] = (*slot)["enemies"];
    }
    out["heroes"] = heroes;
    out["formation"] = run["formation"];
    return out;
}

// Reads the list without looking at the slot's status or changing it, so the caller decides
// whether the fight was won and the reward is due.
ItemList MazeSlotRewards(Account& account, const json::object& body) {
    ItemList rewards;
    json::object* slot = FoughtSlot(account.Feature("maze"), body);
    if (!slot) return rewards;
    for (const json::value& reward : ArrayAt(*slot, "rewards")) {
        if (!reward.is_object()) continue;
        rewards.emplace_back(TextOf(reward.get_object(), "itemId"),
                             NumberOf(reward.get_object(), "number"));
    }
    return rewards;
}

std::vector<FightSlot> MazeEnemies(Account& account, const json::object& body) {
    std::vector<FightSlot> team;
    json::object* slot = FoughtSlot(account.Feature("maze"), body);
    if (!slot) return team;
    for (const json::value& enemy : ArrayAt(*slot, "enemies")) {
        // Skips anything that is not an object and takes no more than five enemies.
        if (!enemy.is_object() || team.size() == kTeamSlots) continue;
        const json::object& e = enemy.get_object();
        // Level and stars are handed over, but not the enemies' remaining health.
        team.push_back({TextOf(e, "followerId"), static_cast<int>(IntOf(e, "level", 1)),
                        static_cast<int>(IntOf(e, "star", 1)), false});
    }
    // Fills up to five slots with default ones, three enemies being followed by two of them. An
    // empty team is left empty, so the caller can tell that nobody guards the slot.
    if (!team.empty()) team.resize(kTeamSlots);
    return team;
}

void RegisterMazeRoutes(Router& router) {
    // Reading the maze goes through Run as well, so a player's first look starts the week's run.
    router.Get(Maze, Access::Session,
               [](Context& context) { return Ok(context, {{"data", Run(context)}}); });
    router.Post(Maze + "/action", Access::Session, Act);
    router.Post(Maze + "/blessing/action", Access::Session, Bless);
}

}  // namespace Velkar::Sandbox
