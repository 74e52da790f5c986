#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/core/content.h"
#include "sandbox/core/faults.h"
#include "sandbox/core/http.h"
#include "sandbox/core/router.h"
#include "sandbox/core/state.h"
#include "sandbox/socket/session.h"

namespace Velkar::Sandbox {

class Clock;

struct ServerOptions {
    /// Where the state file lives; empty keeps everything in memory.
    std::filesystem::path dataFolder;
    /// Searched in order for saves, configuration documents, the manifest and bundles.
    std::vector<std::filesystem::path> contentFolders;
    /// The save a new player starts from: "fresh" or "veteran".
    std::string save = "fresh";
    /// Scheme, host and port at which clients reach the sandbox.
    std::string publicBase = "http://127.0.0.1";
    /// 0 draws tokens from the system's entropy; tests pass a seed.
    std::uint64_t seed = 0;
    /// Receives one line per request and event; stderr when not set.
    std::function<void(std::string_view)> log;
};

/// The local stand-in for the game server: routes requests to the features' handlers, keeps
/// the players' state, runs the sockets and misbehaves when told to. Front-ends feed it
/// requests and socket texts; it runs on one thread and never blocks.
class Server {
public:
    Server(ServerOptions options, Clock& clock);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    HttpResponse Handle(const HttpRequest& request);

    /// A socket session for a websocket opened at `target` ("/ws?token=..." for STOMP,
    /// "/socket.io/?EIO=3&transport=websocket"); null for any other address.
    std::shared_ptr<SocketSession> OpenSocket(std::string_view target, SocketOutbound outbound);
    /// Runs the router's player-changed hooks: after every changing POST and socket message.
    void PlayerChanged(Account& account);
    /// Pushes {type, data} to every authenticated session of the player; the number reached.
    int Push(std::string_view userId, std::string_view type, std::string_view dataJson);
    /// Closes every socket of the player (every socket when `userId` is empty).
    int DropSockets(std::string_view userId);
    /// Sends "forceDisconnect" to the player's socket.io sessions (all when empty).
    int ForceDisconnect(std::string_view userId, int disconnectType);

    /// One line of the control language, e.g. "answer PATH STATUS JSON"; answers "ok" or
    /// "error: ...". docs/sandbox.md lists the commands.
    std::string Command(std::string_view line);

    /// The settings file that tells the client where this sandbox is.
    std::string Settings() const;
    void WriteSettings(const std::filesystem::path& file) const;
    void SetPublicBase(std::string base) { options.publicBase = std::move(base); }
    const std::string& PublicBase() const { return options.publicBase; }

    /// The sandbox's time: the clock plus any offset set with the "time" command.
    std::int64_t Now() const;
    void ShiftTime(std::int64_t ms) { timeOffset += ms; }

    /// A copy of the starting save `name` ("fresh", "veteran"), empty when it is missing.
    boost::json::object StartingSave(std::string_view name) const;
    const std::string& DefaultSave() const { return options.save; }

    Router& Routes() { return router; }
    State& GetState() { return state; }
    FaultPlan& Faults() { return faults; }
    Clock& GetClock() { return clock; }
    const Content& GetContent() const { return content; }
    void Log(std::string_view line) const;

private:
    HttpResponse Route(const HttpRequest& request, const std::string& path,
                       const Router::Match& match);
    void Forget();

    ServerOptions options;
    Clock& clock;
    Content content;
    State state;
    Router router;
    FaultPlan faults;
    std::int64_t timeOffset = 0;
    std::vector<std::weak_ptr<SocketSession>> sessions;
};

}  // namespace Velkar::Sandbox
