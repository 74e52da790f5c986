/*
 * Reads and changes the hero parts of a player's save with the help of the constant tables. Single
 * heroes are found through Heroes and FindHero, whose const forms leave the save as it is. A
 * blessed hero has two levels: LendTotemLevels ranks by the one its totem slot keeps and writes
 * the one in its record. RecordInLibrary keeps the library entry and the race score in step.
 * Formations hands out pointers into the save, while MainFormation hands out a copy, so only the
 * first can be used to edit a team.
 */
#include "sandbox/heroes/hero_tables.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

const json::object& ConfigConstant(const Server& server, std::string_view table) {
    // Static, so that the returned reference stays valid after the call when the table has no rows
    // or its first row is not an object.
    static const json::object none;
    const json::array& rows = ConfigRows(server, table);
    return !rows.empty() && rows.front().is_object() ? rows.front().get_object() : none;
}

void LendTotemLevels(const Server& server, Account& account) {
    constexpr std::size_t kMainHeroes = 5;
    json::array& slots = ArrayAt(ObjectAt(account.save, "totem"), "totemSlotList");
    // Own levels of the blessed heroes by card id. They come from the slots because a record may
    // already hold a lent level, and ranking by that would let one loan push up the next. Slots
    // with an empty id are free and stay out.
    std::map<std::string, std::int64_t> ownLevels;
    for (const json::value& slot : slots) {
        if (!slot.is_object()) continue;
        const std::string id = TextOf(slot.get_object(), "characterCardId");
        if (!id.empty()) ownLevels[id] = IntOf(slot.get_object(), "originalLevel", 1);
    }
    if (ownLevels.empty()) return;
    // Only heroes whose kind is flagged Active take part in the ranking below.
    std::set<std::string> active;
    for (const json::value& row : ConfigRows(server, "FollowerCharacter"))
        if (row.is_object() && TextOf(row.get_object(), "flag") == "Active")
            active.insert(TextOf(row.get_object(), "followerId"));
    std::vector<std::int64_t> levels;
    for (const json::value& hero : Heroes(account)) {
        if (!hero.is_object() || !active.contains(TextOf(hero.get_object(), "followerId")))
            continue;
        const auto own = ownLevels.find(TextOf(hero.get_object(), "id"));
        levels.push_back(own != ownLevels.end() ? own->second
                                                : IntOf(hero.get_object(), "level", 1));
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    // The list runs from the highest level down, so own levels 120, 100, 90, 80, 70 and 10 lend
    // 70. With fewer than five heroes the lowest one decides: 90, 80 and 70 also lend 70. An empty
    // ranking lends 1, and testing for it first keeps the index from going below zero.
    const std::int64_t lent = levels.empty() ? 1 : levels[std::min(levels.size(), kMainHeroes) - 1];
    std::map<std::int64_t, std::int64_t> starLimits;
    for (const json::value& row : ConfigRows(server, "LevelLimit"))
        if (row.is_object())
            starLimits[IntOf(row.get_object(), "star")] = IntOf(row.get_object(), "maxLevel");
    // Only the hero's record is written and the slots stay as they are, so running this again on
    // the same save gives the same levels. A slot whose hero is no longer in the list is passed
    // over.
    for (const auto& [id, own] : ownLevels) {
        json::object* hero = FindHero(account, id);
        if (!hero) continue;
        // The cap depends on the hero's star: a lent 70 becomes 60 where that star's maxLevel is
        // 60. A star without a LevelLimit row is not capped.
        const auto limit = starLimits.find(IntOf(*hero, "star", 1));
        (*hero)["level"] = limit != starLimits.end() ? std::min(lent, limit->second) : lent;
    }
}

void RecordInLibrary(const Server& server, Account& account, const std::string& followerId,
                     int star) {
    json::object& entries = ObjectAt(ObjectAt(account.save, "library"), "unlockedCharacters");
    json::object& entry = ObjectAt(entries, followerId);
    // A kind seen for the first time starts at star 0, so all the points of its first star count
    // as new.
    if (!entry.contains("followerId")) {
        entry["followerId"] = followerId;
        entry["claimedReward"] = false;
        entry["maxStarReach"] = 0;
    }
    const int reached = static_cast<int>(IntOf(entry, "maxStarReach"));
    // The same kind received again at an equal or lower star ends here, which keeps its race
    // points from being added twice.
    if (star <= reached) return;
    entry["maxStarReach"] = star;
    // The race points table lists the points of star 1, 2, ... in order.
    const json::array& points = ConfigRows(server, "RacePoint");
    // Star 1 reads row 0. A star outside the table, including the 0 of a new entry, is worth
    // nothing.
    const auto pointAt = [&points](int star) -> std::int64_t {
        if (star < 1 || star > static_cast<int>(points.size())) return 0;
        const json::value& row = points[static_cast<size_t>(star - 1)];
        return row.is_object() ? IntOf(row.get_object(), "point") : 0;
    };
    const json::object* hero = ConfigRow(server, "FollowerCharacter", "followerId", followerId);
    // A kind missing from the table still keeps its library entry; only the race score is left
    // alone.
    if (hero == nullptr) return;
    static constexpr std::pair<std::string_view, std::string_view> kScores[] = {
        {"Human", "humanScore"}, {"Beast", "beastScore"}, {"Machine", "machineScore"}};
    const std::string race = TextOf(*hero, "race");
    for (const auto& [name, score] : kScores) {
        if (race != name) continue;
        json::object& lb = ObjectAt(account.save, "lb");
        // The points of the star reached before are taken off again: with rows of 10, 30 and 60,
        // going from star 1 to star 3 adds 60 - 10 = 50.
        lb[score] = IntOf(lb, score) + pointAt(star) - pointAt(reached);
    }
}

// Only builds the record. The caller adds it to the player's list and must choose an id no other
// hero has, since FindHero stops at the first match.
json::object NewHeroRecord(std::string id, std::string followerId, std::int64_t star,
                           std::int64_t level, std::int64_t createdAt) {
    return {{"id", std::move(id)},    {"followerId", std::move(followerId)},
            {"star", star},           {"level", level},
            {"createdAt", createdAt}, {"breedTimes", 0},
            {"locked", false},        {"equipmentCardIds", json::array{}},
            {"signature", nullptr},   {"artifactId", ""},
            {"isTrialHero", false}};
}

json::array& Heroes(Account& account) {
    return ArrayAt(ObjectAt(account.save, "inventory"), "heroResponseDtos");
}

void RemoveHeroes(Account& account, const std::set<std::string>& genIds) {
    json::array& heroes = Heroes(account);
    // Erasing shifts the heroes behind the removed ones, so a pointer taken from FindHero earlier
    // must not be used after this.
    heroes.erase(std::remove_if(heroes.begin(), heroes.end(),
                                [&](const json::value& hero) {
                                    return hero.is_object() &&
                                           genIds.contains(TextOf(hero.get_object(), "id"));
                                }),
                 heroes.end());
    for (auto& [id, artifact] : ObjectAt(account.save, "artifacts")) {
        if (!artifact.is_object()) continue;
        json::array& blessed = ArrayAt(artifact.get_object(), "heroes");
        blessed.erase(std::remove_if(blessed.begin(), blessed.end(),
                                     [&](const json::value& genId) {
                                         return genId.is_string() &&
                                                genIds.contains(std::string(genId.get_string()));
                                     }),
                      blessed.end());
    }
}

// The read-only form cannot add a missing list, so a save without one, or with another type in its
// place, is answered with a shared empty list.
const json::array& Heroes(const Account& account) {
    static const json::array none;
    const auto* inventory = account.save.if_contains("inventory");
    if (!inventory || !inventory->is_object()) return none;
    const auto* heroes = inventory->as_object().if_contains("heroResponseDtos");
    return heroes && heroes->is_array() ? heroes->as_array() : none;
}

const json::object* FindHero(const Account& account, std::string_view genId) {
    // An empty id, as a free totem slot holds it, never names a hero.
    if (genId.empty()) return nullptr;
    for (const auto& hero : Heroes(account)) {
        if (hero.is_object() && TextOf(hero.get_object(), "id") == genId) return &hero.get_object();
    }
    return nullptr;
}

// as_const picks the read-only search; without it the call would choose this same overload and
// recurse without end. The result points into the save's list and holds only until heroes are
// added or removed.
json::object* FindHero(Account& account, std::string_view genId) {
    // The search itself changes nothing; only the caller writes to the hero it finds.
    return const_cast<json::object*>(FindHero(std::as_const(account), genId));
}

namespace {

// The main formation is kept as the client sends it (a list) or as the first save holds it (an
// object with its list).
template <typename Save, typename List>
List* MainList(Save& save) {
    // Save may be const or not, and auto follows it, so one search serves both the reading and the
    // writing caller.
    auto* main = save.if_contains("formationHeroes");
    if (main && main->is_array()) return &main->get_array();
    if (main && main->is_object()) {
        if (auto* list = main->get_object().if_contains("mainFormation"); list && list->is_array())
            return &list->get_array();
    }
    return nullptr;
}

}  // namespace

json::array MainFormation(const Account& account) {
    const json::array* list = MainList<const json::object, const json::array>(account.save);
    return list ? *list : json::array{};
}

// Parts the save lacks are skipped and not created, because adding keys here could move lists
// whose pointers were already collected. For the same reason the caller should use the pointers
// before anything is added to the save.
std::vector<json::array*> Formations(Account& account) {
    std::vector<json::array*> lists;
    if (json::array* main = MainList<json::object, json::array>(account.save))
        lists.push_back(main);
    if (auto* pvp = account.save.if_contains("pvp"); pvp && pvp->is_object()) {
        for (const char* key : {"attackFormation", "defenceFormation"}) {
            if (auto* list = pvp->get_object().if_contains(key); list && list->is_array())
                lists.push_back(&list->get_array());
        }
    }
    if (auto* tower = account.save.if_contains("tower"); tower && tower->is_object()) {
        if (auto* infos = tower->get_object().if_contains("towerInfos");
            infos && infos->is_array()) {
            for (auto& info : infos->get_array()) {
                if (!info.is_object()) continue;
                if (auto* list = info.get_object().if_contains("lstHeroId");
                    list && list->is_array())
                    lists.push_back(&list->get_array());
            }
        }
    }
    if (auto* profile = account.save.if_contains("profile"); profile && profile->is_object()) {
        if (auto* list = profile->get_object().if_contains("primaryHeroes");
            list && list->is_array())
            lists.push_back(&list->get_array());
    }
    return lists;
}

}  // namespace Velkar::Sandbox
