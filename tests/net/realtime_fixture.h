// The realtime client against the sandbox's socket, in process on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "net/realtime/rocket_server.h"
#include "net/realtime/stomp_frame.h"
#include "platform/dispatcher.h"
#include "platform/net/in_process.h"
#include "sandbox/core/clock.h"
#include "sandbox/core/server.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {

// Without DRUMVALE_SOURCE the path is relative, so the tests must then run from the directory that
// holds sandbox/content.
inline std::filesystem::path SandboxContent() {
    const char* source = std::getenv("DRUMVALE_SOURCE");
    return std::filesystem::path(source ? source : ".") / "sandbox/content";
}

// Client and server meet in Open: each text the client writes is kept in sent and then handed to
// the server's session, unless a test swallows it. Replies and pushes return through the link.
// Nothing moves until a test runs the loop, so a push is followed by a RunFor before its effect is
// checked.
class RealtimeFixture : public ::testing::Test {
protected:
    RealtimeFixture() : logLevel(Engine::GetLogLevel()) {
        Engine::SetLogLevel(Engine::LogLevel::Debug);
        Utilities::ResetTimeScaleFactors();
        Sandbox::ServerOptions options;
        options.contentFolders = {SandboxContent()};
        options.seed = 11;
        options.log = [this](std::string_view line) { serverLog.emplace_back(line); };
        server = std::make_unique<Sandbox::Server>(options, clock);
        Sandbox::Account& account =
            server->GetState().CreateAccount("device-1", server->StartingSave("fresh"));
        token = server->GetState().Reissue(account);
        // Throws unless the account id starts with a number; the client's setting takes the
        // numeric form, the server's Push the text.
        userId = std::stoll(account.id);
        userIdText = account.id;
        RocketServer::SetServices({
            .makeSocket =
                [this](std::string url, Platform::WebSocketHandlers handlers) {
                    return std::make_unique<Platform::InProcessWebSocket>(
                        std::move(url), std::move(handlers), Platform::PostTo(loop),
                        [this](const std::string& address, Platform::InProcessClientLink link) {
                            return Open(address, std::move(link));
                        });
                },
            .ui = &ui,
            .inBattle = [this] { return inBattle; },
        });
    }
    ~RealtimeFixture() override {
        // The order matters: the drop comes first, then the loop runs so that cancelled work can
        // end while the services still exist, and only then go the services, whose callbacks hold
        // this fixture.
        RocketServer::DisposeInstance();
        loop.RunFor(100);
        RocketServer::SetServices({});
        Engine::SetLogLevel(logLevel);
    }

    // The server's side of a connection: the sandbox's session, with every client text kept.
    std::optional<Platform::InProcessPeer> Open(const std::string& address,
                                                Platform::InProcessClientLink link) {
        // Counted before the refusal, so a refused attempt also raises openings; the reconnection
        // test relies on that.
        ++openings;
        lastLink = link;
        if (refuseOpen) return std::nullopt;
        const auto slash = address.find('/', address.find("//") + 2);
        auto session = server->OpenSocket(
            address.substr(slash), Sandbox::SocketOutbound{
                                       [link](std::string text) { link.send(std::move(text)); },
                                       [link] { link.close(1000, "closed by the server"); },
                                   });
        if (!session) return std::nullopt;
        session->Connect();
        // Shared ownership lets a test ask a session whether it is open after the client has
        // dropped it.
        sessions.push_back(session);
        return Platform::InProcessPeer{
            .onClientText =
                [this, session](std::string text) {
                    // Kept before the swallow check, so sent also shows what the server never
                    // heard.
                    sent.push_back(text);
                    if (!swallowClientTexts) session->OnClientText(text);
                },
            .onClientClosed = [session] { session->OnClientClosed(); },
        };
    }

    std::shared_ptr<RocketServer> Build(std::string sessionToken) {
        return RocketServer::BuildInstance(
            RocketSetting("ws://127.0.0.1:9000/ws", std::move(sessionToken), userId));
    }

    // Builds the client and connects it; the text ConnectToServer gave.
    std::string Connect(std::string sessionToken) {
        // This reference outlives DisposeInstance, so tests can still read the state of a dropped
        // client.
        client = Build(std::move(sessionToken));
        auto connecting = client->ConnectToServer();
        // The bound is virtual time; an empty result means connected, and the placeholder keeps a
        // hang from passing for one.
        loop.RunUntil([&] { return connecting.IsDone(); }, 10'000);
        EXPECT_TRUE(connecting.IsDone());
        return connecting.IsDone() ? connecting.Result() : "<still waiting>";
    }

    // The commands and destinations of the frames the client wrote, in order.
    std::vector<std::string> SentFrames() const {
        std::vector<std::string> out;
        for (const auto& text : sent) {
            const auto frame = StompSerializer::Read(text);
            if (!frame) continue;
            const std::string destination = frame->Header("destination");
            // "/app/<session>/x" gives "MESSAGE x". Without a slash, npos + 1 wraps to 0 and the
            // whole destination stays.
            const auto last = destination.rfind('/');
            out.push_back(frame->command +
                          (destination.empty() ? "" : " " + destination.substr(last + 1)));
        }
        return out;
    }

    Engine::LogLevel logLevel;
    Engine::CaptureLog log;
    Engine::Loop loop;
    Sandbox::ManualClock clock;
    std::unique_ptr<Sandbox::Server> server;
    std::vector<std::string> serverLog;
    std::vector<std::shared_ptr<Sandbox::SocketSession>> sessions;
    std::vector<std::string> sent;
    RecordingUi ui;
    std::string token;
    std::int64_t userId = 0;
    std::string userIdText;
    std::shared_ptr<RocketServer> client;
    // Read through the callback at each call, so a test may change it while connected.
    bool inBattle = false;
    bool refuseOpen = false;
    bool swallowClientTexts = false;
    int openings = 0;
    std::optional<Platform::InProcessClientLink> lastLink;
};

}  // namespace Velkar::Testing
