/*
 * Opens, stacks, shows and closes screens. An open stores a command under the screen's name, loads
 * the scene unless it is registered, and executes the command: the controller gets its data and
 * sort band, and its show starts. Controllers register themselves as they load and report back
 * through OnShown and OnHidden. Closing takes a screen off the stack and brings what lies beneath
 * to the front. The stacks, the registry and the pending commands are shared by these steps, and a
 * call out to a screen may change them midway.
 */
#include "screens/manager/scene_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/cancellation.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/controller.h"
#include "screens/manager/openings_asked.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/manager/scene_transition.h"
#include "screens/overlay/toast_message.h"

namespace Velkar {
namespace {

// Owns nothing: Create sets it, and the end of the manager it points to clears it.
SceneManager* instance = nullptr;
// Every opening asked of any screen manager of the run.
int openingsAsked = 0;

constexpr std::string_view kOverlayMenuScene = "s_overlay_menu";

// The error of an open, as the opener's task should see it.
class ScreenOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

int ScreenOpeningsAsked() {
    // Counts requests, not screens shown: an open that is dropped or cancelled in AddAsyncView has
    // been counted already, while the overlay menu's load is not counted.
    return openingsAsked;
}

const char* SceneTypeName(SceneType type) {
    switch (type) {
        case SceneType::DEFAULT:
            return "DEFAULT";
        case SceneType::SCENE:
            return "SCENE";
        case SceneType::SCENE_CLEAR_ALL:
            return "SCENE_CLEAR_ALL";
        case SceneType::POPUP:
            return "POPUP";
        case SceneType::VIEW:
            return "VIEW";
        case SceneType::VIEW_FULL_SCREEN:
            return "VIEW_FULL_SCREEN";
        case SceneType::LOADING:
            return "LOADING";
        case SceneType::TAB:
            return "TAB";
        case SceneType::TOOLTIP:
            return "TOOLTIP";
    }
    return "?";
}

std::shared_ptr<SceneManager> SceneManager::Create(Engine::SceneLoader& scenes,
                                                   SceneManagerSettings settings) {
    // A second manager is refused rather than put in the place of the first.
    if (instance) throw std::logic_error("there is a screen manager already");
    SceneManagerSupporter::Create(scenes);
    auto node = Make<Engine::Node>("SceneManager");
    auto manager = node->Add<SceneManager>();
    manager->scenes = &scenes;
    manager->settings = std::move(settings);
    auto& tabs = manager->settings.listMainTab;
    // -1 stands for no default tab. With three tabs an index of 7 becomes 2; with an empty list
    // both bounds are -1, so the index is -1 whatever was set.
    manager->settings.defaultMainTabIndex =
        std::clamp(manager->settings.defaultMainTabIndex, -1, int(tabs.size()) - 1);
    if (manager->settings.defaultMainTabIndex >= 0)
        manager->lastActiveTab = tabs[std::size_t(manager->settings.defaultMainTabIndex)];
    auto shield = SceneTransition::Build(SHIELD_ORDER, manager->settings.SceneFadeTime);
    manager->sceneTransition = shield->Get<SceneTransition>();
    node->AddChild(shield);
    // Published only when the settings and the transition are in place, so TryInstance does not
    // hand out a half-built manager.
    instance = manager.get();
    // Keeps the manager through a load in Single mode, such as the one in OnFadedOut.
    scenes.DontDestroyOnLoad(node);
    return manager;
}

SceneManager& SceneManager::Instance() {
    if (!instance) throw std::logic_error("there is no screen manager");
    return *instance;
}

SceneManager* SceneManager::TryInstance() {
    return instance;
}

SceneManager::~SceneManager() {
    // The comparison keeps an old manager that is freed late from clearing the pointer to its
    // successor.
    if (instance == this) instance = nullptr;
}

void SceneManager::OnObjectDestroyed() {
    // Cleared at destruction already, since a running load may hold this object for longer, and
    // Create would refuse a successor until then.
    if (instance == this) instance = nullptr;
    onOpenFailed = nullptr;
    Component::OnObjectDestroyed();
}

SceneTransition& SceneManager::Transition() const {
    return *sceneTransition;
}

std::string SceneManager::Prefixed(std::string_view sceneName) const {
    const auto& ignored = settings.ignorePrefixList;
    // Names on the ignore list stay as they are, and so does every name while the prefix is empty.
    if (ScenePrefix.empty() ||
        std::find(ignored.begin(), ignored.end(), sceneName) != ignored.end())
        return std::string(sceneName);
    return ScenePrefix + std::string(sceneName);
}

bool SceneManager::IsMainTab(std::string_view sceneName) const {
    const auto& tabs = settings.listMainTab;
    return std::find(tabs.begin(), tabs.end(), sceneName) != tabs.end();
}

std::shared_ptr<Controller> SceneManager::Registered(std::string_view sceneName) const {
    // The first entry with the name decides. Destroyed screens keep their entry, as OnUnloaded
    // clears only the stacks; OnLoaded drops it when the name registers again.
    for (const auto& [name, controller] : dictScenes) {
        // A screen whose scene went without the manager hearing of it is not there any more.
        if (name == sceneName) return controller->IsDestroyed() ? nullptr : controller;
    }
    return nullptr;
}

bool SceneManager::IsRegistered(std::string_view sceneName) const {
    // Asks whether the loader knows the scene, not whether its screen is loaded; Find answers the
    // latter.
    return scenes != nullptr && scenes->IsRegistered(sceneName);
}

Controller* SceneManager::Find(std::string_view sceneName) const {
    // The pointer owns nothing, so look it up again after a wait rather than keep it.
    return Registered(sceneName).get();
}

bool SceneManager::HasCommand(std::string_view sceneName) const {
    return dictCommand.find(sceneName) != dictCommand.end();
}

Controller* SceneManager::Top() const {
    return stack.empty() ? nullptr : stack.back().get();
}

Controller& SceneManager::LastActiveTab() const {
    const auto tab = Registered(lastActiveTab);
    if (!tab) throw std::out_of_range("the main tab \"" + lastActiveTab + "\" is not registered");
    return *tab;
}

int SceneManager::GetTopOrder() const {
    // The top screen counts unless it is a main tab; then the overlay menu's order is used, and
    // without that menu the fixed OVERLAY_ORDER. Tooltips are not considered, as they have a stack
    // of their own.
    if (!stack.empty() && !IsMainTab(stack.back()->SceneName()))
        return stack.back()->HighestSortingOrder();
    if (const auto tab = tabController.lock()) return tab->HighestSortingOrder();
    return OVERLAY_ORDER;
}

bool SceneManager::ActiveShield() const {
    return sceneTransition->Active();
}

void SceneManager::ShieldOffIfOn() {
    sceneTransition->ShieldOff();
}

void SceneManager::SetCurrentTabView(std::string name) {
    currentTabView = std::move(name);
    LogDebug(Engine::LogChannel::Scenes, "Current Tab View: {}", currentTabView);
}

void SceneManager::SetCurrentSceneView(std::string name) {
    currentSceneView = std::move(name);
    LogDebug(Engine::LogChannel::Scenes, "Current Scene View: {}", currentSceneView);
}

// ---- Opening

Engine::Task<> SceneManager::Popup(std::string sceneName, std::shared_ptr<Data> data) {
    // The depth is fixed at the call, before any loading: when CountStack() gives 2, the popup's
    // canvases start at BEGIN_SORT_POPUP + 2 * SORTER_DISTANCE, whatever opens in the meantime.
    return AddAsyncView(std::move(sceneName), SceneType::POPUP,
                        BEGIN_SORT_POPUP + SORTER_DISTANCE * CountStack(), std::move(data), true,
                        false);
}

Engine::Task<> SceneManager::PopupAndClose(std::string sceneName, std::shared_ptr<Data> data) {
    // The last argument makes the task end when the popup starts to close, not when it is shown.
    return AddAsyncView(std::move(sceneName), SceneType::POPUP,
                        BEGIN_SORT_POPUP + SORTER_DISTANCE * CountStack(), std::move(data), true,
                        true);
}

Engine::Task<std::shared_ptr<ReturnedData>> SceneManager::PopupWithReturnedData(
    std::string sceneName, std::shared_ptr<Data> data) {
    // The name is copied, not moved, because it is needed again after the wait.
    co_await Popup(sceneName, std::move(data));
    const auto controller = Registered(sceneName);
    if (!controller) throw std::out_of_range("scene \"" + sceneName + "\" is not registered");
    // A screen that derives only Controller gives null here; a ReturnController holds the opener
    // until its Result leaves WAITING.
    co_return co_await controller->OnDataReturned();
}

Engine::Task<> SceneManager::ToolTip(std::string sceneName, std::shared_ptr<Data> data) {
    return AddAsyncView(std::move(sceneName), SceneType::TOOLTIP,
                        BEGIN_SORT_TOOLTIP + SORTER_DISTANCE * CountStack(), std::move(data), true,
                        false);
}

Engine::Task<> SceneManager::AsyncView(std::string sceneName, bool fullScreen,
                                       std::shared_ptr<Data> data, bool isShowNow) {
    // Views are numbered from CountStack() + 1 in single steps, without the base and the wide
    // spacing that popups and tooltips get.
    return AddAsyncView(std::move(sceneName),
                        fullScreen ? SceneType::VIEW_FULL_SCREEN : SceneType::VIEW,
                        CountStack() + 1, std::move(data), isShowNow, false);
}

Engine::Task<> SceneManager::AsyncViewAndClose(std::string sceneName, bool fullScreen,
                                               std::shared_ptr<Data> data, bool isShowNow) {
    co_await AsyncView(sceneName, fullScreen, std::move(data), isShowNow);
    const auto controller = Registered(sceneName);
    // Ends when the screen leaves the stack for whatever reason: a close, a SCENE that clears the
    // stack, its destruction or ResetAll. Holding the controller keeps the comparison sound, since
    // no new screen can take its address meanwhile.
    co_await Engine::WaitUntil([this, controller] {
        return !controller || std::find(stack.begin(), stack.end(), controller) == stack.end();
    });
}

Engine::Task<std::shared_ptr<ReturnedData>> SceneManager::AsyncViewWithReturnData(
    std::string sceneName, bool fullScreen, std::shared_ptr<Data> data, bool isShowNow) {
    co_await AsyncView(sceneName, fullScreen, std::move(data), isShowNow);
    const auto controller = Registered(sceneName);
    if (!controller) throw std::out_of_range("scene \"" + sceneName + "\" is not registered");
    co_return co_await controller->OnDataReturned();
}

// The common path of popups, tooltips and views. It returns once the screen has declared its
// content ready; a failed open arrives as ScreenOpenError, and an open overtaken by the closing of
// the screens as TaskCanceled.
Engine::Task<> SceneManager::AddAsyncView(std::string sceneName, SceneType type, int minDepth,
                                          std::shared_ptr<Data> data, bool isShowNow,
                                          bool waitClose) {
    const std::string name = Prefixed(sceneName);
    ++openingsAsked;
    if (Closing()) throw Engine::TaskCanceled("screen \"" + name + "\": the screens are closing");
    // OnShown, OnHidden or OpenFailed lifts the shield again. OnShown does not do so for tooltips,
    // so a plain tooltip must not raise it.
    if (type != SceneType::TOOLTIP || waitClose) sceneTransition->ShieldOn();
    if (dictCommand.find(name) == dictCommand.end()) {
        SceneData command;
        command.SceneType = type;
        command.Data = std::move(data);
        command.MinDepth = minDepth;
        command.InStack = true;
        command.IsShowNow = isShowNow;
        dictCommand.emplace(name, Command{std::move(command)});
        try {
            // A screen that is loaded already runs at once, without a load or a frame in between.
            if (Registered(name)) {
                ExcuteCommand(name);
            } else {
                co_await LoadAndExecute(name);
            }
        } catch (const Engine::TaskCanceled&) {
            // A command left behind would make each later open of this name wait as if the screen
            // were still loading.
            dictCommand.erase(name);
            throw;
        } catch (const std::exception& failure) {
            // The screens went down under the opening (a restart): nothing failed.
            if (Closing()) {
                dictCommand.erase(name);
                throw Engine::TaskCanceled("screen \"" + name + "\": the screens closed");
            }
            // Cleans up and informs the player or the handler; the exception after it informs the
            // task of the opener.
            OpenFailed(name, failure.what());
            throw ScreenOpenError("screen \"" + name + "\" could not open: " + failure.what());
        }
    } else {
        // A second open while the first is still loading waits for the same screen.
        LogError(Engine::LogChannel::Scenes,
                 "screen \"{}\" is opening already; this open is dropped", name);
        // The first open erases the command when it has run or failed, which ends this wait. The
        // type, data and depth asked for by the second open are not used.
        co_await Engine::WaitUntil([this, name] { return !HasCommand(name); });
        if (!Registered(name)) throw ScreenOpenError("screen \"" + name + "\" could not open");
    }
    // Asked again because the screens may have begun to close during the waits above.
    if (Closing()) throw Engine::TaskCanceled("screen \"" + name + "\": the screens closed");
    const auto controller = Registered(name);
    if (!controller) throw ScreenOpenError("screen \"" + name + "\" did not register");
    co_await Engine::WaitUntil([controller] { return controller->IsAsyncComplete; });
    // Show has set IsClosePopup back to false, so the close of an earlier opening does not end
    // this wait.
    if (waitClose) co_await Engine::WaitUntil([controller] { return controller->IsClosePopup; });
}

Engine::Task<> SceneManager::LoadAndExecute(std::string sceneName) {
    if (!scenes) throw std::logic_error("the screen manager has no scene loader");
    // A frame later, as an asynchronous load is; but a manager that began closing meanwhile
    // loads nothing, or the screen would register with the next session's manager.
    co_await Engine::Yield();
    if (Closing()) throw Engine::TaskCanceled("screen \"" + sceneName + "\": the screens closed");
    // The screen's controller is expected to have been enabled by the time Load returns, and so to
    // have registered through OnLoaded; the next check turns a scene without one into an error.
    scenes->Load(sceneName, Engine::LoadMode::Additive);
    if (!Registered(sceneName))
        throw std::runtime_error("scene \"" + sceneName +
                                 "\" has no screen controller at its root");
    if (HasCommand(sceneName)) ExcuteCommand(sceneName);
}

void SceneManager::OpenFailed(const std::string& sceneName, const std::string& why) {
    LogError(Engine::LogChannel::Scenes, "screen \"{}\" could not open: {}", sceneName, why);
    // Undoes what a partly executed open has left: the command, the places on the stacks and the
    // active node. The screen stays registered, so the next open tries it again without a load.
    dictCommand.erase(sceneName);
    if (const auto controller = Registered(sceneName)) {
        std::erase(stack, controller);
        std::erase(stackToolTip, controller);
        if (controller->GetNode()) controller->GetNode()->SetActive(false);
        // The view name goes back to the screen now on top only if the failed one had already
        // taken it.
        if (!stack.empty() && currentSceneView == sceneName)
            SetCurrentSceneView(stack.back()->SceneName());
    }
    ShieldOffIfOn();
    if (!onOpenFailed) {
        // Nobody asked to hear of it: the player is told that the screen is not there.
        ToastMessageController::Show(ScreenTexts::Tr(kNotAvailableKey));
    }
    if (onOpenFailed) {
        // An exception from the handler is logged and goes no further, so that the opener still
        // receives the screen's own error.
        try {
            onOpenFailed(sceneName, why);
        } catch (const std::exception& failure) {
            LogError(Engine::LogChannel::Scenes, "telling of the failed open failed: {}",
                     failure.what());
        }
    }
}

void SceneManager::OnLoaded(Controller& controller) {
    const std::string name = controller.SceneName();
    // A destroyed namesake must go first: Registered stops at the first entry with the name and
    // would report the new screen behind it as missing.
    std::erase_if(dictScenes, [&name](const auto& entry) {
        return entry.first == name && entry.second->IsDestroyed();
    });
    if (Registered(name)) {
        LogError(Engine::LogChannel::Scenes,
                 "screen \"{}\" is registered already; the new one is refused", name);
        return;
    }
    dictScenes.emplace_back(name, controller.Self<Controller>());
    // A screen loaded without an open request (a main tab) is executed as it registers; an
    // opener executes its own command, so that it sees the screen's failures. One that finished
    // loading while the screens close only waits to be unloaded with them.
    if (!HasCommand(name) && !Closing()) {
        try {
            ExcuteCommand(name);
        } catch (const std::exception& failure) {
            LogError(Engine::LogChannel::Scenes, "screen \"{}\" failed to start: {}", name,
                     failure.what());
        }
    }
}

void SceneManager::OnUnloaded(const Controller& controller) {
    // Compares bare addresses, which needs no shared pointer to a screen that is on its way out.
    const auto same = [&controller](const auto& entry) { return entry.get() == &controller; };
    std::erase_if(stack, same);
    std::erase_if(stackToolTip, same);
}

void SceneManager::ExcuteCommand(const std::string& sceneName) {
    const auto controller = Registered(sceneName);
    if (!controller) throw std::out_of_range("scene \"" + sceneName + "\" is not registered");
    // Comes before the command is carried out, so that OnActive and the routines started there
    // find the node active.
    controller->GetNode()->SetActive(true);
    const auto command = dictCommand.find(sceneName);
    if (command != dictCommand.end()) {
        // A copy, because the screen code called below may open or close screens and thereby erase
        // this command while its data are in use.
        const SceneData data = command->second.data;
        // A main tab opened by command is executed but kept off the stack, where Close would take
        // it for a screen lying over the tab.
        if (data.InStack && !IsMainTab(sceneName)) {
            // A screen opened again while it is open (a tooltip's own cell opens the tooltip)
            // moves to the top: twice on the stack, one back key would close it and show it
            // again at once, and the next would go to a hidden screen.
            auto& onto = data.SceneType == SceneType::TOOLTIP ? stackToolTip : stack;
            // Both stacks are cleared of it, as the earlier open may have been of the other kind.
            std::erase(stack, controller);
            std::erase(stackToolTip, controller);
            onto.push_back(controller);
        }
        ExcuteController(*controller, data);
        ExcuteSceneType(*controller, data.SceneType);
        // Erased by name, as the iterator may be stale after the screen's code has run, and only
        // now, so that an open of the same name from within that code counts as a second one.
        dictCommand.erase(sceneName);
        return;
    }
    // A scene loaded without an open request (a main tab, or the scene behind the home that
    // runs the idle battle) is no screen the player opened: it stays off the stack, so the back
    // key and the order of floating tips go to what lies above it.
    SceneData data;
    // The stored type is VIEW so that OnShown reaches the screen, which it would not for DEFAULT.
    // The scene step below still runs as DEFAULT and makes this the current tab and scene.
    data.SceneType = SceneType::VIEW;
    data.InStack = false;
    ExcuteController(*controller, data);
    ExcuteSceneType(*controller, SceneType::DEFAULT);
}

void SceneManager::ExcuteController(Controller& controller, const SceneData& data) {
    // The data go in first and the show comes last, because a show without a transition calls back
    // into OnShown before it returns, and that reads the type from these data.
    controller.SetSceneData(data);
    controller.GetNode()->SetLocalPosition(data.Position);
    controller.OnActive(data.Data);
    controller.StartRoutine(controller.DelayUpdateRect());
    controller.ResortDepth(data.MinDepth);
    if (data.IsShowNow) {
        controller.Show();
    } else {
        // An open with isShowNow false goes through Hide: the screen receives its data and depth
        // but ends up inactive, or unloaded when it is marked auto-destroy.
        controller.Hide();
    }
}

void SceneManager::ExcuteSceneType(Controller& controller, SceneType type) {
    // Scenes become the current scene, tab and view; popups and views change only the view. A
    // tooltip changes none of them, so a close beneath it still finds the right screen in front.
    const std::string name = controller.SceneName();
    switch (type) {
        case SceneType::DEFAULT:
        case SceneType::SCENE_CLEAR_ALL:
            sceneTransition->FadeInScene();
            currentSceneController = controller.Self<Controller>();
            SetCurrentTabView(name);
            SetCurrentSceneView(name);
            break;
        case SceneType::SCENE:
            sceneTransition->FadeInScene();
            currentSceneController = controller.Self<Controller>();
            SetCurrentTabView(name);
            // OnShown does nothing for a SCENE, so the screens beneath it are cleared away here.
            DeactivePrevSceneOnShown(controller);
            SetCurrentSceneView(name);
            break;
        case SceneType::POPUP:
            controller.CreatePopupShield();
            SetCurrentSceneView(name);
            break;
        case SceneType::VIEW:
            controller.CreateViewShield();
            SetCurrentSceneView(name);
            break;
        case SceneType::VIEW_FULL_SCREEN:
            SetCurrentSceneView(name);
            break;
        case SceneType::LOADING:
        case SceneType::TAB:
            ExcuteFixController(controller, type);
            break;
        case SceneType::TOOLTIP:
            break;
    }
}

void SceneManager::ExcuteFixController(Controller& controller, SceneType type) {
    // LOADING comes this way too but needs nothing further.
    if (type != SceneType::TAB) return;
    tabController = controller.Self<Controller>();
    // ExcuteCommand has just activated the node; this puts back the visibility last asked for.
    controller.GetNode()->SetActive(tabActive);
}

// ---- Shown and hidden

void SceneManager::OnShown(Controller& controller) {
    // Popups and views lift the shield raised by their open. The scene types get nothing here;
    // their OnShown is called by OnFadedIn.
    switch (controller.SceneData().SceneType) {
        case SceneType::POPUP:
        case SceneType::VIEW:
        case SceneType::VIEW_FULL_SCREEN:
            ShieldOffIfOn();
            RaiseShown(controller);
            break;
        case SceneType::LOADING:
        case SceneType::TAB:
        case SceneType::TOOLTIP:
            RaiseShown(controller);
            break;
        default:
            break;
    }
}

void SceneManager::RaiseShown(Controller& controller) {
    // The new screen is told first, while the ones beneath it are still active.
    controller.OnShown();
    DeactivePrevSceneOnShown(controller);
}

void SceneManager::DeactivePrevSceneOnShown(Controller& controller) {
    const SceneType type = controller.SceneData().SceneType;
    // One entry means no other screen lies beneath, but the main tab is not on the stack and has
    // to be hidden by itself.
    if (stack.size() == 1 && (type == SceneType::SCENE || type == SceneType::VIEW_FULL_SCREEN)) {
        CloseCurrentTab();
        return;
    }
    if (stack.size() < 2) return;
    if (type == SceneType::VIEW_FULL_SCREEN) {
        bool coveredByFullScreen = false;
        // A copy: a screen told that it is hidden may unload another.
        const auto screens = stack;
        // Starts below the new top. With a view, a full-screen view, a popup and the new
        // full-screen view on the stack, the popup and the older full-screen view are hidden and
        // the loop stops: the first view was hidden when the older one was shown.
        for (auto it = screens.rbegin() + 1; it != screens.rend(); ++it) {
            const auto& below = *it;
            if (below->IsDestroyed()) continue;
            below->GetNode()->SetActive(false);
            below->OnHidden();
            if (below->SceneData().SceneType == SceneType::VIEW_FULL_SCREEN) {
                coveredByFullScreen = true;
                break;
            }
        }
        // The main tab is a screen of its own here, not a part of the scene at the bottom, so
        // the first full-screen view over that scene hides it too (a see-through view such as
        // the battle screen would show it otherwise).
        if (!coveredByFullScreen) CloseCurrentTab();
    } else if (type == SceneType::SCENE) {
        // A SCENE drops the screens beneath from the stack instead of only hiding them, so the
        // back key cannot return to them. Each is popped before it is told, and the new scene goes
        // back on at the end.
        const auto top = stack.back();
        stack.pop_back();
        while (!stack.empty()) {
            const auto below = stack.back();
            stack.pop_back();
            below->GetNode()->SetActive(false);
            below->OnHidden();
        }
        stack.push_back(top);
    }
}

void SceneManager::CloseCurrentTab() {
    // lastActiveTab keeps its value, which lets ActiveCurrentTab bring the same tab back.
    if (const auto tab = Registered(lastActiveTab)) {
        tab->GetNode()->SetActive(false);
        tab->OnHidden();
    }
}

void SceneManager::ActiveCurrentTab() {
    const auto tab = Registered(lastActiveTab);
    // Without a registered tab nothing changes here, the shield included.
    if (!tab) return;
    tab->GetNode()->SetActive(true);
    tab->OnTopView();
    SetCurrentSceneView(lastActiveTab);
    currentSceneController = tab;
    ShieldOffIfOn();
}

void SceneManager::OnHidden(Controller& controller) {
    ShieldOffIfOn();
    // Keeps the screen alive to the end of this method, since the registry entry erased below may
    // be its last owner, and serves as the key for finding that entry.
    const auto keep = controller.Self<Controller>();
    // The usual case: the screen stays loaded and registered, and its next open needs no load.
    if (!controller.IsAutoDestroy) {
        controller.GetNode()->SetActive(false);
        controller.OnHidden();
        return;
    }
    // An auto-destroy screen gets no OnHidden; one that must answer answers NO rather than
    // leave its opener waiting for ever.
    if (auto* answering = dynamic_cast<ReturnController*>(&controller)) {
        const auto answer = answering->GetReturnedData();
        if (answer && answer->Result == ReturnedData::WAITING) answer->Result = ReturnedData::NO;
    }
    const std::string name = controller.SceneName();
    dictCommand.erase(name);
    std::erase_if(dictScenes, [&](const auto& entry) { return entry.second == keep; });
    controller.GetNode()->SetActive(false);
    Engine::Scene* scene = controller.GetNode()->GetScene();
    if (!scene || !scenes) return;
    // Unloaded at the start of the next frame, outside the hide that is running now.
    Engine::Loop::Current().Post(
        [loader = scenes, weak = std::weak_ptr(scene->Self<Engine::Scene>())] {
            // The scene may have been unloaded by someone else before this runs, as ResetAll does,
            // hence the weak pointer and the IsLoaded check.
            if (const auto target = weak.lock(); target && target->IsLoaded())
                loader->Unload(target);
        });
}

// ---- Closing

void SceneManager::Close(std::string_view sceneName) {
    if (stack.empty()) {
        // Nothing is open above the main tab, so a back key only refreshes the tab.
        if (!Closing()) ActiveCurrentTab();
        return;
    }
    // Taps stay blocked until OnHidden reports the end of the hide.
    sceneTransition->ShieldOn();
    std::shared_ptr<Controller> hidden = stack.back();
    const std::shared_ptr<Controller> closedTop = hidden;
    stack.pop_back();
    if (!sceneName.empty() && hidden->SceneName() != sceneName) {
        // Searches from the top down and then restores the screens passed over, in reverse, to
        // their old order: from home, shop, reward, closing the shop sets reward aside and leaves
        // home, reward.
        std::vector<std::shared_ptr<Controller>> aside{hidden};
        hidden = nullptr;
        while (!stack.empty()) {
            auto next = stack.back();
            stack.pop_back();
            if (next->SceneName() == sceneName) {
                hidden = next;
                break;
            }
            aside.push_back(next);
        }
        for (auto it = aside.rbegin(); it != aside.rend(); ++it) stack.push_back(*it);
        if (!hidden) {
            // No hide follows in this case, so the shield raised above must be lifted here.
            ShieldOffIfOn();
            return;
        }
    }
    // The name, the type and inFront are worked out before Hide, because screen code that runs
    // during it may change the stack and the current view.
    const std::string hiddenName = hidden->SceneName();
    const SceneType hiddenType = hidden->SceneData().SceneType;
    // The screen in front: the current view, or the top when the current view still names a
    // full-screen view that closed over it (the popup that opened a profile, once the profile is
    // gone). Closing it brings what lies beneath to the front, which redraws what it changed.
    const bool inFront = currentSceneView == hiddenName ||
                         (hidden == closedTop && currentSceneView != lastActiveTab &&
                          std::none_of(stack.begin(), stack.end(), [&](const auto& screen) {
                              return screen->SceneName() == currentSceneView;
                          }));
    // With a transition this only starts the slide, so the screens beneath come back to the front
    // while this one is still moving out.
    hidden->Hide();
    // The screens below go with their session: none comes back to the front to refresh itself.
    if (Closing()) return;
    if (hiddenType == SceneType::VIEW_FULL_SCREEN && !stack.empty()) {
        bool fullScreenLeft = false;
        // A copy: a screen that comes to the front may unload another.
        const auto screens = stack;
        // The reverse of DeactivePrevSceneOnShown: screens are woken from the top down to the next
        // full-screen view, that one included. With a view, a full-screen view and a popup left,
        // the popup and the full-screen view wake and the view stays hidden. currentSceneView is
        // not updated here, which is why inFront has its second condition.
        for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
            const auto screen = *it;
            if (screen->IsDestroyed()) continue;
            screen->GetNode()->SetActive(true);
            screen->OnTopView();
            if (screen->SceneData().SceneType == SceneType::VIEW_FULL_SCREEN) {
                fullScreenLeft = true;
                break;
            }
        }
        // The last full-screen view is gone: the main tab comes back with the scene below.
        if (!fullScreenLeft) {
            if (const auto tab = Registered(lastActiveTab)) {
                tab->GetNode()->SetActive(true);
                tab->OnTopView();
            }
        }
    } else if (!stack.empty()) {
        const auto top = stack.back();
        top->GetNode()->SetActive(true);
        // A screen closed by name from under the top did not cover it, so the top is not told that
        // it came back.
        if (inFront) {
            SetCurrentSceneView(top->SceneName());
            top->OnTopView();
            currentSceneController = top;
        }
    }
    // With the last screen gone the main tab becomes the current view and scene again.
    if (stack.empty()) ActiveCurrentTab();
}

void SceneManager::CloseAllCurrentScene() {
    // Only the screens open now: a screen that comes back on top may open another at once (the
    // tutorial leads from home into the battle), and closing that too would never end.
    const std::vector<std::weak_ptr<Controller>> open(stack.begin(), stack.end());
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const std::shared_ptr<Controller> screen = it->lock();
        const auto at = std::find(stack.begin(), stack.end(), screen);
        // Closing one screen may have taken others with it; those that are gone or off the stack
        // are skipped.
        if (!screen || at == stack.end()) continue;
        // Another screen on top now is one that opened during this loop, or one that did not
        // close; naming the target leaves it alone.
        if (at + 1 == stack.end()) {
            Close();
        } else {
            Close(screen->SceneName());
        }
    }
}

void SceneManager::CloseToolTip(std::string_view sceneName) {
    // Searches as Close does, with an empty name meaning the topmost, but raises no shield and
    // wakes no screen, since a tooltip deactivates nothing when it is shown.
    if (stackToolTip.empty()) return;
    std::shared_ptr<Controller> hidden = stackToolTip.back();
    stackToolTip.pop_back();
    if (!sceneName.empty() && hidden->SceneName() != sceneName) {
        std::vector<std::shared_ptr<Controller>> aside{hidden};
        hidden = nullptr;
        while (!stackToolTip.empty()) {
            auto next = stackToolTip.back();
            stackToolTip.pop_back();
            if (next->SceneName() == sceneName) {
                hidden = next;
                break;
            }
            aside.push_back(next);
        }
        for (auto it = aside.rbegin(); it != aside.rend(); ++it) stackToolTip.push_back(*it);
        if (!hidden) return;
    }
    hidden->Hide();
}

// ---- Tabs and fixed controllers

Engine::Task<> SceneManager::AsyncTabView(std::string sceneName) {
    if (Closing()) throw Engine::TaskCanceled("tab \"" + sceneName + "\": the screens are closing");
    ++openingsAsked;
    if (!lastActiveTab.empty()) {
        // The old tab is hidden before the new one is ready. Asking for the tab that is already
        // active hides it and shows it anew.
        if (const auto last = Registered(lastActiveTab)) {
            last->OnTabViewActive(false);
            last->GetNode()->SetActive(false);
            last->OnHidden();
        }
    }
    if (const auto tab = Registered(sceneName)) {
        tab->GetNode()->SetActive(true);
        SceneData data;
        // VIEW lets OnShown reach the tab, and its Show runs as for any view; being off the stack
        // keeps it out of reach of Close.
        data.SceneType = SceneType::VIEW;
        data.InStack = false;
        ExcuteController(*tab, data);
        tab->OnTabViewActive(true);
        currentSceneController = tab;
        SetCurrentTabView(sceneName);
        SetCurrentSceneView(sceneName);
    } else {
        if (!scenes) throw std::logic_error("the screen manager has no scene loader");
        std::exception_ptr failed;
        try {
            // With no command under the name, OnLoaded executes the tab as it registers, so this
            // branch only checks that it did. An exception from the tab's start is logged there
            // and does not arrive here.
            co_await scenes->LoadAsync(sceneName, Engine::LoadMode::Additive);
            if (!Registered(sceneName))
                throw std::runtime_error("scene \"" + sceneName + "\" has no screen controller");
        } catch (const Engine::TaskCanceled&) {
            // A cancelled load goes straight to the caller; the old tab is not brought back.
            throw;
        } catch (const std::exception&) {
            // Carried out of the handler so that the old tab can be restored before the opener
            // gets the same exception.
            failed = std::current_exception();
        }
        if (failed) {
            // A tab that cannot load leaves the player on the tab they were on, not on a bare
            // backdrop.
            if (const auto last = lastActiveTab.empty() ? nullptr : Registered(lastActiveTab)) {
                last->GetNode()->SetActive(true);
                last->OnTabViewActive(true);
            }
            std::rethrow_exception(failed);
        }
    }
    // Changed only after success: until then the failure branch above needs the name of the tab to
    // return to.
    lastActiveTab = sceneName;
    const auto tab = Registered(sceneName);
    co_await Engine::WaitUntil([tab] { return tab->IsAsyncComplete; });
}

void SceneManager::InitOverlayMainMenu() {
    const std::string name(kOverlayMenuScene);
    // Repeated calls are harmless to the load: it starts only while neither the menu nor its
    // command exists, and later calls just make the menu visible.
    if (!tabController.lock() && !HasCommand(name)) {
        SceneData command;
        command.SceneType = SceneType::TAB;
        command.MinDepth = OVERLAY_ORDER;
        command.InStack = false;
        dictCommand.emplace(name, Command{command});
        // The load outlives this call: it holds the manager, and a manager that went down
        // under it (a restart) has nothing to report.
        [](std::shared_ptr<SceneManager> self, std::string scene) -> Engine::Task<> {
            // The manager and the name come in as parameters rather than captures: a coroutine
            // keeps its parameters in its own frame, while captures would die with the temporary
            // lambda at the first suspension.
            try {
                co_await self->LoadAndExecute(scene);
            } catch (const Engine::TaskCanceled&) {
                self->dictCommand.erase(scene);
            } catch (const std::exception& failure) {
                if (self->Closing()) {
                    self->dictCommand.erase(scene);
                    co_return;
                }
                // No opener waits for this load, so the failure is reported and not thrown on.
                self->OpenFailed(scene, failure.what());
            }
        }(Self<SceneManager>(), name);
    }
    // Also serves a load still under way: ExcuteFixController applies the flag when the menu
    // arrives.
    tabActive = true;
    if (const auto tab = tabController.lock()) tab->GetNode()->SetActive(true);
}

void SceneManager::OnFadedIn(std::string_view sceneName) {
    // An empty name stands for the current tab view; a name that is not registered is ignored
    // below.
    const std::string name(sceneName.empty() ? std::string_view(currentTabView) : sceneName);
    if (const auto screen = Registered(name)) screen->OnShown();
}

void SceneManager::OnFadedOut(std::string_view sceneName, bool clearAll) {
    const std::string name(sceneName);
    if (clearAll) {
        while (!stack.empty()) {
            const auto screen = stack.back();
            stack.pop_back();
            screen->GetNode()->SetActive(false);
            screen->OnHidden();
        }
        // Emptied before the load, because OnLoaded would refuse a new screen while a live one of
        // the same name is still registered.
        dictScenes.clear();
        if (scenes && !name.empty()) scenes->Load(name, Engine::LoadMode::Single);
        return;
    }
    // A loaded scene is executed here. One that must load first is executed by OnLoaded when it
    // registers, unless a command is waiting under its name, so the task below has nothing to do
    // after the load.
    if (Registered(name)) {
        ExcuteCommand(name);
    } else if (scenes && !name.empty()) {
        [](SceneManager* self, std::string scene) -> Engine::Task<> {
            co_await self->scenes->LoadAsync(scene, Engine::LoadMode::Additive);
        }(this, name);
    }
}

Engine::Task<> SceneManager::ResetAll() {
    // Set before anything is unloaded: from here on new opens end as cancelled, OnLoaded executes
    // nothing, and Close wakes no screen beneath.
    tearingDown = true;
    // Also releases second opens, which wait for the command of their name to disappear.
    dictCommand.clear();
    // One screen a frame, in registration order; a screen whose loading ended while this runs
    // registers late and goes as well.
    const auto nextLoaded = [this]() -> std::shared_ptr<Engine::Scene> {
        // Searched afresh for each scene, as the registry may change between frames and a kept
        // iterator could go stale. An unloaded scene fails the IsLoaded test, so its remaining
        // entry does not hold up the end of the loop.
        for (const auto& entry : dictScenes) {
            Engine::Node* node = entry.second->GetNode();
            Engine::Scene* scene = node ? node->GetScene() : nullptr;
            if (scene && scene->IsLoaded() && !scene->IsPersistent())
                return scene->Self<Engine::Scene>();
        }
        return nullptr;
    };
    while (scenes) {
        const auto scene = nextLoaded();
        if (!scene) break;
        scenes->Unload(scene);
        co_await Engine::Yield();
    }
    // The entries share ownership of their controllers, which are let go only when all scenes are
    // unloaded.
    dictScenes.clear();
    stack.clear();
}

bool SceneManager::Closing() const {
    // A destroyed manager counts as closing too, since a load that holds it, like the overlay
    // menu's, may resume after its destruction.
    return tearingDown || IsDestroyed();
}

}  // namespace Velkar
