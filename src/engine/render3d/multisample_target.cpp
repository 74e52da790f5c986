/*
 * Owns a multisampled framebuffer with a colour and a depth-stencil renderbuffer, and averages its
 * picture into another framebuffer. A frame goes through Bind, drawing, then Resolve. The OpenGL
 * calls, the destructor's included, need the context current.
 */
#include "engine/render3d/multisample_target.h"

#include <algorithm>

#include "engine/render/gl/gl.h"

namespace Velkar::Engine {

MultisampleTarget::MultisampleTarget(int width, int height, int wanted) : size(width, height) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a driver limit of 8, asking for 16 gives 8 and asking for 0 gives 1.
    samples = std::clamp(wanted, 1, std::max(1, int(most)));
    Allocate();
}

MultisampleTarget::~MultisampleTarget() {
    Release();
}

void MultisampleTarget::Allocate() {
    size = {std::max(size.x, 1), std::max(size.y, 1)};
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    // Uses the same sample count as the colour buffer; a framebuffer with differing counts is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil);
    // Checked before the earlier binding returns, since the status is that of the bound
    // framebuffer.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // When the constructor throws, the destructor does not run, so the handles must be freed
        // here.
        Release();
        throw RenderError("multisampled 3D target is incomplete (status " + std::to_string(status) +
                          ")");
    }
    CheckGl("allocating the multisampled 3D target");
}

void MultisampleTarget::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    // Zeroed handles make a second Release do nothing, as when the destructor follows a failed
    // Resize.
    framebuffer = colour = depthStencil = 0;
}

void MultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void MultisampleTarget::Resize(int width, int height) {
    if (size == glm::ivec2(width, height)) return;
    Release();
    size = {width, height};
    Allocate();
}

void MultisampleTarget::Resolve(unsigned target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Source and destination rectangles match because a multisampled blit cannot scale. Depth and
    // stencil are not copied, and the viewport stays as it was.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace Velkar::Engine
