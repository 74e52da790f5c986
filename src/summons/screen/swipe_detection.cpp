/*
 * Turns a press and release over a banner picture, or a left or right arrow key, into a step of +1
 * or -1 for the gacha screen's SwipeGacha. The handlers are connected to the UI system's signals
 * while the component is enabled. A press that lands on the target starts tracking, and the next
 * release works out the step from the two points. Both paths check that the banner can be reached
 * before they step.
 */
#include "summons/screen/swipe_detection.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "summons/screen/gacha_scene.h"

namespace Velkar {

std::optional<int> SwipeDetection::StepOf(glm::vec2 down, glm::vec2 up, float minDistance) {
    const glm::vec2 move = up - down;
    // The limit itself does not count: with 20, a move of exactly 20 gives no step and (21, 0)
    // gives 1. A move of (15, 15), about 21.2 long, passes here but fails below, where a tie
    // counts as vertical.
    if (glm::length(move) <= minDistance) return std::nullopt;
    if (std::abs(move.x) <= std::abs(move.y)) {
        Engine::LogDebug(Engine::LogChannel::Ui, "vertical swipe over the summon banner");
        return std::nullopt;
    }
    return move.x > 0 ? 1 : -1;
}

std::optional<int> SwipeDetection::StepOf(Engine::UiKey key) {
    if (key == Engine::UiKey::Left) return -1;
    if (key == Engine::UiKey::Right) return 1;
    return std::nullopt;
}

void SwipeDetection::OnEnable() {
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (ui == nullptr) return;
    // The handlers hold a bare `this`, so the connections live in members that OnDisable clears.
    pressed = ui->PointerPressed().Connect([this](glm::vec2 point) { FingerDown(point); });
    released = ui->PointerReleased().Connect([this](glm::vec2 point) { FingerUp(point); });
    keys = ui->KeyPressed().Connect([this](Engine::UiKey key) { Key(key); });
}

void SwipeDetection::OnDisable() {
    pressed = {};
    released = {};
    keys = {};
    // A press from before the component was disabled must not pair with a release after it is
    // enabled again.
    tracking = false;
}

bool SwipeDetection::OverTarget(Engine::UiSystem& ui, glm::vec2 screenPoint) const {
    const auto target = targetImage.lock();
    if (!target || !target->ActiveInHierarchy() || ui.InputLocked()) return false;
    // The topmost control under the finger must be the banner or a part of it: a panel over the
    // banner takes its own touches.
    Engine::RectTransform* hit = ui.HitTest(screenPoint);
    const Engine::Node* over = hit ? hit->GetNode() : nullptr;
    return over != nullptr && (over == target.get() || target->IsAncestorOf(*over));
}

void SwipeDetection::FingerDown(glm::vec2 screenPoint) {
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    // A press off the banner clears the flag, so its release is ignored even when it ends over the
    // banner.
    tracking = ui != nullptr && OverTarget(*ui, screenPoint);
    if (!tracking) return;
    fingerDownPosition = screenPoint;
    fingerUpPosition = screenPoint;
}

void SwipeDetection::FingerUp(glm::vec2 screenPoint) {
    if (!tracking) return;
    // Cleared before the checks below, so a release off the banner ends the touch as well.
    tracking = false;
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (ui == nullptr || !OverTarget(*ui, screenPoint)) return;
    fingerUpPosition = screenPoint;
    const std::optional<int> step =
        StepOf(fingerDownPosition, fingerUpPosition, minDistanceForSwipe);
    if (step && gacha != nullptr) gacha->SwipeGacha(*step);
}

void SwipeDetection::Key(Engine::UiKey key) {
    const std::optional<int> step = StepOf(key);
    const auto target = targetImage.lock();
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    // Only while the banner is in view and uncovered, so the keys leave the panels over it be.
    if (!step || gacha == nullptr || !target || ui == nullptr || !ui->IsReachable(*target)) return;
    gacha->SwipeGacha(*step);
}

}  // namespace Velkar
