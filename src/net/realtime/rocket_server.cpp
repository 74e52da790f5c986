/*
 * Runs one realtime connection as a chain of stages: RunProgress awaits a stage, and the stage
 * returned by it becomes the next. Socket callbacks go to whichever stage is current, and in READY
 * a message body passes through RouteMessage, which serves a pending reply wait first and a
 * subscriber second. Senders and callers of ConnectToServer poll the same shared state:
 * `currentProgress`, `error`, `progressCompleted` and the cancellation token. Dropping a client
 * sets `dropRequested`, cancels the token and, once the chain has ended, releases the socket, the
 * subscribers and the open waits.
 */
#include "net/realtime/rocket_server.h"

#include <algorithm>
#include <array>
#include <exception>
#include <random>

#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "net/realtime/progress.h"
#include "net/realtime/stomp_frame.h"
#include "net/request/link_api.h"
#include "net/request/log_mask.h"
#include "net/request/response_parser.h"
#include "net/request/server_manager.h"
#include "net/request/server_ui.h"
#include "platform/net/websocket.h"
#include "records/modes/prizehunt_records.h"

namespace Velkar {

namespace {

// A function-local static is built on first use, so binding services does not depend on the
// initialisation order of other globals.
RealtimeServices& BoundServices() {
    static RealtimeServices services;
    return services;
}

std::shared_ptr<RocketServer>& SharedInstance() {
    static std::shared_ptr<RocketServer> instance;
    return instance;
}

ServerUi& FallbackUi() {
    static QuietServerUi quiet;
    return quiet;
}

// Reads a message text into `value` with the answer settings; a member of the wrong shape
// fails the whole message, as a text that is no JSON does.
template <class T>
void ReadMessage(std::string_view text, T& value) {
    // Reading can fail in two ways: by an exception out of ReadJson, or by entries collected in
    // `errors`. Throwing the first entry gives callers one path to catch; `value` may be partly
    // filled by then.
    std::vector<Engine::JsonError> errors;
    Engine::ReadJson(text, value, ResponseParser::GetResponseDeserializeSettings(errors));
    if (!errors.empty()) throw errors.front();
}

// Frames end with a NUL, which a log line should not carry.
std::string Printable(std::string_view frame) {
    // Masking comes first, while the frame still has its line breaks and its closing NUL; only the
    // masked copy is flattened to one line.
    std::string out = MaskSecrets(frame);
    std::erase(out, '\0');
    for (char& c : out)
        if (c == '\n') c = '|';
    return out;
}

// Send and reply deadlines are measured on this clock, so a deadline and the check against it must
// both come from here.
double RealNowMs() {
    return Engine::Loop::Current().Time().RealTimeMs();
}

}  // namespace

std::string NewRandomIdentifier() {
    // One generator per thread, seeded once, so concurrent callers share no state and need no
    // lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    // The masks keep the random low bits and force the high ones: 0xab becomes 0x4b here, and 0xff
    // becomes 0xbf on the next line. The third group therefore starts with 4 and the fourth with
    // 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 1
    constexpr std::string_view digits = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits:
        // 32 digits and 4 hyphens fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0f];
    }
    return out;
}

// ---- The shared instance --------------------------------------------------------------------

void RocketServer::SetServices(RealtimeServices services) {
    BoundServices() = std::move(services);
}

const RealtimeServices& RocketServer::Services() {
    return BoundServices();
}

std::shared_ptr<RocketServer> RocketServer::BuildInstance(RocketSetting rocketSetting) {
    // The new client is started before it is stored, so code that runs inside Start() still sees
    // the previous Instance().
    SharedInstance() = BuildWithURL(std::move(rocketSetting));
    return SharedInstance();
}

std::shared_ptr<RocketServer> RocketServer::BuildWithURL(RocketSetting setting) {
    // Starting is a separate step after construction, because the first stage is handed a
    // reference to the finished client.
    auto client = Engine::Make<RocketServer>(std::move(setting));
    client->Start();
    return client;
}

void RocketServer::DisposeInstance() {
    // The shared pointer is emptied before the drop begins, so Instance() is already null while
    // the old client winds down, and a new one can be built meanwhile.
    auto client = std::move(SharedInstance());
    SharedInstance().reset();
    if (!client) return;
    // Runs on by itself; it keeps the client alive until its chain has finished.
    (void)client->DisconnectForever();
}

// The pointer does not own the client: it must not be kept across a wait, during which
// DisposeInstance may let the client go.
RocketServer* RocketServer::Instance() {
    return SharedInstance().get();
}

std::string RocketServer::Url() {
    return LinkAPI::GetSocketHost();
}

// Prepares the socket without connecting it; OpenSocket does that later. The address is built
// once, so each reconnection of this client uses the same identifier. Only `token` is moved out of
// `setting`, which leaves `url` usable in the body.
RocketServer::RocketServer(RocketSetting setting)
    : userToken(std::move(setting.token)), userId(setting.userId) {
    // The address names this connection, not the player: the session token goes only into
    // the authentication message.
    socketAddress = setting.url + "?token=" + NewRandomIdentifier();
    // The callbacks hold a bare `this`, so they must not run once the client is gone. The close
    // code and the reasons are not passed on: a stage learns only that the socket opened, failed
    // or closed.
    Platform::WebSocketHandlers handlers{
        .onOpen = [this] { OnSocketEvent(TypeListener::Opened); },
        .onMessage = [this](std::string text) { OnSocketText(text); },
        .onError =
            [this](std::string reason) {
                Engine::LogWarning(Engine::LogChannel::Socket, "realtime: socket error: {}",
                                   MaskSecrets(reason));
                OnSocketEvent(TypeListener::Error);
            },
        .onClose = [this](int, std::string) { OnSocketEvent(TypeListener::Closed); },
    };
    // Without a factory `socket` stays null. The client still runs: OpenSocket then reports an
    // Error event and WriteFrame drops its frame with a warning.
    if (const auto& make = Services().makeSocket) {
        socket = make(socketAddress, std::move(handlers));
    } else {
        Engine::LogWarning(Engine::LogChannel::Socket, "realtime: no websocket is bound");
    }
}

RocketServer::~RocketServer() = default;

void RocketServer::Start() {
    // Set before the chain runs, so that CurrentState() has a stage to name from the start.
    currentProgress = Engine::Make<InitProgress>(*this);
    (void)RunProgress(currentProgress, tokenSource.Token());
}

// Ends when a stage returns no successor, when the token is cancelled or when a stage throws.
// `currentProgress` is not cleared at the end, so CurrentState() goes on naming the last stage;
// `progressCompleted` is what tells that the chain is over.
Engine::Task<> RocketServer::RunProgress(std::shared_ptr<BaseProgress> first,
                                         Engine::CancellationToken token) {
    std::shared_ptr<BaseProgress> stage = std::move(first);
    try {
        while (stage) {
            // Must precede StartProgress: socket events go to `currentProgress`, and one raised
            // while the stage starts would otherwise reach its predecessor.
            currentProgress = stage;
            Engine::LogDebug(Engine::LogChannel::Socket, "realtime: stage {}", stage->GetProgess());
            std::shared_ptr<BaseProgress> next = co_await stage->StartProgress(token);
            // Cancellation wins over a successor: a stage that still returns one after the token
            // was cancelled does not get it started.
            if (!next || token.IsCanceled()) break;
            stage = std::move(next);
        }
    } catch (const Engine::TaskCanceled&) {
        Engine::LogDebug(Engine::LogChannel::Socket, "realtime: stages cancelled");
    } catch (const std::exception& failure) {
        Engine::LogError(Engine::LogChannel::Socket, "realtime: stage {} failed: {}",
                         stage ? stage->GetProgess() : std::string("?"), failure.what());
    }
    // Set after normal ends, cancellation and logged failures alike, since ConnectToServer,
    // SendBody and DisconnectForever would otherwise wait on a chain that no longer runs.
    progressCompleted = true;
    // Covers a drop that did not wait for the chain, as in OnObjectDestroyed. DisconnectForever
    // may release again afterwards, which then finds no socket and empty lists.
    if (dropRequested) ReleaseSocket();
}

// ---- Connection -------------------------------------------------------------------------------

Engine::Task<std::string> RocketServer::ConnectToServer() {
    // Only a chain waiting in INIT needs the push; in a later stage the call merely joins the wait
    // below.
    if (auto* init = dynamic_cast<InitProgress*>(currentProgress.get())) init->ConnectToServer();
    co_await Engine::WaitUntil([this] {
        return CurrentState() == TypeProgress::READY || !error.empty() || progressCompleted;
    });
    // A chain that ended without reaching READY failed, whether or not it left a text.
    if (error.empty() && CurrentState() != TypeProgress::READY) {
        co_return Localize("SERVER_UNABLE_TO_CONNECT_SERVER");
    }
    // A recorded error is returned even if the state is READY, so success depends on `error`
    // having been emptied.
    co_return error;
}

std::string RocketServer::CurrentState() const {
    return currentProgress ? currentProgress->GetProgess() : std::string();
}

bool RocketServer::HaveError(std::string& out) const {
    // `out` is overwritten in both cases, with an empty text when there is no error.
    out = error;
    return !error.empty();
}

Engine::Task<> RocketServer::DisconnectForever() {
    // Set before cancelling: if the cancellation resumes the chain at once, RunProgress already
    // finds the flag and releases the socket. From here on AwaitReply also refuses new waits.
    dropRequested = true;
    tokenSource.Cancel();
    if (!progressCompleted) {
        // Waiting lets the running stage finish its own clean-up before the socket is taken away
        // from it.
        co_await Engine::WaitUntil([this] { return progressCompleted; });
    }
    ReleaseSocket();
}

void RocketServer::ReleaseSocket() {
    if (socket) {
        Engine::LogDebug(Engine::LogChannel::Socket, "realtime: released at {:.0f} ms",
                         Engine::Loop::Current().Time().RealTimeMs());
        socket->Close();
        socket.reset();
    }
    subscribers.Clear();
    OnReady.Clear();
    OnBusy.Clear();
    // Room calls and searches still open get an empty result now and return null, instead of
    // sitting out their timeouts.
    EndMessageWaits();
}

// Cannot wait as DisconnectForever does, so it releases at once, even if the chain has yet to
// notice the cancellation.
void RocketServer::OnObjectDestroyed() {
    dropRequested = true;
    tokenSource.Cancel();
    ReleaseSocket();
}

// ---- Sending ----------------------------------------------------------------------------------

void RocketServer::TestConnect() {
    WriteMessage(RocketDestination::TryConnect, "\"hello\"");
}

Engine::Task<> RocketServer::SendBody(std::string body, std::string destination, WaitFor waitFor,
                                      bool probe) {
    // The probe goes only where the connect frame went before it. Written into a socket that is
    // closed, or open but not yet through its connect frame, it would draw an error or a close
    // that the reconnection took for its own failure.
    if (probe) {
        // Read once, so that the three comparisons judge the same stage.
        const std::string state = CurrentState();
        if (state == TypeProgress::AUTHENTICATE || state == TypeProgress::REAUTHENTICATE ||
            state == TypeProgress::READY)
            TestConnect();
    }
    const Engine::CancellationToken token = tokenSource.Token();
    // A sender waits for its stage a bounded time, and no longer than the chain runs or once it
    // has given up: else every command of a battle on a lost line would wait on for ever.
    const double until = RealNowMs() + kSendWaitMs;
    // Tells whether the frame may go out right now. A cancelled or finished chain answers no even
    // if its last stage was the wanted one, because CurrentState() still names that stage.
    const auto given = [this, token, waitFor] {
        if (token.IsCanceled() || progressCompleted) return false;
        const std::string state = CurrentState();
        if (waitFor == WaitFor::Ready) return state == TypeProgress::READY;
        return state == TypeProgress::AUTHENTICATE || state == TypeProgress::REAUTHENTICATE;
    };
    // When the stage already fits, the frame is written without suspending. Otherwise a call made
    // at 5,000 ms gives up at 15,000 ms.
    if (!given()) {
        co_await Engine::WaitUntil([this, token, until, given] {
            return given() || token.IsCanceled() || progressCompleted ||
                   CurrentState() == TypeProgress::ERROR || RealNowMs() >= until;
        });
        // The wait also ends on cancellation, the ERROR stage or the deadline, so the condition is
        // tested again before anything is written.
        if (!given()) {
            Engine::LogDebug(Engine::LogChannel::Socket, "realtime: {} not sent: the line is down",
                             destination);
            co_return;
        }
    }
    WriteMessage(destination, std::move(body));
}

void RocketServer::WriteMessage(std::string_view destination, std::string body) {
    WriteFrame(StompSerializer::Write(
                   StompSerializer::Message(GetClientSession(), destination, std::move(body))),
               destination);
}

// A frame that cannot go out is dropped, not queued, and the caller is not told; only the log
// shows it.
void RocketServer::WriteFrame(const std::string& text, std::string_view what) {
    if (!socket) {
        Engine::LogWarning(Engine::LogChannel::Socket, "realtime: no socket for {}", what);
        return;
    }
    // A socket that is not open refuses with an error event, which the current stage would
    // record as the connection's own failure.
    if (socket->State() != Platform::WebSocketState::Open) {
        Engine::LogDebug(
            Engine::LogChannel::Socket, "realtime: {} not sent: the socket is {}", what,
            socket->State() == Platform::WebSocketState::Connecting ? "opening" : "closed");
        return;
    }
    Engine::LogDebug(Engine::LogChannel::Socket, "realtime: send {}: {}", what, Printable(text));
    socket->Send(text);
}

void RocketServer::OpenSocket() {
    Engine::LogDebug(Engine::LogChannel::Socket, "realtime: opening {}",
                     MaskSecrets(socketAddress));
    // Reported as an event, so that the stage which asked for the connection gets an answer
    // instead of waiting for one.
    if (!socket) {
        OnSocketEvent(TypeListener::Error);
        return;
    }
    // A socket that reported an error may still count itself open; start from closed.
    if (socket->State() != Platform::WebSocketState::Closed) socket->Close();
    socket->Connect();
}

const std::string& RocketServer::GetClientSession() {
    // Created on first use and then kept, so the messages of this client carry the same session
    // identifier across reconnections.
    if (clientSession.empty()) clientSession = NewRandomIdentifier();
    return clientSession;
}

// The reply time covers both phases: if READY comes 4,000 ms after the call, 6,000 ms remain for
// the answer. `type` serves as the destination and as the key by which the reply is recognised.
template <class Reply>
Engine::Task<std::shared_ptr<Reply>> RocketServer::AskRoom(std::string body, std::string type) {
    // Waiting begins before sending, so that no reply can pass by unseen; its bound runs from
    // the call, so that a connection that never becomes ready holds the room's flow no longer.
    Engine::Task<std::optional<std::string>> reply = AwaitReply(type, kRoomReplyTimeoutMs);
    const Engine::CancellationToken token = tokenSource.Token();
    co_await Engine::WaitUntil([this, &reply, token] {
        return reply.IsDone() || token.IsCanceled() || CurrentState() == TypeProgress::READY;
    });
    // A request whose wait is over already would be answered to nobody.
    if (!reply.IsDone() && !token.IsCanceled()) WriteMessage(type, std::move(body));
    // Awaited even when nothing was sent: after a cancellation the wait ends through
    // EndMessageWaits or its own timeout, and the result is null.
    const std::optional<std::string> data = co_await reply;
    co_return ReadReply<Reply>(data, type);
}

void RocketServer::LogUnreadableReply(std::string_view type, const Engine::JsonError& failure) {
    Engine::LogError(Engine::LogChannel::Socket, "realtime: reply {} unreadable: {}", type,
                     failure.what());
}

Engine::Task<std::shared_ptr<GetRoomInfoResponse>> RocketServer::GetPzRoomInfo(
    std::shared_ptr<GetRoomInfoRequest> request) {
    // The request must not be null. It is turned into JSON during the call itself, so later
    // changes to the record do not reach the server.
    return AskRoom<GetRoomInfoResponse>(Engine::ToJson(*request),
                                        std::string(TypeMessage::PZ_INFO_ROOM));
}
Engine::Task<std::shared_ptr<JoinRoomRepsonse>> RocketServer::JoinPzRoom(
    std::shared_ptr<JoinRoomRequest> request) {
    return AskRoom<JoinRoomRepsonse>(Engine::ToJson(*request),
                                     std::string(TypeMessage::PZ_JOIN_ROOM));
}
Engine::Task<std::shared_ptr<LeaveRoomResponse>> RocketServer::LeavePzRoom(
    std::shared_ptr<LeaveRoomRequest> request) {
    return AskRoom<LeaveRoomResponse>(Engine::ToJson(*request),
                                      std::string(TypeMessage::PZ_LEAVE_ROOM));
}
Engine::Task<std::shared_ptr<CancelPzFindMatchResponse>> RocketServer::CancelPzFindMatch(
    std::shared_ptr<CancelFzFindMatchRequest> request) {
    return AskRoom<CancelPzFindMatchResponse>(Engine::ToJson(*request),
                                              std::string(TypeMessage::PZ_CANCEL_FIND_MATCH));
}
Engine::Task<std::shared_ptr<StartFindPzBattleResponse>> RocketServer::StartFindPzBattle(
    std::shared_ptr<FindPzBattleRequest> request) {
    return AskRoom<StartFindPzBattleResponse>(Engine::ToJson(*request),
                                              std::string(TypeMessage::PZ_START_FIND_MATCH));
}

// Replies are matched by type alone, with no request number: of two overlapping calls of one type,
// the earlier takes the first reply.
Engine::Task<std::optional<std::string>> RocketServer::AwaitReply(std::string type,
                                                                  double timeoutMs) {
    // After a drop the release may already have ended the open waits, and a wait added later would
    // only run into its timeout.
    if (dropRequested) co_return std::nullopt;
    // Shared between the list and this coroutine, so it stays valid here after RouteMessage or
    // EndMessageWaits has removed the list's entry.
    auto wait = std::make_shared<MessageWait>();
    Engine::Task<std::optional<std::string>> reply = wait->GetTask();
    messageWaits.push_back({type, wait});
    const double until = RealNowMs() + timeoutMs;
    co_await Engine::WaitUntil([&reply, until] { return reply.IsDone() || RealNowMs() >= until; });
    if (!reply.IsDone()) {
        Engine::LogWarning(Engine::LogChannel::Socket, "realtime: no reply {} in {:.0f} ms", type,
                           timeoutMs);
        // Only this wait ends: another of the same type keeps its own time.
        std::erase_if(messageWaits, [&wait](const PendingMessage& w) { return w.wait == wait; });
        // Completes the task awaited below. Its entry had to leave the list first, or a late reply
        // would be taken by this finished wait and be lost to others.
        wait->SetResult(std::nullopt);
    }
    co_return co_await reply;
}

void RocketServer::EndMessageWaits() {
    std::vector<PendingMessage> ended;
    // The list is emptied before any wait is completed, because a resumed waiter may begin a new
    // wait and change `messageWaits` during the loop.
    ended.swap(messageWaits);
    for (const PendingMessage& pending : ended) pending.wait->SetResult(std::nullopt);
}

void RocketServer::EndMessageWaits(std::string_view type) {
    std::vector<PendingMessage> ended;
    // Matching entries are first collected and then completed, so no waiter resumes while the list
    // is being rearranged. Waits of other types keep their order.
    std::erase_if(messageWaits, [&](PendingMessage& pending) {
        if (pending.type != type) return false;
        ended.push_back(std::move(pending));
        return true;
    });
    for (const PendingMessage& pending : ended) pending.wait->SetResult(std::nullopt);
}

// ---- Pushed messages --------------------------------------------------------------------------

void RocketServer::Subscribe(std::string_view type, MessageHandler evt) {
    if (subscribers.Contains(Key(type))) {
        Engine::LogDebug(Engine::LogChannel::Socket, "realtime: handler of {} renewed", type);
    }
    // An empty `evt` is stored too: HasSubscriber then says true, while Dispatch finds nothing to
    // call and returns false.
    subscribers.Set(Key(type), Subscriber{std::move(evt)});
}

void RocketServer::UnSubscribe(std::string_view type) {
    subscribers.Erase(Key(type));
}

bool RocketServer::Dispatch(std::string_view type, const RocketMessage& message) {
    const Subscriber* subscriber = subscribers.Find(Key(type));
    if (subscriber == nullptr || !subscriber->Handler) return false;
    // A copy: the handler may unsubscribe itself.
    const auto handler = subscriber->Handler;
    // An exception from the handler passes through Dispatch; for messages routed in READY,
    // RouteMessage catches and logs it.
    handler(*this, message);
    return true;
}

void RocketServer::RouteMessage(const std::string& body) {
    std::string type;
    try {
        ReceiveMessage message;
        ReadMessage(body, message);
        type = message.type;
        // The search runs from the front, where the oldest wait stands. With waits A and B of one
        // type, the first message goes to A and the second to B.
        const auto waiting =
            std::find_if(messageWaits.begin(), messageWaits.end(),
                         [&type](const PendingMessage& w) { return w.type == type; });
        if (waiting != messageWaits.end()) {
            const std::shared_ptr<MessageWait> wait = waiting->wait;
            // Erased before the result is set: the resumed waiter may add waits, which could
            // invalidate the iterator. The local `wait` keeps the source alive meanwhile.
            messageWaits.erase(waiting);
            wait->SetResult(std::optional<std::string>(message.data));
            return;
        }
        // Messages nobody listens to stop here, before their `data` is parsed, so an unreadable
        // one causes no error line.
        if (!HasSubscriber(type)) return;
        // The type decides which form of RocketMessage the handler gets. SubscribeAs must name the
        // same form: a handler for plain text on the battle type would fail in std::get and end in
        // the catch below.
        if (type == TypeMessage::KICK_SESSION) {
            ReceiveKickSessionMessage kick;
            ReadMessage(message.data, kick);
            Dispatch(type, kick);
        } else if (type == TypeMessage::BATTLE) {
            ReceiveBattleMessage battle;
            ReadMessage(message.data, battle);
            Dispatch(type, battle);
        } else {
            Dispatch(type, message.data);
        }
    } catch (const std::exception& failure) {
        // The failure stops here, so one bad message or handler does not keep the frames after it
        // from being handled.
        Engine::LogError(Engine::LogChannel::Socket, "Loi Handle Message: {}", failure.what());
    }
}

void RocketServer::OnSocketEvent(std::string_view type) {
    Engine::LogDebug(Engine::LogChannel::Socket, "realtime: {} at {:.0f} ms", type, RealNowMs());
    // Before the first stage exists there is nobody to tell, and the event is dropped.
    if (currentProgress) currentProgress->InvokeListener(type, std::string());
}

void RocketServer::OnSocketText(const std::string& text) {
    std::vector<std::string> refused;
    // Unreadable frames are gathered in `refused` and logged, while those that could be read are
    // still delivered.
    const std::vector<StompFrame> frames = StompSerializer::ReadAll(text, &refused);
    for (const std::string& reason : refused)
        Engine::LogError(Engine::LogChannel::Socket, "realtime: unreadable frame: {}", reason);
    // Each frame of a batched message is handed on by itself (none for a heart-beat).
    for (const StompFrame& frame : frames) {
        Engine::LogDebug(Engine::LogChannel::Socket, "realtime: received {}: {}", frame.command,
                         Printable(frame.body));
        // The current stage is looked up anew for each frame, because handling one frame may move
        // the chain on before the next.
        if (currentProgress) currentProgress->InvokeListener(TypeListener::Messsage, frame.body);
    }
}

// ---- Services ---------------------------------------------------------------------------------

ServerUi& RocketServer::Ui() const {
    // Bound services come first, then the server service, then the quiet fallback, so callers get
    // a usable reference in each case.
    if (Services().ui != nullptr) return *Services().ui;
    if (ServerManager::HasInstance()) return ServerManager::Instance().Ui();
    return FallbackUi();
}

std::string RocketServer::Localize(std::string_view key) const {
    return Ui().Localize(key);
}

bool RocketServer::InBattle() const {
    // An unbound `inBattle` counts as no battle; calling an empty std::function would throw.
    return Services().inBattle && Services().inBattle();
}

// Static, so the restart does not need a client that is still alive.
Engine::Task<> RocketServer::RestartGame() {
    if (ServerManager::HasInstance()) {
        co_await ServerManager::Instance().RestartSequence();
        co_return;
    }
    // The reference is held across both waits, so the bound ui must outlive them. The game is torn
    // down completely before the start scene loads.
    ServerUi& ui = Services().ui != nullptr ? *Services().ui : FallbackUi();
    co_await ui.TearDownGame();
    co_await ui.LoadStartScene();
}

}  // namespace Velkar
