/*
 * Turns the screen's aspect into canvas matches, heights and scales, and holds a few touch and
 * picture helpers. The ScreenShapes functions are pure arithmetic on width / height, except
 * AutoMatch, which takes height / width. ResolutionManager compares the aspect each frame and
 * emits one static signal; SmartMatchScreenScaler and ScaleWithScreenSize listen to it while
 * enabled, whereas AutoScreenScaler can recheck on its own timer and MyScreenScaler computes on
 * enable or when UpdateUI is called. Callbacks that outlive a call hold weak pointers, so they
 * never keep a component alive.
 */
#include "widgets/fitting/screen_fitting.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/particles/ui_particles.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar {

// ---- Rules

float ScreenShapes::AutoMatch(float heightOverWidth, float matchLower169, float matchUpper169) {
    // A 1080x1920 screen gives 1.78 and takes matchUpper169; a 3:4 tablet gives 1.33 and takes
    // matchLower169.
    return heightOverWidth < 1.7f ? matchLower169 : matchUpper169;
}

float ScreenShapes::SmartMatch(float aspect, float ratioA, float ratioB, float valueA,
                               float valueB) {
    // The ratios must differ, as their difference is the divisor, but either may be the larger:
    // both signs then flip together. With ratios 0.5 and 2 and values 0 and 1, an aspect of 0.5625
    // gives 0.0625 / 1.5, about 0.042. Outside the ratios the nearer end value holds.
    const float t = std::clamp((aspect - ratioA) / (ratioB - ratioA), 0.0f, 1.0f);
    return valueA + t * (valueB - valueA);
}

float ScreenShapes::BetweenShapes(float aspect, glm::vec2 refA, glm::vec2 refB) {
    // References of 1440x3200 and 1968x2208 are 0.45 and about 0.891, so an aspect of 0.5625 lies
    // about 0.255 of the way from the first to the second.
    const float a = refA.x / refA.y;
    const float b = refB.x / refB.y;
    return std::clamp((aspect - a) / (b - a), 0.0f, 1.0f);
}

float ScreenShapes::HeightForAspect(float aspect, float fourThree, float sixteenTen,
                                    float sixteenNine, float eighteenNine, float twentyoneNine) {
    // The tests run from widest to narrowest and the first hit wins, so their order matters. The
    // upper two bounds are inclusive and the lower two exclusive: 1080x2160 is exactly 0.5 and
    // therefore takes eighteenNine, not sixteenNine.
    if (aspect >= 0.7f) return fourThree;
    if (aspect >= 0.62f) return sixteenTen;
    if (aspect > 0.5f) return sixteenNine;
    if (aspect > 0.45f) return eighteenNine;
    return twentyoneNine;
}

float ScreenShapes::ScaleSmollerThansize(float aspect) {
    // Exactly 0.5 already shrinks to 0.8, and exactly 0.45 to 0.7.
    return aspect > 0.5f ? 1.0f : aspect > 0.45f ? 0.8f : 0.7f;
}

float ScreenShapes::ScaleWithScreenSize(float aspect) {
    return aspect > 0.5f ? 1.0f : aspect > 0.45f ? 0.9f : 0.8f;
}

float ScreenShapes::SelectItemY(float aspect) {
    if (aspect >= 0.7f) return 77;
    if (aspect >= 0.62f) return 125;
    if (aspect > 0.5f) return 160;
    if (aspect > 0.45f) return 165;
    if (aspect > 0.42f) return 158;
    return 230;
}

glm::vec2 ScreenShapes::FixedChildCell(float width, int columns) {
    // The two sides differ slightly because different margins come off the width: 1080 with 4
    // columns gives 240 by 236.25. Columns must not be zero.
    return {(width - 120) / float(columns), (width - 135) / float(columns)};
}

float ScreenShapes::FixedChildHeight(float width, int columns, int rows) {
    // Row height comes from the width as well, so 1080 with 4 columns and 3 rows gives 238.75 * 3
    // = 716.25.
    return (width - 125) / float(columns) * float(rows);
}

float ScreenShapes::AmountRowHeight(float viewport, float spacing, float amount) {
    // Solves viewport = amount * spacing + (amount + 0.5) * row for the row. A viewport of 1000
    // with spacing 20 and amount 4 gives 920 * 2 / 9, about 204.4.
    return (viewport - spacing * amount) * 2 / (2 * amount + 1);
}

// ---- ResolutionManager

ResolutionManager* ResolutionManager::Instance = nullptr;

Engine::Signal<>& ResolutionManager::OnResolutionChanged() {
    // Built on first use and shared by all, so a listener can connect before any manager exists
    // and stays connected when one is replaced.
    static Engine::Signal<> changed;
    return changed;
}

float ResolutionManager::CurrentAspect() {
    const auto* ui = Engine::UiSystem::TryCurrent();
    // Without a UI the shape counts as portrait 0.5625; a screen of no height counts as square,
    // which avoids dividing by zero.
    if (!ui) return 1080.0f / 1920.0f;
    const glm::vec2 size = glm::vec2(ui->ScreenSize());
    return size.y > 0 ? size.x / size.y : 1;
}

void ResolutionManager::OnAwake() {
    Instance = this;
}

void ResolutionManager::OnObjectDestroyed() {
    // Only the current instance clears the pointer, so an older manager that dies late doesn't
    // wipe out its successor.
    if (Instance == this) Instance = nullptr;
    Component::OnObjectDestroyed();
}

void ResolutionManager::OnStart() {
    // Both values start equal, so the first Update emits only if the shape has changed since.
    currentAspect = previousAspect = CurrentAspect();
}

void ResolutionManager::Update() {
    currentAspect = CurrentAspect();
    // Only the ratio counts: going from 1080x1920 to 720x1280 leaves 0.5625 and emits nothing. The
    // signal carries no value; listeners ask CurrentAspect themselves.
    if (currentAspect != previousAspect) {
        OnResolutionChanged().Emit();
        previousAspect = currentAspect;
    }
}

// Picks a height by the same ladder as HeightForAspect, but with this manager's own thresholds,
// which must stay in descending order for each step to be reachable. It reads the aspect afresh
// instead of relying on the last Update.
void ResolutionManager::resetArchors(Engine::RectTransform& transform, float four_three,
                                     float sixteen_ten, float sixteen_nine, float eighteen_nine,
                                     float twentyone_nine) const {
    const float aspect = CurrentAspect();
    float height = twentyone_nine;
    if (aspect >= four_by_three) {
        height = four_three;
    } else if (aspect >= sixteen_by_Ten) {
        height = sixteen_ten;
    } else if (aspect > sixteen_by_Nine) {
        height = sixteen_nine;
    } else if (aspect > eighteen_by_Nine) {
        height = eighteen_nine;
    }
    transform.SetHeight(height);
}

// ---- Canvas matchers and scalers

void AutoScreenScaler::UpdateMatch() {
    // The match is written only in the mode that blends width and height; in other modes the
    // canvas is left alone.
    auto canvas = GetNode()->Get<Engine::Canvas>();
    if (!canvas || canvas->scaleMode != Engine::CanvasScaleMode::MatchWidthOrHeight) return;
    const float aspect = ResolutionManager::CurrentAspect();
    // The aspect is inverted because AutoMatch expects height over width.
    canvas->match =
        ScreenShapes::AutoMatch(aspect > 0 ? 1 / aspect : 1, matchLower169, matchUpper169);
}

void AutoScreenScaler::Update() {
    if (!isUpdateRealTime) return;
    // DeltaMs is in milliseconds while updateTime is in seconds.
    elapseTime += static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
    if (elapseTime <= updateTime) return;
    // The count restarts from zero, so time beyond updateTime isn't carried into the next
    // interval.
    elapseTime = 0;
    UpdateMatch();
}

Engine::RectTransform* MyScreenScaler::Target() const {
    // The returned pointer is borrowed; callers must handle null, which comes back when neither a
    // target nor an own rectangle exists.
    if (target) return target.get();
    return GetNode() ? GetNode()->Get<Engine::RectTransform>().get() : nullptr;
}

void MyScreenScaler::TakeForcedValues() {
    Engine::RectTransform* rect = Target();
    if (!rect) return;
    // Clearing the flag makes the capture happen once; a later call keeps the stored value until
    // the flag is set again.
    const auto take = [](bool& flag, auto& value, auto current) {
        if (!flag) return;
        value = current;
        flag = false;
    };
    take(forceApplySizeDeltaA, valueSizeDeltaA, rect->SizeDelta());
    take(forceApplySizeDeltaB, valueSizeDeltaB, rect->SizeDelta());
    // One axis is enough, since UpdateUI writes the same scale to x and y.
    take(forceApplyScaleA, valueScaleA, rect->GetNode()->LocalScale().x);
    take(forceApplyScaleB, valueScaleB, rect->GetNode()->LocalScale().x);
}

void MyScreenScaler::UpdateUI() {
    Engine::RectTransform* rect = Target();
    if (!rect) return;
    // At or beyond a reference shape t is 0 or 1, so the stored values are limits and are never
    // extrapolated.
    const float t =
        ScreenShapes::BetweenShapes(ResolutionManager::CurrentAspect(), refASolution, refBSolution);
    if (applySizeDelta)
        rect->SetSizeDelta(valueSizeDeltaA + t * (valueSizeDeltaB - valueSizeDeltaA));
    if (applyScale) {
        const float scale = valueScaleA + t * (valueScaleB - valueScaleA);
        rect->GetNode()->SetLocalScale({scale, scale, 1});
    }
}

void SmartMatchScreenScaler::OnEnable() {
    // Computed on every enable, which also catches a shape change that happened while the
    // component was disabled and disconnected.
    UpdateUI();
    changed = ResolutionManager::OnResolutionChanged().Connect(
        [weak = std::weak_ptr(Self<SmartMatchScreenScaler>())] {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->UpdateUI();
        });
}

void SmartMatchScreenScaler::OnDisable() {
    changed.Disconnect();
}

void SmartMatchScreenScaler::UpdateUI() {
    auto canvas = GetNode()->Get<Engine::Canvas>();
    if (!canvas || canvas->scaleMode != Engine::CanvasScaleMode::MatchWidthOrHeight) return;
    canvas->match = ScreenShapes::SmartMatch(ResolutionManager::CurrentAspect(), ratioA, ratioB,
                                             valueA, valueB);
}

void ScaleWithScreenSize::OnEnable() {
    // Only connects; the first scale comes from OnStart.
    changed = ResolutionManager::OnResolutionChanged().Connect(
        [weak = std::weak_ptr(Self<ScaleWithScreenSize>())] {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->Apply();
        });
}

void ScaleWithScreenSize::OnDisable() {
    changed.Disconnect();
}

void ScaleWithScreenSize::Apply() {
    const float aspect = ResolutionManager::CurrentAspect();
    const float scale = smaller ? ScreenShapes::ScaleSmollerThansize(aspect)
                                : ScreenShapes::ScaleWithScreenSize(aspect);
    GetNode()->SetLocalScale({scale, scale, 1});
}

void StopScrollOverHelper::OnStart() {
    auto scroll = GetNode()->Get<Engine::ScrollView>();
    if (!scroll) return;
    // The earlier handler is kept and called first, so adding this component doesn't silence other
    // listeners of the scroll view.
    auto previous = scroll->onValueChanged;
    // The view stores this callback, so a shared pointer to the view in it would be a cycle that
    // keeps it alive.
    scroll->onValueChanged = [weak = std::weak_ptr(scroll), previous](glm::vec2 position) {
        if (previous) previous(position);
        if (position.y < 1) return;
        // A position of exactly 1 is the top and needs no correction, so a notification raised by
        // the correction itself ends here.
        if (const auto view = weak.lock(); view && position.y > 1)
            view->SetVerticalNormalizedPosition(1);
    };
}

// ---- Swipes

std::optional<SwipeDetectorType> SwipeDetector::Direction(glm::vec2 delta, bool horizontal,
                                                          bool vertical) {
    // A drag of exactly kMinLength is still too short.
    if (std::hypot(delta.x, delta.y) <= kMinLength) return std::nullopt;
    // The longer axis decides, and a switched-off axis isn't replaced by the other: (80, 30) with
    // horizontal off gives no direction. An exact diagonal gives none either.
    if (horizontal && std::abs(delta.x) > std::abs(delta.y))
        return delta.x > 0 ? SwipeDetectorType::Right : SwipeDetectorType::Left;
    if (vertical && std::abs(delta.x) < std::abs(delta.y))
        return delta.y > 0 ? SwipeDetectorType::Up : SwipeDetectorType::Down;
    return std::nullopt;
}

void SwipeDetector::OnAwake() {
    auto handlers = GetNode()->Get<Engine::PointerHandlers>();
    if (!handlers) handlers = GetNode()->Add<Engine::PointerHandlers>();
    auto weak = std::weak_ptr(Self<SwipeDetector>());
    // The begin handler only remembers where the drag started; the end handler measures from
    // there, so the path between doesn't matter.
    handlers->onBeginDrag = [weak](const Engine::PointerEvent& event) {
        if (const auto self = weak.lock()) self->startDragPosition = event.position;
    };
    handlers->onEndDrag = [weak](const Engine::PointerEvent& event) {
        const auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        const auto direction =
            Direction(event.position - self->startDragPosition, self->horizontal, self->vertical);
        if (direction && self->OnSwipe) self->OnSwipe(*direction);
    };
}

// ---- Grey-out and touch effect

MaterialManager* MaterialManager::Instance = nullptr;

void MaterialManager::OnObjectDestroyed() {
    if (Instance == this) Instance = nullptr;
    Component::OnObjectDestroyed();
}

void MaterialManager::Apply(Engine::Graphic& graphic, const UiMaterial& material) {
    graphic.greyed = material.greyScale;
}

// Points the copy at the particles in its own cloned tree.
void UiParticleHelper::OnCloned(const Engine::CloneMap& map) {
    map.Remap(currentUiParticle);
}

void UiParticleHelper::AutoFillComponent() {
    currentUiParticle = GetNode()->Get<Engine::UiParticles>();
}

// Without particles, a rectangle or a canvas the scale stays as it was. The walk goes on past the
// nearest canvas, because nested canvases may lie below the root.
void UiParticleHelper::OnEnable() {
    if (!currentUiParticle) return;
    const auto rect = currentUiParticle->GetNode()->Get<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    // The root canvas: the last one on the way up.
    const Engine::Canvas* root = canvas;
    for (Engine::Node* n = canvas->GetNode()->Parent(); n; n = n->Parent()) {
        if (const auto above = n->Get<Engine::Canvas>()) root = above.get();
    }
    currentUiParticle->GetNode()->SetLocalScale(root->GetNode()->LocalScale());
}

void GreyScaleUnlockImageUIHandler::Excute() const {
    if (!mainImage) return;
    // An empty condition counts as locked.
    const bool unlocked = funcData && funcData();
    // Static, so the reference chosen below stays valid when no manager exists.
    static const UiMaterial builtinGrey{.greyScale = true};
    static const UiMaterial builtinPlain{};
    const MaterialManager* materials = MaterialManager::Instance;
    const UiMaterial& material = unlocked ? (materials ? materials->Null : builtinPlain)
                                          : (materials ? materials->GreyScale : builtinGrey);
    if (auto graphic = mainImage->Get<Engine::Graphic>())
        MaterialManager::Apply(*graphic, material);
}

void TouchScreenEffect::Create(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes) {
    // Once per run: the node lives in the scenes that survive every load.
    const auto& persistent = scenes.PersistentScene();
    if (persistent.Root() && persistent.Root()->GetInChildren<TouchScreenEffect>(true)) return;
    // A loader without the effect tags (a test's) goes without the effect.
    if (!layouts.HasTag("Particles")) return;
    scenes.DontDestroyOnLoad(layouts.Load(kLayout));
}

void TouchScreenEffect::OnAwake() {
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        pressed = ui->PointerPressed().Connect(
            [weak = std::weak_ptr(Self<TouchScreenEffect>())](glm::vec2 point) {
                if (const auto self = weak.lock(); self && !self->IsDestroyed())
                    self->ShowTouchEffect(point);
            });
    }
}

void TouchScreenEffect::OnObjectDestroyed() {
    pressed.Disconnect();
    Component::OnObjectDestroyed();
}

void TouchScreenEffect::ShowTouchEffect(glm::vec2 screenPos) {
    // The burst is this node's first child: placed at the touch and restarted.
    if (GetNode()->Children().empty()) return;
    const auto& burst = GetNode()->Children().front();
    auto rect = burst->Get<Engine::RectTransform>();
    const auto canvas = GetNode()->GetInParent<Engine::Canvas>();
    // Converts screen pixels to canvas units: a touch at (540, 960) with a factor of 0.5 lands at
    // (1080, 1920). The floor keeps the division finite.
    const float scale = canvas ? std::max(canvas->ScaleFactor(), 0.0001f) : 1;
    if (rect) {
        // Both anchors go to one corner, so the position is an offset from that corner whatever
        // the layout had set.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(screenPos / scale);
    }
    // Switching off first matters: a burst still active from the last touch would see no change
    // from SetActive(true) alone.
    burst->SetActive(false);
    burst->SetActive(true);
}

}  // namespace Velkar
