/*
 * Opens and closes a drop-down's option list and switches a row of tabs with their pages. Both
 * controls send a choice through their own Apply, which clamps the index, stores it, refreshes
 * what is shown and only then calls the change handler, if the index changed and notification was
 * asked for. The open list lives in two overlay nodes under the root canvas, not under the
 * control, so the control has to take them down itself when it is disabled or destroyed. Tabs
 * finds its tabs among its node's active children at each use and keeps only weak references to
 * the pages.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/ui/layout/layout_group.h"

namespace Velkar::Engine {
namespace {

const Theme& CurrentTheme() {
    const UiSystem* ui = UiSystem::TryCurrent();
    return ui ? ui->GetTheme() : *Theme::BuiltIn();
}

// The node of the root canvas above `node`.
Node* RootCanvasNode(Node* node) {
    // Climbs as long as the nodes have a RectTransform and remembers the last Canvas met, so
    // nested canvases give way to the outermost one. Null means no canvas was found, and Open then
    // does nothing.
    Node* root = nullptr;
    for (Node* n = node; n && n->Get<RectTransform>(); n = n->Parent()) {
        if (n->Get<Canvas>()) root = n;
    }
    return root;
}

// A layer of its own, sorted above whatever is open.
std::shared_ptr<Node> OverlayNode(std::string name, int order) {
    auto node = MakeUiNode(std::move(name));
    auto canvas = node->Add<Canvas>();
    // The list goes under the root canvas but must sort by its own order, above the controls
    // already there.
    canvas->SetOverrideSorting(true);
    canvas->SetSortOrder(order);
    return node;
}

constexpr int listPadding = 8;

}  // namespace

// Dropdown

void Dropdown::SetOptions(std::vector<std::string> texts) {
    // An open list was built from the old texts, so it is closed rather than patched. Apply then
    // fits the old index to the new options without notifying: index 4 becomes 2 when three
    // options remain, and 0 when there are none.
    options = std::move(texts);
    if (IsOpen()) Close();
    Apply(value, false);
}

void Dropdown::SetValue(int index) {
    Apply(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Apply(index, false);
}

void Dropdown::Apply(int index, bool notify) {
    const int next = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    const bool changed = next != value;
    value = next;
    ShowValue();
    if (changed && notify && onValueChanged) {
        // The handler runs from a copy, because it may replace onValueChanged or destroy this
        // control, which clears the member during the call.
        const auto handler = onValueChanged;
        handler(value);
    }
}

void Dropdown::ShowValue() {
    const auto label = GetNode() ? GetNode()->Find("label") : nullptr;
    if (const auto l = label ? label->Get<Label>() : nullptr) {
        // Apply stores the clamped index before calling this, so the index is in range whenever
        // there are options.
        l->SetText(options.empty() ? std::string() : options[value]);
    }
}

std::uint32_t Dropdown::PointerEvents() const {
    return Selectable::PointerEvents() | PointerClickEvent;
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (const UiSystem* ui = UiSystem::TryCurrent()) ui->PlaySound(sound);
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::Open() {
    if (IsOpen() || !IsInteractable() || options.empty()) return;
    Node* root = RootCanvasNode(GetNode());
    UiSystem* ui = UiSystem::TryCurrent();
    if (!root || !ui) return;
    // Read before either overlay exists: with 10 as the highest order in use, the blocker gets 11
    // and the list 12, so option taps reach the list and the rest fall on the blocker.
    const int order = ui->HighestSortOrder() + 1;
    // The overlay nodes hang under the root canvas, so their callbacks hold the control weakly:
    // they neither keep it alive nor touch it once it is gone.
    const std::weak_ptr<Dropdown> weak = Self<Dropdown>();

    blocker = OverlayNode("dropdownBlocker", order);
    blocker->Get<RectTransform>()->Stretch();
    // Fully transparent: the panel is there to catch taps over the whole canvas, not to be seen.
    blocker->Add<Panel>()->colour = glm::vec4(0);
    blocker->Add<PointerHandlers>()->onClick = [weak](const PointerEvent&) {
        if (const auto self = weak.lock()) self->Close();
    };
    root->AddChild(blocker);

    const Theme& theme = CurrentTheme();
    list = OverlayNode("dropdownList", order + 1);
    auto panel = list->Add<Panel>();
    if (const auto* style = theme.Panels().Find(listPanel)) panel->style = *style;
    auto column = list->Add<LinearLayout>(1);
    column->padding = Padding::All(listPadding);
    column->expandCross = true;
    const Rect own = GetNode()->Get<RectTransform>()->WorldRect();
    const float height = options.size() * itemHeight + 2 * listPadding;
    auto rect = list->Get<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    // Below the control, or above it when the screen ends first.
    const bool above = own.y - height - listPadding < 0;
    // Y grows upwards. Three options of 96 make a list 304 high; with the control's bottom edge at
    // 300, 300 - 304 - 8 is below 0, so the list's bottom edge is pinned 8 above the control. With
    // the edge at 400 the list's top is pinned at 392 instead.
    rect->SetPivot({0, above ? 0.0f : 1.0f});
    rect->SetAnchoredPosition({own.x, above ? own.Top() + listPadding : own.y - listPadding});
    rect->SetSizeDelta({own.width, height});
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto item =
            list->AddChild(MakeUiNode("option" + std::to_string(i), {own.width, itemHeight}));
        item->Add<Panel>();
        auto button = item->Add<Button>();
        if (theme.Buttons().Find(itemButton))
            button->SetStyle(theme.Button(itemButton), itemButton);
        // Starts from the label style the button already has, so it must follow SetStyle; just the
        // alignment differs.
        TextStyle text = button->GetLabel().Style();
        text.align = HorizontalAlign::Left;
        button->GetLabel().SetStyle(text);
        button->GetLabel().SetText(options[i]);
        button->sound = sound;
        if (int(i) == value) {
            if (const auto* on = theme.Panels().Find("dropdownItemOn"))
                item->Get<Panel>()->style = *on;
        }
        const int index = static_cast<int>(i);
        button->onClick = [weak, index] {
            if (const auto self = weak.lock()) {
                // Closing first means an onValueChanged handler already sees IsOpen() as false.
                self->Close();
                self->SetValue(index);
            }
        };
    }
    root->AddChild(list);
}

void Dropdown::Close() {
    // Does nothing when already closed, so SetOptions, OnDisable and OnObjectDestroyed can call it
    // freely. Node pointers from OptionNodes must not be used after this.
    if (list) list->Destroy();
    if (blocker) blocker->Destroy();
    list.reset();
    blocker.reset();
}

std::vector<Node*> Dropdown::OptionNodes() const {
    std::vector<Node*> nodes;
    if (!list) return nodes;
    for (const auto& child : list->Children()) nodes.push_back(child.get());
    return nodes;
}

void Dropdown::OnDisable() {
    Close();
}

void Dropdown::OnStateChanged() {
    if (!GetNode()) return;
    if (const auto group = GetNode()->Get<CanvasGroup>()) {
        group->greyed = State() == ControlState::Disabled;
    }
}

void Dropdown::OnObjectDestroyed() {
    onValueChanged = nullptr;
    Close();
    Selectable::OnObjectDestroyed();
}

// Tabs

std::uint32_t Tab::PointerEvents() const {
    return Selectable::PointerEvents() | PointerClickEvent;
}

void Tab::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || !GetNode() || !GetNode()->Parent()) return;
    const auto tabs = GetNode()->Parent()->Get<Tabs>();
    if (!tabs) return;
    // The index is the tab's place among the active tabs, the same count that Select and Show use.
    const auto list = tabs->TabList();
    const auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end()) return;
    const int index = static_cast<int>(found - list.begin());
    // Tapping the selected tab plays no sound and changes nothing; it only raises onTabReselected.
    if (index == tabs->Selected()) {
        if (tabs->onTabReselected) {
            const auto handler = tabs->onTabReselected;
            handler(index);
        }
        return;
    }
    if (const UiSystem* ui = UiSystem::TryCurrent()) ui->PlaySound(tabs->sound);
    tabs->Select(index);
}

void Tab::OnStateChanged() {
    if (!GetNode()) return;
    if (const auto group = GetNode()->Get<CanvasGroup>()) {
        group->greyed = State() == ControlState::Disabled;
    }
}

void Tab::Show(bool value, const TabStyle* style) {
    // The flag is kept even without a style, so an unstyled strip still tracks its selection while
    // the look of its tabs is left alone.
    selected = value;
    if (!style || !GetNode()) return;
    if (const auto panel = GetNode()->Get<Panel>()) panel->style = value ? style->on : style->off;
    const auto label = GetNode()->Find("label");
    if (const auto l = label ? label->Get<Label>() : nullptr) {
        l->SetStyle(ButtonLabelStyle(value ? style->textOn : style->textOff));
    }
}

std::vector<Tab*> Tabs::TabList() const {
    std::vector<Tab*> found;
    if (!GetNode()) return found;
    for (const auto& child : GetNode()->Children()) {
        // Hidden tabs take no index: with the second of three tabs inactive, the third one has
        // index 1.
        if (!child->ActiveSelf()) continue;
        if (const auto tab = child->Get<Tab>()) found.push_back(tab.get());
    }
    return found;
}

void Tabs::Select(int index) {
    Apply(index, true);
}

void Tabs::SelectWithoutNotify(int index) {
    Apply(index, false);
}

void Tabs::Apply(int index, bool notify) {
    const int count = static_cast<int>(TabList().size());
    const int next = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    const bool changed = next != selected;
    selected = next;
    // Runs even when the index is unchanged, so selecting the same tab again refreshes tabs and
    // pages. It also comes before the handler, which therefore finds the new page already active.
    Show();
    if (changed && notify && onTabChanged) {
        const auto handler = onTabChanged;
        handler(selected);
    }
}

void Tabs::SetPages(std::vector<std::shared_ptr<Node>> nodes) {
    pages.assign(nodes.begin(), nodes.end());
    Show();
}

void Tabs::SetStyle(const TabStyle& value) {
    style = value;
    // From here on Show passes the style to the tabs. The style's sound replaces the current one,
    // so a custom sound has to be set after this call.
    styled = true;
    sound = style.sound;
    Show();
}

void Tabs::Show() {
    const auto list = TabList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->Show(int(i) == selected, styled ? &style : nullptr);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Pages belong to others; one that has been destroyed is skipped but keeps its place, so
        // the later pages keep their index.
        if (const auto page = pages[i].lock()) page->SetActive(int(i) == selected);
    }
}

void Tabs::OnObjectDestroyed() {
    onTabChanged = nullptr;
    Component::OnObjectDestroyed();
}

}  // namespace Velkar::Engine
