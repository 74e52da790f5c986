// The notice channel: log-in and log-out announcements and the server's forced disconnect.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/object/object.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/net/socket_io_records.h"

namespace Velkar {

class ServerUi;
class SocketIoClient;

// A socket.io connection beside the realtime client. It announces log-ins and log-outs and
// waits for their acknowledgement; a forced disconnect from the server, or a drop that does
// not heal within the reconnection delay, ends in a notice and a restart.
class SocketManager : public Engine::Object {
public:
    static constexpr double kConnectTimeOutMs = 10'000;
    static constexpr double kDefaultReconnectMs = 5000;

    // The first one made becomes `Instance`; a later one destroys itself.
    static std::shared_ptr<SocketManager> Create();
    static SocketManager* Instance();

    SocketManager();
    ~SocketManager() override;

    // Opens the channel; true when it became ready within the connect time-out.
    Engine::Task<bool> Init(std::string url, int port, float idleTimeToDc, float timeReconnect);
    bool IsConnect() const;
    Engine::Task<> Login(LoginSendModel dataModel);
    Engine::Task<> Logout(LogoutSendModel dataModel);
    Engine::Task<> CloseAsync();

    int UiDisconnectState() const { return uiDisconnectState; }
    int CheckId() const { return checkId; }
    SocketIoClient& Socket() const { return *socket; }

protected:
    void OnObjectDestroyed() override;

private:
    Engine::Task<> Request(std::string event, std::string json, int id);
    void OnAcknowledged(std::string json);
    Engine::Task<> ForceDisconnect(int disconnectType);
    Engine::Task<> Recover();
    void Watch();
    ServerUi& Ui() const;
    void BlockTouch(bool on) const;

    std::shared_ptr<SocketIoClient> socket;
    int checkId = 0;
    Engine::OrderedMap<int, std::function<void(std::string)>> callBackActions;
    int uiDisconnectState = 0;
    Engine::Loop::HookId watchHook{};
};

}  // namespace Velkar
