// The notice of a banned account: its countdown, its modes and the pushed changes of the ban.
#include "core/state/game_data.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "social/ban/popup_ban_user.h"
#include "social/mail/inbox_manager.h"
#include "social/register.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::int64_t kHour = 3'600'000;

class BanNoticeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterSocial(layouts, scenes, nullptr);
        auto user = Engine::MakeRef<User>();
        user->id = "100042";
        GameData::SetSave(user);
    }
    void TearDown() override {
        InboxManager::Drop();
        GameData::Clear();
    }
    BanLockUser Ban(EBanUserStatus status, std::int64_t left) {
        return {.isBan = true,
                .status = status,
                .timeEndBan = GameData::ServerUnixMsNow() + left,
                .reason = "Cheating"};
    }
    std::string Text(std::string_view label) { return Node(label).Get<Engine::Label>()->Text(); }
};

TEST(BanTime, TheTimeLeftWritesItsWholeDaysBeforeTheClock) {
    EXPECT_EQ(PopupBanUser::TimeLeftText(90 * 60'000), "01:30:00");
    EXPECT_EQ(PopupBanUser::TimeLeftText(26 * kHour), "1d 02:00:00");
    EXPECT_EQ(PopupBanUser::TimeLeftText(30 * 24 * kHour), "30d 00:00:00");
    EXPECT_EQ(PopupBanUser::TimeLeftText(-5), "00:00:00");
}

TEST_F(BanNoticeTest, ARetryNoticeCountsDownAndHandsBackWhenRetried) {
    auto shown = ShowPopupBannedUser(Ban(EBanUserStatus::BANNED, 90 * 60'000), "100042", true);
    Frame(3);
    ASSERT_TRUE(IsBannedUserPopupShown());
    EXPECT_EQ(Text("txt_account"), "Account ID: 100042");
    EXPECT_EQ(Text("txt_timeBan"), "01:30:00");
    EXPECT_EQ(Text("txt_reason"), "Cheating");
    EXPECT_TRUE(Node("btn_Retry").ActiveSelf());
    EXPECT_TRUE(Node("btn_Close").ActiveSelf());
    EXPECT_FALSE(Node("btn_Confirm").ActiveSelf());
    EXPECT_FALSE(Back()) << "the back key does nothing while the notice shows";
    loop.RunFor(2100);
    EXPECT_EQ(Text("txt_timeBan"), "01:29:58");
    Tap("btn_Retry");
    Finish(shown);
    EXPECT_FALSE(IsBannedUserPopupShown());
}

TEST_F(BanNoticeTest, PushesDuringPlayOpenOneNoticeAndALiftedBanClosesIt) {
    BannedUserManager bans;
    bans.HandleMessage(Ban(EBanUserStatus::PERMANENTLY, 0));
    Frame(3);
    ASSERT_TRUE(IsBannedUserPopupShown());
    EXPECT_EQ(Text("txt_timeBan"), "PERMANENTLY");
    EXPECT_TRUE(Node("btn_Confirm").ActiveSelf());
    EXPECT_FALSE(Node("btn_Retry").ActiveSelf());

    // A second ban takes the open notice; the account stays the same, and so does its id.
    bans.HandleMessage(Ban(EBanUserStatus::BANNED, 26 * kHour));
    Frame(2);
    EXPECT_EQ(Text("txt_timeBan"), "1d 02:00:00");
    EXPECT_EQ(Text("txt_account"), "Account ID: 100042");
    EXPECT_EQ(manager->CountStack(), 1) << "one notice";

    BanLockUser lifted;
    bans.HandleMessage(lifted);
    Frame(4);
    EXPECT_FALSE(IsBannedUserPopupShown());
    ASSERT_NE(bans.GetBannedUserData(), nullptr);
    EXPECT_FALSE(bans.GetBannedUserData()->isBan);
}

}  // namespace
}  // namespace Velkar::Testing
