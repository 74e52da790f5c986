/*
 * Drives an in-process sandbox server through the game's own HTTP and websocket interfaces, with
 * game loop and server on one virtual clock, so no test waits in real time. The fixture wraps both
 * transports in a traffic recorder, and its input hook polls HTTP and then moves the sandbox's
 * clock along. Requests and socket calls only start work; their results arrive while the loop
 * steps, so each test must step it before looking. The tests cover plain answers, planned faults,
 * refused hosts, the shared clock, and sockets from connecting to closing.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/install.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "sandbox/core/clock.h"
#include "sandbox/core/server.h"
#include "tools/drive/in_process_sandbox.h"
#include "tools/drive/traffic.h"

namespace Velkar::Drive {
namespace {

// Path prefix without a host: Get puts the sandbox's API host before it, while fault and answer
// commands take the path alone.
constexpr std::string_view kGame = "/api/v2.20.0/marketplace/game";

// A loop on the virtual clock that the sandbox follows, and transports into it.
class InProcessSandboxTest : public ::testing::Test {
protected:
    // The initialisers lean on the order in which the members are declared: the clock starts at
    // the sandbox's start time, the loop needs the clock, and both transports need the sandbox and
    // the recorder.
    InProcessSandboxTest()
        : sandbox(Options()),
          clock(Engine::Clock::Virtual(sandbox.StartUnixMs())),
          loop(clock),
          http(traffic.Record(sandbox.MakeHttpClient(clock))),
          sockets(traffic.Record(sandbox.MakeSockets())) {
        // Nothing else in the fixture polls HTTP, so a request sent here is answered only when the
        // loop steps through this hook.
        loop.AddHook(Engine::LoopPhase::Input, [this] {
            http->Poll();
            sandbox.Follow(*clock);
        });
    }

    // Static because the constructor calls it to build the sandbox, before any member exists.
    static InProcessSandboxOptions Options() {
        InProcessSandboxOptions options;
        options.contentFolders = {FindInstall().sourceRoot / "sandbox" / "content"};
        return options;
    }

    // Socket handlers go through the loop's queue, so they run during a later step and not inside
    // Connect, Send or Close.
    Platform::Dispatcher Dispatcher() {
        return [this](std::function<void()> fn) { loop.Post(std::move(fn)); };
    }

    // Returns empty when no answer came within the given number of frames. The loop stops at the
    // first answer, so a large limit costs no extra game time when the answer is early.
    std::optional<Platform::HttpResponse> Send(Platform::HttpRequest request, int frames = 3) {
        std::optional<Platform::HttpResponse> answer;
        http->Send(std::move(request), [&](Platform::HttpResponse r) { answer = std::move(r); });
        for (int i = 0; i < frames && !answer; ++i) loop.Step();
        return answer;
    }

    Platform::HttpRequest Get(std::string_view path) {
        Platform::HttpRequest request;
        request.url = sandbox.Settings().hosts.api + std::string(path);
        request.headers = {{"X-Access-Token", sandbox.Settings().accessToken}};
        return request;
    }

    // Signs a device in; the session token and the player's id.
    std::pair<std::string, std::string> SignIn() {
        // Get supplies the host and access token; only the method and body differ from a plain
        // request.
        Platform::HttpRequest request = Get("/api/v2.20.0/marketplace/custom/sign-in-game");
        request.method = "POST";
        request.body = R"({"deviceId": "device-1"})";
        const auto answer = Send(std::move(request));
        EXPECT_TRUE(answer && answer->status == 200);
        const auto json = boost::json::parse(answer->body).as_object();
        // Copies the strings out, since the parsed object ends with this function.
        return {std::string(json.at("tokenAccess").as_string()),
                std::string(json.at("id").as_string())};
    }

    InProcessSandbox sandbox;
    Traffic traffic;
    std::shared_ptr<Engine::Clock> clock;
    Engine::Loop loop;
    std::unique_ptr<Platform::HttpClient> http;
    WebSocketFactory sockets;
};

TEST_F(InProcessSandboxTest, AnswersOnTheNextFrameNeverInsideSend) {
    bool answered = false;
    http->Send(Get(std::string(kGame) + "/date-time-now"), [&](Platform::HttpResponse r) {
        answered = true;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.Header("content-type").value_or(""), "application/json");
        EXPECT_NE(r.body.find("\"errorCode\":0"), std::string::npos) << r.body;
    });
    EXPECT_FALSE(answered);
    EXPECT_EQ(http->Running(), 1u);
    loop.Step();
    EXPECT_TRUE(answered);
    EXPECT_EQ(http->Running(), 0u);
    // The listing shows the request and its status, but not the environment token.
    const std::string listing = Traffic::Describe(traffic.Take());
    EXPECT_EQ(listing, "GET http://127.0.0.1/api/v2.20.0/marketplace/game/date-time-now -> 200\n");
}

TEST_F(InProcessSandboxTest, PlannedFaultsFailAsTheRealTransportWould) {
    const std::string path = std::string(kGame) + "/date-time-now";
    // Status 0 marks a failure below HTTP, where no status line was received in full; the 503 row
    // is a complete answer and so carries no transport error.
    const struct {
        std::string mode;
        int status;
        std::string error;
        int frames;
    } cases[] = {
        {"503", 503, "", 3},
        {"drop", 0, "closed the connection without an answer", 3},
        {"truncated", 0, "closed in the middle of the answer", 3},
        // No answer at all: the request's own time-out ends it, in game time.
        {"timeout", 0, "did not answer in time", 60 * 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sandbox.Server().Command("fault " + path + " " + c.mode), "ok") << c.mode;
        Platform::HttpRequest request = Get(path);
        request.timeout = std::chrono::seconds(5);
        const auto answer = Send(std::move(request), c.frames);
        ASSERT_TRUE(answer) << c.mode;
        EXPECT_EQ(answer->status, c.status) << c.mode;
        // An empty expected text is found at position 0, so for the 503 row this line accepts any
        // error text and the status check decides.
        EXPECT_NE(answer->error.find(c.error), std::string::npos)
            << c.mode << ": " << answer->error;
    }
    // A planned answer replaces the next one only.
    sandbox.Server().Command("answer " + path + R"( 200 {"now": 1})");
    EXPECT_EQ(Send(Get(path))->body, R"({"now": 1})");
    EXPECT_NE(Send(Get(path))->body, R"({"now": 1})");
}

TEST_F(InProcessSandboxTest, RefusesHostsOtherThanTheSandbox) {
    Platform::HttpRequest request = Get("/x");
    // The path is one the sandbox does answer, which leaves the host as the only reason for the
    // refusal.
    request.url = "https://api.example.com/api/v2.20.0/marketplace/game/date-time-now";
    const auto answer = Send(std::move(request));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->TransportFailed());
    EXPECT_NE(answer->error.find("could not connect"), std::string::npos);
}

TEST_F(InProcessSandboxTest, TheSandboxClockFollowsTheGameClock) {
    const std::int64_t start = sandbox.Clock().Now();
    loop.RunFor(10'000);
    // Both values are in milliseconds, so a gain from 9,980 to 10,020 passes; the margin covers
    // steps that do not end exactly on the ten seconds.
    EXPECT_NEAR(static_cast<double>(sandbox.Clock().Now() - start), 10'000, 20);
}

TEST_F(InProcessSandboxTest, StompOverTheSocketAuthenticatesAndTakesPushes) {
    const auto [token, userId] = SignIn();
    std::vector<std::string> received;
    std::vector<std::string> events;
    Platform::WebSocketHandlers handlers;
    handlers.onOpen = [&] { events.push_back("open"); };
    handlers.onMessage = [&](std::string text) { received.push_back(std::move(text)); };
    handlers.onError = [&](std::string reason) { events.push_back("error " + reason); };
    handlers.onClose = [&](int code, std::string) {
        events.push_back(fmt::format("close {}", code));
    };
    auto socket = sockets(sandbox.Settings().hosts.socket + "?token=c1", handlers, Dispatcher());
    socket->Connect();
    EXPECT_EQ(socket->State(), Platform::WebSocketState::Connecting);
    loop.Step();
    ASSERT_EQ(events, std::vector<std::string>{"open"});
    EXPECT_EQ(socket->State(), Platform::WebSocketState::Open);

    // Builds a STOMP frame. The headers argument ends with its own newline, so the one added here
    // makes the blank line before the body. The closing NUL is built as a one-character string
    // because appending the literal "\0" would add nothing.
    const auto frame = [](std::string command, std::string headers, std::string body) {
        return command + "\n" + headers + "\n" + body + std::string(1, '\0');
    };
    socket->Send(frame("CONNECT", "accept-version:1.2\nheart-beat:10000,10000\n", ""));
    socket->Send(frame("SUBSCRIBE", "id:sub-0\ndestination:/topic/c1\n", ""));
    // Doubled braces are fmt's escape for single ones: token t and user u give
    // {"token":"t","userId":"u"}.
    socket->Send(frame("SEND", "destination:/app/c1/authentication\n",
                       fmt::format(R"({{"token":"{}","userId":"{}"}})", token, userId)));
    loop.Step();
    loop.Step();
    ASSERT_GE(received.size(), 2u);
    EXPECT_TRUE(received[0].starts_with("CONNECTED"));
    EXPECT_NE(received.back().find("Authentication"), std::string::npos) << received.back();

    // Emptied so that the push must be the one message at index 0.
    received.clear();
    EXPECT_EQ(sandbox.Push("FlashSale", R"({"id": 3})"), 1);
    loop.Step();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].find("FlashSale"), std::string::npos);

    // The listing has the three frames, the session token masked.
    const std::string listing = Traffic::Describe(traffic.Take());
    EXPECT_NE(listing.find("SOCKET ws://127.0.0.1/ws?token=c1\n  SEND"), std::string::npos)
        << listing;
    // The token went out in the body of the SEND frame, so this fails if the recorder lists that
    // body unmasked.
    EXPECT_EQ(listing.find(token), std::string::npos) << listing;

    // The server drops the line: an error, then the abnormal close.
    sandbox.Server().DropSockets(userId);
    loop.Step();
    // 1006 is the websocket code for a connection that ended without a close frame.
    EXPECT_EQ(events.back(), "close 1006");
    EXPECT_EQ(socket->State(), Platform::WebSocketState::Closed);
}

TEST_F(InProcessSandboxTest, SocketsEndQuietlyWhenTheClientLetsGo) {
    std::vector<std::string> events;
    Platform::WebSocketHandlers handlers;
    handlers.onClose = [&](int code, std::string) {
        events.push_back(fmt::format("close {}", code));
    };
    handlers.onError = [&](std::string reason) { events.push_back("error " + reason); };
    {
        // An address on the API host where no socket is served: connecting fails, and the failure
        // comes through the handlers during the step.
        auto unknown = sockets(sandbox.Settings().hosts.api + "/nowhere", handlers, Dispatcher());
        unknown->Connect();
        loop.Step();
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "close 1006");

    events.clear();
    auto socket = sockets(sandbox.Settings().hosts.socket + "?token=c2", handlers, Dispatcher());
    socket->Connect();
    loop.Step();
    socket->Close();
    loop.Step();
    // Comparing the whole list also proves that a close asked for by the client, code 1000,
    // reports no error beside it.
    EXPECT_EQ(events, std::vector<std::string>{"close 1000"});
    // Sending on a closed socket reports an error and sends nothing.
    socket->Send("x");
    loop.Step();
    EXPECT_EQ(events.back(), "error the websocket is not open");
    // Dropped while connecting: nothing arrives afterwards.
    socket->Connect();
    socket.reset();
    loop.Step();
    // The two entries are the earlier "close 1000" and the error from sending; a third would mean
    // that the released socket still called its handlers.
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace Velkar::Drive
