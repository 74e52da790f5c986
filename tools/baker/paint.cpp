#include "tools/baker/paint.h"

#include <cmath>
#include <stdexcept>

#include "tools/baker/glyphs.h"

namespace Velkar::Baker {
namespace {

Shape PlateShape(const std::string& plate, float cx, float cy, float halfWidth, float halfHeight) {
    const float half = std::min(halfWidth, halfHeight);
    if (plate == "circle") return Circle(cx, cy, half);
    if (plate == "hexagon") return Hexagon(cx, cy, half);
    if (plate == "square") return RoundedBox(cx, cy, halfWidth, halfHeight, half * 0.32f);
    throw std::runtime_error("unknown plate " + plate);
}

// A soft light source: full at `(x0, y0)`, gone at `radius`.
std::function<Rgba(float, float)> Glow(float x0, float y0, float radius, Colour colour,
                                       float strength) {
    return [=](float x, float y) {
        const float t = std::clamp(1.0f - std::hypot(x - x0, y - y0) / radius, 0.0f, 1.0f);
        return colour.Premultiplied(strength * t * t);
    };
}

// The emoji scaled to fit a box, centred on (cx, cy), over its own soft shadow.
void PlaceGlyph(Canvas& canvas, const Canvas& emoji, float cx, float cy, float box, float shadow) {
    const float scale = box / static_cast<float>(std::max(emoji.Width(), emoji.Height()));
    const float w = static_cast<float>(emoji.Width()) * scale;
    const float h = static_cast<float>(emoji.Height()) * scale;
    if (shadow > 0) {
        Canvas dark(canvas.Width(), canvas.Height());
        Canvas silhouette = emoji;
        for (int y = 0; y < silhouette.Height(); ++y) {
            for (int x = 0; x < silhouette.Width(); ++x) {
                silhouette.At(x, y) = {0, 0, 0, silhouette.At(x, y).a * shadow};
            }
        }
        dark.Draw(silhouette, cx - w / 2, cy - h / 2 + box * 0.04f, w, h);
        dark.Blur(box * 0.05f);
        canvas.Draw(dark, 0, 0, static_cast<float>(canvas.Width()),
                    static_cast<float>(canvas.Height()));
    }
    canvas.Draw(emoji, cx - w / 2, cy - h / 2, w, h);
}

// A burst of light for effects: a soft core and twelve tapering rays in the ground's light
// tone, fading out before the edge so that it can turn and scale over anything.
Canvas PaintGlow(int width, int height, Tones ground) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w / 2, cy = h / 2, reach = std::min(w, h) / 2;
    constexpr int kRays = 12;
    canvas.Fill([](float, float) { return -1.0f; },
                [=](float x, float y) {
                    const float dx = x - cx, dy = y - cy;
                    const float d = std::hypot(dx, dy) / reach;
                    if (d >= 1) return Rgba{0, 0, 0, 0};
                    const float angle = std::atan2(dy, dx);
                    // Rays narrow as they leave the centre; every other one is shorter.
                    const float wave = std::pow(std::abs(std::cos(angle * kRays / 2)), 6.0f);
                    const float length = 0.7f + 0.3f * std::abs(std::cos(angle * kRays / 4));
                    const float ray = wave * std::clamp(1 - d / length, 0.0f, 1.0f);
                    const float core = std::pow(std::clamp(1 - d / 0.55f, 0.0f, 1.0f), 2.0f);
                    const float halo = 0.35f * std::pow(1 - d, 3.0f);
                    const float strength = std::clamp(core + 0.8f * ray + halo, 0.0f, 1.0f);
                    const Colour colour = ground.light.Mix({1, 1, 1, 1}, core * 0.7f);
                    return colour.Premultiplied(strength);
                });
    return canvas;
}

}  // namespace

Tones GoldRim() {
    return {ParseColour("#ffe7a0"), ParseColour("#a8701c")};
}

Canvas PaintIcon(Glyphs& glyphs, int width, int height, const std::string& plate, Tones ground,
                 Tones rim, const std::string& glyph, float glyphScale, float glyphX) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float size = std::min(w, h);
    const float cx = w / 2, cy = h / 2 - size * 0.015f;
    if (plate == "glow") return PaintGlow(width, height, ground);
    if (plate == "tile") {
        // A square plate that looks the same turned over or mirrored: centred, lit from its
        // middle, without a shadow, so that a piece of art the game turns stays in its place.
        // The same margin as the other plates, so that a tile beside them is as large.
        const float half = std::min(w, h) / 2 - size * 0.08f;
        const Shape body =
            RoundedBox(w / 2, h / 2, w / 2 - size * 0.08f, h / 2 - size * 0.08f, half * 0.32f);
        canvas.Fill(body, [&](float x, float y) {
            const float d = std::clamp(std::hypot(x - w / 2, y - h / 2) / (half * 1.41f), 0.f, 1.f);
            return ground.light.Mix(ground.dark, d).Premultiplied();
        });
        canvas.Stroke(body, size * 0.05f, [&](float, float) { return rim.light.Premultiplied(); });
        if (!glyph.empty())
            PlaceGlyph(canvas, glyphs.Emoji(glyph), w / 2, h / 2, size * glyphScale, 0);
        return canvas;
    }
    if (plate == "none") {
        if (!glyph.empty())
            PlaceGlyph(canvas, glyphs.Emoji(glyph), w * glyphX, h / 2, size * glyphScale, 0.55f);
        return canvas;
    }
    const float halfW = w / 2 - size * 0.08f, halfH = h / 2 - size * 0.08f;
    const Shape body = PlateShape(plate, cx, cy, halfW, halfH);
    const float top = cy - halfH, bottom = cy + halfH;
    canvas.Shadow(body, 0, size * 0.035f, size * 0.07f, {0, 0, 0, 0.55f});
    canvas.Fill(body, VerticalGradient(top, bottom, ground.light, ground.dark));
    // Light falls from above: a bright spot high up, a darker band along the edge.
    canvas.Fill(body, Glow(cx, top + halfH * 0.45f, halfH * 1.3f, {1, 1, 1, 1}, 0.30f));
    canvas.Stroke(body, size * 0.09f, [](float, float) { return Rgba{0, 0, 0, 0.18f}; });
    canvas.Stroke(body, size * 0.05f, VerticalGradient(top, bottom, rim.light, rim.dark));
    const Shape inner = PlateShape(plate, cx, cy, halfW - size * 0.05f, halfH - size * 0.05f);
    canvas.Stroke(inner, size * 0.012f, [](float, float) { return Rgba{0, 0, 0, 0.35f}; });
    if (!glyph.empty())
        PlaceGlyph(canvas, glyphs.Emoji(glyph), w * glyphX, cy, size * glyphScale, 0.45f);
    // A gloss over the upper half of the plate.
    canvas.Fill(
        [&](float x, float y) {
            return std::max(body(x, y) + size * 0.06f, (y - cy) - size * 0.02f);
        },
        VerticalGradient(top, cy, {1, 1, 1, 1}, {1, 1, 1, 0}, 0.16f));
    return canvas;
}

Canvas PaintFrame(int width, int height, Tones tones, int tier) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float size = std::min(w, h);
    const float cx = w / 2, cy = h / 2;
    const float band = size * 0.075f;
    const float radius = size * 0.14f;
    const Shape outer = RoundedBox(cx, cy, w / 2 - size * 0.03f, h / 2 - size * 0.03f, radius);
    if (tier >= 3) {
        // A coloured halo around rarer frames.
        Canvas glow(width, height);
        glow.Stroke(outer, band, [&](float, float) { return tones.light.Premultiplied(0.9f); });
        glow.Blur(size * 0.06f);
        // Only outward: the centre stays clear for the picture the frame holds.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float d = outer(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                glow.At(x, y) = glow.At(x, y).WithAlpha(std::clamp((d + band) / band, 0.0f, 1.0f));
            }
        }
        canvas.Draw(glow, 0, 0, w, h);
    }
    canvas.Stroke(outer, band + size * 0.012f,
                  [](float, float) { return Rgba{0.02f, 0.03f, 0.08f, 0.85f}; });
    const Shape border =
        RoundedBox(cx, cy, w / 2 - size * 0.04f, h / 2 - size * 0.04f, radius * 0.9f);
    canvas.Stroke(border, band, VerticalGradient(0, h, tones.light.Lighter(0.25f), tones.dark));
    // A bright bevel on the inner edge and a dark one outside it.
    const Shape innerEdge = RoundedBox(cx, cy, w / 2 - size * 0.04f - band + size * 0.012f,
                                       h / 2 - size * 0.04f - band + size * 0.012f, radius * 0.6f);
    canvas.Stroke(innerEdge, size * 0.014f,
                  [&](float, float) { return tones.light.Lighter(0.6f).Premultiplied(0.9f); });
    canvas.Stroke(border, size * 0.012f,
                  [&](float, float) { return tones.light.Lighter(0.5f).Premultiplied(0.7f); });
    if (tier >= 4) {
        // Gold studs in the corners.
        const Tones gold = GoldRim();
        const float inset = size * 0.04f + band / 2;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                const float x = cx + sx * (w / 2 - inset), y = cy + sy * (h / 2 - inset);
                const Shape stud = [x, y, r = size * 0.055f](float px, float py) {
                    return (std::abs(px - x) + std::abs(py - y)) * 0.7071f - r;
                };
                canvas.Shadow(stud, 0, size * 0.01f, size * 0.02f, {0, 0, 0, 0.6f});
                canvas.Fill(stud, VerticalGradient(y - size * 0.06f, y + size * 0.06f, gold.light,
                                                   gold.dark));
            }
        }
    }
    return canvas;
}

Canvas PaintBackground(int width, int height, Tones tones) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float size = std::min(w, h);
    const Shape body =
        RoundedBox(w / 2, h / 2, w / 2 - size * 0.045f, h / 2 - size * 0.045f, size * 0.13f);
    const Colour deep = ParseColour("#0d1530");
    canvas.Fill(body,
                VerticalGradient(0, h, tones.dark.Mix(deep, 0.35f), tones.dark.Mix(deep, 0.7f)));
    canvas.Fill(body, Glow(w / 2, h * 0.42f, size * 0.62f, tones.light, 0.55f));
    canvas.Stroke(body, size * 0.1f, [](float, float) { return Rgba{0, 0, 0, 0.22f}; });
    return canvas;
}

Canvas PaintCard(Glyphs& glyphs, int width, int height, Tones ground, const std::string& glyph) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Shape body = RoundedBox(w / 2, h / 2, w / 2, h / 2, w * 0.06f);
    const Colour deep = ParseColour("#0b1230");
    canvas.Fill(body,
                VerticalGradient(0, h, ground.dark.Mix(deep, 0.2f), ground.dark.Mix(deep, 0.75f)));
    // The face sits where the square portrait is cut from: 50 of 306 rows below the top.
    const float fx = w / 2, fy = h * (178.0f / 306.0f) - h * 0.03f;
    const float box = w * 0.72f;
    // Rays fanning out from behind the head, then a bright halo.
    canvas.Fill(body, [&](float x, float y) {
        const float angle = std::atan2(y - fy, x - fx);
        const float ray = std::pow(0.5f + 0.5f * std::cos(angle * 10.0f), 3.0f);
        const float fade = std::clamp(1.0f - std::hypot(x - fx, y - fy) / (h * 0.8f), 0.0f, 1.0f);
        return ground.light.Lighter(0.3f).Premultiplied(0.22f * ray * fade);
    });
    canvas.Fill(body, Glow(fx, fy, w * 0.62f, ground.light.Lighter(0.35f), 0.85f));
    // A floor the figure stands on, just under it.
    const float floorY = fy + box * 0.47f;
    canvas.Fill(
        [&](float x, float y) { return std::hypot(x - fx, (y - floorY) * 3.5f) - w * 0.27f; },
        Rgba{0, 0, 0, 0.35f});
    PlaceGlyph(canvas, glyphs.Emoji(glyph), fx, fy, box, 0.55f);
    canvas.Fill(body, VerticalGradient(h * 0.7f, h, {0, 0, 0, 0}, {0, 0, 0, 1}, 0.5f));
    canvas.Fill(body, VerticalGradient(0, h * 0.18f, {1, 1, 1, 1}, {1, 1, 1, 0}, 0.08f));
    canvas.Stroke(body, w * 0.02f, [](float, float) { return Rgba{0, 0, 0, 0.3f}; });
    return canvas;
}

}  // namespace Velkar::Baker
