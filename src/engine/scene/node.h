// A named element of the scene tree: children in order, a 3D transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/object.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Scene;

// Shared-owned by its parent (or its scene, for a root). Destroying a node destroys its
// components and children and detaches it. Copy a node only with Instantiate.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // A cell template: kept inactive in its layout and copied by code. A copy is no template.
    bool IsTemplate() const { return isTemplate; }
    void SetTemplate(bool value);

    // Hierarchy.
    Node* Parent() const { return parent; }
    std::shared_ptr<Node> ParentPtr() const;
    const std::vector<std::shared_ptr<Node>>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    // Throws std::out_of_range naming the node for a bad index.
    const std::shared_ptr<Node>& Child(std::size_t index) const;
    // Adds (or moves) `child` under this node at `index` (clamped; -1 = last) and returns it.
    std::shared_ptr<Node> AddChild(std::shared_ptr<Node> child, int index = -1);
    std::shared_ptr<Node> CreateChild(std::string childName);
    void RemoveFromParent();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsAncestorOf(const Node& other) const;
    // Path from the root's child down, as Find takes it ("Panel/List/Cell").
    std::string Path() const;

    // Activity.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    Scene* GetScene() const;
    // In a loaded scene and active in the hierarchy: its components run.
    bool IsRunning() const { return running; }

    // Lookup. Find follows a path of child names ("a/b/c"); FindDeep searches every descendant,
    // depth first. Both include inactive nodes and return null when nothing matches.
    std::shared_ptr<Node> Find(std::string_view path) const;
    std::shared_ptr<Node> FindDeep(std::string_view nodeName) const;
    // As Find, but throws std::runtime_error naming the path.
    std::shared_ptr<Node> Require(std::string_view path) const;

    // Components.
    template <class T, class... Args>
    std::shared_ptr<T> Add(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    void Attach(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }
    template <class T>
    std::shared_ptr<T> Get() const {
        for (const auto& c : components) {
            if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAll() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& c : components) {
            if (auto t = std::dynamic_pointer_cast<T>(c)) found.push_back(std::move(t));
        }
        return found;
    }
    // This node first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    std::shared_ptr<T> GetInChildren(bool includeInactive = false) const {
        std::shared_ptr<T> found;
        Visit(includeInactive, [&](const Node& n) {
            found = n.Get<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAllInChildren(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> found;
        Visit(includeInactive, [&](const Node& n) {
            for (auto& t : n.GetAll<T>()) found.push_back(std::move(t));
            return true;
        });
        return found;
    }
    // This node first, then its ancestors.
    template <class T>
    std::shared_ptr<T> GetInParent() const {
        for (const Node* n = this; n; n = n->parent) {
            if (auto t = n->Get<T>()) return t;
        }
        return nullptr;
    }

    // Transform, relative to the parent. Rotation is a unit quaternion.
    const glm::vec3& LocalPosition() const { return position; }
    void SetLocalPosition(const glm::vec3& value);
    const glm::quat& LocalRotation() const { return rotation; }
    void SetLocalRotation(const glm::quat& value);
    void SetLocalEulerDegrees(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return scale; }
    void SetLocalScale(const glm::vec3& value);
    glm::mat4 LocalMatrix() const;
    // Cached; recomputed only after this node or an ancestor moved.
    const glm::mat4& WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& value);
    glm::quat WorldRotation() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Turns the node's forward axis (-Z) towards `target` in world space.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Visits this node and its descendants depth first until `fn` returns false.
    template <class Fn>
    bool Visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeSelf) return true;
        if (!fn(*this)) return false;
        for (const auto& child : children) {
            if (!child->Visit(includeInactive, fn)) return false;
        }
        return true;
    }

protected:
    void OnObjectDestroyed() override;

private:
    friend class Scene;
    friend class SceneLoader;
    friend class Component;
    friend std::shared_ptr<Node> Instantiate(const std::shared_ptr<Node>& original,
                                             const std::shared_ptr<Node>& parent);

    static void CollectChanges(Node& node, bool parentRunning,
                               std::vector<std::shared_ptr<Node>>& changed);
    static std::shared_ptr<Node> CopySubtree(const Node& original, CloneMap& map);
    void MarkWorldDirty();
    // Recomputes whether the subtree runs and calls the component hooks that follow.
    void RefreshRunning();
    void NotifyChildrenChanged();
    void NotifyParentChanged();

    std::string name;
    std::string tag;
    int layer = 0;
    bool isTemplate = false;
    bool activeSelf = true;
    bool running = false;
    Node* parent = nullptr;
    Scene* scene = nullptr;  // set on scene roots only
    std::vector<std::shared_ptr<Node>> children;
    std::vector<std::shared_ptr<Component>> components;

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    mutable glm::mat4 world{1.0f};
    mutable bool worldDirty = true;
};

// Copies `original` with its components and descendants; the copy goes under `parent` when one
// is given (and then wakes as any added node does). A template's copy is active and no template.
std::shared_ptr<Node> Instantiate(const std::shared_ptr<Node>& original,
                                  const std::shared_ptr<Node>& parent = nullptr);

template <class T>
std::shared_ptr<T> Component::Get() const {
    return node ? node->Get<T>() : nullptr;
}

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Instantiate;
using Engine::Node;
}  // namespace Velkar
