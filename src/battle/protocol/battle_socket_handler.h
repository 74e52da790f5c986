// The client end of one mode battle's message stream over the realtime channel: it sends the
// battle requests, routes the server's battle messages to the battle core while it is the core's
// current handler, and offers the start and end waits of streamed and replayed battles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "battle/core/core_manager.h"
#include "battle/protocol/battle_messages.h"
#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/task.h"

namespace Velkar {

class RocketServer;
struct ReceiveBattleMessage;
class ISimulateBattleRequestor;

class BattleSocketHandler : public Engine::Object, public IBattleSocket {
public:
    // Takes the channel (none: every start fails) and clears its status and error.
    explicit BattleSocketHandler(RocketServer* rocketServer);
    ~BattleSocketHandler() override;

    // The core that owns the handler; its current-handler test gates every message.
    void SetCore(const std::shared_ptr<CoreManager>& owner) { core = owner; }
    bool IsCurrent() const;

    // ---- Subscription ----
    void SubscribeBattleMessage();
    void SubscribeSimulateBattleMessage();
    void UnSubscribeBattleMessage();

    // ---- IBattleSocket ----
    void SendPlaySkill(const std::string& characterId) override;
    void SendScaleTime(float target) override;
    void SendPauseStatus(bool isPause, bool imme) override;
    // Unsubscribes; sends the quit message while the core is still in a matched battle. The
    // player's leaving (`isQuit`) is kept on the handler.
    void Dispose(bool isQuit) override;
    bool isQuit = false;

    // ---- Start operations: true when the battle may start ----
    Engine::Task<bool> SendInitBossBattle(int areaStage, int tutorial, bool piggyBank,
                                          bool permitRevive);
    Engine::Task<bool> SendInitShadowBattle(BattleState stateBattle, std::string shadowId);
    Engine::Task<bool> SendInitTowerBattle(std::string type, int floor, bool piggyBank,
                                           bool permitRevive);
    Engine::Task<bool> SetInitSimulateBattle(std::shared_ptr<ISimulateBattleRequestor> requestor);

    // ---- In-battle operations ----
    void SendStartBattle();
    void SendRevive(bool hasRevive, std::string status);
    void SendStopGame();

    // ---- End waits of streamed battles: the mode's answer, none when the end message carried
    // none or the channel failed first ----
    Engine::Task<std::optional<EndBossBattleResponse>> EndBossBattle();
    Engine::Task<std::optional<EndTowerBattleResponse>> EndTowerBattle();
    Engine::Task<std::optional<EndShadowBattleResponse>> EndShadowBattle();

    // ---- End waits of replayed battles: the mode's member of the replay's end record once the
    // end message was handled or the channel was lost; the caller then checks Error ----
    Engine::Task<std::optional<EndArenaBattleResponse>> WaitEndArenaBattle();
    Engine::Task<std::optional<EndTokensHunterBattleResponse>> WaitEndTokensHunterBattle();
    Engine::Task<std::optional<EndTokenHeroTrialResponse>> WaitEndHeroTrialBattle();
    Engine::Task<std::optional<EndMazeBattleResponse>> WaitEndMazeBattle();
    Engine::Task<std::optional<GrandEndBattleResponse>> WaitEndGrandBattle();
    Engine::Task<std::optional<EndPzBattleResponse>> WaitEndPzBattle();
    Engine::Task<std::optional<EndChallengeBattleResponse>> WaitEndChallengeBattle();

    // The channel's last failure code and text; after a lost connection the handler's own.
    int Status() const;
    std::string Error() const;

    // The line dropped while this battle was under way and the channel reconnected instead of
    // restarting (no battle counted as running yet): the server dropped the fight with the
    // socket, so nothing more of it will come.
    bool FightDropped() const { return fightDropped; }

    // How long, in real time, an answer to a start or the end of a battle is awaited: a server
    // that falls silent holds no battle for ever.
    static constexpr double kAnswerWaitMs = 30'000;

    // ---- Message routing (the channel calls these; tests feed them) ----
    void OnReceiveBattleMessage(const ReceiveBattleMessage& message);
    void OnReceiveSimulateBattleMessage(const ReceiveBattleMessage& message);

    // ---- State ----
    bool initBattleResponsed = false;
    bool isCanStartbattle = false;
    bool endBattleResponsed = false;
    bool NeedRevive = false;
    ReceiveInitBattle initData;
    std::optional<ReceiveEndBattle> endData;
    Simulation::BattleData simulateBattleData;

    // What the replay's requestor hands on for the completion step.
    std::optional<UserPvpData> enemyPvpData;
    std::optional<FriendFormationResponse> friendPvpData;
    std::optional<TokensHunterEnemyData> enemyThData;
    std::optional<ArcaneMazeBattleData> arcaneMazeData;
    std::string GrandLevelId;
    glm::ivec2 GrandPosition{0};

private:
    RocketServer* Channel() const;
    std::shared_ptr<CoreManager> Core() const { return core.lock(); }
    void SetChannelFailure(int status, std::string error);
    // The channel is gone, failed or reconnecting, or was so since the battle began: an answer
    // to what was sent cannot come.
    bool ConnectionLost();
    void OnLineLost();
    void WatchLine();
    void Send(std::string body, std::string_view destination);
    template <class T>
    void SendRecord(const T& record, std::string_view destination);
    Engine::Task<bool> AwaitStart();
    Engine::Task<> AwaitStreamedEnd(bool (*arrived)(const ReceiveEndBattle&));
    Engine::Task<> AwaitReplayEnd();
    void OnInit(const std::string& data);
    void OnListAction(const std::string& data);
    void OnSimulate(const std::string& data);
    void OnEndSimulate(const std::string& data);

    std::weak_ptr<CoreManager> core;
    std::weak_ptr<Engine::Object> rocketServer;
    RocketServer* rocketRaw = nullptr;
    bool subscribed = false;
    bool lost = false;
    bool fightDropped = false;
    Engine::Connection lineWatch;
    int lostStatus = 0;
    std::string lostError;
};

}  // namespace Velkar
