/*
 * Drives the websocket client against live loopback servers and checks the order of its reports,
 * its close codes, limits, certificate checks and teardown. Work the socket posts through
 * loop.Bind() runs on the test's own thread, and only inside RunUntil or RunFor, so a test must
 * pump the loop before it can expect an event. A Recorder turns the handler calls into strings and
 * counters that the tests wait on. Since the server's first message is the request target, one
 * message means the connection is up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/net/websocket.h"
#include "tests/platform/support/loopback_http_server.h"
#include "tests/platform/support/loopback_ws_server.h"
#include "tests/platform/support/test_certificate.h"
#include "tests/platform/support/test_dispatcher.h"

namespace Velkar::Platform {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackWebSocketServer;
using Testing::TestDispatcher;

// Everything one socket reported, in order.
struct Recorder {
    std::vector<std::string> events;
    std::vector<std::string> messages;
    int closeCode = 0;
    bool closed = false;

    // The handlers hold this Recorder's address, so it must stay in place for as long as they may
    // be called. Assigning a fresh value to it is fine and keeps them valid.
    WebSocketHandlers Handlers() {
        return {
            .onOpen = [this] { events.push_back("open"); },
            .onMessage =
                [this](std::string text) {
                    events.push_back("message");
                    messages.push_back(std::move(text));
                },
            .onError = [this](std::string reason) { events.push_back("error:" + reason); },
            .onClose =
                [this](int code, std::string reason) {
                    events.push_back("close:" + std::to_string(code) + ":" + reason);
                    closeCode = code;
                    closed = true;
                },
        };
    }
};

TEST(BeastWebSocketTest, EchoesOverPlainLoopbackAndClosesInOrder) {
    LoopbackWebSocketServer server(false);
    TestDispatcher loop;
    Recorder record;
    // Declared after the loop and the recorder, so it is destroyed before the things its callbacks
    // use.
    auto socket =
        MakeBeastWebSocket(server.Base() + "/socket?token=abc", record.Handlers(), loop.Bind());
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
    socket->Connect();
    EXPECT_EQ(socket->State(), WebSocketState::Connecting);
    ASSERT_TRUE(loop.RunUntil([&] { return record.messages.size() == 1; }));
    EXPECT_EQ(record.events.front(), "open");
    EXPECT_EQ(socket->State(), WebSocketState::Open);
    EXPECT_EQ(record.messages[0], "/socket?token=abc");

    // The NUL is appended separately because a string built from a literal stops at the first one.
    const std::string frame = std::string("MESSAGE\ndestination:/app/x\n\n{\"é\":1}") + '\0';
    for (int i = 0; i < 20; ++i) socket->Send(std::to_string(i));
    socket->Send(frame);
    // 22 messages: the target, 20 numbers and the frame. Number i therefore sits at index 1 + i,
    // and the frame at 21.
    ASSERT_TRUE(loop.RunUntil([&] { return record.messages.size() == 22; }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(record.messages[1 + i], "echo:" + std::to_string(i));
    EXPECT_EQ(record.messages[21], "echo:" + frame) << "NUL and UTF-8 pass unchanged";

    socket->Close();
    // Closing lasts until the close has been reported, which happens while the loop is pumped
    // below.
    EXPECT_EQ(socket->State(), WebSocketState::Closing);
    ASSERT_TRUE(loop.RunUntil([&] { return record.closed; }));
    EXPECT_EQ(record.closeCode, 1000);
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
}

TEST(BeastWebSocketTest, PeerCloseAndCutConnectionAreReportedAndTheSocketReopens) {
    LoopbackWebSocketServer server(false);
    TestDispatcher loop;
    Recorder record;
    auto socket = MakeBeastWebSocket(server.Base() + "/s", record.Handlers(), loop.Bind());
    socket->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return record.messages.size() == 1; }));
    socket->Send("close");
    ASSERT_TRUE(loop.RunUntil([&] { return record.closed; }));
    EXPECT_EQ(record.events.back(), "close:4000:bye");

    // Clears the record in place for the second connection; the same socket and handlers are used
    // again.
    record = {};
    socket->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return record.messages.size() == 1; }));
    EXPECT_EQ(server.Connections(), 2);
    socket->Send("drop");
    ASSERT_TRUE(loop.RunUntil([&] { return record.closed; }));
    // 1006 is the code for a connection that ended without a close frame; it is reported locally
    // and not sent by the peer.
    EXPECT_EQ(record.closeCode, 1006);
    // Guards the index below: the error must come directly before the final close event.
    ASSERT_GE(record.events.size(), 2u);
    EXPECT_TRUE(record.events[record.events.size() - 2].starts_with("error:"));

    record = {};
    // Nothing is open now, so the send must yield one error and no second close.
    socket->Send("late");
    loop.RunFor(20ms);
    ASSERT_EQ(record.events.size(), 1u);
    EXPECT_TRUE(record.events[0].starts_with("error:")) << "a send on a closed socket is refused";
}

TEST(BeastWebSocketTest, RefusesPlainWsToOutsideHostsAndOversizedMessages) {
    TestDispatcher loop;
    // In turn an outside host without TLS, a scheme that isn't a websocket one, and an address
    // with no host. Each must give an error and then a close, with no "open".
    for (const char* url : {"ws://drumvale.example/socket", "http://127.0.0.1:1/x", "ws://"}) {
        Recorder record;
        auto socket = MakeBeastWebSocket(url, record.Handlers(), loop.Bind());
        socket->Connect();
        ASSERT_TRUE(loop.RunUntil([&] { return record.closed; })) << url;
        ASSERT_EQ(record.events.size(), 2u) << url;
        EXPECT_TRUE(record.events[0].starts_with("error:")) << url;
        EXPECT_EQ(record.closeCode, 1006);
    }

    LoopbackWebSocketServer server(false);
    Recorder record;
    auto socket = MakeBeastWebSocket(server.Base() + "/s", record.Handlers(), loop.Bind(),
                                     {.maxMessageBytes = 1000});
    socket->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return record.messages.size() == 1; }));
    // The limit is inclusive: 1000 bytes arrive, 1001 end the connection. With the target that
    // leaves two messages, the last one 1000 long.
    socket->Send("big 1000");
    socket->Send("big 1001");
    ASSERT_TRUE(loop.RunUntil([&] { return record.closed; }));
    EXPECT_EQ(record.messages.size(), 2u);
    EXPECT_EQ(record.messages.back().size(), 1000u);
    // Only a normal close is ruled out; the exact code is left open.
    EXPECT_NE(record.closeCode, 1000);
}

TEST(BeastWebSocketTest, AServerThatNeverAnswersTheUpgradeTimesOut) {
    // /slow accepts the TCP connection but never replies, so the wait is for the upgrade and not
    // for the connect.
    Testing::LoopbackHttpServer silent(false);
    TestDispatcher loop;
    Recorder record;
    auto socket = MakeBeastWebSocket("ws://127.0.0.1:" + std::to_string(silent.Port()) + "/slow",
                                     record.Handlers(), loop.Bind(), {.connectTimeout = 300ms});
    const auto start = std::chrono::steady_clock::now();
    socket->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return record.closed; }));
    // Well above the 300 ms timeout to allow for a busy machine, yet below RunUntil's own 10
    // second limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(record.closeCode, 1006);
    ASSERT_EQ(record.events.size(), 2u);
    EXPECT_TRUE(record.events[0].starts_with("error:")) << record.events[0];
}

TEST(BeastWebSocketTest, WssVerifiesTheCertificate) {
    LoopbackWebSocketServer server(true);
    TestDispatcher loop;

    Recorder refused;
    // No caFile is given, so nothing vouches for the self-signed certificate and the handshake
    // must fail before any message.
    auto strict = MakeBeastWebSocket(server.Base() + "/s", refused.Handlers(), loop.Bind());
    strict->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return refused.closed; }));
    EXPECT_NE(refused.events[0].find("certificate verify failed"), std::string::npos)
        << refused.events[0];
    EXPECT_TRUE(refused.messages.empty());

    // The process id keeps test processes that run at the same time from sharing a file.
    const auto caFile = std::filesystem::temp_directory_path() /
                        ("drumvale-ws-ca-" + std::to_string(getpid()) + ".pem");
    // The temporary stream closes at the end of this statement, so the PEM is fully written before
    // a client loads it.
    std::ofstream(caFile) << Testing::LocalhostCertificate().certificatePem;
    Recorder accepted;
    auto trusting = MakeBeastWebSocket(server.Base() + "/s", accepted.Handlers(), loop.Bind(),
                                       {.caFile = caFile.string()});
    trusting->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return accepted.messages.size() == 1; }));
    trusting->Send("hello");
    ASSERT_TRUE(loop.RunUntil([&] { return accepted.messages.size() == 2; }));
    EXPECT_EQ(accepted.messages[1], "echo:hello");

    // Trusted, but not issued for this name.
    Recorder wrongName;
    auto other = MakeBeastWebSocket("wss://127.0.0.2:" + std::to_string(server.Port()) + "/s",
                                    wrongName.Handlers(), loop.Bind(), {.caFile = caFile.string()});
    other->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return wrongName.closed; }));
    EXPECT_TRUE(wrongName.messages.empty());
    std::filesystem::remove(caFile);
}

TEST(BeastWebSocketTest, NothingIsReportedAfterTheSocketIsDestroyed) {
    LoopbackWebSocketServer server(false);
    TestDispatcher loop;
    Recorder record;
    auto socket = MakeBeastWebSocket(server.Base() + "/s", record.Handlers(), loop.Bind());
    socket->Connect();
    ASSERT_TRUE(loop.RunUntil([&] { return record.messages.size() == 1; }));
    // Leaves many sends and echoes under way when the socket goes.
    for (int i = 0; i < 50; ++i) socket->Send("x");
    socket.reset();
    // Counted after the reset without pumping in between, so callbacks already queued would show
    // up as extra events too.
    const auto seen = record.events.size();
    // Gives late work time to arrive and run; an immediate check would prove nothing.
    loop.RunFor(50ms);
    EXPECT_EQ(record.events.size(), seen);

    // Destroyed while still connecting.
    Recorder early;
    auto connecting = MakeBeastWebSocket(server.Base() + "/s", early.Handlers(), loop.Bind());
    connecting->Connect();
    // The loop hasn't run since Connect(), so no event can have been recorded, and none may
    // follow, not even an error or a close.
    connecting.reset();
    loop.RunFor(50ms);
    EXPECT_TRUE(early.events.empty());
}

}  // namespace
}  // namespace Velkar::Platform
