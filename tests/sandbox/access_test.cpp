/*
 * Signs players in, sends requests with different tokens and checks who is let through. A table of
 * cases covers routes that want a player's session, routes that want the environment token, one
 * that takes either, and a public file. A second test signs the same device in twice, after which
 * the newer token replaces the older one.
 */
#include "sandbox/core/reply.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

using SandboxAccess = SandboxTest;

// A missing token or one of the wrong kind gives 401; a token the server does not know gives 403.
TEST_F(SandboxAccess, TokensAreCheckedPerRoute) {
    const Player player = SignIn("device-a");
    const std::string refresh = std::string(G) + "/refresh-time";
    const std::string forceVersion = std::string(G) + "/force-version";
    const std::string ping = "/api/marketplace/game/server/ping";
    struct Case {
        std::string what;
        std::string path;
        std::string token;
        int status;
        int errorCode;
    };
    const std::vector<Case> cases{
        {"session route, session token", refresh, player.token, 200, 0},
        {"session route, no token", refresh, "", 401, ErrorCode::Unauthorized},
        {"session route, environment token", refresh, EnvironmentToken(), 401,
         ErrorCode::Unauthorized},
        {"session route, unknown token", refresh, "forged", 403, 403},
        {"environment route, environment token", forceVersion, EnvironmentToken(), 200, 0},
        {"environment route, session token", forceVersion, player.token, 401,
         ErrorCode::Unauthorized},
        {"environment route, no token", forceVersion, "", 401, ErrorCode::Unauthorized},
        {"either, environment token", ping, EnvironmentToken(), 200, 0},
        {"either, session token", ping, player.token, 200, 0},
        {"either, unknown token", ping, "forged", 403, 403},
        {"public file, no token", "/config/LOCALIZATION.json", "", 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse response = Get(c.path, c.token);
        EXPECT_EQ(response.status, c.status) << response.body;
        // Refusals must also carry a body that repeats the status and explains itself. The
        // errorCode of 0 in the successful rows is not compared.
        if (c.status != 200) {
            const auto body = Json(response);
            EXPECT_EQ(IntOf(body, "errorCode"), c.errorCode);
            EXPECT_EQ(IntOf(body, "httpCode"), c.status);
            EXPECT_FALSE(TextOf(body, "errorMessage").empty());
        }
    }
}

TEST_F(SandboxAccess, ASecondSignInTakesTheSessionOver) {
    const Player first = SignIn("device-b");
    const Player second = SignIn("device-b");
    EXPECT_EQ(first.id, second.id);
    EXPECT_NE(first.token, second.token);

    // The old token is refused with its own error code and 401, not the 403 of an unknown token,
    // so the two cases must stay distinguishable.
    const HttpResponse stale = Get(std::string(G) + "/refresh-time", first.token);
    EXPECT_EQ(stale.status, 401);
    EXPECT_EQ(IntOf(Json(stale), "errorCode"), ErrorCode::SessionTakenOver);
    EXPECT_EQ(Get(std::string(G) + "/refresh-time", second.token).status, 200);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
