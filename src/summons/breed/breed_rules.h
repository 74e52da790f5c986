// The rules of breeding and of hero boxes that need no screen: a hero's breeding group, who may
// breed with whom, the group's cost and chances, the early-unlock fee of an egg, its countdown,
// the grade of a box and what opening boxes leaves of a stack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"
#include "records/core/record_types.h"

namespace Velkar {

struct BreedBoxConfig;
struct DropBoxX2Config;
struct InventoryCharacterCard;
struct ItemBox;
struct LockingEggBoxConfig;

namespace BreedRules {

// A hero bred this often breeds no more.
inline constexpr int kMaxBreedTimes = 5;
// A hero breeds from this level on.
inline constexpr int kMinBreedLevel = 30;
// The currencies the breed screen's bar shows.
inline constexpr std::string_view kBreedCurrency = "VELK";
inline constexpr std::string_view kSecondCurrency = "CUR2";
// The three grades a box can have, in the order of their pictures.
inline constexpr std::string_view kGrades[] = {"Common", "Elite", "Legendary"};

// Stars 1 and 2 are group 0, 3 and 4 group 1, and so on.
int GroupOfStar(int star);
// Level 30 or more and bred fewer than five times.
bool CanBreed(const InventoryCharacterCard& hero);
// The stars that may pair with a hero of the row's group: "3;4;5" gives 3, 4 and 5.
std::vector<int> StarRequire(const BreedBoxConfig& row);
// Whether a hero of `star` may join a hero of `otherStar`; with no other hero every star may.
bool StarFits(int star, const InventoryCharacterCard* other,
              const std::vector<Engine::Ref<BreedBoxConfig>>& rows);
// The breeding cost of a row: "VELK-20;CUR2-100"; a later entry of the same item wins.
Engine::OrderedMap<std::string, float> CostOf(const BreedBoxConfig& row);
// The percent of a grade name ("COMMON") in the row's chances; 0 when it is not listed.
int RateOf(const BreedBoxConfig& row, std::string_view grade);
// The extra double-box chance of a hero bred `breedTimes` times; 0 past the table.
int ExtraRate(const std::vector<Engine::Ref<DropBoxX2Config>>& rows, int breedTimes);
// The mean of both heroes' extra chances: (3 + 0) x 0.5 is 1.5.
float PairExtraRate(const std::vector<Engine::Ref<DropBoxX2Config>>& rows, int firstTimes,
                    int secondTimes);
// The heroes that may fill a slot: breedable, not shown in either slot, not in the totem, and of
// a star that fits the hero of the other slot.
std::vector<Engine::Ref<InventoryCharacterCard>> Candidates(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& owned,
    const InventoryCharacterCard* first, const InventoryCharacterCard* second, int slot,
    const std::vector<std::string>& totemHeroes,
    const std::vector<Engine::Ref<BreedBoxConfig>>& rows);

// The early-unlock fee of an egg with `remainingMs` left: one fee unit per started
// `unitVelkPerHour` hours, plus the base fee; nothing once the egg's time has come.
float UnlockFee(std::int64_t remainingMs, const LockingEggBoxConfig& config);
// "01d:02:03:04"; empty once the time is up.
std::string EggCountdown(std::int64_t remainingMs);

// The picture of a grade: 0 Common, 1 Elite, 2 Legendary, -1 any other text.
int GradeIndex(std::string_view type);
// The grade of a box stack's box; empty when it has none.
std::string GradeOf(const ItemBox& stack);

// The star pictures lit for a hero of `star` in the box result.
int LitStars(int star);

// Takes `opened` boxes off a stack and drops the stack once it is empty.
void TakeFromStack(std::vector<Engine::Ref<ItemBox>>& stacks, const Engine::Ref<ItemBox>& stack,
                   int opened);

}  // namespace BreedRules
}  // namespace Velkar
