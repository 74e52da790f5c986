/*
 * Fills one selector cell, passes taps and swipes on its button to callbacks, and updates a
 * countdown each frame while the cell is shown. Until SetData has stored its data, taps and swipes
 * do nothing. Both SetData and OnEnable start the countdown, so it runs whichever of them comes
 * last.
 */
#include "summons/screen/tavern_scroll_item_view.h"

#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/input/pointer_target.h"
#include "summons/screen/summon_emblems.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kTimeColour = "#b2d175";

}  // namespace

void TavernScrollItemView::OnAwake() {
    mainButton->onClick = [this] {
        if (hasData && OnClick) OnClick(currentData.index);
    };
    auto swipe = mainButton->GetNode()->Get<Engine::PointerHandlers>();
    // Handlers already on the button's node are reused; only their onSwipe is replaced.
    if (!swipe) swipe = mainButton->GetNode()->Add<Engine::PointerHandlers>();
    swipe->onSwipe = [this](Engine::SwipeDirection direction, const Engine::PointerEvent&) {
        if (!hasData) return;
        if (direction == Engine::SwipeDirection::Left && OnNextClick) OnNextClick();
        if (direction == Engine::SwipeDirection::Right && OnPriviousClick) OnPriviousClick();
    };
}

void TavernScrollItemView::SetData(const ViewData& viewData) {
    currentData = viewData;
    hasData = true;
    mainImage->SetText(std::string(SummonEmblemOf(viewData.sprite)));
    // StartCountdown returns early for data without an end time, so the countdown of the earlier
    // data has to be stopped here.
    StopRoutines();
    cdText->GetNode()->SetActive(viewData.endTime > 0);
    StartCountdown();
    RefreshCellView();
}

void TavernScrollItemView::OnEnable() {
    StartCountdown();
}

void TavernScrollItemView::StartCountdown() {
    // A hidden cell counts down again once it is shown.
    if (!hasData || currentData.endTime <= 0 || !IsActiveAndEnabled()) return;
    // Keeps one countdown per cell, as two would each call OnEndTime.
    StopRoutines();
    StartRoutine(Countdown(currentData.endTime));
}

Engine::Task<> TavernScrollItemView::Countdown(std::int64_t endTime) {
    while (true) {
        // Checked before the first wait, so a countdown found to be over reports it without
        // waiting a frame. The return after the callback makes OnEndTime fire once per countdown
        // started.
        const bool over =
            TextLabelUtilities::SetTimeColor(*cdText, endTime, kTimeColour, "", false);
        if (over) {
            if (OnEndTime) OnEndTime();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void TavernScrollItemView::RefreshCellView() {
    highlightObject->SetActive(hasData && Delegate != nullptr &&
                               Delegate->CurrentIndex() == currentData.index);
}

bool TavernScrollItemView::Highlighted() const {
    return highlightObject->ActiveSelf();
}

}  // namespace Velkar
