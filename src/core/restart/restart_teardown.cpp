#include "core/restart/restart_teardown.h"

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar::Utilities {

namespace {
IRestartTeardown* bound = nullptr;
std::uint64_t session = 0;
}  // namespace

void SetRestartTeardown(IRestartTeardown* teardown) {
    bound = teardown;
}

std::uint64_t SessionNumber() {
    return session;
}

void EndIfSessionOver(std::uint64_t started) {
    if (started != session) throw Engine::TaskCanceled("a restart ended the session");
}

Engine::Task<> OnRestartGame(Teardown why) {
    if (why == Teardown::Restart) ++session;
    // The screens go down over several frames, after the managers they would ask: none of them
    // may take a press meanwhile.
    Engine::InputLock inputOff;
    if (auto* ui = Engine::UiSystem::TryCurrent()) inputOff = ui->LockInput();
    IRestartTeardown* steps = bound;
    if (steps) {
        co_await steps->SendUnsent();
        steps->HoldScreens();
    }
    EventObsever::Instance().UnRegisterAllEvent();
    SingleTonInGameHandleManager::Instance().ResetAll();
    if (!steps) co_return;
    co_await steps->StopBattle();
    co_await steps->CloseScreens();
    steps->DestroyOverlayMenu();
    steps->HideTutorial();
}

}  // namespace Velkar::Utilities
