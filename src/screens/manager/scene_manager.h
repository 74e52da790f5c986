// The one service through which every screen is opened, stacked, sorted, answered and closed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "screens/manager/scene_types.h"

namespace Velkar::Engine {
class SceneLoader;
}

namespace Velkar {

class Controller;
class SceneTransition;

// The values a game gives its screen manager.
struct SceneManagerSettings {
    // Scene names of the main tabs, never stacked.
    std::vector<std::string> listMainTab;
    int defaultMainTabIndex = -1;
    std::vector<std::string> ignorePrefixList;
    // Colour of the click shields behind popups.
    glm::vec4 ShieldColor{0.02f, 0.03f, 0.08f, 0.72f};
    // Seconds of a screen's slide (0 or less: half a second) and of the shield's fade (0: none).
    float SceneAnimationTime = 0.25f;
    float SceneFadeTime = 0;
};

class SceneManager : public Engine::Component {
public:
    static constexpr int SORTER_DISTANCE = 10;
    static constexpr int BEGIN_SORT_POPUP = 2000;
    static constexpr int BEGIN_SORT_TOOLTIP = 4000;
    static constexpr int OVERLAY_ORDER = 50;
    // The shield lies above every screen and overlay.
    static constexpr int SHIELD_ORDER = 30000;

    // Builds the service in the persistent scene, with its shield and the back-key watcher.
    static std::shared_ptr<SceneManager> Create(Engine::SceneLoader& scenes,
                                                SceneManagerSettings settings);
    // Throws when there is none (before log-in, after a restart).
    static SceneManager& Instance();
    static SceneManager* TryInstance();

    ~SceneManager() override;

    // Opening. Each task ends when the screen is registered, executed and IsAsyncComplete; it
    // fails (and the player is told) when the scene is unknown or the screen's OnActive throws.
    Engine::Task<> Popup(std::string sceneName, std::shared_ptr<Data> data = nullptr);
    // As Popup, then until the popup has been hidden again.
    Engine::Task<> PopupAndClose(std::string sceneName, std::shared_ptr<Data> data = nullptr);
    Engine::Task<std::shared_ptr<ReturnedData>> PopupWithReturnedData(
        std::string sceneName, std::shared_ptr<Data> data = nullptr);
    Engine::Task<> ToolTip(std::string sceneName, std::shared_ptr<Data> data = nullptr);
    Engine::Task<> AsyncView(std::string sceneName, bool fullScreen = false,
                             std::shared_ptr<Data> data = nullptr, bool isShowNow = true);
    // As AsyncView, then until the view has left the stack.
    Engine::Task<> AsyncViewAndClose(std::string sceneName, bool fullScreen = false,
                                     std::shared_ptr<Data> data = nullptr, bool isShowNow = true);
    Engine::Task<std::shared_ptr<ReturnedData>> AsyncViewWithReturnData(
        std::string sceneName, bool fullScreen = false, std::shared_ptr<Data> data = nullptr,
        bool isShowNow = true);
    // Switches the main tab.
    Engine::Task<> AsyncTabView(std::string sceneName);
    // Loads the overlay menu ("s_overlay_menu") as the fixed tab controller.
    void InitOverlayMainMenu();

    // Closes the top screen (empty name) or the named one of the stack.
    void Close(std::string_view sceneName = {});
    // Closes every screen of the stack, top first; one that a close opens stays open.
    void CloseAllCurrentScene();
    void CloseToolTip(std::string_view sceneName = {});

    Controller* Top() const;
    int CountStack() const { return int(stack.size()); }
    const std::vector<std::shared_ptr<Controller>>& Stack() const { return stack; }
    const std::vector<std::shared_ptr<Controller>>& ToolTipStack() const { return stackToolTip; }
    // The controller of the current main tab; throws when it is not registered.
    Controller& LastActiveTab() const;
    const std::string& LastActiveTabName() const { return lastActiveTab; }
    // The order a floating element must be drawn above.
    int GetTopOrder() const;
    bool ActiveShield() const;
    // Unloads every screen before a restart. From its start the manager opens nothing more: an
    // opening asked for or still loading then ends as cancelled, quietly, since its reason is
    // gone with the session.
    Engine::Task<> ResetAll();
    // From now on the screens only go: none opens, comes back to the front or changes tab, since
    // what they show belongs to a session that is ending. ResetAll then unloads them.
    void BeginTeardown() { tearingDown = true; }
    bool IsTearingDown() const { return tearingDown; }

    // The registered screen of that name, or null.
    Controller* Find(std::string_view sceneName) const;
    // Whether the game has a screen of that name, loaded or not.
    bool IsRegistered(std::string_view sceneName) const;
    bool HasCommand(std::string_view sceneName) const;
    const std::string& CurrentTabView() const { return currentTabView; }
    const std::string& CurrentSceneView() const { return currentSceneView; }
    Controller* CurrentSceneController() const { return currentSceneController.lock().get(); }
    Controller* TabController() const { return tabController.lock().get(); }
    SceneTransition& Transition() const;
    const SceneManagerSettings& Settings() const { return settings; }
    std::string ScenePrefix;

    // How the player is told that a screen could not open (the message box, bound by the game).
    // Without one the failure is only logged.
    // Told of a screen that could not open; when unset the player sees a short notice.
    std::function<void(const std::string& sceneName, const std::string& why)> onOpenFailed;
    static constexpr std::string_view kNotAvailableKey = "STRING_SCREEN_NOT_AVAILABLE";

    // Called by the screens and the shield.
    void OnLoaded(Controller& controller);
    // A screen whose scene was unloaded leaves the stacks: nothing brings it to the front again.
    void OnUnloaded(const Controller& controller);
    void OnShown(Controller& controller);
    void OnHidden(Controller& controller);
    void OnFadedIn(std::string_view sceneName);
    void OnFadedOut(std::string_view sceneName, bool clearAll);

protected:
    void OnObjectDestroyed() override;

private:
    struct Command {
        SceneData data;
    };

    Engine::Task<> AddAsyncView(std::string sceneName, SceneType type, int minDepth,
                                std::shared_ptr<Data> data, bool isShowNow, bool waitClose);
    Engine::Task<> LoadAndExecute(std::string sceneName);
    void ExcuteCommand(const std::string& sceneName);
    void ExcuteController(Controller& controller, const SceneData& data);
    void ExcuteSceneType(Controller& controller, SceneType type);
    void ExcuteFixController(Controller& controller, SceneType type);
    void RaiseShown(Controller& controller);
    void DeactivePrevSceneOnShown(Controller& controller);
    void CloseCurrentTab();
    void ActiveCurrentTab();
    void ShieldOffIfOn();
    void SetCurrentTabView(std::string name);
    void SetCurrentSceneView(std::string name);
    std::string Prefixed(std::string_view sceneName) const;
    bool IsMainTab(std::string_view sceneName) const;
    std::shared_ptr<Controller> Registered(std::string_view sceneName) const;
    // Restarting or gone: no screen opens any more.
    bool Closing() const;
    // Undoes a failed open: the command and the stack entry go, the shield comes down, the
    // player is told.
    void OpenFailed(const std::string& sceneName, const std::string& why);

    Engine::SceneLoader* scenes = nullptr;
    SceneManagerSettings settings;
    // In registration order.
    std::vector<std::pair<std::string, std::shared_ptr<Controller>>> dictScenes;
    std::map<std::string, Command, std::less<>> dictCommand;
    std::vector<std::shared_ptr<Controller>> stack;
    std::vector<std::shared_ptr<Controller>> stackToolTip;
    std::string lastActiveTab;
    std::string currentTabView;
    std::string currentSceneView;
    std::weak_ptr<Controller> currentSceneController;
    std::weak_ptr<Controller> tabController;
    bool tabActive = false;
    bool tearingDown = false;
    std::shared_ptr<SceneTransition> sceneTransition;
};

// The answer of PopupWithReturnedData as the popup's own answer type; throws if it is another.
template <class T>
std::shared_ptr<T> AnswerAs(const std::shared_ptr<ReturnedData>& answer) {
    auto typed = std::dynamic_pointer_cast<T>(answer);
    if (!typed) throw std::logic_error("the screen answered with another type");
    return typed;
}

}  // namespace Velkar
