// The settings popup played by taps against the sandbox: gift codes, the language, log-out.
#include <gtest/gtest.h>

#include "app/game.h"
#include "core/device/game_services.h"
#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "net/realtime/rocket_server.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "services/locale/localization_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

// The route whose reply two of the tests script through Answer. The {version} part stays in it as
// literal text.
constexpr std::string_view kRedeem = "/api/v{version}/marketplace/game/giftcode/redeem";

// OpenGiftCode builds on OpenSettings, and that one starts the game, so a test calls one of them
// once, at its beginning. Later visits to a popup go by taps from the settings.
class SettingsFlow : public FlowFixture {
protected:
    // Polled while the game starts, so a missing manager or an empty stack is simply false. A
    // scene under an active shield does not count as shown either.
    bool Shows(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Top() != nullptr &&
               manager->Top()->SceneName() == scene && !manager->ActiveShield();
    }
    // Picks the save before Start and goes through the profile, waiting for each scene before the
    // next tap.
    void OpenSettings() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
        Sleep(500);
        Tap("avatarButton");  // the profile leads to the settings
        ASSERT_TRUE(RunUntil([this] { return Shows("s_profile"); }));
        Tap("settingButton");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_setting"); }));
    }
    void OpenGiftCode() {
        OpenSettings();
        Tap("redemptionCodeButton");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_popupGiftCode"); }));
    }
    // Reads the save at the moment of the call, so two calls around an action give the amounts
    // before and after it.
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, item);
    }
};

// One accepted code, then three refused ones in the same session. With 1000 CUR2 at the start, the
// amount must be 1300 after the grant and still 1300 after the last refusal.
TEST_F(SettingsFlow, AGiftCodeGrantsOnceAndRefusalsNameTheirReason) {
    OpenGiftCode();
    const float gems = Held("CUR2");
    Type("inputGiftCode", "DRUMVALE2026");
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Shows("s_popupReward"); }));
    EXPECT_FLOAT_EQ(Held("CUR2"), gems + 300) << "the total is the server's";
    // The popup can still be found while the reward is on top, so its closing flag is checked
    // rather than its absence.
    EXPECT_TRUE(SceneManager::Instance().Find("s_popupGiftCode")->IsClosePopup) << "closed first";
    Back();
    // Leaves time for the reward to go, since the loop below begins with a tap in the settings.
    Sleep(1500);

    struct Case {
        std::string code;
        std::string reason;
    };
    // The order matters for the first entry: it is refused as used only because the redemption
    // above went through. The second differs from it in case alone and counts as an unknown code.
    const Case refused[] = {
        {"DRUMVALE2026", "You have already used this code."},
        {"drumvale2026", "This code does not exist."},  // codes are sent as typed
        {"SPRING2025", "This code has expired."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.code);
        Tap("redemptionCodeButton");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_popupGiftCode"); }));
        // The reason from the pass before must not linger: on the second pass "already used" would
        // otherwise greet the player before anything was typed.
        Expect("invalidText", "");
        Type("inputGiftCode", c.code);
        Tap("btnConfirm");
        Sleep(500);
        Expect("invalidText", c.reason);
        // The typed code stays in the field, so the player can correct it.
        Expect("inputGiftCode", c.code);
        EXPECT_TRUE(Shows("s_popupGiftCode")) << "a refused code keeps the popup";
        // Returns to the settings, where the next pass looks for its button.
        Back();
        Sleep(800);
    }
    EXPECT_FLOAT_EQ(Held("CUR2"), gems + 300);
}

// A refusal whose reason this client has no words for says the code cannot be used, rather than
// drawing the reason's text key.
TEST_F(SettingsFlow, ARefusalForAnUnknownReasonSaysTheCodeCannotBeUsed) {
    OpenGiftCode();
    // A refusal travels as a 200 answer with an "invalid" field, unlike the failed request of the
    // next test, which has an error status.
    Answer(kRedeem, 200, R"({"invalid":"REGION_LOCKED"})");
    Type("inputGiftCode", "SUMMER2027");
    Tap("btnConfirm");
    Sleep(500);
    Expect("invalidText", "This code cannot be used.");
    EXPECT_TRUE(Shows("s_popupGiftCode"));
}

// A failed request is told in words drawn from the answer's text key, so the test looks for the
// translated sentence anywhere on the screen.
TEST_F(SettingsFlow, AFailedRedeemShowsTheErrorBoxAndKeepsTheCode) {
    OpenGiftCode();
    Type("inputGiftCode", "WELCOME");
    // Set before the confirming tap, as that tap sends the request.
    Answer(kRedeem, 500, R"({"errorCode":1001,"errorMessage":"STRING_NOT_ENOUGH_RESOURCES"})");
    Tap("btnConfirm");
    Sleep(1500);
    EXPECT_NE(Tree().find("You do not have enough"), std::string::npos) << Tree();
    // The failure was provoked, so the errors it raised are taken here as expected.
    TakeErrors();
}

// Follows one choice through the stored profile, the labels already on screen and the text table
// after a restart.
TEST_F(SettingsFlow, TheChosenLanguageShowsAtOnceAndStaysAfterARestart) {
    OpenSettings();
    Tap("languageButton");
    ASSERT_TRUE(RunUntil([this] { return Shows("s_popupLanguage"); }));
    EXPECT_EQ(Tree().find("language36"), std::string::npos) << "Thai is not offered";
    EXPECT_EQ(Tree().find("language39"), std::string::npos)
        << "nor a language the text table has no text for";
    // A language that is offered must be found, which shows the list was drawn; without it the two
    // absences above would also hold for an empty popup.
    EXPECT_NE(Tree().find("language10"), std::string::npos);
    Tap("language14");
    Tap("confirmButton");
    Sleep(800);
    // The profile holds the number from the cell's name, and the settings under the popup show the
    // new label without being opened again.
    EXPECT_EQ(GameServices::Profile().CurrentLanguage, 14);
    Expect("languageButton", "Langue");
    Expect("lastLoginIdText", "10000001");
    Restart();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    // Asked of the localization manager after the restart, so the choice has to be both stored and
    // applied again.
    EXPECT_EQ(LocalizationManager::Instance().CurrentLanguage(), 14);
    EXPECT_EQ(LocalizationManager::Instance().GetString("STRING_TAB_HOME"), "Accueil")
        << "the downloaded table carries the second language";
}

// Log out ends at the start screen with its ways to sign in, and signs in again only when the
// player chose one; quitting in between changes nothing.
TEST_F(SettingsFlow, LogOutAsksFirstThenOffersTheWaysToSignInAgain) {
    OpenSettings();
    const std::string id = ServerManager::Instance().SaveData->id;
    Tap("switchAccountButton");
    Sleep(500);
    Tap("noButton0");
    Sleep(500);
    EXPECT_TRUE(Shows("s_setting")) << "cancelling changes nothing";
    Tap("switchAccountButton");
    Sleep(500);
    // Kept for comparing addresses only and never dereferenced, as the object may be gone after
    // the log-out.
    const RocketServer* before = RocketServer::Instance();
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    // Either no connection object exists or another one does; the one from before the log-out must
    // not be carried over.
    EXPECT_TRUE(RocketServer::Instance() == nullptr || RocketServer::Instance() != before);
    // Needs both the panel and the button for this device's account. It is polled again after the
    // restart below, so it reads the tree afresh on each call.
    const auto choices = [this] {
        const std::string tree = Tree();
        return tree.find("loginPopup") != std::string::npos &&
               tree.find("btnContinueDevice") != std::string::npos;
    };
    ASSERT_TRUE(RunUntil(choices)) << "the start screen offers the ways to sign in";
    for (const char* way : {"btnSendCode", "btnLoginGoogle", "btnLoginFacebook"}) {
        EXPECT_NE(Tree().find(way), std::string::npos) << way;
    }
    EXPECT_NE(Tree().find("You are logged out."), std::string::npos);
    // The sign-in of the first start may still be among the sent messages and would spoil the
    // count of zero.
    TakeSent();
    // Time enough for an unasked sign-in to go out, if there were one.
    RunFor(5000);
    EXPECT_EQ(SentWithin("/custom/sign-in-game"), 0u) << "nobody is signed in meanwhile";
    EXPECT_FALSE(PastStart());

    // The player quits and comes back: he is still logged out.
    Restart();
    ASSERT_TRUE(RunUntil(choices)) << "still logged out after a restart";
    Tap("btnContinueDevice");
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(ServerManager::Instance().SaveData->id, id) << "this device's own account";
    Restart();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); })) << "signed in, the next start goes on";
}

// The game closed while the log-out takes the game down ends the log-out with it: nothing
// failed, so nothing says so, and the next start finds the player logged out as he chose.
TEST_F(SettingsFlow, ALogOutTheGameClosesOnEndsQuietlyAndStaysLoggedOut) {
    OpenSettings();
    Tap("switchAccountButton");
    Sleep(500);
    Tap("yesButton0");
    // The teardown takes the screens down one a frame.
    RunFor(50);
    ASSERT_FALSE(Client().Scenes().IsLoaded("s_start")) << "the teardown is still under way";
    // Begins just before the close, so the lines checked are those of the interrupted log-out and
    // the start that follows.
    Engine::CaptureLog log;
    CloseAndStartAgain();
    // Lines below Warning are fine; a warning or anything higher would mean the cut-off log-out
    // was reported as a failure.
    for (const Engine::LogRecord& record : log.Records())
        EXPECT_LT(record.level, Engine::LogLevel::Warning) << record.message;
    ASSERT_TRUE(RunUntil([this] {
        const std::string tree = Tree();
        return tree.find("loginPopup") != std::string::npos &&
               tree.find("btnContinueDevice") != std::string::npos;
    })) << "the start screen offers the ways to sign in";
    // Clears the messages of the new start before listening for a sign-in nobody asked for.
    TakeSent();
    RunFor(5000);
    EXPECT_EQ(SentWithin("/custom/sign-in-game"), 0u) << "nobody is signed in meanwhile";
    EXPECT_FALSE(PastStart());
}

}  // namespace
}  // namespace Velkar::Testing
