// Pooled copies of effect and projectile templates, so that a battle instantiates nothing while
// it plays.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Velkar {

namespace Engine {
class Node;
}

// Copies of registered templates live under the pool's root. A copy is free exactly while it is
// hidden; a template that was never registered has no copies at all.
class ObjectPool {
public:
    explicit ObjectPool(std::shared_ptr<Engine::Node> root);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The pool of the running battle scene; null when there is none.
    static ObjectPool* TryInstance();

    // Registers `original` and makes sure at least `number` copies exist (new ones hidden).
    void Cached(const std::shared_ptr<Engine::Node>& original, int number);
    bool IsRegistered(const std::shared_ptr<Engine::Node>& original) const;
    // The first hidden copy, shown; a new shown copy when every one is in use; null for a
    // template that was never registered.
    std::shared_ptr<Engine::Node> GetFreeObject(const std::shared_ptr<Engine::Node>& original);
    // Destroys the template's copies and forgets it.
    void ClearCache(const std::shared_ptr<Engine::Node>& original);
    void ClearAllCached();
    std::size_t CopyCount(const std::shared_ptr<Engine::Node>& original) const;

private:
    std::shared_ptr<Engine::Node> MakeCopy(const std::shared_ptr<Engine::Node>& original);

    std::shared_ptr<Engine::Node> root;
    std::unordered_map<const Engine::Node*, std::vector<std::shared_ptr<Engine::Node>>> copies;
};

}  // namespace Velkar
