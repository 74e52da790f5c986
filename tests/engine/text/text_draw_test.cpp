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
    static void SetUpTestSuite() {
        OffscreenWindowTest::SetUpTestSuite();
        fonts = std::make_unique<FontLibrary>();
    }
    static void TearDownTestSuite() {
        fonts.reset();
        OffscreenWindowTest::TearDownTestSuite();
    }

    // Draws `text` in a 400x200 box at the origin, one pixel a unit, and reads it back.
    Image Draw(std::string_view text, const TextStyle& style) {
        RenderTarget target(400, 200);
        target.Bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Begin({400, 200}, {400, 200});
        DrawText(renderer, atlas, LayoutText(*fonts, text, style, {400, 200}), {0, 0});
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

    static inline std::unique_ptr<FontLibrary> fonts;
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
    EXPECT_GE(full, 8);
    EXPECT_LE(any - full, 8);  // at most one soft pixel at each side of each stem
    glm::u8vec4 sample{};
    for (int x = 0; x < image.Width(); ++x) {
        if (image.At(x, middle).a == 255) {
            sample = image.At(x, middle);
            break;
        }
    }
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

TEST_F(TextDrawTest, GlyphsAreRasterisedOncePerSize) {
    Draw("abcabc", {.size = 40});
    const size_t afterFirst = atlas.GlyphCount();
    Draw("cab", {.size = 40});
    EXPECT_EQ(atlas.GlyphCount(), afterFirst);
    Draw("abc", {.size = 41});
    EXPECT_GT(atlas.GlyphCount(), afterFirst);
    EXPECT_EQ(atlas.PageCount(), 1u);
}

}  // namespace
}  // namespace Velkar::Engine
