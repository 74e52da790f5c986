// Asks how many boxes of a stack to open: all of them to start with, fewer by the slider or the
// minus button. It answers the chosen count; 0 and a cancel open nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Declared by name only; the .cpp includes the headers that define them.
class BoxOpenViewItem;
struct ItemBox;

// The answer travels in returnedData->Result: WAITING from OnActive on, then the chosen count
// after Yes or NO after No.
class PopupOpenBox : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupOpenBox";

    // Title, Yes and No are text keys that SetData translates.
    class MessageData : public Data {
    public:
        std::string Title;
        std::string Message;
        std::string Yes;
        // Left empty, it hides the No button and skips the setup of the slider.
        std::string No;
        // True shows Message as it stands; false treats it as a text key.
        bool PureMessage = false;
        // The stack to open; its numberBox sets the upper end of the slider.
        Engine::Ref<ItemBox> egg;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    void OnYesButtonClicked();
    void OnNoButtonClicked();
    void OnButtonMinus();
    void OnButtonAdd();
    // The slider's value rounded down to a whole number of boxes.
    int Count() const;
    std::string CountText() const { return txtCount->Text(); }

protected:
    void OnAwake() override;

private:
    void SetData(const MessageData& data);
    void InitSlider(const Engine::Ref<ItemBox>& stack);
    void OnSliderValueChanged(float value);

    VELKAR_BIND(Engine::Label, txtHeading);
    VELKAR_BIND(Engine::Label, txtMessage);
    VELKAR_BIND(Engine::Button, btnYes);
    VELKAR_BIND(Engine::Button, btnNo);
    VELKAR_BIND(Engine::Slider, slider);
    VELKAR_BIND(Engine::Button, btnMinus);
    VELKAR_BIND(Engine::Button, btnAdd);
    VELKAR_BIND(Engine::Label, txtCount);
    VELKAR_BIND(BoxOpenViewItem, boxView);

    // One object serves every showing and OnActive resets its Result, so a caller should read the
    // answer before the popup opens again.
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
