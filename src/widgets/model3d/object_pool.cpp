/*
 * Keeps lists of copies per template and lends them out, with a copy's active flag as the only
 * record of whether it is in use. Cached registers a template and fills its list, GetFreeObject
 * shows a hidden copy or adds one, and whoever took it gives it back by hiding it. Lists are keyed
 * by the template's bare address, so ClearCache belongs before the template is freed.
 */
#include "widgets/model3d/object_pool.h"

#include "engine/scene/node.h"

namespace Velkar {

namespace {
ObjectPool* livePool = nullptr;
}

ObjectPool::ObjectPool(std::shared_ptr<Engine::Node> root) : root(std::move(root)) {
    livePool = this;
}

ObjectPool::~ObjectPool() {
    // A newer pool may have registered itself already; the test keeps the older one from clearing
    // that pointer.
    if (livePool == this) livePool = nullptr;
}

ObjectPool* ObjectPool::TryInstance() {
    return livePool;
}

std::shared_ptr<Engine::Node> ObjectPool::MakeCopy(const std::shared_ptr<Engine::Node>& original) {
    auto copy = Instantiate(original, root);
    copy->SetName(original->Name());
    return copy;
}

void ObjectPool::Cached(const std::shared_ptr<Engine::Node>& original, int number) {
    if (!original) return;
    // Registers the template even when `number` is 0. Copies in use count too: with 2 in the list
    // and a `number` of 3, one is added.
    auto& list = copies[original.get()];
    while (static_cast<int>(list.size()) < number) {
        auto copy = MakeCopy(original);
        copy->SetActive(false);
        list.push_back(std::move(copy));
    }
}

bool ObjectPool::IsRegistered(const std::shared_ptr<Engine::Node>& original) const {
    return original && copies.contains(original.get());
}

std::shared_ptr<Engine::Node> ObjectPool::GetFreeObject(
    const std::shared_ptr<Engine::Node>& original) {
    if (!original) return nullptr;
    const auto found = copies.find(original.get());
    if (found == copies.end()) return nullptr;
    for (const auto& copy : found->second) {
        if (!copy->IsDestroyed() && !copy->ActiveSelf()) {
            copy->SetActive(true);
            return copy;
        }
    }
    // The new copy joins the list, so the pool grows to its peak use.
    auto copy = MakeCopy(original);
    found->second.push_back(copy);
    return copy;
}

void ObjectPool::ClearCache(const std::shared_ptr<Engine::Node>& original) {
    if (!original) return;
    const auto found = copies.find(original.get());
    if (found == copies.end()) return;
    for (const auto& copy : found->second) copy->Destroy();
    copies.erase(found);
}

void ObjectPool::ClearAllCached() {
    for (auto& entry : copies) {
        for (const auto& copy : entry.second) copy->Destroy();
    }
    copies.clear();
}

std::size_t ObjectPool::CopyCount(const std::shared_ptr<Engine::Node>& original) const {
    const auto found = original ? copies.find(original.get()) : copies.end();
    return found == copies.end() ? 0 : found->second.size();
}

}  // namespace Velkar
