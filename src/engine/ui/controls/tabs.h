// Tabs: a row of tab buttons of which one is chosen, each showing its page.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {

class Node;
class Tabs;

// One tab of a Tabs bar: a panel with a label (child "label") and room for a badge.
class Tab : public Selectable {
public:
    VELKAR_CLONE(Tab)
    Tab() = default;

    std::uint32_t PointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;
    bool IsSelected() const { return selected; }

protected:
    void OnStateChanged() override;

private:
    friend class Tabs;
    void Show(bool selected, const TabStyle* style);
    bool selected = false;
};

// The tabs are the Tab children of its node, in sibling order. Choosing one shows its page
// (when pages are set) and hides the others.
class Tabs : public Component {
public:
    VELKAR_CLONE(Tabs)
    Tabs() = default;

    std::function<void(int)> onTabChanged;
    // A tap on the tab that is already chosen.
    std::function<void(int)> onTabReselected;

    int Selected() const { return selected; }
    // Calls onTabChanged when the choice changes.
    void Select(int index);
    void SelectWithoutNotify(int index);
    std::vector<Tab*> TabList() const;

    // Nodes shown one at a time, by tab index.
    void SetPages(std::vector<std::shared_ptr<Node>> pages);
    void SetStyle(const TabStyle& style);

    std::string sound = "tab";

protected:
    void OnStart() override { Show(); }
    void OnObjectDestroyed() override;

private:
    friend class Tab;
    void Apply(int index, bool notify);
    void Show();

    int selected = 0;
    std::vector<std::weak_ptr<Node>> pages;
    TabStyle style;
    bool styled = false;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Tab;
using Engine::Tabs;
}  // namespace Velkar
