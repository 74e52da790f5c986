/*
 * Drives ServerManager::ShowErrorBox with pairs of HTTP status and error code and checks what
 * follows: a box, a fresh fetch of the profile, or a restart. ErrorPolicyTest replaces the fetch
 * by a counter that fails as often as a test asks, so its tests look at the policy alone.
 * ProfileResyncTest leaves the service's own fetch in place and feeds it queued HTTP answers, so
 * its tests look at how an answer is merged into SaveData. In both, the fixture's loop is run
 * until the task is done, and a task that ends canceled stands for a restart.
 */
#include <gtest/gtest.h>

#include "core/registry/ingame_registry.h"
#include "engine/time/clock.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

class ErrorPolicyTest : public NetFixture {
protected:
    ErrorPolicyTest() {
        RootErrorCodeFile file;
        // Row 100 is the text the system range falls back to: 5123 has no row, lies in 5000 to
        // 5999 and is shown as STRING_SYSTEM_ERROR. Row 3001 carries two arguments, which show up
        // in the box as STRING_NOT_ENOUGH|gold|5.
        file.ErrorCodeFile = {{"100", "STRING_SYSTEM_ERROR", {}},
                              {"3001", "STRING_NOT_ENOUGH", {"gold", "5"}}};
        service->SetErrorCodeData(file);
        LogoutErrorDefine define;
        // Both ends count as inside, so 5000 and 5999 are system codes too.
        define.rangeErrorSystem = {InRangeError{5000, 5999, true, true}};
        service->SetLogoutErrorDefine(define);
        // The last member tells whether the open screens survive the resynchronisation: 7001 has
        // false and ends in "screens closed", 7002 has true and ends in "screens kept". Any other
        // code gets nullopt, which means no box of its own.
        service->SetErrorCodeBoxes([](int code) -> std::optional<ServerManager::ErrorCodeBox> {
            if (code == 7001) return ServerManager::ErrorCodeBox{"T_TITLE", "T_BODY", false};
            if (code == 7002) return ServerManager::ErrorCodeBox{"T_TITLE2", "T_BODY2", true};
            return std::nullopt;
        });
        // The lambda is no coroutine itself; it hands the fixture pointer to Sync as an argument,
        // which is copied into the coroutine frame. A coroutine lambda that captured this would
        // read it from the lambda object, which would then have to outlive the task.
        service->SetProfileSync([this] { return Sync(this); });
    }

    static Engine::Task<bool> Sync(ErrorPolicyTest* test) {
        ++test->syncs;
        // The counter is already raised here, so failingSyncs is the number of fetches that fail
        // first: with 3, calls one to three give false and the fourth, 4 > 3, gives true. With 0
        // the first call succeeds.
        co_return test->syncs > test->failingSyncs;
    }

    // Runs the policy and tells whether it ended the awaiting flow (a restart).
    bool Run(int httpCode, int errorCode, std::string key = {}) {
        auto task = service->ShowErrorBox(httpCode, errorCode, "msg", key);
        // The budget has to cover the slowest case, ten failed fetches with a pause of a second
        // for each.
        loop.RunUntil([&] { return task.IsDone(); }, 60'000);
        EXPECT_TRUE(task.IsDone());
        return task.IsCanceled();
    }

    int syncs = 0;
    int failingSyncs = 0;
};

TEST_F(ErrorPolicyTest, EachStatusHasItsBranch) {
    struct Case {
        const char* what;
        int httpCode;
        int errorCode;
        std::string key;
        // An entry is one box, written as title / body / button. A key that was looked up has T:
        // in front and its arguments behind |, while an empty key leaves its place empty, as in
        // the taken-over session without a key.
        std::vector<std::string> boxes;
        std::vector<std::string> events;
        bool restarted;
        int syncs;
    };
    const std::string alert = "T:STRING_ALERT / ";
    // The 401 rows show a box and fetch nothing. 403 and 503 restart, 503 after the maintenance
    // notice. The remaining rows fetch the profile, after a box if the code has a box row. For
    // 20008 the body comes from the key passed in, not from the error-code file.
    const std::vector<Case> cases{
        {"401 without code",
         401,
         0,
         "",
         {alert + "T:STRING_API_ERROR_403 / T:STRING_OK"},
         {},
         false,
         0},
        {"401 with a known code",
         401,
         3001,
         "",
         {alert + "T:STRING_NOT_ENOUGH|gold|5 / T:STRING_OK"},
         {},
         false,
         0},
        {"401 with a system code",
         401,
         5123,
         "",
         {alert + "T:STRING_SYSTEM_ERROR / T:STRING_OK"},
         {},
         false,
         0},
        {"401 session taken over",
         401,
         20008,
         "T_KICKED",
         {alert + "T:T_KICKED / T:STRING_OK"},
         {},
         false,
         0},
        {"401 session taken over, no key",
         401,
         20008,
         "",
         {alert + " / T:STRING_OK"},
         {},
         false,
         0},
        {"403 restarts without a box", 403, 12, "", {}, {"teardown", "start scene"}, true, 0},
        {"503 maintenance then restart",
         503,
         0,
         "",
         {},
         {"maintenance", "teardown", "start scene"},
         true,
         0},
        {"422 resynchronises",
         422,
         0,
         "",
         {},
         {"loading SyncData T:SyncData", "hide SyncData", "resynced, screens closed"},
         false,
         1},
        {"no connection resynchronises",
         0,
         0,
         "",
         {},
         {"loading SyncData T:SyncData", "hide SyncData", "resynced, screens closed"},
         false,
         1},
        {"a code with its own box",
         400,
         7001,
         "",
         {"T:T_TITLE / T:T_BODY / T:STRING_OK"},
         {"loading SyncData T:SyncData", "hide SyncData", "resynced, screens closed"},
         false,
         1},
        {"a box that keeps the screens",
         500,
         7002,
         "",
         {"T:T_TITLE2 / T:T_BODY2 / T:STRING_OK"},
         {"loading SyncData T:SyncData", "hide SyncData", "resynced, screens kept"},
         false,
         1},
    };
    // One service serves all rows, so the recorders and the counter are emptied before each. The
    // log is not, because the check after the loop looks for a line that the second row wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        ui.events.clear();
        syncs = 0;
        EXPECT_EQ(Run(c.httpCode, c.errorCode, c.key), c.restarted);
        EXPECT_EQ(ui.boxes, c.boxes);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_EQ(syncs, c.syncs);
        // Touch input has to be free again after every outcome, the canceled flows included, where
        // the code behind the await does not run.
        EXPECT_FALSE(service->IsBlockTouch());
    }
    EXPECT_TRUE(log.Contains("httpCode = 401 errorCode = 3001 msgError = msg"));
}

TEST_F(ErrorPolicyTest, ARefusalWithoutABoxOfItsOwnOnlyResynchronises) {
    struct Case {
        const char* what;
        int httpCode;
        int errorCode;
    };
    // Whatever text the error-code file holds for the code, only a box row of the
    // configuration shows anything before the record is fetched again.
    const Case cases[] = {
        {"a code with a text in the error-code file", 400, 3001},
        {"a code of the system range", 404, 5123},
        {"a code nothing names", 400, 4012},
        {"a server error", 500, 4012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        ui.events.clear();
        syncs = 0;
        EXPECT_FALSE(Run(c.httpCode, c.errorCode));
        EXPECT_TRUE(ui.boxes.empty());
        const std::vector<std::string> events{"loading SyncData T:SyncData", "hide SyncData",
                                              "resynced, screens closed"};
        EXPECT_EQ(ui.events, events);
        EXPECT_EQ(syncs, 1);
        EXPECT_FALSE(service->IsBlockTouch());
    }
}

TEST_F(ErrorPolicyTest, TenFailedFetchesASecondApartEndInTheRestart) {
    // Far above the limit, so no attempt succeeds and only the limit ends the retries.
    failingSyncs = 100;
    const double start = loop.Time().RealTimeMs();
    EXPECT_TRUE(Run(400, 0));
    EXPECT_EQ(syncs, ServerManager::API_CALL_LIMIT);
    // Ten attempts have nine gaps between them, yet the bound asks for ten pauses, so the time
    // spent has to include one more than the gaps alone.
    EXPECT_GE(loop.Time().RealTimeMs() - start, 10 * ServerManager::kResyncPauseMs);
    // The loading screen is hidden before the teardown begins, and no "resynced" event may appear
    // on this path.
    const std::vector<std::string> events{"loading SyncData T:SyncData", "hide SyncData",
                                          "teardown", "start scene"};
    EXPECT_EQ(ui.events, events);
}

TEST_F(ErrorPolicyTest, AFetchThatSucceedsLateStillResynchronises) {
    // Attempts one to three fail and the fourth succeeds, still below the limit, so the task
    // finishes without a restart.
    failingSyncs = 3;
    EXPECT_FALSE(Run(400, 0));
    EXPECT_EQ(syncs, 4);
    EXPECT_EQ(ui.events.back(), "resynced, screens closed");
}

TEST_F(ErrorPolicyTest, ACallerAfterARestartDoesNotGoOn) {
    // 403 restarts without a box, so the restart happens while the flow below is still awaiting
    // its request.
    http.Answer(403, "{}");
    bool wentOn = false;
    // The lambda captures nothing: server and after are parameters and live in the coroutine
    // frame, whereas the lambda object itself is gone at the end of this statement.
    auto flow = [](ServerManager* server, bool* after) -> Engine::Task<> {
        const TestResponse answer =
            co_await server->UserApiPostAsyn<TestResponse>(TestRequest{}, "/x");
        *after = true;
    }(service.get(), &wentOn);
    loop.RunUntil([&] { return flow.IsDone(); }, 5000);
    // The cancellation passes from the request to the flow that awaits it, so the line behind
    // co_await is not reached. It is an expected end and must not be logged as an error.
    EXPECT_TRUE(flow.IsCanceled());
    EXPECT_FALSE(wentOn) << "its screen is gone";
    EXPECT_FALSE(log.Contains("task canceled", Engine::LogLevel::Error));
}

// The service's own fetch of the record, with a server that answers only some fields.
class ProfileResyncTest : public NetFixture {};

TEST_F(ProfileResyncTest, APartialProfileKeepsWhatItLeavesOut) {
    service->SaveData = Engine::MakeRef<User>();
    // The reference is used for the whole test, so the fetch has to write into this very object.
    // If it put a new User into SaveData, the checks below would miss the fetched values.
    User& held = *service->SaveData;
    held.id = "u-17";
    held.name = "Ann";
    held.accountId = "acc-3";
    held.marketplaceId = "mp-9";
    held.env = "live";
    held.dailyLogin = {1, 2};
    held.combatPower = 10;
    // Each turn of the loop below makes one successful fetch and uses up one of these answers, in
    // this order.
    http.Answer(200, R"({"name":"Bea","combatPower":250,"dailyLogin":[3]})");
    http.Answer(200, R"({"combatPower":300})");
    http.Answer(200, R"({"name":"","dailyLogin":[],"redDot":{},"id":null})");
    held.redDot.Set("mail", true);
    // The turns build on each other: combatPower goes 10, 250, 300 and stays 300, dailyLogin goes
    // {1, 2}, {3}, {3} and then empty. The first row spells out std::tuple so that the two braced
    // rows after it can convert to the same type.
    for (const auto& [what, name, power, days] :
         {std::tuple{"given values replace the held ones", "Bea", 250,
                     std::vector<std::int64_t>{3}},
          {"missing values keep them", "Bea", 300, std::vector<std::int64_t>{3}},
          {"given empty values empty them", "", 300, std::vector<std::int64_t>{}}}) {
        SCOPED_TRACE(what);
        auto task = service->ShowErrorBox(400, 0, "refused");
        loop.RunUntil([&] { return task.IsDone(); }, 60'000);
        ASSERT_TRUE(task.IsDone());
        EXPECT_FALSE(task.IsCanceled()) << "the first fetch succeeded";
        EXPECT_EQ(held.name, name);
        EXPECT_EQ(held.combatPower, power);
        EXPECT_EQ(held.dailyLogin, days);
        EXPECT_EQ(held.id, "u-17") << "every local key begins with it";
        EXPECT_EQ(held.accountId, "acc-3");
        EXPECT_EQ(held.marketplaceId, "mp-9");
        EXPECT_EQ(held.env, "live");
    }
    EXPECT_TRUE(held.redDot.Empty()) << "an empty map of red dots is no red dot at all";
    // A section that came in a shape that does not read is left out too: the held heroes stay,
    // and so do the cards built from them.
    held.inventory = Engine::MakeRef<InventoryData>();
    held.inventory->heroResponseDtos.push_back(Engine::MakeRef<InventoryHeroCard>());
    held.inventory->heroResponseDtos[0]->id = "h00000001";
    // The array does not read as an inventory, but combatPower beside it does and goes from 300 to
    // 310.
    http.Answer(200, R"({"inventory":[1],"combatPower":310})");
    auto task = service->ShowErrorBox(400, 0, "refused");
    loop.RunUntil([&] { return task.IsDone(); }, 60'000);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(held.combatPower, 310);
    ASSERT_TRUE(held.inventory);
    ASSERT_EQ(held.inventory->heroResponseDtos.size(), 1u);
    // The test fills heroResponseDtos alone, so this key can only come from the resynchronisation,
    // which builds the cards from the held heroes.
    EXPECT_TRUE(held.inventory->characterCards.Contains("h00000001"));
}

// A fetched record whose members come in a shape that does not read says nothing of them: each
// keeps what the save held, the rest is taken. One that names another player is not the player's
// record at all (every local key of the player begins with the id): nothing of it is taken, and
// the next attempt, a second on, asks again.
TEST_F(ProfileResyncTest, ValuesThatDoNotReadAndAnotherPlayersRecordKeepTheSave) {
    service->SaveData = Engine::MakeRef<User>();
    User& held = *service->SaveData;
    held.id = "u-17";
    held.name = "Ann";
    held.combatPower = 10;
    held.dailyLogin = {1, 2};
    held.redDot.Set("mail", true);
    // The ASSERT inside leaves the lambda, not the test, so the checks after a failed call still
    // run.
    const auto resync = [this] {
        auto task = service->ShowErrorBox(400, 0, "refused");
        loop.RunUntil([&] { return task.IsDone(); }, 60'000);
        ASSERT_TRUE(task.IsDone());
        EXPECT_FALSE(task.IsCanceled()) << "a fetch succeeded";
    };
    // Three of the four members have the wrong shape: a text for a number, an object for a list, a
    // list for a map. Only the name may change.
    http.Answer(200, R"({"name":"Bea","combatPower":"lots","dailyLogin":{"wrong":true},)"
                     R"("redDot":[1,2,3]})");
    resync();
    EXPECT_EQ(held.name, "Bea");
    EXPECT_EQ(held.combatPower, 10);
    EXPECT_EQ(held.dailyLogin, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(held.redDot.Contains("mail"));

    // Emptied so that the count below covers the second resynchronisation alone: one request for
    // the foreign record and one for the player's own.
    http.sent.clear();
    // This id is a number and still counts as another player's, unlike the null id in the test
    // above, which is treated as left out.
    http.Answer(200, R"({"id":12345,"name":"Cid","combatPower":"not a number","redDot":{}})");
    http.Answer(200, R"({"id":"u-17","name":"Dee","combatPower":20})");
    const double start = loop.Time().RealTimeMs();
    resync();
    EXPECT_EQ(http.sent.size(), 2u);
    EXPECT_GE(loop.Time().RealTimeMs() - start, ServerManager::kResyncPauseMs);
    EXPECT_EQ(held.id, "u-17");
    EXPECT_EQ(held.name, "Dee") << "never Cid";
    EXPECT_EQ(held.combatPower, 20);
    EXPECT_TRUE(held.redDot.Contains("mail")) << "the other player's empty red dots";
}

// A manager of the login that counts the resynchronisations it hears of, and whether the
// record had been fetched by then.
class ResyncProbe : public SingletonIngameHandler<ResyncProbe> {
public:
    void OnRefreshProfileData() override {
        ++heard;
        if (ServerManager::HasInstance() && ServerManager::Instance().SaveData)
            nameWhenHeard = ServerManager::Instance().SaveData->name;
    }
    // Static, so the test reads them without an instance at hand; they outlive a test, which is
    // why the count is reset.
    static inline int heard = 0;
    static inline std::string nameWhenHeard;
};

TEST_F(ProfileResyncTest, TheManagersOfTheLoginHearOfTheFetchedRecord) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    // The registry is shared beyond this test, so earlier registrations are dropped first and the
    // probe's own is dropped at the end.
    registry.ClearRegistrations();
    registry.RegisterManager<ResyncProbe>("ResyncProbe");
    registry.Init();
    ResyncProbe::heard = 0;
    service->SaveData = Engine::MakeRef<User>();
    // The first attempt fails and must not notify anyone; the second succeeds and gives the single
    // call expected below.
    http.Answer(500, "{}");
    http.Answer(200, R"({"name":"Bea"})");
    auto task = service->ShowErrorBox(400, 0, "refused");
    loop.RunUntil([&] { return task.IsDone(); }, 60'000);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(ResyncProbe::heard, 1) << "once, for the fetch that succeeded";
    EXPECT_EQ(ResyncProbe::nameWhenHeard, "Bea");
    registry.ClearRegistrations();
}

TEST_F(ErrorPolicyTest, ClassifiesCodes) {
    struct Range {
        InRangeError range;
        std::vector<int> in, out;
    };
    // The two flags include the lower and the upper end. With 100 to 200 and true, false, 100 is
    // inside and 200 is outside.
    const Range ranges[] = {
        {{100, 200, true, false}, {100, 150, 199}, {99, 200}},
        {{100, 200, false, false}, {101, 199}, {100, 200}},
        {{100, 200, false, true}, {101, 200}, {100, 201}},
    };
    for (const Range& r : ranges) {
        for (int code : r.in) EXPECT_TRUE(r.range.Equal(code)) << code;
        for (int code : r.out) EXPECT_FALSE(r.range.Equal(code)) << code;
    }

    EXPECT_TRUE(service->IsErrorNeedLogout(1)) << "a code no list names takes the default";
    LogoutErrorDefine define;
    // 42 stands in both lists, which shows the order of reading: the priority list wins and 42
    // does not log out, while 43 does.
    define.valuesPriority = {ValueError{42}};
    define.values = {ValueError{42}, ValueError{43}};
    define.ranges = {InRangeError{900, 999, true, true}};
    define.defaultNeedLogout = false;
    service->SetLogoutErrorDefine(define);
    EXPECT_FALSE(service->IsErrorNeedLogout(42)) << "the no-log-out lists are read first";
    EXPECT_TRUE(service->IsErrorNeedLogout(43));
    EXPECT_TRUE(service->IsErrorNeedLogout(950));
    EXPECT_FALSE(service->IsErrorNeedLogout(7));
    service->SetLogoutErrorDefine(std::nullopt);
    EXPECT_FALSE(service->IsErrorNeedLogout(43)) << "no define: nothing logs out";
    EXPECT_TRUE(log.Contains("LogoutErrorDefine"));

    // 5500 lies in the fixture's system range, but the define was removed above, so it is not
    // mapped. The stale argument is cleared even though no text is found.
    int code = 5500;
    std::vector<std::string> arguments{"stale"};
    EXPECT_EQ(service->GetCodeError(code, arguments), "") << "no define: the code stays";
    EXPECT_EQ(code, 5500);
    EXPECT_TRUE(arguments.empty());
    code = 3001;
    EXPECT_EQ(service->GetCodeError(code, arguments), "STRING_NOT_ENOUGH");
    EXPECT_EQ(arguments, (std::vector<std::string>{"gold", "5"}));
}

TEST_F(ErrorPolicyTest, TheFirstInstanceStays) {
    service->SetAuthorizationToken("kept");
    // The fixture already holds an instance, so the second one comes back destroyed and leaves the
    // first and its token untouched.
    auto second = ServerManager::Create({});
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(&ServerManager::Instance(), service.get());
    EXPECT_EQ(ServerManager::Instance().CurrentAuthorization(), "kept");
}

}  // namespace
}  // namespace Velkar::Testing
