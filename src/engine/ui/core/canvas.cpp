/*
 * Derives a canvas's scale and size from the screen and writes the size to the root's
 * RectTransform. Size and the safe area both divide screen pixels by ScaleFactor, which a nested
 * canvas takes from its root. Canvases register with the UI system while enabled. SafeArea fits
 * its node to the usable part of the screen, and GroupsAllowInteraction checks a node's ancestors
 * for a group that blocks input.
 */
#include "engine/ui/core/canvas.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar::Engine {

// Copies the settings but not the registered flag, as the copy has not been registered itself.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      scaleMode(other.scaleMode),
      referenceSize(other.referenceSize),
      match(other.match),
      sortOrder(other.sortOrder),
      overrideSorting(other.overrideSorting) {}

Canvas::~Canvas() {
    // Freed without being disabled first: the UI must not keep a pointer to it.
    if (!registered) return;
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

bool Canvas::IsRoot() const {
    const Node* node = GetNode();
    // A canvas below a plain scene node, one without a RectTransform, is a root too.
    return node && (!node->Parent() || !node->Parent()->Get<RectTransform>());
}

bool Canvas::IsLayer() const {
    return IsRoot() || overrideSorting;
}

float Canvas::ScaleFactor() const {
    if (!IsRoot()) {
        const auto rect = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
        const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
        const Canvas* root = parent ? parent->GetCanvas() : nullptr;
        if (root) return root->ScaleFactor();
    }
    const UiSystem* ui = UiSystem::TryCurrent();
    // Without a UI system the reference size stands in for the screen.
    const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : referenceSize;
    const glm::vec2 ratio = screen / glm::max(referenceSize, glm::vec2(1));
    switch (scaleMode) {
        case CanvasScaleMode::Expand:
            // The smaller ratio keeps the whole reference area visible: 1920x1080 on a 2400x1080
            // screen gives min(1.25, 1) = 1. The floor keeps the scale above zero, since sizes are
            // divided by it.
            return std::max(1e-3f, std::min(ratio.x, ratio.y));
        case CanvasScaleMode::MatchWidthOrHeight: {
            const float t = std::clamp(match, 0.0f, 1.0f);
            // Blends the logarithms, so doubling and halving cancel out: ratios 2 and 0.5 with
            // match 0.5 give 1, where a plain average gives 1.25.
            return std::max(1e-3f,
                            std::exp2(std::log2(ratio.x) * (1 - t) + std::log2(ratio.y) * t));
        }
        case CanvasScaleMode::ConstantPixelSize:
            return 1;
    }
    return 1;
}

glm::vec2 Canvas::Size() const {
    const UiSystem* ui = UiSystem::TryCurrent();
    const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : referenceSize;
    return screen / ScaleFactor();
}

Rect Canvas::SafeArea() const {
    const UiSystem* ui = UiSystem::TryCurrent();
    const float scale = ScaleFactor();
    if (!ui) return {0, 0, Size().x, Size().y};
    const Rect pixels = ui->SafeAreaPixels();
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

void Canvas::Refresh(glm::ivec2) {
    if (!IsRoot()) return;
    const auto rect = GetNode()->Get<RectTransform>();
    if (!rect) return;
    const glm::vec2 size = Size();
    const Rect wanted{0, 0, size.x, size.y};
    // Marks the layout dirty only when the size differs, so an unchanged screen costs no new
    // layout.
    if (!rect->rootRect || *rect->rootRect != wanted) {
        rect->rootRect = wanted;
        rect->dirty = true;
    }
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

void SafeArea::Apply() {
    const auto rect = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    const glm::vec2 size = glm::max(canvas->Size(), glm::vec2(1));
    const Rect area = canvas->SafeArea();
    // Anchors are fractions: on a canvas 2000 high, an area from 100 to 1900 gives 0.05 to 0.95.
    // They are taken of the canvas, so the parent must span all of it.
    rect->SetAnchors(area.Min() / size, area.Max() / size);
    rect->SetOffsets({0, 0}, {0, 0});
}

bool GroupsAllowInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        const auto rect = n->Get<RectTransform>();
        // The walk ends at the first node without a RectTransform; groups above it do not count.
        if (!rect) break;
        const CanvasGroup* group = rect->GetParts().group;
        // One enabled group that is not interactable blocks everything below it, whatever nearer
        // groups say.
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}

}  // namespace Velkar::Engine
