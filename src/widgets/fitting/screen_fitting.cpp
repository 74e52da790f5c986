#include "widgets/fitting/screen_fitting.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar {

// ---- Rules

float ScreenShapes::AutoMatch(float heightOverWidth, float matchLower169, float matchUpper169) {
    return heightOverWidth < 1.7f ? matchLower169 : matchUpper169;
}

float ScreenShapes::SmartMatch(float aspect, float ratioA, float ratioB, float valueA,
                               float valueB) {
    const float t = std::clamp((aspect - ratioA) / (ratioB - ratioA), 0.0f, 1.0f);
    return valueA + t * (valueB - valueA);
}

float ScreenShapes::BetweenShapes(float aspect, glm::vec2 refA, glm::vec2 refB) {
    const float a = refA.x / refA.y;
    const float b = refB.x / refB.y;
    return std::clamp((aspect - a) / (b - a), 0.0f, 1.0f);
}

float ScreenShapes::HeightForAspect(float aspect, float fourThree, float sixteenTen,
                                    float sixteenNine, float eighteenNine, float twentyoneNine) {
    if (aspect >= 0.7f) return fourThree;
    if (aspect >= 0.62f) return sixteenTen;
    if (aspect > 0.5f) return sixteenNine;
    if (aspect > 0.45f) return eighteenNine;
    return twentyoneNine;
}

float ScreenShapes::ScaleSmollerThansize(float aspect) {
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
    return {(width - 120) / float(columns), (width - 135) / float(columns)};
}

float ScreenShapes::FixedChildHeight(float width, int columns, int rows) {
    return (width - 125) / float(columns) * float(rows);
}

float ScreenShapes::AmountRowHeight(float viewport, float spacing, float amount) {
    return (viewport - spacing * amount) * 2 / (2 * amount + 1);
}

// ---- ResolutionManager

ResolutionManager* ResolutionManager::Instance = nullptr;

Engine::Signal<>& ResolutionManager::OnResolutionChanged() {
    static Engine::Signal<> changed;
    return changed;
}

float ResolutionManager::CurrentAspect() {
    const auto* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return 1080.0f / 1920.0f;
    const glm::vec2 size = glm::vec2(ui->ScreenSize());
    return size.y > 0 ? size.x / size.y : 1;
}

void ResolutionManager::OnAwake() {
    Instance = this;
}

void ResolutionManager::OnObjectDestroyed() {
    if (Instance == this) Instance = nullptr;
    Component::OnObjectDestroyed();
}

void ResolutionManager::OnStart() {
    currentAspect = previousAspect = CurrentAspect();
}

void ResolutionManager::Update() {
    currentAspect = CurrentAspect();
    if (currentAspect != previousAspect) {
        OnResolutionChanged().Emit();
        previousAspect = currentAspect;
    }
}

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
    auto canvas = GetNode()->Get<Engine::Canvas>();
    if (!canvas || canvas->scaleMode != Engine::CanvasScaleMode::MatchWidthOrHeight) return;
    const float aspect = ResolutionManager::CurrentAspect();
    canvas->match =
        ScreenShapes::AutoMatch(aspect > 0 ? 1 / aspect : 1, matchLower169, matchUpper169);
}

void SmartMatchScreenScaler::OnEnable() {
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
    auto previous = scroll->onValueChanged;
    scroll->onValueChanged = [weak = std::weak_ptr(scroll), previous](glm::vec2 position) {
        if (previous) previous(position);
        if (position.y < 1) return;
        if (const auto view = weak.lock(); view && position.y > 1)
            view->SetVerticalNormalizedPosition(1);
    };
}

// ---- Swipes

std::optional<SwipeDetectorType> SwipeDetector::Direction(glm::vec2 delta, bool horizontal,
                                                          bool vertical) {
    if (std::hypot(delta.x, delta.y) <= kMinLength) return std::nullopt;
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

void GreyScaleUnlockImageUIHandler::Excute() const {
    if (!mainImage) return;
    const bool unlocked = funcData && funcData();
    if (auto graphic = mainImage->Get<Engine::Graphic>()) graphic->greyed = !unlocked;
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
    const float scale = canvas ? std::max(canvas->ScaleFactor(), 0.0001f) : 1;
    if (rect) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(screenPos / scale);
    }
    burst->SetActive(false);
    burst->SetActive(true);
}

}  // namespace Velkar
