// The common yes/no popup of the client: a title, a message, a yes button and an optional no
// button, in one of three looks. Opened with PopupWithReturnedData("s_popupMessage", data); the
// answer's Result is YES (1) only when the player tapped yes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupMessage : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupMessage";
    static constexpr int YES = ReturnedData::YES;
    static constexpr int NO = ReturnedData::NO;
    static constexpr int WAITING = ReturnedData::WAITING;
    static constexpr int kTemplateCount = 3;

    class MessageData : public Data {
    public:
        // Text keys, except Message when MessageIsNotLocalization is set.
        std::string Title;
        std::string Message;
        std::string Yes;
        // Empty hides the no button.
        std::string No;
        bool MessageIsNotLocalization = false;
        // Which look: 0 the standard box, 1 the warning, 2 the compact notice.
        int template_ = 0;
    };

    // A notice: "Notice" over the message, a confirmation button and, when `no` names one, a
    // second button. The message is a text key unless `notLocalized`.
    static std::shared_ptr<MessageData> Notice(std::string message, bool notLocalized = false,
                                               std::string no = {}) {
        auto notice = std::make_shared<MessageData>();
        notice->Title = "STRING_NOTICE";
        notice->Message = std::move(message);
        notice->Yes = "STRING_CONFIRMATION";
        notice->No = std::move(no);
        notice->MessageIsNotLocalization = notLocalized;
        return notice;
    }

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return messageReturn; }

    void OnYesButtonClicked();
    void OnNoButtonClicked();

    int Template() const { return templateIndex; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, objTemplate0);
    VELKAR_BIND(Engine::Node, objTemplate1);
    VELKAR_BIND(Engine::Node, objTemplate2);
    VELKAR_BIND(Label, titleText0);
    VELKAR_BIND(Label, titleText1);
    VELKAR_BIND(Label, titleText2);
    VELKAR_BIND(Label, messageText0);
    VELKAR_BIND(Label, messageText1);
    VELKAR_BIND(Label, messageText2);
    VELKAR_BIND(Button, yesButton0);
    VELKAR_BIND(Button, yesButton1);
    VELKAR_BIND(Button, yesButton2);
    VELKAR_BIND(Button, noButton0);
    VELKAR_BIND(Button, noButton1);
    VELKAR_BIND(Button, noButton2);

    struct Look {
        Engine::Node* root = nullptr;
        Label* title = nullptr;
        Label* message = nullptr;
        Button* yes = nullptr;
        Button* no = nullptr;
    };
    std::array<Look, kTemplateCount> looks;
    int templateIndex = 0;
    std::shared_ptr<ReturnedData> messageReturn = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
