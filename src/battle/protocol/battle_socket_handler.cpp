/*
 * Carries one battle's traffic over the shared realtime channel, either a battle streamed by the
 * server or a replay the server has computed beforehand. A subscription comes first, since the
 * answers arrive through it; a start operation then sends its request and waits until a message
 * handler raises the answer flag. Streamed messages are passed on to the core that controls this
 * handler, while a replay is stored whole and its actions are typed once. The end operations poll
 * for the stored result. The waits that poll for an answer also end at a deadline or when the
 * connection is lost, and a lost connection stays lost for this handler.
 */
#include "battle/protocol/battle_socket_handler.h"

#include <utility>

#include "battle/modes/simulate_requestors.h"
#include "battle/protocol/action_detail.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "net/realtime/rocket_server.h"
#include "net/realtime/rocket_types.h"
#include "net/request/response_parser.h"

namespace Velkar {

namespace {

// Reads a message record with the answer settings; a member of the wrong shape fails the read.
template <class T>
T ReadRecord(std::string_view text) {
    T value;
    std::vector<Engine::JsonError> errors;
    Engine::ReadJson(text, value, ResponseParser::GetResponseDeserializeSettings(errors));
    // The reader gathers its errors in the list, so the first one is thrown here and a partly
    // filled value never reaches the caller. The message handlers catch it and either log it or
    // turn it into a refused answer.
    if (!errors.empty()) throw errors.front();
    return value;
}

// Real time of the running loop in milliseconds, the same unit as kAnswerWaitMs, from which the
// waits compute their deadlines.
double RealNowMs() {
    return Engine::Loop::Current().Time().RealTimeMs();
}

// Also used for an unreadable start, replay or replay end, so the status alone does not tell a
// lost line from a bad record; the error text does.
constexpr int kLostConnectionStatus = 4000001;
constexpr std::string_view kLostConnectionError = "The connection to the battle server was lost";

}  // namespace

// The raw pointer is kept beside a weak reference that decides whether it may still be used. The
// channel is shared between battles, so an error left on it has to be cleared: AwaitStreamedEnd
// takes any error text as the end of its wait. With a null channel the weak reference stays empty
// and Channel() returns null from then on.
BattleSocketHandler::BattleSocketHandler(RocketServer* channel) : rocketRaw(channel) {
    if (channel == nullptr) return;
    rocketServer = channel->Self();
    channel->SetStatus(0);
    channel->SetError({});
}

// Quitting and unsubscribing are the work of Dispose, not of the destructor. A listener left
// behind holds only a weak reference and does nothing once the handler is gone.
BattleSocketHandler::~BattleSocketHandler() = default;

// Returns the raw pointer only while its object is alive and not marked destroyed. The strong
// reference ends with this call, so ask again for each use and do not keep the result across a
// co_await.
RocketServer* BattleSocketHandler::Channel() const {
    const auto alive = rocketServer.lock();
    if (!alive || alive->IsDestroyed()) return nullptr;
    return rocketRaw;
}

// False also when there is no core, so a true result lets the caller use Core() without a null
// check until the next suspension.
bool BattleSocketHandler::IsCurrent() const {
    const auto owner = Core();
    return owner && owner->isControling(this);
}

// Polled by the waits, and not a plain query: the first loss it sees is latched and recorded. A
// missing channel, another channel instance in its place or the ERROR state counts as lost. A
// reconnection goes through OnLineLost, which also marks the fight as dropped.
bool BattleSocketHandler::ConnectionLost() {
    if (lost) return true;
    RocketServer* channel = Channel();
    bool gone = channel == nullptr || RocketServer::Instance() != channel;
    if (!gone) {
        const std::string state = channel->CurrentState();
        if (state == TypeProgress::RECONNECT || state == TypeProgress::REAUTHENTICATE) {
            OnLineLost();
            return true;
        }
        gone = state == TypeProgress::ERROR;
    }
    // An error recorded earlier is kept, so the first reason is the one reported.
    if (gone && lostError.empty()) {
        lostStatus = kLostConnectionStatus;
        lostError = std::string(kLostConnectionError);
        Engine::LogWarning(Engine::LogChannel::Socket, "battle: {}", lostError);
    }
    lost = gone;
    return gone;
}

// Reached from the channel's signal and from the poll in ConnectionLost, whichever comes first; a
// repeat does nothing. Both flags are tested because ConnectionLost can set lost without
// fightDropped, and a reconnection after that must still drop the fight.
void BattleSocketHandler::OnLineLost() {
    // Once lost, lost for this battle: a line that came back carries none of it.
    if (lost && fightDropped) return;
    lost = true;
    fightDropped = true;
    if (lostError.empty()) {
        lostStatus = kLostConnectionStatus;
        lostError = std::string(kLostConnectionError);
    }
    Engine::LogWarning(Engine::LogChannel::Socket, "battle: {}; the fight is dropped", lostError);
}

void BattleSocketHandler::WatchLine() {
    RocketServer* channel = Channel();
    // One watch is enough for the handler's life, so a second subscription keeps the existing
    // connection.
    if (channel == nullptr || lineWatch.IsConnected()) return;
    // The channel tells of a reconnection as it begins, so that no frame can miss it.
    std::weak_ptr<BattleSocketHandler> weak = Self<BattleSocketHandler>();
    // The weak reference keeps the channel's signal from prolonging the handler's life.
    lineWatch = channel->OnBusy.Connect([weak] {
        if (const auto self = weak.lock()) self->OnLineLost();
    });
}

// An error on the channel wins, then the handler's own recorded loss, then the channel's bare
// status. For example, with no error text on the channel and a recorded loss the result is
// 4000001, even if the channel's status is 0.
int BattleSocketHandler::Status() const {
    RocketServer* channel = Channel();
    if (channel != nullptr && !channel->Error().empty()) return channel->Status();
    if (!lostError.empty()) return lostStatus;
    return channel != nullptr ? channel->Status() : 0;
}

// Follows the same precedence as Status(), so that the text and the number describe the same
// failure.
std::string BattleSocketHandler::Error() const {
    RocketServer* channel = Channel();
    if (channel != nullptr && !channel->Error().empty()) return channel->Error();
    return lostError;
}

// The failure goes where Status() and Error() look first; without a channel the handler's own
// fields take it, so it can still be read. A status of 0 with an empty text clears the failure.
void BattleSocketHandler::SetChannelFailure(int status, std::string error) {
    if (RocketServer* channel = Channel()) {
        channel->SetStatus(status);
        channel->SetError(std::move(error));
    } else {
        lostStatus = status;
        lostError = std::move(error);
    }
}

// ---- Subscription ------------------------------------------------------------------------------

void BattleSocketHandler::SubscribeBattleMessage() {
    RocketServer* channel = Channel();
    if (channel == nullptr) return;
    std::weak_ptr<BattleSocketHandler> weak = Self<BattleSocketHandler>();
    // Both subscriptions listen under the same message type and differ only in the router they
    // call, so a handler is set up either for a streamed battle or for a replay. The weak capture
    // lets a message that arrives after the handler's end fall through.
    channel->SubscribeAs<ReceiveBattleMessage>(
        TypeMessage::BATTLE, [weak](RocketServer&, const ReceiveBattleMessage& message) {
            if (const auto self = weak.lock()) self->OnReceiveBattleMessage(message);
        });
    subscribed = true;
    WatchLine();
}

void BattleSocketHandler::SubscribeSimulateBattleMessage() {
    RocketServer* channel = Channel();
    if (channel == nullptr) return;
    std::weak_ptr<BattleSocketHandler> weak = Self<BattleSocketHandler>();
    // Required before SetInitSimulateBattle: only this router understands the replay messages that
    // answer it.
    channel->SubscribeAs<ReceiveBattleMessage>(
        TypeMessage::BATTLE, [weak](RocketServer&, const ReceiveBattleMessage& message) {
            if (const auto self = weak.lock()) self->OnReceiveSimulateBattleMessage(message);
        });
    subscribed = true;
    WatchLine();
}

void BattleSocketHandler::UnSubscribeBattleMessage() {
    // Only this handler's own listener: a newer battle's handler may have replaced it.
    if (!subscribed) return;
    subscribed = false;
    if (RocketServer* channel = Channel()) channel->UnSubscribe(TypeMessage::BATTLE);
}

// The watch and the listener go first, so nothing that follows the quit request reaches this
// handler. The request itself needs only the channel, not the subscription, and is sent only while
// the core is still matching.
void BattleSocketHandler::Dispose(bool quit) {
    isQuit = quit;
    lineWatch.Disconnect();
    UnSubscribeBattleMessage();
    const auto owner = Core();
    if (owner && owner->isMatching) SendStopGame();
}

// ---- Sending -----------------------------------------------------------------------------------

void BattleSocketHandler::Send(std::string body, std::string_view destination) {
    RocketServer* channel = Channel();
    // The caller is not told that the request was dropped. A start operation still ends, because
    // ConnectionLost() is true without a channel and AwaitStart then returns false.
    if (channel == nullptr) {
        Engine::LogWarning(Engine::LogChannel::Socket, "battle: no channel for {}", destination);
        return;
    }
    // Fire and forget: the channel's task waits for READY and then writes.
    channel->SendInitSimulateBattle(std::move(body), std::string(destination));
}

template <class T>
void BattleSocketHandler::SendRecord(const T& record, std::string_view destination) {
    Send(Engine::ToJson(record), destination);
}

void BattleSocketHandler::SendPlaySkill(const std::string& characterId) {
    // The record needs its full name, because inside the class SendPlaySkill means the method. The
    // same holds for the other send methods whose record shares their name.
    SendRecord(::Velkar::SendPlaySkill{.characterId = characterId}, BattleDestination::PlaySkill);
}

void BattleSocketHandler::SendScaleTime(float target) {
    SendRecord(::Velkar::SendScaleTime{.timeScale = target}, BattleDestination::TimeScale);
}

void BattleSocketHandler::SendPauseStatus(bool isPause, bool imme) {
    const ::Velkar::SendPauseStatus record{.pause = isPause};
    // The immediate path bypasses Send, so without a channel the report is dropped with no log
    // line.
    if (imme) {
        // The application is losing focus: there is no next frame to wait for READY in.
        if (RocketServer* channel = Channel())
            channel->SendImme(record, BattleDestination::PauseStatus);
        return;
    }
    SendRecord(record, BattleDestination::PauseStatus);
}

void BattleSocketHandler::SendStartBattle() {
    SendRecord(::Velkar::SendStartBattle{}, BattleDestination::StartBattle);
}

void BattleSocketHandler::SendRevive(bool hasRevive, std::string status) {
    SendRecord(::Velkar::SendRevive{.hasRevived = hasRevive, .reviveType = std::move(status)},
               BattleDestination::Revive);
}

void BattleSocketHandler::SendStopGame() {
    SendRecord(::Velkar::SendStopGame{}, BattleDestination::QuitBattle);
}

// ---- Start operations --------------------------------------------------------------------------

Engine::Task<bool> BattleSocketHandler::AwaitStart() {
    // A lost connection ends the wait too: the answer cannot come any more.
    const double until = RealNowMs() + kAnswerWaitMs;
    // The flag is raised by OnInit for a streamed battle and by OnSimulate for a replay. The
    // predicate reads this handler on each check, so the handler must outlive the wait.
    co_await Engine::WaitUntil(
        [this, until] { return initBattleResponsed || ConnectionLost() || RealNowMs() >= until; });
    if (!initBattleResponsed)
        Engine::LogWarning(Engine::LogChannel::Socket, "battle: the start was not answered");
    // An answer alone is not enough: a refusal sets the first flag and leaves the second false,
    // giving false. A timeout or a lost line gives false through the first flag.
    co_return initBattleResponsed&& isCanStartbattle;
}

Engine::Task<bool> BattleSocketHandler::SendInitBossBattle(int areaStage, int tutorial,
                                                           bool piggyBank, bool permitRevive) {
    // Both flags are cleared before the request goes out; otherwise the answer to an earlier start
    // would end the new wait at once with its old result. Each start operation keeps this order of
    // clearing, sending and waiting.
    initBattleResponsed = false;
    isCanStartbattle = false;
    // Fields that do not belong to this mode keep their defaults, such as floor 0 and no shadowId.
    SendInitBattle record;
    record.state = BattleState::BossLoop;
    record.battleAreaStage = areaStage;
    record.tutorialPart = tutorial;
    record.piggyBankUnlock = piggyBank;
    record.canUseRevive = permitRevive;
    SendRecord(record, BattleDestination::InitBattle);
    co_return co_await AwaitStart();
}

Engine::Task<bool> BattleSocketHandler::SendInitShadowBattle(BattleState stateBattle,
                                                             std::string shadowId) {
    initBattleResponsed = false;
    isCanStartbattle = false;
    SendInitBattle record;
    // The caller picks the state here, while the boss and tower starts fix their own.
    record.state = stateBattle;
    record.shadowId = std::move(shadowId);
    SendRecord(record, BattleDestination::InitBattle);
    co_return co_await AwaitStart();
}

Engine::Task<bool> BattleSocketHandler::SendInitTowerBattle(std::string type, int floor,
                                                            bool piggyBank, bool permitRevive) {
    initBattleResponsed = false;
    isCanStartbattle = false;
    SendInitBattle record;
    record.state = BattleState::Tower;
    record.towerType = std::move(type);
    record.floor = floor;
    record.piggyBankUnlock = piggyBank;
    record.canUseRevive = permitRevive;
    SendRecord(record, BattleDestination::InitBattle);
    co_return co_await AwaitStart();
}

Engine::Task<bool> BattleSocketHandler::SetInitSimulateBattle(
    std::shared_ptr<ISimulateBattleRequestor> requestor) {
    initBattleResponsed = false;
    isCanStartbattle = false;
    // The requestor supplies both the body and the destination, so one operation starts every
    // replayed mode. It must not be null.
    Send(requestor->InitDataPayload(), requestor->Topic());
    co_return co_await AwaitStart();
}

// ---- End waits ---------------------------------------------------------------------------------

Engine::Task<> BattleSocketHandler::AwaitStreamedEnd(bool (*arrived)(const ReceiveEndBattle&)) {
    // Waits until the stored end data holds the answer that arrived() looks for; end data for
    // another mode does not end the wait. The data is tested before the error, so a result that
    // has come is still delivered when the line fails in the same moment.
    const double until = RealNowMs() + kAnswerWaitMs;
    co_await Engine::WaitUntil([this, arrived, until] {
        if (endData && arrived(*endData)) return true;
        return !Error().empty() || ConnectionLost() || RealNowMs() >= until;
    });
}

// An empty result can mean an error, a lost line or a timeout, so callers must handle it. The
// tower and shadow waits below work alike, each with its own member of the same end data.
Engine::Task<std::optional<EndBossBattleResponse>> BattleSocketHandler::EndBossBattle() {
    co_await AwaitStreamedEnd(
        [](const ReceiveEndBattle& end) { return end.endBossBattleResponse.has_value(); });
    if (!endData) co_return std::nullopt;
    co_return endData->endBossBattleResponse;
}

Engine::Task<std::optional<EndTowerBattleResponse>> BattleSocketHandler::EndTowerBattle() {
    co_await AwaitStreamedEnd(
        [](const ReceiveEndBattle& end) { return end.endTowerBattleResponse.has_value(); });
    if (!endData) co_return std::nullopt;
    co_return endData->endTowerBattleResponse;
}

Engine::Task<std::optional<EndShadowBattleResponse>> BattleSocketHandler::EndShadowBattle() {
    co_await AwaitStreamedEnd(
        [](const ReceiveEndBattle& end) { return end.endShadowBattleResponse.has_value(); });
    if (!endData) co_return std::nullopt;
    co_return endData->endShadowBattleResponse;
}

Engine::Task<> BattleSocketHandler::AwaitReplayEnd() {
    const double until = RealNowMs() + kAnswerWaitMs;
    // An end that arrived before this call has already raised the flag, so the condition holds
    // from the start.
    co_await Engine::WaitUntil(
        [this, until] { return endBattleResponsed || ConnectionLost() || RealNowMs() >= until; });
    if (!endBattleResponsed)
        Engine::LogWarning(Engine::LogChannel::Socket, "battle: the end of the replay never came");
}

// Returns whatever end data is stored, whether or not the wait succeeded. If no EndSimulate
// message came, that is the end data delivered inside the replay itself, or empty if there was
// none. The other replay waits below differ only in the member they return.
Engine::Task<std::optional<EndArenaBattleResponse>> BattleSocketHandler::WaitEndArenaBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endArenaBattleResponse;
}

Engine::Task<std::optional<EndTokensHunterBattleResponse>>
BattleSocketHandler::WaitEndTokensHunterBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endTokensHunterBattleResponse;
}

Engine::Task<std::optional<EndTokenHeroTrialResponse>>
BattleSocketHandler::WaitEndHeroTrialBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endHeroTrialBattleResponse;
}

Engine::Task<std::optional<EndMazeBattleResponse>> BattleSocketHandler::WaitEndMazeBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endArcaneMazeBattleResponse;
}

Engine::Task<std::optional<GrandEndBattleResponse>> BattleSocketHandler::WaitEndGrandBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endGrandAdventureBattleResponse;
}

Engine::Task<std::optional<EndPzBattleResponse>> BattleSocketHandler::WaitEndPzBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endPzBattleResponse;
}

Engine::Task<std::optional<EndChallengeBattleResponse>>
BattleSocketHandler::WaitEndChallengeBattle() {
    co_await AwaitReplayEnd();
    co_return simulateBattleData.endData.endChallengeBattleResponse;
}

// ---- Routing -----------------------------------------------------------------------------------

void BattleSocketHandler::OnReceiveBattleMessage(const ReceiveBattleMessage& message) {
    if (message.type.empty()) return;
    // Failures stop here, so one unreadable message is logged and dropped while later ones are
    // still handled.
    try {
        // Handled ahead of the check for the current handler, because OnInit has to end the start
        // wait even when the core has moved on.
        if (message.type == TypeBattleMessage::Init) return OnInit(message.data);
        if (!IsCurrent()) return;
        const auto owner = Core();
        if (message.type == TypeBattleMessage::ListAction) return OnListAction(message.data);
        if (message.type == TypeBattleMessage::ScaleTime) {
            // The server's speed is broadcast a frame later, after the actions of this frame.
            owner->ScaleTimeSKAfterFrame(
                ReadRecord<ReceiveTimeScaleBattle>(message.data).timeScale);
        } else if (message.type == TypeBattleMessage::SyncTime) {
            const auto sync = ReadRecord<ReceiveSyncTimeBattle>(message.data);
            owner->SyncTime(sync.timeBattleRemain, sync.cooldownSkill);
        } else if (message.type == TypeBattleMessage::EndGame) {
            owner->EndGameSK(ReadRecord<ReceiveEndGameBattle>(message.data).playerWin);
        } else if (message.type == TypeBattleMessage::EndBattle) {
            // Only stored: AwaitStreamedEnd finds it at its next check. A failed read throws
            // before the assignment and leaves earlier end data as it was.
            endData = ReadRecord<ReceiveEndBattle>(message.data);
        } else if (message.type == TypeBattleMessage::WaitingToRevive) {
            NeedRevive = true;
        }
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Socket, "battle: message {} not handled: {}",
                         message.type, error.what());
    }
}

void BattleSocketHandler::OnInit(const std::string& data) {
    if (!IsCurrent()) {
        // A handler the core no longer controls counts as refused, so AwaitStart returns false
        // instead of waiting for its deadline.
        isCanStartbattle = false;
        initBattleResponsed = true;
        return;
    }
    ReceiveInitBattle init;
    try {
        init = ReadRecord<ReceiveInitBattle>(data);
    } catch (const std::exception& error) {
        // An unreadable start is a refused one: the wait must end either way.
        init.errorCode = kLostConnectionStatus;
        // The fixed prefix makes the text non-empty, which is what sends an unreadable record into
        // the refused branch below.
        init.errorMessage = std::string("unreadable start of the battle: ") + error.what();
    }
    // The error text decides, not errorCode or success.
    if (init.errorMessage.empty()) {
        isCanStartbattle = true;
        SetChannelFailure(0, {});
        // Stored before the core is told, since the call below takes the buffs and powers from
        // initData; init has been moved from and must not be read after this.
        initData = std::move(init);
        Core()->InitBattleSK(TeamBuffManager::FromServer(initData.playersBuff.listIdBuff,
                                                         initData.playersBuff.ListBonusStat),
                             TeamBuffManager::FromServer(initData.enemiesBuff.listIdBuff,
                                                         initData.enemiesBuff.ListBonusStat),
                             initData.totalPlayerCp, initData.totalEnemyCp);
    } else {
        isCanStartbattle = false;
        SetChannelFailure(init.errorCode, init.errorMessage);
    }
    // Raised last, so that whoever sees the answer also finds the result flag and the start data
    // in place.
    initBattleResponsed = true;
}

void BattleSocketHandler::OnListAction(const std::string& data) {
    // Reading and typing happen on arrival, inside the router's try block; an unreadable list is
    // dropped as a whole.
    const auto list = ReadRecord<ReceiveListActionBattle>(data);
    if (list.actions.empty()) return;
    std::vector<ActionPtr> actions;
    for (const ReceiveAction& entry : list.actions) {
        // Entries without data, and those whose type has no typed record, are skipped while the
        // rest keep their order. A list of three with one such entry yields two actions.
        if (!entry.jsonData) continue;
        if (ActionPtr action = GetActionDetail(entry.actionType, *entry.jsonData))
            actions.push_back(std::move(action));
    }
    if (actions.empty()) return;
    // Applied one frame after arrival, in list order, by whichever core is then current.
    [](std::weak_ptr<BattleSocketHandler> weak, std::vector<ActionPtr> list) -> Engine::Task<> {
        // The handler and the list come in as parameters, which the coroutine's frame keeps.
        // Captures would live in the temporary lambda, which is gone by the time the next frame
        // resumes this code.
        co_await Engine::NextFrame();
        const auto self = weak.lock();
        if (!self || !self->IsCurrent()) co_return;
        const auto owner = self->Core();
        // The local owner keeps the core alive through the loop. The check for the current handler
        // is made once, before the first action.
        for (const ActionPtr& action : list) owner->DoActionSKAsync(*action);
    }(Self<BattleSocketHandler>(), std::move(actions));
}

// Makes no check for the current handler here, because each of the two handlers must first release
// its own wait. Other message types are ignored.
void BattleSocketHandler::OnReceiveSimulateBattleMessage(const ReceiveBattleMessage& message) {
    try {
        if (message.type == TypeBattleMessage::Simulate) return OnSimulate(message.data);
        if (message.type == TypeBattleMessage::EndSimulate) return OnEndSimulate(message.data);
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Socket, "battle: message {} not handled: {}",
                         message.type, error.what());
    }
}

void BattleSocketHandler::OnSimulate(const std::string& data) {
    if (!IsCurrent()) {
        isCanStartbattle = false;
        initBattleResponsed = true;
        return;
    }
    ReceiveInitSimulateBattle answer;
    try {
        answer = ReadRecord<ReceiveInitSimulateBattle>(data);
    } catch (const std::exception& error) {
        answer.errorCode = kLostConnectionStatus;
        answer.error = std::string("unreadable replay: ") + error.what();
    }
    if (answer.error.empty()) {
        isCanStartbattle = true;
        // An answer with neither an error nor battle data is accepted as an empty replay.
        simulateBattleData = answer.battleData.value_or(Simulation::BattleData{});
        enemyPvpData = answer.enemyData;
        // The wire carries only the timed raw actions, so the typed queue has to be built before
        // the flag below lets the start operation return.
        simulateBattleData.heroActions.FixData();
    } else {
        isCanStartbattle = false;
        SetChannelFailure(answer.errorCode, answer.error);
    }
    initBattleResponsed = true;
}

void BattleSocketHandler::OnEndSimulate(const std::string& data) {
    // The end wait ends in every case, also for a handler that is no longer current.
    const Engine::FlagOnExit setOnExit(endBattleResponsed, true);
    if (!IsCurrent()) return;
    ReceiveEndSimulateBattle answer;
    try {
        answer = ReadRecord<ReceiveEndSimulateBattle>(data);
    } catch (const std::exception& error) {
        answer.status = kLostConnectionStatus;
        answer.error = std::string("unreadable end of the replay: ") + error.what();
    }
    if (answer.error.empty()) {
        // Replaces the end data that came with the replay; a message without any leaves an empty
        // one.
        simulateBattleData.endData = answer.endData.value_or(Simulation::EndData{});
    } else {
        // Cleared so that a refused end does not pass off the outcome delivered with the replay as
        // the confirmed result.
        simulateBattleData.endData = Simulation::EndData{};
        SetChannelFailure(answer.status, answer.error);
    }
}

}  // namespace Velkar
