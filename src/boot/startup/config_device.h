// Runs with the first scene: logs the device's memory and sets the rendering quality.
#pragma once

#include "engine/scene/component.h"

namespace Velkar {

class ConfigDevice : public Engine::Component {
public:
    static constexpr int kQualityLevel = 0;

protected:
    void OnAwake() override;
};

}  // namespace Velkar
