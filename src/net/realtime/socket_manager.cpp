/*
 * Keeps one shared notice channel on top of SocketIoClient and turns its lasting loss into a
 * restart of the game. Create hooks Watch into the loop's update; Init must follow, as it
 * configures the client, registers the listeners and waits for readiness. Login and Logout go
 * through Request, whose numbered callback OnAcknowledged later resolves. uiDisconnectState ties
 * the rest together: Init sets it to 1 to arm Watch, Recover holds it at 2 while it waits, and at
 * 0 a closed connection starts no recovery.
 */
#include "net/realtime/socket_manager.h"

#include <exception>

#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "net/realtime/rocket_server.h"
#include "net/realtime/socket_io_client.h"
#include "net/request/response_parser.h"
#include "net/request/server_manager.h"
#include "net/request/server_ui.h"

namespace Velkar {

namespace {

// The weak pointer does not keep the manager alive; whoever called Create has to hold the result.
std::weak_ptr<SocketManager>& SharedInstance() {
    static std::weak_ptr<SocketManager> instance;
    return instance;
}

double RealNowMs() {
    return Engine::Loop::Current().Time().RealTimeMs();
}

// True only when the text parsed and no error was recorded. After false the value may be partly
// filled and should not be used.
template <class T>
bool ReadEvent(const std::string& json, T& value) {
    try {
        std::vector<Engine::JsonError> errors;
        Engine::ReadJson(json, value, ResponseParser::GetResponseDeserializeSettings(errors));
        return errors.empty();
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Socket, "socket.io: unreadable event: {}",
                           failure.what());
        return false;
    }
}

// Freezes the game while a notice is up and gives it its pace back afterwards. It holds the
// debug factor of the time scale, which no battle or cinematic sets, so that a speed the game
// sets meanwhile stays frozen until the notice is gone.
// Whatever ends the notice, a cancellation included, the pace comes back.
class TimeFreeze {
public:
    TimeFreeze() : factor(Utilities::GetTimeScaleDebug()) { Utilities::SetTimeScaleDebug(0); }
    TimeFreeze(const TimeFreeze&) = delete;
    TimeFreeze& operator=(const TimeFreeze&) = delete;
    ~TimeFreeze() {
        // A suspended task can be torn down when no loop is current any more; the pace is then
        // left alone.
        if (Engine::Loop::TryCurrent() != nullptr) Restore();
    }
    // Writes the same saved factor each time, so an early call followed by the destructor's does
    // no harm.
    void Restore() const { Utilities::SetTimeScaleDebug(factor); }

private:
    float factor;
};

}  // namespace

std::shared_ptr<SocketManager> SocketManager::Create() {
    auto manager = Engine::Make<SocketManager>();
    // A destroyed manager that somebody still holds does not count, so a new one can take its
    // place.
    if (const auto existing = SharedInstance().lock(); existing && !existing->IsDestroyed()) {
        manager->Destroy();
        return existing;
    }
    SharedInstance() = manager;
    // The hook must not own the manager, or the loop would keep it alive for as long as the hook
    // exists.
    std::weak_ptr<SocketManager> weak = manager;
    manager->watchHook = Engine::Loop::Current().AddHook(Engine::LoopPhase::Update, [weak] {
        if (const auto self = weak.lock()) self->Watch();
    });
    return manager;
}

// The pointer is not owning: fetch it again after a suspension instead of keeping it.
SocketManager* SocketManager::Instance() {
    const auto manager = SharedInstance().lock();
    return manager && !manager->IsDestroyed() ? manager.get() : nullptr;
}

SocketManager::SocketManager() : socket(Engine::Make<SocketIoClient>()) {}

SocketManager::~SocketManager() = default;

void SocketManager::OnObjectDestroyed() {
    // The surplus manager that Create destroys gets here without a hook, hence the test for zero.
    if (watchHook != 0) Engine::Loop::Current().RemoveHook(watchHook);
    watchHook = 0;
    socket->Destroy();
    callBackActions.Clear();
}

bool SocketManager::IsConnect() const {
    return socket->IsConnected();
}

Engine::Task<bool> SocketManager::Init(std::string url, int port, float idleTimeToDc,
                                       float timeReconnect) {
    if (url.empty()) co_return false;
    SocketIoOptions options;
    options.url = url;
    options.port = port;
    options.pingTimeoutMs = 2000;
    options.pingIntervalMs = 3000;
    options.ackTimeoutMs = 1000;
    options.idleTimeToDcSeconds = idleTimeToDc;
    options.connectTimeoutMs = kConnectTimeOutMs;
    // Seconds become whole milliseconds: 2.5 gives 2500, while zero or a negative value gives the
    // default 5000.
    options.reconnectDelayMs = timeReconnect > 0
                                   ? static_cast<double>(static_cast<int>(timeReconnect * 1000))
                                   : kDefaultReconnectMs;
    socket->Configure(options);
    std::weak_ptr<SocketManager> weak = Self<SocketManager>();
    // Both acknowledgements share one handler, since the request number alone tells which call
    // they answer.
    const auto acknowledged = [weak](std::string json) {
        if (const auto self = weak.lock()) self->OnAcknowledged(std::move(json));
    };
    socket->On(LoginReceiveModel::EventName, acknowledged);
    socket->On(LogoutReceiveModel::EventName, acknowledged);
    socket->On(ForceDcReceiveModel::EventName, [weak](std::string json) {
        ForceDcReceiveModel model;
        if (!ReadEvent(json, model)) return;
        if (const auto self = weak.lock()) (void)self->ForceDisconnect(model.disconnectType);
    });
    socket->Connect();
    const double started = RealNowMs();
    // Attempts refused during this wait are repeated by the client's Step, which Watch calls;
    // nothing here connects again.
    co_await Engine::WaitUntil([this, started] {
        return socket->IsReady() || RealNowMs() - started >= kConnectTimeOutMs;
    });
    if (socket->IsReady()) {
        // From here on Watch treats a closed connection as a drop and starts Recover.
        uiDisconnectState = 1;
        co_return true;
    }
    // Without the close the client would go on reconnecting after the caller was told false.
    co_await socket->CloseAsync();
    co_return false;
}

Engine::Task<> SocketManager::Login(LoginSendModel dataModel) {
    if (!socket->IsReady()) co_return;
    // Login and Logout draw from the same counter, so their numbers never clash in
    // callBackActions. A call made while the channel is not ready returns first and uses up no
    // number.
    dataModel.checkId = checkId++;
    co_await Request(LoginSendModel::EventName, Engine::ToJson(dataModel), dataModel.checkId);
}

Engine::Task<> SocketManager::Logout(LogoutSendModel dataModel) {
    if (!socket->IsReady()) co_return;
    dataModel.checkId = checkId++;
    co_await Request(LogoutSendModel::EventName, Engine::ToJson(dataModel), dataModel.checkId);
}

// The callback is stored before the event goes out, so that the answer finds it. The text is
// shared by callback and wait, so it outlives either one. An empty text means "no answer yet",
// which is why an empty answer is stored as "{}".
Engine::Task<> SocketManager::Request(std::string event, std::string json, int id) {
    auto answer = std::make_shared<std::string>();
    callBackActions.Set(id, [answer](std::string text) {
        *answer = text.empty() ? std::string("{}") : std::move(text);
    });
    socket->Emit(event, std::move(json));
    co_await Engine::WaitUntil([answer] { return !answer->empty(); });
}

void SocketManager::OnAcknowledged(std::string json) {
    LoginReceiveModel model;  // both acknowledgements carry only the request number
    if (!ReadEvent(json, model)) return;
    const auto* callback = callBackActions.Find(model.checkId);
    if (callback == nullptr) return;
    // Copied and erased before the call: each number is answered once, and a repeated
    // acknowledgement finds nothing.
    const auto call = *callback;
    callBackActions.Erase(model.checkId);
    call(std::move(json));
}

Engine::Task<> SocketManager::CloseAsync() {
    // Set before the socket closes, or Watch would take the intended close for a drop.
    uiDisconnectState = 0;
    co_await socket->CloseAsync();
}

// The interface set in the services comes first, then the server manager's; the quiet one is the
// last resort, so the reference is valid in each case.
ServerUi& SocketManager::Ui() const {
    static QuietServerUi quiet;
    if (RocketServer::Services().ui != nullptr) return *RocketServer::Services().ui;
    return ServerManager::HasInstance() ? ServerManager::Instance().Ui() : quiet;
}

void SocketManager::BlockTouch(bool on) const {
    if (ServerManager::HasInstance()) ServerManager::Instance().ShowLoading(on);
}

Engine::Task<> SocketManager::ForceDisconnect(int disconnectType) {
    uiDisconnectState = 0;
    const TimeFreeze freeze;
    BlockTouch(true);
    co_await CloseAsync();
    // Every type says why the game restarts: an optional update says so as such, and a type
    // this client does not know reads as the plain sign-out rather than as an empty box.
    std::string title = "STRING_FORCE_LOG_OUT_TITLE";
    std::string body = "STRING_FORCE_LOG_OUT_DESCRIPTION";
    if (disconnectType == static_cast<int>(ServerStatus::UPDATE)) {
        title = "STRING_FORCE_UPDATE_TITLE";
        body = "STRING_FORCE_UPDATE_DESCRIPTION";
    } else if (disconnectType == static_cast<int>(ServerStatus::FLEXIBLE)) {
        title = "STRING_FORCE_UPDATE_TITLE";
        body = "STRING_FLEXIBLE_UPDATE_RESTART";
    }
    ServerUi& ui = Ui();
    // The box needs the player's touch: the blocker goes down before it opens.
    BlockTouch(false);
    co_await ui.ShowMessageBox(ui.Localize(title), ui.Localize(body), ui.Localize("STRING_OK"));
    // The pace has to return before the restart is awaited, as the destructor runs only when this
    // task ends.
    freeze.Restore();
    co_await RocketServer::RestartGame();
}

// Step goes first, so a due reconnection is started before the state is looked at. Recover sets
// the state to 2, which keeps the following frames from starting it again.
void SocketManager::Watch() {
    socket->Step(RealNowMs());
    if (!socket->IsConnected() && uiDisconnectState == 1) (void)Recover();
}

// Only waits: the attempts come from Step while this task is suspended. With a limit of 5000 ms it
// either sees the client ready in that time or closes it, shows the notice and restarts.
Engine::Task<> SocketManager::Recover() {
    uiDisconnectState = 2;
    BlockTouch(true);
    const TimeFreeze freeze;
    const double started = RealNowMs();
    const double limit = socket->Options().reconnectDelayMs;
    co_await Engine::WaitUntil(
        [this, started, limit] { return socket->IsReady() || RealNowMs() - started >= limit; });
    if (socket->IsReady()) {
        freeze.Restore();
        BlockTouch(false);
        uiDisconnectState = 0;
        co_return;
    }
    // Ends the retries, so that the channel does not come back behind the notice.
    co_await socket->CloseAsync();
    ServerUi& ui = Ui();
    BlockTouch(false);
    co_await ui.ShowMessageBox(ui.Localize("STRING_ALERT"), ui.Localize("STRING_POPUP_DISCONNECT"),
                               ui.Localize("STRING_OK"));
    freeze.Restore();
    uiDisconnectState = 0;
    co_await RocketServer::RestartGame();
}

}  // namespace Velkar
