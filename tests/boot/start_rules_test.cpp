// Rules of the start screen and the build constants, as plain functions.

#include <gtest/gtest.h>

#include <set>

#include "boot/startup/start_failure.h"
#include "boot/startup/start_scene.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "services/loading/loading_manager.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar {
namespace {

TEST(StartRules, TipBoundFindsTheLastTipByProbingAndWalking) {
    struct Case {
        int lastTip;  // tips 1..lastTip exist
        int bound;
    };
    const Case cases[] = {
        {37, 38},    // probes miss 200, 100, 50; 25 found; walk 35, miss 45, then 36, 37, miss 38
        {199, 100},  // the walk from 100 reaches 200 without a miss: the bound stays at 100
        {200, 200},  // the first probe hits
        {8, 9},     {1, 2}, {0, 0},  // no tip keys at all: nothing to draw from
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastTip);
        std::set<int> probed;
        const int bound = StartScene::TipBound([&](int n) {
            probed.insert(n);
            return n >= 1 && n <= c.lastTip;
        });
        EXPECT_EQ(bound, c.bound);
        EXPECT_LE(probed.size(), 40u);
    }
    EXPECT_EQ(StartScene::TipKey(1), "TIP_WELCOME_01");
    EXPECT_EQ(StartScene::TipKey(100), "TIP_WELCOME_100");
}

TEST(StartRules, DownloadTextsAndPercentages) {
    EXPECT_EQ(StartScene::Size(1536), "1.5K");
    EXPECT_EQ(StartScene::Size(3145728), "3M");
    EXPECT_EQ(StartScene::Size(512), "0.5K");
    EXPECT_EQ(StartScene::Size(5.0 * 1024 * 1024 * 1024), "5G");
    // A report of nothing of nothing must not divide by zero.
    EXPECT_EQ(StartScene::DownloadPercent(0, 0), 0);
    EXPECT_EQ(StartScene::DownloadPercent(1536, 3145728), 0);
    EXPECT_EQ(StartScene::DownloadPercent(50, 200), 25);
    EXPECT_EQ(StartScene::DownloadPercent(999, 1000), 99);
    EXPECT_EQ(StartScene::DownloadPercent(2000, 1000), 100);
    EXPECT_EQ(StartScene::TextVersion("1.0.0", "7"), "app_v2.20.0.1483-data_v1.0.0.7.patch");
}

TEST(StartRules, VersionSplitsIntoThreeWholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int major, minor, build;
    };
    const Case cases[] = {
        {"2.20.0", true, 2, 20, 0}, {"", false, 0, 0, 0},       {"2.20", false, 0, 0, 0},
        {"2.x.0", false, 0, 0, 0},  {"1.2.3.4", true, 1, 2, 3}, {"1..3", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int major = -1, minor = -1, build = -1;
        EXPECT_EQ(BuildInfo::TryGetVersion(c.text, major, minor, build), c.ok);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(build, c.build);
    }
}

// Each visit of a scene that carries the token holder brings a copy: the first one stays, with
// its token, through single loads; the later copies remove themselves.
TEST(StartRules, TheFirstTokenHolderStaysAndLaterCopiesRemoveThemselves) {
    Engine::Loop loop;
    Engine::SceneLoader scenes(loop);
    const auto scene = [] {
        auto root = std::make_shared<Engine::Node>("root");
        auto holder = std::make_shared<Engine::Node>("SaveDataChangeOverScene");
        holder->Add<SaveDataChangeOverScene>();
        root->AddChild(holder);
        return root;
    };
    scenes.Register("s_first", scene);
    scenes.Register("s_other", [] { return std::make_shared<Engine::Node>("other"); });
    EXPECT_EQ(SaveDataChangeOverScene::Instance(), nullptr);
    scenes.Load("s_first");
    SaveDataChangeOverScene* const first = SaveDataChangeOverScene::Instance();
    ASSERT_NE(first, nullptr);
    first->SetUserToken("token-1");
    scenes.Load("s_other");
    scenes.Load("s_first");
    EXPECT_EQ(SaveDataChangeOverScene::Instance(), first);
    EXPECT_EQ(first->usertoken, "token-1");
    EXPECT_EQ(first->GetNode()->GetScene(), &scenes.PersistentScene());
    EXPECT_EQ(scenes.Find("s_first")->Root()->Children().size(), 0u) << "the copy is gone";
    scenes.UnloadAll(true);
    EXPECT_EQ(SaveDataChangeOverScene::Instance(), nullptr);
}

using StartFailureTexts = Testing::ScreenTest;

TEST_F(StartFailureTexts, AFailureReachesTheScreenAsAShortTranslatedText) {
    const std::string failed = texts.at("STRING_START_FAILED");
    const std::string longAddress = "http://127.0.0.1/" + std::string(4'000'000, 'a');
    const struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"STRING_API_ERROR_403", texts.at("STRING_API_ERROR_403")},
        {"STRING_NOT_A_KEY_WE_HAVE", failed},
        {"bundle http://127.0.0.1/bundles/v1.0.0/prefab could not be fetched", failed},
        {"the link list does not list LOCALIZATION", failed},
        {"HTTP/1.1 500 Internal Server Error", failed},
        {longAddress, failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartFailureText(c.message), c.shown) << c.message.substr(0, 60);
    // The developer log keeps the cause, cut to a readable length.
    EXPECT_EQ(FailureForLog("short"), "short");
    const std::string logged = FailureForLog(longAddress);
    EXPECT_TRUE(logged.starts_with("http://127.0.0.1/aaa"));
    EXPECT_LT(logged.size(), kFailureLogLength + 40);
    EXPECT_NE(logged.find("4000017 characters"), std::string::npos);
}

}  // namespace
}  // namespace Velkar
