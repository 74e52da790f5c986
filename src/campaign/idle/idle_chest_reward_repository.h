// The per-login cache of the idle loot: asks the server what the idle run holds and decides when
// the answer is stale.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/task/task.h"
#include "records/campaign/idle_wire.h"

namespace Velkar {

class IdleChestRewardResponsitory : public SingletonIngameHandler<IdleChestRewardResponsitory> {
public:
    static constexpr std::int64_t kMinuteMs = 60'000;

    // Whether the loot list should be asked for again (the server's now passed the mark).
    bool NeedRefresh() const;
    // Marks the list stale `afterNowMs` from now.
    void FroceNeedRefresh(std::int64_t afterNow);
    // Posts the check; a successful answer makes the list good until the next whole idle
    // minute. An error gives none and shows nothing.
    Engine::Task<std::optional<CheckIdleRewardResponse>> GetIdleResponse();

    // The VIP maximum of idle time in seconds; a level past the table uses the last row.
    static std::int64_t MaxIdleTime();
    // Whole seconds idle now, never above the maximum.
    static std::int64_t CurrentCooldownInSeconds();

    std::int64_t NextTimeRefresh() const { return nextTimeRefresh; }

private:
    std::int64_t nextTimeRefresh = 0;
    std::vector<Item> currentData;
};

}  // namespace Velkar
