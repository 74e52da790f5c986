// The mailbox popup and one mail, played by taps on a mailbox the service holds.
#include <fmt/format.h>

#include "boot/settings/popup_community.h"
#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/task/wait.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "social/mail/inbox_manager.h"
#include "social/mail/popup_mail_item.h"
#include "social/mail/popup_mailbox.h"
#include "social/register.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/started_analytics.h"
#include "widgets/register.h"

namespace Velkar::Testing {
namespace {

// Milliseconds in a day, matching the server clock the letters are dated with: an age of 2 puts
// createdAt 172,800,000 ms before now.
constexpr std::int64_t kDay = 86'400'000;

// Letters are first collected with Put in the fixture's own box. Nothing reaches InboxManager
// until Open hands that box over, so a test prepares its letters, links included, before opening
// the popup.
class MailboxScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterWidgets(layouts, scenes, nullptr);
        RegisterSocial(layouts, scenes, nullptr);
        // A letter's link buttons are the settings' own.
        layouts.RegisterController<HyperLinkButton>("HyperLinkButton");
        // The save is a bare user with an id, enough for the mailbox to have an owner.
        auto user = Engine::MakeRef<User>();
        user->id = "7";
        GameData::SetSave(user);
    }
    void TearDown() override {
        // InboxManager and GameData are reached through static calls, so the letters and the save
        // of one test would otherwise still be there for the next.
        InboxManager::Drop();
        GameData::Clear();
    }
    // The id is copied while type and rewards are moved, because the title and the box key still
    // need it.
    void Put(std::string id, std::string type, std::string rewards, MailItemStatus status,
             int age) {
        auto mail = Engine::MakeRef<MailItem>();
        mail->mailId = id;
        mail->type = std::move(type);
        mail->title = "Letter " + id;
        mail->rewardsId = std::move(rewards);
        mail->status = status;
        mail->createdAt = GameData::ServerUnixMsNow() - age * kDay;
        // The expiry counts from now and not from createdAt, so a letter of any age has five days
        // left and no test here meets an expired one.
        mail->expireTime = GameData::ServerUnixMsNow() + 5 * kDay;
        box->items.Set(id, mail);
    }
    // The mailbox is received before the popup opens, so its first list is already built from
    // these letters. The popup is then found by climbing from a node inside it, and the returned
    // reference is good only while the popup stays open.
    PopupMailbox& Open() {
        InboxManager::ReceiveMailbox(box);
        auto open = manager->Popup(std::string(PopupMailbox::kScene), nullptr);
        Finish(open);
        Frame(2);
        return *scenes.FindDeep("listToggle")->GetInParent<PopupMailbox>();
    }
    // Dereferences the letter found, so ask only for ids the inbox still holds, not for one that
    // was deleted.
    MailItemStatus Status(const std::string& id) { return InboxManager::GetMail(id)->status; }

    Engine::Ref<Mailbox> box = Engine::MakeRef<Mailbox>();
    StartedAnalytics analytics{loop};
};

TEST_F(MailboxScreenTest, TheInboxClaimsAllAndDeletesWhatIsFinished) {
    // The five letters cover the cases that matter: a reward unread, a reward already read, a read
    // letter without reward, an unread one without reward, and a guild letter with a reward.
    Put("gift", "System", "CUR2-100", MailItemStatus::unread, 1);
    Put("bonus", "EndArenaSeason", "CUR2-50;CUR1-10", MailItemStatus::read, 2);
    Put("note", "PatchNotes", "", MailItemStatus::read, 3);
    Put("fresh", "Others", "", MailItemStatus::unread, 4);
    Put("guild", "Guild", "CUR9-5", MailItemStatus::unread, 1);
    PopupMailbox& mailbox = Open();
    // System, EndArenaSeason, PatchNotes and Others all fall under this one tab, which gives the
    // four cells below.
    EXPECT_EQ(mailbox.CurrentType(), "Others");
    EXPECT_EQ(mailbox.ShownCells(), 4u) << "guild mail has its own tab";
    EXPECT_TRUE(Node("claimAllButton").ActiveSelf());
    EXPECT_TRUE(Node("deleteAllButton").ActiveSelf());

    Tap("claimAllButton");
    EXPECT_EQ(Status("gift"), MailItemStatus::claimed);
    // Having been read before does not keep a reward from the bulk claim.
    EXPECT_EQ(Status("bonus"), MailItemStatus::claimed);
    EXPECT_EQ(Status("guild"), MailItemStatus::unread) << "only the listed mails";
    // The guild reward is still waiting, but the button looks only at the tab being shown.
    EXPECT_FALSE(Node("claimAllButton").ActiveSelf());
    Frame(3);
    EXPECT_EQ(manager->Top()->SceneName(), "s_popupReward") << "the summed rewards are shown";
    Back();
    Frame(3);

    // Delete asks first; unread mail stays.
    Tap("deleteAllButton");
    Frame(3);
    Tap("yesButton0");
    Frame(3);
    // Of the four letters, the two claimed ones and the read note without reward are finished and
    // go; only the unread one is left.
    EXPECT_EQ(mailbox.ShownCells(), 1u);
    EXPECT_FALSE(InboxManager::GetMails(10).empty());
    EXPECT_EQ(InboxManager::GetMails("Others")->front()->mailId, "fresh");
}

TEST_F(MailboxScreenTest, GuildMailIsClaimedOneByOneThroughItsLetter) {
    Put("guild", "Guild", "CUR9-5", MailItemStatus::unread, 1);
    PopupMailbox& mailbox = Open();
    // The tab is switched by calling the toggle's handler; index 0 is the guild tab, as
    // CurrentType confirms.
    mailbox.OnToggleChange(0, true);
    Frame(2);
    EXPECT_EQ(mailbox.CurrentType(), "Guild");
    EXPECT_EQ(mailbox.ShownCells(), 1u);
    EXPECT_FALSE(Node("claimAllButton").ActiveSelf()) << "no bulk claim on the guild tab";
    mailbox.OnMailItemClicked("guild");
    Frame(4);
    // Opening stops at read: the reward stays unclaimed until the letter's own button is tapped.
    EXPECT_EQ(Status("guild"), MailItemStatus::read) << "opening reads it";
    Tap("claimButton");
    Frame(3);
    EXPECT_EQ(Status("guild"), MailItemStatus::claimed);
    EXPECT_EQ(InboxManager::PendingCount(), 2u) << "the read and the claim wait for one sync";
}

TEST_F(MailboxScreenTest, AnEmptyTabShowsItsEmptyStateAndNoBulkButtons) {
    // No Put comes first, so the popup gets a mailbox that has arrived but holds no letters.
    PopupMailbox& mailbox = Open();
    EXPECT_EQ(mailbox.ShownCells(), 0u);
    EXPECT_TRUE(Node("empty_prefab").ActiveSelf());
    EXPECT_FALSE(Node("claimAllButton").ActiveSelf());
    EXPECT_FALSE(Node("deleteAllButton").ActiveSelf());
}

TEST_F(MailboxScreenTest, ALettersLinksNameTheirCommunityPlatformOrOpenAsAddresses) {
    std::string artifacts;
    // A comma goes before each row but the first, so the text fits between the brackets of the
    // JSON array below.
    for (int i = 1; i <= 7; ++i)
        artifacts += fmt::format("{}{{\"artifactId\": \"ART{}\"}}", i > 1 ? "," : "", i);
    GameData::SetConfig(ConfigParser::DeserializeConfigAll(
        fmt::format(R"({{"ArtifactConfig": [{}], "HyperLink": [{{"platform": "discord", )"
                    R"("link": "https://chat.example/drumvale"}}]}})",
                    artifacts)));
    Put("note", "PatchNotes", "", MailItemStatus::unread, 1);
    // One link of each kind: a platform with a HyperLink row, an empty entry, and a full address
    // without a row.
    box->items.At("note")->showLinks = {"discord", "", "https://news.example/2.20"};
    Open().OnMailItemClicked("note");
    Frame(4);
    ASSERT_EQ(manager->Top()->SceneName(), PopupMailItem::kScene);
    // One button per link that is not empty, in the letter's order.
    std::vector<HyperLinkButton*> shown;
    // Hidden children and those without the controller are passed over, so only the buttons a
    // player can see are counted.
    for (const auto& child : Node("hyperLinkContainer").Children()) {
        auto button = child->Get<HyperLinkButton>();
        if (button && child->ActiveSelf()) shown.push_back(button.get());
    }
    ASSERT_EQ(shown.size(), 2u);
    const auto label = [](HyperLinkButton* button) {
        return button->GetNode()->FindDeep("localText")->Get<Engine::Label>()->Text();
    };
    // A platform link keeps its key and finds its address through the configuration, while an
    // address without a row serves as its own key and gets the general label.
    EXPECT_EQ(shown[0]->CurrentFlatform(), "discord");
    EXPECT_EQ(label(shown[0]), "Join our chat");
    EXPECT_EQ(PopupCommunity::LinkOf(shown[0]->CurrentFlatform()), "https://chat.example/drumvale");
    EXPECT_EQ(shown[1]->CurrentFlatform(), "https://news.example/2.20");
    EXPECT_EQ(label(shown[1]), "Open link");
}

// Runs without the fixture, as no popup or configuration takes part. Each address has a scheme
// other than http or https, and false is the refusal.
TEST(MailLinks, OnlyWebAddressesLeaveTheGame) {
    EXPECT_FALSE(OpenMailLink("file:///etc/passwd"));
    EXPECT_FALSE(OpenMailLink("intent://settings"));
    EXPECT_FALSE(OpenMailLink("javascript:alert(1)"));
}

}  // namespace
}  // namespace Velkar::Testing
