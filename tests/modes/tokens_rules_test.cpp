// The tokens hunter's rules with concrete figures: the attempt prices, the attempts text, the
// exchange rows, the claimable milestones and the premium preview, the track segments, the
// search wait, and the bot team the lobby fights.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "modes/tokens/tokens_hunter_manager.h"
#include "records/battle/battle_end_records.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_wire.h"

namespace Velkar {
namespace {

using namespace TokensHunterRules;

// Each row built here carries one reward of the same item and amount, in the order the pairs are
// given. Left to the defaults, that is 10 of CUR2 per row, the figure the premium sums below are
// worked out from.
Table<TokensHunterMilestoneConfig> Rows(std::initializer_list<std::pair<int, int>> rows,
                                        std::string item = "CUR2", float amount = 10) {
    Table<TokensHunterMilestoneConfig> table;
    for (const auto& [id, milestone] : rows) {
        auto row = Engine::MakeRef<TokensHunterMilestoneConfig>();
        row->id = id;
        row->milestone = milestone;
        row->rewards.emplace_back(item, amount);
        table.push_back(row);
    }
    return table;
}

// The first argument is how many attempts were already bought and the second how many price rows
// there are. The count serves as the row index until it runs past the end, so after 6 purchases a
// table of 5 stays on index 4. An empty table gives -1, which is no row and must not be used as an
// index.
TEST(TokensHunterRules, AttemptsPastTheTableCostTheLastRow) {
    EXPECT_EQ(BuyChancePriceRow(0, 5), 0);
    EXPECT_EQ(BuyChancePriceRow(4, 5), 4);
    EXPECT_EQ(BuyChancePriceRow(6, 5), 4) << "the 7th purchase";
    EXPECT_EQ(BuyChancePriceRow(0, 0), -1);
}

// The attempts left stand over a fixed 6, whatever was bought, green while any is left.
TEST(TokensHunterRules, TheAttemptsTextStandsOverAFixedSixAndTurnsRedAtZero) {
    const auto text = [](float chance, int bought) {
        TokensHunterData record;
        record.chance = chance;
        record.ticketPurchaseTimes = bought;
        return AttemptsText(record);
    };
    EXPECT_EQ(text(6, 0), "<color=#00FF0A>6</color>/6") << "a fresh event";
    EXPECT_EQ(text(0, 0), "<color=#FF3300>0</color>/6");
    EXPECT_EQ(text(0, 3), "<color=#FF3300>0</color>/6") << "bought attempts spent";
    EXPECT_EQ(text(1, 2), "<color=#00FF0A>1</color>/6");
    EXPECT_EQ(text(8, 4), "<color=#00FF0A>8</color>/6") << "more left than the limit";
}

TEST(TokensHunterRules, AnExchangeNeedsItsWholePriceAndARemainingExchange) {
    User save;
    save.inventory = Engine::MakeRef<InventoryData>();
    // One price is held exactly and the other falls one short, 19 against 20, so both sides of the
    // comparison are covered.
    save.inventory->items.Set("CUR_TOKEN_H_001", 60);
    save.inventory->items.Set("CUR_TOKEN_I_001", 19);
    TokensHunterShopConfig row;
    row.id = "THS4";
    row.price.emplace_back("CUR_TOKEN_H_001", 60.f);
    Engine::OrderedMap<std::string, int> left;
    left.Set("THS1", 3);
    EXPECT_EQ(Remaining(left, "THS1"), 3);
    EXPECT_EQ(Remaining(left, "THS4"), 0) << "a row the record does not name has none";
    EXPECT_TRUE(CanExchange(&save, row, 1)) << "exactly the price is enough";
    EXPECT_FALSE(CanExchange(&save, row, 0)) << "affordable, but nothing left";
    // With a second price on the row, both must be covered. The 60 of the first is still met, so
    // the refusal comes from the second alone.
    row.price.emplace_back("CUR_TOKEN_I_001", 20.f);
    EXPECT_FALSE(CanExchange(&save, row, 2)) << "one token short of the second price";
    // No save at all is answered with a refusal, even with exchanges left.
    EXPECT_FALSE(CanExchange(nullptr, row, 2));
}

TEST(TokensHunterRules, ClaimableMilestonesAreReachedAndNotTakenInRowOrder) {
    const auto rows = Rows({{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    Engine::OrderedMap<std::string, bool> claimed;
    claimed.Set("1", true);
    claimed.Set("2", false);
    // Row 1 is reached but already taken. Row 2 has an entry that says false and row 3 has no
    // entry, and both count as not taken. Row 4 needs 40. The ids come back as text although the
    // rows hold numbers.
    EXPECT_EQ(ClaimableIds(rows, claimed, 30), (std::vector<std::string>{"2", "3"}))
        << "30 points reach the third row exactly";
    EXPECT_TRUE(ClaimableIds(rows, claimed, 9).empty());
    EXPECT_TRUE(IsClaimed(claimed, 1));
    EXPECT_FALSE(IsClaimed(claimed, 4)) << "a missing id is not taken";
}

TEST(TokensHunterRules, ThePremiumPreviewCountsFourTimesWhatIsPassedAndFiveTheRest) {
    const auto rows = Rows({{1, 10}, {2, 20}, {3, 30}});
    // At 25 points the rows at 10 and 20 are passed and count four times, while the row at 30
    // counts five: 40 + 40 + 50 = 130, merged into one entry because all three give the same item.
    const std::vector<Item> above = PremiumRewards(rows, 25);
    ASSERT_EQ(above.size(), 1U) << "one merged entry for one item";
    EXPECT_FLOAT_EQ(above.front().number, 10 * 4 + 10 * 4 + 10 * 5);
    // Only a threshold strictly below the points is passed. At 30 the third row still counts 5, so
    // the sum stays 130; counting it as passed would give 120.
    const std::vector<Item> equal = PremiumRewards(rows, 30);
    EXPECT_FLOAT_EQ(equal.front().number, 130) << "a threshold met exactly still counts 5";
    auto mixed = Rows({{1, 10}});
    auto second = Rows({{2, 20}}, "CUR8", 2);
    second.front()->rewards.emplace_back("CUR2", 1.f);
    mixed.push_back(second.front());
    // At 0 points nothing is passed, so each amount counts five times. CUR2 is gathered from both
    // rows, 10 * 5 + 1 * 5 = 55, and CUR8 gives 2 * 5 = 10.
    const std::vector<Item> sum = PremiumRewards(mixed, 0);
    ASSERT_EQ(sum.size(), 2U);
    EXPECT_EQ(sum[0].itemId, "CUR2");
    EXPECT_FLOAT_EQ(sum[0].number, 55);
    EXPECT_EQ(sum[1].itemId, "CUR8");
    EXPECT_FLOAT_EQ(sum[1].number, 10);
    EXPECT_EQ(RewardMultiple(true), 5);
    EXPECT_EQ(RewardMultiple(false), 1);
}

// The arguments are the points, then the segment's lower and upper thresholds. The fill is the
// share of the way between them, (15 - 10) / (20 - 10) = 0.5, held to 0 below the segment and 1
// above it.
TEST(TokensHunterRules, SegmentsFillBetweenThresholds) {
    EXPECT_FLOAT_EQ(SegmentFill(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(SegmentFill(5, 10, 20), 0.f);
    EXPECT_FLOAT_EQ(SegmentFill(45, 10, 20), 1.f);
    EXPECT_FLOAT_EQ(SegmentFill(10, 10, 20), 0.f);
}

TEST(TokensHunterRules, TheSearchWaitsThreeToNineWholeSeconds) {
    // A fixed seed makes each run draw the same sequence, so the check on the seen values cannot
    // pass one time and fail the next.
    std::mt19937 random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int wait = RandomWaitSeconds(random);
        ASSERT_GE(wait, 3);
        ASSERT_LE(wait, 9);
        seen.insert(wait);
    }
    // The bounds checked in the loop leave seven possible values, so seven distinct ones mean none
    // is skipped.
    EXPECT_EQ(seen.size(), 7U) << "every second from 3 to 9 occurs";
}

TEST(TokensHunterRules, OnlyTheListedMilestonesGlow) {
    for (const int id : {5, 10, 15, 20, 25, 31}) EXPECT_TRUE(HasRotatingLight(id)) << id;
    // 30 and 35 show that the rule is a list and not every fifth id: 31 glows in place of 30.
    for (const int id : {1, 30, 35}) EXPECT_FALSE(HasRotatingLight(id)) << id;
}

TEST(TokensHunterRules, ABotTeamKeepsItsEmptySlots) {
    TokensHunterEnemyData enemy;
    auto hero = [](std::string id, int star, int level, std::vector<std::string> gear) {
        auto detail = Engine::MakeRef<UserHeroDetail>();
        detail->characterId = std::move(id);
        detail->star = star;
        detail->level = level;
        detail->equipments = std::move(gear);
        return detail;
    };
    // A gear entry may carry its level after a dash, so EQW3-12 becomes the id EQW3 at level 12,
    // while EQA3 is an id alone. The null in the middle stands for an empty slot.
    enemy.botFormations = {hero("LH11", 5, 120, {"EQW3-12", "EQA3"}), nullptr,
                           hero("CB01", 2, 40, {})};
    const auto team = TokenHunterUtil::GetEnemyFormation(enemy);
    // Three entries must come back for three slots. Dropping the null would move CB01 from index 2
    // to index 1 and so change its place in the team.
    ASSERT_EQ(team.size(), 3U);
    ASSERT_TRUE(team[0]);
    EXPECT_FALSE(team[1]) << "the empty slot stays empty";
    ASSERT_TRUE(team[2]);
    EXPECT_EQ(team[0]->CharacterId, "LH11");
    EXPECT_EQ(team[0]->Star, 5);
    EXPECT_EQ(team[0]->Level, 120);
    ASSERT_EQ(team[0]->Equipments.size(), 2U);
    EXPECT_EQ(team[0]->Equipments[0].equipmentId, "EQW3");
    EXPECT_EQ(team[0]->Equipments[0].level, 12);
    EXPECT_EQ(team[0]->Equipments[1].equipmentId, "EQA3");
    EXPECT_EQ(team[2]->Level, 40);
    EXPECT_TRUE(TokenHunterUtil::GetEnemyFormation({}).empty());
}

}  // namespace
}  // namespace Velkar
