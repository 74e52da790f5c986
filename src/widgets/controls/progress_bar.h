// Progress bars: the scaled fill, the width fill and the image fill-amount forms.
#pragma once

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

// Shows a progress from 0 to 1 with an optional text; a bar filled while hidden shows the right
// fill one frame after it is shown again.
class ProgressBarUI : public Engine::Component {
public:
    VELKAR_CLONE(ProgressBarUI)

    // The fill animation of RunProgress, in milliseconds.
    static constexpr double kRunMs = 200;

    void SetProgress(float progress);
    // "current/total" in short amounts, or the completed text and a full bar once reached.
    void SetProgress(float current, float total);
    void SetProgressforVipPoint(float current, float total);
    virtual void SetBarFill(float progress);
    // Animates from the current fill to `progress`.
    void RunProgress(float progress);
    float CurrentProgress() const { return currentProgress; }
    bool NeedsRefresh() const { return needRefreshOnEnable; }

protected:
    void OnEnable() override;
    // Clamps, notes a hidden bar and remembers the progress; returns the clamped value.
    float Prepare(float progress);

    VELKAR_BIND(Engine::Node, barParent);
    VELKAR_BIND(Engine::Node, barFill);
    VELKAR_BIND(Engine::Label, progressText);

private:
    // "current/total" with the total as given, or the completed text and a full bar.
    void ShowCount(float current, float total, const std::string& totalText);
    Engine::Task<> RefreshNextFrame();
    Engine::Task<> Run(float from, float to, int run);

    float currentProgress = 0;
    bool needRefreshOnEnable = true;
    int runNumber = 0;
};

// Fills by the width of the fill rectangle; an empty bar hides the fill.
class ProgressBarFillWidth : public ProgressBarUI {
public:
    VELKAR_CLONE(ProgressBarFillWidth)
    void SetBarFill(float progress) override;
    float _barFillWidth = 635.1f;
};

// Fills through the fill amount of an image.
class ProgressBarFillAmountUI : public ProgressBarUI {
public:
    VELKAR_CLONE(ProgressBarFillAmountUI)
    void SetBarFill(float progress) override;

private:
    VELKAR_BIND(Engine::UiImage, fillImage);
};

}  // namespace Velkar
