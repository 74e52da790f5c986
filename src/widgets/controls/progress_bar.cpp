/*
 * Draws a progress as a scale, a width or an image fill amount, with text beside it. The public
 * setters and the RunProgress animation all end in the virtual SetBarFill, and each form of it
 * calls Prepare to clamp and store the value. currentProgress therefore follows the drawn fill,
 * and OnEnable uses it to redraw a bar that was filled while hidden.
 */
#include "widgets/controls/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_format.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "screens/common/screen_texts.h"
#include "widgets/common/widget_texts.h"

namespace Velkar {

float ProgressBarUI::Prepare(float progress) {
    if (!barParent->ActiveInHierarchy()) needRefreshOnEnable = true;
    // NaN is caught first because std::clamp would let it through.
    const float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    currentProgress = clamped;
    return clamped;
}

void ProgressBarUI::SetBarFill(float progress) {
    const float p = Prepare(progress);
    barFill->SetLocalScale({p, 1, 1});
}

void ProgressBarFillWidth::SetBarFill(float progress) {
    const float p = Prepare(progress);
    barFill->SetActive(p != 0);
    if (p == 0) return;
    if (auto rect = barFill->Get<Engine::RectTransform>()) rect->SetWidth(p * _barFillWidth);
}

void ProgressBarFillAmountUI::SetBarFill(float progress) {
    fillImage->SetFillAmount(Prepare(progress));
}

void ProgressBarUI::SetProgress(float progress) {
    SetBarFill(progress);
    if (progressText) progressText->SetText(Engine::FormatNumber(progress, "P"));
}

void ProgressBarUI::SetProgress(float current, float total) {
    ShowCount(current, total, WidgetTexts::ShortMoney(total));
}

void ProgressBarUI::SetProgressforVipPoint(float current, float total) {
    ShowCount(current, total, NumberFormatUtil::FormatMoneyForVipPoint(total));
}

void ProgressBarUI::ShowCount(float current, float total, const std::string& totalText) {
    progressText->SetText(WidgetTexts::ShortMoney(current) + "/" + totalText);
    // Reaching the total is handled before the division, so 0 of 0 counts as completed. Below it,
    // 30 of 120 fills 0.25.
    if (current >= total) {
        SetBarFill(1);
        progressText->SetText(ScreenTexts::Tr("STRING_BTN_COMPLETED"));
        return;
    }
    SetBarFill(current / total);
}

void ProgressBarUI::RunProgress(float progress) {
    // A new number ends the animation still running; the new one starts from wherever that one had
    // brought the bar.
    const int run = ++runNumber;
    SetBarFill(currentProgress);
    StartRoutine(Run(currentProgress, progress, run));
}

Engine::Task<> ProgressBarUI::Run(float from, float to, int run) {
    double elapsed = 0;
    while (run == runNumber) {
        co_await Engine::NextFrame();
        if (run != runNumber) co_return;
        elapsed += Engine::Loop::Current().Time().DeltaMs();
        const double t = std::min(1.0, elapsed / kRunMs);
        // From 0.2 to 0.8, 50 ms in, t is 0.25 and the fill is 0.35.
        SetBarFill(static_cast<float>(from + (to - from) * t));
        if (t >= 1) co_return;
    }
}

void ProgressBarUI::OnEnable() {
    if (needRefreshOnEnable) StartRoutine(RefreshNextFrame());
}

Engine::Task<> ProgressBarUI::RefreshNextFrame() {
    co_await Engine::NextFrame();
    needRefreshOnEnable = false;
    SetBarFill(currentProgress);
    // Set again after the redraw, so a bar hidden once more during the wait is refreshed at its
    // next enable.
    needRefreshOnEnable = !barParent->ActiveInHierarchy();
}

}  // namespace Velkar
