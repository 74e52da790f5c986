// The notice of a banned account: its countdown, its modes, the pushed changes of the ban, and
// that it needs no screen of the game to show.
#include "core/state/game_data.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/overlay_message_box.h"
#include "social/ban/banned_user_manager.h"
#include "social/mail/inbox_manager.h"
#include "social/register.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Milliseconds, the unit that both TimeLeftText and the end time of a ban work in.
constexpr std::int64_t kHour = 3'600'000;

class BanNoticeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterSocial(layouts, scenes, nullptr);
        box = &OverlayMessageBox::Create(layouts, scenes);
        auto user = Engine::MakeRef<User>();
        // HandleMessage is given only the ban and no account, so this id is what a pushed notice
        // has to show.
        user->id = "100042";
        GameData::SetSave(user);
        Frame();
    }
    void TearDown() override {
        InboxManager::Drop();
        // The save is global state, so it is cleared here or the user would still be set for the
        // next test.
        GameData::Clear();
    }
    // Turns a time left into the absolute end on the server's clock that the record carries.
    // Permanent bans pass 0, since their notice shows a word in place of a countdown.
    BanLockUser Ban(EBanUserStatus status, std::int64_t left) {
        return {.isBan = true,
                .status = status,
                .timeEndBan = GameData::ServerUnixMsNow() + left,
                .reason = "Cheating"};
    }
    std::string Text(std::string_view label) { return Node(label).Get<Engine::Label>()->Text(); }
    OverlayMessageBox* box = nullptr;
};

TEST(BanTime, TheTimeLeftWritesItsWholeDaysBeforeTheClock) {
    EXPECT_EQ(PopupBanUser::TimeLeftText(90 * 60'000), "01:30:00");
    // 26 hours are one whole day and two hours. Days are never gathered into a larger unit, so 30
    // of them stay "30d", and a time already past is held at zero instead of turning negative.
    EXPECT_EQ(PopupBanUser::TimeLeftText(26 * kHour), "1d 02:00:00");
    EXPECT_EQ(PopupBanUser::TimeLeftText(30 * 24 * kHour), "30d 00:00:00");
    EXPECT_EQ(PopupBanUser::TimeLeftText(-5), "00:00:00");
}

TEST_F(BanNoticeTest, ARetryNoticeCountsDownAndHandsBackWhenRetried) {
    // The last argument asks for the retry form, with Retry and Close but no Confirm. The returned
    // task stays open until the player answers, so it is kept for Finish below.
    auto shown = box->ShowPopupBannedUser(Ban(EBanUserStatus::BANNED, 90 * 60'000), "100042", true);
    Frame(3);
    ASSERT_TRUE(box->isBannedUserPopupShown());
    EXPECT_EQ(Text("txt_account"), "Account ID: 100042");
    EXPECT_EQ(Text("txt_timeBan"), "01:30:00");
    EXPECT_EQ(Text("txt_reason"), "Cheating");
    EXPECT_EQ(Text("txt_contactSupport"), "Think this is a mistake? Contact our support team.");
    EXPECT_TRUE(Node("btn_Retry").ActiveSelf());
    EXPECT_TRUE(Node("btn_Close").ActiveSelf());
    EXPECT_FALSE(Node("btn_Confirm").ActiveSelf());
    EXPECT_TRUE(SceneManagerSupporter::Instance().DisableBackKeyStatus())
        << "the back key is blocked while the notice shows";
    // 2100 ms pass two whole seconds, which takes the clock from 01:30:00 to 01:29:58.
    loop.RunFor(2100);
    EXPECT_EQ(Text("txt_timeBan"), "01:29:58");
    Tap("btn_Retry");
    Finish(shown);
    EXPECT_FALSE(box->isBannedUserPopupShown());
    EXPECT_FALSE(SceneManagerSupporter::Instance().DisableBackKeyStatus()) << "and free again";
}

TEST_F(BanNoticeTest, PushesDuringPlayOpenOneNoticeAndALiftedBanClosesIt) {
    // The manager is never handed the box, so its notice must turn up on the one overlay box SetUp
    // made.
    BannedUserManager bans;
    bans.HandleMessage(Ban(EBanUserStatus::PERMANENTLY, 0));
    Frame(3);
    ASSERT_TRUE(box->isBannedUserPopupShown());
    EXPECT_EQ(Text("txt_timeBan"), "PERMANENTLY");
    EXPECT_TRUE(Node("btn_Confirm").ActiveSelf());
    EXPECT_FALSE(Node("btn_Retry").ActiveSelf());
    EXPECT_FALSE(Node("btn_Close").ActiveSelf());

    // A second ban takes the open notice; the account stays the same, and so does its id.
    bans.HandleMessage(Ban(EBanUserStatus::BANNED, 26 * kHour));
    Frame(2);
    EXPECT_EQ(Text("txt_timeBan"), "1d 02:00:00");
    EXPECT_EQ(Text("txt_account"), "Account ID: 100042");
    EXPECT_EQ(manager->CountStack(), 0) << "the notice is no screen of the stack";

    // A default record has isBan false, which is how a lifted ban arrives.
    BanLockUser lifted;
    bans.HandleMessage(lifted);
    Frame(4);
    EXPECT_FALSE(box->isBannedUserPopupShown());
    // Lifting keeps the record instead of dropping it, so code asking whether the account is
    // banned must read isBan; a non-null pointer alone does not mean a ban.
    ASSERT_NE(bans.GetBannedUserData(), nullptr);
    EXPECT_FALSE(bans.GetBannedUserData()->isBan);
}

// At sign-in no screen of the game exists yet: no screen manager and no back-key watcher.
class BanNoticeAtSignIn : public BanNoticeTest {
protected:
    // Leaves out the base SetUp, and with it the screen manager and the saved user, so the notice
    // has only the overlay box to rely on.
    void SetUp() override {
        box = &OverlayMessageBox::Create(layouts, scenes);
        Frame();
    }
    void TearDown() override {}
};

TEST_F(BanNoticeAtSignIn, ShowsAndAnswersBeforeAnyScreenExists) {
    // Guards the premise: with a screen manager present, the rest would pass without proving
    // anything about sign-in.
    ASSERT_EQ(SceneManager::TryInstance(), nullptr);
    // No user is saved here, so the account id can come only from this argument. A permanent ban
    // still offers Retry in this form.
    auto shown = box->ShowPopupBannedUser(Ban(EBanUserStatus::PERMANENTLY, 0), "100042", true);
    Frame(3);
    ASSERT_TRUE(box->isBannedUserPopupShown());
    EXPECT_EQ(Text("txt_account"), "Account ID: 100042");
    EXPECT_EQ(Text("txt_timeBan"), "PERMANENTLY");
    Tap("btn_Retry");
    Finish(shown);
    EXPECT_FALSE(box->isBannedUserPopupShown());
}

}  // namespace
}  // namespace Velkar::Testing
