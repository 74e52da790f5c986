// The steps of the common restart that belong to the game above the core: the quests' unsent
// counts and claims, the battle, the screens, the overlay menu and the tutorial overlay.
#pragma once

#include "core/restart/restart_teardown.h"

namespace Velkar {

// Bound by the start-up runtime for the whole run. After it the next log-in builds a fresh
// screen manager and overlay menu, so nothing of the account that left is shown again.
class BootRestartTeardown final : public IRestartTeardown {
public:
    Engine::Task<> SendUnsent() override;
    void HoldScreens() override;
    Engine::Task<> StopBattle() override;
    Engine::Task<> CloseScreens() override;
    void DestroyOverlayMenu() override;
    void HideTutorial() override;
};

}  // namespace Velkar
