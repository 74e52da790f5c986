// The real front-end over loopback sockets, with a small client made of the same library.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <future>
#include <thread>

#include "sandbox/loopback/front_end.h"
#include "sandbox/socket/stomp.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;

// Runs the front-end on a thread of its own while the test body acts as a blocking client on the
// test's thread. The two share the server object, so a test reads its state directly just before
// the first request and goes through HTTP commands afterwards.
class SandboxRealSockets : public ::testing::Test {
protected:
    // The order matters: the server is built on the front-end's clock, and its public base holds
    // the port, which is known once the front-end exists. Port 0 leaves the choice of a free port
    // to the system, so tests can run side by side. The thread starts last, when nothing is left
    // to set up.
    void SetUp() override {
        ServerOptions options;
        options.contentFolders = {SampleContent()};
        options.log = [](std::string_view) {};
        frontEnd = std::make_unique<RealFrontEnd>(0);
        server = std::make_unique<Server>(options, frontEnd->GetClock());
        server->SetPublicBase(frontEnd->Base());
        frontEnd->Serve(*server);
        runner = std::thread([this] { frontEnd->Run(); });
    }
    // Stop comes before the join, which waits for Run to return. The server goes before the
    // front-end because it was built on that one's clock. A thread still joinable when its object
    // is destroyed would end the whole process.
    void TearDown() override {
        frontEnd->Stop();
        runner.join();
        server.reset();
        frontEnd.reset();
    }

    // One request on a fresh connection; the socket gives up after two seconds.
    http::response<http::string_body> Request(http::verb verb, std::string target,
                                              std::string token, std::string body = {}) {
        asio::io_context io;
        beast::tcp_stream stream(io);
        stream.expires_after(std::chrono::seconds(2));
        stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), frontEnd->Port()));
        http::request<http::string_body> request{verb, target, 11};
        request.set(http::field::host, "127.0.0.1");
        // An empty token sends no header at all, which is how the tests ask without one.
        if (!token.empty()) request.set("x-access-token", token);
        if (!body.empty()) {
            request.set(http::field::content_type, "application/json");
            request.body() = std::move(body);
        }
        // Sets Content-Length from the body, so it has to follow the assignment of the body.
        request.prepare_payload();
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        // A connection that breaks off before the message is complete throws
        // boost::system::system_error here; an HTTP error status does not throw and comes back as
        // a normal response. The fault tests tell the two apart this way.
        http::read(stream, buffer, response);
        return response;
    }

    std::unique_ptr<RealFrontEnd> frontEnd;
    std::unique_ptr<Server> server;
    std::thread runner;
};

// Walks the path of a real client: settings, ping, sign-in, socket handshake, STOMP authentication
// and finally a push. Later steps use what earlier ones returned: the environment token opens the
// sign-in, and the sign-in yields the token and id that authenticate the socket.
TEST_F(SandboxRealSockets, HttpAndStompOverLoopback) {
    ASSERT_NE(frontEnd->Port(), 0);
    // The settings file points at this port on loopback. Read before the first request: the
    // server's thread owns the state from then on.
    const auto settings = ParseJson(server->Settings());
    ASSERT_TRUE(settings && settings->is_object());
    const std::string environment = TextOf(settings->as_object(), "accessToken");
    const auto& hosts = settings->as_object().at("hosts").as_object();
    EXPECT_EQ(TextOf(hosts, "api"), frontEnd->Base());
    EXPECT_EQ(TextOf(hosts, "socket"),
              "ws://127.0.0.1:" + std::to_string(frontEnd->Port()) + "/ws");
    EXPECT_TRUE(BoolOf(settings->as_object(), "sandbox"));

    const auto ping = Request(http::verb::get, "/api/marketplace/game/server/ping", environment);
    EXPECT_EQ(ping.result_int(), 200);
    EXPECT_EQ(Request(http::verb::get, "/nowhere", "").result_int(), 404);
    const auto signIn = Request(http::verb::post, "/api/v2.20.0/marketplace/custom/sign-in-game",
                                environment, R"({"accountId":"","deviceId":"real-device"})");
    ASSERT_EQ(signIn.result_int(), 200);
    const auto user = ParseJson(signIn.body());
    ASSERT_TRUE(user && user->is_object());
    const std::string token = TextOf(user->as_object(), "tokenAccess");
    const std::string userId = TextOf(user->as_object(), "id");

    asio::io_context io;
    websocket::stream<beast::tcp_stream> socket(io);
    beast::get_lowest_layer(socket).expires_after(std::chrono::seconds(2));
    beast::get_lowest_layer(socket).connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), frontEnd->Port()));
    // The token in this query is unrelated to the player's; the socket is tied to a player by the
    // authentication frame further down.
    socket.handshake("127.0.0.1", "/ws?token=3b0e8c4e-1d2a-4f00-9a00-000000000000");
    socket.text(true);
    const auto say = [&](const StompFrame& frame) {
        socket.write(asio::buffer(WriteStomp(frame)));
    };
    // Blocks for one WebSocket message and returns its first frame, so calls must match the
    // expected answers one for one and in order. A message without a frame, such as a heart-beat,
    // gives an empty frame, which then fails the check on its command.
    const auto hear = [&] {
        beast::flat_buffer buffer;
        socket.read(buffer);
        const auto frames = ReadStomp(beast::buffers_to_string(buffer.data()));
        return frames.empty() ? StompFrame{} : frames.front();
    };

    // The login name of CONNECT returns in both destinations: /topic/ plus this id to listen,
    // /app/ plus this id to speak.
    const std::string session = "6f1d6c8e-8c51-4b8a-9e0f-4c2a7b1d0e33";
    say(StompFrame{"CONNECT"}.With("login", session));
    EXPECT_EQ(hear().command, "CONNECTED");
    say(StompFrame{"SUBSCRIBE"}.With("destination", "/topic/" + session).With("id", "stub"));
    StompFrame authenticate{"MESSAGE"};
    // The body is filled in before the headers because content-length is taken from its size. The
    // id came as text and is sent as a number.
    authenticate.body =
        json::serialize(json::object{{"token", token}, {"userId", std::stoll(userId)}});
    authenticate.With("destination", "/app/" + session + "/authentication")
        .With("content-length", std::to_string(authenticate.body.size()));
    say(authenticate);
    const StompFrame answer = hear();
    EXPECT_EQ(answer.command, "MESSAGE");
    const auto body = ParseJson(answer.body);
    ASSERT_TRUE(body && body->is_object());
    EXPECT_EQ(TextOf(body->as_object(), "type"), "Authentication");
    // The data field is itself a JSON text, so it takes a second parse.
    const auto data = ParseJson(TextOf(body->as_object(), "data"));
    ASSERT_TRUE(data && data->is_object());
    EXPECT_TRUE(BoolOf(data->as_object(), "success"));

    // A push made on the server's thread reaches the socket.
    const auto pushed = Request(http::verb::post, "/sandbox/command", "",
                                "push " + userId + " QuestNotification {\"quests\":[]}");
    // The number is the count of sockets the push reached. The push is read from the socket after
    // this HTTP answer and waits in its buffer until then.
    EXPECT_EQ(pushed.body(), "ok 1");
    const auto push = ParseJson(hear().body);
    ASSERT_TRUE(push && push->is_object());
    EXPECT_EQ(TextOf(push->as_object(), "type"), "QuestNotification");
    socket.close(websocket::close_code::normal);
}

// Speaks raw TCP to control when the body leaves: the header goes out alone, and the body follows
// after the interim 100 answer. A server that waited silently for the body would leave both sides
// waiting.
TEST_F(SandboxRealSockets, ALargeBodyIsAskedForWhenTheClientWaits) {
    const std::string body = R"({"accountId":"","deviceId":"waiting-device"})";
    const std::string environment = server->GetState().AccessToken();
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), frontEnd->Port()));
    asio::write(socket,
                asio::buffer(fmt::format(
                    "POST /api/v2.20.0/marketplace/custom/sign-in-game HTTP/1.1\r\n"
                    "Host: 127.0.0.1\r\nx-access-token: {}\r\nContent-Type: application/json\r\n"
                    "Content-Length: {}\r\nExpect: 100-continue\r\n\r\n",
                    environment, body.size())));
    std::string received;
    asio::read_until(socket, asio::dynamic_buffer(received), "\r\n\r\n");
    EXPECT_TRUE(received.starts_with("HTTP/1.1 100 Continue")) << received;
    asio::write(socket, asio::buffer(body));
    // Without this the next read would find the blank line of the 100 answer still in the string
    // and return at once. Nothing of the final answer is lost, as the server cannot give it before
    // the body arrives.
    received.clear();
    asio::read_until(socket, asio::dynamic_buffer(received), "\r\n\r\n");
    EXPECT_TRUE(received.starts_with("HTTP/1.1 200")) << received;
}

TEST_F(SandboxRealSockets, FaultsReachTheWire) {
    const std::string path = "/api/marketplace/game/server/ping";
    // Plans a fault for the path through the command endpoint; a mode is a word such as "drop" or
    // an HTTP status such as "503".
    const auto plan = [&](std::string mode) {
        EXPECT_EQ(
            Request(http::verb::post, "/sandbox/command", "", "fault " + path + " " + mode).body(),
            "ok");
    };
    plan("drop");
    EXPECT_THROW(Request(http::verb::get, path, ""), boost::system::system_error);
    plan("truncated");
    EXPECT_THROW(Request(http::verb::get, path, ""), boost::system::system_error);
    plan("503");
    EXPECT_EQ(Request(http::verb::get, path, "").result_int(), 503);

    // A held answer comes over its open connection once released, as it stood.
    const int unheld = Request(http::verb::get, path, "").result_int();
    plan("hold");
    // Request blocks until the answer comes, so the held one needs a thread of its own while this
    // one sends the release.
    auto held = std::async(std::launch::async, [&] { return Request(http::verb::get, path, ""); });
    std::string released;
    // Each try is a round trip of its own, so the held request has its turn in between.
    for (int i = 0; i < 500 && released != "ok 1"; ++i)
        released = Request(http::verb::post, "/sandbox/command", "", "release " + path).body();
    EXPECT_EQ(released, "ok 1");
    EXPECT_EQ(held.get().result_int(), unheld);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
