#include "engine/object/object.h"

#include <atomic>
#include <exception>

#include "engine/log/log.h"

namespace Velkar::Engine {
namespace {
std::atomic<std::int64_t> liveObjects{0};
}

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    RunDestroyHooks();
    --liveObjects;
}

std::int64_t Object::LiveCount() {
    return liveObjects;
}

void Object::Destroy() {
    if (destroyed) return;
    destroyed = true;
    // Hooks and the subclass may drop the last other reference to this object.
    const auto keepAlive = weak_from_this().lock();
    RunDestroyHooks();
    OnObjectDestroyed();
}

Object::HookId Object::AddDestroyHook(std::function<void()> hook) {
    const HookId id = nextHookId++;
    destroyHooks.emplace_back(id, std::move(hook));
    return id;
}

void Object::RemoveDestroyHook(HookId id) {
    std::erase_if(destroyHooks, [id](const auto& entry) { return entry.first == id; });
}

void Object::RunDestroyHooks() {
    // A hook may add or remove hooks of this object, so run a detached list until none remain.
    while (!destroyHooks.empty()) {
        auto hooks = std::move(destroyHooks);
        destroyHooks.clear();
        for (auto& [id, hook] : hooks) {
            try {
                hook();
            } catch (const std::exception& error) {
                LogError(LogChannel::Engine, "destroy hook failed: {}", error.what());
            }
        }
    }
}

}  // namespace Velkar::Engine
