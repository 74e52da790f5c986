#include "core/registry/ingame_registry.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Velkar {

SingleTonInGameHandleManager& SingleTonInGameHandleManager::Instance() {
    static SingleTonInGameHandleManager registry;
    return registry;
}

void SingleTonInGameHandleManager::AddType(Key key, std::string name, Factory make) {
    const bool known =
        std::any_of(types.begin(), types.end(), [&](const Type& type) { return type.key == key; });
    if (known) {
        Engine::LogWarning(Engine::LogChannel::General, "manager {} is registered twice", name);
        return;
    }
    types.push_back({key, std::move(name), std::move(make)});
}

bool SingleTonInGameHandleManager::HasType(Key key) const {
    return std::any_of(types.begin(), types.end(),
                       [&](const Type& type) { return type.key == key; });
}

ISingletonIngameHandler* SingleTonInGameHandleManager::Find(Key key) const {
    for (const Live& entry : live) {
        if (entry.key == key) return entry.manager.get();
    }
    return nullptr;
}

void SingleTonInGameHandleManager::Init() {
    ResetAll();
    for (const Type& type : types) live.push_back({type.key, type.name, type.make()});
    // Walk a copy: a hook may ask for managers, and none is added meanwhile.
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnStart();
}

// Disposes in table order while the table still holds every manager (a manager's disposal may
// ask another one), then empties it.
void SingleTonInGameHandleManager::ResetAll() {
    const auto managers = live;
    // Emptied and destroyed also when a disposal fails: the next player starts afresh.
    struct Empty {
        SingleTonInGameHandleManager& registry;
        const std::vector<Live>& managers;
        ~Empty() {
            registry.live.clear();
            for (const Live& entry : managers) {
                if (auto* object = dynamic_cast<Engine::Object*>(entry.manager.get()))
                    object->Destroy();
            }
        }
    } empty{*this, managers};
    for (const Live& entry : managers) entry.manager->Dispose();
}

void SingleTonInGameHandleManager::OnRefreshProfileData() {
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnRefreshProfileData();
}

void SingleTonInGameHandleManager::OnInitDataComplete() {
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnAllSingleTonInitCompleted();
}

void SingleTonInGameHandleManager::OnRefreshConfigData() {
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnRefreshConfigData();
}

void SingleTonInGameHandleManager::ClearRegistrations() {
    ResetAll();
    types.clear();
}

}  // namespace Velkar
