// The root component of every screen: its hooks, its sort band, its slide, its click shields and
// its input switch. Popups that answer their opener derive ReturnController.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "screens/manager/scene_canvas_animation.h"
#include "screens/manager/scene_types.h"

namespace Velkar::Engine {
class Canvas;
class CanvasGroup;
class Node;
class RectTransform;
}  // namespace Velkar::Engine

namespace Velkar {

enum class UiClipId : std::int32_t;

// What a screen's layout says about it (read by the <Screen> and <Popup> tags); the controller
// takes it over when it is created.
class ScreenOptions : public Engine::Component {
public:
    VELKAR_CLONE(ScreenOptions)
    bool hasTransition = false;
    SceneCanvasAnimation::AnimationDirection direction =
        SceneCanvasAnimation::AnimationDirection::FROM_RIGHT;
    std::string panel;
    bool autoDestroy = false;
    bool noShield = false;
    bool viewShield = false;
    float shieldAlpha = -1;
    // For screens that never prepare anything asynchronously.
    bool asyncComplete = false;
};

class Controller : public Engine::Component {
public:
    Controller();
    ~Controller() override;

    // Layout flags (see ScreenOptions).
    bool hasTransition = false;
    SceneCanvasAnimation transitionAnim;
    // Set by the screen when its content is ready; its opener waits for it.
    bool IsAsyncComplete = false;
    bool IsAutoDestroy = false;
    bool DontHaveShield = false;
    bool CreateSceneShield = false;
    float sheldAlpha = -1;
    // False from the start of a show, true from the start of a hide.
    bool IsClosePopup = false;

    // The scene this screen is the root of ("s_popupMessage").
    virtual std::string SceneName() const = 0;
    // Every executed open, with its open-data, before the sort band is set and the show starts.
    virtual void OnActive(std::shared_ptr<Data> data) {}
    // In front again after the screen above it closed, or its main tab came back.
    virtual void OnTopView() {}
    // The show finished (after the slide-in, when there is one).
    virtual void OnShown() {}
    // Deactivated: hidden, covered by a full-screen view, or its main tab left.
    virtual void OnHidden() {}
    virtual void OnTabViewActive(bool isActive) {}
    // The back key and a tap on a click shield: closes the top screen.
    virtual void OnKeyBack();
    // Asked by PopupWithReturnedData after the open; no answer by default.
    virtual Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned();

    void Show();
    void Hide();
    void HideBeforeShowing();

    // Input of the whole screen on or off (its canvas groups block raycasts or not).
    void ActiveCanvasEvent(bool active);
    bool ActivingEvent() const { return activingEvent; }
    // Input off and the back key blocked, under a fresh key; UnLockUserInterface undoes it.
    std::string LockUserInterface();
    void UnLockUserInterface(const std::string& key);

    // Sorts the canvases by their order and numbers them from `min` upwards.
    void ResortDepth(int min);
    int HighestSortingOrder() const;
    const std::vector<std::shared_ptr<Engine::Canvas>>& Canvases() const { return canvasArray; }
    void CreatePopupShield();
    void CreateViewShield();
    const std::vector<std::shared_ptr<Engine::Node>>& Shields() const { return shields; }

    const Velkar::SceneData& SceneData() const { return sceneData; }
    void SetSceneData(Velkar::SceneData value) { sceneData = std::move(value); }
    bool IsRegistered() const { return registered; }
    // Layouts rebuilt one frame after each open, besides the canvases.
    std::vector<std::weak_ptr<Engine::RectTransform>> updateRects;
    Engine::Task<> DelayUpdateRect();

    // Plays a UI clip as this screen.
    void PlayUiSound(UiClipId id);

protected:
    // Registers with the screen manager once the screen and its parts have awoken.
    void OnEnable() final;
    void OnObjectDestroyed() override;

private:
    void Prepare();
    void CreateShields();

    bool prepared = false;
    bool registered = false;
    bool activingEvent = true;
    bool createdShields = false;
    std::vector<std::shared_ptr<Engine::Canvas>> canvasArray;
    std::vector<std::shared_ptr<Engine::CanvasGroup>> mainCanvas;
    std::vector<std::shared_ptr<Engine::Node>> shields;
    Velkar::SceneData sceneData;
};

// A popup that answers its opener: its answer goes WAITING at each open and NO when it is
// hidden unanswered.
class ReturnController : public Controller {
public:
    // The screen's answer object, the same on every call.
    virtual std::shared_ptr<ReturnedData> GetReturnedData() = 0;

    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;
};

}  // namespace Velkar
