#pragma once

#include <vector>

namespace Velkar::Engine {

struct CameraLens;
struct DrawItem3D;

// A component that adds draw items of its own to the 3D pass, once for every camera whose mask
// holds its node's layer: particles, trails, anything whose geometry follows the camera.
// Derive from Component and this.
class Drawable3D {
public:
    virtual ~Drawable3D() = default;
    // What items point at must stay put until the pass has drawn.
    virtual void Collect3D(std::vector<DrawItem3D>& items, const CameraLens& lens) = 0;
};

}  // namespace Velkar::Engine
