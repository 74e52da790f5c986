// Account linking and switching played by taps against the sandbox, which mails nothing and
// keeps the passcode it would have sent.
#include <gtest/gtest.h>

#include <regex>

#include "app/game.h"
#include "app/platform_services.h"
#include "boot/account/account_flows.h"
#include "boot/account/popup_fill_account.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "net/request/server_manager.h"
#include "platform/services/analytics.h"
#include "records/core/user.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

// Plays account linking and switching as a player would: it taps and types on the client, then
// checks the screen, the requests sent and the save. The passcodes are read from the sandbox's
// state, where the mail would have taken them. AccountFlow holds the shared steps: it leads from
// the start to the link screen, finds nodes on the top screen and counts requests. Waits follow
// the taps, since answers and screen changes take time. Tests that need a second account create it
// on the server before the client starts. The rules that need no client are checked first, by
// plain calls.
constexpr std::string_view kEmail = "mira@drumvale.example";

TEST(AccountRules, PasscodeBoxesAndLinkAnswers) {
    using Boxes = std::array<std::string, 6>;
    EXPECT_EQ(AccountRules::PasscodeDigits("48"), (Boxes{"4", "8", "", "", "", ""}));
    EXPECT_EQ(AccountRules::PasscodeDigits("123456"), (Boxes{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(AccountRules::PasscodeDigits("1234567"), Boxes{}) << "a seventh empties all";
    // The length decides: five and seven characters fail, and six pass even with letters among
    // them, as in a1b2c3.
    EXPECT_FALSE(AccountRules::IsPasscodeValid("12345"));
    EXPECT_FALSE(AccountRules::IsPasscodeValid("1234567"));
    EXPECT_TRUE(AccountRules::IsPasscodeValid("a1b2c3"));
    // One row pairs a link result and the kind of account with the text key expected for them. The
    // kind matters for ALREADY_LINK, where each of the three kinds has its own key.
    struct Case {
        EAccountLinkStatus status;
        AccountType kind;
        std::string_view message;
    };
    const Case cases[] = {
        {EAccountLinkStatus::ALREADY_LINK, AccountType::DRUMVALE,
         "STRING_ACCOUNT_ALREADY_LINK_DEFAULT"},
        {EAccountLinkStatus::ALREADY_LINK, AccountType::GG, "STRING_ACCOUNT_GG_ALREADY_LINK"},
        {EAccountLinkStatus::ALREADY_LINK, AccountType::FB, "STRING_ACCOUNT_FB_ALREADY_LINK"},
        {EAccountLinkStatus::SUCCESS, AccountType::FB, "STRING_LINK_SUCCESSS"},
        // The expired passcode has a text of its own instead of a blank box.
        {EAccountLinkStatus::EXPIRED_PASSCODE, AccountType::DRUMVALE,
         "STRING_ACCOUNT_EXPIRED_PASSCODE"},
    };
    for (const Case& c : cases) EXPECT_EQ(AccountRules::LinkMessage(c.status, c.kind), c.message);
}

// Each test gets its own fixture object, so booted starts as false every time.
class AccountFlow : public FlowFixture {
protected:
    // Taps its way from the start to the link screen through profile and settings, waiting for
    // each screen before tapping on it. A failed ASSERT leaves only this helper and not the test
    // that called it.
    void OpenAccount() {
        // A test that has already chosen a save and prepared the server sets booted itself, and
        // then the save is not chosen a second time here.
        if (!booted) UseSave("veteran");
        booted = true;
        Start();
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
        Sleep(500);
        Tap("avatarButton");  // the profile leads to the settings
        ASSERT_TRUE(RunUntil([] { return Shown("s_profile"); }));
        Tap("settingButton");
        ASSERT_TRUE(RunUntil([] { return Shown("s_setting"); }));
        Tap("btnLinkAccount");
        ASSERT_TRUE(RunUntil([] { return Shown("s_popupLinkAccount"); }));
    }
    // Looks the e-mail up among the sandbox's passcodes and returns an empty string when none was
    // sent to it. Call it again after a resend, since a string read earlier does not follow the
    // change.
    std::string MailedPasscode(std::string_view email) {
        const auto& codes = Server().GetState().Global("passcodes");
        const auto* sent = codes.if_contains(email);
        return sent ? Sandbox::TextOf(sent->as_object(), "code") : std::string();
    }
    // Searches only the screen on top, so a node of the same name on a covered screen is not
    // found. The result may be null.
    static std::shared_ptr<Engine::Node> OnTop(std::string_view node) {
        return SceneManager::Instance().Top()->GetNode()->FindDeep(node);
    }
    // Asks for the state in the hierarchy, so a node that is active itself but sits under a hidden
    // parent does not count as visible.
    bool Visible(std::string_view node) {
        const auto found = OnTop(node);
        return found && found->ActiveInHierarchy();
    }
    bool booted = false;
    // Counts the messages whose address contains the path. It is a plain substring test, so
    // "/account/passcode" also counts "/anonymous/account/passcode". Tests call TakeSent()
    // beforehand to leave earlier traffic out of the count.
    int Sent(std::string_view path) {
        int count = 0;
        for (const auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
};

// Goes through the refusals before the success: a bad address, a passcode that is too short, then
// a wrong one. Each has to leave the player at the same step, because the next part types into the
// same fields.
TEST_F(AccountFlow, AnEmailIsLinkedByItsMailedPasscode) {
    OpenAccount();
    Tap("buttonSignUpClick");
    ASSERT_TRUE(RunUntil([] { return Shown("s_enterEmail"); }));
    // The e-mail screen is a full-screen view: the account screen waits hidden below it.
    EXPECT_FALSE(
        SceneManager::Instance().Find("s_popupLinkAccount")->GetNode()->ActiveInHierarchy());
    // Empties the list of messages, so that the count below covers only what the bad address
    // causes.
    TakeSent();
    Type("inputEmail", "not-an-address");
    Tap("btnSendCode");
    Sleep(300);
    EXPECT_EQ(Sent("/account/passcode"), 0) << "a bad address never reaches the server";

    Type("inputEmail", kEmail);
    Tap("btnSendCode");
    Sleep(500);
    const std::string passcode = MailedPasscode(kEmail);
    ASSERT_EQ(passcode.size(), 6u);
    Expect("txtPassCodeHaveBeenSent",
           "A passcode has been sent to mira@drumvale.example. Enter it below.");
    Type("inputPassCode", "12345");
    // The boxes count from 0, so the fifth character of "12345" lands in txtNumber4 and txtNumber5
    // has nothing to show.
    Expect("txtNumber4", "5");
    Tap("btnSubMit");
    Sleep(300);
    EXPECT_EQ(Sent("/account/link"), 0) << "five characters are not a passcode";

    // The wrong code must never equal the real one by chance: it is "000000" unless that is the
    // code mailed, and then "111111". Both have six characters, so they pass the length rule and
    // reach the server.
    Type("inputPassCode", passcode == "000000" ? "111111" : "000000");
    Tap("btnSubMit");
    Sleep(500);
    Expect("messageText0", "The passcode is wrong.");
    Tap("yesButton0");
    Sleep(300);
    // The refused code is taken away, and a new one may be asked for from this step.
    Expect("txtNumber0", "");
    Expect("txtNumber5", "");
    TakeSent();
    Tap("btnResendCode");
    Sleep(500);
    EXPECT_EQ(Sent("/account/passcode"), 1) << "the code is sent again";
    EXPECT_EQ(ShownToast(), "A new passcode has been sent.") << "the step says so";
    EXPECT_TRUE(Visible("btnSubMit")) << "still at the passcode step";
    // The passcode is read again from the sandbox, as the resend may have replaced the one kept
    // above.
    Type("inputPassCode", MailedPasscode(kEmail));
    Tap("btnSubMit");
    Sleep(800);
    Expect("messageText0", "Your account is linked.");
    Tap("yesButton0");
    Sleep(500);
    EXPECT_TRUE(Shown("s_popupLinkAccount")) << "the e-mail screen closed";
    Expect("txtAccountInfor", std::string(kEmail));
    const auto& links = ServerManager::Instance().SaveData->accountLogin;
    // Both pointers are checked by an ASSERT because the next line reads through them.
    ASSERT_TRUE(links && links->drumvalePass);
    EXPECT_EQ(links->drumvalePass->email.value_or(""), kEmail);
}

TEST_F(AccountFlow, GoogleLinksOnceAndItsButtonTurnsConnected) {
    OpenAccount();
    Tap("googlePlayButton");
    Sleep(1500);
    Expect("messageText0", "Your account is linked.");
    // A screen above that brought the menu's header back leaves the link screen bare again
    // once it is on top.
    OverlayMenu::Instance().ChangeShowSetting(OverlayMenu::OverlayShowSetting::Top);
    // Closing the message puts the link screen back on top, and that moment has to hide the header
    // again.
    Tap("yesButton0");
    Sleep(500);
    Expect("txtGoogle", "Connected");
    EXPECT_FALSE(OverlayMenu::Instance().GetNode()->FindDeep("topRoot")->ActiveSelf());
    // The lookup searches the top screen, so it has to come after the message box has closed.
    const auto button = OnTop("googlePlayButton");
    EXPECT_FALSE(button->Get<Engine::Button>()->Interactable());
    EXPECT_TRUE(ServerManager::Instance().SaveData->accountLogin->googleId.has_value());
}

TEST_F(AccountFlow, SwitchingByEmailRestartsIntoTheOtherAccount) {
    // Another player's account, its e-mail linked long ago.
    UseSave("veteran");
    // Tells OpenAccount that the save is already chosen, since the other account is added to the
    // server before the client starts.
    booted = true;
    auto& state = Server().GetState();
    // Kept by reference: the name and the e-mail link written below go into the server's own
    // account, and its ids are compared after the switch.
    auto& other = state.CreateAccount("other-device", Server().StartingSave("fresh"));
    other.save["name"] = "Other";
    other.save["accountLogin"] = boost::json::object{
        {"drumvalePass", boost::json::object{{"email", "other@drumvale.example"}}}};
    OpenAccount();
    Tap("changeAccountButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_enterEmail"); }));
    EXPECT_TRUE(Visible("loginWithFacebook")) << "the switch mode offers Facebook";
    Type("inputEmail", "other@drumvale.example");
    Tap("btnSendCode");
    Sleep(500);
    Type("inputPassCode", MailedPasscode("other@drumvale.example"));
    Tap("btnSubMit");
    // The start screen has to load first. PastStart was already true for the old account, so
    // waiting for it alone could succeed before the restart.
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(ServerManager::Instance().SaveData->id, other.id);
    EXPECT_EQ(ServerManager::Instance().GetAccountID(), other.accountId);
    // The moments of leaving the old account and of the new one's log-ins are dates, in UTC.
    auto* analytics =
        dynamic_cast<Platform::SandboxAnalytics*>(Client().Services().analytics.get());
    // The cast gives null for any other analytics service, and the test has to stop there because
    // the properties are read through the pointer.
    ASSERT_NE(analytics, nullptr);
    // Two digits, two digits and four digits with slashes, then the time, as in 01/02/2030
    // 03:04:05. Only the form is checked, not whether the values make a real date.
    const std::string moment = R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)";
    const auto& properties = analytics->UserProperties();
    for (const char* key : {"log_out", "first_login", "last_login"}) {
        ASSERT_TRUE(properties.contains(key)) << key;
        EXPECT_TRUE(std::regex_match(properties.at(key), std::regex(moment)))
            << key << ": " << properties.at(key);
    }
    // The daily log-ins are one text: a bracketed list of quoted moments, with commas between them
    // and no spaces. At least one moment is required, so "[]" fails.
    EXPECT_TRUE(
        std::regex_match(properties.at("daily_login"), std::regex("\\[(\"" + moment + "\",?)+\\]")))
        << properties.at("daily_login");
}

// After a log-out the start screen's panel signs in to another account by its passcode; a
// refused code is taken away and a new one can be asked for from the passcode step.
TEST_F(AccountFlow, TheStartPanelTakesARefusedPasscodeAwayAndSendsItAgain) {
    constexpr std::string_view kOther = "other@drumvale.example";
    UseSave("veteran");
    // The second account has to exist, with its e-mail linked, before the log-out, because the
    // start panel signs in to it by that e-mail.
    auto& other = Server().GetState().CreateAccount("other-device", Server().StartingSave("fresh"));
    other.save["name"] = "Other";
    other.save["accountLogin"] =
        boost::json::object{{"drumvalePass", boost::json::object{{"email", kOther}}}};
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    Sleep(500);
    Tap("avatarButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_profile"); }));
    Tap("settingButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_setting"); }));
    Tap("switchAccountButton");
    Sleep(500);
    Tap("yesButton0");
    // The panel is recognised by the name of one of its buttons in the node tree, not by a screen
    // name as in the steps before.
    ASSERT_TRUE(RunUntil([this] { return Tree().find("btnContinueDevice") != std::string::npos; }));

    Type("inputEmail", kOther);
    Tap("btnSendCode");
    Sleep(500);
    Expect("txtPassCodeHaveBeenSent",
           "A passcode has been sent to other@drumvale.example. Enter it below.");
    const std::string first = MailedPasscode(kOther);
    ASSERT_EQ(first.size(), 6u);
    const std::string wrong = first == "000000" ? "111111" : "000000";
    Type("inputPassCode", wrong);
    Expect("txtNumber5", "0");
    Tap("btnSubmit");
    // The refusal appears in the overlay's message box here, while the e-mail screen shows its own
    // as a popup with messageText0.
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    Expect("bodyText", "The passcode is wrong.");
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return !OverlayMessageBox::Instance().IsShowingBox(); }));
    // The first and the last box stand for the row. The input field must be empty too, or the
    // refused code would still be there to submit.
    for (const char* box : {"txtNumber0", "txtNumber5", "inputPassCode"}) Expect(box, "");

    TakeSent();
    Tap("btnResendCode");
    Sleep(500);
    // Nobody is signed in at this panel, so the request goes to the anonymous path and not to the
    // one used for linking.
    EXPECT_EQ(Sent("/anonymous/account/passcode"), 1) << "the code is sent again";
    EXPECT_EQ(ShownToast(), "A new passcode has been sent.") << "the panel says so";
    Expect("txtPassCodeHaveBeenSent",
           "A passcode has been sent to other@drumvale.example. Enter it below.");
    Type("inputPassCode", MailedPasscode(kOther));
    Tap("btnSubmit");
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_EQ(ServerManager::Instance().SaveData->id, other.id) << "signed in to the other one";
}

TEST_F(AccountFlow, TheEmailFormHandsBackATypedPassOrNothing) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    using Fill = PopupFillAccountScene;
    // Opens the form and returns its pending answer, which completes only when the form closes.
    // Both halves of the test use it.
    const auto open = [] {
        auto data = std::make_shared<Fill::FillAcountData>();
        data->title = "STRING_LINK_EMAIL";
        return SceneManager::Instance().PopupWithReturnedData(std::string(Fill::kScene), data);
    };
    auto answer = open();
    ASSERT_TRUE(RunUntil([] { return Shown(Fill::kScene); }));
    Expect("txtTitle", "Link an e-mail");
    // A bad address, then an empty passcode: each is refused by the error box.
    struct Refusal {
        std::string_view email;
        std::string_view body;
    };
    // The order matters: the second round leaves a valid e-mail in its field, so only the passcode
    // is missing afterwards.
    for (const Refusal refusal : {Refusal{"mira@x.io", "This e-mail address is not valid."},
                                  Refusal{kEmail, "Enter the passcode first."}}) {
        Type("txtEmail", refusal.email);
        Tap("btnLink");
        ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
        Expect("bodyText", refusal.body);
        Tap("confirmButton");
        ASSERT_TRUE(RunUntil([] { return !OverlayMessageBox::Instance().IsShowingBox(); }));
        // A refusal must not complete the answer, since the caller would then go on without a
        // passcode.
        EXPECT_FALSE(answer.IsDone()) << refusal.email;
    }
    Type("txtPasscode", "482913");
    Tap("btnLink");
    ASSERT_TRUE(RunUntil([&answer] { return answer.IsDone(); }));
    const auto typed = std::dynamic_pointer_cast<Fill::FillAcountReturnedData>(answer.Result());
    EXPECT_EQ(typed->Result, Fill::kTyped);
    EXPECT_EQ(typed->pass->email, std::string(kEmail));
    EXPECT_EQ(typed->pass->passcode, "482913");

    auto closed = open();
    ASSERT_TRUE(RunUntil([] { return Shown(Fill::kScene); }));
    // A form opened again starts empty, although the first one was closed with an e-mail typed in.
    Expect("txtEmail", "");
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([&closed] { return closed.IsDone(); }));
    const auto none = std::dynamic_pointer_cast<Fill::FillAcountReturnedData>(closed.Result());
    EXPECT_EQ(none->Result, Fill::kClosed);
    // Closing the form still gives the caller a result object, but one without a pass, so callers
    // have to look at Result before they read it.
    EXPECT_FALSE(none->pass);
}

}  // namespace
}  // namespace Velkar::Testing
