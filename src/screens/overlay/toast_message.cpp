/*
 * Shows one notice at a time on a layer that is made on demand and kept across scene loads. The
 * static Show calls find or create the layer and pass the text to PopupToastMessage, which sizes
 * and places the plate and starts Run for the fades and the stay. Each message raises the run
 * counter, and an older Run that meets a different number stops without touching the plate.
 */
#include "screens/overlay/toast_message.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar {
namespace {

// Refers to the live layer without owning it. Create sets it and the teardown of that same object
// clears it, so a later Show can build a new layer.
ToastMessageController* instance = nullptr;

// The widest line a toast writes: the narrowest screen's width less the plate's rounded ends and
// a margin each side. A longer notice wraps onto more lines rather than running off both edges.
constexpr float kMaxLineWidth = 880;

// Two parabolas meeting at 0.5, gentle at both ends: 0.25 gives 0.125 and 0.75 gives 0.875.
float EaseInOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

}  // namespace

ToastMessageController& ToastMessageController::Create(Engine::LayoutLoader& layouts,
                                                       Engine::SceneLoader& scenes) {
    if (instance) return *instance;
    auto root = layouts.Load(std::string(kLayout));
    auto toast = root->Get<ToastMessageController>();
    if (!toast) throw std::logic_error("the toast layout has no ToastMessageController");
    instance = toast.get();
    scenes.DontDestroyOnLoad(root);
    return *toast;
}

ToastMessageController& ToastMessageController::Instance() {
    if (!instance) throw std::logic_error("there is no toast");
    return *instance;
}

ToastMessageController* ToastMessageController::TryInstance() {
    return instance;
}

void ToastMessageController::Show(std::string message) {
    Show(std::move(message), false);
}

void ToastMessageController::ShowMiddle(std::string message) {
    Show(std::move(message), true);
}

void ToastMessageController::Show(std::string message, bool middle) {
    ToastMessageController* toast = instance;
    Engine::LayoutLoader* layouts = Engine::LayoutLoader::TryCurrent();
    Engine::SceneLoader* scenes = Engine::SceneLoader::TryCurrent();
    if (!toast && layouts && scenes) toast = &Create(*layouts, *scenes);
    if (toast) {
        // The message is moved only in this branch, so the log line in the other still has its
        // text.
        toast->PopupToastMessage(std::move(message), middle);
    } else {
        Engine::LogInfo(Engine::LogChannel::Scenes, "toast without a toast layer: {}", message);
    }
}

ToastMessageController::~ToastMessageController() {
    if (instance == this) instance = nullptr;
}

void ToastMessageController::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    Component::OnObjectDestroyed();
}

void ToastMessageController::OnAwake() {
    if (const auto canvas = GetNode()->Get<Engine::Canvas>()) canvas->SetSortOrder(kSortOrder);
    borderFrame->SetActive(false);
    // Place needs these values to bring the plate back down after a mid-screen toast.
    if (const auto rect = borderFrame->Get<Engine::RectTransform>()) {
        lowAnchor = rect->AnchorMin();
        lowPivot = rect->Pivot();
        lowPosition = rect->AnchoredPosition();
    }
}

void ToastMessageController::Place(bool inMiddle) {
    middle = inMiddle;
    const auto rect = borderFrame->Get<Engine::RectTransform>();
    if (!rect) return;
    constexpr glm::vec2 kCentre{0.5F, 0.5F};
    rect->SetAnchors(inMiddle ? kCentre : lowAnchor, inMiddle ? kCentre : lowAnchor);
    rect->SetPivot(inMiddle ? kCentre : lowPivot);
    rect->SetAnchoredPosition(inMiddle ? glm::vec2(0, 0) : lowPosition);
}

float ToastMessageController::Alpha() const {
    const auto group = borderFrame->Get<Engine::CanvasGroup>();
    return group ? group->alpha : 1;
}

void ToastMessageController::SetAlpha(float value) {
    auto group = borderFrame->Get<Engine::CanvasGroup>();
    if (!group) group = borderFrame->Add<Engine::CanvasGroup>();
    group->alpha = value;
}

void ToastMessageController::PopupToastMessage(std::string message, bool inMiddle) {
    textMessage->SetText(std::move(message));
    auto item = textMessage->GetNode()->Get<Engine::LayoutItem>();
    if (!item) item = textMessage->GetNode()->Add<Engine::LayoutItem>();
    // Measured without a width limit to get the unwrapped line: 1000 is held to 880, while 600
    // sets -1, which also lifts a cap left by an earlier long message.
    const float line = textMessage->NaturalSize(std::numeric_limits<float>::infinity()).x;
    item->SetPreferredSize({line > kMaxLineWidth ? kMaxLineWidth : -1, -1});
    Place(inMiddle);
    // The one on screen ends at once; the new one runs its whole course.
    ++run;
    // Shown at zero alpha and laid out at once, so the plate already fits the new text when the
    // fade makes it visible.
    borderFrame->SetActive(true);
    SetAlpha(0);
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*borderFrame);
    StartRoutine(Run(this, run));
}

Engine::Task<> ToastMessageController::Run(ToastMessageController* self, std::uint64_t run) {
    // Captures nothing: its arguments are parameters and so live in the coroutine's own frame
    // across the waits. It returns false when a newer message has taken over.
    const auto fade = [](ToastMessageController* toast, std::uint64_t id, float from,
                         float to) -> Engine::Task<bool> {
        double elapsed = 0;
        while (elapsed < kFadeMs) {
            co_await Engine::NextFrame();
            if (id != toast->run) co_return false;
            elapsed += Engine::Loop::Current().Time().RealDeltaMs();
            // Capped at 1 so that a slow frame can't overshoot: 250 ms and then 100 ms make 350 /
            // 300, yet the fade ends exactly on its target.
            const float t = EaseInOutQuad(float(std::min(1.0, elapsed / kFadeMs)));
            toast->SetAlpha(from + (to - from) * t);
        }
        co_return true;
    };
    if (!co_await fade(self, run, 0, 1)) co_return;
    co_await Engine::DelayRealtime(kStayMs);
    // A message shown during the stay now holds the plate, so this run leaves hiding it to the
    // newer one.
    if (run != self->run) co_return;
    if (!co_await fade(self, run, 1, 0)) co_return;
    self->borderFrame->SetActive(false);
}

}  // namespace Velkar
