/*
 * Signs a new player in to a server object and calls its routes by hand, with no network between.
 * The server's access token is good for the sign-in; the routes after it go out under the session
 * token from that answer. The last request turns this round and uses the access token on the
 * server list, which is refused.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "sandbox/core/clock.h"
#include "sandbox/core/server.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox {
namespace {

// The service routes against the in-process sandbox, signed in as a new player.
TEST(SandboxServiceRoutesTest, FlagsListAndSwitchAnswerASignedInPlayer) {
    ManualClock clock;
    ServerOptions options;
    options.contentFolders = {Testing::SampleContent()};
    Server server(options, clock);
    const std::string token = server.GetState().AccessToken();
    HttpResponse signIn = server.Handle({"POST",
                                         "/api/v2.20.0/marketplace/custom/sign-in-game",
                                         {{"x-access-token", token}},
                                         R"({"accountId":"","deviceId":"dev-1"})"});
    ASSERT_EQ(signIn.status, 200) << signIn.body;
    // Copied into a string, because the parsed value is gone at the end of this statement.
    const std::string session(
        boost::json::parse(signIn.body).as_object().at("tokenAccess").as_string());

    auto get = [&](std::string path) {
        return server.Handle({"GET", std::move(path), {{"x-access-token", session}}, ""});
    };
    HttpResponse flags = get("/api/v2.20.0/marketplace/game/feature-flag");
    EXPECT_EQ(flags.status, 200);
    EXPECT_NE(flags.body.find("\"featureFlagsData\":{}"), std::string::npos);

    HttpResponse list = get("/api/v2.20.0/marketplace/game/server");
    ASSERT_EQ(list.status, 200);
    // The key listServer occurs twice: outside it lists areas, and within an area its servers.
    // areas is a copy for the same reason as session, and servers refers into it.
    const auto areas = boost::json::parse(list.body).as_object().at("listServer").as_array();
    ASSERT_EQ(areas.size(), 1u);
    const auto& servers = areas[0].as_object().at("listServer").as_array();
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_TRUE(servers[0].as_object().contains("userLoginInfo")) << "the player's own server";
    EXPECT_FALSE(servers[1].as_object().contains("userLoginInfo")) << "not entered yet";

    // An id with no server behind it gives 404.
    HttpResponse wrong = server.Handle({"POST",
                                        "/api/v2.20.0/marketplace/game/account/server/switch",
                                        {{"x-access-token", session}},
                                        R"({"serverId":7})"});
    EXPECT_EQ(wrong.status, 404);
    HttpResponse refused = server.Handle(
        {"GET", "/api/v2.20.0/marketplace/game/server", {{"x-access-token", token}}, ""});
    EXPECT_NE(refused.status, 200) << "the list needs a session";
}

}  // namespace
}  // namespace Velkar::Sandbox
