// The prize hunt's rules as plain functions: reading a room's stake, the texts of a room cell
// and of the matching screen, the chest state of a room's day, the entry checks on the hero team
// and the count of a room's wins.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/core/items.h"

namespace Velkar {

struct RoomConfig;
struct PrizeHuntData;
struct BlackListPzConfig;
struct InventoryCharacterCard;

namespace PrizeHuntRules {

// The stand-in art of a room whose own pictures are missing.
inline constexpr std::string_view kDefaultArt = "ptr001";
inline constexpr std::string_view kMainCharacter = "main00";
inline constexpr int kTeamSize = 5;
// The hero limits are named in the companions text only for this value of `applyLimit`.
inline constexpr int kNamedLimit = 1;

// The stake items of `bet` ("id-amount;id-amount") in order, each amount a whole number.
std::vector<Item> Stakes(std::string_view bet);
// The last stake item: the one every text of the room shows. None for an empty stake.
std::optional<Item> ShownStake(std::string_view bet);

// The name of a room picture: prefix + "-" + the lower-case room id, or the stand-in when the
// atlas lacks it.
std::string ArtName(std::string_view prefix, std::string_view roomId,
                    const std::function<bool(const std::string&)>& atlasHas);

// What a room's daily chest looks like.
enum class ChestState { Closed, Ready, Opened };
ChestState ChestOf(int wins, int amountWin, bool claimed);
// "2/3": the wins of the day and the wins needed.
std::string WinCount(int wins, int amountWin);

// The team's combat power fits strictly inside the room's window.
bool PowerFits(std::int64_t power, const RoomConfig& room);
// The key of the refusal of the first hero above the room's level or star limit, else empty.
// Empty slots and the main character are skipped; no limit applies when `applyLimit` is 0.
std::string HeroLimitRefusal(const RoomConfig& room,
                             const std::vector<Ref<InventoryCharacterCard>>& team);
// The first race of `teamRaces` that a `Race` row of the black list names, else empty.
std::string BannedRace(const std::vector<std::string>& teamRaces,
                       const std::vector<Ref<BlackListPzConfig>>& blackList);
// Five heroes, none of the slots empty.
bool TeamComplete(const PrizeHuntData* record);

// Adds one won battle to the room's day, making the day when it has none.
void CountWin(PrizeHuntData& record, const std::string& roomId);

// Sets a room's day in the save's days, making it when missing.
void KeepDay(PrizeHuntData& record, const std::string& roomId, int wins, bool claimed);

// The result panel's texts: "-{fee}", the prize of both stakes, the earned amount.
std::string FeeAmountText(double fee);
std::string PrizeOfChange(float change);
std::string PlainNumber(double value);

}  // namespace PrizeHuntRules

}  // namespace Velkar
