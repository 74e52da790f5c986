// Pixels in memory: RGBA, 8 bits a channel, top row first. Decoded from PNG/JPG or read back.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Velkar::Engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    // Decodes a PNG or JPG; `name` only labels errors. Throws RenderError naming it.
    static Image Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static Image Load(const std::string& path);
    // Writes a PNG; throws RenderError naming the path.
    void SavePng(const std::string& path) const;

    int Width() const { return width; }
    int Height() const { return height; }
    glm::ivec2 Size() const { return {width, height}; }
    bool Empty() const { return width == 0 || height == 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
    std::uint8_t* Data() { return pixels.data(); }
    const std::uint8_t* Data() const { return pixels.data(); }
    // Copies `source` with its top-left corner at (x, y); the caller keeps it inside.
    void Blit(const Image& source, int x, int y);
    void FlipVertically();

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace Velkar::Engine
