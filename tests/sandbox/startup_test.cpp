/*
 * Plays a game client's first requests against a sandbox server held in the test, reading the
 * answers as JSON and feeding values from one answer into the next request. The environment token
 * goes with the requests made before sign-in, and the tokenAccess of the sign-in answer goes with
 * most of those after it. The remaining tests cross day boundaries by moving the manual clock or
 * the server's own time shift, change an account's save directly, or ask for paths outside the
 * served folder. Time stands still unless a test moves it, which is why timestamps are compared
 * exactly.
 */
#include "sandbox/core/content.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

using SandboxStartup = SandboxTest;

// The requests of a first start, in the order the client makes them.
TEST_F(SandboxStartup, AFirstStartGetsEverythingItAsksFor) {
    const std::string environment = EnvironmentToken();

    const auto review = Json(Get(std::string(G) + "/version-control", environment));
    EXPECT_TRUE(review.at("listVersionReview").as_array().empty());

    const auto force = Json(Get(std::string(G) + "/force-version", environment));
    const auto& mobile = force.at("mobileVersion").as_array();
    ASSERT_EQ(mobile.size(), 1u);
    EXPECT_EQ(TextOf(mobile[0].as_object(), "name"), "2.20.0");
    EXPECT_EQ(IntOf(mobile[0].as_object(), "status"), 1);

    const auto device = Json(Post("/api/marketplace/game/anonymous/account/check-device",
                                  environment, json::object{{"deviceId", "phone-1"}}));
    EXPECT_FALSE(BoolOf(device, "hasAccount", true));

    const HttpResponse signIn = Post(
        "/api/v2.20.0/marketplace/custom/sign-in-game", environment,
        json::object{
            {"accountId", ""}, {"deviceId", "phone-1"}, {"deviceModel", "X"}, {"country", ""}});
    // Everything below reads fields of this answer, so the test stops here if the sign-in failed.
    ASSERT_EQ(signIn.status, 200);
    const auto user = Json(signIn);
    // The envelope first, then the record; the wire forms the client's converters expect.
    EXPECT_EQ(user.begin()->key(), "errorMessage");
    // This is the id of the first account in an empty state, so nobody may sign in before this
    // point.
    EXPECT_EQ(TextOf(user, "id"), "10000001");
    // The id is all digits, yet it has to travel as a JSON string and not as a number.
    EXPECT_TRUE(user.at("id").is_string());
    const std::string token = TextOf(user, "tokenAccess");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(IntOf(user, "firstLogin"), clock.Now());
    EXPECT_EQ(user.at("dailyLogin").as_array().size(), 1u);
    EXPECT_EQ(user.at("formationHeroes").as_object().at("mainFormation").as_array().size(), 5u);
    EXPECT_TRUE(user.at("inventory").as_object().at("items").is_array());
    EXPECT_FALSE(user.at("inventory").as_object().at("heroResponseDtos").as_array().empty());
    EXPECT_EQ(user.at("pvp").as_object().at("equipmentCardIds").as_array().size(), 4u);
    EXPECT_FALSE(TextOf(user, "name").empty());
    EXPECT_FALSE(BoolOf(user.at("noticeObj").as_object(), "mailbox", true));

    // The link list names the three documents with versions that match what is served.
    const auto links =
        Json(Get("/api/marketplace/core-config/download-config-s3/version/2.20.0", token));
    // Keyed by type, so two rows of the same type would collapse into one and the size check of 3
    // counts distinct types.
    std::map<std::string, std::string> families;
    for (const auto& entry : links.at("listConfig").as_array()) {
        const auto& row = entry.as_object();
        const std::string url = TextOf(row, "url");
        // The prefix must hold before the substr below, which cuts off scheme and host by length
        // to leave a path that starts at /config/.
        ASSERT_TRUE(url.starts_with("http://127.0.0.1/config/")) << url;
        const HttpResponse document =
            Get(url.substr(std::string("http://127.0.0.1").size()), token);
        ASSERT_EQ(document.status, 200);
        // The listed version is compared with one taken from the served body, so a document that
        // changes without its row fails here.
        EXPECT_EQ(IntOf(row, "version"), DocumentVersion(document.body));
        families[TextOf(row, "type")] = url;
    }
    EXPECT_EQ(families.size(), 3u);
    EXPECT_TRUE(families.contains("ALL_CONFIG") && families.contains("ALL_SKILL_CONFIG") &&
                families.contains("LOCALIZATION"));
    const auto urls = Json(Get("/api/v2.20.0/marketplace/core-config/download-all-config", token));
    EXPECT_EQ(TextOf(urls, "allConfigUrl"), families["ALL_CONFIG"]);

    // The bundle manifest is asked for with an empty token: it has to be served without a session.
    const HttpResponse manifest = Get("/live/Android/data_v1/ResourceManifest.txt", "");
    ASSERT_EQ(manifest.status, 200);
    EXPECT_TRUE(Json(manifest).contains("BundleFiles"));

    const auto refresh = Json(Get(std::string(G) + "/refresh-time", token));
    EXPECT_EQ(IntOf(refresh, "freeArenaTicket"), 5);
    EXPECT_TRUE(refresh.contains("pvp") && refresh.contains("quest"));
    const auto now = Json(Get(std::string(G) + "/date-time-now", token));
    EXPECT_EQ(IntOf(now, "now"), ManualClock::DefaultStart);
    EXPECT_EQ(IntOf(now, "nowByTimezone"), ManualClock::DefaultStart);
    const auto mail = Json(Get(std::string(G) + "/mail-box", token));
    // A new mailbox holds the welcome letters.
    EXPECT_TRUE(mail.at("mailbox").as_object().at("items").as_object().contains("m1"));
    EXPECT_EQ(Get("/api/marketplace/game/server/ping", environment).status, 200);
}

TEST_F(SandboxStartup, ANewDayRunsTheHooksOnce) {
    int newDays = 0;
    // Registered before the sign-in, so a run during the sign-in would count too; the first check
    // asks for one run in total.
    server->Routes().OnNewDay([&](Server&, Account&) { ++newDays; });
    const Player player = SignIn("phone-2");
    const std::string refresh = std::string(G) + "/refresh-time";
    Get(refresh, player.token);
    // One hour in milliseconds stays within the same day, so the second refresh must not add a
    // run.
    clock.Advance(3'600'000);
    Get(refresh, player.token);
    EXPECT_EQ(newDays, 1);
    // A full 24 hours crosses exactly one day boundary, whatever the time of day.
    clock.Advance(86'400'000);
    Get(refresh, player.token);
    EXPECT_EQ(newDays, 2);
    // Shifting the sandbox's time is how a tester reaches tomorrow without waiting.
    EXPECT_EQ(server->Command("time +86400000"), "ok");
    Get(refresh, player.token);
    EXPECT_EQ(newDays, 3);
}

TEST_F(SandboxStartup, ReturningPlayersSeeTheirPreviousLogin) {
    const Player first = SignIn("phone-3");
    // Two days pass without a login on the day between, so dailyLogin below holds 2 rows and not
    // 3.
    clock.Advance(2 * 86'400'000);
    const auto again =
        Json(Post("/api/v2.20.0/marketplace/custom/sign-in-game", EnvironmentToken(),
                  json::object{{"accountId", first.accountId}, {"deviceId", "phone-3"}}));
    EXPECT_EQ(IntOf(again, "lastLogin"), ManualClock::DefaultStart);
    EXPECT_EQ(again.at("dailyLogin").as_array().size(), 2u);
    // The profile answers the same record, but never the session token.
    const auto profile =
        Json(Get("/api/v2.20.0/marketplace/custom/profile", TextOf(again, "tokenAccess")));
    EXPECT_EQ(TextOf(profile, "id"), first.id);
    // The field may be absent or present but empty; a filled one fails.
    EXPECT_FALSE(profile.contains("tokenAccess") && !TextOf(profile, "tokenAccess").empty());
}

TEST_F(SandboxStartup, ADeviceWithALinkedLoginMustLogIn) {
    const Player player = SignIn("phone-4");
    // A reference into the live save, so the next request sees the change without a separate store
    // step.
    json::object& login = ObjectAt(server->GetState().FindById(player.id)->save, "accountLogin");
    login["drumvalePass"] = json::object{{"email", "a@b.cd"}, {"passcode", ""}};
    const auto device = Json(Post("/api/marketplace/game/anonymous/account/check-device",
                                  EnvironmentToken(), json::object{{"deviceId", "phone-4"}}));
    EXPECT_TRUE(BoolOf(device, "hasAccount"));
}

TEST_F(SandboxStartup, ContentPathsCannotLeaveTheContentFolder) {
    // %2F is an encoded slash, so this arrives as one segment and becomes ../saves/fresh.json only
    // once decoded.
    EXPECT_EQ(Get("/config/..%2Fsaves%2Ffresh.json", "").status, 404);
    EXPECT_EQ(Get("/live/Android/data_v1/v1/..%2F..%2Fcontent%2Fsaves%2Ffresh.json", "").status,
              404);
    // A harmless name that does not exist gets the same 404 as a path that leaves the folder.
    EXPECT_EQ(Get("/config/NOPE.json", "").status, 404);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
