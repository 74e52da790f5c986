// The home tab screen over the endless idle battle: the campaign position, the battle button
// for the next boss stage, the idle-loot chest that grows with time away and the fast rewards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class IdleScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_idle_menu";

    static IdleScene* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // Starts the chest timer from a time already spent idle (seconds).
    void ResetIdleLoot(double idleSeconds);
    // Shows the next stage to fight (area x 1000 + stage).
    void UpdateFollowCurrentStage(int nextAreaStage);

    double CurrentIdleTimeInSeconds() const { return currentIdleTimeInSeconds; }
    int IndexIdleButton() const { return indexIdleButton; }

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void ShowChest();
    void OnTapIdleLoot();
    void OnTapGodSpeed();
    void OnTapBattleButton();

    VELKAR_BIND(Label, txtCurrentArea);
    VELKAR_BIND(Button, battleButton);
    VELKAR_BIND(Button, btnIdleLoot);
    VELKAR_BIND(Label, txtIdleTime);
    VELKAR_BIND(Button, btnGodSpeed);

    double currentIdleTimeInSeconds = 0;
    int indexIdleButton = 0;
    std::int64_t shownSecond = -1;
    int shownStage = -1;
};

}  // namespace Velkar
