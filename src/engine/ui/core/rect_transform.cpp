/*
 * Turns anchors, pivot, position and size into rectangles in canvas units, computed on read.
 * Setters store a value and mark the rectangle dirty; readers go through Recompute, which brings
 * the ancestors up to date first and stops early if the node's values, its scale and the parent's
 * version are unchanged. Changes that can affect a layout also walk up the tree through
 * MarkLayoutDirty. PlaceByLayout and SizeByLayout skip that walk, since a layout using them would
 * otherwise ask for its own rebuild.
 */
#include "engine/ui/core/rect_transform.h"

#include "engine/object/object.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar::Engine {
namespace {
// One counter for all rectangles, so no two recomputes share a number: after a move to another
// parent, the new parent's version cannot pass for the old one's.
std::uint64_t versionCounter = 0;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    if (value == anchorMin) return;
    anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value == anchorMax) return;
    anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == pivot) return;
    pivot = value;
    Changed();
}

// A move leaves the size alone, so no layout is marked; the descendants follow through the version
// that the next Recompute bumps.
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    if (value == anchoredPosition) return;
    anchoredPosition = value;
    dirty = true;
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    // Stored before the early return: a layout may have set sizeDelta to this same value without
    // touching declaredSize.
    declaredSize = value;
    if (value == sizeDelta) return;
    sizeDelta = value;
    Changed();
}

// Subtracts the part of the size that the anchors already span. With anchors 0 and 1 in a parent
// 400 wide, a wanted width of 300 stores -100, and the width changes again when the parent's does.
void RectTransform::SetSize(glm::vec2 wanted) {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0);
    SetSizeDelta(wanted - (anchorMax - anchorMin) * parentSize);
}

void RectTransform::SetWidth(float width) {
    SetSize({width, Size().y});
}

void RectTransform::SetHeight(float height) {
    SetSize({Size().x, height});
}

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    const glm::vec2 delta = offsetMax - offsetMin;
    SetSizeDelta(delta);
    SetAnchoredPosition(offsetMin + delta * pivot);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({left, bottom}, {-right, -top});
}

glm::vec2 RectTransform::Size() const {
    Recompute();
    return size;
}

const Rect& RectTransform::WorldRect() const {
    Recompute();
    return world;
}

glm::vec2 RectTransform::WorldScale() const {
    Recompute();
    return worldScale;
}

glm::vec2 RectTransform::ToLocal(glm::vec2 canvasPoint) const {
    Recompute();
    // A rectangle with a parent keeps a positive extent even under a mirroring scale, hence the
    // absolute value; the floor keeps a node scaled to zero from dividing by zero.
    const glm::vec2 scale = glm::max(glm::abs(worldScale), glm::vec2(1e-6f));
    return (canvasPoint - world.Min()) / scale;
}

std::uint64_t RectTransform::Version() const {
    Recompute();
    return version;
}

Canvas* RectTransform::GetCanvas() const {
    for (const Node* n = GetNode(); n; n = n->Parent()) {
        const auto rt = n->Get<RectTransform>();
        if (!rt) break;
        if (Canvas* canvas = rt->GetParts().canvas) return canvas;
    }
    return nullptr;
}

const RectTransform* RectTransform::ParentRect() const {
    const Node* node = GetNode();
    const Node* parent = node ? node->Parent() : nullptr;
    // The lookup repeats only for a different parent node; OnParentChanged clears parentSeen to
    // force it.
    if (parent != parentSeen) {
        parentSeen = parent;
        parentRect = parent ? parent->Get<RectTransform>() : nullptr;
    }
    return parent ? parentRect.lock().get() : nullptr;
}

void RectTransform::Recompute() const {
    const RectTransform* parent = rootRect ? nullptr : ParentRect();
    std::uint64_t parentVersion = 0;
    if (parent) {
        parent->Recompute();
        parentVersion = parent->version;
    }
    const Node* node = GetNode();
    const glm::vec2 scale = node ? glm::vec2(node->LocalScale()) : glm::vec2(1);
    // Leaving the version alone tells descendants and layouts that nothing moved.
    if (!dirty && parentVersion == parentVersionSeen && scale == scaleSeen) return;
    dirty = false;
    parentVersionSeen = parentVersion;
    scaleSeen = scale;
    if (rootRect) {
        size = rootRect->Size();
        world = *rootRect;
        worldScale = {1, 1};
    } else if (!parent) {
        size = sizeDelta;
        worldScale = scale;
        const glm::vec2 min = anchoredPosition - size * pivot * worldScale;
        world = {min.x, min.y, size.x * worldScale.x, size.y * worldScale.y};
    } else {
        const glm::vec2 parentSize = parent->size;
        const glm::vec2 low = anchorMin * parentSize;
        const glm::vec2 high = anchorMax * parentSize;
        size = (high - low) + sizeDelta;
        // In a parent 200 wide, anchors 0.25 and 0.75, pivot 0.5, position 10 and sizeDelta 20
        // give low 50, high 150, size 120 and the pivot at 110. At scale 1 the rectangle runs from
        // 50 to 170; at scale 2 it grows about the pivot, from -10 to 230.
        const glm::vec2 pivotInParent = low + (high - low) * pivot + anchoredPosition;
        worldScale = parent->worldScale * scale;
        const glm::vec2 pivotWorld = parent->world.Min() + pivotInParent * parent->worldScale;
        const glm::vec2 extent = size * worldScale;
        const glm::vec2 min = pivotWorld - extent * pivot;
        world = {min.x, min.y, extent.x, extent.y};
        // A negative scale mirrors; keep the rectangle's extent positive for clipping and hits.
        if (world.width < 0) {
            world.x += world.width;
            world.width = -world.width;
        }
        if (world.height < 0) {
            world.y += world.height;
            world.height = -world.height;
        }
    }
    version = ++versionCounter;
}

const RectTransform::Parts& RectTransform::GetParts() const {
    const Node* node = GetNode();
    if (!node) return parts;
    const auto& components = node->Components();
    // The key mixes the number of components with their addresses in order, so that adding,
    // removing or reordering them makes the pointers be looked up again.
    std::uintptr_t key = components.size();
    for (const auto& c : components) key = key * 31 + reinterpret_cast<std::uintptr_t>(c.get());
    if (key == partsKey) return parts;
    partsKey = key;
    parts = Parts{};
    for (const auto& c : components) {
        Component* component = c.get();
        // The first component of a kind wins; only pointer targets are all collected.
        if (!parts.graphic) parts.graphic = dynamic_cast<Graphic*>(component);
        if (!parts.mask) parts.mask = dynamic_cast<Mask*>(component);
        if (!parts.group) parts.group = dynamic_cast<CanvasGroup*>(component);
        if (!parts.canvas) parts.canvas = dynamic_cast<Canvas*>(component);
        if (!parts.layout) parts.layout = dynamic_cast<LayoutGroup*>(component);
        if (!parts.item) parts.item = dynamic_cast<LayoutItem*>(component);
        if (!parts.fitter) parts.fitter = dynamic_cast<SizeFitter*>(component);
        if (!parts.safeArea) parts.safeArea = dynamic_cast<SafeArea*>(component);
        if (auto* target = dynamic_cast<PointerTarget*>(component)) parts.targets.push_back(target);
    }
    return parts;
}

void RectTransform::PlaceByLayout(glm::vec2 topLeftInParent, glm::vec2 wanted) {
    const glm::vec2 anchor{0, 1};
    // From a top-left corner with y down to a pivot position with y up, measured from the parent's
    // upper-left corner. Corner (10, 20), size (100, 40) and pivot 0.5 give (60, -40).
    const glm::vec2 position{topLeftInParent.x + wanted.x * pivot.x,
                             -topLeftInParent.y - wanted.y * (1 - pivot.y)};
    // Equal values leave the version as it is, so a layout that repeats its result causes no
    // further recompute. declaredSize stays untouched for the next measuring.
    if (anchorMin != anchor || anchorMax != anchor || anchoredPosition != position ||
        sizeDelta != wanted) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = wanted;
        dirty = true;
    }
}

void RectTransform::SizeByLayout(int axis, float wanted) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0;
    const float delta = wanted - (anchorMax[axis] - anchorMin[axis]) * parentSize;
    if (sizeDelta[axis] == delta) return;
    sizeDelta[axis] = delta;
    dirty = true;
}

void RectTransform::Changed() {
    dirty = true;
    if (Node* node = GetNode()) MarkLayoutDirty(*node);
}

void RectTransform::OnEnable() {
    if (Node* parent = GetNode()->Parent()) MarkLayoutDirty(*parent);
}

void RectTransform::OnDisable() {
    if (Node* parent = GetNode()->Parent()) MarkLayoutDirty(*parent);
}

void RectTransform::OnParentChanged() {
    dirty = true;
    parentSeen = nullptr;
    if (Node* parent = GetNode()->Parent()) MarkLayoutDirty(*parent);
}

void RectTransform::OnChildrenChanged() {
    MarkLayoutDirty(*GetNode());
}

void MarkLayoutDirty(Node& node) {
    for (Node* n = &node; n; n = n->Parent()) {
        const auto rt = n->Get<RectTransform>();
        if (!rt) break;
        const auto& parts = rt->GetParts();
        if (parts.layout) parts.layout->SetDirty();
        if (parts.fitter) parts.fitter->SetDirty();
        // A nested canvas does not end the walk, since the layouts around it may depend on its
        // size.
        if (parts.canvas && !n->Parent()) break;
    }
}

std::shared_ptr<Node> MakeUiNode(std::string name, glm::vec2 size) {
    auto node = Make<Node>(std::move(name));
    node->Add<RectTransform>()->SetSizeDelta(size);
    return node;
}

}  // namespace Velkar::Engine
