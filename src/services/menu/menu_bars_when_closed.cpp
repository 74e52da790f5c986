/*
 * Starts a detached task that looks at the screen stack once, in the next frame, and shows the
 * menu bars unless the named scene is still on it.
 */
#include "services/menu/menu_bars_when_closed.h"

#include "engine/task/wait.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_visibility.h"

namespace Velkar {

namespace {

Engine::Task<> ShowBarsWhenClosed(std::string scene) {
    co_await Engine::NextFrame();
    const SceneManager* screens = SceneManager::TryInstance();
    if (!screens) co_return;
    for (const auto& screen : screens->Stack())
        if (screen && screen->SceneName() == scene) co_return;
    ShowOverlayMenu(true);
}

}  // namespace

// The task can outlive the caller's text, so it gets its own copy of the name.
void ShowMenuBarsWhenClosed(std::string_view scene) {
    Engine::RunDetached(ShowBarsWhenClosed(std::string(scene)), "showing the menu bars");
}

}  // namespace Velkar
