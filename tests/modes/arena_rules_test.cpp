// The arena's rules with concrete figures: reward bands, rewards and their badge, revenge marks,
// the texts of times and amounts, the season table and what a purchase or a team change means.

#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/reward_strips.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/arena_config.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"

namespace Velkar {
namespace {

using namespace ArenaRules;

// Holds the arena's rule functions to figures worked out by hand, then drives ArenaManager's
// record badge from a save placed in GameData. Bands and Report build the inputs. Bands derives
// the amounts from each rank limit, so an expected figure tells which row was taken: limit 5 gives
// 5 CUR2 and 1 CUR7 daily, and 50 CUR1 for the season. The rule tests share no state. The two
// badge tests set the global save and clear it at the end, and the order of their calls is itself
// what they check.
Table<PvpRewardConfig> Bands(std::vector<int> ranges) {
    Table<PvpRewardConfig> rows;
    for (const int range : ranges) {
        auto row = Engine::MakeRef<PvpRewardConfig>();
        row->rankRange = range;
        row->dailyReward.emplace_back("CUR2", static_cast<float>(range));
        row->dailyReward.emplace_back("CUR7", 1.f);
        row->seasonReward.emplace_back("CUR1", static_cast<float>(range * 10));
        rows.push_back(row);
    }
    return rows;
}

// The result is told from the attacker's side: ("A", "me", true) and ("me", "B", false) are both
// losses for "me".
Ref<PvpReport> Report(std::string attacker, std::string defender, bool attackerWin,
                      std::int64_t startAt = 0) {
    auto report = Engine::MakeRef<PvpReport>();
    report->attackerUserId = std::move(attacker);
    report->defenderUserId = std::move(defender);
    report->attackerWin = attackerWin;
    report->startAt = startAt;
    return report;
}

TEST(ArenaRules, ARankTakesTheFirstBandThatReachesItAndTheRestTakeTheLast) {
    const auto three = Bands({10, 50, 100});
    // Rank 11 is past limit 10 and stops at 50. Rank 500 is past every limit and takes the last
    // row. Rank 0 takes the last row too, although it is below the first limit, so a bare "rank <=
    // limit" search would answer it wrongly.
    const std::pair<int, int> cases[] = {{1, 10},    {10, 10},   {11, 50},
                                         {100, 100}, {500, 100}, {0, 100}};
    for (const auto& [rank, band] : cases)
        EXPECT_EQ(RewardBand(three, rank)->rankRange, band) << "rank " << rank;
    const auto many = Bands({1, 2, 3, 10, 50, 999999});
    EXPECT_EQ(RewardBand(many, 7)->rankRange, 10);
    EXPECT_EQ(RewardBand(many, 51)->rankRange, 999999);
    EXPECT_EQ(RewardBand(many, 0)->rankRange, 999999);
    // With no rows there is no last band to fall back on, so callers must expect null.
    EXPECT_EQ(RewardBand({}, 3), nullptr);
}

TEST(ArenaRules, TheShownRewardIsTheBandsFirstItemTimesTheMultiplier) {
    auto rows = Bands({5});
    // CUR7 is put first, the reverse of what Bands builds, so the result shows that position in
    // the list decides and not the item id. The amount is 2 x 3 = 6.
    rows[0]->dailyReward.clear();
    rows[0]->dailyReward.emplace_back("CUR7", 2.f);
    rows[0]->dailyReward.emplace_back("CUR2", 100.f);
    const auto daily = BandReward(rows, 3, true, 3);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->itemId, "CUR7");
    EXPECT_EQ(daily->number, 6);
    EXPECT_EQ(rows[0]->dailyReward[0].number, 2) << "the table keeps its amounts";
    // The season list holds 5 x 10 = 50, and the multiplier 3 applies to it as well.
    EXPECT_EQ(BandReward(rows, 3, false, 3)->number, 150);
    rows[0]->seasonReward.clear();
    EXPECT_FALSE(BandReward(rows, 3, false, 3)) << "an empty list gives no reward";
    // The claim grants every item of the band's daily list.
    const auto claimed = DailyClaimItems(rows, 0, 2);
    // Rank 0 falls to the only band, and multiplier 2 turns its 100 CUR2 into 200.
    ASSERT_EQ(claimed.size(), 2U);
    EXPECT_EQ(claimed[1].itemId, "CUR2");
    EXPECT_EQ(claimed[1].number, 200);
    EXPECT_TRUE(DailyClaimItems({}, 1, 2).empty());
}

TEST(ArenaRules, RewardsDifferOnlyWhenBothExist) {
    const Item a{"CUR2", 100};
    EXPECT_FALSE(RewardsDiffer(a, Item{"CUR2", 100}));
    EXPECT_TRUE(RewardsDiffer(a, Item{"CUR2", 150}));
    EXPECT_TRUE(RewardsDiffer(a, Item{"CUR1", 100}));
    // A missing reward on either side counts as no difference.
    EXPECT_FALSE(RewardsDiffer(a, std::nullopt));
    EXPECT_FALSE(RewardsDiffer(std::nullopt, a));
}

TEST(ArenaRules, RevengeIsOfferedOnTheNewestLostFightAgainstEachOpponent) {
    // Lost to A, won against A, lost to B (attacking), lost to A.
    const std::vector<Ref<PvpReport>> history = {Report("A", "me", true), Report("me", "A", true),
                                                 Report("me", "B", false), Report("A", "me", true)};
    // Reports run newest first. Index 0 is the latest loss to A, so the older one at index 3 stays
    // unmarked. The won fight at index 1 neither gets a mark nor uses up A's.
    EXPECT_EQ(RevengeMarks(history, "me"), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(RevengeMarks({Report("C", "me", false)}, "me"), std::vector<bool>{false})
        << "a defence that held offers none";
    std::vector<Ref<PvpReport>> long_history;
    for (int i = 0; i < 24; ++i) long_history.push_back(Report("me", "A", true));
    long_history.push_back(Report("Z", "me", true));
    const auto marks = RevengeMarks(long_history, "me");
    ASSERT_EQ(marks.size(), 25U) << "all reports are walked, not only the 20 shown";
    EXPECT_TRUE(marks.back());
    // Only fights where the player is the defender count, so a history of own attacks gives null.
    EXPECT_EQ(LatestDefence(history, "me"), history[0]);
    EXPECT_EQ(LatestDefence({Report("me", "A", true)}, "me"), nullptr);
}

TEST(ArenaRules, TimesAndAmountsReadAsThePlayerSeesThem) {
    constexpr std::int64_t minute = 60'000;
    // Spans are in milliseconds, and the largest unit that fits is cut down to a whole number: 25
    // hours read as 1 day and 90 minutes as 1 hour. Minutes are the smallest unit, so 30 seconds
    // give 0.
    const std::tuple<std::int64_t, std::string, std::int64_t> ages[] = {
        {25 * 60 * minute, "STRING_DAY_AGO", 1},
        {59 * minute, "STRING_MINUTE_AGO", 59},
        {90 * minute, "STRING_HOUR_AGO", 1},
        {30'000, "STRING_MINUTE_AGO", 0}};
    for (const auto& [span, key, amount] : ages) {
        EXPECT_EQ(AgeOf(span).key, key) << span;
        EXPECT_EQ(AgeOf(span).amount, amount) << span;
    }
    const DaysHours left = SeasonLeft((2 * 24 + 5) * 60 * minute);
    EXPECT_EQ(left.days, 2);
    EXPECT_EQ(left.hours, 5);
    EXPECT_EQ(ClockLeft(((2 * 24 + 3) * 60 + 4) * minute), "02d:03h:04m:00s")
        << "the days are written, as the arena's header does";
    EXPECT_EQ(ClockLeft((3 * 60 + 4) * minute + 5000), "03h:04m:05s") << "no day left";
    // This function takes ticks, ten million to the second, unlike the millisecond spans above.
    // Negative time reads as zero.
    EXPECT_EQ(CooldownText(TicksPer3Minutes), "03:00");
    EXPECT_EQ(CooldownText(TicksPer3Minutes - 10'000'000), "02:59");
    EXPECT_EQ(CooldownText(-5), "00:00");
    EXPECT_EQ(RewardAmountText("100", 2), "200");
    // Multiplying needs a whole number in the text: "100" doubles, but "12.5" gives "1" and not
    // "25". Multiplier 0 hands the text back unchanged.
    EXPECT_EQ(RewardAmountText("12.5", 2), "1") << "a fraction is no whole amount";
    EXPECT_EQ(RewardAmountText("12.5", 0), "12.5");
    EXPECT_EQ(RankRangeText(4, 10), "4-10");
    // An upper end of 0 stands for a single rank.
    EXPECT_EQ(RankRangeText(2, 0), "2");
}

TEST(ArenaRules, TheSeasonTableShowsThreeRanksThenTheBandsButNotTheLastRow) {
    const auto rows = Bands({1, 2, 3, 10, 50, 100, 500, 999999});
    const auto table = SeasonRewardTable(rows, 10);
    ASSERT_EQ(table.size(), 10U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(table[i].shown);
        EXPECT_EQ(table[i].from, i + 1);
        EXPECT_EQ(table[i].to, 0);
    }
    // A band starts one past the limit of the row before it: 3 + 1 = 4 here, and 100 + 1 = 101 at
    // index 6.
    EXPECT_EQ(table[3].from, 4);
    EXPECT_EQ(table[3].to, 10);
    EXPECT_EQ(table[6].from, 101);
    EXPECT_EQ(table[6].to, 500);
    EXPECT_EQ(table[6].itemId, "CUR1");
    EXPECT_EQ(table[6].value, "5000");
    // Index 7 is the 999999 row, which is held back as the last one; indexes 8 and 9 have no row
    // at all.
    for (int i = 7; i < 10; ++i) EXPECT_FALSE(table[i].shown) << i;
    const auto short_table = SeasonRewardTable(Bands({5, 9}), 5);
    // Index 1 is this table's last row and is still shown, so holding back the last row does not
    // apply here.
    EXPECT_TRUE(short_table[1].shown);
    EXPECT_FALSE(short_table[2].shown) << "no row past the configuration";
}

TEST(ArenaRules, ARankShowsAMedalANumberOrNotRanked) {
    // The badge is a zero-based index, so rank 2 of 3 medals gives 1. Past the medals it is -1 and
    // the number is shown instead.
    EXPECT_EQ(RankLookOf(2, 3).badge, 1);
    EXPECT_FALSE(RankLookOf(2, 3).number);
    EXPECT_TRUE(RankLookOf(5, 3).number);
    EXPECT_EQ(RankLookOf(5, 3).badge, -1);
    EXPECT_TRUE(RankLookOf(0, 3).notRanked);
}

TEST(ArenaRules, ATeamChangesWhenAnySlotDiffers) {
    const std::vector<std::string> saved = {"a", "b", "", "", ""};
    EXPECT_FALSE(FormationChanged(saved, saved));
    EXPECT_TRUE(FormationChanged({"", "a", "b", "", ""}, saved)) << "a moved hero is a change";
    // Length counts too, even though the slots missing from the saved team are empty ones.
    EXPECT_TRUE(FormationChanged(saved, {"a", "b"})) << "a shorter saved team is a change";
    const std::vector<PlacedHero> placed = {{"g1", "CH01"}};
    // Selection follows the exact copy, g1, while enabling follows the character: g2 is not placed
    // but is blocked because CH01 already is.
    EXPECT_TRUE(RosterMarkOf({"g1", "CH01"}, placed).selected);
    EXPECT_FALSE(RosterMarkOf({"g1", "CH01"}, placed).enabled);
    EXPECT_FALSE(RosterMarkOf({"g2", "CH01"}, placed).selected);
    EXPECT_FALSE(RosterMarkOf({"g2", "CH01"}, placed).enabled) << "another copy rests";
    EXPECT_TRUE(RosterMarkOf({"g3", "EB03"}, placed).enabled);
}

TEST(ArenaRules, APurchaseGaveTheNewTicketAmountLessTheHeldOne) {
    DicItem remain;
    remain.Set("CUR7", 8);
    remain.Set("CUR1", 950);
    // The purchase's answer carries the new total, so the gain is 8 - 3 = 5. Without a CUR7 entry
    // there is no result, rather than -3.
    EXPECT_EQ(TicketGain(remain, 3), 5);
    DicItem none;
    none.Set("CUR1", 950);
    EXPECT_FALSE(TicketGain(none, 3));
}

TEST(ArenaRules, ALockedPageSumsItsQuestsRewardsById) {
    Table<TrainingCampQuestConfig> quests;
    for (const auto& [id, rewards] : {std::pair{"q1", "CUR1-100"}, {"q2", "CUR1-50;CUR2-5"}}) {
        auto row = Engine::MakeRef<TrainingCampQuestConfig>();
        row->id = id;
        row->rewards = rewards;
        quests.push_back(row);
    }
    DayTraining page;
    page.page = 2;
    // The id "unknown" has no row in the table and adds nothing; CUR1 sums to 100 + 50 = 150 from
    // the other two.
    for (const char* id : {"q1", "q2", "unknown"}) {
        auto quest = Engine::MakeRef<QuestUnitModel>();
        quest->id = id;
        page.quests.push_back(quest);
    }
    const auto merged = MergedPageRewards(page, quests);
    ASSERT_EQ(merged.size(), 2U);
    EXPECT_EQ(merged[0].itemId, "CUR1");
    EXPECT_EQ(merged[0].number, 150);
    EXPECT_EQ(merged[1].itemId, "CUR2");
    EXPECT_EQ(merged[1].number, 5);
    DayTraining unknown;
    unknown.quests.push_back(page.quests[2]);
    EXPECT_TRUE(MergedPageRewards(unknown, quests).empty());
}

// The record badge against the save's reports, without a server: nothing seen yet, then seen,
// then a newer defence.
TEST(ArenaRules, TheRecordBadgeLightsForANewerDefenceUntilTheRecordIsOpened) {
    auto save = Engine::MakeRef<User>();
    save->id = "me";
    save->pvp = Engine::MakeRef<ArenaData>();
    save->pvp->history = {Report("me", "A", true, 100)};
    GameData::SetSave(save);
    auto manager = Engine::Make<ArenaManager>();
    EXPECT_FALSE(manager->CheckReddotHistory()) << "an attack of the player's own never lights it";
    // New reports go in at the front because the history is read newest first.
    save->pvp->history.insert(save->pvp->history.begin(), Report("B", "me", true, 200));
    EXPECT_TRUE(manager->CheckReddotHistory()) << "nothing was seen yet and a defence exists";
    // Opening the record leaves a mark that the next CheckReddotHistory uses up by answering off.
    // The check after that compares for real and finds no defence later than the one at 200.
    manager->RefreshHistory();
    EXPECT_FALSE(manager->CheckReddotHistory()) << "the first test after opening is off";
    EXPECT_FALSE(manager->CheckReddotHistory());
    save->pvp->history.insert(save->pvp->history.begin(), Report("me", "C", true, 300));
    EXPECT_FALSE(manager->CheckReddotHistory());
    // The attacker lost this fight, yet it lights the badge: being attacked after the last look is
    // enough, whatever the outcome.
    save->pvp->history.insert(save->pvp->history.begin(), Report("C", "me", false, 400));
    EXPECT_TRUE(manager->CheckReddotHistory());
    EXPECT_FALSE(manager->CheckReddotRewards()) << "no board is cached";
    // The save is global, so it is removed before another test runs.
    GameData::Clear();
}

// A look at the record badge that must change nothing (the badge check's) leaves the mark of the
// opened record to the game's own first test, which still answers off; the next one sees the
// defence that the record's load brought after it was opened.
TEST(ArenaRules, ALookAtTheRecordBadgeLeavesTheFirstTestAfterOpeningToTheGame) {
    auto save = Engine::MakeRef<User>();
    save->id = "me";
    save->pvp = Engine::MakeRef<ArenaData>();
    save->pvp->history = {Report("B", "me", true, 200)};
    GameData::SetSave(save);
    auto manager = Engine::Make<ArenaManager>();
    manager->RefreshHistory();
    save->pvp->history.insert(save->pvp->history.begin(), Report("C", "me", true, 300));
    // While the mark is pending, a peek answers off as the real check would, but leaves the mark
    // in place.
    EXPECT_FALSE(manager->PeekReddotHistory());
    EXPECT_FALSE(manager->PeekReddotHistory()) << "a look does not use up the mark";
    EXPECT_FALSE(manager->CheckReddotHistory()) << "the first test after opening is off";
    // The check above used up the mark, so the defence at 300 now counts as newer than the opened
    // record's 200.
    EXPECT_TRUE(manager->PeekReddotHistory());
    EXPECT_TRUE(manager->CheckReddotHistory());
    GameData::Clear();
}

}  // namespace
}  // namespace Velkar
