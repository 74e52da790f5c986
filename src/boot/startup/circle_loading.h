// A spinner: turns its image half a turn a second, without end, while it is shown.
#pragma once

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Velkar {

class CircleLoading : public Engine::Component {
public:
    VELKAR_CLONE(CircleLoading)
    static constexpr float kDegreesPerSecond = 180.0f;

    // The image's turn about the view axis, in degrees: negative, growing in size with time.
    float Angle() const { return angle; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    VELKAR_BIND(Engine::Node, imgCircle);
    float angle = 0;
};

}  // namespace Velkar
