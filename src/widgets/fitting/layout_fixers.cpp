/*
 * Each fixer reads rectangles that are already laid out, derives a size or a position and writes
 * it back through its Apply. The arithmetic sits apart from the components, in LayoutFixes here
 * and in ScreenShapes. The two follower helpers wait a frame before they apply, the grids apply on
 * start, and an Apply that lacks an optional target or parent leaves things as they are.
 */
#include "widgets/fitting/layout_fixers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "widgets/fitting/screen_fitting.h"

namespace Velkar {

// ---- Rules

glm::vec3 LayoutFixes::Between(glm::vec3 a, glm::vec3 b, glm::vec3 follower, float percent,
                               bool applyX, bool applyY, bool applyZ) {
    // `percent` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range land
    // beyond the targets.
    const glm::vec3 between = a + (b - a) * percent;
    return {applyX ? between.x : follower.x, applyY ? between.y : follower.y,
            applyZ ? between.z : follower.z};
}

int LayoutFixes::AutoCellSize(glm::vec2 screen, glm::vec2 reference, float spacingX, int columns) {
    const int n = std::max(columns, 1);
    // Screens less than 1.7 times as high as wide are scaled by height, others by width. For a
    // 1080 by 1920 reference, spacing 10 and 5 columns, a 1440 by 1920 screen has ratio 1.33 and
    // scale 1, so the cell is (1440 - 50) / 5 = 278. A 1080 by 1920 screen gives 1030 / 5 = 206.
    const float scale = screen.y / std::max(screen.x, 1.0f) < 1.7f
                            ? screen.y / std::max(reference.y, 1.0f)
                            : screen.x / std::max(reference.x, 1.0f);
    const float width = std::floor(screen.x / std::max(scale, 1e-6f) - spacingX * float(n));
    return int(width) / n;
}

// ---- FixPositionHelper

void FixPositionHelper::OnCloned(const Engine::CloneMap& map) {
    // Points the copy's references at the copied nodes, so that a clone works on its own targets.
    map.Remap(targetA);
    map.Remap(targetB);
    map.Remap(follower);
}

Engine::Task<> FixPositionHelper::ApplyNextFrame() {
    co_await Engine::NextFrame();
    Apply();
}

void FixPositionHelper::Apply() {
    Engine::Node* moved = follower ? follower.get() : GetNode();
    if (!targetA || !targetB || !moved) return;
    moved->SetWorldPosition(LayoutFixes::Between(targetA->WorldPosition(), targetB->WorldPosition(),
                                                 moved->WorldPosition(), percent, applyX, applyY,
                                                 applyZ));
}

// ---- FixDeltaSizeHelper

void FixDeltaSizeHelper::OnCloned(const Engine::CloneMap& map) {
    map.Remap(follower);
    map.Remap(targetFollow);
}

void FixDeltaSizeHelper::OnParentChanged() {
    // An inactive helper skips this, since OnEnable starts the same routine when it comes back.
    if (IsActiveAndEnabled()) StartRoutine(ApplyNextFrame());
}

Engine::Task<> FixDeltaSizeHelper::ApplyNextFrame() {
    co_await Engine::NextFrame();
    Apply();
}

void FixDeltaSizeHelper::Apply() {
    if (!follower || !targetFollow) return;
    const glm::vec2 target = targetFollow->Size() * percent;
    const glm::vec2 own = follower->Size();
    follower->SetSize({applyX ? target.x : own.x, applyY ? target.y : own.y});
}

// ---- Grids

void FixedChildItemSize::Apply() {
    const auto* parent = GetNode()->Get<Engine::RectTransform>()->ParentRect();
    const auto grid = GetNode()->Get<Engine::GridLayout>();
    if (!parent) return;
    const int columns = std::max(amountColumn, 1);
    const float width = parent->Size().x;
    if (grid) {
        grid->cellSize = ScreenShapes::FixedChildCell(width, columns);
        // cellSize is a plain field, so the grid has to be told that it changed.
        grid->SetDirty();
    }
    GetNode()->Get<Engine::RectTransform>()->SetSize(
        {width, ScreenShapes::FixedChildHeight(width, columns, amountRow)});
}

void AutoCellSizeVerticalAlign::OnAwake() {
    gridLayoutGroup = GetNode()->Get<Engine::GridLayout>();
}

void AutoCellSizeVerticalAlign::Update() {
    if (!isUpdateRealTime) return;
    // Milliseconds become seconds here, so updateTime is in seconds. The count restarts from 0
    // after each run, and any overshoot is dropped.
    elapseTime += static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
    if (elapseTime <= updateTime) return;
    elapseTime = 0;
    Apply();
}

void AutoCellSizeVerticalAlign::Apply() {
    const auto* ui = Engine::UiSystem::TryCurrent();
    const auto canvas = GetNode()->GetInParent<Engine::Canvas>();
    // The grid was fetched in OnAwake, which runs before the first Apply in OnStart.
    if (!ui || !canvas || !gridLayoutGroup) return;
    const int cell =
        LayoutFixes::AutoCellSize(glm::vec2(ui->ScreenSize()), canvas->referenceSize,
                                  gridLayoutGroup->spacing.x, gridLayoutGroup->columns);
    gridLayoutGroup->cellSize = glm::vec2(float(cell));
    gridLayoutGroup->SetDirty();
}

// ---- AmountContentSize

void AmountContentSize::OnCloned(const Engine::CloneMap& map) {
    map.Remap(verticalLayoutGroup);
    map.Remap(mainRect);
    map.Remap(amountController);
}

void AmountContentSize::Apply() {
    if (!mainRect) return;
    Engine::Node* parent = GetNode()->Parent();
    // A local copy, so a layout found through the parent is not stored and is looked up afresh on
    // every Apply, even after the row has moved to another list.
    auto layout = verticalLayoutGroup;
    if (!layout && parent) layout = parent->Get<Engine::LinearLayout>();
    if (!layout || !parent) return;
    float amount = defaultAmount;
    if (amountController) {
        // A node without the interface leaves defaultAmount in force.
        if (const auto controller = amountController->Get<IControlContentAmount>())
            amount = controller->GetAmountContentSize();
    }
    // The rectangle above the layout's own one, since the content itself may be taller than what
    // is visible.
    const auto* viewport = layout->GetNode()->Get<Engine::RectTransform>()->ParentRect();
    const auto parentRect = parent->Get<Engine::RectTransform>();
    if (!viewport || !parentRect) return;
    mainRect->SetSize(
        {parentRect->Size().x, ScreenShapes::AmountRowHeight(
                                   viewport->Size().y, layout->spacing[layout->Axis()], amount)});
}

// ---- Read-outs and offsets

void SelectItemPositionHelper::OnEnable() {
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x,
                               ScreenShapes::SelectItemY(ResolutionManager::CurrentAspect())});
}

void ViewSizeRect::OnAwake() {
    if (!target) target = GetNode()->Get<Engine::RectTransform>();
}

void ViewSizeRect::Update() {
    // Tested each frame because holding the pointer does not stop the rectangle from being
    // destroyed.
    size = target && !target->IsDestroyed() ? target->Size() : glm::vec2(-1, -1);
}

}  // namespace Velkar
