/*
 * Draws text with real OpenGL into an offscreen target and judges the pixels read back. Each
 * picture takes the same path: LayoutText places the glyphs, DrawText passes them with the atlas
 * to the renderer, and the target returns an image whose rows run from the top. The font library
 * is shared by the suite, while every test gets a new atlas and renderer, so glyph counts and draw
 * statistics start afresh.
 */
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "tests/engine/render/offscreen_window.h"

namespace Velkar::Engine {
namespace {

class TextDrawTest : public Testing::OffscreenWindowTest {
protected:
    // This hides the base class's static function of the same name, so it must call it itself. The
    // fonts are made after the base set-up and released before its tear-down.
    static void SetUpTestSuite() {
        OffscreenWindowTest::SetUpTestSuite();
        fonts = std::make_unique<FontLibrary>();
    }
    static void TearDownTestSuite() {
        fonts.reset();
        OffscreenWindowTest::TearDownTestSuite();
    }

    // Draws `text` in a 400x200 box at the origin, one pixel a unit, and reads it back.
    Image Draw(std::string_view text, const TextStyle& style,
               const TextGradient* gradient = nullptr) {
        RenderTarget target(400, 200);
        target.Bind();
        // A fully transparent background makes a pixel's alpha show how far text covers it, which
        // the helpers below rely on.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Begin({400, 200}, {400, 200});
        DrawText(renderer, atlas, LayoutText(*fonts, text, style, {400, 200}), {0, 0}, 1, false,
                 gradient);
        // The frame ends before the pixels are read, and the default framebuffer is bound again
        // before the local target is destroyed on return.
        renderer.End();
        Image image = target.ReadPixels();
        window->BindDefaultFramebuffer();
        return image;
    }

    // Pixels with at least this alpha on row `y` (image rows, top first).
    static int OpaqueRun(const Image& image, int y, int minAlpha) {
        int count = 0;
        for (int x = 0; x < image.Width(); ++x) count += image.At(x, y).a >= minAlpha;
        return count;
    }

    // Rows (top first) of the first and last fully covered pixel in column `x`.
    static std::pair<int, int> InkedRows(const Image& image, int x) {
        // Stays -1 when the column has no covered pixel; callers use that to tell blank columns
        // from inked ones.
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.Height(); ++y) {
            // Soft edge pixels are skipped, so both rows returned lie in solid ink.
            if (image.At(x, y).a < 250) continue;
            if (first < 0) first = y;
            last = y;
        }
        return {first, last};
    }

    static inline std::unique_ptr<FontLibrary> fonts;
    // Built with each test's fixture from the shared fonts, which SetUpTestSuite has created by
    // then.
    GlyphAtlas atlas{*fonts};
    Renderer2D renderer;
};

TEST_F(TextDrawTest, SmallTextIsCrispAndColoured) {
    const TextStyle style{
        .size = 28, .colour = {1, 0.5f, 0, 1}, .verticalAlign = VerticalAlign::Middle};
    const Image image = Draw("IIII", style);
    // Stems of "I" at 28 px: fully covered pixels, not a blur of partial ones.
    const int middle = 100;
    const int full = OpaqueRun(image, middle, 250);
    const int any = OpaqueRun(image, middle, 10);
    // Four stems of at least two solid pixels each.
    EXPECT_GE(full, 8);
    EXPECT_LE(any - full, 8);  // at most one soft pixel at each side of each stem
    glm::u8vec4 sample{};
    for (int x = 0; x < image.Width(); ++x) {
        // Only a fully opaque pixel shows the pure text colour, unmixed with the background.
        // Without one the sample stays zero and the comparison fails.
        if (image.At(x, middle).a == 255) {
            sample = image.At(x, middle);
            break;
        }
    }
    // Green 0.5 is 127.5 of 255 and is stored as 128.
    EXPECT_EQ(sample, glm::u8vec4(255, 128, 0, 255));
}

TEST_F(TextDrawTest, OutlineShadowAndEmojiInOneBatch) {
    const TextStyle style{.size = 120,
                          .colour = {1, 1, 1, 1},
                          .bold = true,
                          .verticalAlign = VerticalAlign::Middle,
                          .outlineWidth = 6,
                          .outlineColour = {1, 0, 0, 1},
                          .shadowOffset = {0, -40},
                          .shadowColour = {0, 0, 1, 1}};
    const Image image = Draw("I💎", style);
    // The letter, its outline and shadow, and the colour emoji must all go out in a single draw
    // call.
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
    int white = 0;
    int red = 0;
    int blue = 0;
    int colourful = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.a < 250) continue;
            if (x < 100) {  // the letter and its effects
                // The near-pure limits count only the inside of fill, outline and shadow; blended
                // pixels where two of them meet count for none.
                white += p.r > 250 && p.g > 250 && p.b > 250;
                red += p.r > 250 && p.g < 5 && p.b < 5;
                blue += p.b > 250 && p.r < 5 && p.g < 5;
            } else {  // the gem keeps its own colours
                colourful += std::abs(p.r - p.b) > 60 || std::abs(p.g - p.b) > 60;
            }
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 300);
    EXPECT_GT(colourful, 300);
}

TEST_F(TextDrawTest, GradientRunsFromTopToBottomOfEveryLine) {
    const TextGradient gradient{.topLeft = {1, 0, 0, 1},
                                .topRight = {1, 0, 0, 1},
                                .bottomLeft = {0, 0, 1, 1},
                                .bottomRight = {0, 0, 1, 1}};
    // A solid block shows the whole fade; its style colour (green) must not show.
    const TextStyle style{.size = 56, .colour = {0, 1, 0, 1}, .lineSpacing = 1.2f};
    const Image image = Draw("\u2588\n\u2588", style, &gradient);
    const int column = 20;
    std::vector<std::pair<int, int>> blocks;
    int start = -1;
    // Runs one row past the image so that a block touching the bottom edge is still closed; the
    // height test comes first and keeps At in range. Ink on rows 10 to 60 is stored as {10, 60}
    // when row 61 is reached.
    for (int y = 0; y <= image.Height(); ++y) {
        const bool inked = y < image.Height() && image.At(column, y).a >= 250;
        if (inked && start < 0) start = y;
        if (!inked && start >= 0) {
            blocks.emplace_back(start, y - 1);
            start = -1;
        }
    }
    ASSERT_EQ(blocks.size(), 2u) << "one block per line";
    ASSERT_LT(blocks.back().second, image.Height() - 1) << "the second line fits the picture";
    for (const auto& [top, bottom] : blocks) {
        // One row inside each end avoids the edge, but the fade has already begun there, hence
        // limits rather than exact colours.
        const glm::u8vec4 high = image.At(column, top + 1);
        const glm::u8vec4 low = image.At(column, bottom - 1);
        EXPECT_GT(high.r, 230) << "top " << top;
        EXPECT_LT(high.b, 25);
        EXPECT_GT(low.b, 230) << "bottom " << bottom;
        EXPECT_LT(low.r, 25);
        // Halfway down each block red and blue are equal. A gradient stretched over both lines
        // together would fail here and at the inner ends.
        const glm::u8vec4 middle = image.At(column, (top + bottom) / 2);
        EXPECT_NEAR(middle.r, 128, 20);
        EXPECT_NEAR(middle.b, 128, 20);
        for (int y = top; y <= bottom; ++y) ASSERT_LT(image.At(column, y).g, 5);
    }
}

TEST_F(TextDrawTest, GradientCornersAndTaggedText) {
    // Left red to blue, right green to white: each corner of the line its own colour.
    const TextGradient gradient{.topLeft = {1, 0, 0, 1},
                                .topRight = {0, 1, 0, 1},
                                .bottomLeft = {0, 0, 1, 1},
                                .bottomRight = {1, 1, 1, 1}};
    const Image blocks = Draw("\u2588\u2588\u2588", {.size = 80}, &gradient);
    int left = -1;
    int right = -1;
    for (int x = 0; x < blocks.Width(); ++x) {
        if (InkedRows(blocks, x).first < 0) continue;
        if (left < 0) left = x;
        right = x;
    }
    // Also stops a blank picture: with both at -1, -1 is not greater than 99.
    ASSERT_GT(right, left + 100);
    const auto [leftTop, leftBottom] = InkedRows(blocks, left + 1);
    const auto [rightTop, rightBottom] = InkedRows(blocks, right - 1);
    // Same order as the expected colours: top left, top right, bottom left, bottom right.
    const glm::u8vec4 corners[] = {
        blocks.At(left + 1, leftTop + 1), blocks.At(right - 1, rightTop + 1),
        blocks.At(left + 1, leftBottom - 1), blocks.At(right - 1, rightBottom - 1)};
    const glm::u8vec4 expected[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(corners[i][c], expected[i][c], 20) << i << c;
    }

    // Text in a colour tag keeps its colour under a gradient.
    const Image tagged = Draw("\u2588<color=#FFFF00>\u2588</color>", {.size = 80}, &gradient);
    // The tagged block is the right-hand one, so the last inked column belongs to it.
    int last = -1;
    for (int x = 0; x < tagged.Width(); ++x) {
        if (InkedRows(tagged, x).first >= 0) last = x;
    }
    ASSERT_GT(last, 0);
    const auto [top, bottom] = InkedRows(tagged, last - 2);
    // Compared exactly at both ends, since a tagged colour must not fade at all.
    EXPECT_EQ(tagged.At(last - 2, top + 1), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(tagged.At(last - 2, bottom - 1), glm::u8vec4(255, 255, 0, 255));
}

TEST_F(TextDrawTest, GlyphsAreRasterisedOncePerSize) {
    Draw("abcabc", {.size = 40});
    const size_t afterFirst = atlas.GlyphCount();
    Draw("cab", {.size = 40});
    // The same letters in another order must add nothing to the atlas.
    EXPECT_EQ(atlas.GlyphCount(), afterFirst);
    // One unit larger is a different size and needs new glyphs, yet all of them still share one
    // page.
    Draw("abc", {.size = 41});
    EXPECT_GT(atlas.GlyphCount(), afterFirst);
    EXPECT_EQ(atlas.PageCount(), 1u);
}

}  // namespace
}  // namespace Velkar::Engine
