// Pools of inactive copies of template nodes, for effects, projectiles and list items that come
// and go many times a second.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace Velkar {

// One pool per template; a copy is free while it is inactive, and a user gives it back by
// deactivating it. Copies live under the pool manager's own node until a user moves them.
class PoolManager {
public:
    static PoolManager& Instance();

    // The node the copies are made under; set once the persistent pool node exists. Without one
    // copies are made without a parent.
    void SetRoot(std::shared_ptr<Engine::Node> root) { this->root = std::move(root); }

    // Makes sure the template has a pool of at least `number` copies, adding inactive ones.
    void Cached(const std::shared_ptr<Engine::Node>& objectBase, int number);
    // The first inactive copy, activated; a new active copy when all are in use; none when the
    // template was never cached.
    std::shared_ptr<Engine::Node> GetFreeObject(const std::shared_ptr<Engine::Node>& objectBase);
    template <class T>
    std::shared_ptr<T> GetFreeObject(const std::shared_ptr<Engine::Node>& objectBase) {
        const auto node = GetFreeObject(objectBase);
        return node ? node->Get<T>() : nullptr;
    }
    // Destroys every copy of the template, in use or not, and forgets its pool.
    void ClearCache(const std::shared_ptr<Engine::Node>& effectObject);
    // Destroys every copy of every pool.
    void ClearAllCached();

    std::size_t PoolSize(const std::shared_ptr<Engine::Node>& objectBase) const;

private:
    std::shared_ptr<Engine::Node> CreateMonoBehavior(
        const std::shared_ptr<Engine::Node>& objectCached,
        std::vector<std::shared_ptr<Engine::Node>>& cachedObjects, bool activeState);

    // Keyed by the template itself; the pool keeps it alive so that the key stays unique.
    std::map<const Engine::Node*, std::vector<std::shared_ptr<Engine::Node>>> cachedMonoBehaviours;
    std::map<const Engine::Node*, std::shared_ptr<Engine::Node>> templates;
    std::shared_ptr<Engine::Node> root;
};

}  // namespace Velkar
