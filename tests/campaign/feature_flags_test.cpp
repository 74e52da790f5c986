// The menu's gates over the remote flags: which servers a closed feature applies to, the
// version gate, and the keys of the flagged controls.
#include <gtest/gtest.h>

#include "campaign/menu/feature_flags.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "services/analytics/firebase_analytic.h"

namespace Velkar::Testing {
namespace {

TEST(FeatureFlagsTest, GatesFollowServersAndVersions) {
    const FeatureFlags::Table table = FirebaseAnalytic::ParseFlags(
        "quest-false-0-true-2.20.0|event-false-3_5-true-2.20.0|arena-true-0-false-2.21.0|"
        "camp-true-0-false-2.20.0|mission-true-0-false-2.19.9");
    EXPECT_FALSE(FeatureFlags::IsOpen(table, 4, "quest")) << "0 closes it on every server";
    EXPECT_TRUE(FeatureFlags::IsOpen(table, 4, "event")) << "closed on 3 and 5 only";
    EXPECT_FALSE(FeatureFlags::IsOpen(table, 5, "event"));
    EXPECT_TRUE(FeatureFlags::IsOpen(table, 4, "unknown"));
    EXPECT_FALSE(FeatureFlags::IsSuitableVersion(table, "arena", "2.20.0"));
    EXPECT_TRUE(FeatureFlags::IsSuitableVersion(table, "camp", "2.20.0"));
    EXPECT_TRUE(FeatureFlags::IsSuitableVersion(table, "mission", "2.20.0"));
    EXPECT_TRUE(FeatureFlags::IsSuitableVersion(table, "missing", "2.20.0"))
        << "a feature without a condition counts as suitable";
}

TEST(FeatureFlagsTest, VersionsCompareByWholeNumberPartsAndAnUnreadableOneGatesNothing) {
    struct Case {
        std::string_view current, required;
        bool holds;
    };
    for (const Case& c : {Case{"2.20", "2.20.0", true}, Case{"2.9.5", "2.20.0", false},
                          Case{"2.20.0", "2.9.5", true}, Case{"3", "2.99.99", true},
                          Case{"2.20.0", "2.20.0.1", false}}) {
        EXPECT_EQ(FirebaseAnalytic::IsVersionGreaterOrEqual(c.current, c.required), c.holds)
            << c.current << " against " << c.required;
    }
    EXPECT_THROW(FirebaseAnalytic::IsVersionGreaterOrEqual("2.20.0", "2.x.0"),
                 std::invalid_argument);
    // Read as 2.21 the condition would close the feature on a 2.20 build; unreadable, it
    // closes nothing.
    const FeatureFlags::Table table = FirebaseAnalytic::ParseFlags("arena-true-0-false-2.21beta");
    EXPECT_TRUE(FeatureFlags::IsSuitableVersion(table, "arena", "2.20.0"));
}

TEST(FeatureFlagsTest, KeysOfTheFlaggedControls) {
    EXPECT_EQ(FeatureFlags::GetFeatureName(int(FeatureFlag::BattlePass)), "battlePass");
    EXPECT_EQ(FeatureFlags::GetFeatureName(int(FeatureFlag::Misson)), "mission");
    EXPECT_EQ(FeatureFlags::GetFeatureName(8), "");
    EXPECT_EQ(FeatureFlags::GetFeatureName(-1), "");
    // The world map's key is all lower case while the default names it "worldMap": keys are
    // compared exactly, so the default holds no condition for it.
    const FeatureFlags::Table defaults =
        FirebaseAnalytic::ParseFlags(FirebaseAnalytic::kDefaultFlags);
    EXPECT_FALSE(defaults.contains(FeatureFlags::GetFeatureName(int(FeatureFlag::WorldMap))));
    EXPECT_TRUE(defaults.contains("worldMap"));
}

TEST(FeatureFlagsTest, FlaggedControlsAreGreyedAndCoveredOnlyWhereTheTableSaysSo) {
    const FeatureFlags::Table table = FirebaseAnalytic::ParseFlags(
        "quest-false-0-true-2.20.0|event-false-3_5-true-2.20.0|battlePass-true-4-true-2.20.0");
    using Look = FeatureFlags::FlagLook;
    struct Case {
        FeatureFlag feature;
        int server;
        Look look;
    };
    const Case cases[] = {
        {FeatureFlag::Quest, 4, Look::Closed},  // 0 stands for every server
        {FeatureFlag::Events, 5, Look::Closed},
        {FeatureFlag::Events, 4, Look::Keep},  // closed elsewhere only
        {FeatureFlag::BattlePass, 4, Look::Open},
        {FeatureFlag::BattlePass, 1, Look::Keep},
        {FeatureFlag::Camp, 4, Look::Keep},  // no entry
        {FeatureFlag(99), 4, Look::Keep},    // no key
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeatureFlags::LookOf(table, c.server, c.feature), c.look)
            << int(c.feature) << " on " << c.server;

    // On server 5 the quests and events close, the pass keeps the look it had.
    auto quest = std::make_shared<Engine::Node>("quest");
    auto questCover = std::make_shared<Engine::Node>("blockQuest");
    questCover->SetActive(false);
    auto events = std::make_shared<Engine::Node>("events");
    auto pass = std::make_shared<Engine::Node>("pass");
    auto passCover = std::make_shared<Engine::Node>("blockPass");
    passCover->SetActive(true);
    const std::vector<UiFeatureFlag> list{{FeatureFlag::Quest, quest.get(), questCover.get()},
                                          {FeatureFlag::Events, events.get(), nullptr},
                                          {FeatureFlag::BattlePass, pass.get(), passCover.get()}};
    FeatureFlags::FeatureFlagOnActive(list, table, 5);
    EXPECT_TRUE(quest->Get<Engine::CanvasGroup>()->greyed);
    EXPECT_TRUE(questCover->ActiveSelf());
    EXPECT_TRUE(events->Get<Engine::CanvasGroup>()->greyed);
    EXPECT_EQ(pass->Get<Engine::CanvasGroup>(), nullptr);
    EXPECT_TRUE(passCover->ActiveSelf());
    // On server 4 the pass opens: white and uncovered.
    FeatureFlags::FeatureFlagOnActive(list, table, 4);
    EXPECT_FALSE(pass->Get<Engine::CanvasGroup>()->greyed);
    EXPECT_FALSE(passCover->ActiveSelf());
    EXPECT_TRUE(quest->Get<Engine::CanvasGroup>()->greyed);
}

}  // namespace
}  // namespace Velkar::Testing
