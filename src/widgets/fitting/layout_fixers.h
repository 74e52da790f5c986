// Small components that correct a size or a position the layout alone does not get right on
// every screen shape: a follower placed between two targets or sized from another rectangle,
// grids whose cells come from the width, rows sized to fit a count, a per-shape offset, and a
// read-out of a rectangle's size. Each acts when enabled or started and reads only its settings.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace Velkar::Engine {
class GridLayout;
class LinearLayout;
class Node;
class RectTransform;
}  // namespace Velkar::Engine

namespace Velkar {

namespace LayoutFixes {
// `a` + (`b` − `a`) × `percent` on each applied axis; the other axes keep `follower`.
glm::vec3 Between(glm::vec3 a, glm::vec3 b, glm::vec3 follower, float percent, bool applyX,
                  bool applyY, bool applyZ);
// Square cells of a grid of `columns` that fills the screen's width at the canvas's scale.
int AutoCellSize(glm::vec2 screen, glm::vec2 reference, float spacingX, int columns);
}  // namespace LayoutFixes

// Told by a screen how many rows `AmountContentSize` fits in its viewport.
class IControlContentAmount {
public:
    virtual ~IControlContentAmount() = default;
    virtual float GetAmountContentSize() = 0;
};

// Places its follower between two targets, a frame after it is enabled (once they are laid out).
class FixPositionHelper : public Engine::Component {
public:
    VELKAR_CLONE(FixPositionHelper)
    std::shared_ptr<Engine::Node> targetA;
    std::shared_ptr<Engine::Node> targetB;
    // Its own node when empty.
    std::shared_ptr<Engine::Node> follower;
    bool applyX = true;
    bool applyY = false;
    bool applyZ = false;
    float percent = 0.5f;

    void Apply();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override { StartRoutine(ApplyNextFrame()); }

private:
    Engine::Task<> ApplyNextFrame();
};

// Sizes its follower as a share of another rectangle's size, a frame after it is enabled or
// moved under another parent.
class FixDeltaSizeHelper : public Engine::Component {
public:
    VELKAR_CLONE(FixDeltaSizeHelper)
    std::shared_ptr<Engine::RectTransform> follower;
    std::shared_ptr<Engine::RectTransform> targetFollow;
    bool applyX = true;
    bool applyY = true;
    float percent = 1;

    void Apply();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override { StartRoutine(ApplyNextFrame()); }
    void OnParentChanged() override;

private:
    Engine::Task<> ApplyNextFrame();
};

// A grid of `amountColumn` × `amountRow` cells sized from its parent's width.
class FixedChildItemSize : public Engine::Component {
public:
    VELKAR_CLONE(FixedChildItemSize)
    int amountColumn = 5;
    int amountRow = 3;
    void Apply();

protected:
    void OnStart() override { Apply(); }
};

// Square cells of its grid, so that a row of them fills the screen's width whatever its shape.
class AutoCellSizeVerticalAlign : public Engine::Component {
public:
    VELKAR_CLONE(AutoCellSizeVerticalAlign)
    bool isUpdateRealTime = false;
    float updateTime = 10;
    void Apply();

protected:
    void OnAwake() override;
    void OnStart() override { Apply(); }
    void Update() override;

private:
    std::shared_ptr<Engine::GridLayout> gridLayoutGroup;
    float elapseTime = 0;
};

// Sizes the rows of a vertical list so that a number of rows and a half fit its viewport, which
// hints that the list scrolls.
class AmountContentSize : public Engine::Component {
public:
    VELKAR_CLONE(AmountContentSize)
    // The list's layout; the parent's when empty.
    std::shared_ptr<Engine::LinearLayout> verticalLayoutGroup;
    std::shared_ptr<Engine::RectTransform> mainRect;
    float defaultAmount = 6;
    // A node carrying an `IControlContentAmount`, which then gives the count.
    std::shared_ptr<Engine::Node> amountController;

    void Apply();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override { Apply(); }
};

// Sets its rectangle's y by the screen's shape.
class SelectItemPositionHelper : public Engine::Component {
public:
    VELKAR_CLONE(SelectItemPositionHelper)

protected:
    void OnEnable() override;
};

// Shows a rectangle's size for the designer; (−1, −1) without a target.
class ViewSizeRect : public Engine::Component {
public:
    VELKAR_CLONE(ViewSizeRect)
    // Its own rectangle when empty.
    std::shared_ptr<Engine::RectTransform> target;
    glm::vec2 size{-1, -1};
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(target); }

protected:
    void OnAwake() override;
    void Update() override;
};

// Marks a scroll view whose width the layout keeps fixed; it has no behaviour of its own.
class FixedWidthScrollView : public Engine::Component {
public:
    VELKAR_CLONE(FixedWidthScrollView)
};

}  // namespace Velkar
