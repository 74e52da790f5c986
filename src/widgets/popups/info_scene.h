// The small help popups: a titled help text from a text key ("s_popupInfo"), the quest help
// ("s_popupQuestInfo"), why a feature is locked ("s_popupInfoUnlock"), and the info button that
// feature screens place to open the first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Open-data of the help popup.
class PopupInfoData : public Data {
public:
    // Text key; empty shows "STRING_INFO".
    std::string title;
    std::string contentLocalizedKey;
    // Values formatted into the content when there is at least one.
    std::vector<std::string> paramaters;
};

class InfoScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupInfo";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(Engine::Button, btnOk);
};

class PopupQuestInfoData : public Data {};

class QuestInfoScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupQuestInfo";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // `origin` formatted with the values; unchanged without values or when it cannot be.
    static std::string GetStringTryFormat(const std::string& origin,
                                          const std::vector<std::string>& paramsmaters);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(Engine::Button, btnOk);
};

class PopupInfoUnlock : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupInfoUnlock";
    class PopupInfoUnlockData : public Data {
    public:
        // Shown as they are.
        std::string Title;
        std::string Content;
        // The stage that unlocks the feature: area x 1000 + stage.
        int Require = 0;
    };
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTapBtnClose();
    // The locked-feature line for a stage; the localisation service binds the shared rule.
    static std::function<std::string(int stage)> unlockText;
    static std::string GetUnlockText(int stage);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(Engine::Label, requireText);
    VELKAR_BIND(Engine::Button, btnOk);
};

// The feature-info button: opens the help popup with its two keys.
class ButtonFeatureInfo : public Engine::Component {
public:
    VELKAR_CLONE(ButtonFeatureInfo)
    std::string localizedKey;
    std::string localizedTitleKey;
    void OnClicked();

protected:
    void OnAwake() override;

private:
    // One open-data shared by every info button.
    static std::shared_ptr<PopupInfoData> shared;
};

}  // namespace Velkar
