// The rectangle of a UI node: anchors in its parent's rectangle, a pivot, a position and a size.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class LayoutItem;
class Mask;
class PointerTarget;
class SafeArea;
class SizeFitter;

// Every UI node carries one. Its rectangle is laid out in the parent's rectangle: anchorMin and
// anchorMax are fractions of the parent, the pivot a fraction of this rectangle; the pivot sits at
// anchoredPosition from the anchors' reference point, and sizeDelta is the size beyond the
// anchors' span. Rectangles are in canvas units, y up, and recomputed only after something that
// they depend on changed (the node's own values, its scale or an ancestor's rectangle).
class RectTransform : public Component {
public:
    VELKAR_CLONE(RectTransform)
    RectTransform() = default;

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    // The sizeDelta last set by code or the layout file, not by a layout: what a layout takes
    // as the node's preferred size when nothing else gives one.
    glm::vec2 DeclaredSize() const { return declaredSize; }

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Sets sizeDelta so that the rectangle gets this size within the current parent.
    void SetSize(glm::vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    // Distances of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Fills the parent, inset by the given distances.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Size in the node's own units (before its scale).
    glm::vec2 Size() const;
    // The rectangle in canvas units, scale applied.
    const Rect& WorldRect() const;
    // The product of the node's and its ancestors' x/y scales.
    glm::vec2 WorldScale() const;
    // Canvas-unit point to this rectangle's own units, origin at the lower-left corner.
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const;

    // The canvas that draws this node (the nearest one at or above it), or null.
    Canvas* GetCanvas() const;

    // A rectangle recomputes on its next read; its descendants follow.
    void MarkDirty() { dirty = true; }
    // Bumped on every recompute; a layout compares it to see whether its rectangle changed.
    std::uint64_t Version() const;

    // Drawn and hit-tested above everything with a lower order, whatever its canvas, with the
    // clipping and transparency of its ancestors kept. Used to bring a control above a dim layer.
    bool IsLifted() const { return lift.has_value(); }
    int LiftOrder() const { return lift.value_or(0); }

    // The UI components of this node, looked up once and again only when its components change.
    struct Parts {
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutItem* item = nullptr;
        SizeFitter* fitter = nullptr;
        SafeArea* safeArea = nullptr;
        std::vector<PointerTarget*> targets;
    };
    const Parts& GetParts() const;

    // Sets the rectangle as a layout places it: does not mark the parent's layout for a rebuild.
    void PlaceByLayout(glm::vec2 topLeftInParent, glm::vec2 size);
    void SizeByLayout(int axis, float size);

    // The parent node's rectangle, or null for a root.
    const RectTransform* ParentRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class Canvas;
    friend class UiSystem;
    void Changed();
    void Recompute() const;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
    glm::vec2 declaredSize{100, 100};
    // Set by a root canvas: the screen in canvas units.
    std::optional<Rect> rootRect;
    std::optional<int> lift;

    mutable bool dirty = true;
    mutable std::uint64_t version = 0;
    mutable std::uint64_t parentVersionSeen = ~0ull;
    mutable glm::vec2 scaleSeen{1, 1};
    mutable glm::vec2 worldScale{1, 1};
    mutable glm::vec2 size{0, 0};
    mutable Rect world;
    mutable Parts parts;
    mutable std::uintptr_t partsKey = 0;
    mutable std::weak_ptr<RectTransform> parentRect;
    mutable const Node* parentSeen = nullptr;
};

// Marks the layouts that contain `node` (and the node's own) for recomputing.
void MarkLayoutDirty(Node& node);

// A new node with a RectTransform, stretched over its parent or of the given size.
std::shared_ptr<Node> MakeUiNode(std::string name, glm::vec2 size = {100, 100});

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::RectTransform;
}  // namespace Velkar
