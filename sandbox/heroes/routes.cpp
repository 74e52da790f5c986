// Owned heroes: level-ups, locks, star-upgrade merges, the hero library reward and the main
// formation.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "sandbox/campaign/grand_routes.h"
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

// These codes travel in the refusal beside the HTTP status. HeroNotFound goes out with 404 from
// the level-up and lock routes but with 400 from the library and formation routes, so the status
// alone does not identify it.
constexpr int HeroNotFound = 4101;
constexpr int HeroMaxLevel = 4102;
constexpr int MergeRefused = 4103;

// What a base hero must consume for one star step: exactly quantity materials, each with
// starRequire stars. With sameId they must share the base's followerId, otherwise only its race
// letter.
struct Requirement {
    bool sameId = true;
    int starRequire = 0;
    int quantity = 0;
};

// The few configuration tables the hero routes apply, read once from the served content.
struct HeroTables {
    // Keyed by the level reached: the row for level 5 is the price of going from 4 to 5.
    std::map<int, ItemList> levelCost;
    std::vector<int> maxLevelByStar;  // position star - 1
    // Both requirement maps are keyed by the star the base will have after the merge, not by the
    // one it has now.
    std::map<int, Requirement> upgrade;
    std::map<int, Requirement> specialUpgrade;
    std::map<std::string, std::string> raceOf;
    ItemList libraryReward;
};

// A missing or non-array table gives an empty map, and CheckMerge then refuses because it finds no
// row. When two rows name the same star, the later one wins.
std::map<int, Requirement> ReadRequirements(const json::object& doc, std::string_view table) {
    std::map<int, Requirement> rows;
    const auto* list = doc.if_contains(table);
    if (list == nullptr || !list->is_array()) return rows;
    for (const auto& entry : list->get_array()) {
        if (!entry.is_object()) continue;
        const json::object& row = entry.get_object();
        // Only the texts "SameRace" and "1" relax the rule to a shared race letter; a row with
        // another typeRequire asks for the same followerId.
        rows[static_cast<int>(IntOf(row, "star"))] = {
            TextOf(row, "typeRequire") != "SameRace" && TextOf(row, "typeRequire") != "1",
            static_cast<int>(IntOf(row, "starRequire")),
            static_cast<int>(IntOf(row, "quantityRequire"))};
    }
    return rows;
}

// Builds the tables on the first call for a server and returns the cached copy afterwards. A
// filled entry is not replaced or erased, so the returned reference stays valid after the lock is
// released, and content that changes later is not picked up.
const HeroTables& Tables(const Server& server) {
    static std::mutex guard;
    static std::map<const Server*, std::shared_ptr<HeroTables>> cache;
    // Held through the whole build, so a second caller waits for the filled tables instead of
    // reading them half made.
    const std::lock_guard lock(guard);
    auto& held = cache[&server];
    if (held) return *held;
    held = std::make_shared<HeroTables>();
    const auto document = server.GetContent().Object("config/ALL_CONFIG.json");
    const json::object& doc = *document;
    // Null when the table is absent or not an array. The matching member then stays empty, which
    // for LevelLimit means a maximum level of 1.
    const auto rowsOf = [&](std::string_view table) -> const json::array* {
        const auto* list = doc.if_contains(table);
        return list != nullptr && list->is_array() ? &list->get_array() : nullptr;
    };
    if (const auto* rows = rowsOf("LevelUpCost")) {
        for (const auto& row : *rows) {
            if (row.is_object())
                held->levelCost[static_cast<int>(IntOf(row.get_object(), "level"))] =
                    ParseItems(TextOf(row.get_object(), "cost"));
        }
    }
    // The star comes from a row's position and not from a field, so the rows must stand in star
    // order, starting at star 1.
    if (const auto* rows = rowsOf("LevelLimit")) {
        for (const auto& row : *rows) {
            if (row.is_object())
                held->maxLevelByStar.push_back(
                    static_cast<int>(IntOf(row.get_object(), "maxLevel")));
        }
    }
    if (const auto* rows = rowsOf("FollowerCharacter")) {
        for (const auto& row : *rows) {
            if (row.is_object())
                held->raceOf[TextOf(row.get_object(), "followerId")] =
                    TextOf(row.get_object(), "race");
        }
    }
    // Only the first row of this table is read.
    if (const auto* rows = rowsOf("FeatureConstant");
        rows && !rows->empty() && rows->front().is_object()) {
        held->libraryReward = ParseItems(TextOf(rows->front().get_object(), "libraryReward"));
    }
    held->upgrade = ReadRequirements(doc, "StarUpgradeConfig");
    held->specialUpgrade = ReadRequirements(doc, "SpecialStarUpgradeConfig");
    return *held;
}

// Star 3 reads position 2. A star outside the table yields 1, so a hero already at level 1 cannot
// be levelled.
int MaxLevel(const HeroTables& tables, int star) {
    if (star <= 0 || star > static_cast<int>(tables.maxLevelByStar.size())) return 1;
    return tables.maxLevelByStar[star - 1];
}

// What levelling a hero from level `from` to `to` costs: the rows of every level reached.
ItemList LevelCosts(const HeroTables& tables, int from, int to) {
    // Going from 3 to 5 collects the rows for 4 and 5; with from equal to to the list is empty.
    // Levels without a row add nothing, and an item found in several rows is listed once per row,
    // not summed.
    ItemList total;
    for (int level = from + 1; level <= to; ++level) {
        if (const auto row = tables.levelCost.find(level); row != tables.levelCost.end())
            total.insert(total.end(), row->second.begin(), row->second.end());
    }
    return total;
}

// Serves two kinds of hero: those FindHero knows and the main character, which is tried only when
// that lookup fails. Both paths write the new level only after Pay succeeds, so a refused payment
// leaves the level as it was.
HttpResponse LevelUp(Context& context) {
    Account& account = context.Player();
    const HeroTables& tables = Tables(context.server);
    const json::object& body = context.Body();
    const std::string id(TextOf(body, "characterCardId"));
    json::object* hero = FindHero(account, id);
    const auto amount = static_cast<int>(IntOf(body, "levelAmount"));
    if (amount < 1) return Refuse(400, ErrorCode::BadRequest, "levelAmount must be at least 1");
    // The main character answers to its configuration id and keeps its level in its own record.
    if (hero == nullptr && !id.empty() &&
        id == TextOf(ConfigConstant(context.server, "MainCharacter"), "id")) {
        json::object& main = ObjectAt(ObjectAt(account.save, "inventory"), "mainCharacter");
        const auto level = static_cast<int>(IntOf(main, "level", 1));
        // The same ItemChange takes the payment and later fills the response through WriteTo, so
        // it has to live until the members are complete.
        ItemChange items(account);
        if (!items.Pay(LevelCosts(tables, level, level + amount))) return RefuseNotEnough();
        main["level"] = level + amount;
        context.Changed();
        CountQuestActivity(context.server, account, "LevelUpHero", amount);
        json::object members{{"characterCardId", id}, {"newLevel", level + amount}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    if (hero == nullptr) return Refuse(404, HeroNotFound, "STRING_HERO_NOT_FOUND");
    const auto level = static_cast<int>(IntOf(*hero, "level", 1));
    // The limit is tested against the final level, so a request is taken whole or not at all: with
    // a limit of 40, a level 38 hero is refused an amount of 3 and stays at 38.
    const int target = level + amount;
    if (target > MaxLevel(tables, static_cast<int>(IntOf(*hero, "star", 1))))
        return Refuse(400, HeroMaxLevel, "STRING_MAX_LV");
    ItemChange items(account);
    if (!items.Pay(LevelCosts(tables, level, target))) return RefuseNotEnough();
    (*hero)["level"] = target;
    context.Changed();
    CountQuestActivity(context.server, account, "LevelUpHero", amount);
    json::object members{{"characterCardId", TextOf(*hero, "id")}, {"newLevel", target}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The flag stored here is the one CheckMerge reads before it lets a hero be consumed. It does not
// stop a hero from being the base of a merge.
HttpResponse ChangeLock(Context& context) {
    Account& account = context.Player();
    json::object* hero = FindHero(account, TextOf(context.Body(), "heroId"));
    if (hero == nullptr) return Refuse(404, HeroNotFound, "STRING_HERO_NOT_FOUND");
    (*hero)["locked"] = BoolOf(context.Body(), "locked");
    context.Changed();
    return Ok(context);
}

// The second character of a followerId stands for the race. An id too short to have one gives a
// null character, which IsSpecial does not count as special.
char RaceLetter(const std::string& followerId) {
    return followerId.size() > 1 ? followerId[1] : '\0';
}

// Decides which requirement map CheckMerge applies to a base hero.
bool IsSpecial(const std::string& followerId) {
    const char race = RaceLetter(followerId);
    return race == 'I' || race == 'T';
}

// A material's place in a formation goes to its base when the base is not there yet, and is
// emptied otherwise.
void ReplaceInFormations(Account& account, const std::string& material, const std::string& base) {
    for (json::array* list : Formations(account)) {
        // Looked up once, before a slot changes. For base a and material b, [b, c] becomes [a, c],
        // while [a, b] becomes [a, ""]. With two materials in one list, the first call puts the
        // base in and the second call then empties the other slot.
        const bool hasBase = std::any_of(list->begin(), list->end(), [&](const json::value& v) {
            return v.is_string() && v.get_string() == base;
        });
        for (auto& slot : *list) {
            if (slot.is_string() && slot.get_string() == material) slot = hasBase ? "" : base;
        }
    }
}

// One requested merge, held as ids only; the hero records are looked up again at each step that
// needs them.
struct Merge {
    std::string base;
    std::vector<std::string> materials;
};

// Needs a base and at least one material, and either material key may be blank. The number of
// materials is judged later, in CheckMerge, against the requirement row.
std::optional<Merge> ReadMerge(const json::object& entry) {
    Merge merge{TextOf(entry, "mainHeroId"), {}};
    for (const char* key : {"firstHeroMaterialId", "secondHeroMaterialId"}) {
        if (std::string id = TextOf(entry, key); !id.empty()) merge.materials.push_back(id);
    }
    if (merge.base.empty() || merge.materials.empty()) return std::nullopt;
    return merge;
}

// Checks one merge against the requirement table; an empty text means it may go ahead.
std::string CheckMerge(Account& account, const HeroTables& tables, const Merge& merge,
                       std::set<std::string>& used) {
    // The used set is shared by the merges of one request, so a hero can take part only once,
    // whether as base or as material. Ids may be left in it by a failed check, which does not
    // matter because the caller then gives up the whole request.
    json::object* base = FindHero(account, merge.base);
    if (base == nullptr || used.contains(merge.base)) return "unknown or repeated base";
    const std::string baseKind = TextOf(*base, "followerId");
    const auto star = static_cast<int>(IntOf(*base, "star"));
    const auto& table = IsSpecial(baseKind) ? tables.specialUpgrade : tables.upgrade;
    // A base with 4 stars is judged by row 5. Where that row does not exist, the hero cannot be
    // raised further.
    const auto row = table.find(star + 1);
    if (row == table.end()) return "no requirement for the next star";
    if (static_cast<int>(merge.materials.size()) != row->second.quantity)
        return "wrong number of materials";
    // The base is entered before its materials are looked at, so a merge that names its base as a
    // material is refused as a repeat.
    used.insert(merge.base);
    for (const std::string& id : merge.materials) {
        json::object* material = FindHero(account, id);
        if (material == nullptr || used.contains(id)) return "unknown or repeated material";
        used.insert(id);
        if (BoolOf(*material, "locked")) return "a locked hero cannot be consumed";
        if (IntOf(*material, "star") != row->second.starRequire) return "material of another star";
        const std::string kind = TextOf(*material, "followerId");
        // Under the race rule the ids xA1 and xA7 match, as both have A in second place; under the
        // sameId rule they do not.
        if (row->second.sameId ? kind != baseKind : RaceLetter(kind) != RaceLetter(baseKind))
            return "material of another kind";
    }
    return {};
}

// Works in phases: parse the entries, check the merges, and only then change the account. One bad
// entry therefore refuses the whole request before a hero is consumed or an item granted.
HttpResponse MergeHeroes(Context& context, const std::vector<json::object>& entries) {
    Account& account = context.Player();
    const HeroTables& tables = Tables(context.server);
    std::vector<Merge> merges;
    for (const json::object& entry : entries) {
        auto merge = ReadMerge(entry);
        if (!merge) return Refuse(400, MergeRefused, "STRING_STAR_UPGRADE_CANT_USE");
        merges.push_back(std::move(*merge));
    }
    if (merges.empty()) return Refuse(400, MergeRefused, "STRING_STAR_UPGRADE_CANT_USE");
    std::set<std::string> used;
    for (const Merge& merge : merges) {
        if (const std::string why = CheckMerge(account, tables, merge, used); !why.empty())
            return Refuse(400, MergeRefused, why);
    }
    // Consumed levels come back as the level-up materials they cost.
    ItemChange items(account);
    ItemList refund;
    // The levels must be read before RemoveHeroes takes the records away. A material at level 4
    // gives back the rows for 2, 3 and 4, and one at level 1 gives nothing. CheckMerge has already
    // found these ids, so the result of FindHero is used without a null test.
    for (const Merge& merge : merges) {
        for (const std::string& id : merge.materials) {
            const auto level = static_cast<int>(IntOf(*FindHero(account, id), "level", 1));
            const ItemList cost = LevelCosts(tables, 1, level);
            refund.insert(refund.end(), cost.begin(), cost.end());
        }
    }
    items.Grant(refund);
    json::array heroes;
    for (const Merge& merge : merges) {
        // Removal and formation repair belong together: without the second step a slot would go on
        // naming a hero that is no longer owned.
        RemoveHeroes(account, {merge.materials.begin(), merge.materials.end()});
        for (const std::string& id : merge.materials) ReplaceInFormations(account, id, merge.base);
        // Fetched after the removal, because erasing from the hero list can move the records that
        // remain.
        json::object& base = *FindHero(account, merge.base);
        base["star"] = IntOf(base, "star") + 1;
        // Comes after the star is raised, so the library is told the new star.
        RecordInLibrary(context.server, account, TextOf(base, "followerId"),
                        static_cast<int>(IntOf(base, "star")));
        // Stores a copy, so it has to follow the star change for the response to show the new
        // value.
        heroes.push_back(base);
    }
    context.Changed();
    json::object members{{"heroes", std::move(heroes)}, {"isSuccess", true}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// A hero qualifies by being owned now or by having a library entry, so one that was consumed after
// it was recorded can still be claimed. The reward is the same list for each hero and is paid once
// per followerId.
HttpResponse ClaimLibrary(Context& context) {
    Account& account = context.Player();
    const std::string followerId = TextOf(context.Body(), "characterId");
    const bool owned =
        std::any_of(Heroes(account).begin(), Heroes(account).end(), [&](const json::value& hero) {
            return hero.is_object() && TextOf(hero.get_object(), "followerId") == followerId;
        });
    json::object& entries = ObjectAt(ObjectAt(account.save, "library"), "unlockedCharacters");
    if (!entries.contains(followerId) && !owned)
        return Refuse(400, HeroNotFound, "STRING_HERO_NOT_FOUND");
    // An owned hero may not have an entry yet. This call has to come before the at() below, which
    // throws when the key is missing.
    RecordInLibrary(context.server, account, followerId, 0);
    json::object& entry = entries.at(followerId).as_object();
    if (BoolOf(entry, "claimedReward")) return RefuseAlreadyClaimed("STRING_CLAIMED");
    entry["claimedReward"] = true;
    ItemChange items(account);
    const ItemList& reward = Tables(context.server).libraryReward;
    items.Grant(reward);
    json::object given;
    for (const auto& [id, amount] : reward) given[id] = amount;
    context.Changed();
    json::object members{{"itemsReward", std::move(given)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The modes that keep their team in their own record: the arena's and the tokens hunter's attack
// team, and the team last sent against each guild boss. False for any other formation.
bool SetModeFormation(Account& account, std::string_view which, std::string_view subId,
                      const json::array& formation) {
    if (which == "Pvp") {
        ObjectAt(account.save, "pvp")["attackFormation"] = formation;
    } else if (which == "TokensHunter") {
        account.Feature("tokensHunter")["attackFormation"] = formation;
    } else if (which == "GuildSoloBoss" || which == "GuildTeamBoss") {
        json::value* boss = ObjectAt(account.save, "guild")
                                .if_contains(which == "GuildSoloBoss" ? "soloBoss" : "teamBoss");
        // Still true, although nothing is stored: the name was recognised, and false would make
        // ChangeFormation file the team among the general formations.
        if (boss == nullptr || !boss->is_object()) return true;
        boss->as_object()["formations"] = formation;
    } else if (which == "TwistedBoss") {
        // Here subId selects the boss. When no bossId matches, nothing is written and the result
        // is true all the same.
        for (json::value& boss : ArrayAt(ObjectAt(account.save, "guild"), "twistedBosses"))
            if (boss.is_object() && TextOf(boss.as_object(), "bossId") == subId)
                boss.as_object()["formations"] = formation;
    } else {
        return false;
    }
    return true;
}

// Replaces one formation whole, with formationId choosing where it is stored. Apart from the grand
// level's team, the slots are checked before anything is written, so an unknown hero leaves the
// old formation in place.
HttpResponse ChangeFormation(Context& context) {
    Account& account = context.Player();
    const json::object& body = context.Body();
    const auto* formation = body.if_contains("formation");
    if (formation == nullptr || !formation->is_array())
        return Refuse(400, ErrorCode::BadRequest, "formation missing");
    const std::string which = TextOf(body, "formationId");
    // A grand level's team is its own: it may take the heroes hired on its map.
    if (which == "GrandAdventure") {
        if (!SetGrandFormation(context.server, account, TextOf(body, "subId"),
                               formation->get_array()))
            return Refuse(400, HeroNotFound, "STRING_HERO_NOT_FOUND");
        context.Changed();
        return Ok(context);
    }
    for (const auto& slot : formation->get_array()) {
        // A slot that is not a string is treated as empty. The id main00 is let through without a
        // lookup among the owned heroes.
        const std::string id = slot.is_string() ? std::string(slot.get_string()) : "";
        if (!id.empty() && id != "main00" && FindHero(account, id) == nullptr)
            return Refuse(400, HeroNotFound, "STRING_HERO_NOT_FOUND");
    }
    // The order of these branches matters: SetModeFormation both tests the name and stores the
    // team, and a name that no branch claims ends up under its own key in the general formations.
    if (which.empty() || which == "main" || which == "mainFormation") {
        account.save["formationHeroes"] = formation->get_array();
    } else if (SetModeFormation(account, which, TextOf(body, "subId"), formation->get_array())) {
        // Kept in the mode's own record, where its lobby reads it back.
    } else if (which == "Primary") {
        // The heroes shown on the player's profile.
        ObjectAt(account.save, "profile")["primaryHeroes"] = formation->get_array();
    } else {
        ObjectAt(account.Feature("heroes"), "formations")[which] = formation->get_array();
    }
    context.Changed();
    return Ok(context);
}

}  // namespace

void RegisterHeroesRoutes(Router& router) {
    router.Post(GameRoute("/hero/level-up"), Access::Session, LevelUp);
    router.Post(GameRoute("/hero/change-lock"), Access::Session, ChangeLock);
    router.Post(GameRoute("/merge-hero/auto"), Access::Session, [](Context& context) {
        // Entries that are not objects are skipped. If none remain, MergeHeroes refuses the empty
        // list.
        std::vector<json::object> entries;
        if (const auto* list = context.Body().if_contains("mergeHeroes");
            list && list->is_array()) {
            for (const auto& entry : list->get_array()) {
                if (entry.is_object()) entries.push_back(entry.get_object());
            }
        }
        return MergeHeroes(context, entries);
    });
    // A single merge is the batch case with the request body as its only entry.
    router.Post(GameRoute("/merge-hero"), Access::Session,
                [](Context& context) { return MergeHeroes(context, {context.Body()}); });
    router.Post(GameRoute("/library/claim-reward"), Access::Session, ClaimLibrary);
    router.Post(GameRoute("/user/formation/change"), Access::Session, ChangeFormation);
}

}  // namespace Velkar::Sandbox
