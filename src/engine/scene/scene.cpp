/*
 * Runs the life of scenes: a builder makes a detached tree, Attach lists and wakes it, and Unload
 * takes it off the list and destroys it. Loop hooks set up by the constructor drive the running
 * components, which sit in a slot list that ForEachRunning walks. A component that stops during a
 * pass just empties its slot, and Compact closes the gaps after the outermost pass. Loaders nest
 * through `previous`, so they must be destroyed in the reverse order of their creation.
 */
#include "engine/scene/scene.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"

namespace Velkar::Engine {
namespace {
SceneLoader* currentLoader = nullptr;
}

Scene::Scene(SceneLoader& loader, std::string name, std::shared_ptr<Node> root, bool persistent)
    : loader(&loader), name(std::move(name)), root(std::move(root)), persistent(persistent) {}

Scene::~Scene() = default;

// Destroys the tree while the root still points to this scene, so hooks called on the way can
// reach it. The pointer is cleared afterwards for holders that keep the root longer.
void Scene::OnObjectDestroyed() {
    if (!root) return;
    root->Destroy();
    root->scene = nullptr;
}

SceneLoader::SceneLoader(Loop& loop) : loop(loop), previous(currentLoader) {
    currentLoader = this;
    // `started` is set in RunUpdate, so a component gets no FixedUpdate before its OnStart.
    hooks.push_back(loop.AddHook(LoopPhase::FixedUpdate, [this] {
        ForEachRunning([](Component& c) {
            if (c.started) c.CallHook("FixedUpdate", &Component::FixedUpdate);
        });
    }));
    hooks.push_back(loop.AddHook(LoopPhase::Update, [this] { RunUpdate(); }));
    hooks.push_back(loop.AddHook(LoopPhase::LateUpdate, [this] {
        ForEachRunning([](Component& c) {
            if (c.started) c.CallHook("LateUpdate", &Component::LateUpdate);
        });
    }));
    pauseConnection = loop.PauseChanged().Connect([this](bool paused) {
        ForEachRunning(
            [paused](Component& c) { c.CallHook("OnPause", [&c, paused] { c.OnPause(paused); }); });
    });
    focusConnection = loop.FocusChanged().Connect([this](bool focused) {
        ForEachRunning([focused](Component& c) {
            c.CallHook("OnFocus", [&c, focused] { c.OnFocus(focused); });
        });
    });
    quitConnection = loop.Quitting().Connect(
        [this] { ForEachRunning([](Component& c) { c.CallHook("OnQuit", &Component::OnQuit); }); });
}

SceneLoader::~SceneLoader() {
    // Unloads while this loader is still registered as current, so teardown hooks can reach it
    // through Current().
    UnloadAll(true);
    for (const auto id : hooks) loop.RemoveHook(id);
    currentLoader = previous;
}

SceneLoader& SceneLoader::Current() {
    if (!currentLoader) throw std::logic_error("no scene loader is running");
    return *currentLoader;
}

SceneLoader* SceneLoader::TryCurrent() {
    return currentLoader;
}

void SceneLoader::Register(std::string name, Builder builder) {
    if (IsRegistered(name)) {
        throw std::logic_error(fmt::format("scene \"{}\" is registered twice", name));
    }
    builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneLoader::IsRegistered(std::string_view name) const {
    return std::ranges::any_of(builders, [&](const auto& b) { return b.first == name; });
}

std::vector<std::string> SceneLoader::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders) names.push_back(name);
    return names;
}

// The builder runs before anything is unloaded, so its failure costs no loaded scene. With
// DontDestroyOnLoad and Menu loaded, a single load of Game ends with DontDestroyOnLoad and Game.
std::shared_ptr<Scene> SceneLoader::Load(const std::string& name, LoadMode mode) {
    const auto entry =
        std::ranges::find_if(builders, [&](const auto& b) { return b.first == name; });
    if (entry == builders.end()) {
        throw SceneError(fmt::format("scene \"{}\" is not registered", name));
    }
    std::shared_ptr<Node> root;
    try {
        root = entry->second();
    } catch (const SceneError&) {
        throw;
    } catch (const std::exception& failure) {
        throw SceneError(fmt::format("scene \"{}\" failed to load: {}", name, failure.what()));
    }
    if (!root) throw SceneError(fmt::format("scene \"{}\" built nothing", name));
    if (mode == LoadMode::Single) {
        const auto loaded = scenes;
        for (const auto& scene : loaded) {
            if (!scene->IsPersistent()) Unload(scene);
        }
    }
    LogDebug(LogChannel::Scenes, "load {}", name);
    return Attach(name, std::move(root), false);
}

// Takes the name by value, because the caller's string may be gone when the coroutine resumes.
Task<std::shared_ptr<Scene>> SceneLoader::LoadAsync(std::string name, LoadMode mode) {
    co_await Yield();
    co_return Load(name, mode);
}

std::shared_ptr<Scene> SceneLoader::CreateScene(std::string name) {
    auto root = Make<Node>(name);
    return Attach(std::move(name), std::move(root), false);
}

std::shared_ptr<Scene> SceneLoader::Attach(std::string name, std::shared_ptr<Node> root,
                                           bool persistent) {
    if (root->parent) root->RemoveFromParent();
    auto scene = Make<Scene>(*this, std::move(name), root, persistent);
    scenes.push_back(scene);
    // Has to precede RefreshRunning, which treats a root without a scene as stopped. The scene is
    // listed by then too, so OnAwake can look it up.
    root->scene = scene.get();
    root->RefreshRunning();
    sceneLoaded.Emit(*scene);
    return scene;
}

// With the same name loaded twice, one call removes just the newer scene. It returns at once,
// since the erase invalidates the iterator.
bool SceneLoader::Unload(std::string_view name) {
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if ((*it)->Name() == name) {
            Unload(*it);
            return true;
        }
    }
    return false;
}

void SceneLoader::Unload(const std::shared_ptr<Scene>& scene) {
    if (!scene || scene->IsDestroyed()) return;
    // The argument may refer to an element of `scenes`, which the erase below would shift or
    // destroy.
    const auto keep = scene;
    LogDebug(LogChannel::Scenes, "unload {}", scene->Name());
    sceneUnloading.Emit(*scene);
    // Listeners above still find the scene in the list; hooks called by Destroy no longer do.
    std::erase(scenes, keep);
    if (persistentScene == keep) persistentScene = nullptr;
    keep->Destroy();
}

void SceneLoader::UnloadAll(bool includePersistent) {
    const auto loaded = scenes;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if (includePersistent || !(*it)->IsPersistent()) Unload(*it);
    }
}

std::shared_ptr<Scene> SceneLoader::Find(std::string_view name) const {
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if ((*it)->Name() == name) return *it;
    }
    return nullptr;
}

std::shared_ptr<Node> SceneLoader::FindDeep(std::string_view nodeName) const {
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        const auto& root = (*it)->Root();
        if (root->Name() == nodeName) return root;
        if (auto found = root->FindDeep(nodeName)) return found;
    }
    return nullptr;
}

Scene& SceneLoader::PersistentScene() {
    if (!persistentScene) {
        persistentScene = Attach(std::string(kPersistentSceneName),
                                 Make<Node>(std::string(kPersistentSceneName)), true);
    }
    return *persistentScene;
}

void SceneLoader::DontDestroyOnLoad(const std::shared_ptr<Node>& node) {
    if (!node) return;
    auto& persistent = PersistentScene();
    // A node deeper in the persistent scene is still moved up to sit directly under its root.
    if (node->GetScene() == &persistent && node->Parent() == persistent.Root().get()) return;
    persistent.Root()->AddChild(node);
}

std::size_t SceneLoader::RunningComponentCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(runningComponents, [](const auto& c) { return c != nullptr; }));
}

void SceneLoader::AddRunning(Component& component) {
    component.runSlot = static_cast<int>(runningComponents.size());
    runningComponents.push_back(component.Self<Component>());
}

void SceneLoader::RemoveRunning(Component& component) {
    if (component.runSlot < 0) return;
    // During a pass the slot is just emptied, so the indexes in use stay valid. Slot -1 means not
    // listed, so a second call does nothing.
    runningComponents[static_cast<std::size_t>(component.runSlot)] = nullptr;
    component.runSlot = -1;
    needsCompact = true;
    if (iterating == 0) Compact();
}

// With A, B and C listed, A stopping B leaves A, null, C: the pass goes on to C, and Compact then
// moves C from slot 2 to 1. The local shared pointer keeps a component alive through its own hook
// even when its slot is emptied.
template <class Fn>
void SceneLoader::ForEachRunning(Fn&& fn) {
    // Components that start running during the pass wait for the next one.
    ++iterating;
    const std::size_t count = runningComponents.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto component = runningComponents[i];
        if (component && component->running) fn(*component);
    }
    --iterating;
    if (iterating == 0 && needsCompact) Compact();
}

// Two passes, so the OnStart calls of a frame come before its Update calls. A component that
// begins running during the first pass is met by the second but not yet started, so it waits for
// the next frame.
void SceneLoader::RunUpdate() {
    ForEachRunning([](Component& c) {
        if (!c.started) {
            c.started = true;
            c.CallHook("OnStart", &Component::OnStart);
        }
    });
    ForEachRunning([](Component& c) {
        if (c.started) c.CallHook("Update", &Component::Update);
    });
}

void SceneLoader::Compact() {
    std::erase(runningComponents, nullptr);
    for (std::size_t i = 0; i < runningComponents.size(); ++i) {
        runningComponents[i]->runSlot = static_cast<int>(i);
    }
    needsCompact = false;
}

}  // namespace Velkar::Engine
