// What differs between the replayed mode battles: each mode's requestor names the battle kind,
// the socket topic and payload of its start, the scenery, the versus intro and what it hands to
// the battle's socket handler once the replay has started.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "battle/protocol/battle_messages.h"

namespace Velkar {

// A forward declaration is enough here, since the handler is used by reference only; the source
// file includes the full type.
class BattleSocketHandler;

// The battle kind, topic, payload and start step are pure, so a new mode has to supply them.
// Scenery, enemy name, avatar and cinematic have defaults and are overridden only where a mode
// differs.
class ISimulateBattleRequestor {
public:
    // Deleting a requestor through this base must run the derived destructor, which releases its
    // strings and records.
    virtual ~ISimulateBattleRequestor() = default;
    // Has to agree with the state inside the payload: the constructors set that one separately,
    // and nothing compares the two.
    virtual BattleState GetBattleState() const = 0;
    virtual std::string Topic() const = 0;
    // The start message: the requestor's start record written as JSON.
    virtual std::string InitDataPayload() const = 0;
    // None of the requestors below overrides this, so they all answer -6.
    virtual int EnviromentIndex() const { return kReplayScenery; }
    // Takes the handler by non-const reference because modes store their data in it. It is pure,
    // so a mode with nothing to store states that with an empty body.
    virtual void OnStartBattleComplete(BattleSocketHandler& socketHandler) = 0;
    // An empty string means the mode names no opponent.
    virtual std::string EnemyName() const { return {}; }
    virtual std::string EnemyAvatarId() const { return {}; }
    virtual bool ShowCinematic() const { return false; }

    // Every replayed battle is fought on the arena scenery.
    static constexpr int kReplayScenery = -6;
};

// Besides starting the battle, the arena's start step emits quest activity, reports a spent ticket
// and stores the refresh time, so it should run once per started battle.
class ArenaSimulateRequestor : public ISimulateBattleRequestor {
public:
    // The piggyBank flag goes straight into the start record and is not kept elsewhere.
    ArenaSimulateRequestor(UserPvpData pvpData, bool piggyBank);
    BattleState GetBattleState() const override { return BattleState::Pvp; }
    std::string Topic() const override { return "init-simulate-arena-battle"; }
    std::string InitDataPayload() const override;
    void OnStartBattleComplete(BattleSocketHandler& socketHandler) override;
    std::string EnemyName() const override { return localData.nickName; }
    std::string EnemyAvatarId() const override { return localData.avatarId; }
    bool ShowCinematic() const override { return true; }

    // The whole opponent record stays here, while the start message takes just the user id from
    // it.
    UserPvpData localData;
    SendInitBattle data;
};

// Gives an opponent name but no avatar and no cinematic, so those two keep the base answers.
class TokenHunterSimulateRequestor : public ISimulateBattleRequestor {
public:
    TokenHunterSimulateRequestor(TokensHunterEnemyData pvpData, std::vector<std::string> formation);
    BattleState GetBattleState() const override { return BattleState::TokensHunter; }
    std::string Topic() const override { return "init-simulate-tokens-hunter-battle"; }
    std::string InitDataPayload() const override;
    void OnStartBattleComplete(BattleSocketHandler& socketHandler) override;
    std::string EnemyName() const override { return localData.name; }

    TokensHunterEnemyData localData;
    SendInitBattle data;
};

// Like the arena it shows name, avatar and cinematic, but its start step does nothing beyond
// storing the opponent.
class FriendSimulateRequestor : public ISimulateBattleRequestor {
public:
    explicit FriendSimulateRequestor(FriendFormationResponse pvpData);
    BattleState GetBattleState() const override { return BattleState::Friend; }
    std::string Topic() const override { return "init-simulate-friend-battle"; }
    std::string InitDataPayload() const override;
    void OnStartBattleComplete(BattleSocketHandler& socketHandler) override;
    std::string EnemyName() const override { return localData.nickName; }
    std::string EnemyAvatarId() const override { return localData.avatarId; }
    bool ShowCinematic() const override { return true; }

    FriendFormationResponse localData;
    SendInitBattle data;
};

// Overrides neither name nor avatar, so both come back empty.
class ArcaneMazeSimulateRequestor : public ISimulateBattleRequestor {
public:
    explicit ArcaneMazeSimulateRequestor(ArcaneMazeBattleData battleData);
    BattleState GetBattleState() const override { return BattleState::ArcaneMaze; }
    std::string Topic() const override { return "init-simulate-arcane-maze-battle"; }
    std::string InitDataPayload() const override;
    void OnStartBattleComplete(BattleSocketHandler& socketHandler) override;

    ArcaneMazeBattleData localData;
    SendInitBattle data;
};

class HeroTrailBattleSimulateRequestor : public ISimulateBattleRequestor {
public:
    HeroTrailBattleSimulateRequestor(int stage, std::vector<HeroBattleRequest> heroBattles);
    BattleState GetBattleState() const override { return BattleState::HeroTrial; }
    std::string Topic() const override { return "init-simulate-hero-trial-battle"; }
    std::string InitDataPayload() const override;
    // Nothing is handed over for this mode; the stage and heroes travel in the start message
    // alone.
    void OnStartBattleComplete(BattleSocketHandler&) override {}

    // A second copy of data.heroes: changing this list after construction does not change the
    // payload.
    std::vector<HeroBattleRequest> heroBattles;
    SendInitBattle data;
};

// Keeps the level and cell beside the record because the start step passes them to the handler in
// their own types, while the record holds the cell as floats.
class GrandSimulateBattleRequestor : public ISimulateBattleRequestor {
public:
    // `position` is the player's cell (column, row) on the level's map when the battle starts.
    GrandSimulateBattleRequestor(std::string levelId, glm::ivec2 position);
    BattleState GetBattleState() const override { return BattleState::GrandAdventure; }
    std::string Topic() const override { return "init-simulate-grand-adventure-battle"; }
    std::string InitDataPayload() const override;
    void OnStartBattleComplete(BattleSocketHandler& socketHandler) override;

    std::string levelId;
    glm::ivec2 position{0};
    SendInitBattle data;
};

// One hero-trial request per formation slot, empty slots included.
std::vector<HeroBattleRequest> HeroBattleRequests(const std::vector<std::string>& formation);

}  // namespace Velkar
