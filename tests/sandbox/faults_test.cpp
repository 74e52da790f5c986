/*
 * Drives the sandbox's fault plan through its text commands and checks what later requests get
 * back. A typical test signs a player in, arms a fault or a ready answer for a path with Command,
 * then sends requests and looks at status, delivery and body. A planned fault is spent by the
 * requests that match it, so the order and number of requests in a test are part of what it
 * checks.
 */
#include "sandbox/core/maintenance.h"
#include "sandbox/core/reply.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

using SandboxFaults = SandboxTest;

TEST_F(SandboxFaults, AnswerReplacesTheNextAnswerOfThatPathOnly) {
    const Player player = SignIn("device-f");
    const std::string path = std::string(G) + "/date-time-now";
    // The path is given with {version} in place of a number and must still match the request made
    // under G.
    EXPECT_EQ(server->Command("answer /api/v{version}/marketplace/game/date-time-now 500 "
                              "{\"errorMessage\":\"boom\",\"errorCode\":77}"),
              "ok");

    // A request to another path comes in between, to show that it neither gets the planned answer
    // nor uses it up.
    EXPECT_EQ(Get(std::string(G) + "/refresh-time", player.token).status, 200);
    const HttpResponse planned = Get(path, player.token);
    EXPECT_EQ(planned.status, 500);
    EXPECT_EQ(TextOf(Json(planned), "errorMessage"), "boom");
    EXPECT_EQ(IntOf(Json(planned), "errorCode"), 77);

    // The plan was for one answer, so the second request reaches the real route again.
    const HttpResponse next = Get(path, player.token);
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(IntOf(Json(next), "now"), clock.Now());
}

TEST_F(SandboxFaults, EachModeSpoilsTheAnswerItsWay) {
    const Player player = SignIn("device-g");
    const std::string path = std::string(G) + "/date-time-now";
    struct Case {
        std::string mode;
        int status;
        Delivery delivery;
        // The own members "now" and "nowByTimezone": kept, gone, or of the wrong type.
        std::string members;
    };
    // The modes fall into three groups: the numbers change the status and lose the members,
    // `missing` and `mistyped` keep 200 and spoil only the body, and the rest keep status and body
    // and change only the delivery.
    const std::vector<Case> cases{
        {"401", 401, Delivery::Normal, "gone"},          {"403", 403, Delivery::Normal, "gone"},
        {"500", 500, Delivery::Normal, "gone"},          {"503", 503, Delivery::Normal, "gone"},
        {"timeout", 200, Delivery::Never, "kept"},       {"drop", 200, Delivery::Drop, "kept"},
        {"truncated", 200, Delivery::Truncated, "kept"}, {"missing", 200, Delivery::Normal, "gone"},
        {"mistyped", 200, Delivery::Normal, "mistyped"}, {"hold", 200, Delivery::Held, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // No count is given, so the fault covers one answer. The plain request at the end of the
        // loop confirms that it is spent, which keeps one case from leaking into the next.
        ASSERT_EQ(server->Command("fault " + path + " " + c.mode), "ok");
        const HttpResponse response = Get(path, player.token);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.delivery, c.delivery);
        // This parses for `truncated` too, with `now` still an integer: the response carries the
        // whole body, and the damage is told by its delivery value alone.
        const auto body = Json(response);
        EXPECT_TRUE(body.contains("errorCode"));  // the envelope survives every mode
        if (c.members == "kept") EXPECT_TRUE(body.at("now").is_int64());
        if (c.members == "gone") EXPECT_FALSE(body.contains("now"));
        if (c.members == "mistyped") EXPECT_TRUE(body.at("now").is_string());
        EXPECT_EQ(Get(path, player.token).delivery, Delivery::Normal) << "lasts one answer";
    }
}

// A held answer took its effect at once and goes out only when its path is released, once.
TEST_F(SandboxFaults, AHeldAnswerGoesWhenItsPathIsReleased) {
    const Player player = SignIn("device-k");
    const std::string refresh = std::string(G) + "/refresh-time";
    const std::string now = std::string(G) + "/date-time-now";
    // The count of 2 is shared by the paths under the wildcard, so the two requests below are both
    // held.
    ASSERT_EQ(server->Command("fault /api/v{version}/marketplace/game/* hold 2"), "ok");
    const HttpResponse first = Get(refresh, player.token);
    const HttpResponse second = Get(now, player.token);
    ASSERT_EQ(first.delivery, Delivery::Held);
    ASSERT_EQ(second.delivery, Delivery::Held);
    // Each held answer has a ticket of its own, which is what lets one path be released while the
    // other waits.
    EXPECT_NE(first.heldTicket, second.heldTicket);
    EXPECT_EQ(IntOf(Json(second), "now"), clock.Now()) << "the answer is written already";

    FaultPlan& faults = server->Faults();
    EXPECT_FALSE(faults.TakeReleased(first.heldTicket)) << "nothing released yet";
    // The number after ok is how many held answers the command released.
    EXPECT_EQ(server->Command("release /api/v{version}/marketplace/game/refresh-time"), "ok 1");
    EXPECT_TRUE(faults.TakeReleased(first.heldTicket));
    EXPECT_FALSE(faults.TakeReleased(first.heldTicket)) << "sent once";
    EXPECT_FALSE(faults.TakeReleased(second.heldTicket)) << "another path stays held";
    // The wildcard covers both paths, but the refresh-time answer was released before, so only one
    // is left to count. The same command after it finds none.
    EXPECT_EQ(server->Command("release /api/v{version}/marketplace/game/*"), "ok 1");
    EXPECT_TRUE(faults.TakeReleased(second.heldTicket));
    EXPECT_EQ(server->Command("release /api/v{version}/marketplace/game/*"), "ok 0");
}

// Tells the two kinds of fault apart by their side effect. A 503 stops the sign-in before an
// account is made, so the list stays empty. A dropped answer is lost only after the route has run,
// so the same request then leaves one account behind, as when a real connection breaks too late.
TEST_F(SandboxFaults, RefusalsComeBeforeTheEffectLostAnswersAfterIt) {
    const std::string signIn = "/api/v2.20.0/marketplace/custom/sign-in-game";
    const json::object request{{"accountId", ""}, {"deviceId", "device-h"}};

    server->Command("fault " + signIn + " 503");
    EXPECT_EQ(Post(signIn, EnvironmentToken(), request).status, 503);
    EXPECT_TRUE(server->GetState().Accounts().empty());

    server->Command("fault " + signIn + " drop");
    EXPECT_EQ(Post(signIn, EnvironmentToken(), request).delivery, Delivery::Drop);
    EXPECT_EQ(server->GetState().Accounts().size(), 1u);
}

TEST_F(SandboxFaults, AMaintenanceRefusalHasAnEndThatTheNoticeIsToldOf) {
    const Player player = SignIn("device-m");
    const std::string path = "/api/marketplace/game/user/server";
    const json::object request{
        {"accountId", player.accountId}, {"deviceId", "device-m"}, {"deviceModel", "Desktop"}};
    // No maintenance yet: it ended long ago, so the notice offers its retry at once.
    const auto calm = Json(Post(path, EnvironmentToken(), request));
    EXPECT_EQ(IntOf(calm, "now"), clock.Now());
    EXPECT_LE(IntOf(calm, "finishMaintenanceTime"), IntOf(calm, "now"));

    // The fault is on date-time-now, while the notice is asked for on another path that it does
    // not match, so the notice can still be answered during the refusal.
    server->Command("fault " + std::string(G) + "/date-time-now 503");
    EXPECT_EQ(Get(std::string(G) + "/date-time-now", player.token).status, 503);
    const auto down = Json(Post(path, EnvironmentToken(), request));
    EXPECT_EQ(IntOf(down, "now"), clock.Now());
    // The exact sum holds because the test does not advance the clock between the refusal and the
    // notice.
    EXPECT_EQ(IntOf(down, "finishMaintenanceTime"), clock.Now() + MaintenanceMs);
    EXPECT_EQ(TextOf(down, "errorMessage"), "");
}

TEST_F(SandboxFaults, PrefixCountAndClear) {
    const Player player = SignIn("device-i");
    // The count belongs to the pattern and not to each path: refresh-time takes the first failure,
    // date-time-now the second, and the third request is answered normally.
    ASSERT_EQ(server->Command("fault /api/v2.20.0/marketplace/game/* 500 2"), "ok");
    EXPECT_EQ(Get(std::string(G) + "/refresh-time", player.token).status, 500);
    EXPECT_EQ(Get(std::string(G) + "/date-time-now", player.token).status, 500);
    EXPECT_EQ(Get(std::string(G) + "/date-time-now", player.token).status, 200);

    // None of these five is spent before the clear, so a normal answer right after it shows that
    // the whole plan was removed.
    server->Command("fault /api/v2.20.0/marketplace/game/* 500 5");
    server->Command("clear");
    EXPECT_EQ(Get(std::string(G) + "/date-time-now", player.token).status, 200);
}

TEST_F(SandboxFaults, MonkeyIsRepeatableForASeedAndSparesTheControlLine) {
    const Player player = SignIn("device-j");
    const auto run = [&] {
        // The command is sent again at the start of each run, with the same numbers. Without that
        // the second run would carry on from the state the first one left, and the two lists could
        // differ.
        server->Command("monkey 50 99");
        std::vector<std::pair<int, Delivery>> outcomes;
        for (int i = 0; i < 40; ++i) {
            const HttpResponse response = Get(std::string(G) + "/date-time-now", player.token);
            outcomes.emplace_back(response.status, response.delivery);
        }
        return outcomes;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    // An answer counts as faulty by status or delivery. One that keeps 200 and normal delivery but
    // has a changed body is not counted, so the count can be lower than the number of faults.
    const auto faulty = std::count_if(first.begin(), first.end(), [](const auto& outcome) {
        return outcome.first != 200 || outcome.second != Delivery::Normal;
    });
    // The bounds accept 6 to 34 of the 40 answers. They are wide because the point is only that
    // some requests fail and some get through.
    EXPECT_GT(faulty, 5);
    EXPECT_LT(faulty, 35);
    // The control line itself never fails, so the monkey can always be called off.
    HttpRequest off;
    off.method = "POST";
    off.target = "/sandbox/command";
    off.body = "monkey off";
    // This goes through Handle, as a client's request would, where the commands above were given
    // to Command directly.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(server->Handle(off).body, "ok");
}

// Each line is wrong in one way: nothing at all, a missing status, a status that is no number,
// broken JSON, an unknown mode, a count of zero, a broken push body and an unknown command. A
// refusal is told by the start of the returned text.
TEST_F(SandboxFaults, BadCommandsAreRefused) {
    for (const std::string line :
         {"", "answer /x", "answer /x abc {}", "answer /x 200 {not json", "fault /x sideways",
          "fault /x 500 0", "push 1 Type {bad", "dance"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(server->Command(line).starts_with("error: "));
    }
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
