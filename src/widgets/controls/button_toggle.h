// A button with a selected look: tab-like choices where one of several is marked.
#pragma once

#include "engine/scene/binding.h"
#include "engine/scene/component.h"

namespace Velkar {

class ButtonToggle : public Engine::Component {
public:
    VELKAR_CLONE(ButtonToggle)

    // Selected look off.
    void Init() { SelectButton(false); }
    void SelectButton(bool selected) { objectSelect->SetActive(selected); }
    bool IsSelected() const { return objectSelect->ActiveSelf(); }

private:
    VELKAR_BIND(Engine::Node, objectSelect);
};

}  // namespace Velkar
