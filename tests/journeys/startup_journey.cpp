// From nothing to the home screen against the sandbox, also when the server is down, in
// maintenance, demands an update or fails one start-up request: the player sees the box and
// reaches home once the server is back.

#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class StartupJourney : public GameFixture {
protected:
    bool AtHome() {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield();
    }

    // Plays until home, confirming every box on the way; returns the texts the boxes showed.
    std::string PlayToHome() {
        std::string seen;
        for (int step = 0; step < 20 && !AtHome(); ++step) {
            RunUntil([this] { return AtHome() || BoxShown(); });
            if (BoxShown()) {
                seen += Tree();
                Tap("confirmButton");
            }
        }
        return seen;
    }

    bool BoxShown() { return Tree().find("confirmButton") != std::string::npos; }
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
};

TEST_F(StartupJourney, EveryTroubleEndsAtHomeOnceTheServerIsBack) {
    for (const Trouble& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        if (*trouble.control) EXPECT_EQ(Control(trouble.control), "ok");
        if (!Client().Scenes().IsLoaded("s_start") && !AtHome()) {
            Start();
        } else {
            Restart();
        }
        const std::string seen = PlayToHome();
        EXPECT_TRUE(AtHome());
        if (*trouble.expected) EXPECT_NE(seen.find(trouble.expected), std::string::npos) << seen;
        Control("clear");
    }
}

TEST_F(StartupJourney, SecondStartSignsInToTheSameAccount) {
    Start();
    PlayToHome();
    ASSERT_TRUE(AtHome());
    const std::string first = ServerManager::Instance().SaveData->id;
    TakeSent();
    Restart();
    PlayToHome();
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(ServerManager::Instance().SaveData->id, first);
    auto sent = TakeSent();
    for (const auto& message : sent) {
        // The stored account id signs in; the device check is asked only on the first start.
        EXPECT_EQ(message.url.find("check-device"), std::string::npos) << message.url;
    }
}

}  // namespace
}  // namespace Velkar::Testing
