/*
 * Owns one GL texture name along with the size and format it was allocated with. The constructor
 * reserves storage without contents, and Update fills rectangles of it later. One format table
 * serves both steps, so an upload matches the storage. SetFilter decides whether mipmaps are kept,
 * and Update then rebuilds them after each upload. Creating, updating and filtering all leave this
 * texture bound on the active unit.
 */
#include "engine/render/gl/texture.h"

#include "engine/render/gl/gl.h"
#include "engine/render/image.h"

namespace Velkar::Engine {
namespace {

struct FormatInfo {
    GLint internal;
    GLenum format;
    GLenum type;
};

// Rgba8 leaves the switch and shares the final return, which gives the function a result on every
// path.
FormatInfo Info(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::Depth24Stencil8:
            return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        case TextureFormat::Rgba8:
            break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

Texture::Texture(int width, int height, const TextureOptions& options)
    : size(width, height), format(options.format) {
    // Checked before any GL call, so a refused size such as 0x16 leaves no texture name behind.
    if (width <= 0 || height <= 0) {
        throw RenderError(fmt::format("texture size {}x{} is not drawable", width, height));
    }
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const FormatInfo info = Info(format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, info.internal, width, height, 0, info.format, info.type,
                 nullptr);
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Needed even for the plain filters: GL's default minifying filter expects mipmaps, and a
    // texture with only level 0 would count as incomplete.
    SetFilter(options.filter);
    CheckGl("creating a texture");
}

Texture::Texture(const Image& image, const TextureOptions& options)
    : Texture(image.Width(), image.Height(), options) {
    // The delegated constructor has finished by now, so the object counts as built and its
    // destructor frees the texture if Update throws, as it does for a format other than Rgba8.
    Update(image, 0, 0);
}

Texture::~Texture() {
    if (id) glDeleteTextures(1, &id);
}

Texture::Texture(Texture&& other) noexcept
    : id(std::exchange(other.id, 0)),
      size(other.size),
      format(other.format),
      mipmapped(other.mipmapped) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        if (id) glDeleteTextures(1, &id);
        id = std::exchange(other.id, 0);
        size = other.size;
        format = other.format;
        mipmapped = other.mipmapped;
    }
    return *this;
}

void Texture::Update(const Image& image, int x, int y) {
    if (format != TextureFormat::Rgba8) {
        throw RenderError("only an RGBA texture takes an image");
    }
    Update(image.Data(), x, y, image.Width(), image.Height());
}

// The rectangle must lie wholly inside: in a texture 64 wide, x = 60 with width 4 ends at 64 and
// passes, while width 5 throws.
void Texture::Update(const void* pixels, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || x + width > size.x || y + height > size.y) {
        throw RenderError(fmt::format("texture update {}x{} at {},{} leaves the {}x{} texture",
                                      width, height, x, y, size.x, size.y));
    }
    glBindTexture(GL_TEXTURE_2D, id);
    const FormatInfo info = Info(format);
    // Rows are taken as tightly packed. With GL's default alignment of 4, an R8 row 5 pixels wide
    // would be read as 8 bytes and the later rows would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, info.format, info.type, pixels);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

// The chosen unit stays active afterwards, so later calls that bind a texture without naming a
// unit act on it.
void Texture::Bind(unsigned unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);
}

// Magnifying never uses mipmaps, so Mipmapped falls back to linear there and blends between levels
// only when minifying.
void Texture::SetFilter(TextureFilter filter) {
    glBindTexture(GL_TEXTURE_2D, id);
    mipmapped = filter == TextureFilter::Mipmapped;
    const GLint magnify = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint minify = filter == TextureFilter::Nearest ? GL_NEAREST
                         : mipmapped                      ? GL_LINEAR_MIPMAP_LINEAR
                                                          : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace Velkar::Engine
