/*
 * Covers the two socket protocols, STOMP under /ws and socket.io under /socket.io/, from the text
 * of a frame up to pushes and forced disconnects. A test plays the client by handing text to a
 * fake socket and looks at what the session sent back. A STOMP client goes through CONNECT,
 * SUBSCRIBE and an authentication message in that order, and pushes reach it after the last step.
 * Heart-beats run on the fixture's manual clock.
 */
#include "sandbox/socket/stomp.h"
#include "sandbox/socket/stomp_session.h"
#include "tests/sandbox/fake_socket.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// The s suffix on the literals keeps the NUL bytes, which a plain C string would be cut at.
// Content-length counts bytes: the accented letter takes two, so four letters make 5.
TEST(SandboxStomp, FramesReadAndWrite) {
    StompFrame frame{"MESSAGE"};
    frame.With("destination", "/app/s1/x").With("content-length", "5");
    frame.body = "h\xC3\xA9ll";  // five bytes, four letters
    const std::string text = WriteStomp(frame);
    using namespace std::string_literals;
    EXPECT_EQ(text, "MESSAGE\ndestination:/app/s1/x\ncontent-length:5\n\nh\xC3\xA9ll\0"s);

    // Two frames and heart-beats in one text; a body holding a NUL counted by content-length;
    // a last frame without its NUL; header values with escapes.
    const std::string many =
        "\n\nSEND\ndestination:/a\\cb\ncontent-length:3\n\na\0b\0\nSUBSCRIBE\r\nid:stub\r\n\r\n"s;
    const auto frames = ReadStomp(many);
    // Fatal on purpose, since the lines below index both frames.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].command, "SEND");
    EXPECT_EQ(frames[0].Header("destination"), "/a:b");
    // The length is given because the constructor from a plain C string would stop at the NUL and
    // leave "a".
    EXPECT_EQ(frames[0].body, std::string("a\0b", 3));
    EXPECT_EQ(frames[1].command, "SUBSCRIBE");
    EXPECT_EQ(frames[1].Header("id"), "stub");
    EXPECT_TRUE(ReadStomp("\n\n").empty());
    // A header whose escape the protocol does not define is kept as it came.
    EXPECT_EQ(ReadStomp("SEND\nnote:a\\tb\\\n\n\0"s).at(0).Header("note"), "a\\tb\\");
}

class SandboxSocket : public SandboxTest {
protected:
    const std::string session = "0f8fad5b-d9cb-469f-a165-70867728950e";

    // A failed ASSERT in a helper leaves the helper, not the test, so the test goes on without a
    // subscription.
    void Handshake(FakeSocket& socket) {
        socket.Say(StompFrame{"CONNECT"}.With("login", session));
        ASSERT_EQ(socket.Last().command, "CONNECTED");
        socket.Say(
            StompFrame{"SUBSCRIBE"}.With("destination", "/topic/" + session).With("id", "stub"));
    }
    // The user id is a JSON value so that it travels as a number. The body is set first because
    // content-length is read from its size.
    void Authenticate(FakeSocket& socket, const std::string& token, json::value userId) {
        StompFrame frame{"MESSAGE"};
        frame.body = json::serialize(json::object{{"token", token}, {"userId", userId}});
        frame.With("destination", "/app/" + session + "/authentication")
            .With("content-type", "application/json;charset=UTF-8")
            .With("content-length", std::to_string(frame.body.size()));
        socket.Say(frame);
    }
};

// Follows one socket through its life by what a push reports: 0 while it is merely subscribed, 1
// once authenticated, and 0 again after the kick has closed it.
TEST_F(SandboxSocket, ConnectSubscribeAuthenticateAndReceivePushes) {
    const Player player = SignIn("phone-s");
    FakeSocket socket(*server, "/ws?token=5f1c2e8a-0000-4000-8000-000000000001");
    ASSERT_NE(socket.session, nullptr);
    Handshake(socket);
    EXPECT_EQ(server->Push(player.id, "QuestNotification", "{}"), 0) << "not authenticated yet";

    Authenticate(socket, player.token, std::stoll(player.id));
    const StompFrame answer = socket.Last();
    EXPECT_EQ(answer.command, "MESSAGE");
    EXPECT_EQ(answer.Header("destination"), "/topic/" + session);
    // The id the client chose in SUBSCRIBE comes back as the subscription of messages sent to it.
    EXPECT_EQ(answer.Header("subscription"), "stub");
    EXPECT_EQ(answer.Header("content-length"), std::to_string(answer.body.size()));
    const auto [type, data] = socket.LastPush();
    EXPECT_EQ(type, "Authentication");
    EXPECT_TRUE(BoolOf(data, "success"));
    EXPECT_EQ(TextOf(data, "errorMessage"), "");

    EXPECT_EQ(server->Command("push " + player.id + " FlashSale {\"newFlashSales\":[]}"), "ok 1");
    const auto [pushType, pushData] = socket.LastPush();
    EXPECT_EQ(pushType, "FlashSale");
    EXPECT_TRUE(pushData.at("newFlashSales").is_array());
    // data travels as a JSON text inside the body, not as an object.
    EXPECT_TRUE(ParseJson(socket.Last().body)->as_object().at("data").is_string());

    EXPECT_EQ(server->Command("kick " + player.id), "ok 1");
    EXPECT_TRUE(socket.closed);
    EXPECT_EQ(server->Push(player.id, "FlashSale", "{}"), 0);
}

TEST_F(SandboxSocket, AuthenticationIsRefusedExplicitly) {
    const Player player = SignIn("phone-t");
    const Player other = SignIn("phone-u");
    struct Case {
        std::string what;
        std::string token;
        json::value userId;
    };
    // The ids are real and well formed in all three rows, so the refusal comes from the token or
    // from its mismatch with the id. The environment token opens sign-in but does not stand for a
    // player.
    const std::vector<Case> cases{
        {"unknown token", "forged", std::stoll(player.id)},
        {"someone else's id", player.token, std::stoll(other.id)},
        {"environment token", EnvironmentToken(), std::stoll(player.id)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSocket socket(*server, "/ws?token=x");
        Handshake(socket);
        Authenticate(socket, c.token, c.userId);
        const auto [type, data] = socket.LastPush();
        EXPECT_EQ(type, "Authentication");
        // The default is true, so an answer without the field fails as well.
        EXPECT_FALSE(BoolOf(data, "success", true));
        EXPECT_FALSE(TextOf(data, "errorMessage").empty());
        // Neither player may be reachable after a refusal: the socket must not have been tied to
        // the id it claimed, nor to the owner of the token.
        EXPECT_EQ(
            server->Push(player.id, "FlashSale", "{}") + server->Push(other.id, "FlashSale", "{}"),
            0);
    }
}

TEST_F(SandboxSocket, ProtocolRulesAndHeartBeats) {
    FakeSocket early(*server, "/ws");
    // A first frame other than CONNECT is answered with ERROR, and the socket is closed.
    early.Say(StompFrame{"SUBSCRIBE"}.With("destination", "/topic/x"));
    EXPECT_EQ(early.Last().command, "ERROR");
    EXPECT_TRUE(early.closed);

    EXPECT_EQ(FakeSocket(*server, "/elsewhere").session, nullptr);

    // Heart-beats as negotiated: the client asks for 4 s, the sandbox offers no less than 10.
    FakeSocket beating(*server, "/ws");
    // The header says what the client sends, then what it wants to receive, in milliseconds: 0 and
    // 4000. The interval for the sandbox becomes the larger of 4000 and 10000.
    beating.Say(StompFrame{"CONNECT"}.With("login", session).With("heart-beat", "0,4000"));
    EXPECT_EQ(beating.Last().Header("heart-beat"), "10000,10000");
    const auto before = beating.received.size();
    // In 25 seconds beats fall due at 10 and 20, hence two more messages; the next would come at
    // 30.
    clock.Advance(25'000);
    EXPECT_EQ(beating.received.size(), before + 2);
    EXPECT_EQ(beating.received.back(), "\n");
    // Closing must cancel the timer. The clock then moves past the next beat to show that nothing
    // is sent, and the pending count shows that no timer stays behind to call a closed session.
    beating.session->OnClientClosed();
    clock.Advance(30'000);
    EXPECT_EQ(beating.received.size(), before + 2);
    EXPECT_EQ(clock.PendingTimers(), 0u);

    // Without a heart-beat header none are sent.
    FakeSocket quiet(*server, "/ws");
    quiet.Say(StompFrame{"CONNECT"}.With("login", session));
    EXPECT_EQ(quiet.Last().Header("heart-beat"), "0,10000");
    EXPECT_EQ(clock.PendingTimers(), 0u);
}

// The leading digits are packet types: 0 opens, 2 is a ping and 3 its pong, 4 is a message; after
// the 4, 0 connects, 2 is an event and 3 an acknowledgement. The session sends its opening and
// "40" unasked, before the client has said anything.
TEST_F(SandboxSocket, SocketIoLoginLogoutAndForcedDisconnect) {
    FakeSocket socket(*server, "/socket.io/?EIO=3&transport=websocket");
    ASSERT_NE(socket.session, nullptr);
    ASSERT_EQ(socket.received.size(), 2u);
    ASSERT_EQ(socket.received[0].front(), '0');
    const auto open = ParseJson(socket.received[0].substr(1));
    ASSERT_TRUE(open && open->is_object());
    EXPECT_FALSE(TextOf(open->as_object(), "sid").empty());
    EXPECT_EQ(IntOf(open->as_object(), "pingInterval"), 25000);
    EXPECT_EQ(socket.received[1], "40");

    socket.session->OnClientText("2");
    EXPECT_EQ(socket.received.back(), "3");
    socket.session->OnClientText(
        R"(42["login",{"checkId":4,"uid":"10000001","deviceId":"d","serverId":1,"versionId":"2.20.0"}])");
    EXPECT_EQ(socket.received.back(), R"(42["login",{"checkId":4}])");
    // The 7 after 42 is the client's acknowledgement number. It is answered first, as 437 with the
    // result in an array, and the logout event follows, so the acknowledgement is the last but one
    // message.
    socket.session->OnClientText(R"(427["logout",{"checkId":5}])");
    EXPECT_EQ(socket.received[socket.received.size() - 2], R"(437[{"checkId":5}])");
    EXPECT_EQ(socket.received.back(), R"(42["logout",{"checkId":5}])");
    socket.session->OnClientText("42not json");  // ignored, the session lives on
    EXPECT_TRUE(socket.session->IsOpen());

    // The uid was logged out above, so it logs in again before the forced disconnect. The last
    // word of the command becomes disconnectType, and the count in the answer is 0 for a uid that
    // is not connected.
    socket.session->OnClientText(R"(42["login",{"checkId":6,"uid":"10000001"}])");
    EXPECT_EQ(server->Command("force 10000001 1"), "ok 1");
    EXPECT_EQ(socket.received.back(), R"(42["forceDisconnect",{"checkId":0,"disconnectType":1}])");
    EXPECT_EQ(server->Command("force someone-else 1"), "ok 0");
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
