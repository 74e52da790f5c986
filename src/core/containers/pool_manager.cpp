/*
 * Reuses copies of template nodes instead of making and destroying them each time. Cached opens a
 * template's pool and fills it with inactive copies, GetFreeObject hands one out active, and
 * deactivating that copy is enough to return it, since activity is the sole in-use mark. A
 * template must pass through Cached first, or GetFreeObject gives nothing.
 */
#include "core/containers/pool_manager.h"

namespace Velkar {

PoolManager& PoolManager::Instance() {
    static PoolManager instance;
    return instance;
}

std::shared_ptr<Engine::Node> PoolManager::CreateMonoBehavior(
    const std::shared_ptr<Engine::Node>& objectCached,
    std::vector<std::shared_ptr<Engine::Node>>& cachedObjects, bool activeState) {
    auto copy = Engine::Instantiate(objectCached, root);
    copy->SetActive(activeState);
    cachedObjects.push_back(copy);
    return copy;
}

void PoolManager::Cached(const std::shared_ptr<Engine::Node>& objectBase, int number) {
    if (!objectBase) return;
    // The lookup opens the pool on first use, even when number is 0, which is what later lets
    // GetFreeObject create copies on demand. Cached never shrinks a pool: with 3 copies, asking
    // for 5 adds 2 and asking for 2 adds none.
    auto& pool = cachedMonoBehaviours[objectBase.get()];
    templates[objectBase.get()] = objectBase;
    while (static_cast<int>(pool.size()) < number) CreateMonoBehavior(objectBase, pool, false);
}

std::shared_ptr<Engine::Node> PoolManager::GetFreeObject(
    const std::shared_ptr<Engine::Node>& objectBase) {
    if (!objectBase) return nullptr;
    const auto found = cachedMonoBehaviours.find(objectBase.get());
    if (found == cachedMonoBehaviours.end()) return nullptr;
    auto& pool = found->second;
    // Copies destroyed by their users (a scene unloaded under them) leave the pool.
    std::erase_if(pool, [](const auto& copy) { return !copy || copy->IsDestroyed(); });
    for (const auto& copy : pool) {
        if (copy->ActiveSelf()) continue;
        copy->SetActive(true);
        return copy;
    }
    return CreateMonoBehavior(objectBase, pool, true);
}

void PoolManager::ClearCache(const std::shared_ptr<Engine::Node>& effectObject) {
    if (!effectObject) return;
    const auto found = cachedMonoBehaviours.find(effectObject.get());
    if (found == cachedMonoBehaviours.end()) return;
    // The pool leaves both maps before its copies are destroyed, so a call back into this class
    // during Destroy cannot change the vector being walked.
    const auto pool = std::move(found->second);
    cachedMonoBehaviours.erase(found);
    templates.erase(effectObject.get());
    for (const auto& copy : pool)
        if (copy) copy->Destroy();
}

void PoolManager::ClearAllCached() {
    auto pools = std::move(cachedMonoBehaviours);
    cachedMonoBehaviours.clear();
    templates.clear();
    for (auto& [key, pool] : pools)
        for (const auto& copy : pool)
            if (copy) copy->Destroy();
}

std::size_t PoolManager::PoolSize(const std::shared_ptr<Engine::Node>& objectBase) const {
    const auto found = cachedMonoBehaviours.find(objectBase.get());
    return found == cachedMonoBehaviours.end() ? 0 : found->second.size();
}

}  // namespace Velkar
