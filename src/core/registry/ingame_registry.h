// The per-login feature managers: made when a player enters the game, dropped at log-out.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"

namespace Velkar {

// The hooks every per-login manager receives, fanned out in registration order.
class ISingletonIngameHandler {
public:
    virtual ~ISingletonIngameHandler() = default;
    virtual void OnRefreshProfileData() {}
    virtual void OnRefreshConfigData() {}
    virtual void OnStart() {}
    virtual void OnAllSingleTonInitCompleted() {}
    // Drops the manager's subscriptions and cached data; called once, when the registry resets.
    virtual void Dispose() { OnDispose(); }

protected:
    virtual void OnDispose() {}
};

class SingleTonInGameHandleManager;

// Thrown by Instance() of a per-login manager that is not registered (before the game entry or
// after a reset).
class ManagerMissing : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The base of a per-login manager T. Its constructor takes no arguments.
template <class T>
class SingletonIngameHandler : public ISingletonIngameHandler {
public:
    // The registered manager; throws ManagerMissing when there is none.
    static T& Instance();
    // The registered manager, or null.
    static T* TryInstance();
};

// Makes one of each registered manager at the game entry, hands them out by type and drops them
// all on log-out or restart, so the next player starts from fresh managers. The set and order of
// managers is a registration table filled by each feature's register.cpp.
class SingleTonInGameHandleManager {
public:
    static SingleTonInGameHandleManager& Instance();

    // Adds a manager type to the table; the fan-outs follow the order of these calls. A second
    // registration of one type is ignored with a log line.
    template <class T>
    void RegisterManager(std::string name) {
        static_assert(std::is_base_of_v<ISingletonIngameHandler, T>);
        AddType(KeyOf<T>(), std::move(name), [] { return MakeManager<T>(); });
    }

    template <class T>
    bool IsRegistered() const {
        return HasType(KeyOf<T>());
    }

    // Adds a manager type unless the table has it already, as when a feature registers again in
    // the same process: quietly, without the log line of a second RegisterManager.
    template <class T>
    void RegisterManagerOnce(std::string name) {
        if (!IsRegistered<T>()) RegisterManager<T>(std::move(name));
    }

    // Resets, then makes every registered manager and calls OnStart on each.
    void Init();
    template <class T>
    T* GetSingleTon() const {
        return static_cast<T*>(Find(KeyOf<T>()));
    }
    // Disposes every manager in order and empties the table.
    void ResetAll();
    void OnRefreshProfileData();
    void OnInitDataComplete();
    void OnRefreshConfigData();

    size_t Count() const { return live.size(); }
    // Forgets the registered types too (tests).
    void ClearRegistrations();

private:
    using Key = const void*;
    using Factory = std::function<std::shared_ptr<ISingletonIngameHandler>()>;
    template <class T>
    static Key KeyOf() {
        static const char key = 0;
        return &key;
    }
    template <class T>
    static std::shared_ptr<ISingletonIngameHandler> MakeManager() {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return Engine::Make<T>();
        } else {
            return std::make_shared<T>();
        }
    }

    struct Type {
        Key key;
        std::string name;
        Factory make;
    };
    struct Live {
        Key key;
        std::string name;
        std::shared_ptr<ISingletonIngameHandler> manager;
    };

    void AddType(Key key, std::string name, Factory make);
    bool HasType(Key key) const;
    ISingletonIngameHandler* Find(Key key) const;

    std::vector<Type> types;
    std::vector<Live> live;
};

template <class T>
T& SingletonIngameHandler<T>::Instance() {
    if (T* found = TryInstance()) return *found;
    throw ManagerMissing("a per-login manager was asked for outside a game session");
}

template <class T>
T* SingletonIngameHandler<T>::TryInstance() {
    return SingleTonInGameHandleManager::Instance().GetSingleTon<T>();
}

// A plain process-wide singleton made on first use; it survives log-outs and restarts.
template <class T>
class SingleTon {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Velkar
