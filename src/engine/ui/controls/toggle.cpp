/*
 * Keeps an on/off state, shows it through a check mark and a box style, and lets a group hold one
 * toggle on at a time. Clicks and code both reach Apply, which stores the state, has the group
 * turn the others off, redraws and then notifies. A toggle owns its group through a shared pointer
 * while the group holds its toggles weakly, so the two do not keep each other alive.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"

namespace Velkar::Engine {

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::Apply(bool value, bool notify) {
    if (value == isOn) return;
    isOn = value;
    // The others go off before this toggle's handler runs, so that handler finds the group
    // settled. Turning off does not call TurnedOn, which ends the recursion.
    if (isOn && group) group->TurnedOn(this);
    ShowValue();
    if (notify && onValueChanged) {
        const auto handler = onValueChanged;
        handler(isOn);
    }
}

void Toggle::SetGroup(std::shared_ptr<ToggleGroup> value) {
    if (group) group->Remove(this);
    group = std::move(value);
    if (group) {
        group->Add(Self<Toggle>());
        // A toggle that joins while on wins over the one that was on in the group.
        if (isOn) group->TurnedOn(this);
    }
}

void Toggle::SetStyle(const ToggleStyle& value) {
    style = value;
    styled = true;
    // Replaces any sound set earlier, so a custom one must be set after the style.
    sound = style.sound;
    ShowValue();
}

std::uint32_t Toggle::PointerEvents() const {
    return Selectable::PointerEvents() | PointerClickEvent;
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    // The last toggle of a group stays on unless the group allows none.
    if (isOn && group && !group->allowSwitchOff) return;
    if (const UiSystem* ui = UiSystem::TryCurrent()) ui->PlaySound(sound);
    SetIsOn(!isOn);
}

void Toggle::OnStateChanged() {
    ShowValue();
    if (GetNode()) {
        if (const auto groupNode = GetNode()->Get<CanvasGroup>()) {
            groupNode->greyed = State() == ControlState::Disabled;
        }
    }
}

void Toggle::ShowValue() {
    Node* node = GetNode();
    if (!node) return;
    if (const auto check = node->FindDeep("check")) check->SetActive(isOn);
    if (!styled) return;
    auto box = node->Find("box");
    // A "box" child takes the style if there is one; otherwise the toggle's own panel does.
    const auto panel = box ? box->Get<Panel>() : node->Get<Panel>();
    if (panel) panel->style = isOn ? style.boxOn : style.box;
}

void Toggle::OnCloned(const CloneMap& map) {
    // A copy joins the copied group, or the original's when the group was not copied.
    map.Remap(group);
    // The group's list does not gain the copy by itself, so it is added here.
    if (group) group->Add(Self<Toggle>());
}

void Toggle::OnObjectDestroyed() {
    onValueChanged = nullptr;
    if (group) group->Remove(this);
    group.reset();
    Selectable::OnObjectDestroyed();
}

std::shared_ptr<Toggle> ToggleGroup::ActiveToggle() const {
    for (const auto& weak : toggles) {
        const auto toggle = weak.lock();
        if (toggle && toggle->IsOn()) return toggle;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Toggle>> ToggleGroup::Toggles() const {
    std::vector<std::shared_ptr<Toggle>> found;
    for (const auto& weak : toggles) {
        if (auto toggle = weak.lock()) found.push_back(std::move(toggle));
    }
    return found;
}

void ToggleGroup::Add(const std::shared_ptr<Toggle>& toggle) {
    // Keeps one entry per toggle; adding it again moves it to the end.
    Remove(toggle.get());
    toggles.push_back(toggle);
}

void ToggleGroup::Remove(const Toggle* toggle) {
    std::erase_if(toggles, [toggle](const auto& weak) {
        const auto held = weak.lock();
        // Entries whose toggle is gone are swept out on the same pass.
        return !held || held.get() == toggle;
    });
}

void ToggleGroup::TurnedOn(const Toggle* toggle) {
    // Loops over a copy holding strong pointers, since SetIsOn runs handlers that may change the
    // group or release a toggle.
    for (const auto& other : Toggles()) {
        if (other.get() != toggle && other->IsOn()) other->SetIsOn(false);
    }
}

}  // namespace Velkar::Engine
