// A feature tutorial's progress saved against the sandbox: a refusal is told, and an answer that
// comes back after the session ended reaches nothing of it.
#include <gtest/gtest.h>

#include <string>

#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kCompleted = "/api/v{version}/marketplace/game/tutorial/completed";
constexpr std::string_view kLinks = "/api/marketplace/core-config/download-config-s3/version/*";

class TutorialProgressFlow : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    }
};

TEST_F(TutorialProgressFlow, ARefusedSaveIsToldInTheSession) {
    EXPECT_EQ(Control(fmt::format("fault {} 500", kCompleted)), "ok");
    TutorialManager::Instance()->SaveCompletedFeaturePart("bounty", 999);
    ASSERT_TRUE(RunUntil([] { return Shown(PopupMessage::kScene); }));
    TakeErrors();
}

// The notice reads the server's own words; a server down for maintenance sends none, and the
// player reads the game's sentence for it, never its key.
TEST_F(TutorialProgressFlow, TheNoticeOfAFailedSaveReadsAsASentence) {
    EXPECT_EQ(Control(fmt::format("fault {} 503", kCompleted)), "ok");
    TutorialManager::Instance()->SaveCompletedFeaturePart("bounty", 999);
    ASSERT_TRUE(RunUntil([] { return Shown(PopupMessage::kScene); }));
    RunFor(500);
    // The sample content's own text for it, which the session reads over the built-in one.
    Expect("messageText0", "The server is under maintenance.");
    EXPECT_EQ(Tree().find("SYSTEM_MANTAIN_TITLE_POPUP"), std::string::npos);
    TakeErrors();
}

TEST_F(TutorialProgressFlow, AnAnswerAfterARestartReachesNothingOfTheOldSession) {
    EXPECT_EQ(Control(fmt::format("fault {} timeout", kCompleted)), "ok");
    TutorialManager::Instance()->SaveCompletedFeaturePart("bounty", 999);
    RunFor(200);
    // The start screen of the new session stops on a spoilt list of links and waits for the
    // player, so that the save runs out of time there, before any sign-in.
    EXPECT_EQ(Control(fmt::format("fault {} missing", kLinks)), "ok");
    (void)ServerManager::Instance().RestartGame();
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    RunFor((ServerManager::kRequestTimeOutSeconds + 5) * 1000);
    ASSERT_TRUE(Client().Scenes().IsLoaded("s_start"));
    for (const std::string& error : TakeErrors())
        EXPECT_EQ(error.find("screen manager"), std::string::npos) << error;
}

}  // namespace
}  // namespace Velkar::Testing
