// The ear of a scene: the object sound is heard from. One listener is enabled at a time; the
// sound service switches between its own and one a scene brings (a camera of its own).
#pragma once

#include "engine/scene/component.h"

namespace Velkar::Engine {

class AudioListener : public Component {
public:
    VELKAR_CLONE(AudioListener)
};

}  // namespace Velkar::Engine
