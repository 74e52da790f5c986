// The start screen played against the sandbox: its tip and spinner while it loads, the loading
// report that goes out once per installation, the optional update, what a failed start shows and
// what the sign-in counts on this device.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "app/platform_services.h"
#include "boot/loading/loading_scene.h"
#include "boot/startup/circle_loading.h"
#include "boot/startup/start_scene.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "net/request/server_manager.h"
#include "platform/services/analytics.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/quest_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "services/connection/check_internet.h"
#include "tests/support/flow_fixture.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar::Testing {
namespace {

class StartFlow : public FlowFixture {
protected:
    std::vector<Platform::AnalyticsEvent> LoadingEvents() {
        const auto& analytics =
            dynamic_cast<const Platform::SandboxAnalytics&>(*Client().Services().analytics);
        std::vector<Platform::AnalyticsEvent> found;
        std::ranges::copy_if(analytics.Events(), std::back_inserter(found),
                             [](const auto& event) { return event.name == "loading"; });
        return found;
    }
    static const Platform::AnalyticsValue& Parameter(const Platform::AnalyticsEvent& event,
                                                     std::string_view name) {
        const auto found = std::ranges::find(event.parameters, name, [](const auto& parameter) {
            return std::string_view(parameter.first);
        });
        if (found == event.parameters.end()) throw std::out_of_range(std::string(name));
        return found->second;
    }
    std::string Text(std::string_view node) {
        const auto found = Client().Scenes().FindDeep(std::string(node));
        return found ? found->Get<Engine::Label>()->Text() : "<none>";
    }
    int Sent(std::string_view path) {
        int count = 0;
        for (const auto& message : TakeSent()) count += message.url.find(path) != std::string::npos;
        return count;
    }
    static constexpr std::string_view kForceVersion = "/marketplace/game/force-version";
};

TEST_F(StartFlow, TheFirstSceneLoadsTheErrorCodesAndAsksForTrackingConsent) {
    const Engine::CaptureLog log(false);
    const Engine::LogLevel level = Engine::GetLogLevel();
    Engine::SetLogLevel(Engine::LogLevel::Debug);
    Start();
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    int code = 3001;
    std::vector<std::string> parameters;
    EXPECT_EQ(ServerManager::Instance().GetCodeError(code, parameters), "STRING_CODE_NOT_ENOUGH")
        << "a box raised before the downloads finds its text";
    // The server's own failures read as the one common code and its text.
    code = 550;
    EXPECT_EQ(ServerManager::Instance().GetCodeError(code, parameters), "STRING_CODE_SYSTEM");
    EXPECT_EQ(code, 100);
    EXPECT_TRUE(ServerManager::Instance().IsErrorNeedLogout(20008));
    EXPECT_FALSE(ServerManager::Instance().IsErrorNeedLogout(3001));
    EXPECT_TRUE(log.Contains("Request ATT")) << "the consent request is made at start";
    Engine::SetLogLevel(level);
}

TEST_F(StartFlow, AnOptionalUpdateAsksAndAVisitToTheStoreAsksAgain) {
    struct Case {
        const char* button;
        int checks;  // version checks in all
    };
    bool first = true;
    for (const Case& c : {Case{"confirmButton", 2}, Case{"cancelButton", 1}}) {
        SCOPED_TRACE(c.button);
        Answer("/api/v{version}/marketplace/game/force-version", 200,
               R"({"mobileVersion":[{"name":"2.20.0","status":2}],"iosVersion":[]})");
        TakeSent();
        if (first) {
            Start();
        } else {
            Restart();
        }
        first = false;
        ASSERT_TRUE(RunUntil([] {
            const auto* popup = OverlayPopup::TryInstance();
            return popup && popup->IsShowing();
        }));
        const std::string tree = Tree();
        EXPECT_NE(tree.find("Update available"), std::string::npos);
        EXPECT_NE(tree.find("Update now for the newest heroes and fixes?"), std::string::npos)
            << "the optional update's own question";
        EXPECT_NE(tree.find("Cancel"), std::string::npos);
        Tap(std::string("warningPanel/Row/") + c.button);
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
        EXPECT_EQ(Sent(kForceVersion), c.checks);
    }
}

TEST_F(StartFlow, AFailedLoadShowsTheShortTextWithItsContinueButton) {
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/refresh-time 500"), "ok");
    Start();
    ASSERT_TRUE(RunUntil([this] { return Tree().find("continueButton") != std::string::npos; }));
    const std::string shown = Text("errorMsgText");
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.find("HTTP"), std::string::npos) << shown;
    EXPECT_FALSE(shown.starts_with("STRING_")) << shown;
    TakeErrors();
    Control("clear");
    Tap("continueButton");
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    TakeErrors();
}

// A start-up step that fails without a text of its own shows the lost connection, and leaves its
// message and where the chain stood for the developer.
TEST_F(StartFlow, AStartFailureWithoutItsOwnTextLogsItsMessageAndStack) {
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/force-version 500"), "ok");
    Start();
    const std::string box = ConfirmMessageBox(30'000);
    EXPECT_NE(box.find("The connection to the server was lost"), std::string::npos) << box;
    const std::vector<std::string> errors = TakeErrors();
    // The sandbox's refusal says "Internal server error"; the chain's line follows it with the
    // frames it stood in.
    const auto line = std::ranges::find_if(errors, [](const std::string& error) {
        return error.find("Internal server error") != std::string::npos;
    });
    ASSERT_NE(line, errors.end()) << "the failure's message";
    EXPECT_NE(line->find("Internal server error  0# "), std::string::npos)
        << "and its stack: " << *line;
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return PastStart(); })) << "the confirmed box tries again";
    TakeErrors();
}

TEST_F(StartFlow, TheSignInCountsTheQuestsThisDeviceKeeps) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    // The account is linked, but the server's record of the link quest still reads 0 of 1.
    for (Sandbox::Account* account : Server().GetState().Accounts()) {
        account->save["accountLogin"] = boost::json::object{{"googleId", "g-1"},
                                                            {"gameCenterId", ""},
                                                            {"facebookId", ""},
                                                            {"drumvalePass", nullptr}};
        account->save["allQuest"] = boost::json::object{
            {"quests", boost::json::array{boost::json::object{{"id", "link"},
                                                              {"type", "LinkAccount"},
                                                              {"group", "Campaign"},
                                                              {"progress", 0},
                                                              {"requiredNumber", 1},
                                                              {"isClaimed", false}}}}};
    }
    Restart();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    const User& save = *ServerManager::Instance().SaveData;
    ASSERT_TRUE(save.allQuest);
    ASSERT_FALSE(save.allQuest->quests.empty());
    EXPECT_EQ(save.allQuest->quests[0]->type, "LinkAccount");
    EXPECT_EQ(save.allQuest->quests[0]->progress, 1) << "the link is counted on this device";
}

TEST_F(StartFlow, ALoadingStartShowsATipAndATurningSpinnerAndReportsOncePerInstallation) {
    Start();
    ASSERT_TRUE(RunUntil([this] {
        return Client().Scenes().IsLoaded("s_start") && !Text("tipText").empty() &&
               Text("tipText") != "<none>";
    }));
    EXPECT_TRUE(Text("tipText").starts_with("Tip")) << "a welcome tip, translated";
    const auto spinner = Client().Scenes().FindDeep("loadingCircle")->Get<CircleLoading>();
    const float before = spinner->Angle();
    RunFor(500);
    ASSERT_TRUE(Client().Scenes().IsLoaded("s_start"));
    // Half a turn a second, clockwise on screen.
    EXPECT_NEAR(spinner->Angle() - before, -90.0f, 10.0f);
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    const auto first = LoadingEvents();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Parameter(first[0], "loading_complete")), "True");
    EXPECT_GT(std::get<double>(Parameter(first[0], "loading_time")), 0.0);

    Restart();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_TRUE(LoadingEvents().empty()) << "the first loading was reported already";
}

// A restart while the bundles come in tears the start screen down under the download it began.
// That download runs on and reports again; its reports reach no screen, and the new start
// screen loads the game to the end.
TEST_F(StartFlow, ADownloadThatReportsAfterItsStartScreenWentReachesNoScreen) {
    // One bundle's first fetch is lost, so that the download still waits for its retry when
    // the restart comes.
    EXPECT_EQ(Control("fault /live/Android/data_v1/v1.0.0/heroes drop 1"), "ok");
    Start();
    bool fetched = false;
    ASSERT_TRUE(RunUntil([&] {
        fetched = fetched || SentWithin("/v1.0.0/heroes") > 0;
        return fetched;
    }));
    const auto startScene = Client().Scenes().Find("s_start");
    ASSERT_TRUE(startScene);
    const std::shared_ptr<StartScene> old = startScene->Root()->GetInChildren<StartScene>(true);
    ASSERT_TRUE(old);
    const auto label = Client().Scenes().FindDeep("loadingText")->Get<Engine::Label>();

    Engine::RunDetached(ServerManager::Instance().RestartSequence(), "the restart");
    ASSERT_TRUE(RunUntil([&] { return old->IsDestroyed(); }));
    const int target = old->TargetPercent();
    const std::string text = label->Text();
    bool refetched = false;
    ASSERT_TRUE(RunUntil([&] {
        refetched = refetched || SentWithin("/v1.0.0/heroes") > 0;
        return refetched;
    }));
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(old->TargetPercent(), target) << "the screen that went took no report";
    EXPECT_EQ(label->Text(), text);
    TakeErrors();
}

// A start's fetch of the configuration never comes back, and the player restarts from the
// connection alert meanwhile. The new start loads the game to home; a minute later the old fetch
// gives up. It belonged to a start that is gone: it shows the player no box over home and leaves
// the tables the new session reads in place (its managers point into them).
TEST_F(StartFlow, AConfigurationFetchARestartLeftBehindEndsWithoutABoxOrNewTables) {
    // A restart of the server service (a refusal, a log-out) leaves the connection watch
    // running, so that its alert can come up over the start.
    const auto restartTheService = [this] {
        (void)ServerManager::Instance().RestartGame();
        ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    };
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    // The second start reads the cached copy; the third fetches the configuration.
    restartTheService();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    TakeSent();
    EXPECT_EQ(Control("fault /config/ALL_CONFIG.json timeout"), "ok");
    restartTheService();
    ASSERT_TRUE(RunUntil([this] { return Sent("/config/ALL_CONFIG.json") > 0; }));
    EXPECT_EQ(Control("fault /api/marketplace/game/server/ping 500"), "ok");
    ASSERT_TRUE(RunUntil([] {
        const CheckInternet* watchdog = CheckInternet::TryInstance();
        return watchdog && watchdog->IsAlertShown();
    }));
    Tap("restartButton");
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    const std::shared_ptr<const ConfigAll> tables = GameData::SharedConfig();
    TakeErrors();

    RunFor(ServerManager::kRequestTimeOutSeconds * 1000 + 2000);
    const auto box = Client().Scenes().FindDeep("boxObject");
    const bool boxShown = box && box->ActiveInHierarchy();
    EXPECT_FALSE(boxShown) << "a retry box came over home";
    // Where one came, the player answers it as it asks.
    if (boxShown) Tap("boxObject/Column/Row/confirmButton");
    RunFor(2000);
    EXPECT_EQ(GameData::SharedConfig(), tables);
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Velkar::Testing
