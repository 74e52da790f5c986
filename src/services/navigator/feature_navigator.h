// Opens any feature of the game by its key: switches the menu's tab the feature belongs to,
// then opens the feature's screen over it, and tells listeners which key was handled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/signal.h"
#include "engine/task/task.h"

namespace Velkar {

enum class MainTab;

class FeatureNavigator {
public:
    // Lives for the whole run.
    static FeatureNavigator& Instance();

    // Refuses a locked feature with its unlock toast when `isCheckUnlock`; otherwise runs the
    // callback, switches the tab and opens the feature. Returns at once.
    void GoToFeature(std::string featureName, std::function<void()> onSuccess = {},
                     bool isCheckUnlock = true);
    // The same, for callers that wait until the feature is open.
    Engine::Task<> GoToFeatureAsync(std::string featureName, std::function<void()> onSuccess = {},
                                    bool isCheckUnlock = true);
    // Opens a feature screen as a full-screen view; the store passes the day's refresh first.
    Engine::Task<> OpenScene(std::string sceneName);
    Engine::Task<> HandleBattle();
    void HandleArena();
    Engine::Task<> HandleGuild();
    // Loads the maze run when it is missing (or when `reloadMazeOnEntry` asks for it) and opens
    // the maze while the run lasts.
    Engine::Task<> HandleMaze();
    // Loads the maze run under the loading overlay; a refused load shows its error box and
    // keeps no run. False when it was refused.
    Engine::Task<bool> LoadMaze();
    // Set when the player owns a hero the loaded run has not seen.
    bool reloadMazeOnEntry = false;

    // The tab a key opens on, none for keys that open over any tab.
    static std::optional<MainTab> TabOf(std::string_view featureName);

    // Every handled key, after its tab switch and the start of its screen.
    Engine::Signal<const std::string&> onGotoFeature;
};

}  // namespace Velkar
