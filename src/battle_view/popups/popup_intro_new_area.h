// The announcement of a newly reached campaign area "s_popupIntroNewArea": its name, its
// description and one confirm button. It closes only through the button or the back key.
#pragma once

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupIntroNewArea : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupIntroNewArea";

    class PopupIntroNewAreaData : public Data {
    public:
        int Area = 1;
    };

    // Opens the popup for `area` and completes once it has closed; a game without the screen
    // manager (the battlefield alone) shows nothing.
    static Engine::Task<> Show(int area);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnYesButtonClicked() { OnKeyBack(); }

protected:
    void OnAwake() override { yesButton->onClick = Call(&PopupIntroNewArea::OnYesButtonClicked); }

private:
    VELKAR_BIND(Label, messageText);
    VELKAR_BIND(Label, titleText);
    VELKAR_BIND(Button, yesButton);
};

}  // namespace Velkar
