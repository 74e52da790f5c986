/*
 * Lends the drawing nodes of a subtree to another layer and takes them back after a wait. Collect
 * records each such node with its layer before the task changes any, and the restore goes by that
 * list alone. The list holds weak pointers, so nodes may die during the wait.
 */
#include "engine/render3d/scene/layer_change.h"

#include <utility>
#include <vector>

#include "engine/render3d/scene/billboard.h"
#include "engine/render3d/scene/drawable3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/render3d/scene/world_text.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"

namespace Velkar::Engine {

namespace {

// Whatever the 3D pass draws from a node.
bool Renders(const Node& node) {
    for (const auto& component : node.Components()) {
        Component* raw = component.get();
        if (dynamic_cast<MeshRenderer*>(raw) || dynamic_cast<Billboard*>(raw) ||
            dynamic_cast<WorldText*>(raw) || dynamic_cast<Drawable3D*>(raw))
            return true;
    }
    return false;
}

// Needs a non-null node. Nodes that draw nothing get no entry, so their layer is left alone
// throughout.
void Collect(const std::shared_ptr<Node>& node,
             std::vector<std::pair<std::weak_ptr<Node>, int>>& found) {
    if (Renders(*node)) found.emplace_back(node, node->Layer());
    for (const auto& child : node->Children()) Collect(child, found);
}

}  // namespace

Task<> ChangeLayerMaskTask(std::shared_ptr<Node> obj, float duration, int layerInt) {
    std::vector<std::pair<std::weak_ptr<Node>, int>> renderers;
    if (obj) Collect(obj, renderers);
    obj.reset();  // the wait keeps nothing alive
    for (const auto& [node, layer] : renderers) {
        if (const auto held = node.lock()) held->SetLayer(layerInt);
    }
    co_await Delay(static_cast<double>(duration) * 1000.0);
    for (const auto& [node, layer] : renderers) {
        const auto held = node.lock();
        if (!held || held->IsDestroyed()) continue;
        // The recorded layer wins over whatever layer the node was given during the wait.
        held->SetLayer(layer);
    }
}

}  // namespace Velkar::Engine
