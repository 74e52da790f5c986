// The hold tooltip: a panel at the point of the last press, above every screen, showing a text,
// item cells or an artifact; and ToolTip, the marker whose control opens it when held.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

struct Item;

class ToolTip;

class ToolTipController : public Engine::Component {
public:
    static constexpr std::string_view kLayout = "screens/tool_tip";
    static constexpr float kDefaultThresholdSeconds = 0.5f;

    static ToolTipController& Create(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes);
    static ToolTipController& Instance();
    static ToolTipController* TryInstance();
    ~ToolTipController() override;

    // Shows `message` as it is, at the last press (screen pixels, y up).
    void ShowToolTipMessage(std::string message);
    void ShowToolTipMessageAt(std::string message, glm::vec2 screenPoint);
    // Closes a shown tooltip and answers true (the back key is used up).
    bool CheckKeyBack();
    void CloseToolTip() { OnToolTipCancel(); }
    void OnToolTipCancel();
    bool IsShowing() const { return rootToolTip->ActiveSelf(); }

    // The item tooltip: one item cell per id ("id-amount;id-amount" in the text form), with a
    // mark over them when they are not available. `cbClose` runs once when it closes.
    void ShowTooltipItem(std::string rewardString, bool available);
    void ShowTooltipItem(const std::vector<Item>& itemList, bool available,
                         std::function<void()> cbClose = {});
    void ShowTooltipItem(std::vector<std::string> itemIds, std::vector<float> itemCounts,
                         bool available, std::function<void()> cbClose = {});
    // The cells made so far (they are kept and reused) and the unavailable mark.
    const std::vector<std::shared_ptr<Engine::Node>>& ItemCells() const { return listItems; }
    bool IsUnavailableShown() const { return unavailablePanel->ActiveSelf(); }

    // The item cells are the widget kit's: it binds how one is made and filled.
    struct ItemCellFactory {
        std::function<std::shared_ptr<Engine::Node>()> make;
        std::function<void(Engine::Node& cell, const std::string& itemId, float amount)> fill;
    };
    static inline ItemCellFactory itemCellFactory;
    // The artifact tooltip: its name, picture, stats and passive skills at a level. The panel is
    // the equipment feature's: it binds how the panel is made (once) and filled.
    void ShowToolTipArtifact(std::string artifactId, int level);
    struct ArtifactPanelFactory {
        std::function<std::shared_ptr<Engine::Node>()> make;
        std::function<void(Engine::Node& panel, const std::string& artifactId, int level)> show;
    };
    static inline ArtifactPanelFactory artifactPanelFactory;
    Engine::Node* ArtifactPanel() const { return tooltipArtifact.get(); }

    // Hold detection. Every press starts timing (and moves the point where the next tooltip
    // opens); each frame adds one fixed step, so a hold lasts as many frames at any frame rate.
    // Past `thresHoldTime` seconds the marked control the press selected shows its text. The
    // UI's presses drive these; tests and tools may call them by hand.
    void OnTouchBegin(glm::vec2 screenPoint);
    void OnTouchEnd();
    bool IsStartTouching() const { return isStartTouching; }
    float HoldingTime() const { return holdingTime; }
    glm::vec2 TouchPosition() const { return touchPosition; }
    // A pressed ToolTip becomes the selected control whose text a hold shows.
    void Select(const ToolTip& tip);
    float thresHoldTime = kDefaultThresholdSeconds;
    // Run once when the tooltip next closes.
    std::function<void()> onClose;

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Node, rootToolTip);
    VELKAR_BIND(Engine::Node, toolTipPanel);
    VELKAR_BIND(Label, toolTipText);
    VELKAR_BIND(Engine::Node, dismiss);
    VELKAR_BIND(Engine::Node, toolTipItemPanel);
    VELKAR_BIND(Engine::Node, itemRow);
    VELKAR_BIND(Engine::Node, unavailablePanel);
    std::vector<std::shared_ptr<Engine::Node>> listItems;
    std::shared_ptr<Engine::Node> tooltipArtifact;
    // Sorted above every screen at each opening.
    std::shared_ptr<Engine::Canvas> tooltipCanvas;
    // Fades the panels in once they are laid out.
    std::shared_ptr<Engine::CanvasGroup> toolTipGroup;

    void ActiveHold();
    void NextOrder();
    // Shows the root with this one of the three panels: a tooltip never shows another's card.
    void ShowOnly(Engine::Node& panel);
    static Engine::Task<> AlignPanel(ToolTipController* self, Engine::Node* panel,
                                     std::uint64_t run);
    std::uint64_t run = 0;
    bool isStartTouching = false;
    float holdingTime = 0;
    glm::vec2 touchPosition{540, 960};
    std::weak_ptr<const ToolTip> selected;
    Engine::Connection pressConnection;
    Engine::Connection releaseConnection;
    Engine::Connection cancelConnection;
};

// Marks a control whose hold shows the translation of LocalizedKey: pressing it selects it for
// the hold tooltip.
class ToolTip : public Engine::Component, public Engine::PointerTarget {
public:
    VELKAR_CLONE(ToolTip)
    std::string LocalizedKey;
    // The short description of a currency or item.
    void SetKeyForItem(std::string_view itemId) {
        LocalizedKey = "TOOLTIP_FLOAT_" + std::string(itemId);
    }

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
};

}  // namespace Velkar
