// The name a player chooses before the first arena visit, since the arena shows it to everyone:
// checked here, saved on the server, then the arena opens.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupNewNameArena : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupNewNameArena";
    static constexpr int kMaxLength = 16;

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    Engine::Task<> OnConfirmChangeNameButtonClicked();
    Engine::Task<> SaveNameAsync(std::string name);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::TextField, inputName);
    VELKAR_BIND(Engine::Label, changeButtonText);
    VELKAR_BIND(Engine::Button, btnConfirm);
    VELKAR_BIND(Engine::Label, playerNameText);
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
