/*
 * Checks the account requests against a faked HTTP layer, in both directions. Going out, a table
 * of calls is run one by one and each recorded request is compared for verb, address, access token
 * and exact body. Coming back, prepared answers are parsed into typed results, refusals included.
 * In both tests the answer is queued before the call is made, and the task is then run to its end
 * before anything is read.
 */
#include <functional>
#include <string>
#include <vector>

#include "net/endpoints/account/account_requests.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

using AccountEndpointsTest = NetFixture;

TEST_F(AccountEndpointsTest, EachOperationSendsItsVerbPathTokenAndBody) {
    // The session token has to be set before the calls run, since most rows expect it in their
    // header. Sign-in, automatic login and the force-version query expect the environment token
    // even though a session exists.
    service->SetAuthorizationToken("session-1");
    struct Case {
        std::function<Engine::Task<>()> call;
        std::string method;
        std::string path;
        std::string token;
        std::string body;  // "" for no body
    };
    // Each call ignores its answer: only what went out matters here.
    const auto send = [](auto task) -> std::function<Engine::Task<>()> {
        // The requests return different result types, so each is wrapped in a task without a
        // result to fit one table. The callable is passed to the inner coroutine as a parameter
        // because parameters are copied into the coroutine's frame, while captures stay in the
        // lambda object and would be lost with it.
        return [task]() mutable {
            return [](decltype(task) t) -> Engine::Task<> { (void)co_await t(); }(task);
        };
    };
    const std::string session = "session-1";
    const std::string environment(kEnvironmentToken);
    // User ids are percent-encoded into a single path segment: the slash, space and question mark
    // in "a/b c?" cannot split the path or start a query, and ".." cannot climb to a parent.
    // Bodies are compared as text, so field order matters, and fields left unset still go out as
    // empty strings.
    const std::vector<Case> cases{
        {send([&] { return AccountRequests::UserProfile({.userId = "42"}); }), "GET",
         "/api/v2.20.0/marketplace/game/user/42/profile", session, ""},
        {send([&] { return AccountRequests::UserProfile({.userId = "a/b c?"}); }), "GET",
         "/api/v2.20.0/marketplace/game/user/a%2Fb%20c%3F/profile", session, ""},
        {send([&] { return AccountRequests::UserProfile({.userId = ".."}); }), "GET",
         "/api/v2.20.0/marketplace/game/user/%2E%2E/profile", session, ""},
        {send(
             [&] { return AccountRequests::SignInRequest({.accountId = "acc", .deviceId = "d"}); }),
         "POST", "/api/marketplace/game/user/server", environment,
         R"({"accountId":"acc","deviceId":"d","deviceModel":""})"},
        {send([&] { return AccountRequests::AutoLoginUser({.accountId = "acc"}); }), "POST",
         "/api/v2.20.0/marketplace/custom/sign-in-game", environment,
         R"({"accountId":"acc","deviceId":"","deviceModel":"","country":""})"},
        {send([&] { return AccountRequests::GetUserProfile({}); }), "GET",
         "/api/v2.20.0/marketplace/custom/profile", session, ""},
        {send([&] { return AccountRequests::GetForceUpdate({}); }), "GET",
         "/api/v2.20.0/marketplace/game/force-version", environment, ""},
        {send([&] { return AccountRequests::GetReviewHost({}); }), "GET",
         "/api/v2.20.0/marketplace/game/version-control", session, ""},
        {send([&] { return AccountRequests::RefreshTime({}); }), "GET",
         "/api/v2.20.0/marketplace/game/refresh-time", session, ""},
        {send([&] { return AccountRequests::DateTimeNow({}); }), "GET",
         "/api/v2.20.0/marketplace/game/date-time-now", session, ""},
        {send([&] { return AccountRequests::GetFeatureFlag({}); }), "GET",
         "/api/v2.20.0/marketplace/game/feature-flag", session, ""},
        {send([&] { return AccountRequests::DeleteAccount({}); }), "GET",
         "/api/marketplace/game/account/delete", session, ""},
        {send([&] { return AccountRequests::CheckDevice({.deviceId = "d"}); }), "POST",
         "/api/marketplace/game/anonymous/account/check-device", session, R"({"deviceId":"d"})"},
        {send([&] {
             // The enum travels as its number, here 1, not as its name.
             return AccountRequests::SendPassCode(
                 {.email = "a@b.c", .type = ESendPasscodeType::SWITCH_ACCOUNT});
         }),
         "POST", "/api/v2.20.0/marketplace/game/account/passcode", session,
         R"({"email":"a@b.c","type":1})"},
        {send([&] { return AccountRequests::CheckGuildName({.name = "Owls"}); }), "POST",
         "/api/v2.20.0/marketplace/game/guild/check-duplicate-name", session, R"({"name":"Owls"})"},
        {send([&] { return AccountRequests::CheckName({.name = "Nia"}); }), "POST",
         "/api/v2.20.0/marketplace/game/main-character/check-duplicate-name", session,
         R"({"name":"Nia"})"},
        {send([&] {
             return AccountRequests::SkipTutorialRequest(
                 {.tutorials = {{.part = 999, .feature = "intro"}}});
         }),
         "POST", "/api/v2.20.0/marketplace/game/tutorial/skip", session,
         R"({"tutorials":[{"part":999,"feature":"intro"}]})"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // One answer is queued per call, and an empty object is enough because the results are
        // ignored.
        http.Answer(200, "{}");
        auto task = cases[i].call();
        Finish(task);
        // Each call must send exactly one request. That keeps the index of the sent list in step
        // with the table, and the test stops here if it does not, before sent[i] is read.
        ASSERT_EQ(http.sent.size(), i + 1);
        const auto& request = http.sent[i];
        EXPECT_EQ(request.method, cases[i].method) << cases[i].path;
        EXPECT_EQ(request.url, std::string(kApiHost) + cases[i].path);
        EXPECT_EQ(http.Header(i, "x-access-token"), cases[i].token) << cases[i].path;
        EXPECT_EQ(request.body, cases[i].body) << cases[i].path;
    }
}

TEST_F(AccountEndpointsTest, AnswersAndRefusalsReachTheCallerUnchanged) {
    // The null for duplicateName must arrive as an empty optional rather than as a value.
    http.Answer(200, R"({"itemsRemain":{"GEM":90},"renameTime":2,"duplicateName":null})");
    auto renamed = AccountRequests::ChangeProfileName({.profileName = "Nia"});
    Finish(renamed);
    const ChangeProfileNameResponse& answer = renamed.Result();
    EXPECT_TRUE(answer.errorMessage.empty());
    EXPECT_EQ(answer.renameTime, 2);
    // The 0 is the fallback for a missing key, so reading 90 shows that the entry was parsed.
    EXPECT_EQ(answer.itemsRemain.Get("GEM", 0), 90);
    EXPECT_FALSE(answer.duplicateName.has_value());

    // This refusal comes with HTTP 200. Only the status in the body, 1 for a wrong pass code,
    // tells it from a success, so a caller has to look at that field as well.
    http.Answer(200, R"({"accountId":"acc-2","isSameAccount":false,"status":1})");
    auto switched = AccountRequests::ChangeAccount(SwitchAccoutRequest{.accountType = "DRUMVALE"});
    Finish(switched);
    EXPECT_EQ(switched.Result().status, ESwitchAccountStatus::WRONG_PASS_CODE);
    EXPECT_EQ(switched.Result().accountId, "acc-2");

    // Here the HTTP status itself is an error. The message and code are still read from the body,
    // and the 400 is handed over beside them in httpCode.
    http.Answer(400, R"({"errorMessage":"NAME_TAKEN","errorCode":4001})");
    auto refused = AccountRequests::CheckName({.name = "Nia"});
    Finish(refused);
    EXPECT_EQ(refused.Result().errorMessage, "NAME_TAKEN");
    EXPECT_EQ(refused.Result().errorCode, 4001);
    EXPECT_EQ(refused.Result().httpCode, 400);
    EXPECT_TRUE(ui.boxes.empty()) << "the caller decides what to show";
}

}  // namespace
}  // namespace Velkar::Testing
