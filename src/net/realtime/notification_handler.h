// Typed handlers of pushed messages: one class per message type, one instance per login.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "engine/task/wait.h"
#include "net/request/response_parser.h"

namespace Velkar {

class RocketServer;

// Subscribes its message type with the realtime client while it lives. Every handler class is a
// per-login manager: the registry makes one of each at game entry, which subscribes it as it
// starts, and disposes them on log-out or restart, which unsubscribes them.
class NotificationHandler : public Engine::Object, public ISingletonIngameHandler {
public:
    // Makes the handler and subscribes it with the live client. A handler made while no
    // client exists receives nothing for the rest of its login.
    template <class HANDLER, class... ARGS>
    static std::shared_ptr<HANDLER> Create(ARGS&&... args) {
        auto handler = Engine::Make<HANDLER>(std::forward<ARGS>(args)...);
        handler->SubscribeToClient();
        return handler;
    }

    // Subscribes with the live client when the registry starts the handler.
    void OnStart() override;
    // Unsubscribes the type (whoever holds it now) and makes the handler inert.
    void Dispose() override;

    virtual std::string GetTypeMessage() const = 0;
    // Called by the client for every message of the type; `e` is the `data` text.
    virtual void OnReceiveMessage(RocketServer& sender, std::string e) = 0;

protected:
    void OnDispose() override;
    void OnObjectDestroyed() override;

private:
    void SubscribeToClient();
    bool subscribed = false;
    bool disposed = false;
};

// A handler that reads each message into MODEL and hands it to HandleMessage, one message of
// its type at a time. A message that does not read, or whose handling fails, is logged and
// dropped; the next one is handled as usual.
template <class HANDLER, class MODEL>
class NotificationModelHandler : public NotificationHandler {
public:
    // The handler of this login; throws ManagerMissing outside a game session.
    static HANDLER& Instance() { return SingletonIngameHandler<HANDLER>::Instance(); }
    // The handler of this login, or null.
    static HANDLER* TryInstance() { return SingletonIngameHandler<HANDLER>::TryInstance(); }

    void OnReceiveMessage(RocketServer&, std::string e) override { (void)Handle(std::move(e)); }

    bool IsBusy() const { return BUSY_HANDLE; }

protected:
    virtual bool NeedAsync() const { return true; }
    // How the `data` text is read: the response settings, collecting every reading error.
    virtual Engine::ReadOptions ParseSetting(std::vector<Engine::JsonError>& errors) const {
        return ResponseParser::GetResponseDeserializeSettings(errors);
    }
    virtual void HandleMessage(MODEL e) = 0;

private:
    Engine::Task<> Handle(std::string e) {
        const bool serial = NeedAsync();
        if (serial && BUSY_HANDLE) {
            co_await Engine::WaitUntil([this] { return !BUSY_HANDLE; });
        }
        if (serial) BUSY_HANDLE = true;
        try {
            MODEL model{};
            std::vector<Engine::JsonError> errors;
            Engine::ReadJson(e, model, ParseSetting(errors));
            if (!errors.empty()) throw errors.front();
            HandleMessage(std::move(model));
        } catch (const std::exception& failure) {
            Engine::LogError(Engine::LogChannel::Socket, "Exeiption when handle ws message: {}",
                             failure.what());
        }
        if (serial) BUSY_HANDLE = false;
    }

    bool BUSY_HANDLE = false;
};

}  // namespace Velkar
