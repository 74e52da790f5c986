// The in-battle screen "s_battleBoss" over every mode battle: the countdown, both sides' power
// and team buffs, the stage line, pause and double speed, the two team-buff buttons and the row
// of hero panels through which the player fires skills. It asks the battle core to pause, resume
// and change speed and follows the battle bus for speed changes and the revive wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/logic/game_battle_observer.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/battle_enums.h"
#include "screens/manager/controller.h"
#include "services/battle_model/team_buff_pips.h"

namespace Velkar {

class PlayerViewInfo;

class SceneBossBattle : public Controller, public IGameBattleRegister {
public:
    static constexpr std::string_view kScene = "s_battleBoss";
    static constexpr std::string_view BattleSpeedX2 = "battleSpeedx2";
    static constexpr int kPanelCount = 6;

    static SceneBossBattle* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    void OnEvent(const GameBattleEventBase& eve) override;

    void InitData(std::vector<std::string> listBuffIdEnemy,
                  std::vector<std::string> listBuffIdPlayer, BattleState battleState,
                  std::int64_t playerCp, std::int64_t enemyCp, int info);
    void ActiveGroupButton(bool isActive);
    void StartCountBattleTime();
    void SyncTimeBattle(float remain);
    // A free hero panel for a player character, or null when all six are taken.
    PlayerViewInfo* InitPlayerView();
    void ShowTeamsBuff();
    void UpdateBtnX2();

    void ListenerClickBtnSpeed();
    void ListenerClickBtnPause();
    void ListenerClickBtnUserInfo();
    void ListenerClickBtnEnemyInfo();

    double CurrentTimeInSeconds() const { return currentTimeInSeconds; }
    bool IsStartCountdown() const { return isStartCountdown; }
    bool IsWaitingForRevive() const { return isWaingForRevive; }
    const std::vector<PlayerViewInfo*>& Panels() const { return listPlayerView; }

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> OpenPause();
    Engine::Task<> OpenTeamBuff(std::vector<std::string> ids);
    bool PauseAllowed() const;
    void SetGroupsByState(bool show);
    void Unregister();
    // While the screen is up the battle view lends its hero panels through it.
    void BindViewHooks(bool bound);
    // The intro's first-skill step (boss_battle_tutorial.cpp).
    void ArmTutorialSkill();
    void CheckTutorialSkill();
    void DelayTutorialSkill(PlayerViewInfo& panel);
    // The double-speed hint: a while into a live fight, once that speed is unlocked and its
    // tutorial is due, the fight holds and the x2 button is raised.
    static bool WantsTutorialX2();
    Engine::Task<> IeDelayShowTutorialX2();
    static constexpr double kTutorialX2DelayMs = 2000;
    static constexpr int kTutorialX2Step = 3;

    VELKAR_BIND(Button, btnPause);
    VELKAR_BIND(Button, btnX2);
    VELKAR_BIND(Button, btnUserInfo);
    VELKAR_BIND(Button, btnEnemyInfo);
    VELKAR_BIND(Label, txtTimer);
    VELKAR_BIND(Engine::Node, objBtnX2Fx);
    VELKAR_BIND(Label, imgBtnX2);
    VELKAR_BIND(Engine::Node, playerBuffImages);
    VELKAR_BIND(Engine::Node, enemyBuffImages);
    VELKAR_BIND(Label, txtPlayerCp);
    VELKAR_BIND(Label, txtEnemyCp);
    VELKAR_BIND(Label, txtInfoStage);
    VELKAR_BIND(Engine::Node, normalGroup);
    VELKAR_BIND(Engine::Node, guildBossGroup);
    VELKAR_BIND(Engine::Node, parentPlayerView);
    VELKAR_BIND(Engine::Node, playerViewTemplate);
    VELKAR_BIND(Engine::Node, groupButton);
    VELKAR_BIND(Engine::Node, topBar);

    std::vector<PlayerViewInfo*> listPlayerView;
    double currentTimeInSeconds = 0;
    bool isStartCountdown = false;
    BattleState stateBattle = BattleState::BossLoop;
    std::vector<std::string> listPlayerBuffId;
    std::vector<std::string> listEnemyBuffId;
    bool isWaingForRevive = false;
    bool registered = false;
    bool isWaitingTutorialSkill = false;
    Engine::Connection tutorialStepEnds;
};

}  // namespace Velkar
