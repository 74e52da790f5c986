// The stand-in server's hero journey and hero progress gifts: each pays once, and only what the
// player has reached, counted as the client counts it.
#include <gtest/gtest.h>

#include <string>

#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "tests/sandbox/feature_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

class HeroOffersRoutes : public FeatureRoutesTest {
protected:
    HttpResponse ClaimStep(const std::string& step) {
        return PostG("/hero-journey/claim", {{"journeyId", step}});
    }
    HttpResponse TakeGift(const std::string& bundle) {
        return PostG("/iap/confirm", {{"configId", bundle}, {"receipt", ""}, {"heroShopId", ""}});
    }
    // Writes progress straight into the save, so no test has to play up to it. The list of towers
    // is replaced by a single "all" entry, and its floor is the one stood on, one above the floors
    // climbed.
    void StandAt(std::int64_t clearedStage, std::int64_t towerFloor) {
        ObjectAt(account->save, "lb")["currentAreaStage"] = clearedStage;
        ObjectAt(account->save, "tower")["towerInfos"] =
            json::array{json::object{{"type", "all"}, {"floors", towerFloor}}};
    }
    // Signs in again before reading, because the tests edit the save directly and the stored flag
    // may predate the edit. The new player replaces the old one, so later requests carry the new
    // token.
    bool HeroGiftFlag() {
        player = SignIn("device-1");
        return BoolOf(ObjectAt(account->save, "redDot"), "PlayerHeroProgress");
    }
};

constexpr std::int64_t kLocked = 4304;
constexpr std::int64_t kSoldOut = 4106;

TEST_F(HeroOffersRoutes, AJourneyStepPaysOnceTheAreasAndFloorsBehindThePlayerMeetIt) {
    // Area 4 fully cleared puts the next stage in area 5: four areas are behind the player.
    // Floor 11 of the tower is where the player stands: ten floors are climbed.
    StandAt(4020, 11);
    EXPECT_EQ(Code(ClaimStep("J2")), kLocked) << "the pass is not bought";
    // The pass is opened in the save, so the refusals below come from progress or a repeated
    // claim.
    ObjectAt(ObjectAt(account->save, "iapData"), "heroJourneyData")["isPremium"] = true;
    const double gems = Amount("CUR8");
    struct Case {
        const char* step;
        std::int64_t cleared, floor, code;
    };
    // The rows share one account and run in order: refusals first, then the claims that pay, then
    // the repeat. Stage 4019 leaves three areas behind, too few for J2, while 4020 leaves four,
    // half of what J4 wants.
    for (const Case& each : {Case{"J2", 4019, 11, ErrorCode::NotReached},  // area 4 unfinished
                             Case{"J4", 4020, 11, ErrorCode::NotReached},  // 8 areas wanted
                             Case{"J3", 4020, 10, ErrorCode::NotReached},  // floor 9 climbed
                             Case{"J2", 4020, 11, 0}, Case{"J3", 4020, 11, 0},
                             Case{"J2", 4020, 11, ErrorCode::NothingToClaim}}) {
        StandAt(each.cleared, each.floor);
        EXPECT_EQ(Code(ClaimStep(each.step)), each.code)
            << each.step << " at " << each.cleared << ", floor " << each.floor;
    }
    // One balance covers all six rows, so a refused claim that paid gems would show here too.
    EXPECT_EQ(Amount("CUR8"), gems + 3) << "J2 paid once";
    const json::object& journeys =
        ObjectAt(ObjectAt(ObjectAt(account->save, "iapData"), "heroJourneyData"), "journeys");
    EXPECT_TRUE(BoolOf(journeys.at("J3").as_object(), "isClaimed"));
    EXPECT_FALSE(journeys.contains("J4") && BoolOf(journeys.at("J4").as_object(), "isClaimed"));
}

TEST_F(HeroOffersRoutes, AHeroGiftWaitsForItsStarsAndTheServersFlagFollowsIt) {
    EXPECT_FALSE(HeroGiftFlag()) << "no hero of an offer is held";
    EXPECT_EQ(Code(TakeGift("hp_lb05_5_free")), ErrorCode::NotReached);
    // Eight stars reach the 5- and 8-star gifts but not the 11-star one.
    ArrayAt(ObjectAt(account->save, "inventory"), "heroResponseDtos")
        .push_back(json::object{{"id", "gift-hero"}, {"followerId", "LB05"}, {"star", 8}});
    EXPECT_TRUE(HeroGiftFlag()) << "the 5- and 8-star gifts wait";
    EXPECT_EQ(Code(TakeGift("hp_lb05_5_free")), 0);
    // Read without a new sign-in: the claim itself must keep the flag right, still up while the
    // 8-star gift waits and down once it is taken.
    EXPECT_TRUE(BoolOf(ObjectAt(account->save, "redDot"), "PlayerHeroProgress"));
    EXPECT_EQ(Code(TakeGift("hp_lb05_8_free")), 0);
    EXPECT_FALSE(BoolOf(ObjectAt(account->save, "redDot"), "PlayerHeroProgress"))
        << "the 11-star gift is out of reach";
    EXPECT_EQ(Code(TakeGift("hp_lb05_8_free")), kSoldOut) << "each gift once";
    EXPECT_EQ(Code(TakeGift("hp_lb05_11_free")), ErrorCode::NotReached);
    EXPECT_FALSE(HeroGiftFlag()) << "a new sign-in counts the same";
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
