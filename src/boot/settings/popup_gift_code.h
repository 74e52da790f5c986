// The gift-code popup: the server checks a typed code and grants it or names the reason.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_popupGiftCode". A refused code leaves the popup open with the code and the reason;
// an accepted one sets the item totals the server sends, closes and shows the rewards.
class PopupGiftCode : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGiftCode";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void OnConfirmButtonClicked();
    Engine::Task<> CheckGiftCode();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::TextField, inputGiftCode);
    VELKAR_BIND(Engine::Label, invalidText);
    VELKAR_BIND(Engine::Button, btnConfirm);
};

}  // namespace Velkar
