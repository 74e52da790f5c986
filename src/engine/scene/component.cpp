#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/log/log.h"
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

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangled;
    std::free(readable);
    constexpr std::string_view prefix = "Velkar::";
    if (result.starts_with(prefix)) result.erase(0, prefix.size());
    return result;
}

std::shared_ptr<Component> Component::Clone() const {
    throw std::logic_error(TypeName() + " cannot be copied: give it a Clone()");
}

Task<> Component::StartRoutine(Task<> routine) {
    if (!running) {
        LogWarning(LogChannel::Tasks, "routine started on {} while it does not run", TypeName());
        routine.Cancel();
        return routine;
    }
    std::erase_if(routines, [](const Task<>& t) { return t.IsDone(); });
    routines.push_back(routine);
    return routine;
}

void Component::StopRoutines() {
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
    const auto keep = weak_from_this().lock();
    if (node && node->IsRunning() && !awoken && !IsDestroyed()) {
        awoken = true;
        CallHook("OnAwake", &Component::OnAwake);
    }
    const bool should = node && node->IsRunning() && enabled && !IsDestroyed();
    if (should == running) return;
    running = should;
    if (should) {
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
    if (node && !node->IsDestroyed()) {
        std::erase_if(node->components, [this](const auto& c) { return c.get() == this; });
    }
}

}  // namespace Velkar::Engine
