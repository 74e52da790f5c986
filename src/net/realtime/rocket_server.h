// The realtime channel to the game server: one websocket carrying STOMP frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/json/record.h"
#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "net/realtime/rocket_types.h"
#include "net/realtime/stomp_frame.h"
#include "net/request/response_parser.h"
#include "records/net/realtime_records.h"

namespace Velkar::Platform {
class WebSocket;
struct WebSocketHandlers;
}  // namespace Velkar::Platform

namespace Velkar {

class BaseProgress;
class RocketServer;
class ServerUi;
struct GetRoomInfoRequest;
struct GetRoomInfoResponse;
struct JoinRoomRequest;
struct JoinRoomRepsonse;
struct LeaveRoomRequest;
struct LeaveRoomResponse;
struct CancelFzFindMatchRequest;
struct CancelPzFindMatchResponse;
struct FindPzBattleRequest;
struct StartFindPzBattleResponse;

// What a handler is given: the `data` text for most types, the read record for the
// authentication answer, the session kick and battle messages.
using RocketMessage = std::variant<std::string, ReceiveAuthenticationMessage,
                                   ReceiveKickSessionMessage, ReceiveBattleMessage>;

// What the realtime client needs of the layers around it. app/ binds the real websocket, the
// screens and the battle core; tests bind the in-process socket.
struct RealtimeServices {
    using SocketFactory = std::function<std::unique_ptr<Platform::WebSocket>(
        std::string url, Platform::WebSocketHandlers handlers)>;

    SocketFactory makeSocket;
    // Texts and the message box; none: the server service's, else keys as they stand.
    ServerUi* ui = nullptr;
    // Whether a battle is running; none: never.
    std::function<bool()> inBattle;
    // The restart after a fatal loss; none: the server service's restart sequence.
    std::function<Engine::Task<>()> restartGame;
};

// The one handler of a message type.
struct Subscriber {
    std::function<void(RocketServer& sender, const RocketMessage& message)> Handler;
};

// The realtime client. The server service builds it after sign-in and awaits its connection;
// features subscribe to pushed message types and send battle commands through it. Its
// connection runs as a chain of stages (INIT, CONNECT, AUTHENTICATE, READY, RECONNECT,
// REAUTHENTICATE, ERROR) that reconnects by itself outside a battle.
class RocketServer : public Engine::Object {
public:
    using MessageHandler = std::function<void(RocketServer& sender, const RocketMessage& message)>;

    // The services every client uses; bind them before the first BuildInstance.
    static void SetServices(RealtimeServices services);
    static const RealtimeServices& Services();

    // ---- The shared instance -------------------------------------------------------------
    // Replaces the instance without dropping the old one: drop it first.
    static std::shared_ptr<RocketServer> BuildInstance(RocketSetting rocketSetting);
    static std::shared_ptr<RocketServer> BuildWithURL(RocketSetting setting);
    // Clears the instance, then drops that client for good. Nothing without an instance.
    static void DisposeInstance();
    // The shared client, or null before the first connection and after it was dropped.
    static RocketServer* Instance();
    bool Isinstance() const { return Instance() == this; }
    // The environment's socket host.
    static std::string Url();

    explicit RocketServer(RocketSetting setting);
    ~RocketServer() override;

    // ---- Connection ----------------------------------------------------------------------
    // Starts connecting when the chain waits in INIT, then waits for READY or an error; the
    // error text, empty on success. Also ends when the chain finished without either.
    Engine::Task<std::string> ConnectToServer();
    std::string CurrentState() const;
    bool HaveError(std::string& error) const;
    int Status() const { return status; }
    void SetStatus(int value) { status = value; }
    const std::string& Error() const { return error; }
    void SetError(std::string text) { error = std::move(text); }
    // Stops the chain, waits until it has finished and releases the websocket.
    Engine::Task<> DisconnectForever();
    bool IsCancelProgressCompleted() const { return progressCompleted; }

    // ---- Sending -------------------------------------------------------------------------
    // Writes the connection probe once the connect frame has gone, waits for READY and sends
    // `obj` as JSON. Sends nothing when the chain is cancelled, ends or fails first, or when READY
    // does not come within kSendWaitMs.
    template <class T>
    Engine::Task<> Send(T obj, std::string destination) {
        return SendBody(Engine::ToJson(obj), std::move(destination), WaitFor::Ready, true);
    }
    // Like Send without the probe, waiting for an authentication stage instead.
    template <class T>
    Engine::Task<> SendAuthenticate(T obj, std::string destination) {
        return SendBody(Engine::ToJson(obj), std::move(destination), WaitFor::Authenticate, false);
    }
    // Like Send with a body that is JSON already.
    Engine::Task<> SendInitSimulateBattle(std::string data, std::string destination) {
        return SendBody(std::move(data), std::move(destination), WaitFor::Ready, true);
    }
    // Sends at once, whatever the stage.
    template <class T>
    void SendImme(const T& obj, std::string_view destination) {
        WriteMessage(destination, Engine::ToJson(obj));
    }
    // The probe: the JSON string "hello" to "try_connect".
    void TestConnect();

    // Room operations of the prize hunt: each sends its request to the destination named by its
    // message type and waits for the reply of that type. Null when the connection is lost (or the
    // client dropped) first, when the reply cannot be read, or when none comes within
    // kRoomReplyTimeoutMs of the call, the wait for a ready connection included. They talk to
    // the server rather than answer nothing at once: the rooms' join, search and result all
    // wait on these replies, and without them no prize-hunt match could ever be made.
    Engine::Task<std::shared_ptr<GetRoomInfoResponse>> GetPzRoomInfo(
        std::shared_ptr<GetRoomInfoRequest> request);
    Engine::Task<std::shared_ptr<JoinRoomRepsonse>> JoinPzRoom(
        std::shared_ptr<JoinRoomRequest> request);
    Engine::Task<std::shared_ptr<LeaveRoomResponse>> LeavePzRoom(
        std::shared_ptr<LeaveRoomRequest> request);
    Engine::Task<std::shared_ptr<CancelPzFindMatchResponse>> CancelPzFindMatch(
        std::shared_ptr<CancelFzFindMatchRequest> request);
    Engine::Task<std::shared_ptr<StartFindPzBattleResponse>> StartFindPzBattle(
        std::shared_ptr<FindPzBattleRequest> request);

    // The result of the search begun with StartFindPzBattle: the next "PzEndFindMatch" message,
    // read as `Reply` (the prize hunt's record, whose battle only the battle core knows). Null
    // when the connection is lost or the client dropped first, when the search is called off
    // (EndMessageWaits), when the result cannot be read, or when none comes within
    // kSearchReplyTimeoutMs: a server that falls silent holds the search no longer.
    template <class Reply>
    Engine::Task<std::shared_ptr<Reply>> FindPzBattle() {
        const std::optional<std::string> data =
            co_await AwaitReply(std::string(TypeMessage::PZ_END_FIND_MATCH), kSearchReplyTimeoutMs);
        co_return ReadReply<Reply>(data, TypeMessage::PZ_END_FIND_MATCH);
    }

    // How long a send waits for its stage, in real time.
    static constexpr double kSendWaitMs = 10'000;
    // How long a room operation, and the search's result, are awaited.
    static constexpr double kRoomReplyTimeoutMs = 10'000;
    static constexpr double kSearchReplyTimeoutMs = 60'000;

    // Ends every wait for a reply with none: the connection they waited on is gone.
    void EndMessageWaits();
    // Ends the waits for one type with none: what they waited for will not come (a search that
    // was called off). Else the next message of that type would go to a flow long over.
    void EndMessageWaits(std::string_view type);

    // ---- Pushed messages -----------------------------------------------------------------
    // One handler per type: a later one replaces the earlier. The handler is called with this
    // client as the sender.
    void Subscribe(std::string_view type, MessageHandler evt);
    // A handler of one message form (the `data` text, or one of the read records).
    template <class T>
    void SubscribeAs(std::string_view type, std::function<void(RocketServer&, const T&)> evt) {
        Subscribe(type, [evt = std::move(evt)](RocketServer& sender, const RocketMessage& message) {
            evt(sender, std::get<T>(message));
        });
    }
    void UnSubscribe(std::string_view type);
    bool HasSubscriber(std::string_view type) const { return subscribers.Contains(Key(type)); }
    // Hooks the battle core calls; the channel needs nothing of them.
    void SubscribeGameMessage() {}
    void UnSubcribeGameMessage() {}

    // Called when a READY stage begins, and when a RECONNECT stage begins.
    Engine::Signal<> OnReady;
    Engine::Signal<> OnBusy;

    // ---- Used by the stages ----------------------------------------------------------------
    const std::string& GetClientSession();
    const std::string& SocketAddress() const { return socketAddress; }
    const std::string& UserTokenText() const { return userToken; }
    std::int64_t UserId() const { return userId; }
    // Opens the websocket (again); an event follows.
    void OpenSocket();
    void WriteFrame(const std::string& text, std::string_view what);
    // Calls the subscribed handler of `type`; false when the type has none.
    bool Dispatch(std::string_view type, const RocketMessage& message);
    // Routes one message body in READY: read, look up the handler, call it; failures logged.
    void RouteMessage(const std::string& body);
    std::string Localize(std::string_view key) const;
    ServerUi& Ui() const;
    bool InBattle() const;
    // The game's restart after a fatal loss: the server service's, else the bare screen steps.
    static Engine::Task<> RestartGame();
    Engine::CancellationToken ChainToken() const { return tokenSource.Token(); }

protected:
    void OnObjectDestroyed() override;

private:
    enum class WaitFor { Ready, Authenticate };

    static std::string Key(std::string_view type) { return std::string(type); }
    void Start();
    Engine::Task<> RunProgress(std::shared_ptr<BaseProgress> first,
                               Engine::CancellationToken token);
    Engine::Task<> SendBody(std::string body, std::string destination, WaitFor waitFor, bool probe);
    void WriteMessage(std::string_view destination, std::string body);
    void OnSocketEvent(std::string_view type);
    void OnSocketText(const std::string& text);
    void ReleaseSocket();
    template <class Reply>
    Engine::Task<std::shared_ptr<Reply>> AskRoom(std::string body, std::string type);
    // The `data` text of the next message of `type`, which then reaches no subscriber; none when
    // the connection is lost, the client dropped, the waits of the type ended, or nothing came
    // within `timeoutMs` of real time. Waits of one type end in the order they began.
    Engine::Task<std::optional<std::string>> AwaitReply(std::string type, double timeoutMs);
    // A reply's `data` read as `Reply`; null for none, and for one that does not read (logged).
    template <class Reply>
    static std::shared_ptr<Reply> ReadReply(const std::optional<std::string>& data,
                                            std::string_view type) {
        if (!data) return nullptr;
        auto record = std::make_shared<Reply>();
        std::vector<Engine::JsonError> errors;
        try {
            Engine::ReadJson(*data, *record,
                             ResponseParser::GetResponseDeserializeSettings(errors));
        } catch (const Engine::JsonError& failure) {
            errors.push_back(failure);
        }
        if (errors.empty()) return record;
        LogUnreadableReply(type, errors.front());
        return nullptr;
    }
    static void LogUnreadableReply(std::string_view type, const Engine::JsonError& failure);

    using MessageWait = Engine::TaskSource<std::optional<std::string>>;
    struct PendingMessage {
        std::string type;
        std::shared_ptr<MessageWait> wait;
    };

    std::vector<PendingMessage> messageWaits;
    std::string userToken;
    std::int64_t userId = 0;
    std::string clientSession;
    std::string socketAddress;
    std::unique_ptr<Platform::WebSocket> socket;
    Engine::OrderedMap<std::string, Subscriber> subscribers;
    std::shared_ptr<BaseProgress> currentProgress;
    Engine::CancellationSource tokenSource;
    bool progressCompleted = false;
    bool dropRequested = false;
    int status = 0;
    std::string error;
};

// A random identifier in the 36-character form (8-4-4-4-12 lower-case hexadecimal digits).
std::string NewRandomIdentifier();

}  // namespace Velkar
