/*
 * Checks the conversions between floating-point numbers, integers and text. Conversions to
 * integers give a defined result for every double in the tables, and parsers return an empty
 * optional for text they refuse.
 */
#include "engine/values/number.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace Velkar::Engine {
namespace {

TEST(Number, TruncateAndRoundHalfEvenAreSafe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int32_t truncated;
        int32_t rounded;
    };
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and values beyond
    // the int32 range stop at its nearest end.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 3, 4},
        {-2.5, -2, -2},
        {-3.5, -3, -4},
        {2.4999, 2, 2},
        {2.51, 2, 3},
        {-0.7, 0, -1},
        {0.5, 0, 0},
        {1.5, 1, 2},
        {nan, 0, 0},
        {inf, INT32_MAX, INT32_MAX},
        {-inf, INT32_MIN, INT32_MIN},
        {3e9, INT32_MAX, INT32_MAX},
        {-3e9, INT32_MIN, INT32_MIN},
        {2147483647.4, INT32_MAX, INT32_MAX},
        {-2147483648.0, INT32_MIN, INT32_MIN},
        {static_cast<double>(1234.56f), 1234, 1235},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TruncateToInt(test.value), test.truncated) << test.value;
        EXPECT_EQ(RoundHalfEven(test.value), test.rounded) << test.value;
    }
    EXPECT_EQ(TruncateToInt64(1e30), INT64_MAX);
    EXPECT_EQ(RoundHalfEven64(-1e30), INT64_MIN);
    EXPECT_EQ(RoundHalfEven64(nan), 0);
    // This is 2^52 + 1, where doubles have no fractions left. Rounding by adding 0.5 would land on
    // the next even number, 4503599627370498.
    EXPECT_EQ(RoundHalfEven64(4503599627370497.0), 4503599627370497);
}

TEST(Number, InvariantParsing) {
    EXPECT_EQ(ParseInt32(" 42 "), 42);
    EXPECT_EQ(ParseInt32("+7"), 7);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    for (const char* bad : {"", " ", "2147483648", "1.0", "1,000", "12a", "+-1", "0x10", "1e3"}) {
        EXPECT_FALSE(ParseInt32(bad).has_value()) << bad;
    }
    // 2^53 + 1 has no exact double, so parsing by way of a double would lose the last digit.
    EXPECT_EQ(ParseInt64("9007199254740993"), 9007199254740993);
    EXPECT_EQ(ParseFloat("12.5"), 12.5f);
    EXPECT_EQ(ParseFloat("-.5"), -0.5f);
    EXPECT_EQ(ParseDouble("1e-3"), 0.001);
    EXPECT_EQ(ParseDouble("1,000.5"), 1000.5);
    EXPECT_EQ(ParseFloat("-12,345,678"), -12345678.0f);
    EXPECT_EQ(ParseFloat("1,5"), 15.0f);  // a group separator, never a decimal comma
    // Commas are accepted only between digits of the whole part, though group sizes are not
    // checked. "1e999" overflows and gives no value instead of infinity.
    for (const char* bad : {"", "nan", "inf", "1.2.3", "0x1p3", "--1", ",5", "5,", "1,,0", "1.0,5",
                            "1e3,0", "1e999"}) {
        EXPECT_FALSE(ParseDouble(bad).has_value()) << bad;
    }
    // The text is the shortest that reads back as the same float; widened to double first, it
    // would show 0.10000000149011612.
    EXPECT_EQ(FloatText(0.1f), "0.1");
    EXPECT_EQ(FloatText(12.0f), "12");
    EXPECT_EQ(DoubleText(1.0 / 3), "0.3333333333333333");
}

}  // namespace
}  // namespace Velkar::Engine
