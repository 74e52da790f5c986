// A drop-down: shows the chosen option; a tap opens the list above everything, a tap on an
// option chooses it, a tap elsewhere closes the list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/selectable.h"

namespace Velkar::Engine {

class Node;

class Dropdown : public Selectable {
public:
    VELKAR_CLONE(Dropdown)
    Dropdown() = default;

    std::function<void(int)> onValueChanged;

    // Option texts as shown (translate them first).
    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> texts);
    int Value() const { return value; }
    // Clamped to the options; calls onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return static_cast<bool>(list); }
    void Open();
    void Close();
    // The open list's option nodes, for tests and the driver.
    std::vector<Node*> OptionNodes() const;

    // Theme names used for the list.
    std::string listPanel = "dropdownList";
    std::string itemButton = "plain";
    float itemHeight = 96;
    std::string sound = "click";

    std::uint32_t PointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisable() override;
    void OnStateChanged() override;
    void OnObjectDestroyed() override;

private:
    void Apply(int index, bool notify);
    void ShowValue();

    std::vector<std::string> options;
    int value = 0;
    std::shared_ptr<Node> list;
    std::shared_ptr<Node> blocker;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Dropdown;
}  // namespace Velkar
