// The name patterns of banners and frames, and the use counts that release unused models.
#include <gtest/gtest.h>

#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/shop/bundle_config.h"
#include "screens/assets/internal_resource_manager.h"

namespace Velkar::Testing {
namespace {

// One hero has both records, with a custom name for the frame alone, so the same configs show the
// custom name, the pattern and the fallback.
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
    // No custom banner is set, so the name is built from the hero's race in lower case.
    EXPECT_EQ(IRM::BannerThemeHeroProgressName(&configs, "EB03"), "iap_banner_hero_progress_beast");
    EXPECT_EQ(IRM::FrameHeroProgressName(&configs, "EB03"), "frame_special");
    // Neither map holds this id, so there is no race to read and the name ends in human.
    EXPECT_EQ(IRM::FrameHeroProgressName(&configs, "ZZ99"), "iap_frame_hero_progress_human");
    // This pattern ends in the hero's own id in lower case, not in the race.
    EXPECT_EQ(IRM::TapHeroProgressName(&configs, "EB03"), "iap_tab_hero_progress_eb03");
    // Null configs are accepted and lead to the same fallback as an unknown hero.
    EXPECT_EQ(IRM::ClaimedHeroProgressName(nullptr, "EB03"), "iap_claimed_hero_progress_human");
}

TEST(InternalResourceCounts, TheCleanUpReleasesOnlyModelsNotInUse) {
    using IRM = InternalResourceManager;
    std::vector<std::string> released;
    // The hook is static and outlives the test, while the replacement refers to a local list. The
    // saved hook therefore has to go back before that list is gone.
    const auto bound = IRM::releaseModel;
    IRM::releaseModel = [&](const std::string& id, bool clearEffects) {
        EXPECT_TRUE(clearEffects) << "a hero model's effects go with it";
        released.push_back(id);
    };
    // Start from nothing tracked.
    IRM::ForceStop();
    // The counts are static too and may hold entries from earlier tests. Stopping first brings
    // them to zero, which is what lets this call drop them.
    IRM::ClearCachedUnusedFollower();
    ASSERT_EQ(IRM::FollowerUsing().Size(), 0u);
    const auto hero = [](int i) { return "H" + std::to_string(i); };

    // Twenty-one loaded and none released: the 21st load cleans up and releases nothing.
    for (int i = 0; i < 21; ++i) IRM::RefFollower(hero(i));
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(IRM::FollowerUsing().Size(), 21u);
    // H0 loaded twice and released once stays in use; the other twenty are released.
    IRM::RefFollower(hero(0));
    // H0 goes from 1 to 2 and back to 1, so the next clean-up must pass it over.
    IRM::UnRefFollower(hero(0));
    for (int i = 1; i < 21; ++i) IRM::UnRefFollower(hero(i));
    IRM::RefFollower("NEW");
    ASSERT_EQ(released.size(), 20u);
    // Ids reach the hook with PRB_ in front. The order is that of loading: sorted as text, H9
    // would come last and not H20.
    EXPECT_EQ(released.front(), "PRB_H1") << "in the map's order";
    EXPECT_EQ(released.back(), "PRB_H20");
    EXPECT_EQ(IRM::FollowerUsing().Size(), 2u);
    EXPECT_EQ(IRM::FollowerUsing().Get("H0"), 1);
    EXPECT_EQ(IRM::FollowerUsing().Get("NEW"), 1);

    // Releases of an unknown or empty id are lost; more releases than loads go below zero.
    IRM::UnRefFollower("unknown");
    IRM::UnRefFollower("");
    // Releasing an id that was never loaded must not create an entry for it.
    EXPECT_FALSE(IRM::FollowerUsing().Contains("unknown"));
    IRM::UnRefFollower("NEW");
    IRM::UnRefFollower("NEW");
    // The count runs 1, 0, -1 and the entry stays, so one later load would bring it only to zero.
    EXPECT_EQ(IRM::FollowerUsing().Get("NEW"), -1);

    // A forced stop keeps the keys at zero; the next load past the limit releases all others.
    IRM::ForceStop();
    EXPECT_EQ(IRM::FollowerUsing().Get("H0"), 0) << "keys stay at zero";
    released.clear();
    // H0 and NEW are still tracked at zero, so 18 more make 20. That is one short of the clean-up,
    // and even the unused two stay.
    for (int i = 0; i < 18; ++i) IRM::RefFollower("K" + std::to_string(i));
    EXPECT_TRUE(released.empty()) << "twenty tracked";
    IRM::ForceStop();
    IRM::RefFollower("LAST");
    // LAST is the twenty-first entry. The 20 at zero go, and LAST survives the clean-up that its
    // own load started.
    EXPECT_EQ(released.size(), 20u);
    EXPECT_EQ(IRM::FollowerUsing().Size(), 1u);
    EXPECT_EQ(IRM::FollowerUsing().Get("LAST"), 1);
    IRM::releaseModel = bound;
}

// The limit for parts is one higher than for heroes: 21 entries are left alone and the 22nd starts
// the clean-up.
TEST(InternalResourceCounts, PartsAreCleanedUpPastTwentyOneAndOnlyWeaponsClearEffects) {
    using IRM = InternalResourceManager;
    std::vector<std::pair<std::string, bool>> released;
    const auto bound = IRM::releaseModel;
    IRM::releaseModel = [&](const std::string& id, bool clearEffects) {
        released.emplace_back(id, clearEffects);
    };
    IRM::ForceStop();
    IRM::ClearCachedUnusedMainCharPart();
    // The last name ends like a weapon's but is expected without clearing effects, so the ending
    // alone must not decide.
    const std::string parts[] = {"PRB_F_W01", "PRB_M_W02", "PRB_F_A01",
                                 "PRB_M_F01", "PRB_TT3",   "PRB_F_anim_W01"};
    for (const std::string& part : parts) {
        // Loaded and released at once, each part stays tracked at zero and waits for a clean-up.
        IRM::RefCustomCharResource(part);
        IRM::UnRefCustomCharResource(part);
    }
    for (int i = 0; i < 15; ++i) IRM::RefCustomCharResource("PRB_F_HG" + std::to_string(i));
    EXPECT_TRUE(released.empty()) << "twenty-one parts tracked";
    IRM::RefCustomCharResource("PRB_F_HG99");
    const std::vector<std::pair<std::string, bool>> expected = {
        {"PRB_F_W01", true},  {"PRB_M_W02", true}, {"PRB_F_A01", false},
        {"PRB_M_F01", false}, {"PRB_TT3", false},  {"PRB_F_anim_W01", false}};
    EXPECT_EQ(released, expected);
    // Of 22 entries the six unused are gone, which leaves the 15 and the one that started the
    // clean-up.
    EXPECT_EQ(IRM::CustomCharPartUsing().Size(), 16u);
    IRM::releaseModel = bound;
}

}  // namespace
}  // namespace Velkar::Testing
