#include "modes/common/mode_screen.h"

#include <set>

#include "engine/task/wait.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/menu/overlay_visibility.h"

namespace Velkar {

namespace {

// The screens that hid the bars and may still be open.
std::set<std::string>& Hiders() {
    static std::set<std::string> hiders;
    return hiders;
}

// Whether the bars showed when the first of the open hiders came: the screen it was opened over
// has its own look (the hero screen hides the menu), which the last hider to close gives back.
bool& ShownBeforeTheHiders() {
    static bool shown = true;
    return shown;
}

bool InStack(const SceneManager& screens, const std::string& scene) {
    for (const auto& screen : screens.Stack())
        if (screen && screen->SceneName() == scene) return true;
    return false;
}

Engine::Task<> ShowBarsWhenClosed(std::string scene) {
    co_await Engine::NextFrame();
    const SceneManager* screens = SceneManager::TryInstance();
    if (!screens) co_return;
    std::erase_if(Hiders(),
                  [screens](const std::string& hider) { return !InStack(*screens, hider); });
    if (Hiders().empty()) ShowOverlayMenu(ShownBeforeTheHiders());
}

}  // namespace

void HideModeBarsFor(std::string_view scene) {
    if (const SceneManager* screens = SceneManager::TryInstance()) {
        std::erase_if(Hiders(), [screens, scene](const std::string& hider) {
            return hider != scene && !InStack(*screens, hider);
        });
    }
    if (Hiders().empty()) ShownBeforeTheHiders() = OverlayMenuShown();
    Hiders().insert(std::string(scene));
    ShowOverlayMenu(false);
}

void ShowModeBarsWhenClosed(std::string_view scene) {
    Engine::RunDetached(ShowBarsWhenClosed(std::string(scene)), "showing the menu bars");
}

Engine::Task<> ShowModeNotice(std::string title, std::string message, bool messageIsText) {
    auto notice = std::make_shared<PopupMessage::MessageData>();
    notice->Title = std::move(title);
    notice->Message = std::move(message);
    notice->MessageIsNotLocalization = messageIsText;
    notice->Yes = "STRING_CONFIRMATION";
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene), notice);
}

Engine::Task<> ShowSeasonEnd() {
    co_await ShowModeNotice("STRING_NOTICE", "STRING_CONTENT_SEASON_PVP_END");
}

}  // namespace Velkar
