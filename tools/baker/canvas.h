#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Velkar::Baker {

// A colour with premultiplied alpha, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    static Rgba Straight(float r, float g, float b, float a = 1.0f) {
        return {r * a, g * a, b * a, a};
    }
    Rgba WithAlpha(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

// A straight colour as written in recipes ("#rrggbb" or "#rrggbbaa").
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba Premultiplied(float opacity = 1.0f) const { return Rgba::Straight(r, g, b, a * opacity); }
    Colour Mix(const Colour& other, float t) const;
    Colour Lighter(float amount) const { return Mix({1, 1, 1, a}, amount); }
    Colour Darker(float amount) const { return Mix({0, 0, 0, a}, amount); }
};

// Reads "#rgb", "#rrggbb" or "#rrggbbaa"; throws on anything else.
Colour ParseColour(const std::string& text);

// Signed distance of a point to a shape's edge in pixels: negative inside.
using Shape = std::function<float(float x, float y)>;

Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius);
Shape Circle(float cx, float cy, float radius);
Shape Hexagon(float cx, float cy, float radius);  // pointy top

// A picture being drawn, in premultiplied float RGBA.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Paints `paint(x, y)` over the shape, anti-aliased at its edge.
    void Fill(const Shape& shape, const std::function<Rgba(float x, float y)>& paint);
    void Fill(const Shape& shape, Rgba colour);
    // A band `width` pixels wide along the inside of the shape's edge.
    void Stroke(const Shape& shape, float width,
                const std::function<Rgba(float x, float y)>& paint);
    // Puts another picture over this one, scaled into the box (left, top, w, h).
    void Draw(const Canvas& picture, float left, float top, float boxWidth, float boxHeight,
              float opacity = 1.0f);
    // A soft shadow of the shape: its silhouette blurred and offset.
    void Shadow(const Shape& shape, float offsetX, float offsetY, float blur, Rgba colour);
    // Box-blurs the picture three times (close to a Gaussian of that radius).
    void Blur(float radius);
    // The picture resampled to a new size (area average when shrinking).
    Canvas Resized(int newWidth, int newHeight) const;
    // Only the pixels whose alpha exceeds `threshold`, as (x, y, w, h); empty for none.
    std::vector<int> OpaqueBounds(float threshold = 0.02f) const;

    // Straight RGBA bytes, row by row from the top.
    std::vector<std::uint8_t> ToRgba8() const;
    static Canvas FromRgba8(int width, int height, const std::uint8_t* bytes);
    // Reads a PNG (or any picture SDL_image knows); throws when it cannot.
    static Canvas LoadPng(const std::filesystem::path& path);
    // Writes a PNG; throws when it cannot.
    void SavePng(const std::filesystem::path& path) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

// Paints a vertical gradient over [top, bottom] from `upper` to `lower`.
std::function<Rgba(float, float)> VerticalGradient(float top, float bottom, Colour upper,
                                                   Colour lower, float opacity = 1.0f);

}  // namespace Velkar::Baker
