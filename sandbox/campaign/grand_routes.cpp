// Grand adventure: the level list with its unlocks, each player's levels built from the sample
// maps on first visit, and the tile actions, potions, resets and battle ends that change them.
// A level is kept in the form the level answer takes, so answering is copying it.

#include "sandbox/campaign/grand_routes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/core/content.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace GrandError {
inline constexpr int UnknownLevel = 4801;
inline constexpr int LevelLocked = 4802;
inline constexpr int NotAllowed = 4803;
inline constexpr int NoPotion = 4804;
}  // namespace GrandError

// Health is kept as a share of full health from 0 to 1, so one potion restores 30 points of a
// hundred. The same share stands in for a potion cell that has no row in the tables.
constexpr double kHealPerPotion = 0.3;
// Both hero losses are subtracted from the share, not multiplied: a full hero has 0.85 left after
// one win and 0.5 after one loss.
constexpr double kHpLostOnWin = 0.15;
constexpr double kHpLostOnLoss = 0.5;
// A factor on what the enemy still has, so repeated losses take it from 1 to 0.5 and then to 0.25.
constexpr double kEnemyHpLeftOnLoss = 0.5;
constexpr int kRelicsOffered = 3;
constexpr int kCampsiteHeroes = 3;

// With the defaults of zero rows and columns, a map id that has no row gives a stage without cells
// instead of failing.
struct MapRow {
    int rows = 0;
    int cols = 0;
    int startColumn = 0;
    int startRow = 0;
    int campsiteStar = 0;
    int campsiteLevel = 0;
    std::string rewards;
};
// The enemies are ids into Tables::enemies, and percentHealing is a share of full health that Heal
// adds.
struct CellRow {
    std::string type;
    std::vector<std::string> enemies;
    double percentHealing = 0;
    std::string rewards;
};
struct LevelRow {
    std::string id;
    std::vector<std::string> maps;
    std::int64_t unlockStage = 0;
    // Holds the id of another level, a dash and the share of it that must be done, such as
    // "3-0.5". Without a dash no other level is required.
    std::string unlockLevel;
};
struct EnemyRow {
    std::string heroId;
    std::int64_t star = 0;
    std::int64_t level = 0;
};

// The configuration rows of the mode, read once per served document.
struct Tables {
    // The keyed tables keep the last row when a key repeats, because ReadTables assigns by key.
    std::map<std::string, MapRow> maps;
    std::map<std::string, CellRow> cells;
    // Stays in document order, which is the order LevelList answers in. If an id repeats,
    // FindLevel returns the first.
    std::vector<LevelRow> levels;
    // The status a cell type takes when the player steps on it, read by TileAction.
    std::map<std::string, std::string> statusAfterUnlock;
    std::map<std::string, EnemyRow> enemies;
    std::vector<std::string> relics;
    std::vector<std::string> heroes;
};

// Empty parts are dropped, so ";a;;b" gives "a" and "b", and an empty text gives no parts at all.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find(separator);
        if (end != 0) parts.emplace_back(text.substr(0, end));
        // The last part has no separator after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// Column comes before row: column 3, row 2 of map "m1" is "m1-3-2". Table building and every
// lookup must use the same order, and the ids of enemies and campsite heroes begin with this key.
std::string CellKey(const std::string& mapId, std::int64_t col, std::int64_t row) {
    return mapId + "-" + std::to_string(col) + "-" + std::to_string(row);
}

const json::array& Rows(const json::object& config, std::string_view name) {
    // The fallback is static because a reference to it is returned. A table that is absent or not
    // an array therefore reads as one with no rows.
    static const json::array none;
    const auto* table = config.if_contains(name);
    return table != nullptr && table->is_array() ? table->get_array() : none;
}

std::shared_ptr<const Tables> ReadTables(const json::object& config) {
    auto tables = std::make_shared<Tables>();
    for (const auto& value : Rows(config, "AdventureMap")) {
        if (!value.is_object()) continue;
        const json::object& r = value.get_object();
        // The values are matched to MapRow by position, so they must stay in the order in which
        // its fields are declared.
        tables->maps[TextOf(r, "mapId")] = {static_cast<int>(IntOf(r, "row")),
                                            static_cast<int>(IntOf(r, "col")),
                                            static_cast<int>(IntOf(r, "startColumn")),
                                            static_cast<int>(IntOf(r, "startRow")),
                                            static_cast<int>(IntOf(r, "campsiteStar")),
                                            static_cast<int>(IntOf(r, "campsiteLevel")),
                                            TextOf(r, "rewards")};
    }
    for (const auto& value : Rows(config, "AdventureCell")) {
        if (!value.is_object()) continue;
        const json::object& r = value.get_object();
        tables->cells[CellKey(TextOf(r, "mapId"), IntOf(r, "column"), IntOf(r, "row"))] = {
            TextOf(r, "type"), Split(TextOf(r, "listEnemy"), ';'), NumberOf(r, "percentHealing"),
            TextOf(r, "rewards")};
    }
    for (const auto& value : Rows(config, "GrandLevelConfig")) {
        if (!value.is_object()) continue;
        const json::object& r = value.get_object();
        tables->levels.push_back({TextOf(r, "level"), Split(TextOf(r, "mapId"), ';'),
                                  IntOf(r, "unlockStage"), TextOf(r, "unlockLevel")});
    }
    for (const auto& value : Rows(config, "GrandCellTypeConfig")) {
        if (!value.is_object()) continue;
        const json::object& r = value.get_object();
        tables->statusAfterUnlock[TextOf(r, "cellType")] = TextOf(r, "statusAfterUnlock");
    }
    for (const auto& value : Rows(config, "AdventureEnemy")) {
        if (!value.is_object()) continue;
        const json::object& r = value.get_object();
        // An enemy row without a star or level counts as 1 for both.
        tables->enemies[TextOf(r, "id")] = {TextOf(r, "enemyId"), IntOf(r, "star", 1),
                                            IntOf(r, "level", 1)};
    }
    for (const auto& value : Rows(config, "MazeRelicConfig"))
        if (value.is_object()) tables->relics.push_back(TextOf(value.get_object(), "id"));
    for (const auto& value : Rows(config, "FollowerCharacter"))
        if (value.is_object()) tables->heroes.push_back(TextOf(value.get_object(), "followerId"));
    return tables;
}

// The tables of the served document; read again only when the document changes.
std::shared_ptr<const Tables> TablesOf(const Server& server) {
    // Holding the document as well as its tables keeps its address from being reused, so comparing
    // pointers is enough to tell whether the tables still belong to it.
    static std::shared_ptr<const json::object> lastDocument;
    static std::shared_ptr<const Tables> last;
    auto document = server.GetContent().Object("config/ALL_CONFIG.json");
    if (last && document == lastDocument) return last;
    last = ReadTables(*document);
    lastDocument = std::move(document);
    // Callers hold their own share of the tables, so the LevelRow pointers they take from them
    // stay valid even if a later call replaces the cached copy.
    return last;
}

// The pointer leads into the given tables, so the caller must keep them alive while it uses the
// row. An unknown id gives null.
const LevelRow* FindLevel(const Tables& tables, const std::string& id) {
    for (const LevelRow& level : tables.levels)
        if (level.id == id) return &level;
    return nullptr;
}

// TileAction reads these entries back under the same two keys when a chest is opened, so the names
// must change together.
json::array ItemArray(const ItemList& items) {
    json::array out;
    for (const auto& [id, amount] : items) out.push_back({{"itemId", id}, {"number", amount}});
    return out;
}

json::object Position(std::int64_t x, std::int64_t y) {
    return {{"x", x}, {"y", y}};
}

// One shape serves the player's heroes, the enemies and the campsite offers. That is why an offer
// can be copied straight into the level's heroes. The id is what a formation refers to, while
// followerId names the kind of hero.
json::object Hero(std::string id, std::string heroId, std::int64_t level, std::int64_t star,
                  double hp) {
    return {{"id", std::move(id)},
            {"followerId", std::move(heroId)},
            {"level", level},
            {"star", star},
            {"equipments", json::array{}},
            {"signatures", json::array{}},
            {"artifacts", json::array{}},
            {"currentHp", hp},
            {"cooldown", 0.0}};
}

bool IsEnemy(std::string_view type) {
    return type == "NormalEnemy" || type == "EliteEnemy" || type == "Boss";
}

// Builds one cell from its table row. The result is a snapshot: enemies, offers and rewards are
// stored in the level and do not follow later table changes.
json::object NewSlot(const Tables& tables, const std::string& mapId, const MapRow& map, int col,
                     int row) {
    const auto found = tables.cells.find(CellKey(mapId, col, row));
    // A position without a row becomes an "Empty" cell, so the grid has no holes and SlotAt finds
    // every position inside it.
    const CellRow cell = found != tables.cells.end() ? found->second : CellRow{"Empty"};
    json::array enemies;
    for (size_t i = 0; i < cell.enemies.size(); ++i) {
        const auto enemy = tables.enemies.find(cell.enemies[i]);
        // An unknown enemy is skipped but its index is still used up: if the second of three is
        // unknown, the ids end in -e0 and -e2.
        if (enemy == tables.enemies.end()) continue;
        enemies.push_back(Hero(CellKey(mapId, col, row) + "-e" + std::to_string(i),
                               enemy->second.heroId, enemy->second.level, enemy->second.star, 1));
    }
    json::array campsite;
    if (cell.type == "Campsite" && !tables.heroes.empty()) {
        for (int i = 0; i < kCampsiteHeroes; ++i) {
            // The choice depends only on the cell, the length of the map id and the hero list, so
            // a reset offers the same heroes while that list is unchanged. For column 2, row 1, a
            // four-letter map id and ten heroes, the sums 21, 32 and 43 pick heroes 1, 2 and 3.
            const size_t pick = (static_cast<size_t>(col * 7 + row * 3 + i * 11) + mapId.size()) %
                                tables.heroes.size();
            campsite.push_back(Hero(CellKey(mapId, col, row) + "-camp" + std::to_string(i),
                                    tables.heroes[pick], map.campsiteLevel, map.campsiteStar, 1));
        }
    }
    // The start cell is Completed from the beginning, because TileAction lets the player leave
    // only a completed cell.
    const bool start = col == map.startColumn && row == map.startRow;
    return {{"status", start ? "Completed" : "Ready"},
            {"position", Position(col, row)},
            {"type", cell.type},
            {"enemies", std::move(enemies)},
            {"campsiteHeroes", std::move(campsite)},
            {"relics", json::array{}},
            {"rewards", ItemArray(ParseItems(cell.rewards))},
            {"receivedReward", false}};
}

// Builds the whole level in its starting state, with every map of the row made at once. It only
// returns the result; LevelOf and ResetLevel store it.
json::object NewLevel(const Tables& tables, const LevelRow& row, Account& account) {
    json::array stages;
    for (size_t i = 0; i < row.maps.size(); ++i) {
        const auto found = tables.maps.find(row.maps[i]);
        const MapRow map = found != tables.maps.end() ? found->second : MapRow{};
        json::array slots;
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.cols; ++c)
                slots.push_back(NewSlot(tables, row.maps[i], map, c, r));
        // The stage number is the index in the array, counted from 0, and currentStage uses the
        // same counting.
        stages.push_back({{"stage", static_cast<std::int64_t>(i)},
                          {"mapId", row.maps[i]},
                          {"columnNumber", map.cols},
                          {"rowNumber", map.rows},
                          {"slots", std::move(slots)},
                          {"receivedReward", false}});
    }
    json::array heroes;
    json::array& owned = ArrayAt(ObjectAt(account.save, "inventory"), "heroResponseDtos");
    // The heroes are copied at full health. From here on the level's copies carry their own
    // health, and a hero gained or raised later shows up only after a reset.
    for (const auto& value : owned) {
        if (!value.is_object()) continue;
        const json::object& card = value.get_object();
        heroes.push_back(Hero(TextOf(card, "id"), TextOf(card, "followerId"),
                              IntOf(card, "level", 1), IntOf(card, "star", 1), 1));
    }
    json::array formation = MainFormation(account);
    // The player begins on the start cell of the first map, or at 0, 0 when the level names no
    // known map.
    const auto first = row.maps.empty() ? tables.maps.end() : tables.maps.find(row.maps.front());
    const MapRow start = first != tables.maps.end() ? first->second : MapRow{};
    return {{"userId", account.id},
            {"level", std::atoll(row.id.c_str())},
            {"currentStage", 0},
            {"formation", std::move(formation)},
            {"stages", std::move(stages)},
            {"heroes", std::move(heroes)},
            {"healingPotionNumber", 0},
            {"relics", json::array{}},
            {"currentPosition", Position(start.startColumn, start.startRow)}};
}

json::object& Levels(Account& account) {
    return ObjectAt(account.Feature("grand"), "levels");
}

// The level is built the first time anything needs it, be it the detail answer, a tile action or a
// battle. The result refers into the account, so callers change the stored level directly.
json::object& LevelOf(const Tables& tables, const LevelRow& row, Account& account) {
    json::object& levels = Levels(account);
    if (!levels.contains(row.id) || !levels[row.id].is_object())
        levels[row.id] = NewLevel(tables, row, account);
    return levels[row.id].get_object();
}

json::array& Stages(json::object& level) {
    return ArrayAt(level, "stages");
}

json::object& CurrentStage(json::object& level) {
    json::array& stages = Stages(level);
    // A stored stage outside the list is pulled back to its nearest end: with three stages, 5
    // reads as 2 and -1 as 0. The level must have at least one stage, since at() throws on an
    // empty array.
    const auto index = static_cast<size_t>(std::max<std::int64_t>(0, IntOf(level, "currentStage")));
    return stages.at(std::min(index, stages.size() - 1)).get_object();
}

// Searches by the stored position, not by an index worked out from the columns. Null means the
// position lies outside the grid, and the pointer lets callers edit the cell in place.
json::object* SlotAt(json::object& stage, std::int64_t x, std::int64_t y) {
    for (auto& value : ArrayAt(stage, "slots")) {
        if (!value.is_object()) continue;
        json::object& slot = value.get_object();
        const json::object& at = ObjectAt(slot, "position");
        if (IntOf(at, "x") == x && IntOf(at, "y") == y) return &slot;
    }
    return nullptr;
}

std::pair<std::int64_t, std::int64_t> PositionOf(json::object& object, std::string_view key) {
    const json::object& at = ObjectAt(object, key);
    return {IntOf(at, "x"), IntOf(at, "y")};
}

// A beaten enemy whose relic is still to be chosen has the status DefeatEnemy and keeps the map
// uncleared. A map without enemy cells is cleared from the start.
bool MapCleared(json::object& stage) {
    for (auto& value : ArrayAt(stage, "slots")) {
        if (!value.is_object()) continue;
        const json::object& slot = value.get_object();
        if (IsEnemy(TextOf(slot, "type")) && TextOf(slot, "status") != "Completed") return false;
    }
    return true;
}

// Enemy cells beaten, chests opened and map rewards taken, over all there are.
double Progress(json::object& level) {
    int done = 0;
    int total = 0;
    for (auto& value : Stages(level)) {
        if (!value.is_object()) continue;
        json::object& stage = value.get_object();
        // Each map counts as one piece of its own, done once its reward is taken.
        ++total;
        if (BoolOf(stage, "receivedReward")) ++done;
        for (auto& slotValue : ArrayAt(stage, "slots")) {
            if (!slotValue.is_object()) continue;
            const json::object& slot = slotValue.get_object();
            const std::string type = TextOf(slot, "type");
            if (IsEnemy(type)) {
                ++total;
                // Looser than MapCleared: an enemy cell counts as soon as it is no longer Ready,
                // so DefeatEnemy is already progress.
                if (TextOf(slot, "status") != "Ready") ++done;
            } else if (type == "SmallReward") {
                ++total;
                if (BoolOf(slot, "receivedReward")) ++done;
            }
        }
    }
    // With one map, four enemy cells and one chest the total is 6; two cells beaten and the chest
    // opened give 3 / 6 = 0.5. The check keeps an empty level from dividing by zero.
    return total == 0 ? 0 : static_cast<double>(done) / total;
}

double ProgressOf(Account& account, const std::string& id) {
    json::object& levels = Levels(account);
    // A level that was never opened has no progress and is not built here, so LevelList can ask
    // about every level without creating any.
    if (!levels.contains(id) || !levels[id].is_object()) return 0;
    return Progress(levels[id].get_object());
}

// The campaign stage the player fights next.
std::int64_t NextStage(Account& account) {
    const json::object& lb = ObjectAt(account.save, "lb");
    return IntOf(lb, "currentAreaStage") + 1;
}

// Both conditions must hold: the campaign stage and the share of an earlier level. Nothing is
// remembered, so the answer follows the current progress of that earlier level.
bool IsUnlocked(const Tables& tables, const LevelRow& row, Account& account) {
    if (NextStage(account) < row.unlockStage) return false;
    const auto dash = row.unlockLevel.find('-');
    if (dash == std::string::npos) return true;
    const std::string previous = row.unlockLevel.substr(0, dash);
    // For "3-0.5" the dash is at index 1, so the level is "3" and the text after the dash reads as
    // 0.5.
    const double share = std::atof(row.unlockLevel.c_str() + dash + 1);
    // A required level that is not in the tables does not block, since it could never be played.
    return FindLevel(tables, previous) == nullptr || ProgressOf(account, previous) >= share;
}

json::array& HeroesOf(json::object& level) {
    return ArrayAt(level, "heroes");
}

void Heal(json::object& level, double amount) {
    for (auto& value : HeroesOf(level)) {
        if (!value.is_object()) continue;
        json::object& hero = value.get_object();
        const double hp = NumberOf(hero, "currentHp", 1);
        // A hero at zero is not revived, and health stops at full: with 0.3 added, 0.2 becomes 0.5
        // and 0.85 becomes 1.
        if (hp > 0) hero["currentHp"] = std::min(1.0, hp + amount);
    }
}

HttpResponse LevelList(Context& context) {
    const auto tables = TablesOf(context.server);
    Account& account = context.Player();
    json::array levels;
    for (const LevelRow& row : tables->levels) {
        levels.push_back({{"level", std::atoll(row.id.c_str())},
                          {"progress", ProgressOf(account, row.id)},
                          {"isUnlock", IsUnlocked(*tables, row, account)}});
    }
    return Ok(context, {{"levels", std::move(levels)}});
}

HttpResponse LevelDetail(Context& context) {
    const auto tables = TablesOf(context.server);
    const LevelRow* row = FindLevel(*tables, context.Param("level"));
    if (row == nullptr) return Refuse(404, GrandError::UnknownLevel, "STRING_GRAND_UNKNOWN_LEVEL");
    if (!IsUnlocked(*tables, *row, context.Player()))
        return Refuse(400, GrandError::LevelLocked, "STRING_GRAND_LEVEL_LOCKED");
    // This is a copy on purpose, because the answer is moved from below and moving the stored
    // level would empty it in the account.
    json::object level = LevelOf(*tables, *row, context.Player());
    // Although this is a GET, LevelOf may just have built the level, so the account is reported as
    // changed.
    context.Changed();
    return Ok(context, std::move(level));
}

HttpResponse ResetLevel(Context& context) {
    const auto tables = TablesOf(context.server);
    const LevelRow* row = FindLevel(*tables, context.Param("level"));
    if (row == nullptr) return Refuse(404, GrandError::UnknownLevel, "STRING_GRAND_UNKNOWN_LEVEL");
    Account& account = context.Player();
    // Replaces everything the level holds, including health, relics, potions and position. Its
    // progress falls back too, so a level that depends on it can become locked again.
    Levels(account)[row->id] = NewLevel(*tables, *row, account);
    return Ok(context, Levels(account)[row->id].get_object());
}

HttpResponse HealingPotion(Context& context) {
    const auto tables = TablesOf(context.server);
    const LevelRow* row = FindLevel(*tables, TextOf(context.Body(), "level"));
    if (row == nullptr) return Refuse(404, GrandError::UnknownLevel, "STRING_GRAND_UNKNOWN_LEVEL");
    // The potions spent here are those kept from potion cells when the player did not use them on
    // the spot.
    json::object& level = LevelOf(*tables, *row, context.Player());
    const std::int64_t potions = IntOf(level, "healingPotionNumber");
    if (potions <= 0) return Refuse(400, GrandError::NoPotion, "STRING_GRAND_NO_POTION");
    level["healingPotionNumber"] = potions - 1;
    Heal(level, kHealPerPotion);
    return Ok(context, {{"heroes", HeroesOf(level)}});
}

HttpResponse NotAllowed() {
    return Refuse(400, GrandError::NotAllowed, "STRING_GRAND_NOT_ALLOWED");
}

// The map reward or the gate, both asked for on the player's cell of a cleared map.
HttpResponse CompleteMap(Context& context, const Tables& tables, json::object& level,
                         json::object& stage) {
    // Two calls finish a map: the first grants its reward, the second goes through the gate to the
    // next one.
    if (!MapCleared(stage)) return NotAllowed();
    if (!BoolOf(stage, "receivedReward")) {
        const auto map = tables.maps.find(TextOf(stage, "mapId"));
        ItemChange items(context.Player());
        // The reward comes from the current tables, not from the stored stage. The flag below is
        // set even if the map has no row, so the gate can still be reached.
        if (map != tables.maps.end()) items.Grant(ParseItems(map->second.rewards));
        stage["receivedReward"] = true;
        json::object answer;
        items.WriteTo(answer);
        return Ok(context, std::move(answer));
    }
    const std::int64_t next = IntOf(level, "currentStage") + 1;
    json::array& stages = Stages(level);
    // The last map has no gate: with three stages, currentStage 2 gives 3 and is refused.
    if (next >= static_cast<std::int64_t>(stages.size())) return NotAllowed();
    level["currentStage"] = next;
    json::object& nextStage = stages[static_cast<size_t>(next)].get_object();
    const auto map = tables.maps.find(TextOf(nextStage, "mapId"));
    const MapRow start = map != tables.maps.end() ? map->second : MapRow{};
    level["currentPosition"] = Position(start.startColumn, start.startRow);
    // The start position is read from the current tables and may differ from the one the stage was
    // built with, so the cell is completed here to let the player move off it.
    if (json::object* slot = SlotAt(nextStage, start.startColumn, start.startRow))
        (*slot)["status"] = "Completed";
    return Ok(context, {{"currentStage", next}, {"currentPosition", level["currentPosition"]}});
}

// Serves two kinds of request. Without an action the player steps onto a neighbouring cell; with
// one, the player acts on the cell already stood on. A cell that is not completed holds the player
// until it has been dealt with.
HttpResponse TileAction(Context& context) {
    const auto tables = TablesOf(context.server);
    const json::object& body = context.Body();
    const LevelRow* row = FindLevel(*tables, TextOf(body, "level"));
    if (row == nullptr) return Refuse(404, GrandError::UnknownLevel, "STRING_GRAND_UNKNOWN_LEVEL");
    Account& account = context.Player();
    json::object& level = LevelOf(*tables, *row, account);
    json::object& stage = CurrentStage(level);
    const json::object* target = body.if_contains("position") && body.at("position").is_object()
                                     ? &body.at("position").get_object()
                                     : nullptr;
    if (target == nullptr) return Refuse(400, ErrorCode::BadRequest, "position is missing");
    const std::int64_t x = IntOf(*target, "x");
    const std::int64_t y = IntOf(*target, "y");
    json::object* slot = SlotAt(stage, x, y);
    if (slot == nullptr) return NotAllowed();
    const auto [px, py] = PositionOf(level, "currentPosition");
    json::object* here = SlotAt(stage, px, py);
    // A position that matches no cell counts as done, so the player is not held there.
    const bool hereDone = here == nullptr || TextOf(*here, "status") == "Completed";
    const std::string type = TextOf(*slot, "type");
    const std::string status = TextOf(*slot, "status");
    const auto* actionValue = body.if_contains("action");
    const std::string action = actionValue != nullptr && actionValue->is_string()
                                   ? std::string(actionValue->get_string())
                                   : "";
    const std::int64_t index = IntOf(body, "index");
    json::object answer;

    if (action.empty()) {
        // The distances along both axes must add up to 1: from (2, 1) the cell (3, 1) is allowed,
        // while (3, 2) adds up to 2 and the own cell to 0.
        const bool side = std::abs(x - px) + std::abs(y - py) == 1;
        // Once the map is cleared no more steps are taken; what remains is the reward and the
        // gate, asked for from the current cell.
        if (!side || !hereDone || MapCleared(stage)) return NotAllowed();
        if (status != "Completed") {
            // A type whose entry is "Completed" lets the player walk on at once, while "Ready"
            // demands an action first. A completed cell keeps its status when it is entered again.
            const auto after = tables->statusAfterUnlock.find(type);
            (*slot)["status"] = after != tables->statusAfterUnlock.end() ? after->second : "Ready";
        }
        level["currentPosition"] = Position(x, y);
    } else {
        if (x != px || y != py) return NotAllowed();
        // Must come before the checks by type, which expect a cell that still has something to
        // give. On a completed cell any action text means the map reward or the gate.
        if (status == "Completed") return CompleteMap(context, *tables, level, stage);
        if (type == "HealingPotion" && status == "Ready") {
            const auto cell = tables->cells.find(CellKey(TextOf(stage, "mapId"), x, y));
            // "USE" heals the level's heroes at once; any other action text puts the potion by for
            // HealingPotion.
            if (action == "USE") {
                Heal(level,
                     cell != tables->cells.end() ? cell->second.percentHealing : kHealPerPotion);
                answer["heroes"] = HeroesOf(level);
            } else {
                level["healingPotionNumber"] = IntOf(level, "healingPotionNumber") + 1;
            }
        } else if (type == "SmallReward" && status == "Ready") {
            ItemList rewards;
            for (const auto& item : ArrayAt(*slot, "rewards"))
                if (item.is_object())
                    rewards.emplace_back(TextOf(item.get_object(), "itemId"),
                                         NumberOf(item.get_object(), "number"));
            // The items go to the account itself, while hired heroes and relics stay inside the
            // level. The receivedReward flag is what Progress counts, and the Completed status is
            // what lets the player leave.
            ItemChange items(account);
            items.Grant(rewards);
            items.WriteTo(answer);
            (*slot)["receivedReward"] = true;
        } else if (type == "Campsite" && status == "Ready") {
            json::array& offered = ArrayAt(*slot, "campsiteHeroes");
            // Checked before the cast, since a negative index would become a huge unsigned one.
            // Returning here leaves the cell open for another choice.
            if (index < 0 || index >= static_cast<std::int64_t>(offered.size()))
                return NotAllowed();
            // Once the hero is in this list, SetGrandFormation accepts its id. The cell is then
            // completed, so only one of the offers can be taken.
            HeroesOf(level).push_back(offered[static_cast<size_t>(index)]);
            answer["heroes"] = HeroesOf(level);
        } else if (IsEnemy(type) && status == "DefeatEnemy") {
            // GrandBattleEnd fills this list after a win. Choosing a relic is what turns the cell
            // from DefeatEnemy to Completed and lets the map count as cleared.
            json::array& offered = ArrayAt(*slot, "relics");
            if (index < 0 || index >= static_cast<std::int64_t>(offered.size()))
                return NotAllowed();
            ArrayAt(level, "relics").push_back(offered[static_cast<size_t>(index)]);
            answer["relics"] = ArrayAt(level, "relics");
        } else {
            return NotAllowed();
        }
        (*slot)["status"] = "Completed";
    }
    // Worked out after the status has changed, so the action that clears the map already reports
    // its reward. The two flags below exclude each other: first the reward is open, then the gate.
    answer["completedProgress"] = Progress(level) >= 1.0;
    answer["canClaimedStageReward"] = MapCleared(stage) && !BoolOf(stage, "receivedReward");
    answer["hasGate"] = MapCleared(stage) && BoolOf(stage, "receivedReward");
    answer["currentStage"] = IntOf(level, "currentStage");
    answer["currentPosition"] = level["currentPosition"];
    return Ok(context, std::move(answer));
}

}  // namespace

// Gives the enemies on the player's cell with the health earlier losses left them. The list is
// empty for an unknown level, for a cell of another type and after a win, which sets their health
// to zero.
json::array GrandEnemies(Server& server, Account& account, const std::string& levelId) {
    const auto tables = TablesOf(server);
    const LevelRow* row = FindLevel(*tables, levelId);
    if (row == nullptr) return {};
    json::object& level = LevelOf(*tables, *row, account);
    const auto [px, py] = PositionOf(level, "currentPosition");
    json::object* slot = SlotAt(CurrentStage(level), px, py);
    if (slot == nullptr || !IsEnemy(TextOf(*slot, "type"))) return {};
    json::array standing;
    for (const auto& value : ArrayAt(*slot, "enemies"))
        if (value.is_object() && NumberOf(value.get_object(), "currentHp", 1) > 0)
            standing.push_back(value);
    return standing;
}

// Applies the result to the level first and then copies the new state into the record. With an
// unknown level or a cell that holds no enemy, the record is left untouched.
void GrandBattleEnd(Server& server, Account& account, const json::object& body, bool won,
                    json::object& record) {
    const auto tables = TablesOf(server);
    const LevelRow* row = FindLevel(*tables, TextOf(body, "level"));
    if (row == nullptr) return;
    json::object& level = LevelOf(*tables, *row, account);
    json::object& stage = CurrentStage(level);
    const auto [px, py] = PositionOf(level, "currentPosition");
    json::object* slot = SlotAt(stage, px, py);
    if (slot == nullptr || !IsEnemy(TextOf(*slot, "type"))) return;
    // The level's own team: it may hold heroes hired at a campsite.
    const json::array fought = ArrayAt(level, "formation");
    for (auto& value : HeroesOf(level)) {
        if (!value.is_object()) continue;
        json::object& hero = value.get_object();
        const bool inTeam = std::any_of(fought.begin(), fought.end(), [&hero](const auto& id) {
            return id.is_string() && id.get_string() == TextOf(hero, "id");
        });
        // Heroes who did not fight keep their health and cooldown.
        if (!inTeam) continue;
        const double hp = NumberOf(hero, "currentHp", 1) - (won ? kHpLostOnWin : kHpLostOnLoss);
        // A win leaves at least 0.05, so a hero at 0.1 goes to 0.05. A loss can bring health to 0,
        // as from 0.4, and GrandTeam then leaves that hero out.
        hero["currentHp"] = std::max(won ? 0.05 : 0.0, hp);
        hero["cooldown"] = won ? 0.6 : 0.3;
    }
    for (auto& value : ArrayAt(*slot, "enemies")) {
        if (!value.is_object()) continue;
        json::object& enemy = value.get_object();
        enemy["currentHp"] = won ? 0.0 : NumberOf(enemy, "currentHp", 1) * kEnemyHpLeftOnLoss;
    }
    if (won) {
        (*slot)["status"] = "DefeatEnemy";
        json::array relics;
        for (int i = 0; i < kRelicsOffered && !tables->relics.empty(); ++i) {
            // Chosen by cell and stage, without chance: at (2, 1) on stage 0 with ten relics the
            // sums 13, 16 and 19 pick 3, 6 and 9. A short list can offer the same relic twice.
            const size_t pick =
                static_cast<size_t>(px * 5 + py * 3 + i * 3 + IntOf(level, "currentStage")) %
                tables->relics.size();
            relics.push_back(json::value(tables->relics[pick]));
        }
        (*slot)["relics"] = std::move(relics);
    }
    record["heroes"] = HeroesOf(level);
    record["enemies"] = ArrayAt(*slot, "enemies");
    record["formation"] = ArrayAt(level, "formation");
    record["completedProgress"] = Progress(level) >= 1.0;
    // After a win the cell is DefeatEnemy and not yet Completed, so the map cannot be cleared
    // before TileAction has handled the relic choice.
    record["canClaimedStageReward"] = false;
    record["hasGate"] = false;
}

bool SetGrandFormation(Server& server, Account& account, const std::string& levelId,
                       const json::array& formation) {
    const auto tables = TablesOf(server);
    const LevelRow* row = FindLevel(*tables, levelId);
    if (row == nullptr) return false;
    json::object& level = LevelOf(*tables, *row, account);
    json::array& heroes = HeroesOf(level);
    // Every place is checked before anything is stored, so a refused formation leaves the old one
    // as it was.
    for (const auto& slot : formation) {
        if (!slot.is_string()) return false;
        const std::string id(slot.get_string());
        // An empty text is an open place in the team and is allowed.
        if (id.empty()) continue;
        // Checked against the level's own heroes, not the inventory, so hired heroes pass and
        // heroes gained since the level was built do not.
        const bool known = std::any_of(heroes.begin(), heroes.end(), [&id](const auto& hero) {
            return hero.is_object() && TextOf(hero.get_object(), "id") == id;
        });
        if (!known) return false;
    }
    level["formation"] = formation;
    return true;
}

json::array GrandTeam(Server& server, Account& account, const std::string& levelId) {
    json::array team;
    const auto tables = TablesOf(server);
    const LevelRow* row = FindLevel(*tables, levelId);
    if (row == nullptr) return team;
    json::object& level = LevelOf(*tables, *row, account);
    for (const auto& slot : ArrayAt(level, "formation")) {
        // Each place of the formation gives exactly one entry, null if it is open, unknown or out
        // of health, so the others keep their places.
        json::value member = nullptr;
        const std::string id = slot.is_string() ? std::string(slot.get_string()) : "";
        for (const auto& hero : HeroesOf(level)) {
            // A hero the level has lost (no health left) stays out of the fight.
            if (!id.empty() && hero.is_object() && TextOf(hero.get_object(), "id") == id &&
                NumberOf(hero.get_object(), "currentHp", 1) > 0)
                member = hero;
        }
        team.push_back(std::move(member));
    }
    return team;
}

// The detail and reset routes take the level id from the path, while the tile action and the
// potion take it from the body.
void RegisterGrandRoutes(Router& router) {
    router.Get(GameRoute("/grand-adventure/levels"), Access::Session, LevelList);
    router.Get(GameRoute("/grand-adventure/level/{level}"), Access::Session, LevelDetail);
    router.Post(GameRoute("/grand-adventure/level/action"), Access::Session, TileAction);
    router.Post(GameRoute("/grand-adventure/level/healing-potion"), Access::Session, HealingPotion);
    router.Post(GameRoute("/grand-adventure/level/{level}/reset"), Access::Session, ResetLevel);
}

}  // namespace Velkar::Sandbox
