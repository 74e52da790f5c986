/*
 * Runs a button's state, look and click. Pointer events and SetInteractable change the flags of
 * Selectable, and RefreshState calls OnStateChanged when the resulting state differs from the one
 * shown. Button then applies that state to its node's panel, group and scale. The caption lives in
 * a child node named "label", which SetStyle restyles if it exists and GetLabel creates on first
 * use.
 */
#include "engine/ui/controls/button.h"

#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar::Engine {

// Overrides the given style so that a caption stays free of wrapping and shrinks to fit.
TextStyle ButtonLabelStyle(TextStyle text) {
    text.wrap = false;
    text.bestFit = true;
    return text;
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Dropped here so that a button disabled while held doesn't come back pressed.
    if (!value) pressed = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable && GetNode() && GroupsAllowInteraction(*GetNode());
}

ControlState Selectable::State() const {
    if (!IsInteractable()) return ControlState::Disabled;
    return pressed ? ControlState::Pressed : ControlState::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed = true;
    RefreshState();
}

// Doesn't ask whether the control is interactable, so a press ends even if it was disabled
// meanwhile.
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed = false;
    RefreshState();
}

void Selectable::RefreshState() {
    const ControlState state = State();
    // shownOnce lets the first call through even when the state equals the initial value of
    // `shown`.
    if (shownOnce && state == shown) return;
    shown = state;
    shownOnce = true;
    OnStateChanged();
}

void Button::SetStyle(const std::string& name) {
    const UiSystem* ui = UiSystem::TryCurrent();
    const Theme& theme = ui ? ui->GetTheme() : *Theme::BuiltIn();
    SetStyle(theme.Button(name), name);
}

void Button::SetStyle(const ButtonStyle& value, std::string name) {
    style = value;
    styleName = std::move(name);
    styled = true;
    sound = style.sound;
    if (Node* node = GetNode()) {
        if (!node->Get<Panel>()) node->Add<Panel>();
        if (const auto label = node->Find("label")) {
            if (const auto text = label->Get<Label>()) text->SetStyle(ButtonLabelStyle(style.text));
        }
    }
    // Called directly because the state may be unchanged while the panels are new; RefreshState
    // would then skip it.
    OnStateChanged();
}

Label& Button::GetLabel() {
    Node* node = GetNode();
    // SetText and SetTextKey come through here, so they too need the button to be on a node.
    if (!node) throw std::logic_error("a button without a node has no label");
    auto child = node->Find("label");
    if (!child) {
        child = node->AddChild(MakeUiNode("label"));
        child->Get<RectTransform>()->Stretch(16, 0, 16, 0);
    }
    auto label = child->Get<Label>();
    if (!label) {
        label = child->Add<Label>();
        label->raycastTarget = false;
        TextStyle text = ButtonLabelStyle(style.text);
        // Without a style the caption is centred; a later SetStyle replaces this.
        if (!styled) {
            text.align = HorizontalAlign::Centre;
            text.verticalAlign = VerticalAlign::Middle;
        }
        label->SetStyle(text);
    }
    return *label;
}

void Button::SetText(std::string text) {
    GetLabel().SetText(std::move(text));
}

void Button::SetTextKey(std::string key) {
    GetLabel().SetTextKey(std::move(key));
}

UiImage* Button::Icon() const {
    const auto child = GetNode() ? GetNode()->Find("icon") : nullptr;
    return child ? child->Get<UiImage>().get() : nullptr;
}

std::uint32_t Button::PointerEvents() const {
    return Selectable::PointerEvents() | PointerClickEvent;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (const UiSystem* ui = UiSystem::TryCurrent()) ui->PlaySound(sound);
    // A copy: the handler may replace onClick or destroy the button.
    const auto handler = onClick;
    if (handler) handler();
}

void Button::OnStateChanged() {
    Node* node = GetNode();
    if (!node) return;
    const ControlState state = State();
    if (styled) {
        if (const auto panel = node->Get<Panel>()) {
            panel->style = state == ControlState::Disabled  ? style.panels.disabled
                           : state == ControlState::Pressed ? style.panels.pressed
                                                            : style.panels.normal;
        }
    }
    if (const auto group = node->Get<CanvasGroup>())
        group->greyed = state == ControlState::Disabled;
    const auto rect = node->Get<RectTransform>();
    // Scaling about any other pivot would shift the button sideways or up and down as it is
    // pressed.
    if (rect && rect->Pivot() == glm::vec2(0.5f)) {
        const float scale = state == ControlState::Pressed ? style.pressedScale : 1.0f;
        node->SetLocalScale({scale, scale, 1});
    }
}

void Button::OnObjectDestroyed() {
    // Frees what the handler captured as soon as the object is destroyed.
    onClick = nullptr;
    Selectable::OnObjectDestroyed();
}

}  // namespace Velkar::Engine
