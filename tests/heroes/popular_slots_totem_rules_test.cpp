// The popular boards' filter and times, the hero slot price and the totem's cooldown text.
#include <gtest/gtest.h>

#include "heroes/formation/popup_expand_slot_character.h"
#include "heroes/popular/popular_heroes.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/totem/camera_totem.h"
#include "heroes/totem/totem_scene.h"
#include "tests/heroes/hero_fixture.h"

namespace Velkar {
namespace {

TEST(HeroSlotPrice, GrowsByStepsOfExpansionsUpToItsHighest) {
    // Price 100, +50 every 2 expansions, at most 300.
    struct Case {
        int bought;
        int price;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 100}, Case{2, 150}, Case{3, 150}, Case{4, 200},
                          Case{6, 250}, Case{7, 250}, Case{8, 300}, Case{40, 300}}) {
        EXPECT_EQ(PopupExpandSlotCharacter::CalculateExpandCost(100, 2, 50, 300, c.bought), c.price)
            << c.bought;
    }
    // No step size counts no steps, but the highest price still caps.
    EXPECT_EQ(PopupExpandSlotCharacter::CalculateExpandCost(100, 0, 50, 300, 9), 100);
    EXPECT_EQ(PopupExpandSlotCharacter::CalculateExpandCost(400, 0, 50, 300, 0), 300);
}

TEST(TimesShown, ElapsedBoardTimeAndTotemCooldown) {
    const std::int64_t span = ((1LL * 24 + 2) * 3600 + 3 * 60 + 4) * 1000;
    EXPECT_EQ(PopularHeroesUtil::ElapsedText(span), "01d:02h:03m:04s");
    EXPECT_EQ(PopularHeroesUtil::ElapsedText(-5), "00d:00h:00m:00s");
    // A cooldown over a day is shown as a time of day.
    EXPECT_EQ(TotemScene::CooldownText(span), "02:03:04");
    EXPECT_EQ(TotemScene::CooldownText(59'999), "00:00:59");
}

TEST(TotemCamera, TallerScreensSeeWider) {
    const std::pair<float, float> cases[] = {
        {0.75f, 75},                 // 4:3
        {0.5625f, 75},               // 16:9
        {0.5f, 80},                  // 18:9
        {0.46f, 80},   {0.45f, 85},  // 1080 x 2400
        {0.4f, 85},
    };
    for (const auto& [aspect, view] : cases)
        EXPECT_FLOAT_EQ(Cameratotem::FieldOfViewFor(aspect), view) << aspect;
}

class PopularBoards : public HeroFixture {};

TEST_F(PopularBoards, TheFilterKeepsBoardOrderRaceAndExactReach) {
    Hold(HeroRow("H1", "Human", R"("distanceAttack": -1)") + "," +
         HeroRow("H2", "Human", R"("distanceAttack": 4)") + "," +
         HeroRow("B1", "Beast", R"("distanceAttack": -1)"));
    using Row = PopularHeroesManager::PopularHeroesResponseData;
    const std::vector<Row> board = {{"H2", 1, 900}, {"GONE", 2, 800}, {"B1", 3, 700}, {"H1", 0, 0}};
    const auto ids = [](const std::vector<Row>& rows) {
        std::vector<std::string> out;
        for (const Row& row : rows) out.push_back(row.followerId);
        return out;
    };
    const std::vector<RaceCharacterType> human = {RaceCharacterType::Human};
    EXPECT_EQ(ids(PopularHeroesUtil::Filter(board, human, -1)), std::vector<std::string>{"H1"});
    EXPECT_EQ(ids(PopularHeroesUtil::Filter(board, human, 0)),
              (std::vector<std::string>{"H2", "H1"}));
    const std::vector<RaceCharacterType> all = {RaceCharacterType::Human, RaceCharacterType::Beast};
    // A kind without a hero row is never shown.
    EXPECT_EQ(ids(PopularHeroesUtil::Filter(board, all, 0)),
              (std::vector<std::string>{"H2", "B1", "H1"}));
}

// "All" on a board is every race the hero table holds, in the order of its first row, so a
// hero of a race outside the filter's tabs is listed there too.
TEST_F(PopularBoards, AllRacesAreTheRacesOfTheHeroTable) {
    Hold(HeroRow("H1", "Human") + "," + HeroRow("U1", "Unknown") + "," + HeroRow("B1", "Beast") +
         "," + HeroRow("H2", "Human"));
    EXPECT_EQ(RacesOfHeroTable(0),
              (std::vector<RaceCharacterType>{RaceCharacterType::Human, RaceCharacterType::Unknown,
                                              RaceCharacterType::Beast}));
    using Row = PopularHeroesManager::PopularHeroesResponseData;
    const std::vector<Row> board = {{"U1", 1, 900}, {"H1", 2, 800}};
    std::vector<std::string> shown;
    for (const Row& row : PopularHeroesUtil::Filter(board, RacesOfHeroTable(0), 0))
        shown.push_back(row.followerId);
    EXPECT_EQ(shown, (std::vector<std::string>{"U1", "H1"}));
}

}  // namespace
}  // namespace Velkar
