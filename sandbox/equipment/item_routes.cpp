// Items, artifacts and signature weapons: using and opening items one by one or in a batch,
// blessing heroes with artifacts, raising and selling them, activating and tempering signature
// weapons, and buying roster slots.

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "sandbox/campaign/idle_event.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr int kItemNotUsable = 3101;
constexpr int kNoSuchArtifact = 3201;
constexpr int kNoSuchHero = 2001;
// Also sent when the level a client asks for is not the next one.
constexpr int kMaxLevel = 3202;
// Stands in a level-up price for the fragment of whichever artifact is being raised;
// LevelUpArtifact swaps in the real item id.
constexpr std::string_view kFragment = "FRAGMENT";
// The position in this list is the number stored as a piece's "bonusFaction": "M" is 0 and "T" is
// 3. A piece without a faction has -1.
const std::array<std::string_view, 5> kFactionLetters{"M", "B", "H", "T", "I"};

json::object& Inventory(Account& account) {
    return ObjectAt(account.save, "inventory");
}

// The pointer leads into the save, so writing through it changes the player's artifact directly.
// An unknown id or an entry that is not an object gives null.
json::object* Artifact(Account& account, std::string_view id) {
    auto& artifacts = ObjectAt(account.save, "artifacts");
    auto* found = artifacts.if_contains(id);
    return found && found->is_object() ? &found->get_object() : nullptr;
}

// Empty parts are dropped: "a--b" gives "a" and "b". Callers that pick parts by position therefore
// count only the non-empty ones.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // When no separator is left, find gives the largest value, and the minimum turns it into
        // the end of the text.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        if (end == text.size()) break;
        start = end + 1;
    }
    return parts;
}

// Entries that are not strings are skipped, and a missing key gives an empty list. For
// ChangeArtifact, a request without "heroIds" thus means taking off each hero.
std::vector<std::string> TextList(const json::object& object, std::string_view key) {
    std::vector<std::string> list;
    if (const auto* value = object.if_contains(key); value && value->is_array())
        for (const auto& entry : value->get_array())
            if (entry.is_string()) list.emplace_back(entry.get_string());
    return list;
}

json::array ToArray(const std::vector<std::string>& list) {
    json::array array;
    for (const auto& entry : list) array.emplace_back(entry);
    return array;
}

// The ten characters come from the state's generator, so a seeded sandbox repeats its ids as long
// as the draws before them stay the same.
std::string NewId(Context& context, std::string_view prefix) {
    return std::string(prefix) +
           context.server.GetState().RandomText(10, "0123456789abcdefghijklmnopqrstuvwxyz");
}

// The gains of one answer beyond items: new heroes and pieces, in the envelope's forms.
struct Gains {
    json::array heroes;
    // Keyed by the piece's own id, so two pieces of the same kind stay separate entries.
    json::object pieces;
};

// An id without a FollowerCharacter row grants nothing and reports nothing. The starting star
// comes from the rarity's "minStar", or 1 without such a row. A kind listed in
// SignatureSystemConfig also gets its weapon, at level 0 and inactive until ActivateSignature is
// paid for.
void GrantHero(Context& context, Account& account, const std::string& followerId, Gains& gains) {
    const auto* kind = ConfigRow(context.server, "FollowerCharacter", "followerId", followerId);
    if (!kind) return;
    const auto* limit = ConfigRow(context.server, "StarLimit", "rarity", TextOf(*kind, "rarity"));
    json::object hero = NewHeroRecord(NewId(context, "h"), followerId,
                                      limit ? IntOf(*limit, "minStar", 1) : 1, 1, context.Now());
    if (const auto* weapon =
            ConfigRow(context.server, "SignatureSystemConfig", "followerId", followerId))
        hero["signature"] =
            json::object{{"id", TextOf(*weapon, "id")}, {"level", 0}, {"active", false}};
    Heroes(account).push_back(hero);
    gains.heroes.push_back(std::move(hero));
    auto& library = ObjectAt(ObjectAt(account.save, "library"), "unlockedCharacters");
    if (!library.contains(followerId))
        library[followerId] = json::object{
            {"followerId", followerId}, {"claimedReward", false}, {"maxStarReach", hero["star"]}};
}

// The piece is stored twice: in the inventory's card list, which is saved, and in the gains, from
// which Answer builds the response. The equipment id is not checked here; callers pass ids taken
// from or looked up in the equipment table.
void GrantPiece(Context& context, Account& account, const std::string& equipmentId, int faction,
                Gains& gains) {
    json::object piece{{"id", NewId(context, "e")},
                       {"equipmentId", equipmentId},
                       {"level", 1},
                       {"exp", 0},
                       {"bonusFaction", faction},
                       {"bonusHero", ""}};
    ArrayAt(Inventory(account), "equipmentCards").push_back(piece);
    gains.pieces[piece.at("id").as_string()] = piece;
}

bool IsHeroKind(const Server& server, std::string_view id) {
    return ConfigRow(server, "FollowerCharacter", "followerId", id) != nullptr;
}

bool IsPiece(const Server& server, std::string_view id) {
    return ConfigRow(server, "EquipmentConfigP3", "equipmentId", id) != nullptr;
}

template <class T>
const T& Pick(Context& context, const std::vector<T>& list) {
    // The list must not be empty, because the upper bound is its size minus one; callers test this
    // before they pick. The result refers into the list, which has to outlive it.
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(context.server.GetState().Random())];
}

// Grants one entry of a reward list: a hero kind, a piece ("id" or "id_F" with a faction
// letter) or an item amount.
void GrantEntry(Context& context, Account& account, const std::string& id, double amount,
                ItemChange& change, Gains& gains) {
    // The tests run from the most specific meaning to the loosest: hero kind, piece with a
    // faction, plain piece, and at last an ordinary item. For heroes and pieces the amount is cut
    // to a whole number and each one becomes its own record, so 2.9 grants two.
    if (IsHeroKind(context.server, id)) {
        for (int i = 0; i < static_cast<int>(amount); ++i) GrantHero(context, account, id, gains);
        return;
    }
    // Splitting at the last underscore lets a kind contain underscores itself: "a_b_H" is the
    // piece "a_b" with faction 2, provided "a_b" is in the equipment table. Otherwise the whole id
    // is tried as a piece below.
    const auto underscore = id.rfind('_');
    if (underscore != std::string::npos && IsPiece(context.server, id.substr(0, underscore))) {
        const std::string letter = id.substr(underscore + 1);
        // A suffix that is not a faction letter still grants the piece, but without a faction.
        int faction = -1;
        for (std::size_t f = 0; f < kFactionLetters.size(); ++f)
            if (kFactionLetters[f] == letter) faction = static_cast<int>(f);
        for (int i = 0; i < static_cast<int>(amount); ++i)
            GrantPiece(context, account, id.substr(0, underscore), faction, gains);
        return;
    }
    if (IsPiece(context.server, id)) {
        for (int i = 0; i < static_cast<int>(amount); ++i)
            GrantPiece(context, account, id, -1, gains);
        return;
    }
    // Whatever is neither a hero nor a piece is taken as an item id, with its amount left uncut.
    change.Grant({{id, amount}});
}

// An empty race takes in each kind of the table; otherwise the row's "race" must match exactly.
std::vector<std::string> HeroKinds(const Server& server, std::string_view race = {}) {
    std::vector<std::string> kinds;
    for (const auto& row : ConfigRows(server, "FollowerCharacter"))
        if (row.is_object() && (race.empty() || TextOf(row.get_object(), "race") == race))
            kinds.push_back(TextOf(row.get_object(), "followerId"));
    return kinds;
}

// Idle loot of one id for a number of seconds, as the idle run counts it and the pouch's use
// screen shows it.
double IdleAmount(Context& context, Account& account, const std::string& itemId, double seconds) {
    // The whole stage loot is worked out and one id picked from it; an item the player's stage
    // does not yield counts as 0.
    for (const auto& [id, amount] : IdleStageLoot(context.server, account, seconds))
        if (id == itemId) return amount;
    return 0;
}

// Uses one request's worth of an item: pays, then grants by the item's kind. Empty on success,
// else the refusal's message.
std::string UseOne(Context& context, Account& account, const json::object& request,
                   ItemChange& change, Gains& gains, json::object& lost) {
    // Several refusals below come after the payment and even after some grants. The caller must
    // therefore restore the save whenever a message comes back, as Consume and ConsumeMultiple do.
    const std::string itemId = TextOf(request, "itemId");
    const int quantity = static_cast<int>(IntOf(request, "quantity"));
    const auto* row = ConfigRow(context.server, "ConsumableItemConfig", "itemId", itemId);
    if (!row) return "ITEM_NOT_USABLE";
    // Checked before the payment, as a negative quantity would turn the cost into a negative
    // amount.
    if (quantity <= 0) return "QUANTITY_INVALID";
    const std::string type = TextOf(*row, "typeConsumableItem");
    // A "requireQuantity" of 60 with a quantity of 2 costs 120 of the item. Missing or smaller
    // values count as 1, so a use always costs something.
    const double perUse = std::max<double>(1, NumberOf(*row, "requireQuantity", 1));
    const std::string detail = TextOf(*row, "rewardDetail");
    // Choice chests spend one chest per chosen reward; the others `requireQuantity` per use.
    if (!change.Pay({{itemId, perUse * quantity}})) return "STRING_NOT_ENOUGH_RESOURCES";
    // Read after the payment: the answer carries the amount ItemAmount reports then, not the
    // number spent. In a batch, a later entry for the same item overwrites the earlier figure.
    lost[itemId] = ItemAmount(account, itemId);
    if (type == "IdleReward") {
        // The detail names an item and a number of hours: "gold-2" used three times asks for 2 *
        // 3600 * 3 = 21600 seconds of idle loot, worked out in one go.
        const auto parts = Split(detail, '-');
        if (parts.size() == 2)
            change.Grant({{parts[0], IdleAmount(context, account, parts[0],
                                                std::atof(parts[1].c_str()) * 3600 * quantity)}});
    } else if (type == "UniqueHeroCard") {
        // Here the detail is the hero kind itself, so nothing is drawn.
        for (int i = 0; i < quantity; ++i) GrantHero(context, account, detail, gains);
    } else if (type == "HeroCard" || type == "HeroRandomTable") {
        // Both types draw from the whole hero table, each kind equally likely. Each use is a
        // separate draw, so the same hero can come up more than once.
        const auto kinds = HeroKinds(context.server);
        for (int i = 0; i < quantity && !kinds.empty(); ++i)
            GrantHero(context, account, Pick(context, kinds), gains);
    } else if (type == "EquipmentChest" || type == "RandomEquipmentChest" ||
               type == "RandomEquipmentGroupChest" || type == "RandomHeroShardChest") {
        // These four types share one pool, the "Relic" pieces whose range is not "Unknown", and
        // their pieces carry no faction. The pool is built once and then drawn from for each use.
        std::vector<std::string> pieces;
        for (const auto& piece : ConfigRows(context.server, "EquipmentConfigP3"))
            if (piece.is_object() && TextOf(piece.get_object(), "range") != "Unknown" &&
                TextOf(piece.get_object(), "rarity") == "Relic")
                pieces.push_back(TextOf(piece.get_object(), "equipmentId"));
        for (int i = 0; i < quantity && !pieces.empty(); ++i)
            GrantPiece(context, account, Pick(context, pieces), -1, gains);
    } else if (type == "ChoiceReward" || type == "ChoiceHeroReward") {
        // The player splits the quantity among the offered rewards. With a quantity of 3, choosing
        // 2 of one and 1 of another is accepted, and each choice multiplies the offered amount: 10
        // of an item chosen twice gives 20.
        const auto offered = ParseItems(detail);
        int chosen = 0;
        if (const auto* list = request.if_contains("rewards"); list && list->is_array())
            for (const auto& entry : list->get_array()) {
                if (!entry.is_object()) continue;
                const std::string id = TextOf(entry.get_object(), "itemId");
                const int number = static_cast<int>(NumberOf(entry.get_object(), "number"));
                const auto found = std::find_if(offered.begin(), offered.end(),
                                                [&](const auto& o) { return o.first == id; });
                // This test comes before the offer is checked, so an entry with a number of zero
                // or less is passed over even when its id is not on offer.
                if (number <= 0) continue;
                if (found == offered.end()) return "REWARD_NOT_OFFERED";
                chosen += number;
                GrantEntry(context, account, id, found->second * number, change, gains);
            }
        // Both too few and too many choices are refused. The grants are already made by then, and
        // the caller undoes them by restoring the save.
        if (chosen != quantity) return "CHOICE_DOES_NOT_MATCH";
    } else if (type == "ChooseHeroFactionChest") {
        int chosen = 0;
        if (const auto* list = request.if_contains("raceCharacters"); list && list->is_array())
            for (const auto& entry : list->get_array()) {
                if (!entry.is_object()) continue;
                const auto kinds = HeroKinds(context.server, TextOf(entry.get_object(), "race"));
                const int number = static_cast<int>(NumberOf(entry.get_object(), "quantity"));
                // Only heroes that could be drawn are counted. A race without kinds adds nothing
                // to the count, so the comparison with the quantity below refuses the request.
                for (int i = 0; i < number && !kinds.empty(); ++i, ++chosen)
                    GrantHero(context, account, Pick(context, kinds), gains);
            }
        if (chosen != quantity) return "CHOICE_DOES_NOT_MATCH";
    } else if (type == "ChooseHeroEquipmentChest") {
        const auto* list = request.if_contains("rewards");
        if (!list || !list->is_array() || list->get_array().empty() ||
            !list->get_array()[0].is_object())
            return "CHOICE_DOES_NOT_MATCH";
        GrantEntry(context, account, TextOf(list->get_array()[0].get_object(), "itemId"), 1, change,
                   gains);
    } else if (type == "RandomHeroChest") {
        const auto offered = ParseItems(detail);
        // Each use draws one entry of the offer, all equally likely, and grants it with the amount
        // listed beside it.
        for (int i = 0; i < quantity && !offered.empty(); ++i) {
            const auto& [id, amount] = Pick(context, offered);
            GrantEntry(context, account, id, amount, change, gains);
        }
    } else if (type == "Material") {
        // Nothing is drawn here: each listed item is granted, its amount multiplied by the
        // quantity, so 5 of a material used three times gives 15.
        const auto gain = ParseItems(detail);
        for (const auto& [id, amount] : gain) change.Grant({{id, amount * quantity}});
    } else {
        // A type without a branch is found out only after the payment, which the caller then takes
        // back.
        return "ITEM_NOT_USABLE";
    }
    return {};
}

// The gains are moved into the answer, so they are used up by this call.
HttpResponse Answer(Context& context, const ItemChange& change, Gains& gains, json::object lost) {
    json::object members;
    // Must run before the next step, which expects "rewards" to be an object already.
    change.WriteTo(members);
    // What was granted lists the pieces too, by their kind, as the reward popup shows them.
    json::object& rewards = members["rewards"].as_object();
    // Counting has to come before the pieces are moved out further down. It also has to end before
    // new members are added, because growing the object can invalidate the reference to "rewards".
    for (const auto& [id, piece] : gains.pieces) {
        const std::string kind = TextOf(piece.as_object(), "equipmentId");
        // Pieces are keyed by id in the gains but by kind here, so two pieces of one kind show as
        // 2.
        rewards[kind] = IntOf(rewards, kind) + 1;
    }
    members["rewardHeroes"] = std::move(gains.heroes);
    members["rewardEquipments"] = std::move(gains.pieces);
    members["lostItems"] = std::move(lost);
    context.Changed();
    return Ok(context, std::move(members));
}

HttpResponse Consume(Context& context) {
    Account& account = context.Player();
    // Work on a copy, so that a refused use leaves the save untouched.
    const json::object before = account.save;
    ItemChange change(account);
    Gains gains;
    json::object lost;
    const std::string refused = UseOne(context, account, context.Body(), change, gains, lost);
    if (!refused.empty()) {
        // This puts back items, heroes, pieces and library entries together, since they all live
        // in the save. Random draws already made are not taken back, so a refused use can still
        // shift what a seeded run draws next.
        account.save = before;
        return Refuse(400, kItemNotUsable, refused);
    }
    return Answer(context, change, gains, std::move(lost));
}

// The batch succeeds or fails as a whole: if the third entry is refused, the first two are undone
// as well. One ItemChange and one Gains run through the entries, so the player gets a single
// answer for all of them.
HttpResponse ConsumeMultiple(Context& context) {
    Account& account = context.Player();
    const json::object before = account.save;
    ItemChange change(account);
    Gains gains;
    json::object lost;
    const auto* list = context.Body().if_contains("consumedItems");
    if (!list || !list->is_array() || list->get_array().empty())
        return Refuse(400, kItemNotUsable, "NOTHING_TO_USE");
    // Entries are used in the order sent, and the first refusal ends the loop with its own
    // message.
    for (const auto& entry : list->get_array()) {
        const std::string refused =
            entry.is_object() ? UseOne(context, account, entry.get_object(), change, gains, lost)
                              : std::string("ITEM_NOT_USABLE");
        if (!refused.empty()) {
            account.save = before;
            return Refuse(400, kItemNotUsable, refused);
        }
    }
    return Answer(context, change, gains, std::move(lost));
}

// ---- Artifacts ---------------------------------------------------------------------------------

int SlotsAt(const Server& server, std::int64_t level) {
    // The table is searched by text, hence the conversion. A level without a row has no slots.
    const auto* row = ConfigRow(server, "ArtifactLevelUpConfig", "level", std::to_string(level));
    return row ? static_cast<int>(IntOf(*row, "slot")) : 0;
}

// "heroIds" is the complete new list, not a list of changes. The link is kept on both sides, in
// the artifact's "heroes" and in each hero's "artifactId", and the two must be changed together.
// No copy of the save is taken here, so the checks come before the first write.
HttpResponse ChangeArtifact(Context& context) {
    Account& account = context.Player();
    json::object* artifact = Artifact(account, TextOf(context.Body(), "artifactId"));
    if (!artifact) return Refuse(400, kNoSuchArtifact, "ARTIFACT_NOT_FOUND");
    const auto heroes = TextList(context.Body(), "heroIds");
    if (static_cast<std::int64_t>(heroes.size()) > IntOf(*artifact, "totalSlot"))
        return Refuse(400, kNoSuchArtifact, "ARTIFACT_NO_FREE_SLOT");
    // The loops below use the heroes of this list without testing for null, which relies on this
    // check.
    for (const auto& id : heroes)
        if (!FindHero(account, id)) return Refuse(400, kNoSuchHero, "HERO_NOT_FOUND");
    const std::string own = TextOf(*artifact, "id");
    // Taken before anything is written, because both the removed heroes and the newcomers are
    // worked out against the old list.
    const auto before = TextList(*artifact, "heroes");
    std::vector<std::string> removed;
    for (const auto& id : before)
        if (std::find(heroes.begin(), heroes.end(), id) == heroes.end()) removed.push_back(id);
    // A hero coming from another artifact leaves it; when it takes the place of a hero taken
    // off this one, that hero takes its place there: a swap exchanges the two blessings.
    std::size_t next = 0;
    for (const auto& id : heroes) {
        // A hero who was already on this artifact keeps the place and takes no part in the swaps.
        if (std::find(before.begin(), before.end(), id) != before.end()) continue;
        auto* hero = FindHero(account, id);
        const std::string former = TextOf(*hero, "artifactId");
        // No other artifact is involved when the hero had none, was already marked with this one,
        // or names one the save no longer has.
        json::object* other = former.empty() || former == own ? nullptr : Artifact(account, former);
        if (other) {
            // Suppose A holds x, B holds y, and the request sets A to y. Then x is in the removed
            // list and takes y's position in B, so B ends with x and A with y.
            auto list = TextList(*other, "heroes");
            auto at = std::find(list.begin(), list.end(), id);
            if (next < removed.size()) {
                if (at != list.end()) *at = removed[next];
                (*FindHero(account, removed[next]))["artifactId"] = former;
                ++next;
            } else if (at != list.end()) {
                // With no removed hero left to swap in, the newcomer's old place simply becomes
                // free.
                list.erase(at);
            }
            (*other)["heroes"] = ToArray(list);
        }
    }
    // The first `next` removed heroes found a place on another artifact; the rest end up with
    // none.
    for (std::size_t i = next; i < removed.size(); ++i)
        if (auto* hero = FindHero(account, removed[i])) (*hero)["artifactId"] = "";
    // Done last, because the swap loop needs each newcomer's old "artifactId" to find the artifact
    // being left.
    for (const auto& id : heroes) (*FindHero(account, id))["artifactId"] = own;
    (*artifact)["heroes"] = ToArray(heroes);
    context.Changed();
    return Ok(context, {{"artifact", *artifact}});
}

// The "artifactId" in the request is the player's own artifact, a key in the save. The member of
// the same name inside that record is its kind, which leads to the configuration row.
HttpResponse LevelUpArtifact(Context& context) {
    Account& account = context.Player();
    json::object* artifact = Artifact(account, TextOf(context.Body(), "artifactId"));
    if (!artifact) return Refuse(400, kNoSuchArtifact, "ARTIFACT_NOT_FOUND");
    const std::int64_t level = IntOf(*artifact, "level");
    // The client must name the next level. At level 4 a request for 5 works once; if it is sent
    // again, the artifact is at 5 and 6 is expected, so the player does not pay twice.
    if (IntOf(context.Body(), "newLevel") != level + 1)
        return Refuse(400, kMaxLevel, "ARTIFACT_LEVEL_MISMATCH");
    const auto* config =
        ConfigRow(context.server, "ArtifactConfig", "artifactId", TextOf(*artifact, "artifactId"));
    if (!config || level >= IntOf(*config, "maxLevel"))
        return Refuse(400, kMaxLevel, "ARTIFACT_MAX_LEVEL");
    // The cost stands in the row of the level being reached: going from 4 to 5 reads row "5".
    const auto* row =
        ConfigRow(context.server, "ArtifactLevelUpConfig", "level", std::to_string(level + 1));
    if (!row) return Refuse(400, kMaxLevel, "ARTIFACT_MAX_LEVEL");
    ItemList cost = ParseItems(TextOf(*row, "resource"));
    for (auto& [id, amount] : cost)
        if (id == kFragment) id = TextOf(*config, "fragmentId");
    ItemChange change(account);
    // The payment is the last step that can refuse, so an artifact is not raised without being
    // paid for. The slot count is then set from the new level's row, not added to the old one.
    if (!change.Pay(cost)) return RefuseNotEnough();
    (*artifact)["level"] = level + 1;
    (*artifact)["totalSlot"] = SlotsAt(context.server, level + 1);
    json::object members;
    change.WriteTo(members);
    members["artifact"] = *artifact;
    context.Changed();
    return Ok(context, std::move(members));
}

HttpResponse SellFragment(Context& context) {
    Account& account = context.Player();
    const std::string fragment = TextOf(context.Body(), "fragmentId");
    const double amount = NumberOf(context.Body(), "amount");
    if (amount < 1) return Refuse(400, kItemNotUsable, "QUANTITY_INVALID");
    // Looking the item up by "fragmentId" limits the sale to fragments that belong to an artifact.
    const auto* config = ConfigRow(context.server, "ArtifactConfig", "fragmentId", fragment);
    if (!config) return Refuse(400, kNoSuchArtifact, "ARTIFACT_NOT_FOUND");
    const auto& constants = ConfigRows(context.server, "ArtifactConstantConfig");
    // The price per fragment comes from the first row of the constants, and may name several
    // items.
    const ItemList price =
        constants.empty() || !constants[0].is_object()
            ? ItemList{}
            : ParseItems(TextOf(constants[0].get_object(), "artifactFragmentPrice"));
    ItemChange change(account);
    if (!change.Pay({{fragment, amount}})) return RefuseNotEnough();
    // Each listed item is paid out per fragment: a price of 20 for 5 fragments gives 100.
    for (const auto& [id, each] : price) change.Grant({{id, each * amount}});
    json::object members;
    change.WriteTo(members);
    context.Changed();
    return Ok(context, std::move(members));
}

// ---- Signature weapons -------------------------------------------------------------------------

std::string RaceLetter(std::string_view followerId) {
    // The race letter is the second character of the id, so "xB07" gives "B". Shorter ids give an
    // empty text.
    return followerId.size() > 1 ? std::string(followerId.substr(1, 1)) : std::string();
}

// The price of reaching `level` (0: the activation), "{race}" filled in.
ItemList SignaturePrice(const Server& server, std::int64_t level, std::string_view followerId) {
    const auto* row =
        ConfigRow(server, "SignatureSystemLevelUpConfig", "level", std::to_string(level));
    if (!row) return {};
    std::string text = TextOf(*row, "price");
    // The first placeholder is replaced, and 6 is the length of "{race}". For the hero "xB07",
    // "stone{race}" becomes "stoneB" before the price is parsed.
    if (const auto at = text.find("{race}"); at != std::string::npos)
        text.replace(at, 6, RaceLetter(followerId));
    return ParseItems(text);
}

// The setting lists races and their highest level, with entries separated by semicolons: in
// "M,B-20;T-30" the race "T" reaches 30. The first entry whose part before the dash contains the
// race wins. The result 0 rules out any raise, since LevelUpSignature asks for at least one step.
std::int64_t SignatureMax(const Server& server, std::string_view followerId) {
    const auto* kind = ConfigRow(server, "FollowerCharacter", "followerId", followerId);
    const auto& constants = ConfigRows(server, "SignatureSystemConstantConfig");
    if (!kind || constants.empty() || !constants[0].is_object()) return 0;
    const std::string race = TextOf(*kind, "race");
    for (const auto& entry : Split(TextOf(constants[0].get_object(), "signatureMaxLevel"), ';')) {
        const auto dash = entry.find('-');
        if (dash != std::string::npos && entry.substr(0, dash).find(race) != std::string::npos)
            return std::atoi(entry.substr(dash + 1).c_str());
    }
    return 0;
}

HttpResponse ActivateSignature(Context& context) {
    Account& account = context.Player();
    json::object* hero = FindHero(account, TextOf(context.Body(), "heroId"));
    if (!hero) return Refuse(400, kNoSuchHero, "HERO_NOT_FOUND");
    // The request names both the hero and the weapon, and the two must belong together.
    auto* weapon = hero->if_contains("signature");
    if (!weapon || !weapon->is_object() ||
        TextOf(weapon->get_object(), "id") != TextOf(context.Body(), "signatureId"))
        return Refuse(400, kItemNotUsable, "SIGNATURE_NOT_FOUND");
    // Tested before the payment, so a repeated request does not charge for the activation again.
    if (BoolOf(weapon->get_object(), "active"))
        return Refuse(400, kItemNotUsable, "SIGNATURE_ALREADY_ACTIVE");
    ItemChange change(account);
    // The activation is priced by the level 0 row. It switches the weapon on but leaves its level
    // alone.
    if (!change.Pay(SignaturePrice(context.server, 0, TextOf(*hero, "followerId"))))
        return RefuseNotEnough();
    weapon->get_object()["active"] = true;
    json::object signature{{"heroId", TextOf(*hero, "id")},
                           {"signatureId", TextOf(weapon->get_object(), "id")},
                           {"level", IntOf(weapon->get_object(), "level")},
                           {"isUnlock", true}};
    // The item changes are written into the signature object itself, unlike the artifact answers,
    // where they stand beside the artifact.
    change.WriteTo(signature);
    context.Changed();
    return Ok(context, {{"signature", std::move(signature)}});
}

HttpResponse LevelUpSignature(Context& context) {
    Account& account = context.Player();
    json::object* hero = FindHero(account, TextOf(context.Body(), "heroId"));
    if (!hero) return Refuse(400, kNoSuchHero, "HERO_NOT_FOUND");
    auto* weapon = hero->if_contains("signature");
    if (!weapon || !weapon->is_object() || !BoolOf(weapon->get_object(), "active") ||
        TextOf(weapon->get_object(), "id") != TextOf(context.Body(), "signatureId"))
        return Refuse(400, kItemNotUsable, "SIGNATURE_NOT_ACTIVE");
    const std::int64_t level = IntOf(weapon->get_object(), "level");
    // A missing "levelAmount", or one below 1, counts as a single level.
    const std::int64_t steps = std::max<std::int64_t>(1, IntOf(context.Body(), "levelAmount", 1));
    const std::string followerId = TextOf(*hero, "followerId");
    // A jump past the limit is refused whole, not shortened: from level 8, three steps reach 11
    // and fail against a maximum of 10.
    if (level + steps > SignatureMax(context.server, followerId))
        return Refuse(400, kMaxLevel, "SIGNATURE_MAX_LEVEL");
    ItemList cost;
    // Each level passed is paid for by its own row: from level 3, two steps collect rows 4 and 5.
    // Prices are appended rather than merged, so an item can appear in the cost more than once.
    for (std::int64_t l = level + 1; l <= level + steps; ++l)
        for (const auto& entry : SignaturePrice(context.server, l, followerId))
            cost.push_back(entry);
    ItemChange change(account);
    // One payment covers the whole jump, so there is no stop at a level in between when the player
    // cannot afford the rest.
    if (!change.Pay(cost)) return RefuseNotEnough();
    weapon->get_object()["level"] = level + steps;
    json::object signature{{"heroId", TextOf(*hero, "id")},
                           {"signatureId", TextOf(weapon->get_object(), "id")},
                           {"newLevel", level + steps}};
    change.WriteTo(signature);
    context.Changed();
    return Ok(context, {{"signature", std::move(signature)}});
}

// ---- Roster and bag capacity -------------------------------------------------------------------

// The price of the hero-slot purchase made after `bought` others, as the roster's table sets it:
// the base price, raised by a step every `expandTime` purchases, up to `maxPrice`.
ItemList HeroSlotPrice(const json::object& roster, std::int64_t bought) {
    const ItemList base = ParseItems(TextOf(roster, "price"));
    const ItemList rise = ParseItems(TextOf(roster, "priceIncrease"));
    // An empty result tells Expand that the price is not configured.
    if (base.empty()) return {};
    const std::int64_t every = IntOf(roster, "expandTime");
    // Whole division makes the price rise in blocks. With a base of 100, a rise of 50 and an
    // "expandTime" of 5, purchases after 0 to 4 others cost 100 and the one after 12 others costs
    // 100 + 2 * 50 = 200. An "expandTime" of 0 would divide by zero, so the price then stays at
    // the base.
    const std::int64_t steps = every == 0 ? 0 : bought / every;
    const double step = rise.empty() ? 0 : std::trunc(rise.front().second);
    const double price = std::trunc(base.front().second) + static_cast<double>(steps) * step;
    // The cap applies to the finished price: with the same figures and a "maxPrice" of 300, the
    // purchase after 25 others comes to 350 and costs 300.
    const auto most = static_cast<double>(IntOf(roster, "maxPrice"));
    return {{base.front().first, price < most ? price : most}};
}

HttpResponse Expand(Context& context) {
    Account& account = context.Player();
    if (TextOf(context.Body(), "inventoryType") != "Character")
        return Refuse(400, kItemNotUsable, "INVENTORY_NOT_EXPANDABLE");
    const auto& constants = ConfigRows(context.server, "GameplayConfig");
    const auto& rosters = ConfigRows(context.server, "RosterConstant");
    if (constants.empty() || !constants[0].is_object() || rosters.empty() ||
        !rosters[0].is_object())
        return Refuse(400, kItemNotUsable, "NO_CONFIGURATION");
    const auto& gameplay = constants[0].get_object();
    // Slots come in steps of the size `costLimitChar` names; each step is one purchase.
    const auto parts = Split(TextOf(gameplay, "costLimitChar"), '-');
    // The third part of the setting is the number of slots in one step, with 5 used when there are
    // fewer parts.
    const double each = parts.size() > 2 ? std::atof(parts[2].c_str()) : 5;
    const std::int64_t slots = IntOf(context.Body(), "slotExpand");
    // A step size of zero or less gives no steps, which the check below refuses, and the division
    // is avoided.
    const auto steps = static_cast<std::int64_t>(each > 0 ? slots / each : 0);
    json::object& inventory = Inventory(account);
    const std::int64_t bought = IntOf(inventory, "timeBuySlotChar");
    // The limit counts purchases, not slots. With 8 made and a limit of 10, two more steps pass
    // and three are refused.
    if (steps < 1 || bought + steps > IntOf(gameplay, "buyLimitCharInventory"))
        return Refuse(400, kItemNotUsable, "EXPAND_LIMIT");
    std::string currency;
    double total = 0;
    // Each step is priced by its own place in the series, as the price can rise within one
    // request. With a base of 100 rising by 50 every 5 purchases, two steps after 4 others cost
    // 100 + 150 = 250.
    for (std::int64_t step = 0; step < steps; ++step) {
        const ItemList price = HeroSlotPrice(rosters[0].get_object(), bought + step);
        if (price.empty()) return Refuse(400, kItemNotUsable, "NO_CONFIGURATION");
        // Overwritten on each pass with the same value, because the steps all read their currency
        // from the same roster row.
        currency = price.front().first;
        total += price.front().second;
    }
    ItemChange change(account);
    // The total is paid at once and the counters move afterwards, so a player who cannot pay keeps
    // the old price position.
    if (!change.Pay({{currency, total}})) return RefuseNotEnough();
    inventory["timeBuySlotChar"] = bought + steps;
    inventory["maxSlotChar"] =
        IntOf(inventory, "maxSlotChar", IntOf(gameplay, "defaultLimitChar")) + slots;
    context.Changed();
    return Ok(context, {{"lostItem", {{currency, ItemAmount(account, currency)}}},
                        {"maxSlot", inventory["maxSlotChar"]},
                        {"timeBuySlotChar", inventory["timeBuySlotChar"]}});
}

}  // namespace

// The handlers begin by taking the player from the context, which is why the routes are registered
// with session access.
void RegisterItemRoutes(Router& router) {
    router.Post(GameRoute("/item/consume"), Access::Session, Consume);
    router.Post(GameRoute("/item/consume-multiple"), Access::Session, ConsumeMultiple);
    router.Post(GameRoute("/artifact/change"), Access::Session, ChangeArtifact);
    router.Post(GameRoute("/artifact/level-up"), Access::Session, LevelUpArtifact);
    router.Post(GameRoute("/artifact/sell-fragment"), Access::Session, SellFragment);
    router.Post(GameRoute("/signature-system/active"), Access::Session, ActivateSignature);
    router.Post(GameRoute("/signature-system/level-up"), Access::Session, LevelUpSignature);
    router.Post(GameRoute("/inventory/expand"), Access::Session, Expand);
}

}  // namespace Velkar::Sandbox
