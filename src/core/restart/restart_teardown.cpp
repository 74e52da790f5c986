#include "core/restart/restart_teardown.h"

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"

namespace Velkar::Utilities {

namespace {
IRestartTeardown* bound = nullptr;
}  // namespace

void SetRestartTeardown(IRestartTeardown* teardown) {
    bound = teardown;
}

Engine::Task<> OnRestartGame() {
    IRestartTeardown* steps = bound;
    if (steps) steps->HoldScreens();
    EventObsever::Instance().UnRegisterAllEvent();
    SingleTonInGameHandleManager::Instance().ResetAll();
    if (!steps) co_return;
    co_await steps->StopBattle();
    co_await steps->CloseScreens();
    steps->DestroyOverlayMenu();
    steps->HideTutorial();
}

}  // namespace Velkar::Utilities
