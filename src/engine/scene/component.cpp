/*
 * Moves a component through its lifecycle and binds its members to nodes by name. Refresh compares
 * the running flag with what the node, the enabled flag and destruction call for, and runs the
 * hooks for the difference. Bindings register with their owner when constructed, and
 * ResolveBindings later looks each one up below a scope.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/log/log.h"
#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Velkar::Engine {

Component::~Component() = default;

std::shared_ptr<Node> Component::NodePtr() const {
    return node ? std::static_pointer_cast<Node>(node->shared_from_this()) : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Refresh();
}

std::string ReadableTypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangled;
    std::free(readable);
    // Namespaces add nothing for a reader: the project keeps one.
    const auto bracket = result.find('<');
    // Searching back from the first bracket keeps template arguments whole: "A::B<C::D>" becomes
    // "B<C::D>". Without a bracket the search covers the entire name.
    const auto lastScope = result.rfind("::", bracket);
    if (lastScope != std::string::npos) result.erase(0, lastScope + 2);
    return result;
}

std::string Component::TypeName() const {
    return ReadableTypeName(typeid(*this));
}

Detail::BindingCollector*& Detail::CurrentBindingCollector() {
    static BindingCollector* current = nullptr;
    return current;
}

// The owner keeps a plain pointer, so a binding must live as long as its owner, as a member does.
// With a null owner it is in no list and ResolveBindings never reaches it.
BindingBase::BindingBase(Component* owner, const char* name) : name(name) {
    if (owner) owner->bindings.push_back(this);
}

// A copy is not told its new owner, and Component's copy constructor leaves the bindings list
// empty, so the copy reports to the current collector, if there is one.
BindingBase::BindingBase(const BindingBase& other) : name(other.name) {
    if (auto* collector = Detail::CurrentBindingCollector()) collector->copied.push_back(this);
}

namespace {
// Nodes named `name` below `scope`, not looking inside cell templates (a template itself counts).
void FindBindable(const Node& scope, std::string_view name, std::vector<Node*>& found) {
    // The scope itself is not a candidate. A match is still searched below, so a node holding
    // another of the same name yields two.
    for (const auto& child : scope.Children()) {
        if (child->Name() == name) found.push_back(child.get());
        if (!child->IsTemplate()) FindBindable(*child, name, found);
    }
}
}  // namespace

std::vector<Component::BindingFailure> Component::ResolveBindings(Node& scope) {
    std::vector<BindingFailure> failures;
    // A failure does not end the loop, so one call reports them all. An ambiguous name binds
    // nothing rather than the first match.
    for (BindingBase* binding : bindings) {
        std::vector<Node*> found;
        FindBindable(scope, binding->Name(), found);
        if (found.empty()) {
            failures.push_back({fmt::format("{} binds \"{}\" but there is no node of that name",
                                            TypeName(), binding->Name())});
        } else if (found.size() > 1) {
            failures.push_back({fmt::format("{} binds \"{}\" but {} nodes have that name",
                                            TypeName(), binding->Name(), found.size())});
        } else if (auto missing = binding->Resolve(*found.front()); !missing.empty()) {
            failures.push_back(
                {fmt::format("node \"{}\" {} ({} binds it)", binding->Name(), missing, TypeName()),
                 found.front()});
        }
    }
    return failures;
}

std::shared_ptr<Component> Component::Clone() const {
    throw std::logic_error(TypeName() + " cannot be copied: give it a Clone()");
}

Task<> Component::StartRoutine(Task<> routine) {
    // A task runs up to its first wait before it is handed over here: one that ended on the
    // way (a close flow that hid its own screen) has nothing left to keep or to cancel.
    if (routine.IsDone()) return routine;
    if (!running) {
        LogWarning(LogChannel::Tasks, "routine started on {} while it does not run", TypeName());
        routine.Cancel();
        return routine;
    }
    // Finished routines are swept out when another starts, which keeps the list from growing over
    // a long run.
    std::erase_if(routines, [](const Task<>& t) { return t.IsDone(); });
    routines.push_back(routine);
    return routine;
}

void Component::StopRoutines() {
    // Emptying the member first keeps this loop valid even if a cancelled flow changes the list.
    auto stopping = std::move(routines);
    routines.clear();
    for (const auto& routine : stopping) routine.Cancel();
}

void Component::CallHook(const char* what, const std::function<void()>& hook) {
    try {
        hook();
    } catch (const TaskCanceled&) {
        // The flow that hook started was cancelled; nothing to report.
    } catch (const std::exception& failure) {
        LogError(LogChannel::Scenes, "{}.{} failed: {}", TypeName(), what, failure.what());
    }
}

void Component::Refresh() {
    // A hook may drop the last outside reference to this component; this one keeps it alive until
    // the function returns.
    const auto keep = weak_from_this().lock();
    if (node && node->IsRunning() && !awoken && !IsDestroyed()) {
        // Set before the hook, so a nested Refresh, say from SetEnabled inside OnAwake, does not
        // wake it twice. A disabled component wakes too.
        awoken = true;
        CallHook("OnAwake", &Component::OnAwake);
    }
    // Worked out after OnAwake, which may have disabled or destroyed the component.
    const bool should = node && node->IsRunning() && enabled && !IsDestroyed();
    if (should == running) return;
    // Set before the hooks: StartRoutine then accepts routines from OnEnable and refuses
    // unfinished ones from OnDisable.
    running = should;
    if (should) {
        // Remembered so that removal reaches the same loader without asking the node for its scene
        // again.
        runner = &node->GetScene()->Loader();
        runner->AddRunning(*this);
        CallHook("OnEnable", &Component::OnEnable);
    } else {
        StopRoutines();
        if (runner) runner->RemoveRunning(*this);
        runner = nullptr;
        CallHook("OnDisable", &Component::OnDisable);
    }
}

void Component::OnObjectDestroyed() {
    Refresh();
    if (awoken) CallHook("OnDestroy", &Component::OnDestroy);
    StopRoutines();
    // A destroyed node's list is left alone. Erasing may release the last reference to this
    // component, so no member may be used afterwards.
    if (node && !node->IsDestroyed()) {
        std::erase_if(node->components, [this](const auto& c) { return c.get() == this; });
    }
}

}  // namespace Velkar::Engine
