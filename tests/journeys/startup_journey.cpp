// From nothing to the home screen against the sandbox, also when the server is down, in
// maintenance, demands an update or fails one start-up request: the player sees the box and
// reaches home once the server is back.

#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class StartupJourney : public FlowFixture {
protected:
    // Plays until home, confirming every box on the way; returns the texts the boxes showed.
    std::string PlayToHome() {
        std::string seen;
        for (int step = 0; step < 20 && !ScreensUp(); ++step) {
            RunUntil([this] { return ScreensUp() || BoxShown(); });
            if (BoxShown()) {
                seen += Tree();
                const std::string tree = Tree();
                Tap(tree.find("retryBtn") != std::string::npos         ? "retryBtn"
                    : tree.find("continueButton") != std::string::npos ? "continueButton"
                                                                       : "confirmButton");
            }
        }
        return seen;
    }

    // A message box, the maintenance notice once its countdown offers the retry, or the loading
    // screen's error with its continue button.
    bool BoxShown() {
        const std::string tree = Tree();
        return tree.find("confirmButton") != std::string::npos ||
               tree.find("retryBtn") != std::string::npos ||
               tree.find("continueButton") != std::string::npos;
    }
};

struct Trouble {
    const char* name;
    const char* control;   // sandbox control line; empty for none
    const char* expected;  // text the player must have been shown; empty for none
};

const Trouble kTroubles[] = {
    {"calm", "", ""},
    {"maintenance", "fault /api/v{version}/marketplace/game/force-version 503", "maintenance"},
    {"update demanded",
     R"(answer /api/v{version}/marketplace/game/force-version 200 {"mobileVersion":[{"name":"2.20.0","status":0}],"iosVersion":[]})",
     "update"},
    {"server down", "fault /api/v{version}/marketplace/custom/sign-in-game drop", "connection"},
    {"sign-in refused", "fault /api/v{version}/marketplace/custom/sign-in-game 500", ""},
    {"device check fails", "fault /api/marketplace/game/anonymous/account/check-device 500", ""},
    // A review list that cannot be read leaves the build where it is, without a box.
    {"review list fails", "fault /api/v{version}/marketplace/game/version-control 500", ""},
    {"configuration version fails",
     "fault /api/marketplace/core-config/download-config-s3/version/* 500", ""},
    {"configuration download cut", "fault /config/ALL_CONFIG.json drop", ""},
    {"texts download fails", "fault /config/LOCALIZATION.json 500", ""},
    {"bundle manifest fails", "fault /live/Android/data_v1/ResourceManifest.txt 500", ""},
    {"a bundle fails", "fault /live/Android/data_v1/v1.0.0/heroes 500", ""},
    {"server clock fails", "fault /api/v{version}/marketplace/game/refresh-time 500",
     "continueButton"},
    {"maintenance at sign-in", "fault /api/v{version}/marketplace/custom/sign-in-game 503",
     "maintenance"},
    // A sign-in that took effect but whose answer came back spoilt holds no usable session.
    {"sign-in answer without its members",
     "fault /api/v{version}/marketplace/custom/sign-in-game missing", ""},
    {"sign-in answer of the wrong types",
     "fault /api/v{version}/marketplace/custom/sign-in-game mistyped", ""},
};

TEST_F(StartupJourney, EveryTroubleEndsAtHomeOnceTheServerIsBack) {
    for (const Trouble& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        if (*trouble.control) EXPECT_EQ(Control(trouble.control), "ok");
        if (!Client().Scenes().IsLoaded("s_start") && !ScreensUp()) {
            Start();
        } else {
            Restart();
        }
        const std::string seen = PlayToHome();
        EXPECT_TRUE(ScreensUp());
        // Home shows the player's own save, not one whose sections were lost on the way.
        const User* save = ServerManager::Instance().SaveData.TryGet();
        EXPECT_TRUE(save && save->inventory && !save->inventory->characterCards.Empty())
            << "home without the player's heroes";
        if (*trouble.expected) EXPECT_NE(seen.find(trouble.expected), std::string::npos) << seen;
        // A failed start-up request is logged as an error; that is what this journey asks for.
        TakeErrors();
        Control("clear");
    }
}

TEST_F(StartupJourney, ASignInAnswerThatLostTheSaveIsAskedAgain) {
    Start();
    PlayToHome();
    ASSERT_TRUE(ScreensUp());
    const User& signedIn = *ServerManager::Instance().SaveData;
    // The session is good, but every section of the save was lost on the way.
    const std::string lost = R"({"id":")" + signedIn.id + R"(","accountId":")" +
                             signedIn.accountId + R"(","tokenAccess":")" +
                             signedIn.tokenAccess.value + R"("})";
    Answer("/api/v{version}/marketplace/custom/sign-in-game", 200, lost);
    Restart();
    PlayToHome();
    ASSERT_TRUE(ScreensUp());
    const User* save = ServerManager::Instance().SaveData.TryGet();
    ASSERT_TRUE(save && save->inventory);
    EXPECT_FALSE(save->inventory->characterCards.Empty()) << "home shows the player's heroes";
    TakeErrors();
}

TEST_F(StartupJourney, SecondStartSignsInToTheSameAccount) {
    Start();
    PlayToHome();
    ASSERT_TRUE(ScreensUp());
    const std::string first = ServerManager::Instance().SaveData->id;
    TakeSent();
    Restart();
    PlayToHome();
    ASSERT_TRUE(ScreensUp());
    EXPECT_EQ(ServerManager::Instance().SaveData->id, first);
    auto sent = TakeSent();
    for (const auto& message : sent) {
        // The stored account id signs in; the device check is asked only on the first start.
        EXPECT_EQ(message.url.find("check-device"), std::string::npos) << message.url;
    }
}

}  // namespace
}  // namespace Velkar::Testing
