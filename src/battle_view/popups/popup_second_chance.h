// The revive offer "s_popupSecondChance": when the player's team has fallen in a streamed
// campaign battle, a revive for a rewarded ad, one for an item fee, or none; it gives up by
// itself when its countdown runs out. Its one answer object tells the battle core the choice.
#pragma once

#include <cstdint>
#include <string>

#include "battle/modes/battle_result_data.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/animations/ui_animations.h"

namespace Velkar {

class PopupSecondChance : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupSecondChance";
    static constexpr std::string_view AD = "AD";
    static constexpr std::string_view ITEM = "ITEM";
    static constexpr std::string_view NONE = "NONE";
    static constexpr int WAIT_FOR_RETURN = -1;
    static constexpr int RETURNED = 1;
    // The fee when the configuration names none.
    static constexpr std::string_view kDefaultFeeItem = "HG";
    static constexpr float kDefaultFeeAmount = 1000000;

    using SecondChanceReturnData = Velkar::SecondChanceReturnData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }

    // The single way out: only the first call answers and closes.
    void CheckReturnDataOnClose();
    void OnTapAd();
    void OnWatchAd(bool watched);
    void OnTapFee();
    void OnTapClose();

    const SecondChanceReturnData& Answer() const { return *returnData; }
    float RingFill() const { return circleFillImage->FillAmount(); }
    const Item& Fee() const { return currentFee; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    void RefreshUI();
    void StepCountdown();

    VELKAR_BIND(Label, titleText);
    VELKAR_BIND(Label, askText);
    VELKAR_BIND(Label, freeText);
    VELKAR_BIND(Label, remainTimeText);
    VELKAR_BIND(Label, feeText);
    VELKAR_BIND(Label, numberText);
    VELKAR_BIND(UiImage, feeImage);
    VELKAR_BIND(UiImage, circleFillImage);
    VELKAR_BIND(UiImage, glowImage);
    // The glow's colour ramp over the countdown: a calm blue turning to an urgent red.
    ColourGradient glowNumberGradient{{{0, {0.3F, 0.7F, 1, 1}}, {1, {1, 0.25F, 0.2F, 1}}}};
    VELKAR_BIND(Button, adButton);
    VELKAR_BIND(Button, feeButton);
    VELKAR_BIND(Button, closeButton);

    std::shared_ptr<SecondChanceReturnData> returnData = std::make_shared<SecondChanceReturnData>();
    Item currentFee;
    // The running countdown; cancelled by answering or by a new showing.
    bool countdownRunning = false;
    double beginRealMs = 0;
    double fullTime = 0;
};

}  // namespace Velkar
