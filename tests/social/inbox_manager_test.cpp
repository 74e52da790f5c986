// The mail service: loads, batched syncs on their timers, lists, badges and account changes.
#include <fmt/format.h>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "social/mail/inbox_manager.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// Runs the mail service against canned HTTP answers and a loop whose time the tests advance
// themselves. A test queues the answer first, then triggers the service, then runs the loop far
// enough for the request to go out and its answer to be applied. Loads are seen as GET requests
// and syncs of player actions as POST requests, so the request log shows when a batch left and
// what it carried. The fixture's config, signed-in user and service are shared state, set up
// before each test and dropped after it.
constexpr std::int64_t kDay = 86'400'000;

class InboxTest : public NetFixture {
protected:
    // Builds a config with artifacts ART1 to ART7, putting a comma before each entry but the
    // first. Config, user and token are in place before the mail service is created.
    void SetUp() override {
        std::string artifacts;
        for (int i = 1; i <= 7; ++i) {
            artifacts += fmt::format("{}{{\"artifactId\": \"ART{}\"}}", i > 1 ? "," : "", i);
        }
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(
            fmt::format(R"({{"ArtifactConfig": [{}]}})", artifacts)));
        SignIn("1");
        service->SetAuthorizationToken("session-token");
        InboxManager::Create(scenes);
    }
    void TearDown() override {
        InboxManager::Drop();
        GameData::Clear();
    }
    void SignIn(std::string id) {
        auto user = Engine::MakeRef<User>();
        user->id = std::move(id);
        GameData::SetSave(user);
    }
    Engine::SceneLoader scenes{loop};
    std::int64_t Now() const { return GameData::ServerUnixMsNow(); }
    // One mail of the answer; `age` days old, expiring in `life` days.
    std::string Mail(std::string_view id, std::string_view type, std::string_view rewards,
                     std::string_view status = "unread", int age = 1, int life = 10) {
        // The result is a keyed entry, not a whole JSON document, so it has to go through Box.
        // Times are relative to the current server time: a life of -1 gives a mail that expired a
        // day ago. Doubled braces come out of fmt as single ones.
        return fmt::format(
            R"("{0}": {{"mailId": "{0}", "title": "Hello", "type": "{1}", "rewardsId": "{2}",
                       "status": "{3}", "createdAt": {4}, "expireTime": {5}}})",
            id, type, rewards, status, Now() - age * kDay, Now() + life * kDay);
    }
    // With no mails this yields an empty items object, which is still a valid answer.
    std::string Box(const std::vector<std::string>& mails) {
        std::string joined;
        for (const auto& mail : mails) joined += (joined.empty() ? "" : ",") + mail;
        return fmt::format(R"({{"mailbox": {{"items": {{{}}}}}}})", joined);
    }
    // Activates the service and answers its first load with `mails`.
    void Load(const std::vector<std::string>& mails) {
        // The answer is queued before activation because activation itself starts the load.
        http.Answer(200, Box(mails));
        InboxManager::SetActive(true);
        loop.RunFor(100);
        // Exactly one request may have been sent so far, so this helper must be the first traffic
        // of a test.
        ASSERT_EQ(http.sent.size(), 1u);
        EXPECT_EQ(http.sent[0].method, "GET");
    }
    // The count runs from the start of the test, so later checks compare with a growing total.
    size_t Posts() const {
        return std::count_if(http.sent.begin(), http.sent.end(),
                             [](const auto& request) { return request.method == "POST"; });
    }
};

TEST_F(InboxTest, ActionsOfABurstGoOutInOneRequestWhenTheLastTimerRuns) {
    Load({Mail("a", "System", ""), Mail("b", "System", "CUR2-100")});
    // The load leaves the forced sync for the next due time; it goes out with nothing pending.
    http.Answer(200, Box({Mail("a", "System", ""), Mail("b", "System", "CUR2-100")}));
    InboxManager::ForceLoad();
    loop.RunFor(100);
    ASSERT_EQ(Posts(), 1u);

    // The read alone would wait longer than the 3 seconds that pass here. The claim at 3,000 ms
    // pulls the batch to 4,000 ms: nothing has left at 3,900, and it is out at 4,100.
    InboxManager::ReadMail("a");
    loop.RunFor(3000);
    const auto rewards = InboxManager::ClaimMail("b");
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->Get("CUR2", 0), 100);
    http.Answer(200,
                Box({Mail("a", "System", "", "read"), Mail("b", "System", "CUR2-100", "claimed")}));
    loop.RunFor(900);
    EXPECT_EQ(Posts(), 1u) << "the claim moved the batch to one second after it";
    loop.RunFor(200);
    ASSERT_EQ(Posts(), 2u);
    const std::string body = http.sent.back().body;
    EXPECT_NE(body.find(R"("readItemIds":["a"])"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("claimeditemIds":["b"])"), std::string::npos) << body;
    // Runs past the time at which the read alone would have been due, to show that its old timer
    // sends no second request.
    loop.RunFor(10'000);
    EXPECT_EQ(Posts(), 2u);

    // A read after a claim postpones both to ten seconds after the read.
    http.Answer(200,
                Box({Mail("a", "System", "", "read"), Mail("b", "System", "CUR2-100", "claimed")}));
    // The first deletion is sent within 1,100 ms. The refused claim and the repeated deletion at
    // 500 ms do not restart the timer; a restart would move the request to about 1,500 ms and fail
    // the last check.
    InboxManager::DeteleMail("a");
    loop.RunFor(500);
    EXPECT_EQ(InboxManager::ClaimMail("b"), std::nullopt) << "claimed already";
    InboxManager::DeteleMail("a");
    EXPECT_EQ(InboxManager::PendingCount(), 1u) << "a second deletion queues nothing";
    loop.RunFor(600);
    EXPECT_EQ(Posts(), 3u);
}

TEST_F(InboxTest, ListsShowTheNewestLiveMailsAndFiltersKeepTheirInput) {
    std::vector<std::string> mails;
    // Mail m0 is the newest and m34 the oldest, at 34 days. All of them are still live, since
    // expiry counts from now and not from creation.
    for (int i = 0; i < 35; ++i)
        mails.push_back(Mail(fmt::format("m{}", i), "System", "", "unread", i));
    mails.push_back(Mail("old", "System", "CUR1-5", "unread", 1, -1));
    mails.push_back(Mail("guild", "Guild", "CUR9-10", "read"));
    mails.push_back(Mail("news", "Community", ""));
    Load(mails);
    const auto all = InboxManager::GetMails(100);
    // 35 numbered mails plus the guild and community ones make 37.
    EXPECT_EQ(all.size(), 37u) << "the expired mail is never listed";
    const auto shown = InboxManager::GetMails("Others");
    ASSERT_TRUE(shown);
    // The cut to 30 comes before the filter by tab. The guild and community mails are one day old
    // and so within the 30, which leaves m0 to m27. The expired mail takes no place in the cut.
    EXPECT_EQ(shown->size(), 28u) << "the 30 newest, less the guild and community mails";
    EXPECT_EQ(shown->front()->mailId, "m0");
    // A filter that matches nothing gives an empty list, while an empty input gives no list at
    // all, as the check further down shows.
    EXPECT_EQ(InboxManager::FilterMail(shown, "Guild")->size(), 0u);
    const auto guild = InboxManager::GetMails("Guild");
    ASSERT_TRUE(guild);
    ASSERT_EQ(guild->size(), 1u);
    EXPECT_EQ(InboxManager::FilterMail(std::vector<Engine::Ref<MailItem>>{}, "Others"),
              std::nullopt);

    EXPECT_TRUE(InboxManager::IsHaveRedDot("Guild")) << "read, but its rewards wait";
    EXPECT_TRUE(InboxManager::ClaimMail("old") == std::nullopt) << "expired mail is not claimable";
    InboxManager::ClaimMail("guild");
    // Queued after the claim but in time, since the batch leaves one second later. The answer's
    // claimed status is what the badge check below relies on.
    http.Answer(200, Box({Mail("guild", "Guild", "CUR9-10", "claimed")}));
    loop.RunFor(1100);
    EXPECT_FALSE(InboxManager::IsHaveRedDot("Guild"));
}

TEST_F(InboxTest, AnotherAccountStartsWithAnEmptyMailboxAndNothingPending) {
    Load({Mail("a", "System", "")});
    InboxManager::ReadMail("a");
    InboxManager::SetActive(false);
    SignIn("2");
    http.Answer(200, Box({Mail("z", "System", "")}));
    InboxManager::SetActive(true);
    // Checked before the loop runs again: the switch of account clears the mails and the queue
    // during activation, without waiting for the new load.
    EXPECT_FALSE(InboxManager::ContainsMail("a"));
    EXPECT_EQ(InboxManager::PendingCount(), 0u);
    // Eleven seconds outlast the delay of a lone read, so a leftover timer would have posted by
    // now.
    loop.RunFor(11'000);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sent[1].method, "GET") << "the new account's mailbox is loaded first";
    EXPECT_EQ(Posts(), 0u) << "the first account's read is never posted for the second";
    EXPECT_TRUE(InboxManager::ContainsMail("z"));
}

// A letter with a bonus pays its rewards that many times, and the claim says so: the player is
// shown what arrives, not the letter's listed amounts.
TEST_F(InboxTest, AClaimOfALetterWithABonusShowsWhatTheBonusPays) {
    std::string doubled = Mail("bonus", "System", "CUR2-100;CUR1-5");
    // The last closing brace is the mail's own, so the extra field lands inside its object.
    doubled.insert(doubled.rfind('}'), R"(, "multipleReward": 2)");
    std::string plain = Mail("plain", "System", "CUR2-30");
    plain.insert(plain.rfind('}'), R"(, "multipleReward": 1)");
    Load({doubled, plain, Mail("old", "System", "CUR2-7")});
    const auto one = InboxManager::ClaimMail("bonus");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Get("CUR2", 0), 200);
    EXPECT_EQ(one->Get("CUR1", 0), 10);
    // A multiplier of 1, or none at all, leaves the amounts as listed.
    const RewardMap both = InboxManager::ClaimMails({"plain", "old"});
    // 30 from the letter with multiplier 1 plus 7 from the letter without the field.
    EXPECT_EQ(both.Get("CUR2", 0), 37);
}

TEST_F(InboxTest, MailTextsAndRewardsFollowTheMailForm) {
    MailItem mail;
    mail.rewardsId = "CUR2-100;;CUR1-5;CUR2-50";
    const auto rewards = MailItemUtil::RewardItems(mail);
    // The empty part between the two semicolons is skipped, and the repeated CUR2 adds to its
    // first entry: 100 + 50 = 150, still at index 0.
    ASSERT_EQ(rewards.Size(), 2u);
    EXPECT_EQ(rewards.KeyAt(0), "CUR2");
    EXPECT_EQ(rewards.Get("CUR2", 0), 150);
    // The text before the first semicolon is the template, and the parts after it fill the
    // placeholders by index: 12 goes to {0} and 48 to {1}.
    EXPECT_EQ(MailItemUtil::MailText("Season {0} ends, rank {1};12;48"), "Season 12 ends, rank 48");
    EXPECT_EQ(MailItemUtil::MailText("Plain"), "Plain");
    // One argument cannot fill index 2, so the template is returned unfilled and an error is
    // logged.
    EXPECT_EQ(MailItemUtil::MailText("Broken {2};x"), "Broken {2}");
    EXPECT_TRUE(log.Contains("cannot be filled", Engine::LogLevel::Error));
    // The rewards are still set here, so the type decides the icon before the rewards do. For a
    // System mail the rewards choose between gift and letter.
    mail.type = "PatchNotes";
    EXPECT_EQ(MailItemUtil::IconName(mail), "Mail_PatchNote");
    mail.type = "System";
    EXPECT_EQ(MailItemUtil::IconName(mail), "Mail_Gift");
    mail.rewardsId.clear();
    EXPECT_EQ(MailItemUtil::IconName(mail), "Mail_Letter");
    mail.createdAt = 1'767'225'600'000 + 40 * kDay;  // 2026-02-10
    EXPECT_EQ(MailItemUtil::CreatedAtText(mail), "10/02/2026");
}

// A level-up popup that stays open until the player closes it.
class HeldLevelUp : public Controller {
public:
    std::string SceneName() const override { return "s_popupLevelUpAccount"; }
    // The flag is set right after the base call, and nothing in this class closes the popup, so
    // code that waited for its close would never go on.
    void OnActive(std::shared_ptr<Data> data) override {
        Controller::OnActive(data);
        IsAsyncComplete = true;
    }
};

TEST_F(InboxTest, AClaimedLevelUpOpensItsPopupAndTheVipValuesFollowWithoutWaitingForItsClose) {
    Engine::UiSystem ui(loop);
    ui.SetScreenSize({1080, 1920});
    auto screens = SceneManager::Create(scenes, {});
    scenes.Register("s_popupLevelUpAccount", [] {
        auto root = Make<Engine::Node>("s_popupLevelUpAccount");
        root->Add<Engine::RectTransform>();
        root->Add<Engine::Canvas>();
        root->Add<HeldLevelUp>();
        return root;
    });
    auto save = Engine::MakeRef<User>();
    save->id = "1";
    GameData::SetSave(save);
    // The service and the game data share one save object, so what the answer changes can be read
    // through the reference below.
    service->SaveData = save;
    User& user = *save;
    // The answer carries level, slot and ticket values, so the records that hold them are created
    // first.
    user.progress = Engine::MakeRef<ProgressData>();
    user.progress->currentLevel = 4;
    user.progress->currentLevelVip = 1;
    user.inventory = Engine::MakeRef<InventoryData>();
    user.pvp = Engine::MakeRef<ArenaData>();
    Load({Mail("gift", "System", "CUR3-900;CUR11-50")});

    ASSERT_TRUE(InboxManager::ClaimMail("gift"));
    // Level 4 becomes 6, which opens the popup, and VIP level 1 becomes 3. The slot and ticket
    // values arrive in the same answer and must be applied while the popup is open.
    http.Answer(200, R"({"mailbox": {"items": {}}, "items": {"CUR3": 900, "CUR11": 50},
                         "currentLevel": 6, "currentExp": 20, "currentVip": 3,
                         "maxSlotChar": 140, "freeArenaTicket": 2})");
    // Long enough for the claim's one-second delay and for the answer to be handled.
    loop.RunFor(1500);
    ASSERT_EQ(Posts(), 1u);
    ASSERT_NE(screens->Find("s_popupLevelUpAccount"), nullptr) << "the level went from 4 to 6";
    EXPECT_EQ(user.progress->currentLevel, 6);
    EXPECT_EQ(user.progress->currentLevelVip, 3) << "the popup is open, not closed";
    EXPECT_EQ(user.inventory->maxSlotChar, 140);
    EXPECT_EQ(user.pvp->freeTicket, 2);
    screens->Destroy();
}

}  // namespace
}  // namespace Velkar::Testing
