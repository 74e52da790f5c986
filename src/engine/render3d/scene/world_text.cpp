/*
 * Lays a string out, draws it into a framebuffer of its own and wraps that colour texture in a
 * sprite. SetText, SetStyle and cloning only mark the picture stale; the next Paint with a
 * complete painter redraws it, and later calls reuse it.
 */
#include "engine/render3d/scene/world_text.h"

#include <cmath>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/renderer_2d.h"

namespace Velkar::Engine {
namespace {

// Room around the letters for their outline and shadow.
constexpr float kPadding = 6.0f;

}  // namespace

void WorldText::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    dirty = true;
}

void WorldText::SetStyle(const TextStyle& value) {
    style = value;
    dirty = true;
}

glm::vec2 WorldText::Size() const {
    if (box.y <= 0.0f) return glm::vec2(0.0f);
    // The padding counts toward the height: a box of 112 by 32 at height 0.3 gives 1.05 by 0.3.
    return glm::vec2(box.x / box.y * height, height);
}

bool WorldText::Paint(const TextPainter& painter) {
    if (text.empty()) return false;
    if (!dirty) return target != nullptr;
    // Checked before the flag is cleared, so a text met by an incomplete painter stays stale and
    // is tried again.
    if (!painter.fonts || !painter.glyphs || !painter.renderer) return false;
    dirty = false;
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    const glm::vec2 measured = MeasureText(*painter.fonts, text, unwrapped);
    box = measured + glm::vec2(2.0f * kPadding);
    const TextLayout layout = LayoutText(*painter.fonts, text, unwrapped, measured);
    const glm::ivec2 pixels{int(std::ceil(box.x * resolution)), int(std::ceil(box.y * resolution))};
    if (!target) {
        target = std::make_shared<RenderTarget>(pixels.x, pixels.y);
    } else {
        target->Resize(pixels.x, pixels.y);
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    target->Bind();
    // glClear obeys the scissor rectangle; left on, it could keep old letters outside it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    painter.renderer->Begin(box, pixels);
    DrawText(*painter.renderer, *painter.glyphs, layout, glm::vec2(kPadding));
    painter.renderer->End();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    sprite = Sprite::FromTexture(target->Colour(), true, text);
    return true;
}

// The member-wise copy shares the original's target, and repainting without this reset would draw
// over the original's picture.
void WorldText::OnCloned(const CloneMap& map) {
    target.reset();
    sprite = {};
    dirty = true;
}

}  // namespace Velkar::Engine
