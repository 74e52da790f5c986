#include "screens/overlay/tool_tip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {
namespace {

ToolTipController* instance = nullptr;

}  // namespace

ToolTipController& ToolTipController::Create(Engine::LayoutLoader& layouts,
                                             Engine::SceneLoader& scenes) {
    if (instance) return *instance;
    auto root = layouts.Load(std::string(kLayout));
    auto tip = root->Get<ToolTipController>();
    if (!tip) throw std::logic_error("the tooltip layout has no ToolTipController");
    instance = tip.get();
    scenes.DontDestroyOnLoad(root);
    if (auto* supporter = SceneManagerSupporter::TryInstance()) {
        supporter->SetInterceptor([] {
            auto* tooltip = ToolTipController::TryInstance();
            return tooltip && tooltip->CheckKeyBack();
        });
    }
    return *tip;
}

ToolTipController& ToolTipController::Instance() {
    if (!instance) throw std::logic_error("there is no tooltip");
    return *instance;
}

ToolTipController* ToolTipController::TryInstance() {
    return instance;
}

ToolTipController::~ToolTipController() {
    if (instance == this) instance = nullptr;
}

void ToolTipController::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    onClose = nullptr;
    Component::OnObjectDestroyed();
}

void ToolTipController::OnAwake() {
    auto handlers = dismiss->Get<Engine::PointerHandlers>();
    if (!handlers) handlers = dismiss->Add<Engine::PointerHandlers>();
    handlers->onDown = [weak = std::weak_ptr(Self<ToolTipController>())](const auto&) {
        if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnToolTipCancel();
    };
    rootToolTip->SetActive(false);
}

void ToolTipController::NextOrder() {
    const auto* manager = SceneManager::TryInstance();
    GetNode()->Get<Engine::Canvas>()->SetSortOrder((manager ? manager->GetTopOrder() : 0) + 1);
}

void ToolTipController::ShowToolTipMessage(std::string message) {
    NextOrder();
    toolTipText->SetText(std::move(message));
    rootToolTip->SetActive(true);
    toolTipPanel->SetActive(true);
    StartRoutine(AlignPanel(this, ++run));
}

void ToolTipController::ShowToolTipMessageAt(std::string message, glm::vec2 screenPoint) {
    touchPosition = screenPoint;
    ShowToolTipMessage(std::move(message));
}

Engine::Task<> ToolTipController::AlignPanel(ToolTipController* self, std::uint64_t run) {
    auto group = self->rootToolTip->Get<Engine::CanvasGroup>();
    if (!group) group = self->rootToolTip->Add<Engine::CanvasGroup>();
    group->alpha = 0;
    co_await Engine::NextFrame();
    if (run != self->run) co_return;
    auto* ui = Engine::UiSystem::TryCurrent();
    if (ui) ui->ForceLayout(*self->toolTipPanel);
    co_await Engine::NextFrame();
    if (run != self->run) co_return;
    group->alpha = 1;
    const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : glm::vec2(1080, 1920);
    const glm::vec2 pivot = glm::clamp(self->touchPosition / screen, glm::vec2(0), glm::vec2(1));
    const auto rect = self->toolTipPanel->Get<Engine::RectTransform>();
    const float scale = self->GetNode()->Get<Engine::Canvas>()->ScaleFactor();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(self->touchPosition / std::max(scale, 0.0001f));
}

bool ToolTipController::CheckKeyBack() {
    if (!IsShowing()) return false;
    OnToolTipCancel();
    return true;
}

void ToolTipController::OnToolTipCancel() {
    ++run;
    rootToolTip->SetActive(false);
    toolTipPanel->SetActive(false);
    if (onClose) {
        auto close = std::move(onClose);
        onClose = nullptr;
        close();
    }
}

std::uint32_t ToolTip::PointerEvents() const {
    return Engine::PointerDownEvent | Engine::PointerHoldEvent;
}

void ToolTip::OnPointerDown(const Engine::PointerEvent& event) {
    if (auto* sound = SoundManager::TryInstance()) sound->PlayUiSound(UiClipId::UI_tap, this);
}

bool ToolTip::OnHold(const Engine::PointerEvent& event) {
    auto* tooltip = ToolTipController::TryInstance();
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!tooltip || !ui || LocalizedKey.empty()) return false;
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    const glm::vec2 point = rect ? ui->ScreenPointOf(*rect) : tooltip->TouchPosition();
    tooltip->ShowToolTipMessageAt(ui->Translate(LocalizedKey), point);
    return true;
}

}  // namespace Velkar
