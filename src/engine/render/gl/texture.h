// A 2D GL texture: RGBA colour, single-channel or depth, with its size.
#pragma once

#include <glm/vec2.hpp>

namespace Velkar::Engine {

class Image;

enum class TextureFormat { Rgba8, R8, Depth24Stencil8 };
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

struct TextureOptions {
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
};

class Texture {
public:
    // An empty texture of the given size (contents undefined until uploaded or drawn into).
    Texture(int width, int height, const TextureOptions& options = {});
    // Uploads an RGBA image (top row first, so v = 0 is the top of the image).
    explicit Texture(const Image& image, const TextureOptions& options = {});
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of an Rgba8 texture with `image`, top-left at (x, y) in rows from v = 0.
    void Update(const Image& image, int x, int y);
    // Replaces a rectangle from raw bytes in the texture's own format.
    void Update(const void* pixels, int x, int y, int width, int height);
    void Bind(unsigned unit = 0) const;
    void SetFilter(TextureFilter filter);

    unsigned Id() const { return id; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    glm::ivec2 Size() const { return size; }
    TextureFormat Format() const { return format; }

private:
    unsigned id = 0;
    glm::ivec2 size{0, 0};
    TextureFormat format = TextureFormat::Rgba8;
    bool mipmapped = false;
};

}  // namespace Velkar::Engine
