// The server list and switch, and the start screen's log-in panel, played by taps against the
// sandbox.
#include <gtest/gtest.h>

#include "app/game.h"
#include "boot/server/popup_switch_server.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

// Taps through the client and waits by polling. The helpers holding ASSERT lines return void, as
// GoogleTest needs, and a failed one ends only the helper: the test body goes on after it.
class ServerFlow : public FlowFixture {
protected:
    // Safe to poll from the first frame on: a missing manager or an empty screen stack reads as
    // "not shown". So does a scene that is on top while a shield is active, which keeps RunUntil
    // waiting until taps can follow.
    bool Shows(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Top() != nullptr &&
               manager->Top()->SceneName() == scene && !manager->ActiveShield();
    }
    // Serves the first start and the restart after a switch alike.
    void ToHome() {
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
        Sleep(500);
    }
    // Expects the home screen. Each tap waits for its scene, since settingButton is looked for
    // only once the profile is on top.
    void OpenSettings() {
        Tap("avatarButton");  // the profile leads to the settings
        ASSERT_TRUE(RunUntil([this] { return Shows("s_profile"); }));
        Tap("settingButton");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_setting"); }));
    }
    // Matches a fragment of the URL, so the part before the path does not matter. It goes through
    // TakeSent, so messages counted here are taken with it and a later call starts afresh.
    int Sent(std::string_view path) {
        int count = 0;
        for (const auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
};

// Tries the three outcomes in turn on one open popup: the server already played, a declined
// question and a confirmed one.
TEST_F(ServerFlow, AnotherServerIsEnteredAfterAConfirmationAndTheFirstKeepsItsHero) {
    UseSave("veteran");
    Start();
    ToHome();
    // A copy, because the save is read anew after the restart and must then differ from this
    // value.
    const std::string firstId = ServerManager::Instance().SaveData->id;
    OpenSettings();
    Tap("btnSwitchServer");
    ASSERT_TRUE(RunUntil([this] { return Shows("s_popupSwitchServer"); }));
    Sleep(300);
    Expect("server1/serverIdText", "Server 1");
    Expect("server1/userNameText", "Veteran");
    // The account has no hero on server 2 yet, so its cell carries no name.
    Expect("server2/userNameText", "");
    {
        // The one area is selected as the list loads; the sandbox's servers are all in good shape.
        const auto root = Client().Scenes().FindDeep("rootArea");
        ASSERT_TRUE(root);
        int areas = 0;
        for (const auto& area : root->Children()) {
            // Inactive children are left out of the count. The count checked after the loop also
            // keeps the test from passing when no area was there to look at.
            if (!area->ActiveSelf()) continue;
            ++areas;
            EXPECT_TRUE(area->Require("spriteActive")->ActiveSelf());
            EXPECT_FALSE(area->Require("nomalSprite")->ActiveSelf());
        }
        EXPECT_EQ(areas, 1);
        // The cells show neither a status mark nor a mark of the server being played.
        for (const char* cell : {"server1", "server2"}) {
            const auto server = Client().Scenes().FindDeep(cell);
            ASSERT_TRUE(server) << cell;
            EXPECT_FALSE(server->FindDeep("objCurrent")->ActiveInHierarchy()) << cell;
            for (const auto& mark : server->FindDeep("objStatus")->Children())
                EXPECT_FALSE(mark->ActiveInHierarchy()) << cell;
        }
    }
    // Drops what was sent up to now, so the count after declining covers just the taps on the two
    // cells.
    TakeSent();
    Tap("server1/selectButton");
    Sleep(300);
    EXPECT_TRUE(Shows("s_popupSwitchServer")) << "the server being played does nothing";
    Tap("server2/selectButton");
    Sleep(500);
    Expect("messageText1", "Move to server 2? The game restarts on that server.");
    Tap("noButton1");
    Sleep(500);
    EXPECT_EQ(Sent("/account/server/switch"), 0) << "declining sends nothing";
    // The declined question leaves the popup usable, so the same cell asks again without reopening
    // it.
    Tap("server2/selectButton");
    Sleep(500);
    Tap("yesButton1");
    // The start screen coming back is the sign of the restart. Waiting for it first keeps ToHome
    // from being met by the game that is still running.
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ToHome();
    // Fetched only now, after the new sign-in, rather than held across the restart.
    const User& save = *ServerManager::Instance().SaveData;
    EXPECT_EQ(save.serverId, 2);
    EXPECT_NE(save.id, firstId) << "a fresh account on the new server";
    EXPECT_EQ(save.name, "Veteran");
}

// A list or switch answer that does not read says the connection failed and leaves
// everything as it was: no restart, the same account, the popup still open.
TEST_F(ServerFlow, AnAnswerThatDoesNotReadShowsTheNetworkBoxAndChangesNothing) {
    UseSave("veteran");
    Start();
    ToHome();
    const std::string firstId = ServerManager::Instance().SaveData->id;
    // The stored account and the save's id are noted separately, as a switch could change one
    // without the other; both are compared at the end.
    const std::string storedAccount = ServerManager::Instance().GetAccountID();
    OpenSettings();
    // The status is 200, so the failure has to come from reading the body: an array holding a bare
    // string where server entries belong.
    Answer("/api/v{version}/marketplace/game/server", 200, "[\"busy\"]");
    Tap("btnSwitchServer");
    EXPECT_EQ(ConfirmMessageBox(), "The connection to the server was lost. Please try again.");
    // Gives a restart time to show itself; checked at once, the absence of s_start would prove
    // little.
    Sleep(1500);
    EXPECT_TRUE(Shows("s_popupSwitchServer"));
    EXPECT_FALSE(Client().Scenes().IsLoaded("s_start")) << "no restart";

    // Opened again, the list loads; a switch answered with an unreadable body changes nothing.
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shows("s_setting"); }));
    Sleep(1200);
    // The scripted answer was spent on the first opening, so this one gets the sandbox's own list.
    Tap("btnSwitchServer");
    ASSERT_TRUE(RunUntil([this] { return Shows("s_popupSwitchServer"); }));
    Sleep(300);
    Expect("server2/userNameText", "");
    // Valid JSON with a good status, yet with nothing in it to switch to.
    Answer("/api/v{version}/marketplace/game/account/server/switch", 200, "null");
    Tap("server2/selectButton");
    Sleep(500);
    Tap("yesButton1");
    EXPECT_EQ(ConfirmMessageBox(), "The connection to the server was lost. Please try again.");
    Sleep(1500);
    EXPECT_TRUE(Shows("s_popupSwitchServer"));
    EXPECT_FALSE(Client().Scenes().IsLoaded("s_start")) << "no restart";
    EXPECT_EQ(ServerManager::Instance().GetAccountID(), storedAccount);
    EXPECT_EQ(ServerManager::Instance().SaveData->id, firstId);
}

// Links the account first, then removes the device's own record of it, so that coming back to the
// same id has to go through the sign-in on the start screen.
TEST_F(ServerFlow, ADeviceWithALinkedAccountSignsInThroughTheLogInPanel) {
    UseSave("veteran");
    Start();
    ToHome();
    const std::string id = ServerManager::Instance().SaveData->id;
    OpenSettings();
    Tap("btnLinkAccount");
    ASSERT_TRUE(RunUntil([this] { return Shows("s_popupLinkAccount"); }));
    Tap("googlePlayButton");
    Sleep(1500);
    Expect("messageText0", "Your account is linked.");
    // The device forgets which account it played; the server still knows the device.
    ServerManager::Instance().SetAccountID("");
    Restart();
    // While the game restarts, the scene or the panel may not exist yet. Both cases count as "not
    // yet", and a panel that exists but is hidden does too.
    ASSERT_TRUE(RunUntil([this] {
        const auto panel = Client().Scenes().Find("s_start")
                               ? Client().Scenes().Find("s_start")->Root()->FindDeep("loginPopup")
                               : nullptr;
        return panel && panel->ActiveInHierarchy();
    }));
    // The e-mail way is tried first with text that is no address; the Google button must still
    // work after it.
    Type("inputEmail", "nobody");
    Tap("btnSendCode");
    Sleep(300);
    Tap("btnLoginGoogle");
    ToHome();
    EXPECT_EQ(ServerManager::Instance().SaveData->id, id) << "the same account again";
}

}  // namespace
}  // namespace Velkar::Testing
