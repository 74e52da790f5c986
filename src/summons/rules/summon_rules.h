// The rules of the summon screen that need no screen: prices and their currency, group
// switching, the progress chest, shown rates, the reveal list and the wish-list slots.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "records/summons/summon_records.h"

namespace Velkar {

struct ConfigAll;
struct GachaConstant;
struct GachaCost;
struct GachaData;
struct User;

namespace SummonRules {

inline constexpr std::string_view kScroll = "CUR12";
inline constexpr std::string_view kPremium = "HG";
inline constexpr int kGroupsWithEmpowered = 4;
inline constexpr int kGroupsWithoutEmpowered = 3;
inline constexpr int kWishSlots = 5;
// A new hero of this star or more lights the wish-list badge.
inline constexpr int kWishBadgeStar = 4;

// What one summon button costs and pays with.
struct Price {
    std::string itemId;
    float amount = 0;
    bool enough = false;
};

// The price of `multiple` (1 or 10) summons of a group: regular summons pay with scrolls when
// the player holds enough, else with the premium currency; the other groups pay their one
// currency per summon. None when the row has no price for the group.
std::optional<Price> PriceOf(const GachaCost& cost, ESummonGroupType group, int multiple,
                             const User& save);
// "<color=white>1</color>" or red when the player lacks the amount.
std::string PriceText(const Price& price);

// The first row of the cost table, which every summon prices and sends.
const GachaCost* CostRow(const ConfigAll& config);

// The header slot of the group's own extra currency: regular 4, faction 6, friend 7; none (-1)
// for the empowered group.
int ExtraHeaderSlot(ESummonGroupType group);

// Group switching: the empowered group takes part only once unlocked.
int GroupCount(bool empoweredUnlocked);
ESummonGroupType Next(ESummonGroupType current, int groupCount);
ESummonGroupType Previous(ESummonGroupType current, int groupCount);
// A touch swipe of `direction` (+1 right, -1 left), wrapping within the groups on offer.
ESummonGroupType Swipe(ESummonGroupType current, int direction, int groupCount);

// The banner's width for the width of the area it follows: 1032 once that is 1080 or wider,
// else 48 narrower.
float MidPanelWidth(float followWidth);

// The empowered group: VIP level above 4, or any hero ever above star 9.
bool IsUnlockPoweredSummon(const User& save);

// The chest bar: progress shown is capped at the goal; open once the goal is reached.
struct ChestView {
    int shown = 0;
    int goal = 0;
    bool open = false;
};
ChestView ChestOf(int count, int goal);

// A shown rate: "12%", "0.5%".
std::string RateText(float percent);

// One revealed hero.
struct RevealedHero {
    std::string characterId;
    int star = 0;
    bool isNew = false;
};

// The reveal of a summon: every hero in the answer's order, new when the library lacks it
// (the first of two equal new heroes only); which heroes retire at once; their reward.
struct SummonOutcome {
    std::vector<RevealedHero> heroes;
    std::vector<std::size_t> retired;  // indexes into the answer's heroes
    DicItem retireReward;
    bool lightsWishBadge = false;
};
SummonOutcome Outcome(const GachaResponse& answer, const User& save, const GachaConstant* constant);

// Pads every race of the regular wish list to at least five slots.
void PadWishList(GachaData& gacha);
// Whether the edited slots differ from the saved first wish list.
bool NeedsWishListSave(const OrderedMap<RaceCharacterType, std::vector<std::string>>& edited,
                       const GachaData& gacha);
// Puts a hero into the first empty slot; false when every slot is taken.
bool AddWish(std::vector<std::string>& slots, const std::string& heroId);
// Empties the first slot that holds the hero; false when none does.
bool RemoveWish(std::vector<std::string>& slots, const std::string& heroId);

// The three faction cards in their fixed order, and the card of a race (card 0 for others).
inline constexpr RaceCharacterType kFactionCards[] = {
    RaceCharacterType::Machine, RaceCharacterType::Human, RaceCharacterType::Beast};
int FactionCardOf(RaceCharacterType race);

}  // namespace SummonRules
}  // namespace Velkar
