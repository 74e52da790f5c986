/*
 * Checks number and text formatting through tables of inputs and expected strings. FormatNumber
 * takes one value and one format, either a standard letter with digits or a custom pattern.
 * FormatText finds the items in a longer text and applies such formats to its arguments. Formats
 * that cannot be read, or that do not suit the value, must end in a FormatError.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

namespace Velkar::Engine {
namespace {

// FormatArg lets one table mix integers, floats and doubles. The literal's type is part of the
// case: 5.0f passes "D2" because it is whole, while 1.5f throws further down.
struct NumberCase {
    FormatArg value;
    const char* format;
    const char* expected;
};

TEST(FormatNumber, StandardAndCustomFormats) {
    const NumberCase cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {1234.5f, "N0", "1,235"},  // midpoint away from zero
        {2.5f, "N0", "3"},
        {-2.5f, "F0", "-3"},
        {999.996f, "N2", "1,000.00"},  // carry across a group
        {1234, "N", "1,234.00"},
        {1.005, "F2", "1.01"},  // as written, not as stored in binary
        {0.1f, "F1", "0.1"},
        {12.34f, "F1", "12.3"},
        {7, "D2", "07"},
        {-7, "D3", "-007"},
        {123, "D2", "123"},
        {5.0f, "D2", "05"},
        {0.256f, "P0", "26 %"},
        {0.5, "P1", "50.0 %"},
        {0.0f, "P", "0.00 %"},  // an empty bar, not "00.00 %"
        {0.05f, "P", "5.00 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {1234.5678, "E2", "1.23E+003"},
        {1.5f, "", "1.5"},
        {0.1f, "", "0.1"},
        {1e20, "", "1E+20"},
        {123456789012345678LL, "", "123456789012345678"},
        {1.5f, "0.##", "1.5"},
        {1.0f, "0.##", "1"},
        {2.345f, "0.##", "2.35"},
        {0.004f, "0.##", "0"},
        {-0.004f, "0.##", "0"},  // no "-0"
        {0.5f, "#.##", ".5"},
        {1234567, "#,##0", "1,234,567"},
        {12, "#,##0", "12"},
        {0, "#,##0", "0"},
        {1234.5, "#,##0.00", "1,234.50"},
        {5, "00", "05"},
        {0.25f, "0%", "25%"},
        {0.125, "0.0%", "12.5%"},
        {1500000, "#,##0,,M", "2M"},  // scaling commas
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {3, "'x'0", "x3"},
        {42, "\\#0", "#42"},
        {42, "Lv\\.0", "Lv.42"},
    };
    // The checks do not stop the loop, so one run reports every failing row together with its
    // format.
    for (const auto& test : cases) {
        EXPECT_EQ(FormatNumber(test.value, test.format), test.expected) << test.format;
    }
}

TEST(FormatText, ItemsEscapesAndAlignment) {
    EXPECT_EQ(FormatText("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(FormatText("{1}{0}{1}", "a", std::string("b")), "bab");
    EXPECT_EQ(FormatText("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(FormatText("{0:N0} gold", 1234567), "1,234,567 gold");
    EXPECT_EQ(FormatText("x{0:0.##}", 1.5f), "x1.5");
    // Doubled braces are literal ones, so this reads as an opening brace, item 0 and a closing
    // brace.
    EXPECT_EQ(FormatText("{{{0}}}", 1), "{1}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(FormatText("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    EXPECT_EQ(FormatText("{0:N0}", "text ignores formats"), "text ignores formats");
    EXPECT_EQ(FormatText("no items"), "no items");
}

TEST(FormatText, MalformedFormatsThrow) {
    // One argument is passed, so "{1}" fails on its index although it is well formed.
    // "{0:0;0;0;0}" fails on its fourth section.
    const char* const bad[] = {"{",  "}",     "{0",    "a}b",       "{x}",         "{-1}",  "{1}",
                               "{}", "{0,x}", "{0:Q}", "{0:'open}", "{0:0;0;0;0}", "{0{1}}"};
    for (const char* format : bad) {
        EXPECT_THROW(FormatText(format, 1), FormatError) << format;
    }
    EXPECT_THROW(FormatNumber(1.5f, "D2"), FormatError);
    EXPECT_THROW(FormatNumber(1.5f, "X"), FormatError);
}

}  // namespace
}  // namespace Velkar::Engine
