// Scenes: named node trees that are loaded by name, singly or additively, and unloaded.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/task.h"

namespace Velkar::Engine {

class Component;
class Loop;
class Node;
class SceneLoader;

// A scene could not be loaded: unknown name, or its builder failed.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A loaded scene: a name and the root of its tree. Unloading destroys the tree.
class Scene : public Object {
public:
    Scene(SceneLoader& loader, std::string name, std::shared_ptr<Node> root, bool persistent);
    ~Scene() override;

    const std::string& Name() const { return name; }
    const std::shared_ptr<Node>& Root() const { return root; }
    bool IsPersistent() const { return persistent; }
    bool IsLoaded() const { return !IsDestroyed(); }
    SceneLoader& Loader() const { return *loader; }

protected:
    void OnObjectDestroyed() override;

private:
    SceneLoader* loader;
    std::string name;
    std::shared_ptr<Node> root;
    bool persistent;
};

enum class LoadMode : std::uint8_t {
    Single,    // unloads every other scene except the persistent one
    Additive,  // keeps what is loaded
};

// Loads scenes by name from registered builders and runs the components of every loaded scene
// on the loop's phases. The newest loader is Current() until it is destroyed.
class SceneLoader {
public:
    // Builds a scene's tree, detached; the loader wakes it once it is attached.
    using Builder = std::function<std::shared_ptr<Node>()>;
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

    explicit SceneLoader(Loop& loop);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    static SceneLoader& Current();  // throws when there is none
    static SceneLoader* TryCurrent();

    // Throws std::logic_error for a name registered twice.
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;
    std::vector<std::string> RegisteredNames() const;

    // Builds and attaches at once; OnAwake of every node has run when it returns. Throws
    // SceneError for an unknown name; a failing builder leaves the loaded scenes as they were.
    std::shared_ptr<Scene> Load(const std::string& name, LoadMode mode = LoadMode::Single);
    // As Load, from the next task phase; fails the task instead of throwing.
    Task<std::shared_ptr<Scene>> LoadAsync(std::string name, LoadMode mode = LoadMode::Single);
    // An empty scene to build in code (and in tests), loaded additively.
    std::shared_ptr<Scene> CreateScene(std::string name);

    // Unloads the newest scene of that name; false when none is loaded.
    bool Unload(std::string_view name);
    void Unload(const std::shared_ptr<Scene>& scene);
    // Everything, also the persistent scene when asked (a restart).
    void UnloadAll(bool includePersistent);

    std::shared_ptr<Scene> Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<std::shared_ptr<Scene>>& Scenes() const { return scenes; }
    // The first node of that name in any loaded scene, newest scene first.
    std::shared_ptr<Node> FindDeep(std::string_view nodeName) const;

    // Moves `node` under the persistent scene, which survives single loads. Not for scene roots.
    void DontDestroyOnLoad(const std::shared_ptr<Node>& node);
    Scene& PersistentScene();

    // Fires after a scene was attached and woken, and before one is torn down.
    Signal<Scene&>& SceneLoaded() { return sceneLoaded; }
    Signal<Scene&>& SceneUnloading() { return sceneUnloading; }

    std::size_t RunningComponentCount() const;

private:
    friend class Component;

    std::shared_ptr<Scene> Attach(std::string name, std::shared_ptr<Node> root, bool persistent);
    void AddRunning(Component& component);
    void RemoveRunning(Component& component);
    template <class Fn>
    void ForEachRunning(Fn&& fn);
    void RunUpdate();
    void Compact();

    Loop& loop;
    SceneLoader* previous = nullptr;
    std::vector<std::pair<std::string, Builder>> builders;
    std::vector<std::shared_ptr<Scene>> scenes;
    std::shared_ptr<Scene> persistentScene;

    std::vector<std::shared_ptr<Component>> runningComponents;
    int iterating = 0;
    bool needsCompact = false;

    std::vector<std::uint64_t> hooks;
    Connection pauseConnection;
    Connection focusConnection;
    Connection quitConnection;
    Signal<Scene&> sceneLoaded;
    Signal<Scene&> sceneUnloading;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::LoadMode;
using Engine::Scene;
using Engine::SceneLoader;
}  // namespace Velkar
