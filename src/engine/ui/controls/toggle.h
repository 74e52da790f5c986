// A toggle: a themed box with a check mark and a label, on or off; in a group, one of many.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/selectable.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {

class Label;
class ToggleGroup;

// Its node's panel is the box; child "check" shows while on; child "label" is the text.
class Toggle : public Selectable {
public:
    VELKAR_CLONE(Toggle)
    Toggle() = default;

    std::function<void(bool)> onValueChanged;

    bool IsOn() const { return isOn; }
    // Calls onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void SetGroup(std::shared_ptr<ToggleGroup> group);
    const std::shared_ptr<ToggleGroup>& Group() const { return group; }

    void SetStyle(const ToggleStyle& style);
    std::string sound = "click";

    std::uint32_t PointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnStateChanged() override;
    void OnCloned(const CloneMap& map) override;
    void OnObjectDestroyed() override;

private:
    void Apply(bool value, bool notify);
    void ShowValue();

    bool isOn = false;
    std::shared_ptr<ToggleGroup> group;
    ToggleStyle style;
    bool styled = false;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
public:
    VELKAR_CLONE(ToggleGroup)
    ToggleGroup() = default;

    bool allowSwitchOff = false;

    // The toggle that is on, or null.
    std::shared_ptr<Toggle> ActiveToggle() const;
    std::vector<std::shared_ptr<Toggle>> Toggles() const;

private:
    friend class Toggle;
    void Add(const std::shared_ptr<Toggle>& toggle);
    void Remove(const Toggle* toggle);
    void TurnedOn(const Toggle* toggle);

    std::vector<std::weak_ptr<Toggle>> toggles;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Toggle;
using Engine::ToggleGroup;
}  // namespace Velkar
