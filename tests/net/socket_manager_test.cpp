/*
 * Runs the realtime connection against the fixture's sandbox server and checks the frames sent,
 * the notices shown and the recovery after a lost line. Each test drives the event loop itself
 * with RunFor or RunUntil and so decides how much time an answer or a delay gets. The flag
 * refuseOpen and the call DropSockets play the failing server. The touch block, the time scale and
 * UiDisconnectState show whether the game is being held meanwhile.
 */
#include <string>
#include <vector>

#include "core/time/time_utils.h"
#include "net/realtime/socket_io_client.h"
#include "net/realtime/socket_manager.h"
#include "platform/storage/keyring.h"
#include "sandbox/socket/socketio_session.h"
#include "tests/net/realtime_fixture.h"

namespace Velkar::Testing {
namespace {

class SocketManagerTest : public RealtimeFixture {
protected:
    SocketManagerTest() {
        service = ServerManager::Create({.keyring = &keyring, .ui = &ui});
        manager = SocketManager::Create();
    }
    // Takes things down in the reverse order of creation, so the service is still there while the
    // manager closes.
    ~SocketManagerTest() override {
        manager->Destroy();
        service->Destroy();
    }

    // The reconnect time is in seconds. The loop may run for 20 seconds, longer than the ten that
    // the manager allows an opening, so a refused opening ends with its own false and not by
    // running out of time here. The result is read only from a finished task.
    bool Init(float timeReconnect = 2) {
        auto init = manager->Init("http://127.0.0.1", 9000, 30, timeReconnect);
        loop.RunUntil([&] { return init.IsDone(); }, 20'000, 50);
        EXPECT_TRUE(init.IsDone());
        return init.IsDone() && init.Result();
    }

    Platform::MemoryKeyring keyring;
    std::shared_ptr<ServerManager> service;
    std::shared_ptr<SocketManager> manager;
};

TEST_F(SocketManagerTest, AnnouncesLoginsAndWaitsForEachAcknowledgement) {
    // The https scheme becomes wss, the closing slash of the address is dropped and the port is
    // put in before the path.
    EXPECT_EQ(SocketIoClient::SocketAddress({.url = "https://notice.example/", .port = 8443}),
              "wss://notice.example:8443/socket.io/?EIO=3&transport=websocket");
    EXPECT_EQ(SocketManager::Create(), manager) << "the first manager stays the instance";
    auto none = manager->Init("", 0, 0, 0);
    // An empty address must finish at once: the loop has not run since the call.
    ASSERT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Result());

    // Not ready: nothing is sent.
    auto early = manager->Login({.uid = userIdText});
    EXPECT_TRUE(early.IsDone());
    // The refused log-in used up no number, so the first one really sent below still carries
    // checkId 0.
    EXPECT_EQ(manager->CheckId(), 0);

    ASSERT_TRUE(Init());
    EXPECT_EQ(manager->UiDisconnectState(), 1);
    // Both are started before the loop runs. Each takes the counter's value and then raises it:
    // the log-in gets 0, the log-out 1, and CheckId ends at 2.
    auto first = manager->Login({.uid = userIdText, .deviceId = "d", .versionId = "2.20.0"});
    auto second = manager->Logout({});
    EXPECT_FALSE(first.IsDone());
    loop.RunUntil([&] { return first.IsDone() && second.IsDone(); }, 1000);
    EXPECT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(manager->CheckId(), 2);
    std::vector<std::string> events;
    // The prefix 42 marks a Socket.IO event: 4 is a message and 2 an event within it. The filter
    // leaves out pings and the other frames of the protocol.
    for (const auto& text : sent)
        if (text.starts_with("42")) events.push_back(text);
    ASSERT_EQ(events.size(), 2u);
    // Only the start of the log-in frame is compared because further fields follow. The log-out
    // has none, so it is compared whole.
    EXPECT_NE(events[0].find("42[\"login\",{\"checkId\":0,\"uid\":\"" + userIdText + "\""),
              std::string::npos);
    EXPECT_EQ(events[1], "42[\"logout\",{\"checkId\":1}]");
    const auto* session = dynamic_cast<Sandbox::SocketIoSession*>(sessions.back().get());
    ASSERT_NE(session, nullptr);
    // Read from the server's side of the connection, which shows that the log-in was understood
    // there and not merely sent.
    EXPECT_EQ(session->VersionId(), "2.20.0");
}

TEST_F(SocketManagerTest, AForcedDisconnectShowsItsNoticeWithTouchesFreeThenRestarts) {
    struct Case {
        int type;
        std::string box;
    };
    // Types 1 and 7 expect the same box, so the log-out notice also serves a type that has no text
    // of its own.
    const std::vector<Case> cases{
        {0, "T:STRING_FORCE_UPDATE_TITLE / T:STRING_FORCE_UPDATE_DESCRIPTION / T:STRING_OK"},
        {1, "T:STRING_FORCE_LOG_OUT_TITLE / T:STRING_FORCE_LOG_OUT_DESCRIPTION / T:STRING_OK"},
        {2, "T:STRING_FORCE_UPDATE_TITLE / T:STRING_FLEXIBLE_UPDATE_RESTART / T:STRING_OK"},
        {7, "T:STRING_FORCE_LOG_OUT_TITLE / T:STRING_FORCE_LOG_OUT_DESCRIPTION / T:STRING_OK"},
    };
    // Keeps each box open until Confirm is called, which leaves time to look at the state of the
    // game behind it.
    ui.holdBoxes = true;
    for (const auto& c : cases) {
        ui.boxes.clear();
        ui.events.clear();
        // The forced disconnect of the row before ended its connection, so each row opens a new
        // one.
        ASSERT_TRUE(Init());
        EXPECT_EQ(server->ForceDisconnect("", c.type), 1);
        loop.RunFor(200);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0], c.box);
        EXPECT_FALSE(service->IsBlockTouch()) << "the box is shown with touches free";
        EXPECT_EQ(loop.Time().TimeScale(), 0) << "the game is frozen behind the box";
        // A battle that sets its speed behind the box does not wake the game.
        Utilities::SetTimeScaleGamePlay(1.5F);
        EXPECT_EQ(loop.Time().TimeScale(), 0);
        EXPECT_EQ(manager->UiDisconnectState(), 0);
        EXPECT_FALSE(manager->IsConnect());
        // Closes the held box and lets the sequence go on: time runs again and the restart
        // follows.
        ui.Confirm();
        loop.RunFor(200);
        EXPECT_EQ(loop.Time().TimeScale(), 1.5) << "the speed set meanwhile holds";
        // Puts the normal speed back, or the next row would start at 1.5.
        Utilities::SetTimeScaleGamePlay(1);
        EXPECT_EQ(ui.events, (std::vector<std::string>{"teardown", "start scene"}));
    }
}

TEST_F(SocketManagerTest, ADropHealsWithinTheDelayOrEndsInANoticeAndARestart) {
    ASSERT_TRUE(Init(1.5f));
    // The seconds given to Init become milliseconds: 1.5 gives 1500. A zero, as used further down,
    // stands for the default of 5000.
    EXPECT_EQ(manager->Socket().Options().reconnectDelayMs, 1500);
    server->DropSockets("");
    loop.RunFor(1000, 50);
    EXPECT_TRUE(manager->IsConnect());
    // The state is 1 after a successful Init, 2 while a recovery is running and 0 once it has
    // ended, whether well or badly.
    EXPECT_EQ(manager->UiDisconnectState(), 0) << "after one recovery the watch is off";
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(service->IsBlockTouch());
    EXPECT_EQ(loop.Time().TimeScale(), 1);

    ASSERT_TRUE(Init(0));
    EXPECT_EQ(manager->Socket().Options().reconnectDelayMs, 5000);
    refuseOpen = true;
    server->DropSockets("");
    loop.RunFor(1000, 50);
    EXPECT_EQ(manager->UiDisconnectState(), 2);
    EXPECT_TRUE(service->IsBlockTouch());
    EXPECT_EQ(loop.Time().TimeScale(), 0);
    Utilities::SetTimeScaleGamePlay(1);
    EXPECT_EQ(loop.Time().TimeScale(), 0) << "a speed set during the recovery waits for it";
    // Together with the 1000 ms above this makes 5500, just past the delay of 5000. Boxes are not
    // held in this test, so the notice is answered at once and the restart falls within the same
    // run.
    loop.RunFor(4500, 50);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0], "T:STRING_ALERT / T:STRING_POPUP_DISCONNECT / T:STRING_OK");
    EXPECT_EQ(ui.events, (std::vector<std::string>{"teardown", "start scene"}));
    EXPECT_FALSE(service->IsBlockTouch());
    EXPECT_EQ(loop.Time().TimeScale(), 1);

    // A server that refuses the opening: not ready within the ten seconds.
    EXPECT_FALSE(Init());
}

TEST_F(SocketManagerTest, AServerThatRestartsWithinTheDelayIsReachedAgain) {
    ASSERT_TRUE(Init(0));  // five seconds to come back
    refuseOpen = true;     // the server goes down...
    server->DropSockets("");
    loop.RunFor(2500, 50);
    EXPECT_FALSE(manager->IsConnect());
    refuseOpen = false;  // ...and is up again half-way through the delay
    // 2500 and 2000 ms make 4500, still inside the delay of 5000. A single attempt right after the
    // drop would have met the refusal, so the manager has to keep trying.
    loop.RunFor(2000, 50);
    EXPECT_TRUE(manager->IsConnect()) << "a later attempt within the delay succeeds";
    EXPECT_EQ(manager->UiDisconnectState(), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.events.empty()) << "no restart";
    EXPECT_FALSE(service->IsBlockTouch());
}

// A close while the websocket is still connecting ends that connection too, so it never comes
// back ready behind the close (a second connection on the server).
TEST_F(SocketManagerTest, ASocketClosedWhileConnectingNeverComesBack) {
    const auto client = Engine::Make<SocketIoClient>();
    client->Configure({.url = "http://127.0.0.1", .port = 9000});
    client->Connect();
    // Called before the loop has run, so the connection cannot have become ready yet.
    auto closing = client->CloseAsync();
    // Long enough for a connection that survived the close to show itself.
    loop.RunFor(3000, 50);
    EXPECT_TRUE(closing.IsDone());
    EXPECT_FALSE(client->IsConnected());
    // One opening did reach the server. The check is that no second one followed and that the
    // session it made is closed.
    EXPECT_EQ(openings, 1);
    for (const auto& session : sessions) EXPECT_FALSE(session->IsOpen());
    client->Destroy();
}

}  // namespace
}  // namespace Velkar::Testing
