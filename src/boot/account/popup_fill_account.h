// The e-mail form popup: an address and a passcode typed by the player, handed back to the
// opener as a pass; the sign-up button opens the web marketplace.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "records/boot/account_save.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_PopupFillAccount". Its answer codes are its own: 0 while open, 1 with a typed pass,
// -1 when it closed without one.
class PopupFillAccountScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_PopupFillAccount";
    static constexpr int kOpen = 0;
    static constexpr int kTyped = 1;
    static constexpr int kClosed = -1;
    static constexpr int kEmptyPasscodeCode = 8001;
    static constexpr int kInvalidEmailCode = 8002;

    class FillAcountData : public Data {
    public:
        std::string title;
        // Carried for the opener; the popup does not read it.
        Engine::Ref<DrumvalePass> pass;
    };
    class FillAcountReturnedData : public ReturnedData {
    public:
        Engine::Ref<DrumvalePass> pass;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    void OnSignUpClick();
    void OnLinkClick();
    // The typed form, or the error box that says what is wrong with it.
    Engine::Task<bool> OnValidateData();
    const std::shared_ptr<FillAcountReturnedData>& Answer() const { return returnedData; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> Link();
    void CloseUnanswered();

    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::TextField, txtEmail);
    VELKAR_BIND(Engine::TextField, txtPasscode);
    VELKAR_BIND(Engine::Button, btnSignup);
    VELKAR_BIND(Engine::Button, btnLink);
    std::shared_ptr<FillAcountReturnedData> returnedData =
        std::make_shared<FillAcountReturnedData>();
    bool checking = false;
};

}  // namespace Velkar
