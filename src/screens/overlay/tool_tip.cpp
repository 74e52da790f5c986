/*
 * Opens one shared tooltip, either after a long enough press on a marked control or by a direct
 * call. The UI's press signal stores the point and restarts the timer, the pressed ToolTip then
 * selects itself, and Update counts until ActiveHold shows its text. The signal has to reach
 * OnTouchBegin before the control's OnPointerDown, because OnTouchBegin clears the selection.
 * Holds and direct calls meet in the same steps: raise the canvas, show one panel, and start
 * AlignPanel with a new `run` number that makes older alignments give up.
 */
#include "screens/overlay/tool_tip.h"
#include "screens/common/screen_texts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/text/compact_parsers.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/items.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {
namespace {

ToolTipController* instance = nullptr;

}  // namespace

ToolTipController& ToolTipController::Create(Engine::LayoutLoader& layouts,
                                             Engine::SceneLoader& scenes) {
    if (!instance) {
        auto root = layouts.Load(std::string(kLayout));
        auto tip = root->Get<ToolTipController>();
        if (!tip) throw std::logic_error("the tooltip layout has no ToolTipController");
        instance = tip.get();
        scenes.DontDestroyOnLoad(root);
    }
    // A screen manager made again after a restart has a new back key to hook into.
    if (auto* supporter = SceneManagerSupporter::TryInstance()) {
        // Looks the tooltip up at each call instead of capturing it, so the hook answers false
        // once the tooltip is gone.
        supporter->SetInterceptor([] {
            auto* tooltip = ToolTipController::TryInstance();
            return tooltip && tooltip->CheckKeyBack();
        });
    }
    return *instance;
}

ToolTipController& ToolTipController::Instance() {
    if (!instance) throw std::logic_error("there is no tooltip");
    return *instance;
}

ToolTipController* ToolTipController::TryInstance() {
    return instance;
}

ToolTipController::~ToolTipController() {
    // The comparison keeps a late destructor from clearing a newer tooltip that has taken the
    // slot.
    if (instance == this) instance = nullptr;
}

void ToolTipController::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    // Dropped without being run: only a close through OnToolTipCancel calls it.
    onClose = nullptr;
    pressConnection.Disconnect();
    releaseConnection.Disconnect();
    cancelConnection.Disconnect();
    Component::OnObjectDestroyed();
}

void ToolTipController::OnAwake() {
    auto handlers = dismiss->Get<Engine::PointerHandlers>();
    if (!handlers) handlers = dismiss->Add<Engine::PointerHandlers>();
    handlers->onDown = [weak = std::weak_ptr(Self<ToolTipController>())](const auto&) {
        if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnToolTipCancel();
    };
    tooltipCanvas = GetNode()->Get<Engine::Canvas>();
    toolTipGroup = rootToolTip->Get<Engine::CanvasGroup>();
    if (!toolTipGroup) toolTipGroup = rootToolTip->Add<Engine::CanvasGroup>();
    rootToolTip->SetActive(false);
    toolTipPanel->SetActive(false);
    toolTipItemPanel->SetActive(false);
    unavailablePanel->SetActive(false);
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        const std::weak_ptr weak(Self<ToolTipController>());
        pressConnection = ui->PointerPressed().Connect([weak](glm::vec2 point) {
            if (const auto self = weak.lock(); self && !self->IsDestroyed())
                self->OnTouchBegin(point);
        });
        releaseConnection = ui->PointerReleased().Connect([weak](glm::vec2) {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnTouchEnd();
        });
        cancelConnection = ui->PointerCancelled().Connect([weak] {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnTouchEnd();
        });
    }
}

void ToolTipController::OnTouchBegin(glm::vec2 screenPoint) {
    holdingTime = 0;
    isStartTouching = true;
    touchPosition = screenPoint;
    // The press selects a marked control only if it lands on one (its ToolTip says so next).
    selected.reset();
}

void ToolTipController::OnTouchEnd() {
    // Stops only the timer. A tooltip already open stays up after the finger lifts, until the
    // dismiss area, the back key or CloseToolTip closes it.
    isStartTouching = false;
}

void ToolTipController::Select(const ToolTip& tip) {
    // Kept weakly, so a control freed during the hold leads to no tooltip instead of a dangling
    // pointer.
    selected = std::static_pointer_cast<const ToolTip>(tip.shared_from_this());
}

void ToolTipController::Update() {
    if (!isStartTouching) return;
    const auto* loop = Engine::Loop::TryCurrent();
    const double step = loop ? loop->FixedStepMs() : Engine::Loop::kDefaultFixedStepMs;
    holdingTime += static_cast<float>(step / 1000.0);
    // Reaching the limit is not enough: with steps of 62.5 ms and the default 0.5 s, the eighth
    // step gives exactly 0.5 and the ninth opens the tooltip.
    if (holdingTime <= thresHoldTime) return;
    // One press opens at most one tooltip.
    isStartTouching = false;
    holdingTime = 0;
    ActiveHold();
}

void ToolTipController::ActiveHold() {
    const auto tip = selected.lock();
    // A hold on an unmarked, hidden or disabled control ends here quietly; the timer has already
    // stopped, so another try needs a new press.
    if (!tip || tip->IsDestroyed() || !tip->IsActiveAndEnabled() || tip->LocalizedKey.empty())
        return;
    NextOrder();
    toolTipText->SetText(ScreenTexts::Tr(tip->LocalizedKey));
    ShowOnly(*toolTipPanel.Ptr());
    StartRoutine(AlignPanel(this, toolTipPanel.Ptr().get(), ++run));
}

void ToolTipController::NextOrder() {
    const auto* manager = SceneManager::TryInstance();
    // Read anew at each opening because screens may have raised the top order since: a top of 7
    // gives 8, and no manager gives 1.
    tooltipCanvas->SetSortOrder((manager ? manager->GetTopOrder() : 0) + 1);
}

void ToolTipController::ShowOnly(Engine::Node& panel) {
    rootToolTip->SetActive(true);
    toolTipPanel->SetActive(&panel == toolTipPanel.Ptr().get());
    toolTipItemPanel->SetActive(&panel == toolTipItemPanel.Ptr().get());
    if (tooltipArtifact) tooltipArtifact->SetActive(&panel == tooltipArtifact.get());
}

void ToolTipController::ShowToolTipMessage(std::string message) {
    NextOrder();
    toolTipText->SetText(std::move(message));
    ShowOnly(*toolTipPanel.Ptr());
    StartRoutine(AlignPanel(this, toolTipPanel.Ptr().get(), ++run));
}

void ToolTipController::ShowToolTipMessageAt(std::string message, glm::vec2 screenPoint) {
    touchPosition = screenPoint;
    ShowToolTipMessage(std::move(message));
}

// Places the panel over two frames while alpha 0 keeps it invisible, so that its new content is
// laid out first. The pivot equals the point's share of the screen: on 1080 by 1920 a press at
// (810, 480) gives (0.75, 0.25), so three quarters of the width lie left of the point and the
// panel leans toward the roomier side.
Engine::Task<> ToolTipController::AlignPanel(ToolTipController* self, Engine::Node* panel,
                                             std::uint64_t run) {
    const auto group = self->toolTipGroup;
    group->alpha = 0;
    co_await Engine::NextFrame();
    // A newer opening or a close has raised the member `run`; leaving here keeps this stale pass
    // from moving or revealing a panel.
    if (run != self->run) co_return;
    auto* ui = Engine::UiSystem::TryCurrent();
    if (ui) ui->ForceLayout(*panel);
    co_await Engine::NextFrame();
    if (run != self->run) co_return;
    // No wait follows, so the new position is set before a frame can draw the panel visible.
    group->alpha = 1;
    const glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : glm::vec2(1080, 1920);
    const glm::vec2 pivot = glm::clamp(self->touchPosition / screen, glm::vec2(0), glm::vec2(1));
    const auto rect = panel->Get<Engine::RectTransform>();
    const float scale = self->tooltipCanvas->ScaleFactor();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot(pivot);
    // Turns screen pixels into canvas units: at scale 2 a press at x 810 becomes 405. The lower
    // bound prevents a division by zero.
    rect->SetAnchoredPosition(self->touchPosition / std::max(scale, 0.0001f));
}

void ToolTipController::ShowTooltipItem(std::string rewardString, bool available) {
    ShowTooltipItem(Utilities::ParseStringToListItem(rewardString), available);
}

void ToolTipController::ShowTooltipItem(const std::vector<Item>& itemList, bool available,
                                        std::function<void()> cbClose) {
    std::vector<std::string> ids;
    std::vector<float> counts;
    for (const Item& item : itemList) {
        ids.push_back(item.itemId);
        // Cuts toward zero, so 3.9 is passed on as 3.
        counts.push_back(std::trunc(item.number));
    }
    ShowTooltipItem(std::move(ids), std::move(counts), available, std::move(cbClose));
}

void ToolTipController::ShowTooltipItem(std::vector<std::string> itemIds,
                                        std::vector<float> itemCounts, bool available,
                                        std::function<void()> cbClose) {
    NextOrder();
    onClose = std::move(cbClose);
    ShowOnly(*toolTipItemPanel.Ptr());
    if (!itemCellFactory.make || !itemCellFactory.fill) {
        LogWarning(Engine::LogChannel::Ui, "the item tooltip has no item cells to show");
    } else {
        // Cells are made only when the row is too short: after a tooltip of five items, one of two
        // reuses cells 0 and 1 and hides the rest, and a later one of six makes a single new cell.
        for (std::size_t j = 0; j < itemIds.size(); ++j) {
            if (listItems.size() == j) {
                auto cell = itemCellFactory.make();
                itemRow->AddChild(cell);
                listItems.push_back(cell);
            }
            listItems[j]->SetActive(true);
            itemCellFactory.fill(*listItems[j], itemIds[j],
                                 j < itemCounts.size() ? itemCounts[j] : 0);
        }
    }
    for (std::size_t j = itemIds.size(); j < listItems.size(); ++j) listItems[j]->SetActive(false);
    unavailablePanel->SetActive(!available);
    StartRoutine(AlignPanel(this, toolTipItemPanel.Ptr().get(), ++run));
}

void ToolTipController::ShowToolTipArtifact(std::string artifactId, int level) {
    // Checked before anything changes, so a tooltip already on screen stays as it was.
    if (!artifactPanelFactory.make || !artifactPanelFactory.show) {
        LogWarning(Engine::LogChannel::Ui, "the artifact tooltip has no panel to show");
        return;
    }
    NextOrder();
    if (!tooltipArtifact) {
        tooltipArtifact = artifactPanelFactory.make();
        rootToolTip->AddChild(tooltipArtifact);
    }
    ShowOnly(*tooltipArtifact);
    artifactPanelFactory.show(*tooltipArtifact, artifactId, level);
    StartRoutine(AlignPanel(this, tooltipArtifact.get(), ++run));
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
    toolTipItemPanel->SetActive(false);
    if (tooltipArtifact) tooltipArtifact->SetActive(false);
    if (onClose) {
        // The callback is moved out and the member cleared before the call, so it may open another
        // tooltip with a callback of its own without losing it, and closing again inside it cannot
        // run it twice.
        auto close = std::move(onClose);
        onClose = nullptr;
        close();
    }
}

std::uint32_t ToolTip::PointerEvents() const {
    return Engine::PointerDownEvent;
}

void ToolTip::OnPointerDown(const Engine::PointerEvent&) {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (auto* tooltip = ToolTipController::TryInstance()) tooltip->Select(*this);
}

}  // namespace Velkar
