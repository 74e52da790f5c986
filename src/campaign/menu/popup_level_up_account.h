// The short celebration when a claim raises the account level: the old and the new level and a
// panel that slides in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "services/menu/level_up_account.h"

namespace Velkar {

class PopupLevelUpAccount : public Controller {
public:
    static constexpr std::string_view kScene = kLevelUpAccountScene;
    // The panel starts this far left of its place.
    static constexpr float kPanelStartX = -74;

    using LevelUpAccountData = Velkar::LevelUpAccountData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    float statTimeFx = 0.35f;
    float sequenceDelayStat = 0.2f;
    float speedMultiplier = 1.0f;
    Engine::Ease fxEase = Engine::Ease::OutSine;

protected:
    void OnAwake() override;

private:
    void ShowAnimPlayerLevel();

    VELKAR_BIND(Label, txtOldLevel);
    VELKAR_BIND(Label, txtNewLevel);
    VELKAR_BIND(Label, txtNextLevel);
    VELKAR_BIND(Engine::Node, statPanel);
    VELKAR_BIND(Button, btnBackground);

    Engine::Tween statFxSequence;
};

}  // namespace Velkar
