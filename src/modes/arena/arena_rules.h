// The arena's rules as plain functions: reward bands by rank, what the badges compare, revenge
// marks of the fight record, the texts of times and amounts, and what a ticket purchase gave.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/core/record_types.h"

namespace Velkar {

struct FindEloConfig;
struct PvpRewardConfig;
struct PvpReport;
struct UserPvpData;

namespace ArenaRules {

// Three minutes in clock ticks of 100 ns: the cool-down of the opponent refresh.
inline constexpr std::int64_t TicksPer3Minutes = 1'800'000'000;
inline constexpr std::int64_t TicksPerMs = 10'000;
inline constexpr int MaxHistoryShown = 20;
inline constexpr std::string_view TicketItem = "CUR7";

// The band of a rank: the first row whose `rankRange` is at least the rank; rank 0 (not ranked)
// and a rank beyond every band take the last row. Null only for an empty table.
const PvpRewardConfig* RewardBand(const Table<PvpRewardConfig>& rows, int rank);

// The first item of the band's daily or season list with its amount times `multiple`; none for
// an empty table or an empty list.
std::optional<Item> BandReward(const Table<PvpRewardConfig>& rows, int rank, bool daily,
                               int multiple);

// Every item of the band's daily list, amounts times `multiple`; empty without a band.
std::vector<Item> DailyClaimItems(const Table<PvpRewardConfig>& rows, int rank, int multiple);

// Two rewards differ when both exist and their ids or amounts differ.
bool RewardsDiffer(const std::optional<Item>& a, const std::optional<Item>& b);

// The newest report in which somebody else attacked `userId`; null when there is none.
Ref<PvpReport> LatestDefence(const std::vector<Ref<PvpReport>>& history, const std::string& userId);

// One mark per report: the report offers revenge when the player lost it and it is the first
// report against that opponent in the list.
std::vector<bool> RevengeMarks(const std::vector<Ref<PvpReport>>& history,
                               const std::string& userId);
// The other side of a report for the player.
std::string OpponentOf(const PvpReport& report, const std::string& userId);

// "How long ago" of a span: the text key and the one whole number it is filled with.
struct Age {
    std::string key;
    std::int64_t amount = 0;
};
Age AgeOf(std::int64_t spanMs);

// The season countdown of the arena screen: whole days and the remaining hours.
struct DaysHours {
    int days = 0;
    int hours = 0;
};
DaysHours SeasonLeft(std::int64_t leftMs);
// The reward popup's "{0:D2}h:{1:D2}m:{2:D2}s": hours without the whole days.
std::string ClockLeft(std::int64_t leftMs);
// "mm:ss" of a remaining span in ticks; negative spans show "00:00".
std::string CooldownText(std::int64_t leftTicks);

// A season-table amount: the text as a whole number times `multiple` ("1" when it is not a
// whole number); the text itself when `multiple` is 0.
std::string RewardAmountText(const std::string& valueReward, int multiple);

// One row of the season-reward table.
struct RankRow {
    bool shown = false;
    std::string itemId;
    int from = 0;
    int to = 0;
    std::string value;
};
// Rows 0-2 are the ranks 1-3; every further row is a band, except the last configured row (the
// reward of everybody else); table rows without a band stay hidden.
std::vector<RankRow> SeasonRewardTable(const Table<PvpRewardConfig>& rows, int tableRows);
// "7" or "4-10".
std::string RankRangeText(int from, int to);

// What a shown rank looks like: the text "not ranked", one of the first badges, or the number.
struct RankLook {
    int badge = -1;  // index of the badge shown, -1 for none
    bool notRanked = false;
    bool number = false;
};
RankLook RankLookOf(int rank, int badges);

// True when `formation` differs from `saved` in any slot; a shorter saved list counts as
// changed.
bool FormationChanged(const std::vector<std::string>& formation,
                      const std::vector<std::string>& saved);

// How the roster shows a hero card against the placed ones: selected when that very card is
// placed, usable while no card of the same hero is placed (the card itself included).
struct PlacedHero {
    std::string genId;
    std::string characterId;
};
struct RosterMark {
    bool selected = false;
    bool enabled = true;
};
RosterMark RosterMarkOf(const PlacedHero& card, const std::vector<PlacedHero>& placed);

// The tickets a purchase gave: the new absolute amount of the ticket item minus the held one;
// none when the answer does not list the ticket item.
std::optional<float> TicketGain(const DicItem& remainItems, float held);

// A local pick of opponents by rating around `elo`: up to `up` from the upper window, filled up
// to `total` from the lower window, then from every candidate; the opponents of `last` are left
// out. Each draw is uniform without repetition within its window, so the windows may overlap.
std::vector<Ref<UserPvpData>> PickOpponents(const std::vector<Ref<UserPvpData>>& offer,
                                            const std::vector<std::string>& last, int elo,
                                            const FindEloConfig& range, int up, int total,
                                            std::mt19937& random);

}  // namespace ArenaRules

}  // namespace Velkar
