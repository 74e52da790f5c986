// Moves what an object draws to another render layer for a while: a figure shown by a camera of
// its own, then given back to the scene.
#pragma once

#include <memory>

#include "engine/task/task.h"

namespace Velkar::Engine {

class Node;

// Puts every node of `obj` and its children (inactive ones too) that draws something in 3D on
// layer `layerInt`, waits `duration` seconds of game time, then puts each back on the layer it
// had. A node destroyed meanwhile is skipped. Run it as a routine of the caller's object.
Task<> ChangeLayerMaskTask(std::shared_ptr<Node> obj, float duration, int layerInt);

}  // namespace Velkar::Engine
