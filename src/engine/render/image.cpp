/*
 * Keeps pictures as tightly packed RGBA bytes, top row first, and moves them to and from SDL
 * surfaces. Load and Decode differ only in where the bytes come from: both hand the decoded
 * surface to FromSurface, which converts, copies and frees it. Failures in decoding and saving are
 * thrown as RenderError with the path or name, while pixel access and Blit check no bounds.
 */
#include "engine/render/image.h"

#include "engine/render/gl/gl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace Velkar::Engine {
namespace {

// Converts any decoded surface to RGBA bytes in memory order and frees it.
Image FromSurface(SDL_Surface* decoded, const std::string& name) {
    // Handles a failed decode for both callers, which pass the loader's result on unchecked.
    if (!decoded) throw RenderError(fmt::format("image '{}': {}", name, IMG_GetError()));
    // The format names a 32-bit value with alpha in the top byte, so on a little-endian machine
    // red comes first in memory.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) throw RenderError(fmt::format("image '{}': {}", name, SDL_GetError()));
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may include padding after the pixels, while the
    // image has none.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Image::Image(int width, int height, glm::u8vec4 fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

Image Image::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) throw RenderError(fmt::format("image '{}': no data", name));
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 tells SDL_image to close the stream itself, whether or not decoding succeeds.
    return FromSurface(IMG_Load_RW(stream, 1), name);
}

Image Image::Load(const std::string& path) {
    return FromSurface(IMG_Load(path.c_str()), path);
}

// Wraps the pixels in a surface without copying them, so freeing the surface leaves the image
// intact. It is freed before the result is checked, which covers the failing path too.
void Image::SavePng(const std::string& path) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) throw RenderError(fmt::format("png '{}': {}", path, SDL_GetError()));
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw RenderError(fmt::format("png '{}': {}", path, IMG_GetError()));
}

// Coordinates must be inside the image. In one 10 wide, (3, 2) is pixel 23 and starts at byte 92.
glm::u8vec4 Image::At(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
    std::memcpy(&pixels[(static_cast<size_t>(y) * width + x) * 4], &colour, 4);
}

// Overwrites whole rows, alpha included, with no blending. The source must fit inside this image
// at (x, y) and be a different image, since memcpy does not allow overlap.
void Image::Blit(const Image& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        std::memcpy(&pixels[(static_cast<size_t>(y + row) * width + x) * 4],
                    &source.pixels[static_cast<size_t>(row) * source.width * 4],
                    static_cast<size_t>(source.width) * 4);
    }
}

// Swaps rows from the outside in through a one-row buffer. With height 5 it swaps 0 with 4 and 1
// with 3, and row 2 stays; heights 0 and 1 skip the loop.
void Image::FlipVertically() {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), &pixels[top * stride], stride);
        std::memcpy(&pixels[top * stride], &pixels[bottom * stride], stride);
        std::memcpy(&pixels[bottom * stride], row.data(), stride);
    }
}

}  // namespace Velkar::Engine
