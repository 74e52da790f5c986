// The sandbox server inside the client's process, behind the platform's transport interfaces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "app/settings.h"
#include "platform/dispatcher.h"

namespace Velkar::Engine {
class Clock;
}

namespace Velkar::Platform {
class HttpClient;
}

namespace Velkar::Sandbox {
class ManualClock;
class Server;
class SocketSession;
}  // namespace Velkar::Sandbox

namespace Velkar::Drive {

struct InProcessSandboxOptions {
    std::vector<std::filesystem::path> contentFolders;
    std::string save = "fresh";
    // Where the sandbox keeps its players; empty keeps them in memory.
    std::filesystem::path dataFolder;
    std::uint64_t seed = 1;
};

// The sandbox on a manual clock that follows the game's virtual clock. Its transports answer on
// the frame after a request was sent, never inside Send, as a real network would; an answer the
// sandbox holds back times out after the request's time-out of game-clock time, and dropped or
// truncated answers fail as cut connections do.
class InProcessSandbox {
public:
    explicit InProcessSandbox(InProcessSandboxOptions options);
    ~InProcessSandbox();
    InProcessSandbox(const InProcessSandbox&) = delete;
    InProcessSandbox& operator=(const InProcessSandbox&) = delete;

    Sandbox::Server& Server() { return *server; }
    Sandbox::ManualClock& Clock() { return *clock; }
    // The settings the sandbox would write for a client.
    ClientSettings Settings() const;
    // The moment the game's virtual clock should start at, so that both agree on the date.
    std::int64_t StartUnixMs() const;

    // Transports for a game whose loop runs on `gameClock`.
    std::unique_ptr<Platform::HttpClient> MakeHttpClient(std::shared_ptr<Engine::Clock> gameClock);
    WebSocketFactory MakeSockets();
    // Moves the sandbox's clock to follow the game's: called once per frame.
    void Follow(const Engine::Clock& gameClock);

    // Pushes {type, data} to every player that holds a socket opened here; the sessions reached.
    int Push(std::string_view type, std::string_view dataJson);

    // Shared with the transports: the server and the sockets opened.
    struct Shared;

private:
    InProcessSandboxOptions options;
    std::unique_ptr<Sandbox::ManualClock> clock;
    std::unique_ptr<Sandbox::Server> server;
    std::shared_ptr<Shared> shared;
    double followedMs = -1;
};

}  // namespace Velkar::Drive
