// The component of a kind that a node carries, added first when it has none.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace Velkar::Engine {

// The node's component of type T; a new one is added when it has none, so two calls add one.
template <class T>
std::shared_ptr<T> GetOrAddComponent(Node& game) {
    if (auto found = game.Get<T>()) return found;
    return game.Add<T>();
}

}  // namespace Velkar::Engine
