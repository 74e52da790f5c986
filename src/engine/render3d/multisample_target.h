#pragma once

#include <glm/vec2.hpp>

namespace Velkar::Engine {

// An offscreen framebuffer with several samples a pixel, so the edges of low-poly figures come
// out smooth. Draw into it, then Resolve into the framebuffer that is shown.
class MultisampleTarget {
public:
    // `samples` is clamped to what the driver offers; 1 or less makes it a plain target.
    MultisampleTarget(int width, int height, int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    void Bind() const;
    // Reallocates when the size differs; the contents are then undefined.
    void Resize(int width, int height);
    // Copies the whole picture, averaged, into `framebuffer` (same size) and leaves that bound.
    void Resolve(unsigned framebuffer) const;

    glm::ivec2 Size() const { return size; }
    int Samples() const { return samples; }

private:
    void Allocate();
    void Release();

    glm::ivec2 size;
    int samples;
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depthStencil = 0;
};

}  // namespace Velkar::Engine
