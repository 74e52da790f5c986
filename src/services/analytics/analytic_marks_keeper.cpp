/*
 * Adds one component to the persistent scene, and its engine callbacks hand control to
 * AnalyticManager::SaveMarks.
 */
#include "services/analytics/analytic_marks_keeper.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "services/analytics/analytic_manager.h"

namespace Velkar {

namespace {

AnalyticMarksKeeper* instance = nullptr;

}  // namespace

AnalyticMarksKeeper* AnalyticMarksKeeper::Start() {
    if (instance) return instance;
    auto node = std::make_shared<Engine::Node>("AnalyticMarksKeeper");
    auto keeper = node->Add<AnalyticMarksKeeper>();
    Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
    // A plain pointer kept beside the scene's node, so OnObjectDestroyed has to clear it.
    instance = keeper.get();
    return instance;
}

void AnalyticMarksKeeper::OnFocus(bool) {
    AnalyticManager::SaveMarks();
}

void AnalyticMarksKeeper::OnPause(bool) {
    AnalyticManager::SaveMarks();
}

void AnalyticMarksKeeper::OnQuit() {
    AnalyticManager::SaveMarks();
}

void AnalyticMarksKeeper::OnObjectDestroyed() {
    // Only the registered keeper clears the pointer; afterwards Start builds a new one.
    if (instance == this) instance = nullptr;
    Engine::Component::OnObjectDestroyed();
}

}  // namespace Velkar
