/*
 * Runs requests through the server service against a scripted transport and checks both what was
 * sent and what the caller gets back. Answers are queued on http before the request that uses them
 * and are taken in order, while http.sent keeps the requests by index. Finish brings a task to its
 * end, so Result is read after it. The tests move the loop themselves, which lets the blocker and
 * the retry box be checked at chosen moments. The last two tests call the log mask and the address
 * helpers directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "net/request/log_mask.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

using Method = HttpRequest::Method;

class RequestCoreTest : public NetFixture {};

// Gives well-formed JSON of the asked depth: Nested(2) is [[]]. With 400 inside one object the
// text has no syntax error, so depth is the one reason left to reject it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// What every kind of answer becomes: the envelope a caller sees.
TEST_F(RequestCoreTest, EveryAnswerBecomesOneEnvelope) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string transportError;
        std::string message;  // "*" : any non-empty text
        int code;
        int httpCode;
        int gold;
        // A transport failure whose server could not prove its identity.
        bool untrusted = false;
    };
    // The transport's status wins over an httpCode inside the body: the 1 and the 9 sent here come
    // out as 200 and 400. Gold shows when the body counts: the 503 drops its 3 and its message for
    // the maintenance key, while the 302 keeps its 9 and still gets an error text. A 400 whose
    // errorCode is no number falls back to the status line, with code 0.
    const std::vector<Case> cases{
        {"success", 200, R"({"gold":5,"httpCode":1})", "", "", 0, 200, 5},
        {"not JSON on success", 200, "<html>", "", "*", 0, 422, 0},
        {"a list on success", 200, "[1,2]", "", "*", 0, 422, 0},
        {"truncated success", 200, R"({"gold":5,"na)", "", "*", 0, 422, 0},
        {"too deep", 200, "{\"a\":" + Nested(400) + "}", "", "*", 0, 422, 0},
        {"maintenance", 503, R"({"errorMessage":"x","gold":3})", "", "SYSTEM_MANTAIN_TITLE_POPUP",
         0, 503, 0},
        {"401 without message", 401, R"({"errorCode":77})", "", "STRING_API_ERROR_403", 77, 401, 0},
        {"403 without message", 403, "{}", "", "STRING_API_ERROR_403", 0, 403, 0},
        {"server refusal", 400,
         R"({"errorMessage":"Not enough gold","errorCode":3001,"httpCode":9})", "",
         "Not enough gold", 3001, 400, 0},
        {"refusal of the wrong shape", 400, R"({"errorCode":"abc"})", "",
         "HTTP/1.1 400 Bad Request", 0, 400, 0},
        {"error page", 500, "<html>oops</html>", "", "HTTP/1.1 500 Internal Server Error", 0, 500,
         0},
        {"empty error", 404, "", "", "HTTP/1.1 404 Not Found", 0, 404, 0},
        {"no connection", 0, "", "Connection refused", "Connection refused", 0, 0, 0},
        {"timed out", 0, "", "Timeout was reached", "Timeout was reached", 0, 0, 0},
        // The sign-in shows a text key as its words: the player reads what happened.
        {"a certificate refused", 0, "", "SSL certificate problem: self-signed certificate",
         "STRING_SERVER_IDENTITY_ERROR", 0, 0, 0, true},
        {"no content", 204, "", "", "*", 0, 204, 0},
        {"a redirect with a body", 302, R"({"gold":9})", "", "*", 0, 302, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        http.Answer(c.status, c.body, c.transportError);
        // Answer has just queued this entry, so back() is the one for this case. The flag has to
        // be set before the request below takes it.
        http.answers.back().untrusted = c.untrusted;
        auto task = service->UserApiPost<TestResponse>(TestRequest{"a", 1}, "/api/x");
        Finish(task);
        const TestResponse& answer = task.Result();
        if (c.message == "*") {
            EXPECT_FALSE(answer.errorMessage.empty());
        } else {
            EXPECT_EQ(answer.errorMessage, c.message);
        }
        EXPECT_EQ(answer.errorCode, c.code);
        EXPECT_EQ(answer.httpCode, c.httpCode);
        EXPECT_EQ(answer.gold, c.gold);
        EXPECT_FALSE(service->IsBlockTouch()) << "the blocker stayed up";
        EXPECT_TRUE(ui.boxes.empty()) << "only the Asyn form shows a box";
    }
}

// A null or an empty answer holds no record: the player is asked to retry, never told that his
// session ended.
TEST_F(RequestCoreTest, AnAnswerWithoutARecordAsksToRetryAndSendsTheSameBodyAgain) {
    ui.holdBoxes = true;
    // Two rounds without a record come before the real one, so the single call makes three
    // requests and shows two boxes.
    http.Answer(200, "null");
    http.Answer(200, "");
    http.Answer(200, R"({"gold":7})");
    auto task = service->UserApiPost<TestResponse>(TestRequest{"bob", 3}, "/api/x");
    loop.RunFor(100);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0], "T:STRING_ALERT / T:STRING_NETWORK_ERROR / T:STRING_RETRY");
    EXPECT_FALSE(service->IsBlockTouch()) << "the box must stay reachable";
    // A retry on a timer would show up here as a second request, since the box is still open.
    loop.RunFor(5000);
    EXPECT_EQ(http.sent.size(), 1u) << "the next round waits for the player";
    ui.Confirm();
    loop.RunFor(100);
    ASSERT_EQ(ui.boxes.size(), 2u);
    ui.Confirm();
    Finish(task);
    EXPECT_EQ(task.Result().gold, 7);
    ASSERT_EQ(http.sent.size(), 3u);
    for (const auto& request : http.sent) EXPECT_EQ(request.body, R"({"name":"bob","amount":3})");
}

// The user forms send the session token when there is one and the environment token otherwise. The
// client form keeps the environment token even during a session, and a token passed to Api beats
// both.
TEST_F(RequestCoreTest, TokensFollowTheSession) {
    for (int i = 0; i < 5; ++i) http.Answer(200, "{}");
    Finish(service->UserApiGet<TestResponse>("/a"));
    service->SetAuthorizationToken("session-1");
    Finish(service->UserApiPost<TestResponse>(TestRequest{}, "/b"));
    Finish(service->ClientApiPost<TestResponse>(TestRequest{}, "/c"));
    Finish(service->Api<TestResponse>("/d", Method::Get, "explicit"));
    // Setting an empty token ends the session: the next request falls back to the environment
    // token, and the stored copy is emptied as well.
    service->SetAuthorizationToken("");
    Finish(service->UserApiGet<TestResponse>("/e"));

    EXPECT_EQ(http.Header(0, "x-access-token"), kEnvironmentToken) << "before sign-in";
    EXPECT_EQ(http.Header(1, "x-access-token"), "session-1");
    EXPECT_EQ(http.Header(2, "x-access-token"), kEnvironmentToken) << "client form";
    EXPECT_EQ(http.Header(3, "x-access-token"), "explicit");
    EXPECT_EQ(http.Header(4, "x-access-token"), kEnvironmentToken) << "after log-out";
    EXPECT_EQ(keyring.Load(ServerManager::kLastSessionKey), "");
    EXPECT_EQ(http.sent[1].url, std::string(kApiHost) + "/b");
    EXPECT_FALSE(log.Contains("session-1")) << "the session token was logged";
}

TEST_F(RequestCoreTest, TheSessionTokenGoesToProtectedStorageOnly) {
    service->SetAuthorizationToken("secret-session");
    EXPECT_EQ(service->CurrentAuthorization(), "secret-session");
    EXPECT_EQ(keyring.Load(ServerManager::kLastSessionKey), "secret-session");
    // Clears the stored copy alone; the token in memory stays in use.
    service->ResetLastSesson();
    EXPECT_EQ(keyring.Load(ServerManager::kLastSessionKey), "");
    EXPECT_EQ(service->CurrentAuthorization(), "secret-session") << "the run keeps its session";
}

TEST_F(RequestCoreTest, BodiesVersionsAndVerbs) {
    for (int i = 0; i < 3; ++i) http.Answer(200, "{}");
    service->SetAuthorizationToken("s");
    // Three kinds of body are told apart: a record on a GET is logged but not sent, an
    // EmptyRequest on a POST is sent as {}, and a POST without a record sends an empty text. The
    // content type goes out just with the second.
    Finish(service->UserApiGet<TestResponse>(TestRequest{"quiet", 1},
                                             "/api/v{version}/marketplace/game/refresh-time"));
    Finish(service->UserApiPost<TestResponse>(EmptyRequest{}, "/api/marketplace/game/user/server"));
    Finish(service->UserApiPost<TestResponse>("/api/v{version}/x/v{version}"));

    EXPECT_EQ(http.sent[0].method, "GET");
    EXPECT_EQ(http.sent[0].body, "") << "a GET carries no body";
    EXPECT_EQ(http.Header(0, "Content-Type"), "<none>");
    EXPECT_EQ(http.sent[0].url, "https://api.example/api/v2.20.0/marketplace/game/refresh-time");
    EXPECT_TRUE(log.Contains("quiet")) << "the GET's record is still logged";
    EXPECT_EQ(http.sent[1].body, "{}");
    EXPECT_EQ(http.Header(1, "Content-Type"), "application/json");
    EXPECT_EQ(http.sent[1].url, "https://api.example/api/marketplace/game/user/server");
    EXPECT_EQ(http.sent[2].body, "") << "no record: the empty text, and no content type";
    EXPECT_EQ(http.Header(2, "Content-Type"), "<none>");
    EXPECT_EQ(http.sent[2].url, "https://api.example/api/v2.20.0/x/v2.20.0");
    EXPECT_EQ(http.sent[0].timeout, std::chrono::seconds(60));
}

TEST_F(RequestCoreTest, MailNoticesApplyOnSuccessOnly) {
    http.Answer(200, R"({"noticeObj":{"mailbox":true}})");
    // The same notice comes with a refusal, so a second inbox load would mean that notices are
    // read from failed envelopes too.
    http.Answer(400, R"({"errorMessage":"no","noticeObj":{"mailbox":true}})");
    http.Answer(200, R"({"noticeObj":{"mailbox":false}})");
    for (int i = 0; i < 3; ++i) Finish(service->UserApiGet<TestResponse>("/x"));
    EXPECT_EQ(ui.inboxLoads, 1);
}

TEST_F(RequestCoreTest, ATransportWithoutClientFailsAsALocalError) {
    // The client is set through a static call, so the null one would stay in place unless the last
    // line put the fixture's back. A missing client ends as 422, not as the 0 of a failed
    // connection.
    HttpRequest::SetClient(nullptr);
    auto task = service->UserApiPost<TestResponse>(TestRequest{}, "/x");
    Finish(task);
    EXPECT_EQ(task.Result().httpCode, 422);
    EXPECT_FALSE(task.Result().errorMessage.empty());
    EXPECT_FALSE(service->IsBlockTouch());
    HttpRequest::SetClient(&http);
}

TEST_F(RequestCoreTest, TheBlockerShowsLateAndDropsOnTheFirstAnswer) {
    ui.blockerLabel = true;
    auto first = service->UserApiGet<TestResponse>("/slow");
    auto second = service->UserApiGet<TestResponse>("/slow2");
    // Hold the answers back: nothing is scripted until the test says so.
    http.answers.clear();
    // Each pending entry carries the callback that completes its request. Taking them out of the
    // transport leaves the test in charge of when each request ends.
    auto hold = std::move(http.pending);
    http.pending.clear();
    EXPECT_TRUE(service->IsBlockTouch());
    EXPECT_TRUE(ui.blocker.active);
    EXPECT_EQ(ui.blocker.opacity, 0) << "a quick request shows nothing";
    loop.RunFor(1100);
    EXPECT_EQ(ui.blocker.opacity, 1);
    EXPECT_EQ(ui.blocker.label, "");
    loop.RunFor(5000);
    EXPECT_EQ(ui.blocker.label, "T:STRING_RETRY_CONNECTING");
    std::set<std::string> seen;
    // Eight samples, 350 apart, cover 2800 of loop time. The set drops repeats, so what it counts
    // is distinct labels.
    for (int i = 0; i < 8; ++i) {
        loop.RunFor(350);
        seen.insert(ui.blocker.label);
    }
    EXPECT_EQ(seen.size(), 4u) << "the text and its three dotted forms";

    Platform::HttpResponse ok;
    ok.status = 200;
    ok.body = "{}";
    // Answers the first request while the second is still open. The blocker is not counted per
    // request, so this one answer takes it down.
    hold.front().second(ok);
    loop.Step();
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(service->IsBlockTouch()) << "the first answer lowers it for all";
    EXPECT_FALSE(ui.blocker.active);
    EXPECT_EQ(ui.blocker.opacity, 0);
    hold.back().second(ok);
    loop.Step();
    EXPECT_TRUE(second.IsDone());
}

TEST_F(RequestCoreTest, RaisingTwiceAndLoweringOnceLeavesItDown) {
    service->SetBlockTouch(true);
    service->ShowLoading(true);
    EXPECT_TRUE(service->IsBlockTouch());
    service->SetBlockTouch(false);
    EXPECT_FALSE(service->IsBlockTouch());
    // Runs past the 1100 after which a raised blocker is visible in the test above, so a routine
    // left running would have shown itself.
    loop.RunFor(2000);
    EXPECT_FALSE(ui.blocker.active) << "a stopped routine must not raise the layer again";
}

TEST_F(RequestCoreTest, TheAsynFormShowsTheBoxItself) {
    http.Answer(401, R"({"errorCode":0})");
    auto task = service->UserApiPostAsyn<TestResponse>(TestRequest{}, "/x");
    Finish(task);
    EXPECT_EQ(task.Result().httpCode, 401);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0], "T:STRING_ALERT / T:STRING_API_ERROR_403 / T:STRING_OK");
}

TEST(LogMaskTest, SecretsNeverReachTheLog) {
    struct Case {
        std::string_view in, out;
    };
    // The key decides, not the value: PassWord is masked despite its capitals, while the value
    // token under other stays. An escaped quote does not end a value, so x\"y is hidden whole. A
    // value that never closes is masked to the end of the text and gets a closing quote. In an
    // address the mask stops at the next &.
    const Case cases[] = {
        {R"({"tokenAccess":"abc","name":"n"})", R"({"tokenAccess":"***","name":"n"})"},
        {R"({"passcode" : "1234"})", R"({"passcode" : "***"})"},
        {R"({"idToken":"x\"y","authCode":"z"})", R"({"idToken":"***","authCode":"***"})"},
        {R"({"receipt":"r","PassWord":"p","other":"token"})",
         R"({"receipt":"***","PassWord":"***","other":"token"})"},
        {R"({"googleId":"sandbox-google-1","gameCenterId":"sig","id":"7"})",
         R"({"googleId":"***","gameCenterId":"***","id":"7"})"},
        // The ids that sign a device in are as secret as its token.
        {R"({"accountId":"acc-9","deviceId":"d41d8cd9","deviceModel":"Linux"})",
         R"({"accountId":"***","deviceId":"***","deviceModel":"Linux"})"},
        {"wss://h/ws?token=abc&id=5", "wss://h/ws?token=***&id=5"},
        {R"({"accessToken":12})", R"({"accessToken":12})"},
        {R"({"tokenAccess":"unclosed)", R"({"tokenAccess":"***")"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskSecrets(c.in), c.out) << c.in;
}

TEST(HttpRequestTest, AddressesAreFilledAndEscaped) {
    EXPECT_EQ(HttpRequest::FollowVersion("/api/v{version}/a"), "/api/v2.20.0/a");
    EXPECT_EQ(HttpRequest::FollowVersion("/api/marketplace/game/user/server"),
              "/api/marketplace/game/user/server");
    // A space becomes %20 and not a plus, and slashes are escaped too, so a value cannot add path
    // segments or query parts. Letters, digits and - _ . ~ pass unchanged.
    EXPECT_EQ(HttpRequest::EscapeUrlValue("a b/../?x=1&y"), "a%20b%2F..%2F%3Fx%3D1%26y");
    EXPECT_EQ(HttpRequest::EscapeUrlValue("Guild-7_x.~"), "Guild-7_x.~");
}

}  // namespace
}  // namespace Velkar::Testing
