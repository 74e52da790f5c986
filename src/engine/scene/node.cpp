/*
 * Keeps the scene tree consistent while nodes are moved, switched on and off, copied and
 * destroyed. Parents own their children, and a raw pointer leads back up, so a move has to update
 * both ends. Moves between parents and activity switches go through RefreshRunning, which works
 * out which nodes run and then calls component hooks. Hooks may change the tree, so the loops that
 * wake, notify and destroy walk copies of the lists. Instantiate copies a detached subtree,
 * redirects its bindings and adds it to a parent last.
 */
#include "engine/scene/node.h"

#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/log/log.h"
#include "engine/scene/binding.h"
#include "engine/scene/lineage.h"
#include "engine/scene/scene.h"

namespace Velkar::Engine {

namespace {

// Lineages of the nodes that have one. Kept beside the nodes rather than in them: only copies and
// their originals have one, and the game's one thread makes and destroys every node. Never freed:
// nodes that statics hold die after every static of this file.
std::unordered_map<const Node*, std::uint64_t>& Lineages() {
    static auto* lineages = new std::unordered_map<const Node*, std::uint64_t>;
    return *lineages;
}

// Raised before use, so the first lineage is 1 and 0 stays free to mean none.
std::uint64_t lastLineage = 0;

}  // namespace

std::uint64_t LineageOf(const Node& node) {
    const auto& lineages = Lineages();
    const auto found = lineages.find(&node);
    return found == lineages.end() ? 0 : found->second;
}

Node::Node(std::string name) : name(std::move(name)) {}

// The table is keyed by address, so a stale entry would pass its lineage to a later node at the
// same address. Components and children may outlive the node through other holders, so their raw
// pointers back are cleared.
Node::~Node() {
    if (auto& lineages = Lineages(); !lineages.empty()) lineages.erase(this);
    for (const auto& component : components) component->node = nullptr;
    for (const auto& child : children) child->parent = nullptr;
}

void Node::SetTemplate(bool value) {
    isTemplate = value;
    if (value) SetActive(false);
}

std::shared_ptr<Node> Node::ParentPtr() const {
    return parent ? std::static_pointer_cast<Node>(parent->shared_from_this()) : nullptr;
}

const std::shared_ptr<Node>& Node::Child(std::size_t index) const {
    if (index >= children.size()) {
        throw std::out_of_range(
            fmt::format("node \"{}\" has {} children, no child {}", name, children.size(), index));
    }
    return children[index];
}

// Starts at the other node's parent, so a node is not its own ancestor; AddChild tests that case
// separately.
bool Node::IsAncestorOf(const Node& other) const {
    for (const Node* n = other.parent; n; n = n->parent) {
        if (n == this) return true;
    }
    return false;
}

// The checks come before the first change, so a refused child leaves both parents as they were.
// `child` is held by value, which keeps the node alive between the two lists.
std::shared_ptr<Node> Node::AddChild(std::shared_ptr<Node> child, int index) {
    if (!child) throw std::invalid_argument(fmt::format("null child added to \"{}\"", name));
    if (child.get() == this || child->IsAncestorOf(*this)) {
        throw std::invalid_argument(
            fmt::format("node \"{}\" cannot become a child of its own subtree", child->name));
    }
    if (child->scene) {
        throw std::invalid_argument(
            fmt::format("node \"{}\" is the root of a scene and cannot be moved", child->name));
    }
    if (IsDestroyed() || child->IsDestroyed()) {
        throw std::logic_error(
            fmt::format("cannot add \"{}\" to \"{}\": destroyed", child->name, name));
    }
    if (child->parent == this) {
        child->SetSiblingIndex(index);
        return child;
    }
    Node* oldParent = child->parent;
    if (oldParent) std::erase(oldParent->children, child);
    const auto size = static_cast<int>(children.size());
    // With 3 children, index 1 inserts before the second, while -1 and 5 both append at 3.
    const int at = index < 0 || index > size ? size : index;
    children.insert(children.begin() + at, child);
    child->parent = this;
    child->MarkWorldDirty();
    child->RefreshRunning();
    // Sent once both lists and the parent pointer are updated, so handlers see the finished move.
    if (oldParent) oldParent->NotifyChildrenChanged();
    child->NotifyParentChanged();
    NotifyChildrenChanged();
    return child;
}

std::shared_ptr<Node> Node::CreateChild(std::string childName) {
    return AddChild(Make<Node>(std::move(childName)));
}

void Node::RemoveFromParent() {
    if (!parent) return;
    // The parent's list may hold the last reference; without this one the erase could destroy the
    // node in the middle of its own method.
    const auto keep = std::static_pointer_cast<Node>(shared_from_this());
    Node* oldParent = parent;
    std::erase(oldParent->children, keep);
    parent = nullptr;
    MarkWorldDirty();
    RefreshRunning();
    oldParent->NotifyChildrenChanged();
    NotifyParentChanged();
}

int Node::SiblingIndex() const {
    if (!parent) return 0;
    for (std::size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    const int from = SiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // The index is the final position, counted after the node is taken out: in A B C D, moving A
    // to 2 gives B C A D.
    const int to = index < 0 || index > last ? last : index;
    if (from == to) return;
    auto self = siblings[from];
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    parent->NotifyChildrenChanged();
}

std::string Node::Path() const {
    if (!parent) return name;
    std::string path = name;
    // Stops before the root, so a List in Panel under the root Main gives "Panel/List". A root
    // alone gives its own name.
    for (const Node* n = parent; n && n->parent; n = n->parent) path = n->name + "/" + path;
    return path;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent) {
        if (!n->activeSelf) return false;
    }
    return true;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshRunning();
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent) n = n->parent;
    return n->scene;
}

// Takes the first child of each name and does not go back: with two children "a" of which just the
// second has a "b", "a/b" finds nothing. Empty parts are skipped, and an empty path gives null,
// not this node.
std::shared_ptr<Node> Node::Find(std::string_view path) const {
    const Node* at = this;
    std::shared_ptr<Node> found;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        found = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part) {
                found = child;
                break;
            }
        }
        if (!found) return nullptr;
        at = found.get();
    }
    return found;
}

// Searches a child's whole subtree before its next sibling, so a match deep under the first child
// wins over a later direct child.
std::shared_ptr<Node> Node::FindDeep(std::string_view nodeName) const {
    for (const auto& child : children) {
        if (child->name == nodeName) return child;
        if (auto found = child->FindDeep(nodeName)) return found;
    }
    return nullptr;
}

std::shared_ptr<Node> Node::Require(std::string_view path) const {
    if (auto found = Find(path)) return found;
    throw std::runtime_error(fmt::format("node \"{}\" has no \"{}\"", Path(), path));
}

void Node::Attach(std::shared_ptr<Component> component) {
    if (!component) throw std::invalid_argument("null component");
    if (component->node) {
        throw std::logic_error(fmt::format("{} is already attached to \"{}\"",
                                           component->TypeName(), component->node->name));
    }
    if (IsDestroyed()) {
        throw std::logic_error(
            fmt::format("cannot attach {} to destroyed \"{}\"", component->TypeName(), name));
    }
    component->node = this;
    components.push_back(component);
    component->Refresh();
}

void Node::SetLocalPosition(const glm::vec3& value) {
    position = value;
    MarkWorldDirty();
}

void Node::SetLocalRotation(const glm::quat& value) {
    rotation = glm::normalize(value);
    MarkWorldDirty();
}

void Node::SetLocalEulerDegrees(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

void Node::SetLocalScale(const glm::vec3& value) {
    scale = value;
    MarkWorldDirty();
}

glm::mat4 Node::LocalMatrix() const {
    // Applied right to left: with scale 2, no rotation and position (10, 0, 0), the point (1, 0,
    // 0) lands at (12, 0, 0).
    return glm::translate(glm::mat4(1.0f), position) * glm::toMat4(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// The recursion cleans the ancestors before this node is marked clean. MarkWorldDirty relies on
// that when it stops at a dirty node.
const glm::mat4& Node::WorldMatrix() const {
    if (worldDirty) {
        world = parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty = false;
    }
    return world;
}

glm::vec3 Node::WorldPosition() const {
    return glm::vec3(WorldMatrix()[3]);
}

void Node::SetWorldPosition(const glm::vec3& value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

glm::quat Node::WorldRotation() const {
    return parent ? parent->WorldRotation() * rotation : rotation;
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - WorldPosition();
    // A target at the node's own position gives no direction to normalise, so the rotation stays
    // as it is.
    if (glm::length(direction) < 1e-6f) return;
    const glm::quat worldRotation = glm::quatLookAt(glm::normalize(direction), up);
    SetLocalRotation(parent ? glm::inverse(parent->WorldRotation()) * worldRotation
                            : worldRotation);
}

void Node::MarkWorldDirty() {
    // A clean node has clean ancestors, so a dirty node's subtree is dirty already.
    if (worldDirty) return;
    worldDirty = true;
    for (const auto& child : children) child->MarkWorldDirty();
}

// The flags of the subtree are settled before the first hook runs. `changed` lists parents before
// children and shares ownership, so a node that a hook destroys lasts until the loops end.
void Node::RefreshRunning() {
    std::vector<std::shared_ptr<Node>> changed;
    const bool parentRunning = parent ? parent->running : scene != nullptr;
    CollectChanges(*this, parentRunning, changed);
    if (changed.empty()) return;
    // The collected nodes all switched the same way, so the first tells whether the subtree
    // started or stopped.
    if (changed.front()->running) {
        // Children awake before their parents, so a controller's OnAwake finds its parts ready.
        for (auto n = changed.rbegin(); n != changed.rend(); ++n) {
            // A parent P with children A and B, and A1 under A, wakes as B, A1, A, P.
            const auto parts = (*n)->components;
            for (const auto& c : parts) {
                // An earlier hook may have stopped the node or destroyed the component, so both
                // are tested again. Setting `awoken` before the call keeps a nested refresh from
                // waking it twice.
                if (!c->awoken && (*n)->running && !c->IsDestroyed()) {
                    c->awoken = true;
                    c->CallHook("OnAwake", &Component::OnAwake);
                }
            }
        }
    }
    for (const auto& n : changed) {
        const auto parts = n->components;
        for (const auto& c : parts) c->Refresh();
    }
}

void Node::CollectChanges(Node& node, bool parentRunning,
                          std::vector<std::shared_ptr<Node>>& changed) {
    const bool should = parentRunning && node.ActiveSelf() && !node.IsDestroyed();
    // A node whose state stays the same ends the descent, since its subtree already agrees with
    // it.
    if (should == node.IsRunning()) return;
    node.running = should;
    changed.push_back(node.Self<Node>());
    for (const auto& child : node.Children()) CollectChanges(*child, should, changed);
}

void Node::NotifyChildrenChanged() {
    const auto parts = components;
    for (const auto& c : parts) {
        if (!c->IsDestroyed()) c->OnChildrenChanged();
    }
}

void Node::NotifyParentChanged() {
    const auto parts = components;
    for (const auto& c : parts) {
        if (!c->IsDestroyed()) c->OnParentChanged();
    }
}

void Node::OnObjectDestroyed() {
    // Already destroyed, so the whole subtree stops running: OnDisable top-down first.
    RefreshRunning();
    const auto parts = components;
    // A destroyed component that someone still holds keeps its destroyed node, so that its
    // GetNode() stays valid and inert rather than dangling once the tree lets the node go.
    const auto self = std::static_pointer_cast<Node>(weak_from_this().lock());
    for (const auto& c : parts) {
        c->Destroy();
        c->destroyedNode = self;
    }
    // A child takes itself out of `children` while it is destroyed, so the loop needs its own
    // copy.
    const auto kids = children;
    for (const auto& child : kids) child->Destroy();
    components.clear();
    children.clear();
    RemoveFromParent();
}

// Sets the links directly instead of through AddChild and Attach, so no tree hooks run and the
// copy stays asleep. The map pairs originals with copies for the remapping in Instantiate.
std::shared_ptr<Node> Node::CopySubtree(const Node& original, CloneMap& map) {
    auto copy = Make<Node>(original.Name());
    map.Add(&original, copy);
    if (const std::uint64_t lineage = LineageOf(original)) Lineages()[copy.get()] = lineage;
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    if (!original.ActiveSelf()) copy->SetActive(false);
    for (const auto& component : original.Components()) {
        Detail::BindingCollector collector;
        // What gathers in this collector while Clone runs becomes the new part's bindings. The
        // outer one is put back on both paths, since the pointer must not outlive the local it
        // points to.
        auto*& current = Detail::CurrentBindingCollector();
        auto* outer = std::exchange(current, &collector);
        std::shared_ptr<Component> part;
        try {
            part = component->Clone();
        } catch (...) {
            current = outer;
            throw;
        }
        current = outer;
        if (!part) throw std::logic_error(component->TypeName() + ".Clone() returned nothing");
        part->bindings = std::move(collector.copied);
        map.Add(component.get(), part);
        copy->components.push_back(part);
        part->node = copy.get();
    }
    for (const auto& child : original.Children()) {
        auto childCopy = CopySubtree(*child, map);
        childCopy->parent = copy.get();
        copy->children.push_back(std::move(childCopy));
    }
    return copy;
}

std::shared_ptr<Node> Instantiate(const std::shared_ptr<Node>& original,
                                  const std::shared_ptr<Node>& parent) {
    if (!original) throw std::invalid_argument("Instantiate of a null node");
    // The original gets its number before the copying, so the copy inherits it: if the first call
    // hands out 1, a second copy of the same node has 1 too.
    if (LineageOf(*original) == 0) Lineages()[original.get()] = ++lastLineage;
    CloneMap map;
    auto copy = Node::CopySubtree(*original, map);
    if (original->IsTemplate()) copy->SetActive(true);
    // Remapping waits for the whole subtree, since a binding may point to a node that is copied
    // later.
    copy->Visit(true, [&](const Node& n) {
        for (const auto& c : n.Components()) {
            for (BindingBase* binding : c->Bindings()) binding->Remap(map);
            c->OnCloned(map);
        }
        return true;
    });
    // Adding can wake the components, so it comes after the remapping. Without a parent the copy
    // stays detached and asleep.
    if (parent) parent->AddChild(copy);
    return copy;
}

}  // namespace Velkar::Engine
