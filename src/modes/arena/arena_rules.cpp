/*
 * Turns arena records and configuration into plain values that screens can show or act on:
 * rewards, countdown texts, roster marks and a pick of opponents. The functions keep no state and
 * change none of their inputs except the random generator handed to `PickOpponents`. `RewardBand`
 * is the base of the daily and season reward lookups, and `OpponentOf` that of the revenge marks.
 * Several results depend on the order of the input: reward rows must run from the best rank down,
 * and fight reports from newest to oldest.
 */
#include "modes/arena/arena_rules.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/text/format.h"
#include "records/battle/battle_end_records.h"
#include "records/modes/arena_config.h"
#include "records/modes/modes_save.h"

namespace Velkar::ArenaRules {

namespace {

constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;
constexpr std::int64_t kDayMs = 24 * kHourMs;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Rows 0 to 2 of the season table are the first three ranks.
constexpr int kMedalRows = 3;

}  // namespace

// Null rows are skipped, yet the last usable row is remembered as the fallback. With `rankRange`
// values 1, 2, 3, 10 and 50, rank 7 stops at the row of 10, while rank 80 and rank 0 both run
// through and get the row of 50. The first match wins, so the ranges must ascend.
const PvpRewardConfig* RewardBand(const Table<PvpRewardConfig>& rows, int rank) {
    const PvpRewardConfig* last = nullptr;
    for (const auto& row : rows) {
        if (!row) continue;
        last = row.Get();
        if (rank != 0 && row->rankRange >= rank) return row.Get();
    }
    return last;
}

std::optional<Item> BandReward(const Table<PvpRewardConfig>& rows, int rank, bool daily,
                               int multiple) {
    const PvpRewardConfig* band = RewardBand(rows, rank);
    if (!band) return std::nullopt;
    const auto& list = daily ? band->dailyReward : band->seasonReward;
    if (list.empty()) return std::nullopt;
    // Works on a copy, so multiplying the amount leaves the shared configuration untouched.
    Item item = list.front();
    item.number *= static_cast<float>(multiple);
    return item;
}

// Unlike `BandReward`, which stops at the first item, this takes the whole list. Each item is
// rebuilt from its id and multiplied amount alone.
std::vector<Item> DailyClaimItems(const Table<PvpRewardConfig>& rows, int rank, int multiple) {
    std::vector<Item> items;
    const PvpRewardConfig* band = RewardBand(rows, rank);
    if (!band) return items;
    for (const Item& item : band->dailyReward)
        items.emplace_back(item.itemId, item.number * static_cast<float>(multiple));
    return items;
}

// A missing reward on either side counts as no difference, so a caller can't read false as proof
// that both rewards exist and match.
bool RewardsDiffer(const std::optional<Item>& a, const std::optional<Item>& b) {
    if (!a || !b) return false;
    return a->itemId != b->itemId || a->number != b->number;
}

// Returns the first match, so the result is the newest only while the history is sorted newest
// first. Null reports are passed over.
Ref<PvpReport> LatestDefence(const std::vector<Ref<PvpReport>>& history,
                             const std::string& userId) {
    for (const auto& report : history)
        if (report && report->attackerUserId != userId) return report;
    return nullptr;
}

std::string OpponentOf(const PvpReport& report, const std::string& userId) {
    return report.defenderUserId == userId ? report.attackerUserId : report.defenderUserId;
}

// With reports "lost to A, beat B, lost to B, lost to A", the marks are true, false, false, false:
// a later entry against the same opponent never gets a mark, even when the earlier one was a win.
std::vector<bool> RevengeMarks(const std::vector<Ref<PvpReport>>& history,
                               const std::string& userId) {
    std::vector<bool> marks;
    std::set<std::string> seen;
    for (const auto& report : history) {
        if (!report) {
            // A null report still gets an entry, so mark i keeps belonging to report i.
            marks.push_back(false);
            continue;
        }
        const bool defended = report->defenderUserId == userId;
        // `attackerWin` is told from the attacker's side, so it means a loss for the player only
        // when the player defended.
        const bool lost = defended ? report->attackerWin : !report->attackerWin;
        const std::string opponent = OpponentOf(*report, userId);
        marks.push_back(lost && !seen.contains(opponent));
        // Recorded after the mark is computed; inserted earlier, the report would find its own
        // opponent as already seen and no mark would ever be true.
        seen.insert(opponent);
    }
    return marks;
}

// Picks the largest unit that fits and drops the remainder: 25 hours give one day, 59 minutes stay
// minutes. A negative span, as from clocks that disagree, falls through to the minutes and is
// raised to 0.
Age AgeOf(std::int64_t spanMs) {
    if (spanMs >= kDayMs) return {"STRING_DAY_AGO", spanMs / kDayMs};
    if (spanMs >= kHourMs) return {"STRING_HOUR_AGO", spanMs / kHourMs};
    return {"STRING_MINUTE_AGO", std::max<std::int64_t>(0, spanMs / kMinuteMs)};
}

DaysHours SeasonLeft(std::int64_t leftMs) {
    leftMs = std::max<std::int64_t>(0, leftMs);
    // The remainder after whole days is divided into hours, so 26 hours left become 1 day and 2
    // hours. Minutes are cut off, and the last hour shows 0 and 0.
    return {static_cast<int>(leftMs / kDayMs), static_cast<int>(leftMs % kDayMs / kHourMs)};
}

// Each unit is taken from the remainder of the next larger one. 93,784,000 ms give
// "01d:02h:03m:04s"; one day less gives "02h:03m:04s".
std::string ClockLeft(std::int64_t leftMs) {
    leftMs = std::max<std::int64_t>(0, leftMs);
    const std::string clock =
        Engine::FormatText("{0:D2}h:{1:D2}m:{2:D2}s", static_cast<int>(leftMs % kDayMs / kHourMs),
                           static_cast<int>(leftMs % kHourMs / kMinuteMs),
                           static_cast<int>(leftMs % kMinuteMs / 1000));
    // Whole days lead, as on the arena's own season line; without them the clock stands alone.
    const auto days = static_cast<int>(leftMs / kDayMs);
    return days > 0 ? Engine::FormatText("{0:D2}d:{1}", days, clock) : clock;
}

std::string CooldownText(std::int64_t leftTicks) {
    // Part seconds are cut off, so the text reaches "00:00" just under a second before the span
    // ends. A full cool-down of 1,800,000,000 ticks is 180 seconds, "03:00". Minutes are not
    // carried into hours: 3,600 seconds read "60:00".
    const std::int64_t seconds = std::max<std::int64_t>(0, leftTicks / kTicksPerSecond);
    return Engine::FormatText("{0:D2}:{1:D2}", static_cast<int>(seconds / 60),
                              static_cast<int>(seconds % 60));
}

std::string RewardAmountText(const std::string& valueReward, int multiple) {
    if (multiple == 0) return valueReward;
    std::int64_t whole = 0;
    const char* end = valueReward.data() + valueReward.size();
    const auto [stop, error] = std::from_chars(valueReward.data(), end, whole);
    // The number must use up the whole text: "50" times 3 gives "150", but "12.5" stops at the
    // point and yields "1", as do empty text and a number too large for 64 bits.
    if (error != std::errc() || stop != end || valueReward.empty()) return "1";
    return std::to_string(whole * multiple);
}

// With `rankRange` values 1, 2, 3, 10, 50 and 100 and eight table rows, rows 0 to 2 show ranks 1,
// 2 and 3, row 3 shows 4-10 and row 4 shows 11-50. Row 5 is the last configured one and stays
// hidden, like rows 6 and 7.
std::vector<RankRow> SeasonRewardTable(const Table<PvpRewardConfig>& rows, int tableRows) {
    const auto rewardOf = [&rows](int i) {
        RankRow row;
        // No bounds check here: both callers below compare `i` with `configured` first.
        const auto& config = rows[static_cast<std::size_t>(i)];
        if (config && !config->seasonReward.empty()) {
            row.itemId = config->seasonReward.front().itemId;
            row.value = Engine::FormatText("{0}", config->seasonReward.front().number);
        }
        return row;
    };
    const int configured = static_cast<int>(rows.size());
    std::vector<RankRow> table(static_cast<std::size_t>(std::max(0, tableRows)));
    for (int i = 0; i < tableRows; ++i) {
        if (i < kMedalRows) {
            if (i >= configured) continue;
            // `to` stays 0 for these rows, which makes `RankRangeText` print a single rank instead
            // of a range.
            RankRow row = rewardOf(i);
            row.shown = true;
            row.from = i + 1;
            table[static_cast<std::size_t>(i)] = row;
        } else if (i < configured - 1) {
            RankRow row = rewardOf(i);
            row.shown = true;
            const auto& previous = rows[static_cast<std::size_t>(i - 1)];
            // A band stores only its upper end, so it starts one past the end of the row before
            // it.
            row.from = (previous ? previous->rankRange : 0) + 1;
            row.to = rows[static_cast<std::size_t>(i)]
                         ? rows[static_cast<std::size_t>(i)]->rankRange
                         : 0;
            table[static_cast<std::size_t>(i)] = row;
        }
    }
    return table;
}

std::string RankRangeText(int from, int to) {
    return to > 0 ? Engine::FormatText("{0}-{1}", from, to) : Engine::FormatText("{0}", from);
}

RankLook RankLookOf(int rank, int badges) {
    if (rank == 0) return {.notRanked = true};
    // Badges are indexed from 0 and ranks from 1: with three badges, rank 3 gets badge 2 and rank
    // 4 falls through to the number.
    if (rank >= 1 && rank <= badges) return {.badge = rank - 1};
    return {.number = true};
}

bool FormationChanged(const std::vector<std::string>& formation,
                      const std::vector<std::string>& saved) {
    // Also keeps the loop below inside `saved`. Extra slots at the end of `saved` are ignored, so
    // a longer saved list can still count as unchanged.
    if (saved.size() < formation.size()) return true;
    for (std::size_t i = 0; i < formation.size(); ++i)
        if (formation[i] != saved[i]) return true;
    return false;
}

RosterMark RosterMarkOf(const PlacedHero& card, const std::vector<PlacedHero>& placed) {
    RosterMark mark;
    for (const PlacedHero& hero : placed) {
        // An empty `genId` is a slot without a hero and must not block or select anything. The
        // loop doesn't stop at the first hit, because the two marks may come from different slots.
        if (hero.genId.empty()) continue;
        if (hero.genId == card.genId) mark.selected = true;
        if (hero.characterId == card.characterId) mark.enabled = false;
    }
    return mark;
}

std::optional<float> TicketGain(const DicItem& remainItems, float held) {
    const float* amount = remainItems.Find(std::string(TicketItem));
    if (!amount) return std::nullopt;
    // The answer carries the new total, not the gain: 15 remaining with 12 held gives 3. `held`
    // must therefore be read before the inventory is updated.
    return *amount - held;
}

std::vector<Ref<UserPvpData>> PickOpponents(const std::vector<Ref<UserPvpData>>& offer,
                                            const std::vector<std::string>& last, int elo,
                                            const FindEloConfig& range, int up, int total,
                                            std::mt19937& random) {
    std::vector<Ref<UserPvpData>> candidates;
    for (const auto& enemy : offer) {
        if (enemy && std::find(last.begin(), last.end(), enemy->userId) == last.end())
            candidates.push_back(enemy);
    }
    // Both ends count as inside. The windows are offsets added to `elo`: with 1000 and offsets 10
    // to 200, ratings 1010 to 1200 qualify.
    const auto within = [&candidates](int low, int high) {
        std::vector<Ref<UserPvpData>> found;
        for (const auto& enemy : candidates)
            if (enemy->pvpElo >= low && enemy->pvpElo <= high) found.push_back(enemy);
        return found;
    };
    std::vector<Ref<UserPvpData>> picked;
    // `upTo` is the size `picked` may reach, not how many to add. With `up` 2 and `total` 5, the
    // first draw stops at two and the second may add three, or more if the first came up short.
    // The pool is passed by value, so shuffling never reorders `candidates`.
    const auto draw = [&picked, &random](std::vector<Ref<UserPvpData>> pool, int upTo) {
        std::shuffle(pool.begin(), pool.end(), random);
        for (const auto& enemy : pool) {
            if (static_cast<int>(picked.size()) >= upTo) return;
            picked.push_back(enemy);
        }
    };
    draw(within(elo + range.upMin, elo + range.upMax), up);
    draw(within(elo + range.downMin, elo + range.downMax), total);
    // The last draw ignores ratings, so thin windows still fill the list. It can end up shorter
    // than `total` when too few candidates remain.
    draw(candidates, total);
    return picked;
}

}  // namespace Velkar::ArenaRules
