// What the mode battles ask of the screens around them: which screen is on top, the result and
// revive popups, the error box, closing screens, the lobby, the versus intro, the battle camera,
// the loading state and the follow-up screens of a result. The game's form goes through the
// screen manager and the server service; the battle screens bind the parts they own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/battle_result_data.h"
#include "engine/task/task.h"

namespace Velkar {

// The versus intro "s_pvp_cinematic" before a replayed battle.
struct VersusIntro {
    std::string EnemyName;
    std::string EnemyAvt;
    std::int64_t PlayerCp = 0;
    std::int64_t EnemyCp = 0;
    std::vector<std::string> ListPlayerBuffId;
    std::vector<std::string> ListEnemyBuffId;
};

class ModeBattleScreens {
public:
    virtual ~ModeBattleScreens() = default;

    // The screens the battles use: the game's, or the one a test put in its place.
    static ModeBattleScreens& Current();
    // Replaces the game's form (null: back to it); tests use it.
    static void Override(ModeBattleScreens* screens);

    // The scene name of the screen on top of the stack; empty when none.
    virtual std::string TopScreen() const;
    // Opens a popup and awaits its answer's code (ReturnedData::Result).
    virtual Engine::Task<int> PopupAnswer(std::string scene, std::shared_ptr<Data> data);
    // Opens the revive popup and awaits its status.
    virtual Engine::Task<std::string> ReviveAnswer();
    // Opens a popup and waits until it has been closed again.
    virtual Engine::Task<> PopupUntilClosed(std::string scene, std::shared_ptr<Data> data);
    virtual Engine::Task<> ShowErrorBox(int httpCode, int errorCode, std::string message);
    // Closes the named screen when it is open; an empty name closes the top one.
    virtual void Close(std::string scene);
    virtual bool IsOpen(const std::string& scene) const;
    virtual void SetSubLoadingState(bool shown);

    // Parts the battle screens, the camera and the menu own; unbound ones log what is missing.
    std::function<Engine::Task<>(LobbyRequest)> openLobby;
    std::function<Engine::Task<>(VersusIntro)> openVersus;
    std::function<void()> closeVersus;
    // The battle camera's switch and its state. Home turns it on each time it shows, as do the
    // switch to the home tab and every change of battle state; a screen that only covers the
    // battlefield for a while holds a `HiddenBattlefield`, which gives back what it found.
    std::function<void(bool)> setBattleCamera;
    std::function<bool()> battleCameraOn;
    // The battle camera's state for a mode battle's field (out of the lobby's still view).
    std::function<void()> normalBattleCamera;
    std::function<void()> disableCheckForcePopupAtNext;

    Engine::Task<> OpenLobby(LobbyRequest request);
    Engine::Task<> OpenVersus(VersusIntro intro);
    void CloseVersus();
    void SetBattleCamera(bool on);
    // False in a game without the battlefield.
    bool BattleCameraOn() const;
    void NormalBattleCamera();
    void DisableCheckForcePopupAtNext();

    // Follows a result popup's answer: 2 opens the star upgrade, 3 the summons, 4 and 5 the
    // formation tab, and 6 to 8 (`withQuestPage`, the campaign's) the quests; 4 and 2 also skip
    // the menu's next forced popups. Every other answer leads nowhere.
    Engine::Task<> NavigateByAnswer(int answer, bool withQuestPage);

    // The ways the answers lead, through the feature navigator and the menu.
    virtual void GoToFeature(std::string featureName);
    virtual Engine::Task<> ChangeToggle(int tab);
    virtual void OnTapQuest();
};

}  // namespace Velkar
