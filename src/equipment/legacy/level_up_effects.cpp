/*
 * Switches two effect nodes on, waits 700 ms and switches them off; the shared pointers keep both
 * alive while the coroutine is suspended.
 */
#include "equipment/legacy/level_up_effects.h"

#include "engine/scene/node.h"
#include "engine/task/wait.h"

namespace Velkar {

namespace {
constexpr double kShownMs = 700;
}  // namespace

Engine::Task<> PlayLevelUpEffects(std::shared_ptr<Engine::Node> front,
                                  std::shared_ptr<Engine::Node> back) {
    front->SetActive(true);
    back->SetActive(true);
    co_await Engine::Delay(kShownMs);
    front->SetActive(false);
    back->SetActive(false);
}

}  // namespace Velkar
