// Draws the theme sheet (every style and control) at each target screen shape, to look at:
// build/<preset>/theme_sheet_<w>x<h>.png. The same tree is checked for clipped text and
// controls off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/layout/layout.h"
#include "engine/render/atlas.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/image.h"
#include "engine/render/quad_coverage.h"
#include "engine/render/renderer_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "tests/engine/render/offscreen_window.h"

namespace Velkar::Engine {
namespace {

// The sheet's sample pictures, drawn here as the content baker would: a disc and a ring.
Image Disc(int size, float inner) {
    // The shape lives in the alpha channel, over plain white.
    Image image(size, size);
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // The first factor fades the outer edge over one pixel, the second the edge of the
            // hole. For the ring of 128 the radius is 64 and the hole's is 64 x 0.72 = 46.08, so a
            // pixel centre 63.5 out is half covered, as is one 46.58 out.
            const float cover =
                std::clamp(radius - d, 0.0f, 1.0f) * std::clamp(d - radius * inner, 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(cover * 255)});
        }
    }
    return image;
}

// Finds the assets from the environment, or from the working directory when the variable is not
// set.
std::filesystem::path Source() {
    const char* source = std::getenv("DRUMVALE_SOURCE");
    return source ? source : ".";
}

// Holds a whole interface without the game around it: theme, fonts, sprites and layouts are wired
// up in the constructor, and each test adds its tree to the scene, steps the loop to lay it out
// and calls Draw to look at the pixels or the renderer's counts.
class ThemeSheetTest : public Testing::OffscreenWindowTest {
public:
    ThemeSheetTest() : scenes(loop), ui(loop), glyphs(fonts), layouts(Source() / "assets/layouts") {
        // The tags must be known to the loader before a layout that uses them is loaded.
        RegisterUiTags(layouts);
        ui.SetTheme(Theme::Load(Source() / "assets/theme/theme.json"));
        ui.SetFonts(&fonts);
        atlas.Add("dev/disc", Disc(128, 0));
        atlas.Add("dev/ring", Disc(128, 0.72f));
        ui.SetSpriteResolver(
            [this](std::string_view name) { return atlas.Find(std::string(name)); });
        scene = scenes.CreateScene("sheet");
    }

    // Draws the interface as it stands into a target of its own and reads it back. It neither
    // steps the loop nor sets the screen size, so the caller does both where the layout matters.
    Image Draw(glm::ivec2 pixels) {
        RenderTarget target(pixels.x, pixels.y);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        // A new target's contents are undefined in OpenGL, so both buffers are cleared before
        // drawing. The colour is opaque black, which the tests can tell from anything drawn.
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        ui.Draw(renderer, glyphs);
        return target.ReadPixels();
    }

    // Members are built in this order and destroyed in reverse: the loop comes before the scenes
    // and the interface that are given it, and the fonts before the glyph atlas.
    Loop loop;
    SceneLoader scenes;
    UiSystem ui;
    FontLibrary fonts;
    GlyphAtlas glyphs;
    Renderer2D renderer;
    LayoutLoader layouts;
    Atlas atlas{"sheet"};
    std::shared_ptr<Scene> scene;
};

TEST_F(ThemeSheetTest, EveryStyleFitsAndDrawsInFewBatchesOnEveryScreenShape) {
    auto sheet = layouts.Load("dev/theme_sheet");
    // The sheet is loaded once and kept for all the shapes, so each later pass also checks that
    // the same tree adapts to a new size.
    scene->Root()->AddChild(sheet);
    const char* build = std::getenv("DRUMVALE_BUILD");
    for (const glm::ivec2 screen :
         {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        ui.SetScreenSize(screen);
        loop.Step();
        loop.Step();
        const Rect canvas = sheet->Get<RectTransform>()->WorldRect();
        sheet->Visit(false, [&](const Node& node) {
            const auto rect = node.Get<RectTransform>();
            if (!rect) return true;
            const Rect r = rect->WorldRect();
            // What a mask clips (the rest of a scrolled list) may lie outside.
            bool clipped = false;
            // Starts at the parent, so a node that carries a mask must still lie on the canvas
            // itself.
            for (const Node* n = node.Parent(); n; n = n->Parent()) clipped |= bool(n->Get<Mask>());
            EXPECT_TRUE(clipped || (r.x >= canvas.x - 0.5f && r.Right() <= canvas.Right() + 0.5f &&
                                    r.y >= canvas.y - 0.5f && r.Top() <= canvas.Top() + 0.5f))
                << node.Path() << " is off the screen";
            // This holds for labels under a mask too: scrolling may hide a label, but must not
            // excuse text that is too long for it.
            if (const auto label = node.Get<Label>()) {
                EXPECT_FALSE(label->Overflows()) << node.Path() << ": \"" << label->Text() << "\"";
            }
            return true;
        });
        // The coverage count runs on from one draw to the next, so the parts of this picture are
        // the difference between two readings.
        const QuadCoverage before = QuadCoverageSoFar();
        const Image picture = Draw(screen);
        const long long parts = QuadCoverageSoFar().parts - before.parts;
        picture.SavePng((std::filesystem::path(build ? build : ".") /
                         fmt::format("theme_sheet_{}x{}.png", screen.x, screen.y))
                            .string());
        // Parts of quads cut around the opaque fills over them are drawn on their own.
        EXPECT_LT(renderer.Stats().drawCalls - parts, 40) << "the sheet is batched";
        // The ground is deep blue, not black: the screen panel drew.
        const glm::u8vec4 corner = picture.At(4, screen.y / 2);
        // The cleared black would give 0 > 10 and fail.
        EXPECT_GT(corner.b, corner.r + 10);
    }
}

TEST_F(ThemeSheetTest, HiddenAndTransparentNodesAreNotDrawn) {
    auto canvas = MakeUiNode("canvas");
    canvas->Add<Canvas>();
    auto shown = canvas->AddChild(MakeUiNode("shown", {200, 200}));
    shown->Add<Panel>(ui.GetTheme().Panel("card"));
    auto hidden = canvas->AddChild(MakeUiNode("hidden", {200, 200}));
    hidden->Add<Panel>(ui.GetTheme().Panel("card"));
    scene->Root()->AddChild(canvas);
    loop.Step();
    Draw({256, 256});
    const int both = renderer.Stats().quads;
    // The switch is read when drawing, so no step of the loop is needed before the next picture.
    hidden->SetActive(false);
    Draw({256, 256});
    const int one = renderer.Stats().quads;
    EXPECT_LT(one, both);
    hidden->SetActive(true);
    // The node is active again, so zero alpha alone must bring the count back down to that of one
    // card.
    hidden->Add<CanvasGroup>()->alpha = 0;
    Draw({256, 256});
    EXPECT_EQ(renderer.Stats().quads, one);
}

TEST_F(ThemeSheetTest, TurnedNodesDrawTurnedAboutTheirPivot) {
    ui.SetScreenSize({256, 256});
    auto canvas = MakeUiNode("canvas");
    // Makes one canvas unit one pixel, so the points below can be worked out by hand.
    canvas->Add<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
    auto bar = canvas->AddChild(MakeUiNode("bar", {40, 200}));
    bar->Add<Panel>()->style = PanelStyle{.top = {1, 0, 0, 1}, .bottom = {1, 0, 0, 1}};
    // Upright, the bar covers x 108..148 and y 28..228 about the centre (128, 128). A quarter turn
    // swaps the two ranges.
    bar->SetLocalEulerDegrees({0, 0, 90});
    scene->Root()->AddChild(canvas);
    loop.Step();
    const Image picture = Draw({256, 256});
    // Upright it would cover (128, 48); turned it covers (48, 128) instead. Rows run top down.
    EXPECT_GT(picture.At(48, 128).r, 200);
    EXPECT_LT(picture.At(128, 256 - 48).r, 50);
    EXPECT_GT(picture.At(128, 128).r, 200);
}

// A label's colour tints its text as a picture's tints the picture: white text given red draws
// red, and a colour tag inside it keeps its own colour.
TEST_F(ThemeSheetTest, ALabelDrawsInTheColourItIsGiven) {
    ui.SetScreenSize({256, 128});
    auto canvas = MakeUiNode("canvas");
    canvas->Add<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
    auto node = canvas->AddChild(MakeUiNode("label", {256, 128}));
    auto label = node->Add<Label>();
    TextStyle style = ui.GetTheme().Text("body");
    style.colour = {1, 1, 1, 1};
    style.size = 96;
    // With no outline or shadow, the text's own fill is the only colour in the picture.
    style.outlineWidth = 0;
    style.shadowColour = {0, 0, 0, 0};
    label->SetStyle(style);
    // Full block characters give large solid areas, so the brightest pixel is pure fill and not a
    // blended edge.
    label->SetText("\u2588\u2588");
    scene->Root()->AddChild(canvas);
    loop.Step();
    // The brightest pixel of the picture, by its red channel.
    const auto brightest = [](const Image& picture) {
        // Ranks pixels by red plus green, so that one helper finds white, red and green text
        // alike.
        glm::u8vec4 best{0, 0, 0, 0};
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.At(x, y).r + picture.At(x, y).g > best.r + best.g)
                    best = picture.At(x, y);
        return best;
    };
    const glm::u8vec4 white = brightest(Draw({256, 128}));
    EXPECT_GT(white.g, 200);
    label->colour = {1, 0, 0, 1};
    const glm::u8vec4 red = brightest(Draw({256, 128}));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
    // The label's colour is still red here. Multiplied into the tag's green it would give black,
    // so a bright green shows that the tag is left out of the tint.
    label->SetText("<color=#00FF00>\u2588\u2588</color>");
    loop.Step();
    const glm::u8vec4 tagged = brightest(Draw({256, 128}));
    EXPECT_GT(tagged.g, 200) << "the tag's green is not tinted";
}

}  // namespace
}  // namespace Velkar::Engine
