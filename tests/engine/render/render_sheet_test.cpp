// Draws one picture of everything the 2D layer offers, to look at: build/<preset>/render_sheet.png.
#include "engine/render/atlas.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "tests/engine/render/offscreen_window.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Velkar::Engine {
namespace {

// Takes red from the top byte of 0xRRGGBB, then green, then blue: 0xffd54f becomes about (1,
// 0.835, 0.31). Alpha is a separate argument and is not read from the number.
glm::vec4 Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

// Clamping comes first because a float outside a byte's range has no defined conversion. The
// conversion truncates, so 0.5 becomes 127.
glm::u8vec4 Bytes(glm::vec4 colour) {
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f);
}

// A raised button: its gradient and rim, on the common corner and drop shadow.
PanelStyle ButtonStyle(glm::vec4 top, glm::vec4 bottom, glm::vec4 rim, bool greyed = false) {
    // The y axis points up, so the negative shadow offset drops the shadow below the button.
    return {.top = top,
            .bottom = bottom,
            .radius = 24,
            .rimWidth = 3,
            .rim = rim,
            .shadow = {0, 0, 0, 0.5f},
            .shadowOffset = {0, -8},
            .shadowBlur = 10,
            .greyed = greyed};
}

// An anti-aliased white disc, the shape of round icons and masks.
Image Disc(int size) {
    Image image(size, size);
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres, and the last unit before the radius fades. At size
            // 128, pixel (0, 64) is about 63.5 from the centre and gets roughly half cover, while
            // the corners clamp to 0.
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            // Only alpha fades; the colour stays white out to the clear corners, so a tint applies
            // evenly along the edge.
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(cover * 255)});
        }
    }
    return image;
}

// A ring with a bright rim, for cooldown dials.
Image Ring(int size, glm::vec4 inner, glm::vec4 outer) {
    Image image(size, size);
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // The first factor fades the outer edge and the second the hole's. At size 128 the
            // hole's radius is 39.68, so cover is full from 40.68 to 63.
            const float cover =
                std::clamp(radius - d, 0.0f, 1.0f) * std::clamp(d - radius * 0.62f, 0.0f, 1.0f);
            // The blend runs from 0 at the hole to 1 at the outer edge, so 0.62 and 0.38 must keep
            // adding up to 1. The alphas of both colours are dropped in favour of the cover.
            const glm::vec4 colour =
                glm::mix(inner, outer, std::clamp((d / radius - 0.62f) / 0.38f, 0.0f, 1.0f));
            image.Set(x, y, Bytes({colour.r, colour.g, colour.b, cover}));
        }
    }
    return image;
}

// A frame for 9-slicing: rounded gold border, dark translucent centre.
Image Frame(int size, int border) {
    Image image(size, size);
    // At border 6 the corner radius is 9.6, which has to fit inside the slice borders given when
    // the sprite is added.
    const float radius = border * 1.6f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
            const glm::vec2 q = glm::abs(p) - glm::vec2(size * 0.5f - radius);
            // Signed distance to a rounded box, negative inside: the first term measures outside
            // the inner box, the second inside it. For size 48 and border 6, the middle of the
            // left edge gives 9.1 + 0 - 9.6 = -0.5, and pixels by the centre give -23.5.
            const float d =
                glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            const float cover = std::clamp(-d, 0.0f, 1.0f);
            // With border 6 this is fully gold from d = -5 outwards and fully centre colour from d
            // = -6 inwards, with a one-pixel blend between.
            const float rim = std::clamp(d + border, 0.0f, 1.0f);
            // Row 0 is the top, so the gold darkens downwards from 1 to about 0.56 in the last row
            // of a 48-pixel frame.
            const float shine = 1 - static_cast<float>(y) / size * 0.45f;
            const glm::vec4 gold = Hex(0xf7c948) * shine;
            const glm::vec4 centre = Hex(0x10214a, 0.92f);
            // The shine scaled gold's alpha too, so the colour is rebuilt with alpha 1 to keep the
            // border opaque.
            glm::vec4 colour = glm::mix(centre, glm::vec4(gold.r, gold.g, gold.b, 1), rim);
            colour.a *= cover;
            image.Set(x, y, Bytes(colour));
        }
    }
    return image;
}

class RenderSheet : public Testing::OffscreenWindowTest {};

TEST_F(RenderSheet, DrawsEveryKindOfElement) {
    constexpr glm::vec2 logical{1080, 1920};
    // Equal to the logical size, so one unit is one pixel and the checks at the end can probe
    // logical positions after flipping y.
    constexpr glm::ivec2 pixels{1080, 1920};
    FontLibrary fonts;
    GlyphAtlas glyphs(fonts);
    Atlas atlas("sheet", 512);
    // These references are used in both passes, after the later Add calls, so the atlas has to
    // keep its sprites in place as it fills.
    const Sprite& disc = atlas.Add("disc", Disc(128));
    const Sprite& ring = atlas.Add("ring", Ring(128, Hex(0x4fc3f7), Hex(0xe1f5fe)));
    // Borders of 16 hold the whole 9.6-pixel corner and leave a 16-pixel centre to stretch.
    const Sprite& frame = atlas.Add("frame", Frame(48, 6), {16, 16, 16, 16});
    Renderer2D renderer;
    RenderTarget target(pixels.x, pixels.y);

    // Layout sees only the box's size; its position comes in when drawing, from the box's lower
    // corner.
    const auto text = [&](std::string_view content, const TextStyle& style, const Rect& box) {
        DrawText(renderer, glyphs, LayoutText(fonts, content, style, box.Size()), box.Min());
    };
    const TextStyle heading{.size = 40,
                            .colour = Hex(0xffe08a),
                            .bold = true,
                            .shadowOffset = {0, -3},
                            .shadowColour = {0, 0, 0, 0.6f}};
    const PanelStyle card{.top = Hex(0x2b4f9a),
                          .bottom = Hex(0x1a3370),
                          .radius = 28,
                          .rimWidth = 3,
                          .rim = Hex(0x7fa8ff, 0.55f),
                          .shadow = {0, 0, 0, 0.45f},
                          .shadowOffset = {0, -10},
                          .shadowBlur = 18};

    for (int pass = 0; pass < 2; ++pass) {  // the second pass draws with every glyph cached
        target.Bind();
        glClearColor(0, 0, 0, 1);
        // The mask section marks the stencil, so each pass clears it along with the colour.
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        renderer.Begin(logical, pixels);
        renderer.DrawGradient({0, 0, 1080, 1920}, Hex(0x1d3f82), Hex(0x0a1633));

        // Title.
        text("Drumvale",
             {.size = 96,
              .colour = Hex(0xffd54f),
              .bold = true,
              .align = HorizontalAlign::Centre,
              .outlineWidth = 5,
              .outlineColour = Hex(0x5a2d00),
              .shadowOffset = {0, -8},
              .shadowColour = {0, 0, 0, 0.55f}},
             {0, 1760, 1080, 140});

        // Panels and buttons.
        renderer.DrawPanel({40, 1440, 1000, 300}, card);
        text("Panels and buttons", heading, {80, 1660, 900, 56});
        const struct {
            const char* label;
            PanelStyle style;
            glm::vec4 textColour;
        } buttons[] = {
            {"Claim", ButtonStyle(Hex(0xffe082), Hex(0xf2a50c), Hex(0xfff3c4)), Hex(0x4a2500)},
            {"Details", ButtonStyle(Hex(0x5c8dff), Hex(0x2f5fd0), Hex(0xb8ceff, 0.8f)),
             Hex(0xffffff)},
            {"Sell", ButtonStyle(Hex(0xff7a6b), Hex(0xc9302c), Hex(0xffc2b8, 0.8f)), Hex(0xffffff)},
            {"Locked", ButtonStyle(Hex(0xffe082), Hex(0xf2a50c), Hex(0xfff3c4), true),
             Hex(0x333333)},
        };
        for (int i = 0; i < 4; ++i) {
            // Boxes start at 80, 315, 550 and 785; the last ends at 995, inside the card's right
            // edge at 1040.
            const Rect box{80 + i * 235.0f, 1485, 210, 110};
            renderer.DrawPanel(box, buttons[i].style);
            text(buttons[i].label,
                 {.size = 40,
                  .colour = buttons[i].textColour,
                  .bold = true,
                  .align = HorizontalAlign::Centre,
                  .verticalAlign = VerticalAlign::Middle},
                 box);
        }

        // Bars, 9-slices and dials.
        renderer.DrawPanel({40, 1000, 1000, 390}, card);
        text("Bars, frames and dials", heading, {80, 1320, 900, 56});
        const Rect bar{80, 1250, 600, 36};
        renderer.DrawPanel(bar, {.top = Hex(0x0b1530),
                                 .bottom = Hex(0x152650),
                                 .radius = 18,
                                 .rimWidth = 2,
                                 .rim = Hex(0x000000, 0.6f)});
        // The fill sits 4 units inside the track, so its radius is 18 - 4 = 14 and the curves stay
        // parallel. Its width is 592 * 0.72 = 426.24, matching the 7,200 of 10,000 in the label.
        renderer.DrawPanel({bar.x + 4, bar.y + 4, (bar.width - 8) * 0.72f, bar.height - 8},
                           {.top = Hex(0x9cff7a), .bottom = Hex(0x2fae3c), .radius = 14});
        text("HP 7,200 / 10,000",
             {.size = 28,
              .colour = Hex(0xffffff),
              .bold = true,
              .align = HorizontalAlign::Left,
              .verticalAlign = VerticalAlign::Middle,
              .outlineWidth = 2,
              .outlineColour = Hex(0x0b1530)},
             {700, 1250, 320, 36});
        const Rect exp{80, 1190, 600, 28};
        renderer.DrawPanel(exp, {.top = Hex(0x0b1530), .bottom = Hex(0x152650), .radius = 14});
        renderer.DrawPanel({exp.x + 4, exp.y + 4, (exp.width - 8) * 0.4f, exp.height - 8},
                           {.top = Hex(0x4fc3f7),
                            .bottom = Hex(0xb388ff),
                            .direction = GradientDirection::Horizontal,
                            .radius = 10});
        text("EXP 40%", {.size = 28, .colour = Hex(0xb3e5fc)}, {700, 1186, 320, 36});
        const float sizes[] = {120, 180, 260};
        float x = 80;
        // Frames start at 80, 220 and 420. The height stays the same, so the three show one border
        // on centres of different widths.
        for (const float size : sizes) {
            renderer.DrawImage(frame, {x, 1040, size, 120},
                               {.type = ImageType::Sliced, .borderScale = 1});
            x += size + 20;
        }
        // The x sum repeats the loop's steps and lands on the third frame at 420; a change to the
        // sizes or the gap must be made here too.
        text("9-slice",
             {.size = 28,
              .colour = Hex(0xffe9a8),
              .align = HorizontalAlign::Centre,
              .verticalAlign = VerticalAlign::Middle},
             {80 + 120 + 20 + 180 + 20, 1040, 260, 120});
        const float fills[] = {0.15f, 0.5f, 0.85f};
        for (int i = 0; i < 3; ++i) {
            const Rect dial{730 + i * 100.0f, 1080, 90, 90};
            // The dark disc goes first so that it shows through the ring's hole and along the
            // unfilled part. A fill of 0.15 covers 54 degrees.
            renderer.DrawImage(disc, dial, {.colour = Hex(0x0b1530)});
            renderer.DrawImage(ring, dial,
                               {.type = ImageType::Filled,
                                .fillMethod = FillMethod::Radial360,
                                .fillOrigin = FillOrigin::Top,
                                .fillAmount = fills[i]});
            text(fmt::format("{}%", static_cast<int>(fills[i] * 100)),
                 {.size = 28,
                  .colour = Hex(0xffffff),
                  .bold = true,
                  .align = HorizontalAlign::Centre,
                  .verticalAlign = VerticalAlign::Middle},
                 dial);
        }

        // Scripts.
        renderer.DrawPanel({40, 330, 1000, 640}, card);
        text("Languages", heading, {80, 900, 900, 56});
        // Arabic runs right to left, Thai and Devanagari attach vowel signs to their letters, and
        // Vietnamese stacks accents, so faults in shaping or missing glyphs show up in the
        // picture.
        const char* lines[][2] = {
            {"Summon heroes", "Призвать героев"},     {"Κάλεσε ήρωες", "Triệu hồi anh hùng"},
            {"Kahraman çağır", "Panggil pahlawan"},   {"เรียกฮีโร่", "استدعاء الأبطال"},
            {"नायकों को बुलाओ", "召唤英雄 · 召喚英雄"}, {"英雄を召喚する", "영웅을 소환하다"},
        };
        for (int i = 0; i < 6; ++i) {
            for (int column = 0; column < 2; ++column) {
                // Rows step down from 830 to 520, staying above the emoji box, whose top is at
                // 456.
                text(lines[i][column], {.size = 34, .colour = Hex(0xeef3ff)},
                     {80 + column * 470.0f, 830 - i * 62.0f, 450, 56});
            }
        }
        text("⚔️🛡️💎👑🔥🏆", {.size = 64}, {80, 360, 560, 96});
        // The last tag is one the markup does not define, placed here to show how the layout
        // treats it; no check covers the result.
        text(
            "<color=#ffd54f>Legendary</color> <b>bold</b> <size=48>big</size> "
            "<color=#7fdbff>cyan</color> <unknown>",
            {.size = 30, .colour = Hex(0xffffff)}, {560, 360, 460, 100});

        // Masks, clips, shrink-to-fit.
        renderer.DrawPanel({40, 40, 1000, 260}, card);
        // What is drawn before EndMaskShape marks the stencil and stays invisible; what follows,
        // up to PopMask, appears only inside that shape.
        renderer.PushMask();
        renderer.DrawImage(disc, {80, 70, 200, 200});
        renderer.EndMaskShape();
        renderer.DrawGradient({80, 70, 200, 200}, Hex(0xff8a65), Hex(0x7b1fa2));
        text(
            "🐉",
            {.size = 120, .align = HorizontalAlign::Centre, .verticalAlign = VerticalAlign::Middle},
            {80, 70, 200, 200});
        renderer.PopMask();
        // The text is laid out 700 wide but the clip is 300 wide, so lines are cut at 610. The
        // clip must be popped before the next panel, which starts at 640 and would otherwise
        // vanish.
        renderer.PushClip({310, 70, 300, 200});
        text("Clipped to its box: this long line runs past the edge of its rectangle and is cut.",
             {.size = 34, .colour = Hex(0xc5d5ff)}, {310, 70, 700, 200});
        renderer.PopClip();
        renderer.DrawPanel({640, 70, 370, 200}, {.top = Hex(0x3a2a6e),
                                                 .bottom = Hex(0x22184a),
                                                 .radius = 20,
                                                 .rimWidth = 2,
                                                 .rim = Hex(0xb388ff, 0.7f)});
        // The size may fall from 48 to no less than 24 until the text fits; the inset keeps it off
        // the panel's rim.
        text("Shrink-to-fit: a long reward description that must fit inside this small box",
             {.size = 48,
              .colour = Hex(0xffffff),
              .align = HorizontalAlign::Centre,
              .verticalAlign = VerticalAlign::Middle,
              .bestFit = true,
              .minSize = 24},
             Rect{640, 70, 370, 200}.Inset(16));
        renderer.End();
    }
    // The counts belong to the last frame, here the pass with cached glyphs. The limit catches a
    // loss of batching, as when neighbouring draws stop sharing a call.
    const int drawCalls = renderer.Stats().drawCalls;
    EXPECT_LT(drawCalls, 40);
    Image picture = target.ReadPixels();
    window->BindDefaultFramebuffer();

    // The gold button's centre is gold; the greyed one is grey.
    const glm::u8vec4 gold = picture.At(80 + 20, 1920 - 1540);
    // The probe is at logical (100, 1540): half the button's height, past its rim and left of the
    // label. Image rows run down, hence 1920 - 1540. Halfway down the gradient the colour is about
    // (248, 194, 71).
    EXPECT_GT(gold.r, 200);
    EXPECT_LT(gold.b, 120);
    const glm::u8vec4 grey = picture.At(80 + 3 * 235 + 20, 1920 - 1540);
    // The locked button has the same colours as the first, so without greying red and blue would
    // differ by about 177 here.
    EXPECT_NEAR(grey.r, grey.b, 2);

    // When the variable is unset, the picture goes to the working directory.
    const char* build = std::getenv("DRUMVALE_BUILD");
    const std::filesystem::path out =
        std::filesystem::path(build ? build : ".") / "render_sheet.png";
    picture.SavePng(out.string());
    // The %s relies on paths being stored as plain char, as they are on POSIX systems.
    std::printf("render sheet: %s (%d draw calls, %zu glyphs cached)\n", out.c_str(), drawCalls,
                glyphs.GlyphCount());
}

}  // namespace
}  // namespace Velkar::Engine
