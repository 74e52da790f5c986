// A root of UI drawing and hit-testing: its sort order, how it scales to the screen, its groups.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class RectTransform;

// How a canvas maps its reference size onto the screen.
enum class CanvasScaleMode {
    // Scales by the smaller ratio, so the canvas is never smaller than its reference size.
    Expand,
    // Interpolates (logarithmically) between matching the width (0) and the height (1).
    MatchWidthOrHeight,
    // One canvas unit is one pixel.
    ConstantPixelSize,
};

// Canvases draw in ascending sort order (later = in front) and take pointer input in the
// opposite order. A canvas at the root of a tree fills the screen in its own units; a canvas
// further down draws with its parent unless it overrides the sorting.
class Canvas : public Component {
public:
    VELKAR_CLONE(Canvas)
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }
    // For a nested canvas: draw and hit-test at its own sort order instead of with its parent.
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }

    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    glm::vec2 referenceSize{1080, 1920};
    // 0 matches the width, 1 the height (MatchWidthOrHeight only).
    float match = 0;

    // Pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The screen in canvas units.
    glm::vec2 Size() const;
    // The screen's safe area in canvas units.
    Rect SafeArea() const;
    // At the root of its tree, or sorted on its own.
    bool IsLayer() const;
    bool IsRoot() const;
    // Registration order, which breaks ties between equal sort orders.
    std::uint64_t Sequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    // Fits the root rectangle to the screen.
    void Refresh(glm::ivec2 screenPixels);

    int sortOrder = 0;
    bool overrideSorting = false;
    std::uint64_t sequence = 0;
    bool registered = false;
};

// Fades a subtree and switches its input off: alpha multiplies into everything below; a group
// that is not interactable disables the controls below; one that does not block raycasts lets
// the pointer through to what lies behind.
class CanvasGroup : public Component {
public:
    VELKAR_CLONE(CanvasGroup)
    CanvasGroup() = default;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Draws the subtree desaturated (a locked feature, a disabled control).
    bool greyed = false;
};

// Keeps its rectangle inside the screen's safe area (notches, rounded corners, home bars) by
// setting its anchors; put it on a full-screen panel that holds the screen's controls.
class SafeArea : public Component {
public:
    VELKAR_CLONE(SafeArea)
    SafeArea() = default;

    // Applies the current safe area; the layout pass calls it every frame.
    void Apply();
};

// Whether controls below `node` (the node included) take input: every group on the way up
// is interactable.
bool GroupsAllowInteraction(const Node& node);

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Canvas;
using Engine::CanvasGroup;
using Engine::CanvasScaleMode;
using Engine::SafeArea;
}  // namespace Velkar
