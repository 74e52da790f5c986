/*
 * Couples a colour texture with a packed depth-stencil renderbuffer under one framebuffer object.
 * The texture is made first, then Attach builds the other two to its size, and Resize repeats that
 * sequence with the stored filter. Creating a target and reading it back put the caller's
 * framebuffer binding back, while Bind changes it and the viewport for the draws that follow.
 */
#include "engine/render/gl/render_target.h"

#include "engine/render/gl/gl.h"
#include "engine/render/gl/window.h"
#include "engine/render/image.h"

namespace Velkar::Engine {

RenderTarget::RenderTarget(int width, int height, TextureFilter filter)
    : colour(width, height, {.filter = filter}), filter(filter) {
    Attach();
}

RenderTarget::~RenderTarget() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
}

// Taking the names with exchange leaves zeros behind, so the destructor of the moved-from target
// deletes nothing.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : colour(std::move(other.colour)),
      depthStencil(std::exchange(other.depthStencil, 0)),
      framebuffer(std::exchange(other.framebuffer, 0)),
      filter(other.filter) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
        colour = std::move(other.colour);
        depthStencil = std::exchange(other.depthStencil, 0);
        framebuffer = std::exchange(other.framebuffer, 0);
        filter = other.filter;
    }
    return *this;
}

// Needs a finished colour texture, whose id and size it reads, and must not run while this object
// still owns buffers, because it overwrites both names.
void RenderTarget::Attach() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, colour.Width(), colour.Height());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.Id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status is read while the new framebuffer is still bound; the old binding then returns
    // before the throw, so a failure leaves the caller's binding as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError(fmt::format("render target {}x{} is incomplete (0x{:04x})",
                                      colour.Width(), colour.Height(),
                                      static_cast<unsigned>(status)));
    }
    CheckGl("creating a render target");
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, colour.Width(), colour.Height());
}

// An equal size returns early and keeps the contents. After a real resize the new framebuffer is
// not bound, so drawing into it needs another Bind, which also sets the new viewport.
void RenderTarget::Resize(int width, int height) {
    if (width == colour.Width() && height == colour.Height()) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthStencil);
    // Zeroed before the texture is made, since that constructor throws on a size such as 0x10 and
    // the destructor would otherwise delete the old names again.
    framebuffer = depthStencil = 0;
    colour = Texture(width, height, {.filter = filter});
    Attach();
}

Image RenderTarget::ReadPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Image image = ReadFramebuffer(0, 0, colour.Width(), colour.Height());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

}  // namespace Velkar::Engine
