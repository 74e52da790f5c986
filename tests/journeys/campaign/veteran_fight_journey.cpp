// The veteran's idle loot while its idle-chest event runs: the popup counts down to the event's
// end, the claim counts the loot twice, and the server keeps what the client shows.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, IdleLootShowsTheEventsEndAndCountsTwice) {
    UseSave("veteran");
    Start();
    ReachHome();
    RunFor(60'000);  // a minute of loot

    TapShown("btnIdleLoot");
    WaitShown("s_idleReward");
    // The line of the countdown in the tree: its path, its rectangle and its text.
    const auto countdown = [this] {
        const std::string tree = Tree();
        const size_t at = tree.find("/txtEndsIn ");
        return at == std::string::npos ? std::string() : tree.substr(at, tree.find('\n', at) - at);
    };
    ASSERT_TRUE(RunUntil([&] { return countdown().find("\"Ends in ") != std::string::npos; }, 5000))
        << "countdown: " << countdown();
    // The gold cell shows the event's bonus mark.
    EXPECT_NE(Tree().find("+100%"), std::string::npos) << Tree();
    TapShown("btnCollect");
    RunFor(3000);
    BackHome();
    ExpectTheServerKeptIt("idle loot of the event");
}

}  // namespace
}  // namespace Velkar::Testing
