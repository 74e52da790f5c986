// The guild service against the sandbox: the section cache and its 200 ms floor, the search in
// slices, the notices of a pushed batch, the local effects of role changes, and the queue of
// skill levels bought on the client.
#include <gtest/gtest.h>

#include "app/game.h"
#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/task/task.h"
#include "guild/manage/popup_guild_setting.h"
#include "guild/service/guild_manager.h"
#include "net/time/time_manager.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/guild/guild_wire.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

// The fixture is its own event listener. OnEvent casts whatever arrives to GuildChangeDataEvent
// without checking it, so a test may register the fixture for that event type only.
class GuildService : public GameFixture, public IRegister {
protected:
    // Waits until the overlay menu and the guild manager both exist, then lets another 1500 ms
    // pass so that the requests of the log-in are made. They are taken at the end, so counts in a
    // test start from zero.
    void SignIn(std::string save = "veteran") {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager && manager->Find("s_overlay_menu") && GuildManager::TryInstance();
        }));
        RunFor(1500);
        TakeSent();
    }
    GuildManager& Guild() { return GuildManager::Instance(); }
    // Taking the messages empties the list, so a call counts only what went out since the last
    // one, and messages to other paths are dropped with it. Two paths of the same stretch cannot
    // be counted by two calls.
    std::size_t Sent(std::string_view path) {
        std::size_t count = 0;
        for (const auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
    // Drives the game loop until the task is done, since nothing completes by itself in the test.
    // A timeout is an EXPECT because ASSERT cannot be used in a function that returns a value.
    template <class T>
    T Await(Engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
    // Builds a notice for guild 1001, the veteran's own. A parameter is set only when a key is
    // given, so a notice without one stands for a message that lacks its data.
    static Ref<GuildNotificationMessage> Notice(std::string type, bool isSelf = false,
                                                std::string key = {}, std::string value = {}) {
        auto notice = Engine::MakeRef<GuildNotificationMessage>();
        notice->type = std::move(type);
        notice->guildId = "1001";
        notice->isSelf = isSelf;
        if (!key.empty()) notice->paramaters.Set(key, value);
        return notice;
    }
    void OnEvent(const EventBase& event) override {
        events.push_back(static_cast<const GuildChangeDataEvent&>(event).type);
    }
    // Types in the order they arrived; a test that checks a second batch clears the list first.
    std::vector<std::string> events;
};

TEST_F(GuildService, TheOwnGuildIsServedFromTheCacheForAMinuteAndNoRequestIsQuickerThan200Ms) {
    SignIn();
    ASSERT_TRUE(Guild().InGuild());
    EXPECT_EQ(Guild().MyRole(), "Leader") << "the veteran leads the sample guild";
    auto first = Await(Guild().GuildInfo("1001", false));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, "SUCCESS");
    EXPECT_EQ(Sent("/guild/1001/info"), 0u) << "the log-in load cached it";

    // Another guild is always asked for, never cached, and takes at least 200 ms.
    auto other = Guild().GuildInfo("1002", false);
    // 150 ms is short of the 200 ms floor, so the task must still be waiting here whatever the
    // sandbox has answered.
    RunFor(150);
    EXPECT_FALSE(other.IsDone()) << "answered before the 200 ms floor";
    ASSERT_TRUE(RunUntil([&] { return other.IsDone(); }));
    EXPECT_EQ(other.Result()->name, "Iron Foundry");
    EXPECT_EQ(other.Result()->message, "Active players only.") << "outsiders read the recruit text";
    // Reading a stranger's guild must leave the player's own cached record in place.
    EXPECT_EQ(Guild().MyGuildInfo()->id, "1001");

    // 61 seconds is just past the one minute the cache lasts. Whatever was sent during the wait is
    // taken away, so the count below belongs to the one call that follows.
    RunFor(61'000);
    TakeSent();
    Await(Guild().GuildInfo("1001", false));
    EXPECT_EQ(Sent("/guild/1001/info"), 1u) << "after a minute the own guild is fetched again";
}

TEST_F(GuildService, ASearchHandsOutTenRowsAPageAndStartsAgainWhenThePageIsSpent) {
    SignIn();
    auto first = Await(Guild().Search(""));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 10u);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // One request asks for up to 1000 rows and the client cuts its slices of ten out of that
    // answer, which is why a single message is expected.
    EXPECT_NE(sent[0].url.find("?page=0&size=1000"), std::string::npos) << sent[0].url;
    // Two rows are left of the twelve: too few for a slice, so the first page comes again.
    auto second = Await(Guild().Search(""));
    EXPECT_EQ(Sent("/guild?page=0"), 1u);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->front().guildId, "1001");
    auto named = Await(Guild().Search("moon lit"));
    // An answer without rows is an empty list, not null, so a caller can tell "nothing found" from
    // a failed search.
    ASSERT_TRUE(named);
    EXPECT_TRUE(named->empty());
    EXPECT_EQ(Sent("search=moon%20lit"), 1u) << "the text is sent percent-encoded";
}

TEST_F(GuildService, ABatchOfNoticesNamesEachSectionOnceAndARemovalAlone) {
    SignIn();
    std::vector<std::string> changes;
    // Both notices write into the same list. It ends with each section named once, although
    // nothing is cleared between the calls.
    Guild().HandleWsMessage(*Notice("APPLIED"), changes);
    Guild().HandleWsMessage(*Notice("CHANGED_ROLE"), changes);
    EXPECT_EQ(changes, (std::vector<std::string>{"INFO", "DONATE_HISTORY", "DONATE_INFO_LIST",
                                                 "APPLICATIONS"}));

    EventObsever::Instance().RegisterEvent<GuildChangeDataEvent>(this);
    auto batch = Guild().HandleWsMessages({Notice("CHANGE_ACTIVITY_POINT", false, "point", "10"),
                                           Notice("CHANGE_ACTIVITY_POINT", false, "point", "25"),
                                           Notice("REJECTED")});
    std::vector<int> points;
    // Connected after the batch was started but before the loop runs again. Both values still
    // arrive, so the batch raises them only while the loop runs.
    const auto raised =
        GuildManager::OnChangeActivityPoint().Connect([&](int point) { points.push_back(point); });
    ASSERT_TRUE(RunUntil([&] { return batch.IsDone(); }));
    // Two notices about points give one CHANGE_ACTIVITY_POINT event but two signal calls, 10 and
    // then 25. The cached guild keeps the last value.
    EXPECT_EQ(events, (std::vector<std::string>{"INFO", "CHANGE_ACTIVITY_POINT"}));
    EXPECT_EQ(points, (std::vector<int>{10, 25}));
    EXPECT_EQ(Guild().MyGuildInfo()->activityPoint, 25);
    EXPECT_EQ(Sent("/guild/notifications/clear"), 1u);

    events.clear();
    // The removal displaces what JOINED would have marked: LEAVE is the single event, since the
    // sections of a guild just left need no refresh.
    auto kicked = Guild().HandleWsMessages({Notice("JOINED"), Notice("KICKED", true)});
    ASSERT_TRUE(RunUntil([&] { return kicked.IsDone(); }));
    EventObsever::Instance().UnRegisterEvent<GuildChangeDataEvent>(this);
    EXPECT_EQ(events, std::vector<std::string>{"LEAVE"});
    EXPECT_FALSE(Guild().InGuild());
    // The cooldown is stored as a moment in UTC milliseconds, so the current time is subtracted.
    // It lasts one hour, 3'600'000 ms, and the lower bound allows 10 seconds for the clock moving
    // on while the batch ran.
    const std::int64_t wait =
        Guild().data()->leaveCooldown - TimeManager::Instance().GetUnixUtcNow();
    EXPECT_GT(wait, 3'590'000);
    EXPECT_LE(wait, 3'600'000);
    EXPECT_EQ(Sent("/info"), 0u) << "a removed player fetches nothing";

    // A late notice of the guild left behind asks for no guild at all.
    auto late = Guild().HandleWsMessages({Notice("CHANGED_ROLE")});
    ASSERT_TRUE(RunUntil([&] { return late.IsDone(); }));
    EXPECT_EQ(Sent("/info"), 0u);
}

TEST_F(GuildService, ADonationForAnotherMemberMarksTheSectionsButGivesNothing) {
    SignIn();
    // Set to false by hand, so that only the notices below can have turned it on.
    auto& runtime = *GuildRuntimeData::TryInstance();
    runtime.justReceivedADonation = false;
    std::vector<std::string> changes;
    Guild().HandleWsMessage(*Notice("RECEIVED_DONATE", false, "itemId", "CUR1"), changes);
    EXPECT_EQ(changes, (std::vector<std::string>{"INFO", "DONATE_HISTORY", "DONATE_INFO_LIST"}));
    EXPECT_FALSE(runtime.justReceivedADonation);
    // The player's own donation without an item is logged and leaves the mark unset.
    Guild().HandleWsMessage(*Notice("RECEIVED_DONATE", true), changes);
    EXPECT_FALSE(runtime.justReceivedADonation);
    // The notice without an item logged an error on purpose. It is taken here, before the valid
    // notice is handled.
    TakeErrors();
    Guild().HandleWsMessage(*Notice("RECEIVED_DONATE", true, "itemId", "CUR1"), changes);
    EXPECT_TRUE(runtime.justReceivedADonation);
}

TEST_F(GuildService, HandingOverTheLeadMakesTheOldLeaderAMember) {
    SignIn();
    // This copy is made before the roles change, so members[1] and members[2] keep naming the same
    // two people for the rest of the test.
    const auto members = Guild().AllMembers();
    ASSERT_GE(members.size(), 3u);
    const std::string elder = members[1]->userId;
    auto promoted = Await(Guild().ChangeGuildMemberRole({elder, "Leader"}));
    ASSERT_TRUE(promoted);
    EXPECT_EQ(promoted->status, "SUCCESS");
    EXPECT_EQ(Guild().MemberInfo(elder)->role, "Leader");
    EXPECT_EQ(Guild().MyRole(), "Member");
    // A hand-over changes two records, the new leader's and the old one's. Counting leaders
    // catches a cached list left with two of them, or none.
    int leaders = 0;
    for (const auto& member : Guild().AllMembers()) leaders += member->role == "Leader";
    EXPECT_EQ(leaders, 1);
    // A plain member may no longer change roles: the server refuses and nothing changes.
    auto refused = Await(Guild().ChangeGuildMemberRole({members[2]->userId, "Member"}));
    ASSERT_TRUE(refused);
    // A refusal comes back as a status in a valid result, not as null. The role check below tells
    // something only because this member holds a role other than the "Member" asked for.
    EXPECT_EQ(refused->status, "NOT_ENOUGH_GUILD_PERMISSION");
    EXPECT_NE(Guild().MemberInfo(members[2]->userId)->role, "Member");
}

TEST_F(GuildService, ApprovingAnApplicantAddsAMemberAndEmptiesTheCachedList) {
    SignIn();
    auto list = Await(Guild().Applications(false));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->applications.size(), 3u);
    const std::size_t before = Guild().AllMembers().size();
    // Copied as a string, because approving takes the entry out of the cached list.
    const std::string first = list->applications[0]->userId;
    auto approved = Await(Guild().ManageApplication({first, "APPROVE"}));
    ASSERT_TRUE(approved);
    // The approval is applied to both local lists: one member more, and 3 - 1 = 2 applications
    // left. The rejection of all then removes those two and leaves the members alone.
    EXPECT_EQ(Guild().AllMembers().size(), before + 1);
    EXPECT_EQ(Guild().TempApplications()->applications.size(), 2u);
    Await(Guild().ManageAllApplication({"REJECT"}));
    EXPECT_TRUE(Guild().TempApplications()->applications.empty());
    EXPECT_EQ(Guild().AllMembers().size(), before + 1) << "a rejection adds no one";
    // The copy handed out is the caller's own.
    auto copy = Guild().AllMembers();
    copy.pop_back();
    EXPECT_EQ(Guild().AllMembers().size(), before + 1);
}

TEST_F(GuildService, SkillLevelsBoughtInARowTravelAsOneRequest) {
    SignIn();
    // Only neighbouring purchases of one skill are merged. The last A comes after B, so it opens a
    // new pair instead of raising the first to 4, and the order of buying is kept.
    for (const char* skill : {"A", "A", "A", "B", "A"}) Guild().SkillResearchLocal(skill);
    EXPECT_EQ(Guild().tempNeedSync,
              (std::vector<std::pair<std::string, int>>{{"A", 3}, {"B", 1}, {"A", 1}}));
    // The saved level rises with each local purchase, before anything is sent: 3 + 1 = 4 for A.
    // Zero would remain if A had no record.
    int levelA = 0;
    for (const auto& skill : Guild().data()->guildSkills)
        if (skill->id == "A") levelA = skill->level;
    EXPECT_EQ(levelA, 4);
    Guild().OnRefreshProfileData();
    EXPECT_TRUE(Guild().tempNeedSync.empty()) << "a fresh save carries the server's levels";
}

TEST_F(GuildService, TheLevelTipCountsThePlacesOfTheNextLevel) {
    SignIn();
    const auto four = ToolTipGuildLevelInfo::ForLevel(4);
    EXPECT_FALSE(four.maxLevel);
    EXPECT_EQ(four.plusMemberLimit, 2) << "26 places at level 4, 28 at level 5";
    EXPECT_TRUE(ToolTipGuildLevelInfo::ForLevel(10).maxLevel) << "the last configured level";
}

TEST_F(GuildService, AFreshPlayerIsInNoGuildAndLoadsNothing) {
    SignIn("fresh");
    EXPECT_FALSE(Guild().InGuild());
    EXPECT_FALSE(Guild().MyGuildInfo());
    // The role falls back to "Member" without a guild, so it cannot show whether the player
    // belongs to one; InGuild does.
    EXPECT_EQ(Guild().MyRole(), "Member");
    EXPECT_TRUE(Guild().AllMembers().empty());
}

}  // namespace
}  // namespace Velkar::Testing
