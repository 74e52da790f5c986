// The pause popup "s_pause" over a running mode battle: while it is up the battle stands still.
// Continue goes on, escape leaves the battle, regroup leaves it and reopens the lobby. It closes
// by itself when the battle ends under it, and every way out resumes the battle's speed.
#pragma once

#include "battle/logic/game_battle_observer.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "records/battle/battle_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupPause : public Controller, public IGameBattleRegister {
public:
    static constexpr std::string_view kScene = "s_pause";

    class PopupPauseData : public Data {
    public:
        BattleState StateBattle = BattleState::BossLoop;
        // The popup pauses the battle itself (the pause button); the core already paused it
        // when the game lost the focus.
        bool forcePause = false;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnEvent(const GameBattleEventBase& eve) override;

    void ListenerBtnContinue();
    void ListenerBtnEscape();
    void ListenerBtnRetry();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> Escape();
    Engine::Task<> Regroup();
    Engine::Task<> DelayClose();
    void Unregister();

    VELKAR_BIND(Button, btnEscape);
    VELKAR_BIND(Button, btnContinue);
    VELKAR_BIND(Button, btnRegroup);
    std::shared_ptr<PopupPauseData> popupData;
    bool registered = false;
    bool leaving = false;
};

}  // namespace Velkar
