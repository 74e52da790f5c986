// The language chooser: one toggle per supported language; confirming stores the choice.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupLanguageScene;

// One row of the chooser: a language's toggle and name.
class PopupLanguageData : public Engine::Component {
public:
    VELKAR_CLONE(PopupLanguageData)
    std::shared_ptr<Engine::Toggle> ToggleData;
    std::shared_ptr<Engine::Label> textData;
    PopupLanguageScene* sceneRef = nullptr;
    int languageIndex = 0;

    void Init(PopupLanguageScene* scene, int index);
};

// Screen "s_popupLanguage". Thai and Korean are never offered, though a device that stores one
// keeps it; nor is a language of which the text table holds no text.
class PopupLanguageScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupLanguage";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // A row's toggle turned on.
    void OnSelect(int languageIndex);
    void OnConfirm();
    void OnClose();
    int CurrentSelectLanguage() const { return currentSelectLanguage; }
    const std::vector<std::shared_ptr<PopupLanguageData>>& Rows() const {
        return listPopupLanguageDatas;
    }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(PopupLanguageData, rowTemplate);
    VELKAR_BIND(Engine::ToggleGroup, toggleGroup);

    std::vector<std::shared_ptr<PopupLanguageData>> listPopupLanguageDatas;
    const std::vector<int> hiddenLanguages{36, 23};  // Thai, Korean
    int currentSelectLanguage = 0;
};

}  // namespace Velkar
