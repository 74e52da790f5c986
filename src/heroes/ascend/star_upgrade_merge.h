// Merging heroes into stars: the checks before a merge, its immediate effect on the save and
// the one request that carries every merge of a batch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

struct ListHerroUpgrade;
struct User;

// A merge group: the base's genId followed by one or two materials.
using MergeGroup = std::vector<std::string>;

struct MergeOutcome {
    bool success = false;
    // The bases raised, in request order.
    std::vector<std::string> upgradeList;
    // The returned level-up materials by item id; a batch also lists every base with 1.
    Engine::OrderedMap<std::string, float> tempRewardItems;
    // The first hero of the server's answer, reselected after the result panel: empty for an
    // empty list, absent when the answer brought no list (the screen then keeps what it had).
    std::optional<std::string> cacheCharacterFromAscension;
};

struct StarUpgradeMerge {
    static constexpr std::string_view kQuestAscend = "AscendHero";

    // Heroes that left the roster no longer wear the artifacts they carried.
    static void LeaveArtifacts(User& save, const std::vector<std::string>& consumed);
    static ListHerroUpgrade BuildRequest(const std::vector<MergeGroup>& groups);
    // What the materials' levels cost to reach; a blessed hero counts its own level, not the
    // totem's.
    static Engine::OrderedMap<std::string, float> Refund(const std::vector<MergeGroup>& groups);

    // A totem slot blesses one of them.
    static bool CheckInTotem(const std::vector<std::string>& genIds);
    // The main formation, the four tower lineups, the dungeon formations or the arena defence
    // holds one of them.
    static bool CheckInFormation(const std::vector<std::string>& genIds);
    // The player owns `characterId` at more stars than `star`.
    static bool CheckHerroHigher(const std::string& characterId, int star);

    // Applies every merge to the save, then sends them in one request under the loading
    // overlay. A refusal shows the common error box, whose resynchronisation brings the save
    // back to the server's.
    static Engine::Task<MergeOutcome> UpgradeStar(std::vector<MergeGroup> groups,
                                                  bool isAutoUpgrade);
};

}  // namespace Velkar
