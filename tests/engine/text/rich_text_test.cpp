/*
 * Runs markup strings through ParseRichText and compares the full list of spans with the expected
 * one, then tests ParseColour on its own. Each expected span names just the fields its tags set,
 * so a style that leaks out of its tag or a wrongly split span fails the comparison.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace Velkar::Engine {

// GoogleTest finds this printer by argument-dependent lookup, which does not look into the unnamed
// namespace below, so it has to stay outside it.
void PrintTo(const TextSpan& span, std::ostream* out) {
    *out << "{\"" << span.text << "\"";
    if (span.colour) {
        *out << " colour " << span.colour->r << "," << span.colour->g << "," << span.colour->b
             << "," << span.colour->a;
    }
    if (span.bold) *out << " bold";
    if (span.size) *out << " size " << *span.size;
    if (span.sizeFactor) *out << " factor " << *span.sizeFactor;
    if (span.align) *out << " align " << static_cast<int>(*span.align);
    *out << "}";
}

namespace {

// Written as a division because glm compares components exactly; a rounded 0.502 would not equal
// 128 / 255.
const glm::vec4 orange{1, 0x80 / 255.0f, 0, 1};

struct Case {
    const char* input;
    std::vector<TextSpan> spans;
};

TEST(RichText, ParsesTagsAndLeavesTheRestAsText) {
    // Short hex doubles each digit, so #F80 means ff, 88, 00 and its green is 0x88, not 0x80. A
    // closing tag with nothing open vanishes and the text around it joins into one span, while an
    // unknown tag stays as text.
    const Case cases[] = {
        {"plain", {{.text = "plain"}}},
        {"", {}},
        {"a<b>bold</b>c", {{.text = "a"}, {.text = "bold", .bold = true}, {.text = "c"}}},
        {"<color=#ff8000>x</color>y", {{.text = "x", .colour = orange}, {.text = "y"}}},
        {"<color=#F80>x", {{.text = "x", .colour = glm::vec4(1, 0x88 / 255.0f, 0, 1)}}},
        {"<color=\"#ff800080\">x</color>",
         {{.text = "x", .colour = glm::vec4(1, 0x80 / 255.0f, 0, 0x80 / 255.0f)}}},
        {"<color=gold>1</color>", {{.text = "1", .colour = *ParseColour("gold")}}},
        {"<size=60>big</size>", {{.text = "big", .size = 60.0f}}},
        {"<size=150%>big", {{.text = "big", .sizeFactor = 1.5f}}},
        {"<align=center>mid", {{.text = "mid", .align = HorizontalAlign::Centre}}},
        // Nested: the inner colour ends, the outer one resumes.
        {"<color=red>a<color=#ff8000>b</color>c</color>",
         {{.text = "a", .colour = *ParseColour("red")},
          {.text = "b", .colour = orange},
          {.text = "c", .colour = *ParseColour("red")}}},
        {"<b><size=40>x</b>y",
         {{.text = "x", .bold = true, .size = 40.0f}, {.text = "y", .size = 40.0f}}},
        // A material tag names the look of a span's font; the text stays as it is.
        {"a <material=\"Outline\"><color=#ff8000>b</color></material>c",
         {{.text = "a "}, {.text = "b", .colour = orange}, {.text = "c"}}},
        {"<material>x", {{.text = "<material>x"}}},
        // Unknown, malformed and stray tags do no harm.
        {"<i>x</i>", {{.text = "<i>x</i>"}}},
        {"<color=nosuch>x", {{.text = "<color=nosuch>x"}}},
        {"<color=#12345>x", {{.text = "<color=#12345>x"}}},
        {"<size=-3>x<size=abc>", {{.text = "<size=-3>x<size=abc>"}}},
        {"1 < 2 and 3 > 2", {{.text = "1 < 2 and 3 > 2"}}},
        {"a <b", {{.text = "a <b"}}},
        {"x</b></color>y", {{.text = "xy"}}},
        {"<<b>x", {{.text = "<"}, {.text = "x", .bold = true}}},
        {"<b>", {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ParseRichText(test.input), test.spans) << test.input;
    }
}

TEST(RichText, ColoursByHexAndName) {
    // Six digits carry no alpha, so it becomes 1.
    EXPECT_EQ(ParseColour("#000000"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(ParseColour("WHITE"), glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(ParseColour("#ggg"));
    EXPECT_FALSE(ParseColour("legendary"));
    // The registration outlasts this call and ParseRichText sees it too, so the check that the
    // name is unknown has to come first.
    RegisterColourName("legendary", {1, 0.7f, 0.1f, 1});
    EXPECT_EQ(ParseColour("legendary"), glm::vec4(1, 0.7f, 0.1f, 1));
    EXPECT_EQ(ParseRichText("<color=legendary>Sword").front().colour, glm::vec4(1, 0.7f, 0.1f, 1));
}

}  // namespace
}  // namespace Velkar::Engine
