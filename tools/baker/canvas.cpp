/*
 * Draws anti-aliased pictures in memory and moves them to and from image files. A shape is a
 * function giving signed distance to its edge; Fill and Stroke sample it at pixel centres, turn
 * the distance into coverage and blend the paint with Over. Pixels stay premultiplied between
 * operations, so blurring and resampling can average the four channels independently without
 * colour bleeding from transparent pixels. Shadow and Draw build on the same steps, using a second
 * canvas as source. Straight 8-bit alpha appears at the byte conversions, which LoadPng and
 * SavePng use around SDL surfaces.
 */
#include "tools/baker/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Velkar::Baker {
namespace {

// The edge is a ramp one pixel wide: distance -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more
// gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The source is premultiplied, so its colour is scaled by coverage and not by alpha again. Opaque
// white at coverage 0.5 over opaque black gives 0.5 grey with alpha 1.
void Over(Rgba& dst, const Rgba& src, float coverage) {
    const float keep = 1.0f - src.a * coverage;
    dst.r = src.r * coverage + dst.r * keep;
    dst.g = src.g * coverage + dst.g * keep;
    dst.b = src.b * coverage + dst.b * keep;
    dst.a = src.a * coverage + dst.a * keep;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One pass of a box blur along rows (stride 1) or columns (stride width).
void BoxPass(std::vector<Rgba>& data, int count, int lines, int step, int lineStep, int radius) {
    // The result is written in place, so the window must read from a copy; otherwise later pixels
    // would average already blurred ones.
    std::vector<Rgba> line(count);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        Rgba* base = data.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
        for (int i = 0; i < count; ++i) line[i] = base[static_cast<std::ptrdiff_t>(i) * step];
        Rgba sum;
        // Positions beyond the line count as transparent, so a blurred picture fades towards the
        // canvas border.
        auto sample = [&](int i) { return (i < 0 || i >= count) ? Rgba{} : line[i]; };
        for (int i = -radius; i <= radius; ++i) {
            const Rgba s = sample(i);
            sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
        // The running sum makes the cost per pixel independent of the radius. With radius 1, pixel
        // 0 uses positions -1 to 1; adding position 2 and dropping -1 readies the sum for pixel 1.
        for (int i = 0; i < count; ++i) {
            base[static_cast<std::ptrdiff_t>(i) * step] = {sum.r * scale, sum.g * scale,
                                                           sum.b * scale, sum.a * scale};
            const Rgba in = sample(i + radius + 1);
            const Rgba out = sample(i - radius);
            sum = {sum.r + in.r - out.r, sum.g + in.g - out.g, sum.b + in.b - out.b,
                   sum.a + in.a - out.a};
        }
    }
}

// Resamples along one axis with a tent filter wide enough to average every source pixel.
std::vector<Rgba> ResampleAxis(const std::vector<Rgba>& src, int srcCount, int dstCount, int lines,
                               bool alongRows) {
    std::vector<Rgba> dst(static_cast<std::size_t>(dstCount) * lines);
    const float scale = static_cast<float>(dstCount) / static_cast<float>(srcCount);
    // Halving the size gives scale 0.5 and support 2, so the tent widens to reach every source
    // pixel. When enlarging, support stays 1, which is linear interpolation.
    const float support = std::max(1.0f, 1.0f / scale);
    for (int d = 0; d < dstCount; ++d) {
        // Maps pixel centre to pixel centre. Going from 4 pixels to 2, destination 0 lands at 0.5,
        // midway between sources 0 and 1.
        const float centre = (static_cast<float>(d) + 0.5f) / scale - 0.5f;
        const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int last = std::min(srcCount - 1, static_cast<int>(std::ceil(centre + support)));
        std::vector<std::pair<int, float>> taps;
        float total = 0;
        for (int s = first; s <= last; ++s) {
            const float w =
                std::max(0.0f, 1.0f - std::abs(static_cast<float>(s) - centre) / support);
            if (w > 0) taps.emplace_back(s, w), total += w;
        }
        // The tent is cut off at the picture's ends, so the weights must be scaled to sum to 1 or
        // the borders would darken.
        for (auto& tap : taps) tap.second /= total;
        for (int l = 0; l < lines; ++l) {
            Rgba sum;
            for (const auto& [s, w] : taps) {
                const Rgba& p = alongRows ? src[static_cast<std::size_t>(l) * srcCount + s]
                                          : src[static_cast<std::size_t>(s) * lines + l];
                sum = {sum.r + p.r * w, sum.g + p.g * w, sum.b + p.b * w, sum.a + p.a * w};
            }
            (alongRows ? dst[static_cast<std::size_t>(l) * dstCount + d]
                       : dst[static_cast<std::size_t>(d) * lines + l]) = sum;
        }
    }
    return dst;
}

}  // namespace

// Alpha is mixed too, which is why Lighter and Darker pass their own alpha to keep it unchanged.
// Here t is not clamped.
Colour Colour::Mix(const Colour& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
            a + (other.a - a) * t};
}

Colour ParseColour(const std::string& text) {
    std::string hex = text.starts_with('#') ? text.substr(1) : text;
    // Doubles each digit, so "f80" becomes "ff8800".
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) throw std::runtime_error("not a colour: " + text);
    // Alpha starts at 1 and is overwritten only when eight digits give the loop a fourth pair.
    float channel[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) throw std::runtime_error("not a colour: " + text);
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// Measures to a box shrunk by the radius, then grows the result by it, which rounds the corners.
// With half sizes 10 and radius 2, a point 10 right of the centre has qx 2 and qy -8, giving 2 + 0
// - 2 = 0, exactly on the edge.
Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius) {
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - halfWidth + radius;
        const float qy = std::abs(y - cy) - halfHeight + radius;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape Hexagon(float cx, float cy, float radius) {
    // Distance to a regular hexagon with a vertex at the top; corners softened slightly.
    const float soft = radius * 0.08f;
    // Shrinking first and subtracting soft at the end rounds the corners while the tips still
    // reach the full radius.
    const float r = radius - soft;
    return [=](float x, float y) {
        constexpr float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
        // The axes are swapped on purpose: the formula below describes a flat-topped hexagon, and
        // the swap puts a vertex at the top.
        float px = std::abs(y - cy);
        float py = std::abs(x - cx);
        // Mirrors the point across a symmetry line when it lies beyond it, so that only one side
        // needs measuring.
        const float dot = 2.0f * std::min(kx * px + ky * py, 0.0f);
        px -= dot * kx;
        py -= dot * ky;
        const float inner = r * 0.866025404f;
        // Subtracts the nearest point on that side, whose half length is 0.577 * 0.866 * r, or r /
        // 2.
        px -= std::clamp(px, -kz * inner, kz * inner);
        py -= inner;
        return std::hypot(px, py) * (py < 0 ? -1.0f : 1.0f) - soft;
    };
}

Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

void Canvas::Fill(const Shape& shape, const std::function<Rgba(float, float)>& paint) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float coverage = Coverage(shape(px, py));
            if (coverage > 0) Over(At(x, y), paint(px, py), coverage);
        }
    }
}

void Canvas::Fill(const Shape& shape, Rgba colour) {
    Fill(shape, [colour](float, float) { return colour; });
}

void Canvas::Stroke(const Shape& shape, float bandWidth,
                    const std::function<Rgba(float, float)>& paint) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float d = shape(px, py);
            // The second factor fades the band's inner edge. With bandWidth 2, distances 0, -1 and
            // -2 give 0.5, 1 and 0.5.
            const float coverage = Coverage(d) * std::clamp(d + bandWidth + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) Over(At(x, y), paint(px, py), coverage);
        }
    }
}

void Canvas::Draw(const Canvas& picture, float left, float top, float boxWidth, float boxHeight,
                  float opacity) {
    // A box that rounds to zero still draws one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(boxWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(boxHeight)));
    const Canvas scaled =
        (w == picture.width && h == picture.height) ? picture : picture.Resized(w, h);
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            // Clips the picture, so the box may overhang the canvas on any side.
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            Over(At(tx, ty), scaled.At(x, y), opacity);
        }
    }
}

void Canvas::Shadow(const Shape& shape, float offsetX, float offsetY, float blur, Rgba colour) {
    // Blur affects a whole canvas, so the silhouette needs its own to leave earlier drawing sharp.
    // The result is blended over what is already there, so draw the shadow before its shape.
    Canvas silhouette(width, height);
    silhouette.Fill([&](float x, float y) { return shape(x - offsetX, y - offsetY); }, colour);
    silhouette.Blur(blur);
    Draw(silhouette, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Canvas::Blur(float radius) {
    // Radius 8 gives boxes of 9 pixels, and three passes have a standard deviation of about 4.5.
    // The minimum of 1 means even radius 0 softens slightly.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(pixels, width, height, 1, width, box);
        BoxPass(pixels, height, width, width, 1, box);
    }
}

Canvas Canvas::Resized(int newWidth, int newHeight) const {
    Canvas result(newWidth, newHeight);
    if (width == 0 || height == 0) return result;
    // Widths are resampled first, so the intermediate picture is newWidth by height and the second
    // call takes newWidth as its line count.
    const auto rows = ResampleAxis(pixels, width, newWidth, height, true);
    result.pixels = ResampleAxis(rows, height, newHeight, newWidth, false);
    return result;
}

std::vector<int> Canvas::OpaqueBounds(float threshold) const {
    // Inverted starting bounds let the first matching pixel set all four; maxX stays -1 if none
    // matches.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y).a <= threshold) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // Undoes premultiplication; zero alpha yields black instead of a division by zero.
        const float un = a > 0 ? 1.0f / a : 0.0f;
        bytes[4 * i + 0] = byte(p.r * un);
        bytes[4 * i + 1] = byte(p.g * un);
        bytes[4 * i + 2] = byte(p.b * un);
        bytes[4 * i + 3] = byte(a);
    }
    return bytes;
}

// Expects width * height * 4 bytes with no row padding. Colour under zero alpha is lost when
// premultiplied.
Canvas Canvas::FromRgba8(int width, int height, const std::uint8_t* bytes) {
    Canvas canvas(width, height);
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
        canvas.pixels[i] = Rgba::Straight(bytes[4 * i] / 255.0f, bytes[4 * i + 1] / 255.0f,
                                          bytes[4 * i + 2] / 255.0f, bytes[4 * i + 3] / 255.0f);
    }
    return canvas;
}

Canvas Canvas::LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check so that a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copies row by row because a surface's pitch may exceed its width times 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(bytes.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    Canvas canvas = FromRgba8(rgba->w, rgba->h, bytes.data());
    SDL_FreeSurface(rgba);
    return canvas;
}

void Canvas::SavePng(const std::filesystem::path& path) const {
    auto bytes = ToRgba8();
    // The surface borrows the bytes without copying, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    const int failed = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (failed) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

std::function<Rgba(float, float)> VerticalGradient(float top, float bottom, Colour upper,
                                                   Colour lower, float opacity) {
    return [=](float, float y) {
        // Clamping holds the end colours outside the range, and the minimum span of 1 avoids
        // dividing by zero. From top 10 to bottom 30, y 15 gives t 0.25.
        const float t = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
        return upper.Mix(lower, t).Premultiplied(opacity);
    };
}

}  // namespace Velkar::Baker
