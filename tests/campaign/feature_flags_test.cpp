// The menu's gates over the remote flags: which servers a closed feature applies to, the
// version gate, and the keys of the flagged controls.
#include <gtest/gtest.h>

#include "boot/services/firebase_analytic.h"
#include "campaign/menu/feature_flags.h"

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

}  // namespace
}  // namespace Velkar::Testing
