// The battle pass screen's decisions as plain functions: how a level's cells look, which state
// button a quest page shows, where a page quest's Go button leads, and the texts analytics get.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"

namespace Velkar {

struct AllQuestList;
struct BattlePassReponse;
struct BattlePassGroupQuestConfig;
struct PageBattlePass;
struct UnitQuest;

namespace BattlePassRules {

// How the cells of one level row look.
struct LevelCells {
    // None leaves the lock as the cell has it.
    std::optional<bool> lock;
    // The dark overlay; dimmer (`faint`) over a claimed reward.
    bool overlay = false;
    bool faint = false;
    bool check = false;
    // The row's claim button may ask for the claim.
    bool claimable = false;
};
// The free row of the level at `index` (0-based) that needs `pointLevel` points.
LevelCells FreeCells(const BattlePassReponse& pass, int index, int pointLevel);
// The premium row of the same level; without premium the lock is left as the cell has it.
LevelCells PremiumCells(const BattlePassReponse& pass, int index, int pointLevel);

// The one state button of a quest page (none once its reward is claimed).
enum class PageButton { None, Unlock, Buy, LockLevel, Claim, InProgress };
PageButton PageState(const BattlePassReponse& pass, const PageBattlePass& page,
                     const BattlePassGroupQuestConfig& row, const AllQuestList* quests);
// The pushed quest of that id in the battle-pass group, or none.
const UnitQuest* FindPageQuest(const AllQuestList* quests, std::string_view id);
// Finished and not claimed; a quest the save lacks is not finished.
bool CheckQuestID(const AllQuestList* quests, std::string_view id);
// At least one quest, and every one finished and unclaimed.
bool CheckFinishBattlePassPage(const PageBattlePass& page, const AllQuestList* quests);

// Where the Go button of a page quest of this type leads.
struct GoTarget {
    enum class Kind { Feature, Shop, LinkAccount, Fanpage };
    Kind kind = Kind::Feature;
    // The feature key of Feature targets.
    std::string feature;
    bool checkUnlock = true;
};
std::optional<GoTarget> GoTargetOf(std::string_view questType);

// id + "-" + whole amount + ";" for every entry, the trailing ";" included.
std::string RewardText(const Engine::OrderedMap<std::string, float>& granted);

}  // namespace BattlePassRules
}  // namespace Velkar
