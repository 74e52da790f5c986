// Controller members bound by name to nodes (or their components) of the loaded tree.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {

// A member of a component that the layout loader points at the node named like the member.
class BindingBase {
public:
    BindingBase(Component* owner, const char* name);
    // A copy made while a component is cloned binds itself to the clone.
    BindingBase(const BindingBase& other);
    BindingBase& operator=(const BindingBase&) = delete;
    virtual ~BindingBase() = default;

    const char* Name() const { return name; }
    virtual bool IsBound() const = 0;
    // Binds to `node`; returns what is missing ("has no Button") or an empty string.
    virtual std::string Resolve(Node& node) = 0;
    virtual void Remap(const CloneMap& map) = 0;

private:
    const char* name;
};

std::string ReadableTypeName(const std::type_info& type);

// Reads like a pointer. Using it before it is bound throws, naming the member.
template <class T>
class Bound : public BindingBase {
public:
    using BindingBase::BindingBase;

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    const std::shared_ptr<T>& Ptr() const { return target; }
    explicit operator bool() const { return static_cast<bool>(target); }
    bool IsBound() const override { return static_cast<bool>(target); }

    // Binds in code, for controllers built without a layout.
    void Set(std::shared_ptr<T> value) { target = std::move(value); }

    std::string Resolve(Node& node) override {
        if constexpr (std::is_same_v<T, Node>) {
            target = node.Self<Node>();
        } else {
            target = node.Get<T>();
        }
        return target ? std::string() : "has no " + ReadableTypeName(typeid(T));
    }
    void Remap(const CloneMap& map) override { map.Remap(target); }

private:
    T& Checked() const {
        if (!target) throw std::logic_error(std::string(Name()) + " is not bound");
        return *target;
    }
    std::shared_ptr<T> target;
};

namespace Detail {
// Collects the bindings copied while one component is cloned.
struct BindingCollector {
    std::vector<BindingBase*> copied;
};
BindingCollector*& CurrentBindingCollector();
}  // namespace Detail

}  // namespace Velkar::Engine

// Declares a member bound to the node of the same name: VELKAR_BIND(Button, btnConfirm);
// A Node type binds the node itself; any other type binds that component of the node.
#define VELKAR_BIND(Type, field)          \
    ::Velkar::Engine::Bound<Type> field { \
        this, #field                      \
    }
