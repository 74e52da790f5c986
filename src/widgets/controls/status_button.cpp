/*
 * Dresses a button according to a status looked up in configs. OnAwake wires the button once to a
 * handler that reads onClick at press time, so Init and SetOnClick can swap the action without
 * wiring it again. Init finds the config, applies its look to the button and then stores the
 * action and status.
 */
#include "widgets/controls/status_button.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"

namespace Velkar {

std::string_view StatusButton::StatusName(Status status) {
    switch (status) {
        case Status::Status1:
            return "Status1";
        case Status::Status2:
            return "Status2";
        case Status::Status3:
            return "Status3";
    }
    // Reached by a value outside the three enumerators, for example one cast from an integer.
    return "Status1";
}

std::vector<StatusButton::Config> StatusButton::ClaimConfigs() {
    return {{.status = CantActive,
             .text = "STRING_CLAIM",
             .interactable = false,
             .background = "secondary"},
            {.status = CanActive, .text = "STRING_CLAIM", .background = "primary"},
            {.status = Activated,
             .text = "STRING_CLAIMED",
             .interactable = false,
             .background = "secondary"}};
}

Engine::Button& StatusButton::GetButton() const {
    const auto button = GetNode() ? GetNode()->Get<Engine::Button>() : nullptr;
    // The button is required: callers get a reference and do no null check of their own.
    if (!button) throw std::logic_error("a status button needs a button on its node");
    return *button;
}

void StatusButton::OnAwake() {
    // The handler holds a weak pointer, so the button does not keep this component alive, and a
    // press after its destruction does nothing.
    GetButton().onClick = [weak = std::weak_ptr(Self<StatusButton>())] {
        const auto self = weak.lock();
        if (self && !self->IsDestroyed() && self->onClick) self->onClick();
    };
}

void StatusButton::Init(Status status, std::function<void()> action) {
    // The lookup comes before any change, so a missing status throws with the old look, action and
    // status intact.
    const auto found = std::ranges::find(configs, status, &Config::status);
    if (found == configs.end()) {
        throw std::out_of_range(fmt::format("Config {} not found", StatusName(status)));
    }
    const Config& config = *found;
    // Every Init hides the dot; a caller that wants it shown calls RedDot(true) afterwards.
    RedDot(false);
    Engine::Button& button = GetButton();
    if (!config.background.empty()) button.SetStyle(config.background);
    if (config.isNotLocalization) {
        button.SetText(config.text);
    } else {
        button.SetTextKey(config.text);
    }
    button.SetInteractable(config.interactable);
    if (config.applyColor) button.GetLabel().SetTextColour(config.colorText);
    if (config.applyBackgroundColor) {
        if (const auto panel = GetNode()->Get<Engine::Panel>())
            panel->colour = config.colorBackground;
    }
    // An empty action is allowed: the press handler tests onClick before calling it.
    onClick = std::move(action);
    current = status;
}

void StatusButton::RedDot(bool shown) {
    if (const auto dot = GetNode() ? GetNode()->FindDeep("redot") : nullptr) dot->SetActive(shown);
}

}  // namespace Velkar
