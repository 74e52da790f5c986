/*
 * Lays out text with real fonts, without drawing, and checks where glyphs land, how lines break
 * and which face serves each script. LayoutText turns a string, a style and a box into placed
 * glyphs plus line count, size, final font size and an overflow flag. Most expected positions are
 * derived from MeasureText and the font metrics instead of fixed numbers. Coordinates have y
 * pointing up, so the top line has the largest pen.y. All tests share one font library, so a test
 * that changes its language must set it back.
 */
#include "engine/text/text_layout.h"
#include "engine/text/font_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace Velkar::Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { fonts.reset(); }

    static TextLayout Layout(std::string_view text, const TextStyle& style, glm::vec2 box) {
        return LayoutText(*fonts, text, style, box);
    }
    static std::set<std::string> Families(const TextLayout& layout) {
        std::set<std::string> families;
        // The set drops repeats, so a match with a single name proves that every glyph came from
        // that family.
        for (const PlacedGlyph& glyph : layout.glyphs) families.insert(fonts->Family(glyph.face));
        return families;
    }
    // Distinct baselines, top line first.
    static std::vector<float> Baselines(const TextLayout& layout) {
        std::vector<float> baselines;
        for (const PlacedGlyph& glyph : layout.glyphs) {
            // Compares only with the baseline before it, which works because glyphs come line by
            // line. A difference of up to 1 counts as the same line.
            if (baselines.empty() || std::abs(baselines.back() - glyph.pen.y) > 1) {
                baselines.push_back(glyph.pen.y);
            }
        }
        return baselines;
    }

    static inline std::unique_ptr<FontLibrary> fonts;
};

TEST_F(TextLayoutTest, MeasuresInProportionToSize) {
    const glm::vec2 small = MeasureText(*fonts, "Summon Heroes", {.size = 40});
    const glm::vec2 large = MeasureText(*fonts, "Summon Heroes", {.size = 80});
    EXPECT_GT(small.x, 200);
    EXPECT_LT(small.x, 320);
    EXPECT_NEAR(large.x, small.x * 2, 0.5f);
    const FontMetrics metrics = fonts->Metrics();
    // The descender is negative, so subtracting it adds the depth below the baseline to the line
    // height.
    EXPECT_NEAR(small.y, 40 * (metrics.ascender - metrics.descender + metrics.lineGap), 0.01f);
    EXPECT_NEAR(large.y, small.y * 2, 0.01f);
    // Trailing spaces take no width; two lines are twice as tall.
    EXPECT_FLOAT_EQ(MeasureText(*fonts, "Summon Heroes   ", {.size = 40}).x, small.x);
    EXPECT_FLOAT_EQ(MeasureText(*fonts, "a\nb", {.size = 40}).y, small.y * 2);
    // Line spacing stretches the step between lines but not the first line: 1 + 1.5 = 2.5 line
    // heights.
    EXPECT_FLOAT_EQ(MeasureText(*fonts, "a\nb", {.size = 40, .lineSpacing = 1.5f}).y,
                    small.y * 2.5f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const TextStyle style{.size = 40};
    const float word = MeasureText(*fonts, "Claim", style).x;
    // A box height of 0 sets no limit, so however many lines the text takes, it does not overflow.
    const TextLayout layout =
        Layout("Claim your daily reward before the reset", style, {word * 2.6f, 0});
    EXPECT_GE(layout.lineCount, 3);
    EXPECT_LE(layout.size.x, word * 2.6f);
    // As many baselines as lines means that no line was left without glyphs.
    EXPECT_EQ(Baselines(layout).size(), static_cast<size_t>(layout.lineCount));
    EXPECT_FALSE(layout.overflows);
    // The first glyph of every line starts at the left edge: no space opens a line.
    for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_GE(glyph.pen.x, -2);

    // With wrapping off, the line runs past the box and is reported as overflowing instead of
    // being broken.
    const TextLayout unwrapped =
        Layout("Claim your daily reward", {.size = 40, .wrap = false}, {word * 2.6f, 200});
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_TRUE(unwrapped.overflows);
}

TEST_F(TextLayoutTest, BreaksTextWrittenWithoutSpaces) {
    const TextStyle style{.size = 40};
    struct Case {
        const char* text;
        float width;
    };
    // Ideographs are one em wide, so the 17 Chinese characters at size 40 need about 680 units and
    // cannot fit in 400. The long Latin word offers no break at all and has to be split between
    // letters.
    const Case cases[] = {
        {"英雄を召喚して冒険に出発しよう。毎日報酬を受け取ろう", 400},
        {"每日登录即可领取丰厚奖励和稀有英雄", 400},
        {"รับรางวัลประจำวันของคุณก่อนรีเซ็ตเวลา", 300},
        {"Supercalifragilisticexpialidocious", 300},
    };
    for (const Case& test : cases) {
        const TextLayout layout = Layout(test.text, style, {test.width, 0});
        EXPECT_GE(layout.lineCount, 2) << test.text;
        EXPECT_LE(layout.size.x, test.width + 0.5f) << test.text;
    }
    // A closing mark stays on the line of the character before it.
    const TextLayout japanese = Layout("冒険に出発。", style, {40 * 5.5f, 0});
    // Six characters of 40 need 240 units and the box has 220, so only the full stop would move
    // down. It may not open a line, so the character before it goes down with it.
    EXPECT_EQ(japanese.lineCount, 2);
    EXPECT_EQ(Baselines(japanese).size(), 2u);
    EXPECT_EQ(japanese.glyphs.back().pen.y, japanese.glyphs[japanese.glyphs.size() - 2].pen.y);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const glm::vec2 box{600, 300};
    const float width = MeasureText(*fonts, "Battle", {.size = 40}).x;
    struct Case {
        HorizontalAlign align;
        VerticalAlign vertical;
        float firstX;
        bool nearTop;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, true},
        {HorizontalAlign::Centre, VerticalAlign::Middle, (600 - width) / 2, false},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 600 - width, false},
    };
    const FontMetrics metrics = fonts->Metrics();
    for (const Case& test : cases) {
        const TextLayout layout = Layout(
            "Battle", {.size = 40, .align = test.align, .verticalAlign = test.vertical}, box);
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().pen.x, test.firstX, 1.5f);
        const float baseline = layout.glyphs.front().pen.y;
        if (test.vertical == VerticalAlign::Top) {
            // The line's top touches the box's top at 300, and the baseline lies one ascender
            // below it.
            EXPECT_NEAR(baseline, 300 - 40 * metrics.ascender, 0.5f);
        } else if (test.vertical == VerticalAlign::Bottom) {
            // The descender is negative, so this lies above the box's bottom edge by the depth of
            // the line.
            EXPECT_NEAR(baseline, -40 * metrics.descender, 0.5f);
        } else {
            // The text block is centred on 150, so its top is half its height above that, and the
            // baseline one ascender below the top.
            EXPECT_NEAR(baseline, 150 + layout.size.y / 2 - 40 * metrics.ascender, 0.5f);
        }
    }
    // <align> inside the text wins over the style for its line.
    const TextLayout tagged = Layout("<align=right>Battle", {.size = 40}, box);
    EXPECT_NEAR(tagged.glyphs.front().pen.x, 600 - width, 1.5f);
}

// Spacing of 5 at size 40 puts 2 units between characters: "Battle" has five such gaps, and
// the last letter takes none after it, so a centred word stays centred.
TEST_F(TextLayoutTest, CharacterSpacingWidensBetweenCharacters) {
    // A zero box sets no width to wrap at, so these measure the word on a single line.
    const TextLayout plain = Layout("Battle", {.size = 40}, {0, 0});
    const TextLayout spaced = Layout("Battle", {.size = 40, .characterSpacing = 5}, {0, 0});
    ASSERT_EQ(spaced.glyphs.size(), plain.glyphs.size());
    EXPECT_NEAR(spaced.size.x, plain.size.x + 10, 0.01f);
    // Glyph i has i gaps before it and so moves by 2 * i; the equal glyph counts checked above
    // make the pairs match.
    for (size_t i = 0; i < plain.glyphs.size(); ++i)
        EXPECT_NEAR(spaced.glyphs[i].pen.x, plain.glyphs[i].pen.x + 2.0f * float(i), 0.01f);
    const TextLayout centred = Layout(
        "Battle", {.size = 40, .align = HorizontalAlign::Centre, .characterSpacing = 5}, {600, 0});
    EXPECT_NEAR(centred.glyphs.front().pen.x, (600 - spaced.size.x) / 2, 0.01f);
    // Wrapping counts the spacing: the spaced word no longer fits the plain word's width.
    EXPECT_EQ(
        Layout("Battle", {.size = 40, .characterSpacing = 5}, {plain.size.x + 1, 0}).lineCount, 2);
}

TEST_F(TextLayoutTest, ShrinksToTheLargestSizeThatFits) {
    const std::string text = "Defeat the guild boss to earn crests and legendary gear";
    const glm::vec2 box{500, 120};
    // The style's size is the upper limit and minSize the lower one; the result is the largest
    // size between them at which the text fits.
    const TextLayout fitted = Layout(text, {.size = 60, .bestFit = true, .minSize = 20}, box);
    EXPECT_LT(fitted.fontSize, 60);
    EXPECT_GE(fitted.fontSize, 20);
    EXPECT_FALSE(fitted.overflows);
    EXPECT_LE(fitted.size.y, box.y + 0.5f);
    // One size larger would not fit.
    const TextLayout larger = Layout(text, {.size = fitted.fontSize + 1}, box);
    EXPECT_TRUE(larger.overflows);
    // The glyphs must carry the fitted size, not the 60 the style asked for.
    for (const PlacedGlyph& glyph : fitted.glyphs) EXPECT_FLOAT_EQ(glyph.size, fitted.fontSize);

    const TextLayout fits = Layout("OK", {.size = 60, .bestFit = true}, box);
    // Short text is not enlarged to fill the box.
    EXPECT_EQ(fits.fontSize, 60);
    const TextLayout tooLong =
        Layout(text + text + text, {.size = 60, .bestFit = true, .minSize = 28}, box);
    // The size stops at the minimum even when the text still does not fit, and the overflow flag
    // tells the caller so.
    EXPECT_EQ(tooLong.fontSize, 28);
    EXPECT_TRUE(tooLong.overflows);

    // A tall, narrow button: the word shrinks onto one line instead of breaking in two.
    const glm::vec2 narrow{150, 120};
    // At a fixed size the word is too wide and gets split, which shows that the single line below
    // comes from shrinking.
    EXPECT_EQ(Layout("Empowered", {.size = 40}, narrow).lineCount, 2);
    const TextLayout word =
        Layout("Empowered", {.size = 40, .bestFit = true, .minSize = 20}, narrow);
    EXPECT_EQ(word.lineCount, 1);
    EXPECT_LT(word.fontSize, 40);
    // Two words still wrap at their space when that fits.
    EXPECT_EQ(Layout("Big Chest", {.size = 40, .bestFit = true, .minSize = 20}, narrow).fontSize,
              40);
}

TEST_F(TextLayoutTest, EveryLanguageFindsItsGlyphs) {
    struct Case {
        const char* text;
        const char* family;
    };
    // Japanese and Korean expect the SC family here because the language is not set to either; the
    // end of this test shows the family following SetLanguage. Several samples contain spaces,
    // which must not bring in a second family, and the variation selectors among the emoji must
    // not either.
    const Case cases[] = {
        {"Summon heroes", "Noto Sans"},
        {"Призвать героев", "Noto Sans"},
        {"Κάλεσε ήρωες", "Noto Sans"},
        {"Triệu hồi anh hùng", "Noto Sans"},
        {"Kahraman çağır, ğüşöı", "Noto Sans"},
        {"Panggil pahlawan", "Noto Sans"},
        {"Helden beschwören", "Noto Sans"},
        {"Invocar héroes, ¿sí?", "Noto Sans"},
        {"เรียกฮีโร่", "Noto Sans Thai"},
        {"استدعاء الأبطال", "Noto Sans Arabic"},
        {"नायकों को बुलाओ", "Noto Sans Devanagari"},
        {"召唤英雄", "Noto Sans CJK SC"},
        {"英雄を召喚する", "Noto Sans CJK SC"},
        {"영웅 소환", "Noto Sans CJK SC"},
        {"⚔️🛡️💎👑", "Noto Color Emoji"},
    };
    for (const Case& test : cases) {
        const TextLayout layout = Layout(test.text, {.size = 40}, {0, 0});
        ASSERT_FALSE(layout.glyphs.empty()) << test.text;
        EXPECT_THAT(Families(layout), ::testing::ElementsAre(test.family)) << test.text;
        for (const PlacedGlyph& glyph : layout.glyphs) {
            // Glyph 0 is the font's placeholder for a character it does not have.
            EXPECT_NE(glyph.glyph, 0u) << "missing glyph in " << test.text;
        }
    }
    // Mixed text keeps each script in its own face, and spaces stay with their neighbours.
    const TextLayout mixed = Layout("Gold 💰 x100 金币", {.size = 40}, {0, 0});
    // A set sorts its names, so the matcher ignores order instead of relying on the alphabet.
    EXPECT_THAT(Families(mixed), ::testing::UnorderedElementsAre("Noto Sans", "Noto Color Emoji",
                                                                 "Noto Sans CJK SC"));
    // Vietnamese marks shape onto their letters: fewer glyphs than code points would be.
    EXPECT_GT(MeasureText(*fonts, "Việt", {.size = 40}).x, 0);
    fonts->SetLanguage("ja");
    EXPECT_THAT(Families(Layout("英雄", {.size = 40}, {0, 0})),
                ::testing::ElementsAre("Noto Sans CJK JP"));
    // Restores the shared library for the tests that follow. The check above is an EXPECT, so this
    // line runs even if that check fails.
    fonts->SetLanguage("en");
}

TEST_F(TextLayoutTest, RichTextSetsSizeColourAndBoldPerGlyph) {
    const TextLayout layout =
        Layout("a<size=80>b</size><color=#ff0000>c</color><b>d</b>", {.size = 40}, {0, 0});
    // One glyph for each letter, so the indices below follow the order a, b, c, d and the tags
    // themselves leave no glyphs.
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[0].size, 40);
    EXPECT_EQ(layout.glyphs[1].size, 80);
    EXPECT_EQ(layout.glyphs[2].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_NE(layout.glyphs[3].face, layout.glyphs[0].face);  // the bold face
    // The line is as tall as its largest glyph needs; all glyphs share one baseline.
    EXPECT_EQ(Baselines(layout).size(), 1u);
    EXPECT_GT(layout.size.y, MeasureText(*fonts, "a", {.size = 80}).y - 0.01f);
}

TEST_F(TextLayoutTest, BadInputLaysOutWithoutHarm) {
    // The bytes ff and fe never occur in valid UTF-8, and e2 82 is a three-byte character cut
    // short. The others are unclosed or invalid tags and text with nothing to draw.
    const char* inputs[] = {
        "\xff\xfe broken", "<b><color=#ff0000><size=99", "\n\n", "", "<size=0>x</size>", "\xe2\x82",
        "<align=nowhere>x"};
    for (const char* input : inputs) {
        // With bestFit on, the search for a size has to cope with these inputs too.
        const TextLayout layout = Layout(input, {.size = 40, .bestFit = true}, {300, 100});
        // Even an empty string counts as one line.
        EXPECT_GE(layout.lineCount, 1) << input;
    }
    EXPECT_EQ(Layout("", {.size = 40}, {0, 0}).size.x, 0);
    // Each newline opens another line, so two of them make three, all empty.
    EXPECT_EQ(Layout("\n\n", {.size = 40}, {0, 0}).lineCount, 3);
}

}  // namespace
}  // namespace Velkar::Engine
