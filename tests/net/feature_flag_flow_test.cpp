// The server's feature flags switch a feature off for the next log-in, as the player sees it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class FeatureFlagFlow : public FlowFixture {
protected:
    bool ShowsPiggyBank() { return Tree().find("btnPiggyBank") != std::string::npos; }
};

TEST_F(FeatureFlagFlow, APiggyBankSwitchedOffByTheServerLeavesHomeAtTheNextLogIn) {
    ReachHome();
    ASSERT_TRUE(ShowsPiggyBank()) << "every feature is on while the server names none";

    Answer("/api/v{version}/marketplace/game/feature-flag", 200,
           R"({"featureFlagsData":{"piggyBank":false,"guildDonate":true}})");
    Restart();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    Sleep(500);
    EXPECT_FALSE(ShowsPiggyBank());
}

}  // namespace
}  // namespace Velkar::Testing
