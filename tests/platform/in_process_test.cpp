#include <gtest/gtest.h>

#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "platform/dispatcher.h"
#include "platform/net/in_process.h"

namespace Velkar::Platform {
namespace {

using namespace std::chrono_literals;

TEST(InProcessHttpTest, AnswersOnTheNextPollAndRehearsesFailuresOnTheLoopClock) {
    Engine::Loop loop;
    std::vector<HttpRequest> seen;
    // The handler picks the delivery by the end of the path, so one client can rehearse success
    // and the failures together.
    InProcessHttpClient client(
        [&](const HttpRequest& request) {
            seen.push_back(request);
            InProcessAnswer answer;
            answer.response.status = 200;
            answer.response.body = "ok";
            if (request.url.ends_with("/never")) answer.delivery = InProcessDelivery::Never;
            if (request.url.ends_with("/drop")) answer.delivery = InProcessDelivery::Drop;
            if (request.url.ends_with("/cut")) answer.delivery = InProcessDelivery::Truncated;
            return answer;
        },
        [&loop] { return loop.Time().RealTimeMs(); });

    std::map<std::string, HttpResponse> answers;
    auto ask = [&](std::string path, std::chrono::milliseconds timeout = 60s) {
        HttpRequest request{.url = "http://127.0.0.1:8080" + path, .body = "b", .timeout = timeout};
        client.Send(request, [&answers, path](HttpResponse r) { answers[path] = std::move(r); });
    };
    ask("/fine");
    ask("/never", 500ms);
    ask("/drop");
    ask("/cut");
    EXPECT_TRUE(answers.empty()) << "never inside Send";
    // Readable before any Poll, which shows that the handler has already run inside Send.
    EXPECT_EQ(seen[0].body, "") << "a GET carries no body";
    client.Poll();
    EXPECT_EQ(answers["/fine"].status, 200);
    EXPECT_EQ(answers["/fine"].body, "ok");
    for (const char* broken : {"/drop", "/cut"}) {
        EXPECT_EQ(answers[broken].status, 0) << broken;
        EXPECT_EQ(answers[broken].body, "") << broken;
        EXPECT_FALSE(answers[broken].error.empty()) << broken;
    }
    // Uses contains, because operator[] would insert an empty entry and spoil the later check.
    EXPECT_FALSE(answers.contains("/never"));
    // 400 ms is short of the 500 ms limit; the next 200 ms bring it to 600 and past it.
    loop.RunFor(400);
    client.Poll();
    EXPECT_FALSE(answers.contains("/never"));
    loop.RunFor(200);
    client.Poll();
    EXPECT_EQ(answers["/never"].status, 0);
    EXPECT_NE(answers["/never"].error.find("timed out"), std::string::npos);

    HttpResponse refused;
    client.Send({.url = "http://drumvale.example/x"}, [&](HttpResponse r) { refused = r; });
    client.Poll();
    EXPECT_EQ(seen.size(), 4u) << "a refused address never reaches the server";
    EXPECT_NE(refused.error.find("loopback"), std::string::npos);
}

TEST(InProcessWebSocketTest, CarriesTextsBothWaysThroughTheLoop) {
    Engine::Loop loop;
    std::vector<std::string> events;
    std::vector<std::string> atServer;
    std::optional<InProcessClientLink> toClient;
    bool refuse = false;
    auto opener = [&](const std::string& url,
                      InProcessClientLink link) -> std::optional<InProcessPeer> {
        if (refuse) return std::nullopt;
        // Sent before the peer is even returned, yet the client must see its open event first.
        link.send("CONNECTED " + url);
        toClient = link;
        return InProcessPeer{
            .onClientText = [&](std::string text) { atServer.push_back(text); },
            .onClientClosed = [&] { atServer.push_back("closed"); },
        };
    };
    const WebSocketHandlers handlers{
        .onOpen = [&] { events.push_back("open"); },
        .onMessage = [&](std::string text) { events.push_back(text); },
        .onError = [&](std::string reason) { events.push_back("error:" + reason); },
        .onClose = [&](int code,
                       std::string) { events.push_back("close:" + std::to_string(code)); },
    };
    auto socket = std::make_unique<InProcessWebSocket>("ws://127.0.0.1:9/ws?token=t", handlers,
                                                       PostTo(loop), opener);
    socket->Connect();
    EXPECT_TRUE(events.empty());
    loop.Step();
    loop.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "CONNECTED ws://127.0.0.1:9/ws?token=t"}));
    socket->Send("SUBSCRIBE");
    loop.Step();
    EXPECT_EQ(atServer, (std::vector<std::string>{"SUBSCRIBE"}));

    toClient->close(4001, "kicked");
    loop.Step();
    EXPECT_EQ(events.back(), "close:4001");
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
    // The server's end outlives the connection; a text sent through it after the close is dropped.
    toClient->send("after the end");
    loop.Step();
    EXPECT_EQ(events.back(), "close:4001");

    refuse = true;
    socket->Connect();
    loop.Step();
    // 1006 is the protocol's code for a connection lost without a closing handshake, here a
    // refused one; a normal close gives 1000.
    EXPECT_EQ(events.back(), "close:1006");
    refuse = false;
    socket->Connect();
    loop.Step();
    socket->Close();
    loop.Step();
    EXPECT_EQ(atServer.back(), "closed");
    EXPECT_EQ(events.back(), "close:1000");

    socket->Connect();
    // One step delivers the open event but not yet the greeting. Destroying the socket now must
    // drop both that queued greeting and the text sent below, so "open" stays last.
    loop.Step();
    const auto link = *toClient;
    socket.reset();
    link.send("to a socket that is gone");
    loop.Step();
    EXPECT_EQ(events.back(), "open");
    EXPECT_EQ(atServer.back(), "closed");

    // The opener would accept now, so this refusal comes from the address.
    InProcessWebSocket outside("ws://drumvale.example/ws", handlers, PostTo(loop), opener);
    outside.Connect();
    loop.Step();
    EXPECT_EQ(events.back(), "close:1006");
}

}  // namespace
}  // namespace Velkar::Platform
