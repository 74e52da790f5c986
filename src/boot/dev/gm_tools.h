// The developer tool panel: frame rate, memory, device and build facts, pickers and buttons for
// game-master actions, and the doors to the other developer screens. A hidden gesture opens it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "boot/dev/dev_console.h"
#include "boot/dev/dev_rules.h"
#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace Engine {
class Panel;
}

// Screen "s_gmTools". Only the trigger-offer action asks the server for anything: the game
// server offers no requests for the others, which end with a notice.
class GMTools : public Controller {
public:
    static constexpr std::string_view kScene = "s_gmTools";
    static constexpr int kTapsToOpen = 5;

    // Set for a developer's build; in the player's build the panel never opens.
    static inline bool developerConfiguration = false;

    // The panel on show, or null.
    static GMTools* Instance();
    // Opens the panel over everything once the screens exist (a developer's build only).
    static void Show();
    // The input of one frame, from the platform: true (and the panel opens) on the gesture.
    static bool CheckGesture(const GestureInput& input, float screenWidth, double nowSeconds);
    static HiddenGesture& Gesture();
    // A tap on the developer corner; the fifth opens the panel.
    static void CountTouch();
    static int TouchCount();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // Fills the pickers from the configuration.
    void InitGeneral();
    void UpdateStage();
    // A notice at the bottom: fades in, stays 2 s, fades out.
    void ShowMessage(std::string text);

    Engine::Task<> RequestAddTriggerOffer();
    void RequestAddHero();
    void RequestAddItem();
    void RequestAddEquipment();
    // The console's "timeScale VALUE": the debug factor of the game's time scale.
    std::string SetTimesScale(const std::vector<std::string>& arguments);
    // Shows or hides the log console.
    void ToggleConsole();
    // Runs a typed console line; the console shows it with its answer below the log lines.
    void RunCommand(std::string line);
    void OnSkipTutorial();
    void OnCheckRatingPopup();
    void OnOpenCharacterCreation();
    void OnOpenChooseServer();
    void OnOpenPerformance();

    const std::string& LastMessage() const { return lastMessage; }

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void FillInfoTexts();
    void RegisterConsoleCommands();
    // The notice of an action the game server offers no request for; also returned.
    std::string NoServerAction(std::string_view what);
    Engine::Task<> Toast(int generation);

    VELKAR_BIND(Engine::Node, rootCanvas);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Label, fpsText);
    VELKAR_BIND(Engine::Label, systemInfoText);
    VELKAR_BIND(Engine::Label, memUsageText);
    VELKAR_BIND(Engine::Label, safeAreaText);
    VELKAR_BIND(Engine::Label, buildInfoText);
    VELKAR_BIND(Engine::Label, arenaStageText);
    VELKAR_BIND(Engine::Node, toastMessageGroup);
    VELKAR_BIND(Engine::Label, toastMessageText);
    VELKAR_BIND(Engine::Dropdown, itemDropdown);
    VELKAR_BIND(Engine::Dropdown, equipmentDropdown);
    VELKAR_BIND(Engine::Dropdown, artifactDropdown);
    VELKAR_BIND(Engine::Dropdown, towerDropdown);
    VELKAR_BIND(Engine::Dropdown, relicDropdown);
    VELKAR_BIND(Engine::Dropdown, idCharDropdown);
    VELKAR_BIND(Engine::Dropdown, triggerOfferDropdown);
    VELKAR_BIND(Engine::TextField, itemQuantityInputField);
    VELKAR_BIND(Engine::TextField, equipmentQuantityInputField);
    VELKAR_BIND(Engine::TextField, artifactLevelInputField);
    VELKAR_BIND(Engine::TextField, floorInputField);
    VELKAR_BIND(Engine::TextField, battlePassField);
    VELKAR_BIND(Engine::TextField, vipPointField);
    VELKAR_BIND(Engine::TextField, EloField);
    VELKAR_BIND(Engine::TextField, areaInputField);
    VELKAR_BIND(Engine::TextField, stageInputField);
    VELKAR_BIND(Engine::TextField, levelInputField);
    VELKAR_BIND(Engine::TextField, starInputField);
    VELKAR_BIND(Engine::Node, consolePanel);
    VELKAR_BIND(Engine::Label, consoleText);
    VELKAR_BIND(Engine::TextField, consoleInput);
    VELKAR_BIND(Engine::Button, btnRunCommand);
    VELKAR_BIND(Engine::Button, btnCloseConsole);
    VELKAR_BIND(Engine::Toggle, toggleGodMode);
    VELKAR_BIND(Engine::Toggle, toggleFreeSpell);

    bool isShow = false;
    bool isCalculatingSystemUsage = true;
    double deltaTimeFps = 1.0 / 60.0;
    int toastGeneration = 0;
    std::string lastMessage;
    std::shared_ptr<DevConsoleLog> consoleLog;
    DevConsoleCommands consoleCommands;
    std::size_t shownConsoleVersion = 0;
};

}  // namespace Velkar
