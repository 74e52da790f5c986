#include "engine/render/renderer_2d.h"
#include "engine/render/atlas.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render/quad_coverage.h"
#include "engine/render/rect_packer.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/offscreen_window.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace Velkar::Engine {
namespace {

// The UI's logical canvas drawn at a tenth of its size: one pixel is ten units.
constexpr glm::vec2 logical{1080, 1920};
constexpr glm::ivec2 pixels{108, 192};

const glm::vec4 red{1, 0, 0, 1};
const glm::vec4 green{0, 1, 0, 1};
const glm::vec4 blue{0, 0, 1, 1};

class Renderer2DTest : public Testing::OffscreenWindowTest {
protected:
    // Draws one frame into a fresh target cleared to transparent and reads it back.
    Image Frame(const std::function<void(Renderer2D&)>& draw) {
        RenderTarget target(pixels.x, pixels.y);
        target.Bind();
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        renderer.Begin(logical, pixels);
        draw(renderer);
        renderer.End();
        Image image = target.ReadPixels();
        window->BindDefaultFramebuffer();
        return image;
    }

    // The pixel under logical point (x, y), y up.
    static glm::u8vec4 At(const Image& image, float x, float y) {
        return image.At(static_cast<int>(x / 10), pixels.y - 1 - static_cast<int>(y / 10));
    }

    static Image Solid(int width, int height, glm::u8vec4 colour) {
        return Image(width, height, colour);
    }

    Renderer2D renderer;
};

MATCHER_P(IsColour, expected, "") {
    const glm::ivec4 difference = glm::abs(glm::ivec4(arg) - glm::ivec4(expected));
    return difference.x <= 3 && difference.y <= 3 && difference.z <= 3 && difference.w <= 3;
}

constexpr glm::u8vec4 clear{0, 0, 0, 0};
constexpr glm::u8vec4 redBytes{255, 0, 0, 255};
constexpr glm::u8vec4 greenBytes{0, 255, 0, 255};
constexpr glm::u8vec4 blueBytes{0, 0, 255, 255};

TEST_F(Renderer2DTest, RectsAndGradientsLandWhereYUpPutsThem) {
    const Image image = Frame([](Renderer2D& r) {
        r.DrawRect({0, 0, 540, 400}, red);  // bottom-left corner of the screen
        r.DrawGradient({600, 800, 400, 700}, green, blue);
        r.DrawGradient({0, 1600, 1080, 200}, red, blue, GradientDirection::Horizontal);
        r.DrawPanel({0, 550, 1080, 100},
                    {.top = green, .bottom = blue, .direction = GradientDirection::Horizontal});
    });
    EXPECT_THAT(At(image, 270, 200), IsColour(redBytes));
    EXPECT_THAT(At(image, 800, 200), IsColour(clear));
    EXPECT_THAT(At(image, 270, 1300), IsColour(clear));
    EXPECT_THAT(At(image, 800, 1495), IsColour(greenBytes));  // top of the vertical gradient
    EXPECT_THAT(At(image, 800, 805), IsColour(blueBytes));
    const glm::u8vec4 middle = At(image, 800, 1150);
    EXPECT_GT(middle.g, 90);
    EXPECT_GT(middle.b, 90);
    EXPECT_GT(At(image, 5, 1700).r, 240);  // left end of the horizontal gradient
    EXPECT_GT(At(image, 1075, 1700).b, 240);
    EXPECT_GT(At(image, 5, 600).g, 240);
    EXPECT_GT(At(image, 1075, 600).b, 240);
}

TEST_F(Renderer2DTest, SpritesSharingAPageBatchAndDrawInSubmissionOrder) {
    Atlas atlas("ui", 256);
    atlas.Add("red", Solid(8, 8, redBytes));
    atlas.Add("green", Solid(8, 8, greenBytes));
    const Texture otherPage(Solid(4, 4, blueBytes));
    const Sprite blueSprite = Sprite::FromTexture(otherPage);

    const Image image = Frame([&](Renderer2D& r) {
        for (int i = 0; i < 10; ++i) {
            r.DrawImage(atlas.Get(i % 2 ? "red" : "green"), {i * 100.0f, 0, 90, 90});
            r.DrawPanel({i * 100.0f, 200, 90, 90}, {.top = blue, .bottom = blue, .radius = 12});
        }
        // Overlapping: the later one is on top.
        r.DrawImage(atlas.Get("red"), {0, 1000, 300, 300});
        r.DrawImage(atlas.Get("green"), {100, 1100, 100, 100});
    });
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
    EXPECT_EQ(renderer.Stats().quads, 22);
    EXPECT_THAT(At(image, 45, 45), IsColour(greenBytes));
    EXPECT_THAT(At(image, 145, 45), IsColour(redBytes));
    EXPECT_THAT(At(image, 145, 245), IsColour(blueBytes));
    EXPECT_THAT(At(image, 150, 1150), IsColour(greenBytes));
    EXPECT_THAT(At(image, 50, 1050), IsColour(redBytes));

    Frame([&](Renderer2D& r) {
        for (int i = 0; i < 6; ++i) {
            r.DrawImage(i % 2 ? blueSprite : atlas.Get("red"), {i * 100.0f, 0, 90, 90});
        }
    });
    EXPECT_EQ(renderer.Stats().drawCalls, 6);
}

TEST_F(Renderer2DTest, NineSliceKeepsBordersAndStretchesTheCentre) {
    // 24x24 image: 4-pixel red frame around a green centre.
    Image framed = Solid(24, 24, redBytes);
    framed.Blit(Solid(16, 16, greenBytes), 4, 4);
    Atlas atlas("ui", 64);
    const Sprite& sprite = atlas.Add("frame", framed, {4, 4, 4, 4});
    const Image image = Frame([&](Renderer2D& r) {
        r.DrawImage(sprite, {100, 100, 800, 600},
                    {.type = ImageType::Sliced, .borderScale = 10});  // 40-unit borders
    });
    EXPECT_THAT(At(image, 500, 400), IsColour(greenBytes));
    EXPECT_THAT(At(image, 200, 400), IsColour(greenBytes));  // just inside the left border
    EXPECT_THAT(At(image, 120, 400), IsColour(redBytes));
    EXPECT_THAT(At(image, 880, 680), IsColour(redBytes));  // top-right corner piece
    EXPECT_THAT(At(image, 500, 95), IsColour(clear));
}

TEST_F(Renderer2DTest, FilledImagesCoverTheirShare) {
    Atlas atlas("ui", 64);
    const Sprite& sprite = atlas.Add("white", Solid(8, 8, {255, 255, 255, 255}));
    struct Case {
        ImageStyle style;
        std::vector<glm::vec2> covered;
        std::vector<glm::vec2> uncovered;
    };
    // The image spans 0..800 in both axes; points are well inside each part.
    const Case cases[] = {
        {{.type = ImageType::Filled, .fillOrigin = FillOrigin::Left, .fillAmount = 0.5f},
         {{200, 400}},
         {{600, 400}}},
        {{.type = ImageType::Filled, .fillOrigin = FillOrigin::Right, .fillAmount = 0.25f},
         {{700, 400}},
         {{400, 400}}},
        {{.type = ImageType::Filled,
          .fillMethod = FillMethod::Vertical,
          .fillOrigin = FillOrigin::Top,
          .fillAmount = 0.5f},
         {{400, 700}},
         {{400, 200}}},
        {{.type = ImageType::Filled,
          .fillMethod = FillMethod::Radial360,
          .fillOrigin = FillOrigin::Top,
          .fillAmount = 0.25f},
         {{600, 600}},
         {{200, 600}, {600, 200}, {200, 200}}},
        {{.type = ImageType::Filled,
          .fillMethod = FillMethod::Radial360,
          .fillOrigin = FillOrigin::Top,
          .fillAmount = 0.25f,
          .clockwise = false},
         {{200, 600}},
         {{600, 600}, {600, 200}}},
        {{.type = ImageType::Filled,
          .fillMethod = FillMethod::Radial360,
          .fillOrigin = FillOrigin::Bottom,
          .fillAmount = 0.75f},
         {{200, 200}, {200, 600}, {600, 600}},
         {{600, 200}}},
        {{.type = ImageType::Filled, .fillAmount = 0}, {}, {{400, 400}}},
    };
    for (const Case& test : cases) {
        const Image image =
            Frame([&](Renderer2D& r) { r.DrawImage(sprite, {0, 0, 800, 800}, test.style); });
        for (const glm::vec2 point : test.covered) {
            EXPECT_THAT(At(image, point.x, point.y), IsColour(glm::u8vec4(255)))
                << "fill " << test.style.fillAmount << " at " << point.x << "," << point.y;
        }
        for (const glm::vec2 point : test.uncovered) {
            EXPECT_THAT(At(image, point.x, point.y), IsColour(clear))
                << "fill " << test.style.fillAmount << " at " << point.x << "," << point.y;
        }
    }
}

TEST_F(Renderer2DTest, PanelHasRoundedCornersRimAndShadow) {
    const PanelStyle style{.top = blue,
                           .bottom = blue,
                           .radius = 100,
                           .rimWidth = 20,
                           .rim = red,
                           .shadow = {0, 0, 0, 0.8f},
                           .shadowOffset = {0, -60},
                           .shadowBlur = 10};
    const Image image = Frame([&](Renderer2D& r) { r.DrawPanel({200, 400, 600, 600}, style); });
    EXPECT_THAT(At(image, 500, 700), IsColour(blueBytes));
    EXPECT_THAT(At(image, 205, 700), IsColour(redBytes));  // rim on the left edge
    EXPECT_THAT(At(image, 205, 995), IsColour(clear));     // cut off by the rounded corner
    const glm::u8vec4 shadow = At(image, 500, 370);        // below the panel
    EXPECT_GT(shadow.a, 150);
    EXPECT_LT(shadow.r + shadow.g + shadow.b, 30);
}

TEST_F(Renderer2DTest, GreyedImagesLoseTheirColour) {
    Atlas atlas("ui", 64);
    const Sprite& sprite = atlas.Add("red", Solid(8, 8, redBytes));
    const Image image = Frame([&](Renderer2D& r) {
        r.DrawImage(sprite, {0, 0, 500, 500}, {.greyed = true});
        r.DrawImage(sprite, {500, 0, 500, 500}, {.colour = {1, 1, 1, 0.5f}});
    });
    const glm::u8vec4 grey = At(image, 250, 250);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.r, 30);
    EXPECT_NEAR(At(image, 750, 250).a, 128, 3);
}

TEST_F(Renderer2DTest, ClipsAndNestedMasksLimitDrawingAndUnwind) {
    const QuadCoverage before = QuadCoverageSoFar();
    const Image image = Frame([](Renderer2D& r) {
        r.PushClip({0, 0, 500, 1920});
        r.PushClip({0, 0, 1080, 500});  // nested clips intersect
        r.DrawRect({0, 0, 1080, 1920}, red);
        r.PopClip();
        r.PopClip();

        r.PushMask();
        r.DrawRect({0, 1000, 600, 600}, red);  // shape only: not drawn
        r.EndMaskShape();
        r.PushMask();
        r.DrawPanel({300, 1000, 600, 600}, {.radius = 0});
        r.EndMaskShape();
        r.DrawRect({0, 600, 1080, 1320}, green);  // only where both masks meet
        r.PopMask();
        r.DrawRect({0, 1700, 1080, 100}, blue);  // inside the outer mask only
        r.PopMask();
        r.DrawRect({900, 1800, 180, 120}, blue);  // no mask any more
    });
    EXPECT_THAT(At(image, 250, 250), IsColour(redBytes));
    EXPECT_THAT(At(image, 750, 250), IsColour(clear));
    EXPECT_THAT(At(image, 250, 750), IsColour(clear));

    EXPECT_THAT(At(image, 450, 1300), IsColour(greenBytes));
    EXPECT_THAT(At(image, 150, 1300), IsColour(clear));
    EXPECT_THAT(At(image, 750, 1300), IsColour(clear));
    EXPECT_THAT(At(image, 450, 800), IsColour(clear));
    EXPECT_THAT(At(image, 1000, 1850), IsColour(blueBytes));
    EXPECT_THAT(At(image, 300, 1750), IsColour(clear));  // the outer mask ends at 1600
    // The shapes mark the stencil and paint nothing; a masked quad counts whole, its clip aside,
    // but for the 16 x 10 pixels under the last blue fill, whose opaque inside runs 8 units in
    // from its edge (908 to 1072 across, 1808 to 1912 up): those are cut out of the green.
    const double painted = 500 * 500 + 1080 * 1320 - 160 * 100 + 1080 * 100 + 180 * 120;
    EXPECT_EQ(QuadCoverageSoFar().quads - before.quads, 4);
    EXPECT_NEAR(QuadCoverageSoFar().screens - before.screens, painted / (1080 * 1920), 1e-6);
}

TEST_F(Renderer2DTest, AdditiveBlendBrightensAndDrawsOutsideAFrameAreIgnored) {
    const Image image = Frame([](Renderer2D& r) {
        r.DrawRect({0, 0, 1080, 1920}, {0.5f, 0, 0, 1});
        r.SetBlend(BlendMode::Additive);
        r.DrawRect({0, 0, 540, 1920}, {0.5f, 0.5f, 0, 1});
        r.SetBlend(BlendMode::Alpha);
        r.DrawRect({540, 0, 540, 960}, {0, 0, 1, 0.5f});
    });
    EXPECT_THAT(At(image, 270, 500), IsColour(glm::u8vec4(255, 128, 0, 255)));
    EXPECT_THAT(At(image, 800, 500), IsColour(glm::u8vec4(64, 0, 128, 255)));
    EXPECT_EQ(renderer.Stats().drawCalls, 3);

    Renderer2D idle;
    idle.DrawRect({0, 0, 10, 10}, red);
    idle.PushMask();
    idle.PopClip();
    idle.End();
    EXPECT_EQ(idle.Stats().quads, 0);
}

// A quad that would reach no pixel is not sent: wholly outside the frame or the clip, or wholly
// clear. What is sent counts as painted by its part inside the frame and its clip.
TEST_F(Renderer2DTest, WhatWouldReachNoPixelIsNotSent) {
    const glm::vec4 none{0, 0, 0, 0};
    const QuadCoverage before = QuadCoverageSoFar();
    const Image image = Frame([&](Renderer2D& r) {
        r.DrawRect({0, 0, 1080, 1920}, blue);                            // a whole screen
        r.DrawRect({-500, 0, 400, 100}, red);                            // left of the frame
        r.DrawRect({0, 1920, 1080, 100}, red);                           // above it
        r.DrawPanel({0, 0, 1080, 1920}, {.top = none, .bottom = none});  // wholly clear
        r.PushClip({0, 0, 540, 1920});
        r.DrawRect({0, 0, 1080, 960}, green);  // a quarter of the screen shows
        r.DrawRect({600, 0, 400, 400}, red);   // outside the clip
        r.PopClip();
        // A clear fill with a rim still draws its rim.
        r.DrawPanel({700, 1400, 300, 300},
                    {.top = none, .bottom = none, .rimWidth = 20, .rim = red});
    });
    EXPECT_EQ(renderer.Stats().quads, 3);
    // The screen, the clipped quarter and the rim panel with its edge's margin of 2 around it.
    // The green quarter paints over the screen's blue opaquely from a pixel inside its clip (10
    // to 530 across, 10 to 952 up): the 52 x 94 pixels wholly in there are cut out of the blue.
    constexpr double screen = 1080.0 * 1920.0;
    EXPECT_EQ(QuadCoverageSoFar().quads - before.quads, 3);
    EXPECT_NEAR(QuadCoverageSoFar().screens - before.screens,
                1 - 52.0 * 94.0 / (108 * 192) + 0.25 + 304.0 * 304.0 / screen, 1e-6);
    EXPECT_THAT(At(image, 250, 250), IsColour(greenBytes));
    EXPECT_THAT(At(image, 800, 250), IsColour(blueBytes));
    EXPECT_THAT(At(image, 705, 1550), IsColour(redBytes));
    EXPECT_THAT(At(image, 850, 1550), IsColour(blueBytes));
}

// What a later opaque fill hides wholly is not sent: under a whole opaque screen, nothing drawn
// before it; under a rounded panel, what lies inside its corners and its edge. Nothing hides
// under a see-through fill, a fill inside a mask, or a fill whose clip leaves part uncovered.
TEST_F(Renderer2DTest, WhatALaterOpaqueFillHidesIsNotSent) {
    const auto draw = [&](Renderer2D& r, bool withHidden) {
        if (withHidden) {
            r.DrawRect({0, 0, 1080, 1920}, red);
            r.DrawRect({100, 100, 100, 100}, green);
        }
        // At ten units a pixel a fill's anti-aliased edge reaches a pixel into it, so the screen's
        // fill runs a pixel past the frame to paint all of it opaquely.
        r.DrawRect({-10, -10, 1100, 1940}, blue);
        // The panel paints opaquely from about 228 to 772: inside its corners' arcs and a pixel
        // short of its edge.
        if (withHidden) r.DrawRect({300, 300, 400, 400}, red);
        r.DrawRect({205, 205, 50, 50}, red);  // out in the panel's rounded corner
        r.DrawPanel({200, 200, 600, 600},
                    {.top = green, .bottom = green, .radius = 60, .rimWidth = 10, .rim = red});
        r.DrawRect({100, 1000, 200, 200}, red);
        r.DrawRect({0, 900, 1080, 400}, {0, 0, 1, 0.5f});
        r.DrawRect({100, 1400, 100, 100}, red);
        r.PushMask();
        r.DrawRect({0, 1300, 1080, 300}, red);
        r.EndMaskShape();
        r.DrawRect({0, 1300, 1080, 300}, green);
        r.PopMask();
        r.DrawRect({100, 1700, 100, 100}, red);
        r.PushClip({0, 1750, 1080, 170});
        r.DrawRect({0, 1650, 1080, 270}, green);
        r.PopClip();
    };
    const Image image = Frame([&](Renderer2D& r) { draw(r, true); });
    EXPECT_EQ(renderer.Stats().quads, 10);
    EXPECT_THAT(At(image, 150, 150), IsColour(blueBytes));
    EXPECT_THAT(At(image, 500, 500), IsColour(greenBytes));
    EXPECT_THAT(At(image, 210, 210), IsColour(redBytes));
    EXPECT_THAT(At(image, 150, 1100), IsColour(glm::u8vec4(128, 0, 128, 255)));
    EXPECT_THAT(At(image, 150, 1450), IsColour(greenBytes));
    EXPECT_THAT(At(image, 150, 1720), IsColour(redBytes));
    const Image without = Frame([&](Renderer2D& r) { draw(r, false); });
    EXPECT_EQ(renderer.Stats().quads, 10);
    ASSERT_EQ(image.Size(), without.Size());
    EXPECT_TRUE(std::equal(image.Data(), image.Data() + image.Width() * image.Height() * 4,
                           without.Data()));
}

// Where a later opaque fill paints over a good part of a quad, the quad is drawn around it: a
// panel's shadow keeps the rim the panel leaves, and a see-through screen loses what two fills
// paint over. Each pixel comes out as when every draw is a frame of its own, which cuts nothing.
TEST_F(Renderer2DTest, WhatALaterOpaqueFillPaintsOverIsCutOutOfWhatLiesBelow) {
    const PanelStyle panel{.top = blue,
                           .bottom = blue,
                           .radius = 60,
                           .shadow = {0, 0, 0, 0.8f},
                           .shadowOffset = {0, -60},
                           .shadowBlur = 10};
    const std::function<void(Renderer2D&)> draws[] = {
        [](Renderer2D& r) { r.DrawRect({0, 0, 1080, 1920}, {1, 0, 0, 0.5f}); },
        [&](Renderer2D& r) { r.DrawPanel({200, 400, 600, 600}, panel); },
        [](Renderer2D& r) { r.DrawRect({100, 1300, 800, 400}, green); },
    };
    const QuadCoverage before = QuadCoverageSoFar();
    const Image image = Frame([&](Renderer2D& r) {
        for (const auto& draw : draws) draw(r);
    });
    const double painted = QuadCoverageSoFar().screens - before.screens;
    // The red around the green (below, above and on either side), what lies below the green
    // again around the panel, and the shadow's band and sides: ten parts, a draw each.
    EXPECT_EQ(QuadCoverageSoFar().parts - before.parts, 10);

    RenderTarget target(pixels.x, pixels.y);
    target.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& draw : draws) {
        renderer.Begin(logical, pixels);
        draw(renderer);
        renderer.End();
    }
    const Image apart = target.ReadPixels();
    window->BindDefaultFramebuffer();
    ASSERT_EQ(image.Size(), apart.Size());
    EXPECT_TRUE(
        std::equal(image.Data(), image.Data() + image.Width() * image.Height() * 4, apart.Data()));

    // The green paints opaquely 8 units in from its edge, 78 x 38 whole pixels; the panel inside
    // its corners' arcs and a pixel short of its edge, from 227.6 to 772.4 both ways, 54 x 54.
    // Both are cut out of the red screen. The shadow's quad (188 to 812 across, 328 to 952 up)
    // keeps the band below the panel's opaque part (up to 430) and the 42 units on either side.
    constexpr double screen = 1080.0 * 1920.0;
    const double red = (108 * 192 - 78 * 38 - 54 * 54) * 100.0;
    const double shadow = 624 * 102 + 2 * 42 * 522;
    EXPECT_NEAR(painted, (red + shadow + 604 * 604 + 800 * 400) / screen, 1e-6);
}

TEST(RectPacker, PlacesWithoutOverlapUntilFull) {
    RectPacker packer(64, 64);
    std::vector<std::pair<glm::ivec2, glm::ivec2>> placed;
    const glm::ivec2 sizes[] = {{30, 10}, {10, 30}, {20, 20}, {64, 4}, {7, 9}, {33, 12}};
    for (int round = 0; round < 20; ++round) {
        for (const glm::ivec2 size : sizes) {
            const auto corner = packer.Place(size.x, size.y);
            if (!corner) continue;
            EXPECT_GE(corner->x, 0);
            EXPECT_GE(corner->y, 0);
            EXPECT_LE(corner->x + size.x, 64);
            EXPECT_LE(corner->y + size.y, 64);
            for (const auto& [other, otherSize] : placed) {
                const bool apart =
                    corner->x + size.x <= other.x || other.x + otherSize.x <= corner->x ||
                    corner->y + size.y <= other.y || other.y + otherSize.y <= corner->y;
                ASSERT_TRUE(apart) << "overlap at " << corner->x << "," << corner->y;
            }
            placed.emplace_back(*corner, size);
        }
    }
    EXPECT_GT(packer.Occupancy(), 0.6f);
    EXPECT_FALSE(packer.Place(65, 1));
    EXPECT_FALSE(packer.Place(0, 5));
}

TEST_F(Renderer2DTest, AtlasGrowsByPagesAndNamesMissingImages) {
    Atlas atlas("icons", 64);
    for (int i = 0; i < 12; ++i) atlas.Add(fmt::format("icon{}", i), Solid(28, 28, redBytes));
    EXPECT_EQ(atlas.SpriteCount(), 12u);
    EXPECT_EQ(atlas.PageCount(), 3u);  // four 32-pixel padded cells a page
    const Sprite& big = atlas.Add("background", Solid(100, 70, blueBytes));
    EXPECT_EQ(big.size, glm::vec2(100, 70));
    EXPECT_EQ(big.texture->Size(), glm::ivec2(104, 74));
    EXPECT_THAT([&] { atlas.Get("icon_gem"); },
                ::testing::ThrowsMessage<RenderError>(
                    ::testing::HasSubstr("no image 'icon_gem' in atlas 'icons'")));
}

}  // namespace
}  // namespace Velkar::Engine
