// The badge registry: recomputation through gates, the visited list, failures, forced and
// disabled badges, the recheck pass and the server's flags.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "app/game.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "guild/register.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "tests/support/all_reddots.h"
#include "tests/support/flow_fixture.h"

namespace Velkar {
namespace {

using N = ReddotName;

// Nodes whose own tests answer from a table and count their calls.
class ReddotRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        GameData::SetConfig(std::make_shared<ConfigAll>());
        GameData::SetSave(Engine::MakeRef<User>());
        registry().ResetAll();
    }
    void TearDown() override {
        registry().ResetAll();
        GameData::Clear();
    }
    static ReddotManager& registry() { return ReddotManager::Instance(); }

    void Node(N name, ReddotType type, std::vector<N> children) {
        registry().Register(std::make_shared<ReddotChecker>(
            name, type, std::move(children), [this, name](const User&, const ConfigAll&) {
                ++calls[name];
                if (throws[name]) throw std::runtime_error("broken data");
                return own[name];
            }));
    }

    std::map<N, bool> own;
    std::map<N, bool> throws;
    std::map<N, int> calls;
};

TEST_F(ReddotRegistryTest, GateDecidesFromItsChildrenAndAClosedGateLeavesThem) {
    Node(N::Quest, ReddotType::NeedChild, {N::QuestDaily, N::QuestWeekly});
    Node(N::QuestDaily, ReddotType::Child, {});
    Node(N::QuestWeekly, ReddotType::Child, {});
    own = {{N::Quest, true}, {N::QuestDaily, false}, {N::QuestWeekly, true}};
    registry().CheckReddot(N::Quest);
    EXPECT_TRUE(registry().HaveReddot(N::Quest));
    EXPECT_TRUE(registry().HaveReddot(N::QuestWeekly));

    // A closed gate is unlit whatever its children held, and does not visit them.
    own[N::Quest] = false;
    own[N::QuestWeekly] = false;
    registry().CheckReddot(N::Quest);
    EXPECT_FALSE(registry().HaveReddot(N::Quest));
    EXPECT_TRUE(registry().HaveReddot(N::QuestWeekly)) << "children keep their last entries";
    EXPECT_EQ(calls[N::QuestWeekly], 1);

    // An open gate whose children are unlit, or that has none, is unlit.
    own[N::Quest] = true;
    registry().CheckReddot(N::Quest);
    EXPECT_FALSE(registry().HaveReddot(N::Quest));
    Node(N::Tower, ReddotType::NeedChild, {});
    own[N::Tower] = true;
    registry().CheckReddot(N::Tower);
    EXPECT_FALSE(registry().HaveReddot(N::Tower));
}

TEST_F(ReddotRegistryTest, EachNameIsComputedOnceUnderTheFirstParentThatReachesIt) {
    Node(N::All, ReddotType::NeedChild, {N::LeftDropDown, N::Event});
    Node(N::LeftDropDown, ReddotType::NeedChild, {N::Event});
    Node(N::Event, ReddotType::Child, {});
    own = {{N::All, true}, {N::LeftDropDown, true}, {N::Event, true}};
    registry().CheckReddot(N::All);
    EXPECT_EQ(calls[N::Event], 1);
    EXPECT_TRUE(registry().HaveReddot(N::All));

    // With the left column closed, the root computes the events itself.
    own[N::LeftDropDown] = false;
    registry().CheckReddot(N::All);
    EXPECT_EQ(calls[N::Event], 2);
    EXPECT_TRUE(registry().HaveReddot(N::All));
    EXPECT_FALSE(registry().HaveReddot(N::LeftDropDown));
}

TEST_F(ReddotRegistryTest, AThrowingNodeIsUnlitAndItsParentDecidesFromTheOthers) {
    Engine::CaptureLog log;
    Node(N::RightDropdown, ReddotType::NeedChild, {N::Inventory, N::Mail});
    Node(N::Inventory, ReddotType::Child, {});
    Node(N::Mail, ReddotType::Child, {});
    own = {{N::RightDropdown, true}, {N::Inventory, true}, {N::Mail, false}};
    throws[N::Inventory] = true;
    registry().CheckReddot(N::RightDropdown);
    EXPECT_FALSE(registry().HaveReddot(N::Inventory));
    EXPECT_FALSE(registry().HaveReddot(N::RightDropdown));
    // The line names the badge and the error, and the frames that led to it follow.
    bool traced = false;
    for (const Engine::LogRecord& record : log.Records()) {
        if (record.level != Engine::LogLevel::Error) continue;
        const std::string& text = record.message;
        const auto trace = text.find('\n');
        traced = text.find("Inventory") < trace && text.find("broken data") < trace &&
                 trace != std::string::npos && text.find("0# ", trace) != std::string::npos;
    }
    EXPECT_TRUE(traced);
    own[N::Mail] = true;
    registry().CheckReddot(N::RightDropdown);
    EXPECT_TRUE(registry().HaveReddot(N::RightDropdown));
}

TEST_F(ReddotRegistryTest, ForcedValuesLastUntilTheNextComputationAndDisabledNamesStayOff) {
    Node(N::GodSpeed, ReddotType::Child, {});
    registry().ForceReddot(N::GodSpeed, true);
    EXPECT_TRUE(registry().HaveReddot(N::GodSpeed));
    registry().CheckReddot(N::GodSpeed);
    EXPECT_FALSE(registry().HaveReddot(N::GodSpeed));

    // A name without a node keeps its forced value.
    registry().ForceReddot(N::SevenDay, true);
    registry().CheckReddot(N::SevenDay);
    EXPECT_TRUE(registry().HaveReddot(N::SevenDay));

    // Disabling a name never computed adds nothing; later computations stay off, even with
    // fresh nodes of a new log-in.
    registry().DisableReddotForever(N::Totem);
    EXPECT_FALSE(registry().HaveReddot(N::Totem));
    registry().ResetAll();
    Node(N::Totem, ReddotType::Child, {});
    own[N::Totem] = true;
    registry().CheckReddot(N::Totem);
    EXPECT_FALSE(registry().HaveReddot(N::Totem));
}

TEST_F(ReddotRegistryTest, AReadBeforeAnyComputationNamesItselfAndAnEvaluationChangesNothing) {
    registry().TakeUncomputedReads();
    Node(N::Event, ReddotType::NeedChild, {N::FreeReward});
    Node(N::FreeReward, ReddotType::Child, {});
    Node(N::VipPoint, ReddotType::Child, {});
    own = {{N::Event, true}, {N::FreeReward, true}, {N::VipPoint, true}};
    registry().ForceReddot(N::Event, false);
    // Forced and computed names were worked out; a name without a node is no fault.
    EXPECT_FALSE(registry().HaveReddot(N::Event));
    EXPECT_FALSE(registry().HaveReddot(N::ShopSpecialOffer));
    EXPECT_FALSE(registry().HaveReddot(N::VipPoint));
    EXPECT_FALSE(registry().HaveReddot(N::VipPoint));
    EXPECT_EQ(registry().TakeUncomputedReads(), std::vector<N>{N::VipPoint}) << "once a name";

    // An evaluation answers what a recomputation would, and the cache keeps what it held.
    EXPECT_TRUE(registry().Evaluate(N::Event));
    EXPECT_FALSE(registry().HaveReddot(N::Event));
    EXPECT_FALSE(registry().HaveReddot(N::FreeReward));
    EXPECT_EQ(registry().TakeUncomputedReads(), std::vector<N>{N::FreeReward});
    registry().CheckReddot(N::Event);
    EXPECT_TRUE(registry().HaveReddot(N::FreeReward));
    EXPECT_TRUE(registry().TakeUncomputedReads().empty());

    // A new log-in forgets what was computed and what was told.
    registry().ResetAll();
    Node(N::VipPoint, ReddotType::Child, {});
    EXPECT_FALSE(registry().HaveReddot(N::VipPoint));
    EXPECT_EQ(registry().TakeUncomputedReads(), std::vector<N>{N::VipPoint});
}

// An evaluation asks a node with a state of its own what it would answer, and leaves that state;
// a recomputation runs the test itself.
TEST_F(ReddotRegistryTest, AnEvaluationLeavesTheStateANodesTestWouldMove) {
    bool marked = true;  // like the arena record's mark after opening: the first test uses it up
    registry().Register(ReddotChecker::Leaf(
        N::ArenaNewHistory,
        [&marked](const User&, const ConfigAll&) { return !std::exchange(marked, false); },
        [&marked](const User&, const ConfigAll&) { return !marked; }));
    Node(N::Arena, ReddotType::NeedChild, {N::ArenaNewHistory});
    own[N::Arena] = true;
    EXPECT_FALSE(registry().Evaluate(N::Arena));
    EXPECT_FALSE(registry().Evaluate(N::ArenaNewHistory));
    EXPECT_TRUE(marked) << "the looks left the mark";
    registry().CheckReddot(N::Arena);
    EXPECT_FALSE(registry().HaveReddot(N::ArenaNewHistory));
    EXPECT_FALSE(marked);
    EXPECT_TRUE(registry().Evaluate(N::Arena));
}

TEST_F(ReddotRegistryTest, TheTreeNamesEachNodesParentsAndState) {
    Node(N::Quest, ReddotType::NeedChild, {N::QuestDaily, N::QuestWeekly});
    Node(N::QuestDaily, ReddotType::NeedChild, {N::BattlePass});
    Node(N::QuestWeekly, ReddotType::NeedChild, {N::BattlePass});
    Node(N::BattlePass, ReddotType::Child, {});
    own = {{N::Quest, true}, {N::QuestDaily, true}, {N::QuestWeekly, false}, {N::BattlePass, true}};
    registry().CheckReddot(N::QuestDaily);
    EXPECT_EQ(registry().DescribeTree(),
              "Quest [NeedChild] uncomputed\n"
              "QuestDaily [NeedChild] lit <- Quest\n"
              "QuestWeekly [NeedChild] uncomputed <- Quest\n"
              "BattlePass [Child] lit <- QuestDaily, QuestWeekly\n");
    registry().TakeUncomputedReads();
}

TEST_F(ReddotRegistryTest, TheRecheckPassRunsOnlyListedTestsAndEmptiesTheList) {
    Node(N::Camp, ReddotType::NeedChild, {N::Gacha});
    Node(N::Gacha, ReddotType::Child, {});
    own = {{N::Camp, true}, {N::Gacha, true}};
    registry().CheckReddot(N::Camp);
    own[N::Camp] = false;
    registry().CheckReddotWithRecheckList(N::Camp);
    EXPECT_EQ(calls[N::Camp], 1) << "not on the list: the cached entry stands";
    EXPECT_EQ(calls[N::Gacha], 2) << "children are computed as usual";
    registry().AddToRecheckList(N::Camp);
    registry().AddToRecheckList(N::Camp);
    registry().CheckReddotWithRecheckList(N::Camp);
    EXPECT_EQ(calls[N::Camp], 2);
    EXPECT_FALSE(registry().HaveReddot(N::Camp));
    registry().CheckReddotWithRecheckList(N::Camp);
    EXPECT_EQ(calls[N::Camp], 2) << "the list was emptied";
}

TEST_F(ReddotRegistryTest, ServerFlagsAnswerOnlyForKeysTheServerSent) {
    bool lit = true;
    EXPECT_FALSE(ReddotManager::TryGetFromServer("PlayerHeroProgress", lit));
    EXPECT_FALSE(lit);
    GameData::Save().redDot.Set("PlayerHeroProgress", false);
    GameData::Save().redDot.Set("PlayerTowerProgress", true);
    EXPECT_TRUE(ReddotManager::TryGetFromServer("PlayerHeroProgress", lit));
    EXPECT_FALSE(lit);
    EXPECT_TRUE(ReddotManager::TryGetFromServer("PlayerTowerProgress", lit));
    EXPECT_TRUE(lit);
}

TEST_F(ReddotRegistryTest, TheCatalogueHasOneNodeForEveryBadgeAndTheFirstRegistrationWins) {
    Engine::CaptureLog log;
    ReddotNodes nodes;
    AddAllReddots(nodes);
    AddGuildReddots(nodes);
    for (auto& node : nodes) registry().Register(node);
    for (int value = 0; value <= int(N::ImmortalIslandDaily); ++value) {
        EXPECT_TRUE(registry().IsRegistered(N(value))) << Engine::EnumName(N(value));
    }
    EXPECT_EQ(log.Count("has two nodes"), 0);
    auto first = registry().Checker(N::Library);
    registry().Register(ReddotChecker::Gate(N::Library, {}));
    EXPECT_EQ(registry().Checker(N::Library), first);
    EXPECT_TRUE(log.Contains("Library"));
}

// Each feature adds its badge nodes when the game registers it: at home every badge of the tree
// has its node, and a second client, which registers the features again, gets each node once.
class ReddotGameTest : public Testing::FlowFixture {
protected:
    void WaitAtHome() {
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    }
    static void ExpectEveryBadge() {
        for (int value = 0; value <= int(N::ImmortalIslandDaily); ++value) {
            EXPECT_TRUE(ReddotManager::Instance().IsRegistered(N(value)))
                << Engine::EnumName(N(value));
        }
    }
};

TEST_F(ReddotGameTest, TheFeaturesOfARunningGameGiveEveryBadgeOneNode) {
    Engine::CaptureLog log;
    UseSave("veteran");
    Start();
    WaitAtHome();
    ExpectEveryBadge();
    Restart();
    WaitAtHome();
    ExpectEveryBadge();
    EXPECT_EQ(log.Count("has two nodes"), 0);
}

}  // namespace
}  // namespace Velkar
