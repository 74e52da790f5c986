// The challenge of wisdom as the sandbox serves it: the veteran arrives a day into the event with
// some of it claimed, and a claim pays, is marked and survives a restart of the sandbox.
#include <gtest/gtest.h>

#include "tests/sandbox/feature_fixture.h"
#include "tests/support/scratch.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr std::string_view kData = "/api/v2.20.0/game/challenge-wisdom";
constexpr std::string_view kClaimQuest = "/api/v2.20.0/game/challenge-wisdom/quest/claim";

class WisdomRoutes : public FeatureRoutesTest {
protected:
    void SetUp() override { Restart(); }
    // The sandbox writes its state as it ends, before the folder goes.
    void TearDown() override { server.reset(); }
    // The veteran's sandbox on a state file; a second call starts it again on the same file.
    void Restart() {
        server.reset();
        ServerOptions options = Options(folder.Path());
        options.contentFolders.insert(options.contentFolders.begin(), FindInstall().content);
        options.save = "veteran";
        server = std::make_unique<Server>(options, clock);
        player = SignIn("device-wisdom");
        account = server->GetState().FindById(player.id);
        ASSERT_NE(account, nullptr);
    }
    json::object Event() {
        const HttpResponse answer = Get(std::string(kData), player.token);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return Json(answer).at("challengeWisdom").as_object();
    }
    // The claimed mark of every quest by id, page after page.
    static std::map<std::int64_t, bool> Claimed(const json::object& event) {
        std::map<std::int64_t, bool> marks;
        for (const json::value& page : event.at("pages").as_array())
            for (const json::value& quest : page.at("quests").as_array())
                marks[IntOf(quest.as_object(), "questId")] = quest.at("isClaimed").as_bool();
        return marks;
    }
    static std::vector<bool> Flags(const json::object& event, std::string_view list) {
        std::vector<bool> flags;
        for (const json::value& row : event.at(list).as_array())
            flags.push_back(row.at("isClaimed").as_bool());
        return flags;
    }

    Velkar::Testing::ScratchFolder folder{"sandbox-wisdom"};
};

TEST_F(WisdomRoutes, TheVeteranIsADayInWithTheFirstQuestOfEachOpenPageClaimed) {
    const json::object event = Event();
    EXPECT_EQ(IntOf(event, "wisdomPoint"), 30 + 50);
    EXPECT_EQ(IntOf(event, "honorMedalExp"), 120 + 200);
    const json::array& pages = event.at("pages").as_array();
    ASSERT_EQ(pages.size(), 5u);
    std::vector<bool> open;
    for (const json::value& page : pages) open.push_back(page.at("isUnlock").as_bool());
    EXPECT_EQ(open, (std::vector<bool>{true, true, false, false, false}));
    const std::map<std::int64_t, bool> claimed{{101, true},  {102, false}, {103, false},
                                               {201, true},  {202, false}, {301, false},
                                               {401, false}, {501, false}};
    EXPECT_EQ(Claimed(event), claimed);
    // 80 points open the chest of 50 and not the one of 120; 320 medals reach three
    // milestones, of which the first is taken.
    EXPECT_EQ(Flags(event, "specialMilestones"), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Flags(event, "milestones"), (std::vector<bool>{true, false, false, false, false,
                                                             false, false, false, false, false}));
}

TEST_F(WisdomRoutes, AClaimPaysOnceAndSurvivesARestart) {
    Event();
    const double gems = Amount("CUR2");
    const HttpResponse claim = Post(std::string(kClaimQuest), player.token, {{"questId", 102}});
    ASSERT_EQ(claim.status, 200) << claim.body;
    EXPECT_EQ(Amount("CWP"), 80 + 40);
    EXPECT_EQ(Amount("HME"), 320 + 150);
    EXPECT_EQ(Amount("CUR2"), gems + 60);
    EXPECT_EQ(IntOf(Json(claim), "wisdomPoint"), 120);

    Restart();
    EXPECT_TRUE(Claimed(Event()).at(102)) << "the claim was written to the state file";
    EXPECT_EQ(Amount("CWP"), 120);
    const HttpResponse again = Post(std::string(kClaimQuest), player.token, {{"questId", 102}});
    EXPECT_EQ(again.status, 400) << "already claimed";
    EXPECT_EQ(Amount("CUR2"), gems + 60);
    EXPECT_EQ(Post(std::string(kClaimQuest), player.token, {{"questId", 103}}).status, 400)
        << "12 of 20";
    EXPECT_EQ(Post(std::string(kClaimQuest), player.token, {{"questId", 301}}).status, 400)
        << "its page opens on the third day";
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
