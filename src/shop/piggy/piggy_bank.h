// The piggy bank: a one-time bundle whose content grows with play. Battles put points into the
// player's bank up to a cap; from a threshold on the bank can be bought. The popup shows the bank
// and sells it; the widget in the battle result shows the points a battle put in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"

namespace Velkar {

struct PiggyBankConfig;

namespace PiggyBankRules {

inline constexpr std::string_view kFullText = "S_PIGGYBANK_FULL";
// The bar of an amount outside the cap.
inline constexpr float kOutOfRangeFill = 0.8f;

// What the popup shows for a bank amount.
struct PopupLook {
    float fraction = 0;  // amount over the cap
    float bar = 0;
    bool full = false;    // at the cap or above: the amount reads "full"
    bool enough = false;  // can be bought
    bool maxCircle = false;
    std::string descriptionKey;
    bool descriptionTakesEnough = false;
    bool soldOut = false;
};
PopupLook Look(int amount, const PiggyBankConfig& config, bool purchased);
// Whether the confirm button buys, for the fraction kept at the last opening.
bool ConfirmBuys(float hiddenGemPoint, const PiggyBankConfig& config);
// Where the widget's count ends: the bank plus the points, at most the cap.
int CountTarget(int bank, int points, int maxAmount);

}  // namespace PiggyBankRules

// Screen open-data that carries nothing.
class ConsumableSceneData : public Data {
public:
    std::string something;
};

class PopupPiggyBank : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupPiggyBank";
    static constexpr double kSlideUnits = 1000;
    static constexpr double kCloseWaitMs = 1000;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    Engine::Task<> OnConfirm();
    Engine::Task<> Close();
    float HiddenGemPoint() const { return hiddenGemPoint; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> Countdown(std::int64_t resetAt);
    void Pulse(Engine::Node& circle);

    VELKAR_BIND(Engine::Label, buttonConfirmTxt);
    VELKAR_BIND(Engine::Label, desTxt);
    VELKAR_BIND(Engine::Label, enoughAmount);
    VELKAR_BIND(Engine::Label, maxAmount);
    VELKAR_BIND(Engine::Label, curentAmountText);
    VELKAR_BIND(Engine::Label, countdown);
    VELKAR_BIND(Button, buttonClose);
    VELKAR_BIND(Button, buttonConfirm);
    VELKAR_BIND(Button, panelOverlay);
    VELKAR_BIND(Engine::Node, smallPigImg);
    VELKAR_BIND(Engine::Node, bigPigImg);
    VELKAR_BIND(Engine::Node, enoughCircle);
    VELKAR_BIND(Engine::Node, maxCircle);
    VELKAR_BIND(ProgressBarUI, progressBarReward);
    // The "Open at" marker: a gold tick across the bar at the amount from which the bank opens.
    VELKAR_BIND(Engine::Node, enoughSlider);
    VELKAR_BIND(Engine::CanvasGroup, canvasGroup);
    VELKAR_BIND(Engine::RectTransform, rectTransform);
    VELKAR_BIND(Engine::Node, piggyBankNomal);
    VELKAR_BIND(Engine::Node, piggyBankFull);

    float hiddenGemPoint = 0;
    float fadeTime = 1;
    bool closing = false;
};

// The bank in the battle result: the pig pops up, a gem flies into it and the amount counts up
// to what the battle added; then it hides itself.
class PiggyBank : public Engine::Component {
public:
    VELKAR_CLONE(PiggyBank)
    static constexpr double kHideAfterMs = 1800;

    Engine::Task<> ShowAnimPiggyBank(int pointToUPdatePiggy);
    void ClosePiggyBank();
    bool CloseFinish() const { return closeFinish; }

private:
    Engine::Task<> HideLater();

    VELKAR_BIND(Engine::CanvasGroup, canvasGroup);
    VELKAR_BIND(Engine::Node, pigyBank);
    VELKAR_BIND(Engine::Node, imgDiamonAnim);
    VELKAR_BIND(Engine::Node, posStart);
    VELKAR_BIND(Engine::Node, posAnimDestination);
    VELKAR_BIND(Engine::Label, curentAmountText);

    bool closeFinish = true;
};

}  // namespace Velkar
