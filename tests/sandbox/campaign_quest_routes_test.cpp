// The campaign quests as the server keeps them: each chain's current quest follows the player's
// state and is pushed when it moves, and the community-page quest, which only the client sees
// done, is paid when claimed.
#include "tests/sandbox/fake_socket.h"
#include "tests/sandbox/feature_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

class CampaignQuestRoutes : public FeatureRoutesTest {
protected:
    const json::object* Quest(std::string_view id) const {
        for (const auto& entry : account->save.at("allQuest").at("quests").as_array())
            if (TextOf(entry.as_object(), "id") == id) return &entry.as_object();
        return nullptr;
    }
    std::int64_t Progress(std::string_view id) const {
        const json::object* quest = Quest(id);
        EXPECT_NE(quest, nullptr) << id;
        return quest ? IntOf(*quest, "progress") : -1;
    }
    // Any request that changes the player: here a look at the mailbox that reads nothing.
    void Change() {
        const HttpResponse answer = PostG("/mail-box", json::object{});
        ASSERT_EQ(answer.status, 200) << answer.body;
    }
    HttpResponse Claim(std::string_view id) {
        return PostG("/quest/claim-campaign-quest", json::object{{"questId", id}});
    }
};

TEST_F(CampaignQuestRoutes, TheChainsFollowTheStageAndLevelAndThePushSaysWhichMoved) {
    FakeSocket socket(*server, "/ws?token=x");
    socket.SignIn(player.token, player.id);
    ASSERT_EQ(Progress("CQ_CompleteStage_1"), 0);
    ASSERT_EQ(Progress("CQ_ReachPlayerLevel_1"), 1);

    // Stage 1-12 cleared at level 6: "Clear stage 1-10" is done, "Reach level 10" reads 6.
    account->save["lb"].as_object()["currentAreaStage"] = 1012;
    account->save["progress"].as_object()["currentLevel"] = 6;
    Change();
    EXPECT_EQ(Progress("CQ_CompleteStage_1"), 1012);
    EXPECT_EQ(Progress("CQ_ReachPlayerLevel_1"), 6);
    const auto [type, data] = socket.LastPush();
    ASSERT_EQ(type, "QuestNotification");
    EXPECT_EQ(TextOf(data, "userId"), player.id);
    std::vector<std::string> pushed;
    for (const auto& quest : data.at("quests").as_array())
        pushed.emplace_back(TextOf(quest.as_object(), "id"));
    EXPECT_EQ(pushed, (std::vector<std::string>{"CQ_CompleteStage_1", "CQ_ReachPlayerLevel_1"}));

    // Nothing moved: nothing is pushed.
    const std::size_t frames = socket.received.size();
    Change();
    EXPECT_EQ(socket.received.size(), frames);

    const double gems = Amount("CUR2");
    ASSERT_EQ(Claim("CQ_CompleteStage_1").status, 200);
    EXPECT_EQ(Amount("CUR2"), gems + 50) << "the first step pays 50 shiny ore";
    EXPECT_EQ(Progress("CQ_CompleteStage_2"), 1012) << "the next step starts where the player is";
}

TEST_F(CampaignQuestRoutes, TheCommunityPageIsPaidThoughTheServerNeverSawTheVisit) {
    const double gems = Amount("CUR2");
    const HttpResponse answer = Claim("CQ_VisitFanpage_1");
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Amount("CUR2"), gems + 150);
    EXPECT_EQ(Claim("CQ_VisitFanpage_1").status, 400) << "once";
    // A quest the player has not done is still refused.
    EXPECT_EQ(Claim("CQ_LinkAccount_1").status, 400);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
