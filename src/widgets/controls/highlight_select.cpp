/*
 * Shows a target graphic while a press lies inside the object's rectangle. Update compares this
 * frame's press with pressOver and calls OnPointerEnter or OnPointerExit on a change. Entering
 * starts the Highlight routine, which raises progress to 1. Each enter, exit or disable raises
 * runNumber, and a routine holding an older number ends itself.
 */
#include "widgets/controls/highlight_select.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar {

void HightLightSelect::OnAwake() {
    if (!targetGraphic && !targetName.empty()) {
        // A named node without a graphic leaves the target empty, so the next step falls back to
        // the object's own graphic.
        if (const auto named = GetNode()->FindDeep(targetName))
            targetGraphic = named->Get<Engine::Graphic>();
    }
    if (!targetGraphic) targetGraphic = GetNode()->Get<Engine::Graphic>();
    ShowTarget(false);
}

void HightLightSelect::OnCloned(const Engine::CloneMap& map) {
    // The copied pointer still refers to the source's graphic until it is remapped to the one in
    // the copy.
    map.Remap(targetGraphic);
    pressOver = false;
    highlighting = false;
    progress = 0;
}

void HightLightSelect::Update() {
    // The kit knows presses, not hovering: a press within the object's rectangle is the pointer
    // over it (by the rectangle, since a hidden highlight on the object itself takes no hits).
    bool over = false;
    // Without a UI system, a rectangle or a press, over stays false, which also ends a highlight
    // in progress.
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    if (ui && rect) {
        if (const auto point = ui->PressPoint()) {
            const Engine::Rect area = ui->ScreenRectOf(*rect);
            over = point->x >= area.x && point->x <= area.x + area.width && point->y >= area.y &&
                   point->y <= area.y + area.height;
        }
    }
    if (over && !pressOver) OnPointerEnter();
    if (!over && pressOver) OnPointerExit();
}

void HightLightSelect::OnPointerEnter() {
    pressOver = true;
    // The number is raised before the routine takes it, so this run matches runNumber and earlier
    // ones do not.
    StartRoutine(Highlight(++runNumber));
}

void HightLightSelect::OnPointerExit() {
    pressOver = false;
    ++runNumber;
    highlighting = false;
    ShowTarget(false);
}

void HightLightSelect::OnDisable() {
    pressOver = false;
    ++runNumber;
    highlighting = false;
    ShowTarget(false);
}

void HightLightSelect::ShowTarget(bool shown) {
    if (targetGraphic) targetGraphic->SetEnabled(shown);
}

Engine::Task<> HightLightSelect::Highlight(std::uint64_t run) {
    highlighting = true;
    progress = 0;
    ShowTarget(true);
    while (run == runNumber && progress < 1) {
        co_await Engine::NextFrame();
        // The press may have left or come back during the wait; an outdated run must not add to
        // the progress of the newer one.
        if (run != runNumber) co_return;
        const double seconds = Engine::Loop::Current().Time().DeltaMs() / 1000.0;
        // At speed 10 a frame of 20 ms adds 0.2, so the rise takes about 100 ms. After it,
        // highlighting stays true until an exit or disable.
        progress = std::min(1.0f, progress + speed * static_cast<float>(seconds));
    }
}

}  // namespace Velkar
