// The account-wide hero progressions and the spirit lodge: elder tree levels, resets and
// spirits; union combos; the popular heroes boards; retiring, reverting and resetting heroes;
// and the totem's blessing slots.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr int NodeNotFound = 4201;
constexpr int StepRefused = 4203;
constexpr int HeroRefused = 4204;
constexpr int SlotRefused = 4205;
// Times in these routes are counted in milliseconds.
constexpr std::int64_t kMsPerDay = 24LL * 3600 * 1000;
// The revert and reset fees apply past this campaign stage or from this hero level on.
constexpr std::int64_t kFreeUpToStage = 5000;
constexpr std::int64_t kFeeFromLevel = 100;

// ---- Elder tree -----------------------------------------------------------------------------

json::array& TreeLevels(Account& account) {
    return ArrayAt(ObjectAt(account.save, "progress"), "elderTrees");
}

// Finds the saved entry of a tree node, or appends one at level 0, so callers need not treat a
// node that was never levelled as a special case. The reference points into the list and holds
// only until another entry is appended.
json::object& TreeEntry(Account& account, const std::string& id) {
    json::array& levels = TreeLevels(account);
    for (auto& entry : levels) {
        if (entry.is_object() && TextOf(entry.get_object(), "id") == id) return entry.get_object();
    }
    levels.push_back(json::object{{"id", id}, {"level", 0}});
    return levels.back().get_object();
}

// The cost of reaching `level`: that row's, or the last row's beyond the table.
ItemList TreeCost(const Server& server, int level, bool pool) {
    // The whole table is scanned, so if two rows name the same level the later one counts.
    const json::array& rows = ConfigRows(server, "ElderTreeLevelConfig");
    const json::object* chosen = nullptr;
    for (const auto& row : rows) {
        if (row.is_object() && IntOf(row.get_object(), "level") == level)
            chosen = &row.get_object();
    }
    // Levels have no upper end here: in a table that stops at level 50, levels 51 and 60 both cost
    // what row 50 says. An empty table makes the cost empty.
    if (!chosen && !rows.empty() && rows.back().is_object()) chosen = &rows.back().get_object();
    if (!chosen) return {};
    return ParseItems(TextOf(*chosen, pool ? "poolCost" : "branchCost"));
}

HttpResponse TreeLevelUp(Context& context) {
    Account& account = context.Player();
    const std::string id = TextOf(context.Body(), "id");
    const auto amount = static_cast<int>(IntOf(context.Body(), "levelAmount"));
    const json::object* node = ConfigRow(context.server, "ElderTreeConfig", "id", id);
    if (!node) return Refuse(404, NodeNotFound, "STRING_ELDER_TREE_NODE_NOT_FOUND");
    if (amount < 1) return Refuse(400, ErrorCode::BadRequest, "levelAmount must be at least 1");
    // The node of type All is paid from the poolCost column, the branches from branchCost.
    const bool pool = TextOf(*node, "type") == "All";
    json::object& entry = TreeEntry(account, id);
    const auto level = static_cast<int>(IntOf(entry, "level"));
    ItemList cost;
    // Each level passed on the way is paid for, not just the last: from level 3 with an amount of
    // 2, the rows of levels 4 and 5 are added up. The sum is paid in one go, and the level is
    // written only after that has succeeded.
    for (int next = level + 1; next <= level + amount; ++next) {
        for (auto& item : TreeCost(context.server, next, pool)) cost.push_back(item);
    }
    ItemChange items(account);
    if (!items.Pay(cost)) return RefuseNotEnough();
    entry["level"] = level + amount;
    context.Changed();
    json::object members{{"newLevel", level + amount}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse TreeReset(Context& context) {
    Account& account = context.Player();
    const std::string id = TextOf(context.Body(), "id");
    const json::object* node = ConfigRow(context.server, "ElderTreeConfig", "id", id);
    // The All node cannot be reset, and is answered as if it did not exist. This is also why the
    // refund below can always ask for the branch cost.
    if (!node || TextOf(*node, "type") == "All")
        return Refuse(404, NodeNotFound, "STRING_ELDER_TREE_NODE_NOT_FOUND");
    json::object& entry = TreeEntry(account, id);
    const auto level = static_cast<int>(IntOf(entry, "level"));
    if (level < 1) return Refuse(400, NodeNotFound, "STRING_ELDER_TREE_NOTHING_TO_RESET");
    ItemChange items(account);
    // The reset fee must be covered by what the player has before the refund, since it is paid
    // before anything is granted.
    if (!items.Pay(ParseItems(
            TextOf(ConfigConstant(context.server, "ElderTreeConst"), "feeResetBranchLevel"))))
        return RefuseNotEnough();
    ItemList refund;
    // Adds up the same rows that TreeLevelUp charged, starting at level 1: a branch at level 3
    // gives back rows 1, 2 and 3. TreeCost treats levels beyond the table alike in both
    // directions, so paying and refunding match there too.
    for (int at = 1; at <= level; ++at) {
        for (auto& item : TreeCost(context.server, at, false)) refund.push_back(item);
    }
    items.Grant(refund);
    entry["level"] = 0;
    context.Changed();
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ClaimSpirits(Context& context) {
    Account& account = context.Player();
    json::array& spirits =
        ArrayAt(ObjectAt(account.save, "progress"), "notClaimedElderTreeSpirits");
    // Without this check an empty list would be answered as a successful claim of nothing.
    if (spirits.empty()) return RefuseNothingToClaim();
    ItemList granted;
    for (const auto& spirit : spirits) {
        if (!spirit.is_object()) continue;
        const auto* stars = spirit.get_object().if_contains("stars");
        if (!stars || !stars->is_array()) continue;
        // One spirit entry may hold several stars, and each star is looked up as a row of its own.
        // ConfigRow is given the key as text, hence the conversion of the number.
        for (const auto& star : stars->get_array()) {
            if (!star.is_int64()) continue;
            const json::object* row = ConfigRow(context.server, "ElderTreeSpiritConfig", "star",
                                                std::to_string(star.as_int64()));
            if (row) {
                for (auto& item : ParseItems(TextOf(*row, "reward"))) granted.push_back(item);
            }
        }
    }
    ItemChange items(account);
    items.Grant(granted);
    // The whole list is emptied, including entries that were passed over or had no reward row.
    // This is what keeps a second claim from paying out again.
    spirits.clear();
    context.Changed();
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// ---- Union combos ---------------------------------------------------------------------------

std::vector<std::string> Split(std::string_view text) {
    // Empty parts are dropped, so "a;;b;" gives "a" and "b" and an empty text gives no parts at
    // all. That matters for ComboState, which takes the number of bonus steps from the number of
    // parts.
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find(';');
        if (std::string part(text.substr(0, end)); !part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// A combo hero counts as collected once the player has owned it (the library keeps it).
bool Collected(Account& account, const std::string& followerId) {
    // The library is asked and not the hero list, so a hero that was retired later still counts.
    const json::object& library = ObjectAt(ObjectAt(account.save, "library"), "unlockedCharacters");
    return library.contains(followerId);
}

// Builds the client's view of one combo from its table row and the player's kept record. It also
// prepares that record: afterwards the activated list in the save has at least one flag for each
// bonus step. UnionClaim and UnionActivate call this first and then work on the record.
json::object ComboState(Context& context, const json::object& row) {
    Account& account = context.Player();
    const std::string comboId = TextOf(row, "id");
    json::object& kept = ObjectAt(account.Feature("union"), comboId);
    const auto heroIds = Split(TextOf(row, "heroes"));
    const auto steps = Split(TextOf(row, "bonusId")).size();
    json::array heroes;
    json::array unlocked;
    int count = 0;
    for (const std::string& id : heroIds) {
        const bool has = Collected(account, id);
        count += has ? 1 : 0;
        heroes.push_back(json::object{{"followerId", id}, {"isUnlock", has}});
        unlocked.push_back(has);
    }
    // Padding keeps the flags already set and adds false for steps not there yet: with three bonus
    // steps and a kept list of one true, the result is true, false, false.
    json::array& activated = ArrayAt(kept, "activated");
    while (activated.size() < steps) activated.push_back(false);
    return json::object{
        {"comboId", comboId}, {"heroes", heroes},           {"isClaimed", BoolOf(kept, "claimed")},
        {"progress", count},  {"heroesUnlocked", unlocked}, {"activatedHeroes", activated}};
}

HttpResponse UnionState(Context& context) {
    json::array combos;
    for (const auto& row : ConfigRows(context.server, "UnionCombo")) {
        if (row.is_object()) combos.push_back(ComboState(context, row.get_object()));
    }
    return Ok(context, json::object{{"unionHeroesCombo", combos}});
}

HttpResponse UnionClaim(Context& context) {
    const std::string comboId = TextOf(context.Body(), "comboId");
    const json::object* row = ConfigRow(context.server, "UnionCombo", "id", comboId);
    if (!row) return Refuse(404, NodeNotFound, "STRING_UNION_COMBO_NOT_FOUND");
    // The state is a copy, used here for its counts; the claim itself is written to the kept
    // record.
    const json::object state = ComboState(context, *row);
    json::object& kept = ObjectAt(context.Player().Feature("union"), comboId);
    // Progress counts collected heroes, so with four heroes in the combo a progress of 3 is
    // refused and 4 is accepted.
    if (BoolOf(kept, "claimed") ||
        IntOf(state, "progress") < static_cast<std::int64_t>(state.at("heroes").as_array().size()))
        return RefuseNothingToClaim("STRING_UNION_CANNOT_CLAIM");
    ItemChange items(context.Player());
    items.Grant(ParseItems(TextOf(*row, "collectionRewards")));
    // Set together with the grant; this flag alone stops the rewards from being claimed a second
    // time.
    kept["claimed"] = true;
    context.Changed();
    json::object members{{"comboId", comboId}, {"isClaimed", true}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse UnionActivate(Context& context) {
    const std::string comboId = TextOf(context.Body(), "comboId");
    const auto step = IntOf(context.Body(), "progressNumber");
    const json::object* row = ConfigRow(context.server, "UnionCombo", "id", comboId);
    if (!row) return Refuse(404, NodeNotFound, "STRING_UNION_COMBO_NOT_FOUND");
    // Has to come before the step is checked, because it brings the activated list to its full
    // length. On a fresh record the list would otherwise be empty and each step would be refused
    // as out of range.
    const json::object state = ComboState(context, *row);
    json::array& activated =
        ArrayAt(ObjectAt(context.Player().Feature("union"), comboId), "activated");
    // Steps count from 1 while the list counts from 0. A step needs as many collected heroes as
    // its number: with two collected, steps 1 and 2 can be activated and step 3 cannot. The range
    // is tested first, so the index in the last test is valid.
    if (step < 1 || step > static_cast<std::int64_t>(activated.size()) ||
        step > IntOf(state, "progress") || activated[step - 1].as_bool())
        return Refuse(400, StepRefused, "STRING_UNION_CANNOT_ACTIVE");
    activated[step - 1] = true;
    context.Changed();
    return Ok(context, json::object{{"comboId", comboId}, {"activatedHeroes", activated}});
}

// ---- Popular heroes boards ------------------------------------------------------------------

// Every hero kind of the board's people, with points that differ by board; the first ranks
// are ordered by points and the last few have no rank yet.
HttpResponse PopularBoard(Context& context) {
    const std::string type = TextOf(context.Body(), "popularType");
    static const std::map<std::string, std::string> people = {
        {"HumanTower", "Human"}, {"BeastTower", "Beast"}, {"MachineTower", "Machine"}};
    // A type outside the map is not refused: no race filter applies then, and the board lists
    // heroes of all races.
    const auto only = people.find(type);
    std::vector<std::pair<std::int64_t, std::string>> scored;
    // Mixing the board's hash into each hero's hash gives every board its own order without
    // storing any points. Within one run of the server the same board comes out the same each
    // time.
    const std::size_t seed = std::hash<std::string>{}(type);
    for (const auto& row : ConfigRows(context.server, "FollowerCharacter")) {
        if (!row.is_object()) continue;
        const json::object& hero = row.get_object();
        if (only != people.end() && TextOf(hero, "race") != only->second) continue;
        const std::string id = TextOf(hero, "followerId");
        // The remainder lies between 0 and 8999, so with the 500 added below the points run from
        // 500 to 9499.
        const auto points = static_cast<std::int64_t>((std::hash<std::string>{}(id) ^ seed) % 9000);
        scored.emplace_back(points + 500, id);
    }
    // Pairs compare by points first and then by id, so heroes with equal points still have a fixed
    // order.
    std::sort(scored.begin(), scored.end(), std::greater<>());
    json::array board;
    // The last three places carry rank 0 and point 0: of ten heroes, seven are ranked 1 to 7. A
    // board of three or fewer ranks them all.
    const std::size_t ranked = scored.size() > 3 ? scored.size() - 3 : scored.size();
    for (std::size_t i = 0; i < scored.size(); ++i) {
        board.push_back(json::object{{"followerId", scored[i].second},
                                     {"rank", i < ranked ? static_cast<std::int64_t>(i + 1) : 0},
                                     {"point", i < ranked ? scored[i].first : 0}});
    }
    // Integer division drops the part of the day already gone, so the time stays the same until
    // the next whole day begins.
    const std::int64_t refreshed = context.Now() / kMsPerDay * kMsPerDay;
    return Ok(
        context,
        json::object{{"popularType", type}, {"refreshTime", refreshed}, {"leaderBoard", board}});
}

// ---- Spirit lodge ---------------------------------------------------------------------------

std::map<int, ItemList> LevelCostRows(const Server& server) {
    // Keyed by level so that SpentOnLevels does not depend on the order of the table. When a level
    // is listed twice, the later row replaces the earlier.
    std::map<int, ItemList> rows;
    for (const auto& row : ConfigRows(server, "LevelUpCost")) {
        if (row.is_object())
            rows[static_cast<int>(IntOf(row.get_object(), "level"))] =
                ParseItems(TextOf(row.get_object(), "cost"));
    }
    return rows;
}

// What levels 2 to `level` cost.
ItemList SpentOnLevels(const Server& server, int level) {
    const auto rows = LevelCostRows(server);
    ItemList spent;
    // Level 1 is where a hero starts and costs nothing, so a level of 1 or less gives an empty
    // list. For level 4 the rows of levels 2, 3 and 4 are joined; a level without a row adds
    // nothing.
    for (int at = 2; at <= level; ++at) {
        if (const auto row = rows.find(at); row != rows.end())
            spent.insert(spent.end(), row->second.begin(), row->second.end());
    }
    return spent;
}

json::array& TotemSlots(Account& account) {
    return ArrayAt(ObjectAt(account.save, "totem"), "totemSlotList");
}

// A blessed hero's own level is the one its slot keeps.
int OwnLevel(Account& account, const json::object& hero) {
    // The record of a blessed hero may hold a lent level nobody paid for. Refunds go through here
    // so that only the hero's own levels are given back.
    for (auto& slot : TotemSlots(account)) {
        if (slot.is_object() && TextOf(slot.get_object(), "characterCardId") == TextOf(hero, "id"))
            return static_cast<int>(IntOf(slot.get_object(), "originalLevel", 1));
    }
    return static_cast<int>(IntOf(hero, "level", 1));
}

bool InFormation(Account& account, const std::string& genId) {
    // Covers all the lists that Formations collects, so a hero placed in any one of them counts as
    // in use.
    for (json::array* list : Formations(account)) {
        for (const auto& id : *list) {
            if (id.is_string() && id.get_string() == genId) return true;
        }
    }
    return false;
}

// The two limits are compared differently: stage 5000 is still free, while hero level 100 already
// pays. Either one is enough for the fee to apply.
bool FeeApplies(Account& account, const json::object& hero) {
    const auto stage = IntOf(ObjectAt(account.save, "lb"), "currentAreaStage");
    return stage > kFreeUpToStage || IntOf(hero, "level", 1) >= kFeeFromLevel;
}

HttpResponse Retire(Context& context) {
    Account& account = context.Player();
    const json::object& body = context.Body();
    json::object& gacha = ObjectAt(account.save, "gacha");
    gacha["autoRetire"] = BoolOf(body, "enableAutoRetire");
    // Entries that are not text are left out. With no ids the request only stores the auto retire
    // switch and nothing is granted.
    std::vector<std::string> ids;
    if (const auto* list = body.if_contains("heroIds"); list && list->is_array()) {
        for (const auto& id : list->get_array()) {
            if (id.is_string()) ids.emplace_back(id.get_string());
        }
    }
    ItemList granted;
    const ItemList each =
        ParseItems(TextOf(ConfigConstant(context.server, "GachaConstant"), "rewardRetire"));
    // Checks the heroes and adds up their refunds before the first one is removed, so one hero
    // that is locked, missing or in a formation refuses the request with the hero list untouched.
    // The refund also has to be worked out here, while the slots still know the own levels.
    for (const std::string& id : ids) {
        json::object* hero = FindHero(account, id);
        if (!hero || BoolOf(*hero, "locked") || InFormation(account, id))
            return Refuse(400, HeroRefused, "STRING_HERO_CANNOT_RETIRE");
        granted.insert(granted.end(), each.begin(), each.end());
        for (auto& item : SpentOnLevels(context.server, OwnLevel(account, *hero)))
            granted.push_back(item);
    }
    const std::set<std::string> gone(ids.begin(), ids.end());
    RemoveHeroes(account, gone);
    // Frees the slots of the retired heroes, which would otherwise keep naming ids that no longer
    // exist and could not take a new hero.
    for (auto& slot : TotemSlots(account)) {
        if (slot.is_object() && gone.contains(TextOf(slot.get_object(), "characterCardId"))) {
            slot.get_object()["characterCardId"] = "";
            slot.get_object()["originalLevel"] = 0;
        }
    }
    ItemChange items(account);
    items.Grant(granted);
    context.Changed();
    json::object members{{"enableAutoRetire", BoolOf(body, "enableAutoRetire")}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse Reset(Context& context) {
    Account& account = context.Player();
    const std::string id = TextOf(context.Body(), "characterCardId");
    json::object* hero = FindHero(account, id);
    if (!hero || BoolOf(*hero, "locked")) return Refuse(400, HeroRefused, "STRING_HERO_NOT_FOUND");
    // A blessed hero is judged by its own level, so one that only stands high through the totem
    // has nothing to reset.
    const int level = OwnLevel(account, *hero);
    if (level <= 1) return Refuse(400, HeroRefused, "STRING_HERO_CANNOT_RESET");
    ItemChange items(account);
    // The fee depends on the hero's level, so it has to be settled before the level is set to 1
    // below. When no fee applies, Pay is not called at all.
    if (FeeApplies(account, *hero) &&
        !items.Pay(
            ParseItems(TextOf(ConfigConstant(context.server, "GachaConstant"), "priceReset"))))
        return RefuseNotEnough();
    items.Grant(SpentOnLevels(context.server, level));
    (*hero)["level"] = 1;
    (*hero)["equipmentCardIds"] = json::array();
    // The slot must forget the old level too; otherwise OwnLevel would still report it and the
    // same levels could be refunded again.
    for (auto& slot : TotemSlots(account)) {
        if (slot.is_object() && TextOf(slot.get_object(), "characterCardId") == id)
            slot.get_object()["originalLevel"] = 1;
    }
    context.Changed();
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

const json::object* RevertRule(const Server& server, const std::string& followerId, int star) {
    const bool special = followerId.size() > 1 && (followerId[1] == 'I' || followerId[1] == 'T');
    for (const auto& row :
         ConfigRows(server, special ? "SpecialRevertHeroConfig" : "RevertHeroConfig")) {
        if (row.is_object() && IntOf(row.get_object(), "star") == star) return &row.get_object();
    }
    return nullptr;
}

HttpResponse Revert(Context& context) {
    Account& account = context.Player();
    const std::string id = TextOf(context.Body(), "heroId");
    json::object* hero = FindHero(account, id);
    if (!hero || BoolOf(*hero, "locked")) return Refuse(400, HeroRefused, "STRING_HERO_NOT_FOUND");
    const std::string kind = TextOf(*hero, "followerId");
    const json::object* rule =
        RevertRule(context.server, kind, static_cast<int>(IntOf(*hero, "star")));
    // Without a rule for the hero's present star there is nothing to revert to, and this is
    // settled before any fee is taken.
    if (!rule) return Refuse(400, HeroRefused, "STRING_HERO_CANNOT_REVERT");
    ItemChange items(account);
    if (FeeApplies(account, *hero) &&
        !items.Pay(
            ParseItems(TextOf(ConfigConstant(context.server, "GameplayConfig"), "revertHeroCost"))))
        return RefuseNotEnough();
    // Worked out before the record's level is set to 1 further down.
    ItemList granted = SpentOnLevels(context.server, OwnLevel(account, *hero));
    static const std::map<char, std::string> faction = {
        {'H', "ITEM005"}, {'B', "ITEM007"}, {'M', "ITEM009"}};
    // The same second character picks the faction item. A kind with another letter, or an id too
    // short to have one, gets no such item but still has its level costs returned.
    if (const auto item = faction.find(kind.size() > 1 ? kind[1] : ' '); item != faction.end())
        granted.emplace_back(item->second, static_cast<double>(IntOf(*rule, "returnItem")));
    items.Grant(granted);
    const auto star = IntOf(*rule, "returnHeroStar", 1);
    (*hero)["star"] = star;
    (*hero)["level"] = 1;
    (*hero)["equipmentCardIds"] = json::array();
    json::array copies;
    json::array& heroes = Heroes(account);
    // returnHero includes the reverted hero itself, so counting starts at 1: a value of 3 makes
    // two copies, and 1 or less makes none.
    for (std::int64_t n = 1; n < IntOf(*rule, "returnHero"); ++n) {
        json::object copy = *hero;
        // Each copy needs an id of its own because heroes are looked up by id; the counter tells
        // the copies of one request apart.
        copy["id"] = "r" + std::to_string(context.Now()) + "_" + std::to_string(n);
        copy["createdAt"] = context.Now();
        copies.push_back(copy);
        heroes.push_back(copy);
    }
    // Adding to the list may have moved its elements, so the hero is looked up again before it is
    // copied into the reply.
    hero = FindHero(account, id);
    context.Changed();
    json::object members{{"hero", *hero}, {"rewardHeroes", copies}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// ---- Totem ----------------------------------------------------------------------------------

json::object* SlotAt(Account& account, std::int64_t index) {
    json::array& slots = TotemSlots(account);
    // Callers pass -1 when the request names no slot, and that ends here as null just like an
    // index past the last slot.
    if (index < 0 || index >= static_cast<std::int64_t>(slots.size()) || !slots[index].is_object())
        return nullptr;
    return &slots[index].get_object();
}

// Rows go by position: the row at index 2 belongs to the third slot. Null means the table has no
// row for that slot.
const json::object* SlotCost(const Server& server, std::size_t position) {
    const json::array& rows = ConfigRows(server, "TotemSlotCost");
    return position < rows.size() && rows[position].is_object() ? &rows[position].get_object()
                                                                : nullptr;
}

HttpResponse TotemAdd(Context& context) {
    Account& account = context.Player();
    json::object* slot = SlotAt(account, IntOf(context.Body(), "slotIndex", -1));
    const std::string id = TextOf(context.Body(), "characterCardId");
    json::object* hero = FindHero(account, id);
    // Also refuses a slot that already names a hero, since overwriting it would lose the own level
    // it keeps.
    if (!slot || !hero || !TextOf(*slot, "characterCardId").empty())
        return Refuse(400, SlotRefused, "STRING_TOTEM_SLOT_NOT_FREE");
    (*slot)["characterCardId"] = id;
    (*slot)["originalLevel"] = IntOf(*hero, "level", 1);
    (*slot)["cooldown"] = 0;
    // Must follow the writes above: this call reads the own level from the slot and then replaces
    // the level in the hero's record. The reply's newLevel is therefore the lent one. The other
    // blessed heroes are brought up to date in the same pass.
    LendTotemLevels(context.server, account);
    context.Changed();
    return Ok(context, json::object{{"totemSlot", *slot}, {"newLevel", IntOf(*hero, "level", 1)}});
}

HttpResponse TotemRemove(Context& context) {
    Account& account = context.Player();
    const auto index = IntOf(context.Body(), "slotIndex", -1);
    json::object* slot = SlotAt(account, index);
    if (!slot || TextOf(*slot, "characterCardId").empty())
        return Refuse(400, SlotRefused, "STRING_TOTEM_SLOT_EMPTY");
    const json::object* cost = SlotCost(context.server, static_cast<std::size_t>(index));
    // The table gives the wait in seconds: a cooldown of 3600 ends 3,600,000 milliseconds from
    // now. Without a row the cooldown ends at once.
    const std::int64_t cooldown = context.Now() + (cost ? IntOf(*cost, "cooldown") : 0) * 1000;
    // Id and level are copied out before the slot is cleared, as both the hero's record and the
    // reply need them.
    const std::string id = TextOf(*slot, "characterCardId");
    const auto level = IntOf(*slot, "originalLevel", 1);
    // Ends the loan by putting the own level back in the record. If the hero is no longer in the
    // list, the slot is still freed.
    if (json::object* hero = FindHero(account, id)) (*hero)["level"] = level;
    (*slot)["characterCardId"] = "";
    (*slot)["originalLevel"] = 0;
    (*slot)["cooldown"] = cooldown;
    context.Changed();
    return Ok(
        context,
        json::object{{"cooldown", cooldown}, {"originalLevel", level}, {"characterCardId", id}});
}

HttpResponse TotemUnlock(Context& context) {
    Account& account = context.Player();
    json::array& slots = TotemSlots(account);
    // The number of slots owned is also the index of the next one's row: with five slots, row 5
    // prices the sixth. Running out of rows means all slots are bought.
    const json::object* cost = SlotCost(context.server, slots.size());
    if (!cost) return Refuse(400, SlotRefused, "STRING_TOTEM_ALL_SLOTS_BOUGHT");
    ItemChange items(account);
    const ItemList points{{"CUR5", static_cast<double>(IntOf(*cost, "totemPointRequire"))}};
    const ItemList gems{{"HG", static_cast<double>(IntOf(*cost, "hardCurrencyRequire"))}};
    // Totem points are used whenever they cover the price, and gems only when they do not. The two
    // are never mixed, so a player a single point short pays the full price in gems.
    const bool byPoints = items.CanPay(points);
    if (!items.Pay(byPoints ? points : gems)) return RefuseNotEnough();
    // The new slot goes to the end, which keeps the indexes of the others and their match with the
    // cost rows.
    slots.push_back(json::object{{"originalLevel", 1}, {"characterCardId", ""}, {"cooldown", 0}});
    context.Changed();
    const std::string used = byPoints ? "CUR5" : "HG";
    return Ok(context, json::object{{"itemUsed", used},
                                    {"itemRemain", ItemAmount(account, used)},
                                    {"isUnlocked", true}});
}

HttpResponse TotemClearCooldown(Context& context) {
    Account& account = context.Player();
    json::object* slot = SlotAt(account, IntOf(context.Body(), "slotIndex", -1));
    if (!slot) return Refuse(400, SlotRefused, "STRING_TOTEM_SLOT_NOT_FOUND");
    const ItemList fee = ParseItems(
        TextOf(ConfigConstant(context.server, "FeatureConstant"), "totemRemoveCooldownCost"));
    ItemChange items(account);
    if (!items.Pay(fee)) return RefuseNotEnough();
    (*slot)["cooldown"] = 0;
    context.Changed();
    // The reply has room for one item, so it names the first of the fee; a fee that is empty in
    // the table leaves the name empty.
    const std::string used = fee.empty() ? std::string() : fee.front().first;
    return Ok(context, json::object{{"itemUsed", used},
                                    {"itemRemain", ItemAmount(account, used)},
                                    {"isUnlocked", true}});
}

}  // namespace

void RegisterHeroProgressionRoutes(Router& router) {
    // Registers a POST route that needs a session, so that the access level is written in one
    // place. The union state below is a GET route and is registered directly with the same access.
    const auto post = [&router](std::string_view path, RouteHandler handler) {
        router.Post(path, Access::Session, std::move(handler));
    };
    post(GameRoute("/elder-tree/level-up"), TreeLevelUp);
    post(GameRoute("/elder-tree/reset-branch"), TreeReset);
    post(GameRoute("/elder-tree/spirit/claim"), ClaimSpirits);
    router.Get(GameRoute("/union-hero"), Access::Session, UnionState);
    post(GameRoute("/union-hero/claim-rewards"), UnionClaim);
    post(GameRoute("/union-hero/active-progress"), UnionActivate);
    post("/api/v{version}/marketplace/popular/heroes/leader-board", PopularBoard);
    post(GameRoute("/gacha/retire"), Retire);
    post(GameRoute("/hero/reset"), Reset);
    post(GameRoute("/hero/revert"), Revert);
    post(GameRoute("/totem/slot/add-hero"), TotemAdd);
    post(GameRoute("/totem/slot/remove-hero"), TotemRemove);
    post(GameRoute("/totem/slot/unlock"), TotemUnlock);
    post(GameRoute("/totem/slot/remove-cooldown"), TotemClearCooldown);
}

}  // namespace Velkar::Sandbox
