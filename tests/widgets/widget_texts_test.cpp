// The text and number rules of the widgets, with concrete figures.
#include <gtest/gtest.h>

#include "widgets/common/widget_texts.h"

namespace Velkar {
namespace {

using namespace WidgetTexts;

TEST(WidgetTextsTest, ShortMoneyDropsWholeGroups) {
    // Up to five digits are written in full without the fraction; from 100000 on the amount goes
    // to K, M or B. A unit is kept while its figure has at most four digits, and the rest is cut,
    // not rounded: 9999999 is 9999K, and 10000000 is 10M.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {12345.6, "12345"}, {99999, "99999"},      {100000, "100K"},
        {9999999, "9999K"}, {10000000, "10M"},  {9999999999, "9999M"}, {1.5e10, "15B"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(ShortMoney(amount), text) << amount;
}

TEST(WidgetTextsTest, CellAmountsAreExactBelowAHundredThousandAndCutAbove) {
    // The same cuts as for money, except that a cell shows nothing for 0. A negative amount keeps
    // its sign and its digits.
    const std::pair<float, const char*> cases[] = {
        {0, ""},
        {1, "1"},
        {9999.9f, "9999"},
        {10000, "10000"},
        {12345.6f, "12345"},
        {99999, "99999"},
        {100000, "100K"},
        {120000, "120K"},
        {9999999, "9999K"},
        {1e7f, "10M"},
        {2.5e9f, "2500M"},
        {1.5e10f, "15B"},
        {-20000, "-20000"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(CellAmount(amount), text) << amount;
}

TEST(WidgetTextsTest, CostsAreColouredByWhatThePlayerHolds) {
    // The cost comes first and the held amount second. Holding exactly the cost is enough for
    // white.
    EXPECT_EQ(PriceText(5, 5), "<color=white>5</color>");
    EXPECT_EQ(PriceText(6, 5), "<color=#FF3300>6</color>");
    // The arguments stay cost, then held, but the text turns them round: 3 held of 10 is written
    // 3/10, with the colour on the held part alone.
    EXPECT_EQ(CostText(10, 3), "<color=#FF3300>3</color>/10");
    EXPECT_EQ(CostText(10, 10), "<color=white>10</color>/10");
    EXPECT_EQ(NormalCostText(10, 3), "3/10");
    // Each side in the shared short form on its own.
    EXPECT_EQ(CostText(17'500, 2'500'000), "<color=white>2500K</color>/17500");
    EXPECT_EQ(NormalCostText(12'000'000, 9'999), "9999/12M");
    EXPECT_EQ(PriceText(25'000, 0), "<color=#FF3300>25000</color>");
    EXPECT_EQ(ExchangeText(5, 5), "<color=#00FF0A>5</color>/5");
    // An exchange keeps the fraction of the held amount, and marks enough with green where the
    // others use white.
    EXPECT_EQ(ExchangeText(5, 2.5f), "<color=#FF3300>2.5</color>/5");
    // The argument is a factor and the text is the gain over 1: (3 - 1) × 100 = 200.
    EXPECT_EQ(BonusText(2), "+100%");
    EXPECT_EQ(BonusText(3), "+200%");
}

TEST(WidgetTextsTest, StarsHoursAndRaces) {
    // Each row is star, small stars, big stars. Big stars begin again after 5, 10 and 15, so 17
    // shows 17 - 15 = 2. Small stars stay at 0 up to 10, then count from there, and stay at 5 at
    // 17.
    const std::tuple<int, int, int> stars[] = {
        {0, 0, 0}, {6, 0, 1}, {7, 0, 2}, {10, 0, 5}, {11, 1, 1}, {12, 2, 2}, {15, 5, 5}, {17, 5, 2},
    };
    for (const auto& [star, small, big] : stars) {
        EXPECT_EQ(FixNumberStarView(star), small) << star;
        EXPECT_EQ(BigCardStars(star), big) << star;
    }
    EXPECT_EQ(ChestHours("ITEM018"), "8");
    EXPECT_EQ(ChestHours("ITEM026"), "24");
    // An item without chest hours gives an empty text.
    EXPECT_EQ(ChestHours("ITEM027"), "");
    EXPECT_EQ(RaceFromHeroId("CB01"), RaceCharacterType::Beast);
    // The letters are compared with their case, so Cb is not Beast. An id that matches no race,
    // the empty one included, falls back to Human.
    EXPECT_EQ(RaceFromHeroId("Cb01"), RaceCharacterType::Human);
    EXPECT_EQ(RaceFromHeroId("CT01"), RaceCharacterType::Transcended);
    EXPECT_EQ(RaceFromHeroId(""), RaceCharacterType::Human);
    EXPECT_EQ(RaceByExactName("Beast"), RaceCharacterType::Beast);
    // Looking up by name has no fallback: a name in the wrong case gives no race at all.
    EXPECT_FALSE(RaceByExactName("beast"));
    EXPECT_EQ(MinimumStar(RarityCharacter::Legendary), 4);
    EXPECT_EQ(MinimumStar(RarityCharacter::Elite), 2);
    EXPECT_EQ(MinimumStar(RarityCharacter::Rare), 1);
}

}  // namespace
}  // namespace Velkar
