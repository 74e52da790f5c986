// The loading scene between log-in and home (and between home and the world map), and the
// controller of the additive main game scene behind the home screen.
#pragma once

#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class LoadingScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_loading";
    static constexpr std::string_view kMainGameScene = "s_mainGame";
    static constexpr std::string_view kIntroScene = "s_cinematicIntro";
    static constexpr std::string_view kWorldMapScene = "s_worldMap";
    static constexpr double kTriggerStretchMs = 2000;
    static constexpr double kMusicDelayMs = 500;
    static constexpr double kFadeMs = 300;
    // The world map rests this long once its data is in, then the loading screen fades over it.
    static constexpr double kWorldMapSettleMs = 500;
    static constexpr double kWorldMapFadeMs = 2000;

    std::string SceneName() const override { return std::string(kScene); }

    Engine::Task<> LoadToIdleGame();
    Engine::Task<> LoadToWorldMap();
    static void SetupTrigger();
    static void FixProfileData();
    Engine::Task<> ShowError(std::string errorText);
    void OnTouchToContinue();

    int ErrorShowState() const { return errorShowState; }
    int Attempts() const { return attempts; }

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    Engine::Task<> IdleGameAttempt();
    Engine::Task<> WorldMapAttempt();
    Engine::Task<> RunAttempts(Engine::Task<> (LoadingScene::*attempt)(), std::string logPrefix);
    Engine::Task<> InitSingleTon();
    Engine::Task<> Fade(float to, double ms);

    VELKAR_BIND(Engine::Node, mainCanvasGroup);
    VELKAR_BIND(Label, errorMsgText);
    VELKAR_BIND(Button, continueButton);
    // The spinner turns while the load runs and rests while an error waits for the tap.
    VELKAR_BIND(Engine::Node, loadingCircle);

    int errorShowState = 0;
    int attempts = 0;
    // Steps that must happen once per log-in even when a later step fails and the attempt
    // runs again.
    bool battlePassStarted = false;
    bool singletonsReady = false;
    bool triggersSet = false;
    bool tutorialPrepared = false;
    bool introShown = false;
    bool mainGameLoaded = false;
    bool mainGameReady = false;
};

// Controller of "s_mainGame": starts the battle core and the idle battle behind the home.
class MainGameScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_mainGame";
    std::string SceneName() const override { return std::string(kScene); }
    static MainGameScene* Instance();
    Engine::Task<> InitData();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;
};

// The plain home shown under the overlay menu's name until the campaign's home screen exists.
class HomePlaceholder : public Controller {
public:
    static constexpr std::string_view kScene = "s_overlay_menu";
    std::string SceneName() const override { return std::string(kScene); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Label, txtPlayerName);
    VELKAR_BIND(Label, txtPlayerLevel);
};

}  // namespace Velkar
