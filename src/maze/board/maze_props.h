// The small parts of the maze board: the prop standing on a slot cell, the floor's gate prop,
// the player's token and the camera the player drags up and down the floor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "services/maze/maze_rules.h"

namespace Velkar {

struct MazeHero;
struct MazeSlotData;

// The picture of one slot: dark while out of reach, lit with its glow, pointing hand, power and
// chest when it is a next step, hidden once its row is passed.
class MazeProp : public Engine::Component {
public:
    VELKAR_CLONE(MazeProp)

    static constexpr float kDark = 94.0f / 255.0f;

    void InitProp(Engine::Ref<MazeSlotData> slot);
    void DarkObject();
    void LightObject();
    void ShowIcon();
    // Hides the prop, shrinking its icon and chest in 0.3 s when `isNeedAnim`.
    void PlayHideAnim(bool isNeedAnim);
    void Active();

    const Engine::Ref<MazeSlotData>& Data() const { return data; }
    bool IsLight() const { return isLight; }
    bool IsShown() const;
    bool GlowShown() const { return glow->ActiveSelf(); }
    bool IconShown() const { return icon->GetNode()->ActiveSelf(); }
    bool PowerShown() const { return cp->ActiveSelf(); }
    std::string PowerText() const { return txtCp->Text(); }

private:
    void CaculateTotalCombat(const std::vector<Engine::Ref<MazeHero>>& heroes);
    bool Fighting() const;

    VELKAR_BIND(Engine::Node, glow);
    VELKAR_BIND(Engine::Node, handAnim);
    VELKAR_BIND(Engine::Node, chest);
    VELKAR_BIND(Engine::Node, cp);
    VELKAR_BIND(Engine::Label, txtCp);
    VELKAR_BIND(Engine::UiImage, icon);
    VELKAR_BIND(Engine::Label, nameProp);
    Engine::Ref<MazeSlotData> data;
    bool isLight = false;
};

// The floor's gate: a closed chest, the chest to collect, or the open gates.
class GateProps : public Engine::Component {
public:
    VELKAR_CLONE(GateProps)
    enum State { NotFinish = 0, ReadyCollect = 1, Open = 2 };

    void ShowAnimation(int animStage, int curentStage);
    void HideAllGate();
    int ShownState() const { return shownState; }
    bool HardGateShown() const { return hardGate->ActiveSelf(); }

private:
    VELKAR_BIND(Engine::Node, chestNotFinish);
    VELKAR_BIND(Engine::Node, ChestReadyColect);
    VELKAR_BIND(Engine::Node, nomalGate);
    VELKAR_BIND(Engine::Node, hardGate);
    VELKAR_BIND(Engine::Node, positionNotUnlock);
    VELKAR_BIND(Engine::Node, positionUnlock);
    int shownState = -1;
};

// The player's token: it jumps with a glow as it walks from cell to cell.
class MazePlayer : public Engine::Component {
public:
    VELKAR_CLONE(MazePlayer)

    void Jumping();

protected:
    void OnAwake() override;

private:
    Engine::Task<> HideGlowLater();

    VELKAR_BIND(Engine::Node, body);
    VELKAR_BIND(Engine::Node, glowEffect);
};

// Moves the board up and down the floor as the player drags it, eased and kept between the
// bottom of the floor and its gate row; heights are in board units.
class AcamazeCamera : public Engine::Component {
public:
    VELKAR_CLONE(AcamazeCamera)

    static constexpr float kMinHeight = 0;
    static constexpr float kMaxHeight = 3;
    static constexpr float kTutorialHeight = 4;
    static constexpr double kTutorialSeconds = 1.5;

    float swipeSpeed = 1;
    float swipeAcceleration = 4;
    float maxSwipeSpeed = 10;
    float smoothTime = 0.5f;

    // The board that moves, and how many pixels one board unit is. The board is then fitted to
    // the screen's aspect.
    void Bind(Engine::Node* board, float unitPixels);
    // The camera size for a screen of this aspect (width / height), and the board's scale that
    // follows from it: the widest screens see the board whole, taller ones a little smaller.
    void FitScreen(float aspect);
    float CameraSize() const { return cameraSize; }
    float Zoom() const;
    // Panels that hold the camera still while one of them is open.
    std::function<bool()> isPanelOpen;

    void onBeginDragDelegate();
    // `deltaY` is the finger's movement up, in pixels.
    void OnDragDelegate(float deltaY, float frameSeconds);
    void RestCamera();
    Engine::Task<> SetTutorialCamera();
    float Height() const { return height; }
    void SetHeight(float value);
    float TargetHeight() const { return targetHeight; }
    float SwipeVelocity() const { return swipeVelocity; }
    bool isRunning = false;

protected:
    void FixedUpdate() override;

private:
    void Place();

    Engine::Node* board = nullptr;
    float unit = 1;
    float cameraSize = MazeUtil::kWideCameraSize;
    float height = 0;
    float startHeight = 0;
    float targetHeight = 0;
    float swipeVelocity = 0;
    float smoothingVelocity = 0;
    bool isSwiping = false;
};

}  // namespace Velkar
