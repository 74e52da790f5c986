// The veteran stays online until the first bubble of the online rewards opens and claims it by
// taps from home; the claim is kept by the server. The home bubble's countdown goes on while
// another screen covers the home.
#include <regex>

#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

// The seconds the home bubble's countdown shows ("0m:47s" is 47), or -1 when it shows none.
int HomeCountdownSeconds(Game& client) {
    const auto bubble = client.Scenes().FindDeep("onlineReward");
    const auto text = bubble ? bubble->FindDeep("countdownText") : nullptr;
    if (!text || !text->ActiveInHierarchy()) return -1;
    std::smatch parts;
    const std::string shown = text->Get<Engine::Label>()->Text();
    if (!std::regex_search(shown, parts, std::regex(R"((\d+)m:(\d+)s)"))) return -1;
    return std::stoi(parts[1]) * 60 + std::stoi(parts[2]);
}

TEST_F(VeteranJourney, TheHomeBubbleCountsDownWhileTheSummonHallCoversTheHome) {
    UseSave("veteran");
    Start();
    ReachHome();
    const int before = HomeCountdownSeconds(Client());
    ASSERT_GT(before, 20) << "the first bubble counts down a minute online";

    // The summon hall fills the screen: the home is hidden meanwhile.
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    ASSERT_FALSE(Client().Scenes().FindDeep("onlineReward")->ActiveInHierarchy());
    RunFor(10'000);
    BackHome();
    const int after = HomeCountdownSeconds(Client());
    // Ten seconds in the hall, and the taps and slides about it.
    EXPECT_LE(after, before - 10);
    EXPECT_GE(after, before - 16);
    // It goes on counting on the home screen too.
    RunFor(3000);
    EXPECT_EQ(HomeCountdownSeconds(Client()), after - 3);
}

TEST_F(VeteranJourney, AnOnlineRewardBubbleIsClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    // The first bubble opens after a minute online, on the home screen too.
    ASSERT_GT(HomeCountdownSeconds(Client()), 0);
    ASSERT_TRUE(RunUntil([this] { return HomeCountdownSeconds(Client()) < 0; }, 120'000)) << Tree();

    TapShown("btnOnlineReward");
    WaitShown("s_onlineReward");
    ASSERT_TRUE(RunUntil(
        [this] { return Tree().find("Nothing to claim yet") == std::string::npos; }, 120'000))
        << Tree();
    TapShown("claimAllBtn");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_onlineReward");
    EXPECT_NE(Tree().find("Nothing to claim yet"), std::string::npos) << "the bubble is spent";
    // The back key alone, as the player leaves: the home comes back from under the screen.
    Back();
    ASSERT_TRUE(RunUntil([this] { return AtHomeTabRoot(); }, 5000)) << Where();
    RunFor(500);
    EXPECT_GT(HomeCountdownSeconds(Client()), 0) << "the home bubble moves on to the next reward";
    ExpectTheServerKeptIt("an online reward");
}

}  // namespace
}  // namespace Velkar::Testing
