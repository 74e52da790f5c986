// An offscreen framebuffer with a colour texture and a depth-stencil buffer: models drawn into
// UI rectangles, effects, and pictures written to files.
#pragma once

#include "engine/render/gl/texture.h"

#include <glm/vec2.hpp>

namespace Velkar::Engine {

class Image;

class RenderTarget {
public:
    RenderTarget(int width, int height, TextureFilter filter = TextureFilter::Linear);
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds it for drawing with a viewport over all of it.
    void Bind() const;
    // Reallocates when the size differs; the contents are then undefined.
    void Resize(int width, int height);
    // Reads the colour buffer back, top row first.
    Image ReadPixels() const;

    // The colour texture. Rows run bottom-up in it, as GL draws them.
    const Texture& Colour() const { return colour; }
    glm::ivec2 Size() const { return colour.Size(); }
    unsigned Id() const { return framebuffer; }

private:
    void Attach();

    Texture colour;
    unsigned depthStencil = 0;
    unsigned framebuffer = 0;
    TextureFilter filter;
};

}  // namespace Velkar::Engine
