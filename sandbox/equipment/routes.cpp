// Equipment pieces on heroes: change, mass equip, un-equip all, level-up, tier-up and the faction
// reroll with its save.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "sandbox/battle/power.h"
#include "sandbox/core/content.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/quest_counts.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Handles the requests that move equipment pieces between heroes, level them, raise their tier and
// reroll their faction. Pieces and heroes are JSON objects in the account's save, and a hero wears
// a piece by listing its id, so wearing is settled by searching those lists. Handlers look up
// their targets and refuse bad requests before they edit pieces or heroes, then call Changed and
// answer. The upgrades and the reroll also pay through ItemChange, whose result goes into the
// answer. A reroll takes two requests: the first parks the rolled faction in the account's
// equipment feature data, the second writes it to the piece.
constexpr std::string_view kResetScroll = "CUR_RESET_SCROLL";
constexpr double kScrollsPerRoll = 1;
constexpr std::string_view kLevelCurrency = "CUR2";
// Only the count is read here: a faction is stored and rolled as an index, 0 to 4, and -1 stands
// for no faction bonus.
const std::array<std::string_view, 5> kFactions{"Machine", "Beast", "Human", "Transcended",
                                                "Immortal"};
// The order carries meaning: NextTier takes the neighbour to the right as the next tier, and
// TierUp uses the index to choose its price row.
const std::array<std::string_view, 5> kRarities{"Relic", "Tier1", "Tier2", "Tier3", "Tier4"};

// The configuration the sandbox serves, parsed once per file version; the content holds it
// while the file stays as it is.
const json::object& Config(const Server& server) {
    return *server.GetContent().Object("config/ALL_CONFIG.json");
}

// A missing table, or one that is not an array, reads as empty, so callers can loop without a
// check. The empty array is static because a reference to it is returned.
const json::array& Table(const Server& server, std::string_view name) {
    static const json::array none;
    const auto* table = Config(server).if_contains(name);
    return table && table->is_array() ? table->get_array() : none;
}

// Linear search in which the first matching row wins. The pointer leads into the served
// configuration, not a copy, and is null when no row matches.
const json::object* Row(const Server& server, std::string_view table, std::string_view key,
                        std::string_view value) {
    for (const auto& row : Table(server, table))
        if (row.is_object() && TextOf(row.get_object(), key) == value) return &row.get_object();
    return nullptr;
}

json::array& Pieces(Account& account) {
    return ArrayAt(ObjectAt(account.save, "inventory"), "equipmentCards");
}

json::array& Heroes(Account& account) {
    return ArrayAt(ObjectAt(account.save, "inventory"), "heroResponseDtos");
}

// The pointer leads into the save's array, so edits through it change the save. Erasing or adding
// pieces can invalidate it; look the piece up again afterwards.
json::object* Piece(Account& account, std::string_view genId) {
    for (auto& piece : Pieces(account))
        if (piece.is_object() && TextOf(piece.get_object(), "id") == genId)
            return &piece.get_object();
    return nullptr;
}

json::object* Hero(Account& account, std::string_view genId) {
    for (auto& hero : Heroes(account))
        if (hero.is_object() && TextOf(hero.get_object(), "id") == genId) return &hero.get_object();
    return nullptr;
}

// Returns a copy of the ids, so callers can edit it freely, but nothing reaches the save until
// SetWorn writes it back. Entries that are not strings are dropped.
std::vector<std::string> Worn(json::object& hero) {
    std::vector<std::string> ids;
    for (const auto& id : ArrayAt(hero, "equipmentCardIds"))
        if (id.is_string()) ids.emplace_back(id.get_string());
    return ids;
}

// Replaces the whole list inside the hero object. The hero itself stays where it is in the array,
// so pointers to heroes remain good across this call.
void SetWorn(json::object& hero, const std::vector<std::string>& ids) {
    json::array list;
    for (const auto& id : ids) list.emplace_back(id);
    hero["equipmentCardIds"] = std::move(list);
}

// The slot type comes from the configuration row, not from the piece. A piece without a row gives
// an empty string.
std::string TypeOf(const Server& server, const json::object& piece) {
    const auto* row = Row(server, "EquipmentConfigP3", "equipmentId", TextOf(piece, "equipmentId"));
    return row ? TextOf(*row, "typeEquip") : std::string();
}

// Far pieces for ranged heroes, close ones for the others.
bool RangeFits(const Server& server, const json::object& piece, const json::object& hero) {
    const auto* definition =
        Row(server, "EquipmentConfigP3", "equipmentId", TextOf(piece, "equipmentId"));
    const auto* kind = Row(server, "FollowerCharacter", "followerId", TextOf(hero, "followerId"));
    // Without both configuration rows the fit cannot be judged, and the piece counts as not
    // fitting.
    if (!definition || !kind) return false;
    const bool far = IsRangedReach(NumberOf(*kind, "distanceAttack"));
    const std::string range = TextOf(*definition, "range");
    // A range of "Unknown" or an empty one suits both kinds of hero. Otherwise a ranged hero takes
    // "Far" and refuses "Close", and the reverse holds for the others.
    return range == (far ? "Far" : "Close") || range == "Unknown" || range.empty();
}

// The main character's slots name its gear; such a piece is worn as much as a hero's.
bool WornByMainCharacter(Account& account, std::string_view genId) {
    const json::object& main = ObjectAt(ObjectAt(account.save, "inventory"), "mainCharacter");
    const auto* slots = main.if_contains("equipmentCardIds");
    if (!slots || !slots->is_array()) return false;
    // Empty strings are skipped, so an empty id never counts as worn.
    for (const auto& id : slots->get_array())
        if (id.is_string() && !id.get_string().empty() && id.get_string() == genId) return true;
    return false;
}

// Removes the piece from the list of every hero but the excepted one, which is compared by
// address. Pass the pointer obtained from Hero, not one to a copy.
void TakeFromOthers(Account& account, std::string_view genId, const json::object* except) {
    for (auto& value : Heroes(account)) {
        auto& hero = value.get_object();
        if (&hero == except) continue;
        auto ids = Worn(hero);
        if (std::erase(ids, std::string(genId)) > 0) SetWorn(hero, ids);
    }
}

// An empty equipmentId in the request means take off the piece of the given type; a filled one
// means wear that piece in its place.
HttpResponse Change(Context& context) {
    Account& account = context.Player();
    const auto& body = context.Body();
    json::object* hero = Hero(account, TextOf(body, "characterId"));
    if (!hero) return Refuse(400, 2001, "HERO_NOT_FOUND");
    const std::string type = TextOf(body, "type");
    const std::string wanted = TextOf(body, "equipmentId");
    auto ids = Worn(*hero);
    // The piece now worn in the requested slot, found by comparing types. It stays empty if there
    // is none, and if several match, the last one counts.
    std::string old;
    for (const auto& id : ids)
        if (const auto* piece = Piece(account, id); piece && TypeOf(context.server, *piece) == type)
            old = id;
    if (wanted.empty()) {
        if (old.empty()) return Refuse(400, 2004, "SLOT_EMPTY");
        std::erase(ids, old);
        SetWorn(*hero, ids);
        context.Changed();
        return Ok(context);
    }
    const json::object* piece = Piece(account, wanted);
    if (!piece) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
    if (WornByMainCharacter(account, wanted)) return Refuse(400, 2005, "EQUIPMENT_IN_USE");
    if (TypeOf(context.server, *piece) != type || !RangeFits(context.server, *piece, *hero))
        return Refuse(400, 2003, "EQUIPMENT_NOT_FIT");
    // A piece taken from another hero leaves that hero this hero's old piece.
    json::object* previous = nullptr;
    // Example: hero A wears P1, hero B wears P2 of the same type, and A asks for P2. This loop
    // takes P2 from B and remembers B; the block below drops P1 from A and gives it to B; A then
    // gets P2.
    for (auto& value : Heroes(account)) {
        auto& other = value.get_object();
        if (&other == hero) continue;
        auto worn = Worn(other);
        if (std::erase(worn, wanted) > 0) {
            SetWorn(other, worn);
            previous = &other;
        }
    }
    if (!old.empty()) {
        std::erase(ids, old);
        if (previous) {
            // The list is read afresh because the loop above has already rewritten it without the
            // wanted piece.
            auto worn = Worn(*previous);
            worn.push_back(old);
            SetWorn(*previous, worn);
        }
    }
    // The wanted piece can already be in the list, when the hero wears two pieces of this type and
    // it is not the last of them. The search keeps its id from being listed twice.
    if (std::find(ids.begin(), ids.end(), wanted) == ids.end()) ids.push_back(wanted);
    SetWorn(*hero, ids);
    context.Changed();
    return Ok(context);
}

HttpResponse MassEquip(Context& context) {
    Account& account = context.Player();
    const auto& body = context.Body();
    json::object* hero = Hero(account, TextOf(body, "characterId"));
    if (!hero) return Refuse(400, 2001, "HERO_NOT_FOUND");
    // The ids are gathered and checked in full before any hero is touched, so a refusal halfway
    // through the list leaves everyone's gear as it was.
    std::vector<std::string> ids;
    if (const auto* list = body.if_contains("equipmentIds"); list && list->is_array()) {
        for (const auto& id : list->get_array()) {
            if (!id.is_string() || id.get_string().empty()) continue;
            if (!Piece(account, id.get_string())) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
            if (WornByMainCharacter(account, id.get_string()))
                return Refuse(400, 2005, "EQUIPMENT_IN_USE");
            ids.emplace_back(id.get_string());
        }
    }
    // The target hero is excepted because its own list is replaced as a whole right after. Pieces
    // it wore that are not in the request come off, and an empty request strips it.
    for (const auto& id : ids) TakeFromOthers(account, id, hero);
    SetWorn(*hero, ids);
    context.Changed();
    return Ok(context);
}

HttpResponse UnEquipAll(Context& context) {
    Account& account = context.Player();
    json::object* hero = Hero(account, TextOf(context.Body(), "characterId"));
    if (!hero) return Refuse(400, 2001, "HERO_NOT_FOUND");
    // Only the list of worn ids is emptied; the pieces themselves stay in the inventory.
    SetWorn(*hero, {});
    context.Changed();
    return Ok(context);
}

// Builds the piece as the client receives it. The id and equipmentId must be present, since at()
// throws without them; the other fields fall back to level 1, no experience, no faction (-1) and
// no bound hero.
json::object PieceAnswer(const json::object& piece) {
    return json::object{
        {"id", piece.at("id")},
        {"equipmentId", piece.at("equipmentId")},
        {"level", piece.if_contains("level") ? piece.at("level") : json::value(1)},
        {"exp", piece.if_contains("exp") ? piece.at("exp") : json::value(0)},
        {"bonusFaction",
         piece.if_contains("bonusFaction") ? piece.at("bonusFaction") : json::value(-1)},
        {"bonusHero", piece.if_contains("bonusHero") ? piece.at("bonusHero") : json::value("")}};
}

// Covers both places where a piece can be worn, the main character's slots and the heroes' lists.
// LevelUp relies on it to keep worn gear from being eaten.
bool WornByAnyone(Account& account, std::string_view genId) {
    if (WornByMainCharacter(account, genId)) return true;
    for (auto& hero : Heroes(account)) {
        const auto ids = Worn(hero.get_object());
        if (std::find(ids.begin(), ids.end(), genId) != ids.end()) return true;
    }
    return false;
}

// Levels the piece by the experience of the food: each point costs CUR2 at the rate of the level
// it goes into; food past the maximum level is not charged.
HttpResponse LevelUp(Context& context) {
    Account& account = context.Player();
    const auto& body = context.Body();
    json::object* piece = Piece(account, TextOf(body, "equipmentId"));
    if (!piece) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
    const auto* definition =
        Row(context.server, "EquipmentConfigP3", "equipmentId", TextOf(*piece, "equipmentId"));
    if (!definition) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
    const std::string rarity = TextOf(*definition, "rarity");
    const auto maxLevel = IntOf(*definition, "maxLevel");

    std::int64_t added = 0;
    std::vector<std::string> food;
    if (const auto* list = body.if_contains("listEquipmentMaterials"); list && list->is_array()) {
        for (const auto& id : list->get_array()) {
            if (!id.is_string()) continue;
            const std::string genId(id.get_string());
            const json::object* eaten = Piece(account, genId);
            // Food must exist, differ from the piece being levelled, be worn by no one and be
            // named once. A repeated id would add its experience twice though only one piece is
            // erased.
            if (!eaten || genId == TextOf(*piece, "id") || WornByAnyone(account, genId) ||
                std::find(food.begin(), food.end(), genId) != food.end())
                return Refuse(400, 2005, "INVALID_MATERIAL");
            const auto* eatenRow = Row(context.server, "EquipmentConfigP3", "equipmentId",
                                       TextOf(*eaten, "equipmentId"));
            // The experience a piece gives depends on its rarity and level together: a Tier1 piece
            // at level 5 is looked up as "Tier1-5".
            const std::string key = (eatenRow ? TextOf(*eatenRow, "rarity") : std::string()) + "-" +
                                    std::to_string(IntOf(*eaten, "level"));
            if (const auto* material = Row(context.server, "EquipmentMaterialConfig", "id", key))
                added += IntOf(*material, "exp");
            food.push_back(genId);
        }
    }
    ItemList materials;
    if (const auto* list = body.if_contains("listMaterials"); list && list->is_array()) {
        for (const auto& item : list->get_array()) {
            if (!item.is_object()) continue;
            const std::string itemId = TextOf(item.get_object(), "itemId");
            const double number = NumberOf(item.get_object(), "number");
            // Zero and negative amounts are skipped, so they can neither lower the experience
            // total nor enter the payment.
            if (number <= 0) continue;
            const auto* row = Row(context.server, "EquipmentItemMaterialConfig", "itemId", itemId);
            if (!row) return Refuse(400, 2005, "INVALID_MATERIAL");
            added += static_cast<std::int64_t>(std::llround(number)) * IntOf(*row, "exp");
            materials.emplace_back(itemId, number);
        }
    }
    if (added <= 0) return Refuse(400, 2005, "INVALID_MATERIAL");

    std::int64_t level = IntOf(*piece, "level");
    std::int64_t exp = IntOf(*piece, "exp");
    double cost = 0;
    // Rows must stand in rising level order, as each one passed lifts the piece by one level.
    // Example: level 3 with 40 experience gets 150 more; the level 4 row asks 100 at rate 2, the
    // level 5 row 200 at rate 3. The first takes 60 for 120, giving level 4; the other 90 stay as
    // experience for 270, 390 in all.
    for (const auto& value : Table(context.server, "EquipmentLevelUpConfig")) {
        const auto& row = value.get_object();
        if (TextOf(row, "rarity") != rarity || IntOf(row, "level") <= level) continue;
        if (level >= maxLevel) break;
        const std::string price = TextOf(row, "costPerExp");
        // The rate is the number after the first dash. Without a dash, find gives npos, adding 1
        // wraps it to 0, and the whole text is parsed.
        const double rate = std::atof(price.substr(price.find('-') + 1).c_str());
        // Experience already on the piece counts towards the first level only; exp is set to 0
        // after each level gained.
        const std::int64_t need = IntOf(row, "exp") - exp;
        if (added < need) {
            exp += added;
            cost += rate * static_cast<double>(added);
            added = 0;
            break;
        }
        ++level;
        cost += rate * static_cast<double>(need);
        exp = 0;
        added -= need;
    }
    ItemChange change(account);
    ItemList costs = materials;
    // The cost is rounded up once, on the total and not per level, so 12.5 becomes 13. Materials
    // and currency go into one Pay call, and food is erased only after it succeeds.
    costs.emplace_back(std::string(kLevelCurrency), std::ceil(cost));
    if (!change.Pay(costs)) return RefuseNotEnough();
    auto& pieces = Pieces(account);
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [&food](const json::value& p) {
                                    return std::find(food.begin(), food.end(),
                                                     TextOf(p.get_object(), "id")) != food.end();
                                }),
                 pieces.end());
    // Erasing food shifts the array, so the earlier pointer may now lead to another piece. The new
    // lookup finds the piece, because it was barred from being its own food.
    piece = Piece(account, TextOf(body, "equipmentId"));
    (*piece)["level"] = level;
    (*piece)["exp"] = exp;
    ObjectAt(account.save, "inventory")["lockRelicMaterial"] = BoolOf(body, "lockRelicMaterial");
    context.Changed();
    CountQuestActivity(context.server, account, "LevelUpEquipment");
    json::object members{{"equipment", PieceAnswer(*piece)}};
    change.WriteTo(members);
    members["rewards"] = json::object{};
    return Ok(context, std::move(members));
}

// The next definition of the piece's line: same first two characters, the next tier.
const json::object* NextTier(const Server& server, const json::object& definition) {
    const std::string rarity = TextOf(definition, "rarity");
    const auto at = std::find(kRarities.begin(), kRarities.end(), rarity);
    if (at == kRarities.end() || at + 1 == kRarities.end()) return nullptr;
    const std::string prefix = TextOf(definition, "equipmentId").substr(0, 2);
    for (const auto& row : Table(server, "EquipmentConfigP3")) {
        const auto& object = row.get_object();
        if (TextOf(object, "rarity") == *(at + 1) &&
            TextOf(object, "equipmentId").find(prefix) != std::string::npos)
            return &object;
    }
    return nullptr;
}

// The hero who wears the piece, if any does.
const json::object* WearerOf(Account& account, std::string_view genId) {
    for (auto& hero : Heroes(account)) {
        const auto ids = Worn(hero.get_object());
        if (std::find(ids.begin(), ids.end(), genId) != ids.end()) return &hero.get_object();
    }
    return nullptr;
}

// Reads the first entry of a list split by semicolons as item and amount. The last dash separates
// them, so an item id may hold dashes itself: "A-B-5;C-1" gives "A-B" and 5. Without a dash the
// amount is 1.
std::pair<std::string, double> FirstItem(const std::string& list) {
    const std::string first = list.substr(0, list.find(';'));
    const auto dash = first.rfind('-');
    if (dash == std::string::npos) return {first, 1};
    return {first.substr(0, dash), std::atof(first.substr(dash + 1).c_str())};
}

HttpResponse TierUp(Context& context) {
    Account& account = context.Player();
    json::object* piece = Piece(account, TextOf(context.Body(), "id"));
    if (!piece) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
    const auto* definition =
        Row(context.server, "EquipmentConfigP3", "equipmentId", TextOf(*piece, "equipmentId"));
    if (!definition) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
    const json::object* next = NextTier(context.server, *definition);
    if (!next) return Refuse(400, 2006, "MAX_TIER");
    const std::string rarity = TextOf(*definition, "rarity");
    // The price row is chosen by the current tier, not the next: Tier1 has index 1 and pays by row
    // 1 to become Tier2. NextTier has already turned away Tier4 and unlisted rarities, so the
    // index is 0 to 3 here.
    const auto position = static_cast<std::size_t>(std::min<std::ptrdiff_t>(
        std::find(kRarities.begin(), kRarities.end(), rarity) - kRarities.begin(), 3));
    const auto& rows = Table(context.server, "TierUpConfig");
    if (position >= rows.size()) return Refuse(400, 2006, "MAX_TIER");
    const bool close = TextOf(*definition, "range") == "Close";
    const auto stone =
        FirstItem(TextOf(rows[position].get_object(), close ? "typeClose" : "typeFar"));
    ItemChange change(account);
    if (!change.Pay({stone})) return RefuseNotEnough();
    (*piece)["equipmentId"] = TextOf(*next, "equipmentId");
    // A piece that rises into a hero tier is bound to the hero who wears it, for good.
    const std::string nextRarity = TextOf(*next, "rarity");
    // A hero already bound is kept, so going from Tier3 to Tier4 does not rebind the piece to a
    // new wearer. If no hero wears it, it stays unbound, and a later rise to Tier4 can still bind
    // it.
    if ((nextRarity == "Tier3" || nextRarity == "Tier4") && TextOf(*piece, "bonusHero").empty()) {
        if (const json::object* wearer = WearerOf(account, TextOf(*piece, "id")))
            (*piece)["bonusHero"] = TextOf(*wearer, "followerId");
    }
    const auto cap = IntOf(*next, "maxLevel");
    // The level is cut to the new definition's maximum: a level 30 piece moving to a definition
    // that ends at 20 becomes level 20.
    if (IntOf(*piece, "level") > cap) (*piece)["level"] = cap;
    context.Changed();
    json::object members{{"equipment", PieceAnswer(*piece)}};
    change.WriteTo(members);
    members["rewards"] = json::object{};
    return Ok(context, std::move(members));
}

// Rolls one of the four other factions and keeps it until the player saves it.
HttpResponse ResetFaction(Context& context) {
    Account& account = context.Player();
    const std::string genId = TextOf(context.Body(), "id");
    json::object* piece = Piece(account, genId);
    if (!piece) return Refuse(400, 2002, "EQUIPMENT_NOT_FOUND");
    const auto current = IntOf(*piece, "bonusFaction", -1);
    // Only a piece that already has a faction can be rerolled; a missing bonusFaction reads as -1
    // and is refused before anything is paid.
    if (current < 0) return Refuse(400, 2007, "NO_FACTION_BONUS");
    ItemChange change(account);
    if (!change.Pay({{std::string(kResetScroll), kScrollsPerRoll}})) return RefuseNotEnough();
    // Leaving out the current faction means a paid roll always differs from it. With faction 2 the
    // candidates are 0, 1, 3 and 4, and a pick of index 2 gives faction 3.
    std::vector<std::int64_t> candidates;
    for (std::int64_t f = 0; f < static_cast<std::int64_t>(kFactions.size()); ++f)
        if (f != current) candidates.push_back(f);
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    const std::int64_t rolled = candidates[pick(context.server.GetState().Random())];
    // The piece keeps its old faction for now. There is room for one pending roll per account, so
    // a new roll, even on another piece, replaces the one before.
    auto& pending = account.Feature("equipment");
    pending["rolledPiece"] = genId;
    pending["rolledFaction"] = rolled;
    context.Changed();
    json::object members{{"bonusFaction", rolled}};
    change.WriteTo(members);
    members["rewards"] = json::object{};
    return Ok(context, std::move(members));
}

// The piece comes from the pending roll, not from the request. If it has since left the inventory,
// for example as food, the save is refused.
HttpResponse SaveFaction(Context& context) {
    Account& account = context.Player();
    auto& pending = account.Feature("equipment");
    const std::string genId = TextOf(pending, "rolledPiece");
    json::object* piece = genId.empty() ? nullptr : Piece(account, genId);
    if (!piece) return Refuse(400, 2008, "NO_PENDING_ROLL");
    (*piece)["bonusFaction"] = IntOf(pending, "rolledFaction", -1);
    // Clearing the roll makes it usable once: a second save finds no piece id and is refused.
    pending.erase("rolledPiece");
    pending.erase("rolledFaction");
    context.Changed();
    return Ok(context, {{"equipment", PieceAnswer(*piece)}});
}

}  // namespace

// The handlers sit in the unnamed namespace, so this function is the way in to them from outside.
// Each route is a POST with session access.
void RegisterEquipmentRoutes(Router& router) {
    router.Post(GameRoute("/equipment-card/change"), Access::Session, Change);
    router.Post(GameRoute("/equipment-card/mass-equip"), Access::Session, MassEquip);
    // This path is written out in full, while the other routes get theirs from GameRoute.
    router.Post("/api/marketplace/game/equipment-card/un-equip-all", Access::Session, UnEquipAll);
    router.Post(GameRoute("/equipment-card/level-up"), Access::Session, LevelUp);
    router.Post(GameRoute("/equipment-card/tier-up"), Access::Session, TierUp);
    router.Post(GameRoute("/equipment-card/reset-faction"), Access::Session, ResetFaction);
    router.Post(GameRoute("/equipment-card/save-faction"), Access::Session, SaveFaction);
}

}  // namespace Velkar::Sandbox
