// The idle-chest event's reward multiplier, fetched once at start-up and shown by the event's
// banner, its navigator popup and its title.
#pragma once

#include <memory>
#include <vector>

#include "core/containers/temporary.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/campaign/free_ad_wire.h"

namespace Velkar {

// A plain keeper that each start-up load makes anew; until the server answers (and when it
// does not), it holds one row of multiple 1.
class IdleChestEventManager : public Engine::Object {
public:
    static constexpr const char* KEY_IDLE_CHEST_EVENT = "KEY_IDLE_CHEST_EVENT";
    static constexpr int kDefaultMultiple = 1;

    // The keeper of the last load, or null before the first.
    static std::shared_ptr<IdleChestEventManager> Current();
    // Makes a new keeper, keeps it as the current one and loads it.
    static Engine::Task<> Load();

    Engine::Task<> InitData();
    // The event configuration; null when the server refused (no box is shown).
    Engine::Task<std::shared_ptr<IdleChestEventRespone>> GetIdleChestEventData();
    // The cached answer; its list has a row once InitData has begun.
    std::shared_ptr<IdleChestEventRespone> Data() const;
    // The first row's multiple; an empty list and no keeper read as 1.
    static int CurrentMultiple();

private:
    Temporary temporary;
    std::vector<Engine::Ref<IdleRewardEventConfig>> idleRewards;
};

}  // namespace Velkar
