/*
 * Carries a screen from its first enabling to its destruction. The first enable reads the layout
 * options, gathers the canvases and reports to the SceneManager, which then drives the screen: it
 * hands over the open-data, numbers the canvases, calls Show or Hide and asks for click shields.
 * Show and Hide end in the manager's OnShown and OnHidden, at once or when the slide is over.
 * Callbacks that may outlive the screen hold it weakly and check IsDestroyed first.
 * ReturnController adds an answer object whose Result its opener polls.
 */
#include "screens/manager/controller.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/get_or_add.h"
#include "engine/scene/node.h"
#include "engine/task/cancellation.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/input/pointer_target.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {
namespace {

// How far the click shield reaches past every edge of its canvas.
constexpr float kShieldOverhang = 2;

// Waits for an answer without keeping the screen alive: when the screen goes away unanswered
// (a restart), the wait ends as cancelled instead of lasting for ever.
Engine::Task<std::shared_ptr<ReturnedData>> WaitForAnswer(std::shared_ptr<ReturnedData> answer,
                                                          std::weak_ptr<Engine::Object> screen) {
    // The closure owns the answer, so its result can be read after the screen has gone; the screen
    // is locked only for the length of each check.
    co_await Engine::WaitUntil([answer, screen] {
        const auto alive = screen.lock();
        return answer->Result != ReturnedData::WAITING || !alive || alive->IsDestroyed();
    });
    // An answer given before the screen went away still counts; only WAITING turns into a
    // cancellation.
    if (answer->Result == ReturnedData::WAITING)
        throw Engine::TaskCanceled("the screen closed before it answered");
    co_return answer;
}

}  // namespace

Controller::Controller() = default;
Controller::~Controller() = default;

void Controller::OnEnable() {
    if (registered) return;
    Prepare();
    // Set before OnLoaded, because the manager may execute the whole open inside that call, while
    // this method is still running.
    registered = true;
    if (auto* manager = SceneManager::TryInstance()) manager->OnLoaded(*this);
}

void Controller::OnObjectDestroyed() {
    // The manager takes the screen off its stacks first; the callbacks are then cleared so that a
    // slide cut short has nobody left to report to.
    if (auto* manager = SceneManager::TryInstance()) manager->OnUnloaded(*this);
    transitionAnim.OnShowComplete = nullptr;
    transitionAnim.OnHiddenComplete = nullptr;
    Component::OnObjectDestroyed();
}

void Controller::Prepare() {
    if (prepared) return;
    prepared = true;
    Engine::Node& root = *GetNode();
    if (const auto options = root.Get<ScreenOptions>()) {
        hasTransition = options->hasTransition;
        transitionAnim.animationDirection = options->direction;
        IsAutoDestroy = options->autoDestroy;
        DontHaveShield = options->noShield;
        CreateSceneShield = options->viewShield;
        sheldAlpha = options->shieldAlpha;
        // The layout can only add readiness: a screen that has set the flag itself by now keeps it
        // when the option is off.
        IsAsyncComplete = IsAsyncComplete || options->asyncComplete;
        if (!options->panel.empty()) {
            if (const auto panel = root.FindDeep(options->panel))
                transitionAnim.panelRect = panel->Get<Engine::RectTransform>();
        }
    }
    // With no panel named, or one that is not found or has no rect, the whole root slides.
    if (transitionAnim.panelRect.expired()) {
        transitionAnim.panelRect = root.Get<Engine::RectTransform>();
    }
    if (hasTransition) {
        const auto* manager = SceneManager::TryInstance();
        // Without a manager the 0 makes Init choose its own default duration.
        transitionAnim.Init(manager ? manager->Settings().SceneAnimationTime : 0);
    }
    // Both lists start in the same order, but ResortDepth later reorders canvasArray alone, so an
    // index into one must not be used on the other.
    for (const auto& canvas : root.GetAllInChildren<Engine::Canvas>(true)) {
        canvasArray.push_back(canvas);
        mainCanvas.push_back(Engine::GetOrAddComponent<Engine::CanvasGroup>(*canvas->GetNode()));
    }
    // The popup frame's close button is the screen's way out, unless the screen wired it.
    if (const auto close = root.FindDeep("btnClose")) {
        const auto button = close->Get<Engine::Button>();
        if (button && !button->onClick) {
            button->onClick = [weak = std::weak_ptr(Self<Controller>())] {
                const auto self = weak.lock();
                if (!self || self->IsDestroyed()) return;
                self->PlayUiSound(UiClipId::UI_back_cancel_btn);
                self->OnKeyBack();
            };
        }
    }
    activingEvent = true;
}

void Controller::OnKeyBack() {
    // Closes whatever tops the manager's stack, which need not be this screen.
    if (auto* manager = SceneManager::TryInstance()) manager->Close();
}

Engine::Task<std::shared_ptr<ReturnedData>> Controller::OnDataReturned() {
    // A finished task with a null answer, so an opener that asks a screen without answers does not
    // wait.
    return Engine::FromResult(std::shared_ptr<ReturnedData>());
}

void Controller::Show() {
    IsClosePopup = false;
    if (!hasTransition) {
        if (auto* manager = SceneManager::TryInstance()) manager->OnShown(*this);
        return;
    }
    HideBeforeShowing();
    transitionAnim.OnShowComplete = [weak = std::weak_ptr(Self<Controller>())] {
        const auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        if (auto* manager = SceneManager::TryInstance()) manager->OnShown(*self);
    };
    transitionAnim.Show(*this);
}

void Controller::Hide() {
    // Set before either path, so an opener that waits for the close goes on when the hide begins,
    // not when the slide ends. An inactive screen skips the slide and is reported hidden at once.
    IsClosePopup = true;
    if (!hasTransition || !IsActiveAndEnabled()) {
        if (auto* manager = SceneManager::TryInstance()) manager->OnHidden(*this);
        return;
    }
    transitionAnim.OnHiddenComplete = [weak = std::weak_ptr(Self<Controller>())] {
        const auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        if (auto* manager = SceneManager::TryInstance()) manager->OnHidden(*self);
    };
    transitionAnim.Hide(*this);
}

void Controller::HideBeforeShowing() {
    transitionAnim.HideBeforeShowing();
}

void Controller::ActiveCanvasEvent(bool active) {
    // Without canvas groups nothing changes, activingEvent included.
    if (mainCanvas.empty()) return;
    activingEvent = active;
    for (const auto& group : mainCanvas) group->blocksRaycasts = active;
}

std::string Controller::LockUserInterface() {
    ActiveCanvasEvent(false);
    std::string key = NewGuid();
    if (auto* supporter = SceneManagerSupporter::TryInstance()) supporter->AddBlock(key);
    return key;
}

void Controller::UnLockUserInterface(const std::string& key) {
    // The canvas switch is not counted as the keys are: one unlock turns raycasts on whatever
    // other keys are still held.
    ActiveCanvasEvent(true);
    if (auto* supporter = SceneManagerSupporter::TryInstance()) supporter->RemoveBlock(key);
}

void Controller::ResortDepth(int min) {
    // Insertion sort, stable: canvases of equal order keep the order the layout lists them in.
    for (std::size_t i = 1; i < canvasArray.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && canvasArray[j]->SortOrder() < canvasArray[j - 1]->SortOrder(); --j)
            std::swap(canvasArray[j], canvasArray[j - 1]);
    }
    // The orders end up consecutive: canvases at 5, 1 and 5 with a min of 100 become 100 for the
    // one at 1, then 101 and 102 for the two at 5.
    for (std::size_t i = 0; i < canvasArray.size(); ++i) canvasArray[i]->SetSortOrder(min + int(i));
}

int Controller::HighestSortingOrder() const {
    // Relies on ResortDepth having sorted the list, so that the last canvas has the highest order.
    return canvasArray.empty() ? 0 : canvasArray.back()->SortOrder();
}

void Controller::CreatePopupShield() {
    // Popups get shields unless the layout opts out; views, below, only when it opts in.
    if (!DontHaveShield) CreateShields();
}

void Controller::CreateViewShield() {
    if (CreateSceneShield) CreateShields();
}

void Controller::CreateShields() {
    // Shields are built once in the screen's life; a later open keeps the ones it has.
    if (createdShields) return;
    createdShields = true;
    const auto* manager = SceneManager::TryInstance();
    glm::vec4 colour = manager ? manager->Settings().ShieldColor : glm::vec4(0, 0, 0, 0.7f);
    // Exactly -1 means that the layout sets no alpha, so 0 is a real value and gives an invisible
    // shield that still takes taps.
    if (sheldAlpha != -1) colour.a = sheldAlpha;
    for (const auto& canvas : canvasArray) {
        auto shield = Make<Engine::Node>("Shield");
        auto rect = shield->Add<Engine::RectTransform>();
        auto panel = shield->Add<Engine::Panel>();
        panel->style.top = panel->style.bottom = {1, 1, 1, 1};
        panel->style.radius = 0;
        panel->style.rimWidth = 0;
        panel->style.shadow = {0, 0, 0, 0};
        panel->colour = colour;
        panel->raycastTarget = true;
        auto click = shield->Add<Engine::PointerHandlers>();
        click->onClick = [weak = std::weak_ptr(Self<Controller>())](const Engine::PointerEvent&) {
            const auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            self->PlayUiSound(UiClipId::UI_back_cancel_btn);
            self->OnKeyBack();
        };
        // Goes in as the first child, behind the screen's own content.
        canvas->GetNode()->AddChild(shield, 0);
        // Stretched over the canvas plus the overhang: on a 1080 by 1920 canvas the shield
        // measures 1084 by 1924.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsets({-kShieldOverhang, -kShieldOverhang}, {kShieldOverhang, kShieldOverhang});
        shields.push_back(shield);
    }
}

Engine::Task<> Controller::DelayUpdateRect() {
    co_await Engine::NextFrame();
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!ui) co_return;
    for (const auto& weak : updateRects) {
        // The rects are held weakly; one that went away during the frame's wait is skipped.
        if (const auto rect = weak.lock()) ui->ForceLayout(*rect->GetNode());
    }
    for (const auto& canvas : canvasArray) ui->ForceLayout(*canvas->GetNode());
}

void Controller::PlayUiSound(UiClipId id) {
    SoundManager::PlayUi(id, this);
}

void ReturnController::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    // The answer object is the same at every open, so an override must call this, or the previous
    // answer would end the new opener's wait at once.
    GetReturnedData()->Result = ReturnedData::WAITING;
}

void ReturnController::OnHidden() {
    Controller::OnHidden();
    const auto answer = GetReturnedData();
    // This also runs when a full-screen view covers the popup, so an unanswered popup turns NO
    // then and not only on closing.
    if (answer->Result == ReturnedData::WAITING) answer->Result = ReturnedData::NO;
}

Engine::Task<std::shared_ptr<ReturnedData>> ReturnController::OnDataReturned() {
    return WaitForAnswer(GetReturnedData(), weak_from_this());
}

}  // namespace Velkar
