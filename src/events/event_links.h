// The ways out of the events into the features above them: the battle modes whose events the
// hub lists, the arena's reward preview, the fortune wheel and the guild. Each of those features
// sets its part when it registers; the events only call what is set, so a part left unset leaves
// its entry as if the feature had nothing loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/task/task.h"
#include "records/modes/modes_wire.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

struct EventLinks {
    // The guild buildings the quest rows lead to.
    enum class GuildBuilding { Store, Donate, Skill, Hunting };

    // What the fortune wheel holds: its unlock stage once its configuration is loaded, and its
    // end once its data is loaded too.
    struct WheelState {
        std::optional<int> unlockStage;
        std::optional<std::int64_t> endTime;
    };

    static EventLinks& Instance();

    // The deep-bottom explorer's record fetched again and stored; the answer, failed or not.
    std::function<Engine::Task<DeepBottomExplorerResponseDto>()> updateDeepBottomExplorer;
    // The immortal island's record is held.
    std::function<bool()> islandLoaded;
    // The island's configuration is held, or fetched now; false when the fetch was refused.
    std::function<Engine::Task<bool>()> islandConfig;
    // The tokens hunter's held record; null without one.
    std::function<std::shared_ptr<TokensHunterDataResponse>()> tokensHunterData;
    // Fetches the tokens hunter's record again.
    std::function<Engine::Task<>()> updateTokensHunter;
    // The open-data of the arena's reward preview, from the arena's cached board.
    std::function<std::shared_ptr<Data>()> arenaRewards;
    std::function<WheelState()> fortuneWheel;
    // The player is in a guild, as the guild's service reads it.
    std::function<bool()> inGuild;
    // Opens the guild's bosses on the twisted realm.
    std::function<void()> openTwistedRealm;
    // Taps a building of the guild's grounds while they are open.
    std::function<void(GuildBuilding)> openGuildBuilding;
};

}  // namespace Velkar
