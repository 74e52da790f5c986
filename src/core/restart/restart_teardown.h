// The teardown before a restart (and before every trip to the world map): whole-run parts
// stay, everything of the session goes.
#pragma once

#include <cstdint>

#include "engine/task/task.h"

namespace Velkar {

// What the teardown stops above this layer; app/ binds it. A part that does not exist yet
// (no battle, no screen manager) does nothing.
class IRestartTeardown {
public:
    virtual ~IRestartTeardown() = default;
    // Sends what the session counted and claimed but has not sent yet, while the session and
    // the managers that hold it still stand.
    virtual Engine::Task<> SendUnsent() = 0;
    // Keeps the session's screens from opening others or coming back to the front, before the
    // managers they would ask go.
    virtual void HoldScreens() = 0;
    // Cancels the running battle and stops its views.
    virtual Engine::Task<> StopBattle() = 0;
    // Closes every screen, unloads their scenes and drops the screen manager.
    virtual Engine::Task<> CloseScreens() = 0;
    virtual void DestroyOverlayMenu() = 0;
    // Hides the tutorial overlay, which is kept for the next session.
    virtual void HideTutorial() = 0;
};

namespace Utilities {

// What a teardown is for: a restart ends the player's session; a trip to the world map takes the
// screens and managers down too but stays in the session.
enum class Teardown { Restart, WorldMap };

void SetRestartTeardown(IRestartTeardown* teardown);
// Sends what is unsent, holds the screens, empties the message bus, drops the per-login managers,
// then awaits the bound steps in order. Input stays locked until the teardown ends. An error ends
// the teardown and reaches the caller; the steps done stay done. A restart ends the session at
// once, before the first step.
Engine::Task<> OnRestartGame(Teardown why = Teardown::Restart);

// The session in play, counted by the restarts that ended one. Work that outlives the screens
// that started it (a request of a whole-run service, its retries) takes the number when it starts
// and, on each answer, ends quietly once a restart has moved it on: what it would write or show
// belongs to a session that is gone.
std::uint64_t SessionNumber();
// Throws Engine::TaskCanceled when `session` is no longer the one in play.
void EndIfSessionOver(std::uint64_t session);

}  // namespace Utilities

}  // namespace Velkar
