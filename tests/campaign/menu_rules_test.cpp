// The menu's and the idle loot's arithmetic: the three short amount forms, the exact short form,
// the experience bar, the idle clock and the claims' shown rewards.
#include <gtest/gtest.h>

#include "campaign/idle/idle_rules.h"
#include "campaign/idle/popup_idle_reward.h"
#include "campaign/menu/menu_rules.h"
#include "campaign/menu/overlay_menu.h"

namespace Velkar::Testing {
namespace {

TEST(MenuRulesTest, ShortAmountsCutWholeDigitsInEachForm) {
    // The integer form cuts from 10'000 up and moves to M and B at the same four-digit limit:
    // 9'999'999'999 is still 9999M, one more is 10B. Digits are dropped, not rounded. A negative
    // number lies under every limit and prints whole.
    const std::vector<std::pair<std::int64_t, std::string>> integer{
        {9'999, "9999"},         {10'000, "10K"},         {1'234'567, "1234K"},
        {10'000'000, "10M"},     {12'345'678, "12M"},     {9'999'999'999, "9999M"},
        {10'000'000'000, "10B"}, {12'345'678'901, "12B"}, {-50'000, "-50000"},
    };
    for (const auto& [number, text] : integer) EXPECT_EQ(OverlayMenu::ForMatMoney(number), text);
    // The argument's type picks the overload, so this table must hold doubles. This form waits
    // until 100'000 before it cuts: 12'345 stays whole here, while the integer form would give
    // 12K. The fraction is dropped, as 99'999.99 shows.
    const std::vector<std::pair<double, std::string>> real{
        {99'999.99, "99999"},      {100'000, "100K"}, {2'500'000.7, "2500K"}, {9'999'999, "9999K"},
        {12'345'678'901.5, "12B"}, {12'345, "12345"}, {1234.9, "1234"},
    };
    for (const auto& [number, text] : real) EXPECT_EQ(OverlayMenu::ForMatMoney(number), text);
    // 15000.9 lies below the floating form's limit of 100'000, so 15K shows that type 3 uses a
    // form that cuts earlier.
    EXPECT_EQ(OverlayMenu::GetNumberFormatByType(15000.9f, 3), "15K");
    // The idle popup's own form starts cutting at ten thousand and keeps two decimals below.
    const std::vector<std::pair<double, std::string>> idle{
        {9'999, "9999"},     {12'345, "12K"},         {12.5, "12.50"},
        {12'345'678, "12M"}, {12'345'678'901, "12B"},
    };
    for (const auto& [number, text] : idle) EXPECT_EQ(PopupIdleReward::ForMatMoney(number), text);
}

TEST(MenuRulesTest, DisplayNumbersLoseOnlyTheirTrailingZeros) {
    // A unit is used only when nothing is lost: 1'200'000 is no whole number of millions but
    // divides evenly into 1200K, while 150'500 would lose 500 and is written out. Below 100'000
    // even a round number such as 99'000 is written out.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {99'999, "99,999"}, {100'000, "100K"},     {1'200'000, "1200K"},
        {5'000'000, "5M"},  {3'000'000'000, "3B"}, {123'456, "123,456"},
        {99'000, "99,000"}, {150'500, "150,500"},  {7'000'000'000'000, "7000B"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(OverlayMenu::FormatDisplayNumber(number), text) << number;
}

TEST(MenuRulesTest, ExperienceBarIsFullAtTheLastLevelAndOverfillsBelowIt) {
    EXPECT_FLOAT_EQ(ExpBarScale(50, 200, false), 0.25f);
    // There is no upper clamp below the last level: 300 / 200 stays 1.5. Negative experience
    // clamps to 0, and the last-level flag gives 1 whatever the experience is.
    EXPECT_FLOAT_EQ(ExpBarScale(300, 200, false), 1.5f);
    EXPECT_FLOAT_EQ(ExpBarScale(-20, 200, false), 0);
    EXPECT_FLOAT_EQ(ExpBarScale(0, 200, true), 1);
}

TEST(IdleLootRulesTest, ClockAndRefreshMark) {
    // Hours run on past a day, so 36 h is not 1 day 12 h. They take no leading zero, while minutes
    // and seconds do.
    EXPECT_EQ(IdleClock(36 * 3600), "36:00:00");
    EXPECT_EQ(IdleClock(3 * 3600 + 4 * 60 + 5), "3:04:05");
    // Idle since 10:00:20; at 10:05:50 the list is good until 10:06:20.
    constexpr std::int64_t start = 36'020'000;
    // Minutes count from the start of idling, not from the wall clock: 330 s is 5.5 minutes, which
    // rounds up to 6 * 60'000 = 360'000 ms after the start.
    EXPECT_EQ(NextWholeIdleMinute(start, start + 330'000), start + 360'000);
    EXPECT_EQ(NextWholeIdleMinute(start, start), start + 60'000);
}

TEST(IdleLootRulesTest, ClaimShowsKnownItemsMultipliedAndTheCarriedOverLoot) {
    const auto known = [](const std::string& id) { return id != "MISSING"; };
    ItemAmounts carried;
    carried["CUR1"] = 5;
    carried["CUR6"] = 7;
    // CUR1 is (100 + 20) * 2 + 5 = 245 and CUR3 is 10 * 2 = 20. MISSING is dropped by the lookup,
    // and CUR6 comes from the carried loot alone.
    const ItemAmounts shown = ShownIdleClaim(
        {{"CUR1", 100}, {"MISSING", 3}, {"CUR3", 10}, {"CUR1", 20}}, 2, carried, known);
    ASSERT_EQ(shown.Size(), 3u);
    EXPECT_FLOAT_EQ(shown.At("CUR1"), 245) << "equal ids add up, the carried loot is not doubled";
    EXPECT_FLOAT_EQ(shown.At("CUR3"), 20);
    EXPECT_FLOAT_EQ(shown.At("CUR6"), 7) << "carried loot shows with an empty list too";
    EXPECT_FALSE(shown.Contains("MISSING"));
    // CUR6 is an item the multiplier applies to, so its 7 above stayed single because it was
    // carried over, not because of its id.
    EXPECT_TRUE(IsMultipliedIdleItem("CUR6"));
    EXPECT_FALSE(IsMultipliedIdleItem("HG"));
}

TEST(FastRewardRulesTest, PriceRowsStopAtTheLastAndGainsCountAcrossLevels) {
    // Uses past the last row keep the last price: 9 uses with 5 rows give row 4. With no rows the
    // result is -1, so a caller must test it before indexing.
    EXPECT_EQ(FastRewardRowIndex(0, 5), 0);
    EXPECT_EQ(FastRewardRowIndex(4, 5), 4);
    EXPECT_EQ(FastRewardRowIndex(9, 5), 4);
    EXPECT_EQ(FastRewardRowIndex(0, 0), -1);
    // 100 experience per level: level 3 with 90 to level 4 with 30 is a gain of 40.
    const auto total = [](int level, std::int64_t exp) { return (level - 1) * 100 + exp; };
    ItemAmounts totals;
    totals["CUR1"] = 1500;
    totals["CUR3"] = 30;
    totals["NEW"] = 4;
    ItemAmounts held;
    held["CUR1"] = 1000;
    // Plain items show new total less held: 1500 - 1000 = 500. CUR3 is experience, whose 30 counts
    // only within level 4, so its gain comes from the curve: (300 + 30) - (200 + 90) = 40.
    const ItemAmounts gain = FastRewardGain(totals, held, 3, 90, 4, 30, total);
    EXPECT_FLOAT_EQ(gain.At("CUR1"), 500);
    EXPECT_FLOAT_EQ(gain.At("CUR3"), 40);
    EXPECT_FLOAT_EQ(gain.At("NEW"), 4) << "an item never held shows its whole new total";
}

}  // namespace
}  // namespace Velkar::Testing
