/*
 * Checks how a request finds its handler, first on a bare router and then through a whole server.
 * The router tests register patterns and look at what Find returns, without running a handler. The
 * server tests send requests through the fixture and judge the status, the log and the state left
 * behind. The link between the two is pathKnown: a path that exists under another verb answers
 * 405, and one that does not exist answers 404.
 */
#include "sandbox/core/reply.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// Gives each route a handler of the right type; the text is just a label, because these tests
// compare patterns and do not call the handlers.
HttpResponse Named(std::string name) {
    return FileReply("text/plain", std::move(name));
}

TEST(SandboxRouter, MatchesMethodVersionAndParameters) {
    Router router;
    router.Get("/api/v{version}/marketplace/game/user/{userId}/profile", Access::Public,
               [](Context&) { return Named("profile"); });
    router.Get("/api/v{version}/marketplace/game/guild/{guildId}", Access::Public,
               [](Context&) { return Named("guild by id"); });
    router.Get("/api/v{version}/marketplace/game/guild/mine", Access::Public,
               [](Context&) { return Named("my guild"); });
    router.Post("/api/v{version}/marketplace/game/mail-box", Access::Public,
                [](Context&) { return Named("mail post"); });

    struct Case {
        std::string method;
        std::string path;
        std::string pattern;  // empty: no route
        bool pathKnown;
        std::map<std::string, std::string> params;
    };
    const std::vector<Case> cases{
        {"GET",
         "/api/v2.20.0/marketplace/game/user/42/profile",
         "/api/v2.20.0/marketplace/game/user/{userId}/profile",
         true,
         {{"userId", "42"}}},
        // Parameters arrive percent-encoded.
        {"GET",
         "/api/v2.20.0/marketplace/game/user/a%2Fb%20c/profile",
         "/api/v2.20.0/marketplace/game/user/{userId}/profile",
         true,
         {{"userId", "a/b c"}}},
        // A literal segment wins over a parameter, whichever was registered first.
        {"GET",
         "/api/v2.20.0/marketplace/game/guild/mine",
         "/api/v2.20.0/marketplace/game/guild/mine",
         true,
         {}},
        {"GET",
         "/api/v2.20.0/marketplace/game/guild/g7",
         "/api/v2.20.0/marketplace/game/guild/{guildId}",
         true,
         {{"guildId", "g7"}}},
        // The literal "v{version}" is not what clients send.
        {"GET", "/api/v{version}/marketplace/game/guild/mine", "", false, {}},
        {"GET", "/api/v2.19.0/marketplace/game/guild/mine", "", false, {}},
        {"GET", "/api/v2.20.0/marketplace/game/mail-box", "", true, {}},
        {"GET", "/api/v2.20.0/marketplace/game/user/42", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        const Router::Match match = router.Find(c.method, c.path);
        EXPECT_EQ(match.pathKnown, c.pathKnown);
        if (c.pattern.empty()) {
            EXPECT_EQ(match.route, nullptr);
            // Without a route there is no pattern to compare, and match.route must not be
            // followed.
            continue;
        }
        ASSERT_NE(match.route, nullptr);
        EXPECT_EQ(match.route->pattern, c.pattern);
        EXPECT_EQ(match.params, c.params);
    }
}

TEST(SandboxRouter, RefusesToRegisterARouteTwice) {
    Router router;
    router.Get("/api/v{version}/marketplace/game/mail-box", Access::Session,
               [](Context&) { return Named("a"); });
    router.Post("/api/v{version}/marketplace/game/mail-box", Access::Session,
                [](Context&) { return Named("b"); });
    // The pattern differs in spelling from the first one but is the same once the version is
    // filled in. Another access level does not make it a new route, while another verb does, as
    // the POST above shows. Socket events must have unique names too.
    EXPECT_THROW(router.Get("/api/v2.20.0/marketplace/game/mail-box", Access::Public,
                            [](Context&) { return Named("c"); }),
                 std::logic_error);
    router.OnSocket("battle", [](SocketContext&) {});
    EXPECT_THROW(router.OnSocket("battle", [](SocketContext&) {}), std::logic_error);
}

using SandboxRouting = SandboxTest;

// Both requests go without a token and still get 404 and 405, so the path and the verb are judged
// ahead of any missing token.
TEST_F(SandboxRouting, UnknownPathAnswers404AndIsLogged) {
    const HttpResponse response = Get("/api/v2.20.0/marketplace/game/no-such-thing", "");
    EXPECT_EQ(response.status, 404);
    const auto body = Json(response);
    EXPECT_EQ(IntOf(body, "httpCode"), 404);
    EXPECT_FALSE(TextOf(body, "errorMessage").empty());
    EXPECT_TRUE(Logged("GET /api/v2.20.0/marketplace/game/no-such-thing 404 unknown path"));

    // A known path asked with the wrong verb is told so, not "unknown".
    EXPECT_EQ(Send("DELETE", "/api/marketplace/game/server/ping", "").status, 405);
}

// The body breaks off after the colon. The empty account list shows that sign-in did not run,
// which the status alone would not prove.
TEST_F(SandboxRouting, MalformedBodyIsRefusedBeforeTheHandler) {
    const HttpResponse response = Send("POST", "/api/v2.20.0/marketplace/custom/sign-in-game",
                                       EnvironmentToken(), "{\"deviceId\": ");
    EXPECT_EQ(response.status, 400);
    EXPECT_TRUE(server->GetState().Accounts().empty());
}

TEST_F(SandboxRouting, EveryRequestIsLoggedWithoutItsToken) {
    const Player player = SignIn("device-log");
    // The logged line has the status right after the path, so the query string is left out of it.
    Get(std::string(G) + "/date-time-now?now=1", player.token);
    EXPECT_TRUE(Logged("GET /api/v2.20.0/marketplace/game/date-time-now 200"));
    // The sign-in above sent the environment token and the second request the player's, so the log
    // has had a chance to show both. An empty token would be found in every line and fail here, so
    // a broken sign-in cannot pass unnoticed.
    for (const auto& line : log) {
        EXPECT_EQ(line.find(player.token), std::string::npos) << line;
        EXPECT_EQ(line.find(EnvironmentToken()), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
