// The whole-run confirmation overlay: a confirm/cancel panel, or the same over a scrolling grid
// of items, above every screen and outside the screen stack. It answers which button was
// pressed: 1 confirmed, 2 cancelled.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Engine {
class GridLayout;
}  // namespace Velkar::Engine

namespace Velkar {

struct Item;

class WarningPanel : public Engine::Component {
public:
    VELKAR_CLONE(WarningPanel)
    static constexpr int kConfirmed = 1;
    static constexpr int kCancelled = 2;

    // Shows the panel and ends with the player's answer; its owner hides it.
    Engine::Task<int> Show(std::string title, std::string body, std::string confirm,
                           std::string cancel, bool useConfirm, bool useCancel);
    void OnTapConfirm();
    void OnTapCancel();
    int InitState() const { return initState; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, bodyText);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, cancelButton);
    int initState = -1;
};

class WarningPanelWithScroll : public WarningPanel {
public:
    VELKAR_CLONE(WarningPanelWithScroll)
    // Fewer than this many items sit centred in one row without scrolling.
    static constexpr std::size_t kScrollFrom = 4;

    Engine::Task<int> Show(std::string title, std::string body, std::string confirm,
                           std::string cancel, std::vector<Engine::Ref<Item>> items);
    const std::vector<std::shared_ptr<AllItemView>>& Cells() const { return rewardItemPool; }
    bool Scrolls() const;
    // The grid of the scroll view's content.
    Engine::GridLayout& GridLayoutGroup() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::ScrollView, scrollRect);
    std::vector<std::shared_ptr<AllItemView>> rewardItemPool;
};

class OverlayPopup : public Engine::Component {
public:
    static constexpr std::string_view kLayout = "widgets/overlay_popup";
    // Above the screens and tooltips, below the message box.
    static constexpr int kSortOrder = 19500;

    // The single instance; made on first use and kept through scene loads.
    static OverlayPopup& Instance();
    static OverlayPopup* TryInstance();
    ~OverlayPopup() override;

    // 1 confirmed, 2 cancelled. With `localize` the four texts are text keys. With items (also
    // an empty list) the scrolling panel shows them.
    Engine::Task<int> Show(std::string title, std::string body, std::string confirm,
                           std::string titleCancel, bool localize,
                           std::optional<std::vector<Engine::Ref<Item>>> items = std::nullopt);
    WarningPanel& Panel() { return *warningPanel; }
    WarningPanelWithScroll& PanelWithScroll() { return *warningPanelWithScroll; }
    bool IsShowing() const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Node, root);
    VELKAR_BIND(WarningPanel, warningPanel);
    VELKAR_BIND(WarningPanelWithScroll, warningPanelWithScroll);
};

}  // namespace Velkar
