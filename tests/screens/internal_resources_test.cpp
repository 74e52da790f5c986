// The name patterns of banners and frames, and the use counts that release unused models.
#include <gtest/gtest.h>

#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/shop/bundle_config.h"
#include "screens/assets/internal_resource_manager.h"

namespace Velkar::Testing {
namespace {

TEST(InternalResourceNames, PatternsTakeCustomNamesAndFallBackToHuman) {
    ConfigAll configs;
    auto hero = Engine::MakeRef<FollowerCharacter>();
    hero->followerId = "EB03";
    hero->race = RaceCharacterType::Beast;
    configs.FollowerCharacterRef["EB03"] = hero;
    auto progress = Engine::MakeRef<HeroProgressConfig>();
    progress->followerId = "EB03";
    progress->customFrame = "frame_special";
    configs.HeroProgressConfigRef["EB03"] = progress;
    using IRM = InternalResourceManager;
    EXPECT_EQ(IRM::BannerThemeHeroProgressName(&configs, "EB03"), "iap_banner_hero_progress_beast");
    EXPECT_EQ(IRM::FrameHeroProgressName(&configs, "EB03"), "frame_special");
    EXPECT_EQ(IRM::FrameHeroProgressName(&configs, "ZZ99"), "iap_frame_hero_progress_human");
    EXPECT_EQ(IRM::TapHeroProgressName(&configs, "EB03"), "iap_tab_hero_progress_eb03");
    EXPECT_EQ(IRM::ClaimedHeroProgressName(nullptr, "EB03"), "iap_claimed_hero_progress_human");
}

TEST(InternalResourceCounts, TheCleanUpReleasesOnlyModelsNotInUse) {
    std::vector<std::string> released;
    InternalResourceManager::releaseModel = [&](const std::string& id) { released.push_back(id); };
    using IRM = InternalResourceManager;
    // Start from a known state: release everything tracked so far.
    IRM::ForceStop();
    for (int i = 0; i < 21; ++i) IRM::RefFollower("pad" + std::to_string(i));
    for (int i = 0; i < 21; ++i) IRM::UnRefFollower("pad" + std::to_string(i));
    IRM::RefFollower("clear");
    ASSERT_EQ(IRM::FollowerUsing().Size(), 1u) << "only the model being loaded survives";
    IRM::UnRefFollower("clear");
    released.clear();

    // Twenty-one loaded and none released: the clean-up releases nothing.
    for (int i = 0; i < 21; ++i) IRM::RefFollower("H" + std::to_string(i));
    EXPECT_TRUE(std::find(released.begin(), released.end(), "PRB_H0") == released.end());
    EXPECT_GE(IRM::FollowerUsing().Size(), 21u);
    // A hero loaded twice and released once stays in use.
    IRM::RefFollower("H0");
    IRM::UnRefFollower("H0");
    for (int i = 1; i < 21; ++i) IRM::UnRefFollower("H" + std::to_string(i));
    released.clear();
    IRM::RefFollower("NEW");
    EXPECT_EQ(released.size(), 20u) << "the twenty heroes no longer in use";
    EXPECT_EQ(IRM::FollowerUsing().Size(), 2u);
    EXPECT_TRUE(IRM::FollowerUsing().Contains("H0"));
    EXPECT_TRUE(IRM::FollowerUsing().Contains("NEW"));
    IRM::UnRefFollower("unknown");
    EXPECT_FALSE(IRM::FollowerUsing().Contains("unknown"));
    IRM::ForceStop();
    EXPECT_EQ(IRM::FollowerUsing().Get("H0"), 0) << "keys stay at zero";
    InternalResourceManager::releaseModel = nullptr;
}

}  // namespace
}  // namespace Velkar::Testing
