// Clips what a node's children draw, and where they can be hit, to the node.
#pragma once

#include "engine/scene/component.h"

namespace Velkar::Engine {

// Rect clips to the rectangle (cheap scissor); Shape clips to the opaque pixels of the node's
// own graphic (a rounded panel, a round portrait) through the stencil.
enum class MaskMode { Rect, Shape };

class Mask : public Component {
public:
    VELKAR_CLONE(Mask)
    Mask() = default;
    explicit Mask(MaskMode mode) : mode(mode) {}

    MaskMode mode = MaskMode::Rect;
    // Whether the node's own graphic is drawn too, or only shapes the mask.
    bool showGraphic = true;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Mask;
using Engine::MaskMode;
}  // namespace Velkar
