// The rules of the bounty board: quest requirements, the hero pool, row times and order, the
// sending condition, auto-fill and the dispatch-all choice. Plain functions of the
// configuration, the save and a clock value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/core/record_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct BountyConfig;
struct BountyData;
struct BountyQuest;
struct ConfigAll;
struct InventoryCharacterCard;
struct RequestData;
struct User;

namespace BountyRules {

using HeroList = std::vector<Ref<InventoryCharacterCard>>;

inline constexpr std::int64_t kMinuteMs = 60'000;
inline constexpr std::int64_t kSecondMs = 1'000;

// The configuration row of a quest, or null when the table has none.
const BountyConfig* QuestRow(const ConfigAll& config, int questId);

// Gems standing for a star requirement; 1, 2, 4, 6 and 8 have their own, any other is Pearl.
enum class GemRarity { Green = 1, Blue = 2, Purple = 4, Yellow = 6, Red = 8, Pearl = 10 };
GemRarity GemOf(int bonusStarNumber);
// "Gem_Green".
std::string GemSprite(GemRarity gem);

// Stars shown for a quest grade: grades 1 to 5 show 1 to 5, grade 6 one again.
int ShownStars(int grade);

// A race name of a requirement text ("human") as its code; -1 when unknown.
int RaceCode(std::string_view name);
// The race list of "human-2;beast-1": 2, 2, 1. Unknown names are skipped, or read as 0 when
// `unknownAsZero`.
std::vector<int> RaceList(std::string_view text, bool unknownAsZero);
// The dispatch panel's race code of a hero: Machine 0, Beast 1, Human 2, others none (-1).
int PanelRaceCode(RaceCharacterType race);

struct Requirement {
    int requireHeroAmount = 0;
    // A race code once per hero it asks for, in the text's order.
    std::vector<int> indexesRace;
    bool haveBonusRace = false;
    bool haveBonusStar = false;
    int bonusStarNumber = 0;
    int bonusStarAmount = 0;
};
Requirement RequirementOf(const BountyConfig& row, bool unknownAsZero);

// The hero's configured race; Unknown without a row.
RaceCharacterType RaceOf(const ConfigAll& config, const InventoryCharacterCard& hero);

// Owned heroes, in the inventory's order, that no quest on the board holds.
HeroList HeroPool(const User& user);
// The pool heroes the panel offers for a requirement.
HeroList GetListHeroRequire(const ConfigAll& config, const HeroList& pool, const Requirement& need);

// The sending condition for the first `need.requireHeroAmount` slots (an empty slot is an empty
// handle). `checks` lights one race icon per matched hero.
struct Match {
    bool matched = false;
    std::vector<bool> checks;
};
Match IsBonusMatched(const ConfigAll& config, const Requirement& need, const HeroList& slots);
// Chosen heroes that meet the star number.
int StarMatched(const Requirement& need, const HeroList& slots);

// Auto-fill from candidates in the shared rarity order (strongest first). `notEnough` asks for
// the "not enough heroes" toast; with fewer candidates than slots every slot stays empty.
struct AutoFill {
    HeroList slots;
    bool notEnough = false;
};
AutoFill AutoFillSlots(const ConfigAll& config, const HeroList& sortedCandidates,
                       const Requirement& need);

// End of a sent quest in Unix ms.
std::int64_t EndMs(const BountyQuest& quest, const BountyConfig& row);
// The row shows "claim" once its end is reached.
bool RowFinished(const BountyQuest& quest, const BountyConfig& row, std::int64_t nowMs);
// Quests sent whose end lies strictly before now, in board order.
std::vector<int> ClaimableIds(const ConfigAll& config, const BountyData& board, std::int64_t nowMs);
// "hh:mm:ss" with total hours, so 25 hours read 25:00:00.
std::string DurationText(std::int64_t ms);
// True when the rows shown (by quest id, in order) are not the quests of the board.
bool NeedsRebuild(const BountyData& board, const std::vector<int>& shownIds);

// The dispatch-all choice: one entry per quest not sent that the pool can fill.
using Sort = std::function<HeroList(const HeroList&)>;
std::vector<Ref<RequestData>> GetListCanDispatch(const ConfigAll& config, const User& user,
                                                 const Sort& sortRarity);

// Mass actions open for VIP 5 or from stage 10-30 on.
bool MassActionsOpen(const User& user);

}  // namespace BountyRules
}  // namespace Velkar
