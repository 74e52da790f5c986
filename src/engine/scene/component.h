// Behaviour attached to one node, with the lifecycle hooks the scene calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/object.h"
#include "engine/task/task.h"

namespace Velkar::Engine {

class Node;
class Component;
class BindingBase;
class SceneLoader;

// Maps each original object of a copied subtree to its copy, so that references inside the
// subtree can follow the copy.
class CloneMap {
public:
    void Add(const Object* original, std::shared_ptr<Object> copy) {
        copies[original] = std::move(copy);
    }
    std::shared_ptr<Object> Find(const Object* original) const {
        const auto found = copies.find(original);
        return found == copies.end() ? nullptr : found->second;
    }
    // Points `ref` at the copy of what it points at, when that was copied too.
    template <class T>
    void Remap(std::shared_ptr<T>& ref) const {
        if (!ref) return;
        if (auto copy = std::dynamic_pointer_cast<T>(Find(ref.get()))) ref = std::move(copy);
    }

private:
    std::unordered_map<const Object*, std::shared_ptr<Object>> copies;
};

// Declares Clone() for a component that copies member-wise.
#define VELKAR_CLONE(Type)                                                \
    std::shared_ptr<::Velkar::Engine::Component> Clone() const override { \
        return std::make_shared<Type>(*this);                             \
    }

// The unit of behaviour. Lifecycle, while its node is in a loaded scene:
//   OnAwake once when the node is first active; OnEnable/OnDisable as the component or node turns
//   on and off; OnStart once before its first Update; Update, FixedUpdate, LateUpdate each frame
//   while enabled; OnPause, OnFocus, OnQuit from the application; OnDestroy once, if it awoke.
// Disabling it or hiding its node stops its routines.
class Component : public Object {
public:
    ~Component() override;

    Node* GetNode() const { return node; }
    // A destroyed component's flows stop at their next wait: its node and parts are gone.
    bool WaitsOnceDestroyed() const override { return false; }
    std::shared_ptr<Node> NodePtr() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an active node in a loaded scene: its hooks run.
    bool IsActiveAndEnabled() const { return running; }

    template <class T>
    std::shared_ptr<T> Get() const;

    // Keeps `routine` running while this component runs; it is cancelled when the component is
    // disabled, its node hidden, or either destroyed. A routine started while not running is
    // cancelled at once, unless it already ended.
    Task<> StartRoutine(Task<> routine);
    void StopRoutines();

    // A copy for Instantiate. Components that cannot copy member-wise override this, or
    // declare VELKAR_CLONE(Type) to copy them. The default refuses with a clear error.
    virtual std::shared_ptr<Component> Clone() const;
    // After a subtree was copied: point references into the original subtree at the copies.
    virtual void OnCloned(const CloneMap& map) {}

    // A readable type name for errors and the node tree dump.
    virtual std::string TypeName() const;

    // The members declared with VELKAR_BIND, in declaration order.
    const std::vector<BindingBase*>& Bindings() const { return bindings; }
    struct BindingFailure {
        std::string message;
        Node* node = nullptr;  // the node of the member's name, when there is exactly one
    };
    // Binds every member to the node of its name below `scope` (cell templates are not searched
    // inside). Returns the failures, none when all bound.
    std::vector<BindingFailure> ResolveBindings(Node& scope);

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled(other.enabled) {}

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnPause(bool paused) {}
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}
    // The node's children were added, removed or reordered; or the node moved to a new parent.
    virtual void OnChildrenChanged() {}
    virtual void OnParentChanged() {}

    void OnObjectDestroyed() override;

private:
    friend class Node;
    friend class SceneLoader;
    friend class BindingBase;

    // Brings the component's state in line with its node's.
    void Refresh();
    void CallHook(const char* what, void (Component::*hook)()) {
        CallHook(what, [this, hook] { (this->*hook)(); });
    }
    // Runs a hook; a failing one is logged with the component's type and does not stop the frame.
    void CallHook(const char* what, const std::function<void()>& hook);

    Node* node = nullptr;
    std::shared_ptr<Node> destroyedNode;  // set when the node is destroyed (see Node)
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool running = false;
    int runSlot = -1;
    SceneLoader* runner = nullptr;
    std::vector<Task<>> routines;
    std::vector<BindingBase*> bindings;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Component;
}  // namespace Velkar
