// Components that adapt screens to the shape of the display: canvas match choosers, per-shape
// sizes and scales, the aspect watcher, and the fixers that place or size a part from others.
// Each rule is a plain function so that it reads (and is tested) without a screen.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/object/signal.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {
class Graphic;
class LayoutLoader;
class SceneLoader;
class Node;
class UiParticles;
class RectTransform;
}  // namespace Velkar::Engine

namespace Velkar {

// A signal connection that a copied component does not share: the copy connects on its own.
struct OwnConnection {
    Engine::Connection connection;
    OwnConnection() = default;
    OwnConnection(const OwnConnection&) {}
    OwnConnection& operator=(const OwnConnection&) { return *this; }
    OwnConnection& operator=(Engine::Connection value) {
        connection = std::move(value);
        return *this;
    }
    void Disconnect() { connection.Disconnect(); }
};

namespace ScreenShapes {
// The canvas match (0 follows the width, 1 the height) for height / width.
float AutoMatch(float heightOverWidth, float matchLower169, float matchUpper169);
float SmartMatch(float aspect, float ratioA, float ratioB, float valueA, float valueB);
// Where the aspect lies between two reference shapes, 0..1.
float BetweenShapes(float aspect, glm::vec2 refA, glm::vec2 refB);
// The height for the current shape (aspect = width / height).
float HeightForAspect(float aspect, float fourThree, float sixteenTen, float sixteenNine,
                      float eighteenNine, float twentyoneNine);
float ScaleSmollerThansize(float aspect);
float ScaleWithScreenSize(float aspect);
// A list's y by shape.
float SelectItemY(float aspect);
// Cells of a grid that fits `columns` x `rows` in a parent of width `width`.
glm::vec2 FixedChildCell(float width, int columns);
float FixedChildHeight(float width, int columns, int rows);
// Rows of `amount` and a half fit the viewport.
float AmountRowHeight(float viewport, float spacing, float amount);
}  // namespace ScreenShapes

// The display's aspect, watched each frame; the one signal tells every listener of a change.
class ResolutionManager : public Engine::Component {
public:
    VELKAR_CLONE(ResolutionManager)
    static ResolutionManager* Instance;
    static Engine::Signal<>& OnResolutionChanged();
    // Width / height of the UI's screen.
    static float CurrentAspect();

    float four_by_three = 0.7f;
    float sixteen_by_Ten = 0.62f;
    float sixteen_by_Nine = 0.5f;
    float eighteen_by_Nine = 0.45f;
    void resetArchors(Engine::RectTransform& transform, float four_three, float sixteen_ten,
                      float sixteen_nine, float eighteen_nine, float twentyone_nine) const;

protected:
    void OnAwake() override;
    void OnStart() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    float currentAspect = 0;
    float previousAspect = 0;
};

// Sets its canvas's match by the screen's height / width; optionally again every `updateTime`
// seconds, for displays that change shape while the game runs (foldables, desktop windows).
class AutoScreenScaler : public Engine::Component {
public:
    VELKAR_CLONE(AutoScreenScaler)
    float matchLower169 = 1;
    float matchUpper169 = 0;
    bool isUpdateRealTime = false;
    float updateTime = 10;
    void UpdateMatch();

protected:
    void OnAwake() override { UpdateMatch(); }
    void Update() override;

private:
    float elapseTime = 0;
};

// Interpolates its rectangle's size and uniform scale between the values it has at two
// reference shapes. A force flag takes the rectangle's current value as that shape's, once.
class MyScreenScaler : public Engine::Component {
public:
    VELKAR_CLONE(MyScreenScaler)
    // The rectangle it drives; its own when empty.
    std::shared_ptr<Engine::RectTransform> target;
    glm::vec2 refASolution{1440, 3200};
    glm::vec2 refBSolution{1968, 2208};
    bool applySizeDelta = false;
    glm::vec2 valueSizeDeltaA{0};
    glm::vec2 valueSizeDeltaB{0};
    bool forceApplySizeDeltaA = false;
    bool forceApplySizeDeltaB = false;
    bool applyScale = false;
    float valueScaleA = 1;
    float valueScaleB = 1;
    bool forceApplyScaleA = false;
    bool forceApplyScaleB = false;

    void UpdateUI();
    // Takes the rectangle's current size or scale into each value whose force flag is set.
    void TakeForcedValues();
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(target); }

protected:
    void OnEnable() override { UpdateUI(); }

private:
    Engine::RectTransform* Target() const;
};

// Sets its canvas's match between two aspects.
class SmartMatchScreenScaler : public Engine::Component {
public:
    VELKAR_CLONE(SmartMatchScreenScaler)
    float ratioA = 0.5f;
    float ratioB = 2;
    float valueA = 0;
    float valueB = 1;
    void UpdateUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    OwnConnection changed;
};

// Shrinks its object on narrow screens.
class ScaleWithScreenSize : public Engine::Component {
public:
    VELKAR_CLONE(ScaleWithScreenSize)
    // The smaller steps of the stricter variant.
    bool smaller = false;
    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    OwnConnection changed;
};

// Keeps a scroll view from being pulled past its top.
class StopScrollOverHelper : public Engine::Component {
public:
    VELKAR_CLONE(StopScrollOverHelper)

protected:
    void OnStart() override;
};

// Swipe directions.
enum class SwipeDetectorType { Left = 0, Right = 1, Up = 2, Down = 3 };

// Turns a finished drag into one of four directions.
class SwipeDetector : public Engine::Component {
public:
    VELKAR_CLONE(SwipeDetector)
    static constexpr float kMinLength = 50;
    // The direction of a drag, none when too short or on an axis not asked for.
    static std::optional<SwipeDetectorType> Direction(glm::vec2 delta, bool horizontal,
                                                      bool vertical);
    bool horizontal = true;
    bool vertical = true;
    std::function<void(SwipeDetectorType)> OnSwipe;

protected:
    void OnAwake() override;

private:
    glm::vec2 startDragPosition{0};
};

// How a picture is drawn: plain, or grey for what is locked.
struct UiMaterial {
    bool greyScale = false;
};

// The materials pictures switch between; the last one created is the instance, and without
// one the built-in pair serves.
class MaterialManager : public Engine::Component {
public:
    VELKAR_CLONE(MaterialManager)
    static MaterialManager* Instance;
    UiMaterial GreyScale{.greyScale = true};
    UiMaterial Null{};
    static void Apply(Engine::Graphic& graphic, const UiMaterial& material);

protected:
    void OnAwake() override { Instance = this; }
    void OnObjectDestroyed() override;
};

// Lets a burst of UI particles under a scaled canvas take the scale of the root canvas.
class UiParticleHelper : public Engine::Component {
public:
    VELKAR_CLONE(UiParticleHelper)
    std::shared_ptr<Engine::UiParticles> currentUiParticle;
    // Takes the particles on the same node.
    void AutoFillComponent();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
};

// Shows an image grey while a feature is locked.
class GreyScaleUnlockImageUIHandler {
public:
    GreyScaleUnlockImageUIHandler(std::function<bool()> data, Engine::Node* mainImage)
        : funcData(std::move(data)), mainImage(mainImage) {}
    void Excute() const;

private:
    std::function<bool()> funcData;
    Engine::Node* mainImage;
};

// Plays a burst wherever the player touches the screen (whole run).
class TouchScreenEffect : public Engine::Component {
public:
    VELKAR_CLONE(TouchScreenEffect)
    static constexpr std::string_view kLayout = "widgets/touch_effect";
    // Puts the effect over every screen for the rest of the run (once).
    static void Create(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes);
    void ShowTouchEffect(glm::vec2 screenPos);

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    OwnConnection pressed;
};

}  // namespace Velkar
