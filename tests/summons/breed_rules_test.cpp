// The breeding rules with concrete figures: groups, who may pair, costs and chances, the early
// unlock fee, the egg countdown, box grades, star marks and what opening leaves of a stack.

#include <gtest/gtest.h>

#include "records/heroes/hero_save.h"
#include "records/summons/breed_config.h"
#include "records/summons/summon_save.h"
#include "summons/breed/breed_rules.h"
#include "summons/breed/breed_storage_boxes.h"
#include "summons/breed/breed_storage_scene.h"

namespace Velkar::Testing {
namespace {

// Durations are in milliseconds, the unit the fee and countdown tests pass in. They need 64 bits:
// the 123 days used below come to 10,627,200,000, more than a 32-bit integer holds.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = 24 * kHour;

// The defaults describe a hero that may breed: level 60 and never bred. The characterId is the
// same for all of them, so tests tell heroes apart by genId alone.
Engine::Ref<InventoryCharacterCard> Hero(std::string genId, int star, int level = 60,
                                         int breedTimes = 0) {
    auto hero = Engine::MakeRef<InventoryCharacterCard>();
    hero->genId = std::move(genId);
    hero->characterId = "EH03";
    hero->star = star;
    hero->level = level;
    hero->breedTimes = breedTimes;
    return hero;
}

// The rows differ only in their star lists. VELK stands twice in the cost, which the cost test
// relies on, so dropping either entry changes what that test proves.
std::vector<Engine::Ref<BreedBoxConfig>> Rows() {
    std::vector<Engine::Ref<BreedBoxConfig>> rows;
    for (const char* stars : {"1;2", "3;4", "5;6;7"}) {
        auto row = Engine::MakeRef<BreedBoxConfig>();
        row->starRequire = stars;
        row->cost = "VELK-20;CUR2-100;VELK-30";
        row->percenType = "COMMON-70;ELITE-25";
        row->percentX2Box = 10;
        rows.push_back(row);
    }
    return rows;
}

TEST(BreedRules, AHerosGroupFollowsItsStarsTwoByTwo) {
    // Each case fits (star - 1) / 2 in whole numbers: 5 and 6 give 2, and 15 gives 7.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {15, 7}};
    for (const auto& [star, group] : cases) EXPECT_EQ(BreedRules::GroupOfStar(star), group) << star;
}

TEST(BreedRules, OnlyGrownHeroesBredFewerThanFiveTimesMayBreed) {
    // Level 30 with 4 breedings is the last combination that passes; each hero below breaks just
    // one of the two limits.
    EXPECT_TRUE(BreedRules::CanBreed(*Hero("a", 3, 30, 4)));
    EXPECT_FALSE(BreedRules::CanBreed(*Hero("b", 3, 30, 5)));
    EXPECT_FALSE(BreedRules::CanBreed(*Hero("c", 3, 29, 0)));
}

TEST(BreedRules, TheSecondHeroMustFitTheFirstHerosRowAndNoTotemOrChosenHeroIsOffered) {
    const auto rows = Rows();
    const auto first = Hero("first", 5);
    // With "first" in slot 0, each hero missing from the first expected list has its own reason:
    // "first" is already placed, "s4" belongs to row 1, "totem" is excluded by genId and "young"
    // is only level 10. "s7" stays because row 2 lists star 7 itself.
    const std::vector<Engine::Ref<InventoryCharacterCard>> owned = {
        first, Hero("s4", 4), Hero("s6", 6), Hero("s7", 7), Hero("totem", 6), Hero("young", 6, 10)};
    // The ids keep the order of the result, so the comparisons check order as well as membership.
    const auto names = [](const auto& heroes) {
        std::vector<std::string> ids;
        for (const auto& hero : heroes) ids.push_back(hero->genId);
        return ids;
    };
    // Slot 1 beside a star-5 hero offers the stars of row 2 only, never the totem's hero.
    EXPECT_EQ(names(BreedRules::Candidates(owned, first.TryGet(), nullptr, 1, {"totem"}, rows)),
              (std::vector<std::string>{"s6", "s7"}));
    // With both slots empty every breedable hero may go into either slot.
    EXPECT_EQ(names(BreedRules::Candidates(owned, nullptr, nullptr, 0, {}, rows)),
              (std::vector<std::string>{"first", "s4", "s6", "s7", "totem"}));
}

TEST(BreedRules, CostsChancesAndTheSecondEggsExtraChance) {
    const auto rows = Rows();
    const auto cost = BreedRules::CostOf(*rows[0]);
    ASSERT_EQ(cost.Size(), 2u);
    // CUR2 would come first if keys were sorted, so this pins the order in which items first
    // appear; the repeated VELK replaces the value but keeps its place.
    EXPECT_EQ(cost.begin()->first, "VELK");
    EXPECT_FLOAT_EQ(cost.At("VELK"), 30);  // the later entry of an item wins
    EXPECT_FLOAT_EQ(cost.At("CUR2"), 100);
    EXPECT_EQ(BreedRules::RateOf(*rows[0], "ELITE"), 25);
    EXPECT_EQ(BreedRules::RateOf(*rows[0], "LEGENDARY"), 0);
    EXPECT_EQ(BreedRules::RateOf(*rows[0], "Elite"), 0);  // names match exactly
    std::vector<Engine::Ref<DropBoxX2Config>> extra;
    // The rates are deliberately unsorted, since a row's position stands for the times a hero has
    // bred: 0 gives 3, 1 gives 1, 2 gives 2.
    for (int rate : {3, 1, 2}) {
        auto row = Engine::MakeRef<DropBoxX2Config>();
        row->dropsRateExtra = rate;
        extra.push_back(row);
    }
    EXPECT_FLOAT_EQ(BreedRules::PairExtraRate(extra, 0, 0), 3);
    // The pair gets the mean of both heroes' rates: (1 + 2) / 2 = 1.5.
    EXPECT_FLOAT_EQ(BreedRules::PairExtraRate(extra, 1, 2), 1.5F);
    EXPECT_EQ(BreedRules::ExtraRate(extra, 3), 0);  // bred as often as the table is long
}

TEST(BreedRules, AnEarlyUnlockPaysPerStartedFeeUnitAndNothingOnceDue) {
    LockingEggBoxConfig hourly{.unitVelkPerHour = 1, .cost = 10, .baseFee = 5};
    LockingEggBoxConfig twoHourly{.unitVelkPerHour = 2, .cost = 10, .baseFee = 5};
    struct Case {
        const LockingEggBoxConfig& config;
        std::int64_t left;
        float fee;
    };
    // The fee is baseFee plus cost for each started unit: 2.5 hours hourly is 5 + 3 * 10 = 35, but
    // in two-hour units 5 + 2 * 10 = 25. At zero or below, even the base fee is dropped.
    const Case cases[] = {{hourly, 5 * kHour / 2, 35}, {hourly, 2 * kHour, 25},
                          {hourly, kSecond, 15},       {hourly, 0, 0},
                          {hourly, -kHour, 0},         {twoHourly, 5 * kHour / 2, 25}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BreedRules::UnlockFee(c.left, c.config), c.fee) << c.left;
    }
}

TEST(BreedRules, TheEggCountdownShowsDaysAndClockAndEndsEmpty) {
    EXPECT_EQ(BreedRules::EggCountdown(kDay + 2 * kHour + 3 * 60 * kSecond + 4 * kSecond),
              "01d:02:03:04");
    EXPECT_EQ(BreedRules::EggCountdown(123 * kDay), "123d:00:00:00");
    // Less than one whole second left already counts as finished, so the text never reads all
    // zeros here.
    EXPECT_EQ(BreedRules::EggCountdown(999), "");
    EXPECT_EQ(BreedRules::EggCountdown(-kDay), "");
}

TEST(BreedRules, GradesStarMarksAndOpenedStacks) {
    // Grades are matched in this mixed case, unlike the upper-case names in a row's percenType.
    EXPECT_EQ(BreedRules::GradeIndex("Common"), 0);
    EXPECT_EQ(BreedRules::GradeIndex("Elite"), 1);
    EXPECT_EQ(BreedRules::GradeIndex("Legendary"), 2);
    EXPECT_EQ(BreedRules::GradeIndex("Mythic"), -1);
    // The marks count the stars above ten, so 12 lights 2 and 5 lights none.
    EXPECT_EQ(BreedRules::LitStars(12), 2);
    EXPECT_EQ(BreedRules::LitStars(5), 0);
    EXPECT_EQ(BreedRules::LitStars(15), 5);

    auto kept = Engine::MakeRef<ItemBox>();
    kept->numberBox = 3;
    auto emptied = Engine::MakeRef<ItemBox>();
    emptied->numberBox = 1;
    std::vector<Engine::Ref<ItemBox>> stacks = {kept, emptied};
    // The count is lowered on the shared box itself, which is why kept reads 2 afterwards; a stack
    // that reaches 0 leaves the list.
    BreedRules::TakeFromStack(stacks, kept, 1);
    BreedRules::TakeFromStack(stacks, emptied, 1);
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0], kept);
    EXPECT_EQ(kept->numberBox, 2);
}

TEST(BreedRules, TheOpenedHeroesListIsAsTallAsItsRowsUpToFour) {
    // Rows of five cards of 168 with gaps of 16.
    EXPECT_FLOAT_EQ(RewardHeroData::ListHeight(0), 168) << "an empty result keeps one row";
    EXPECT_FLOAT_EQ(RewardHeroData::ListHeight(5), 168);
    // Seven cards start a second row: 2 * 168 plus one gap is 352.
    EXPECT_FLOAT_EQ(RewardHeroData::ListHeight(7), 2 * 168 + 16);
    EXPECT_FLOAT_EQ(RewardHeroData::ListHeight(20), 4 * 168 + 3 * 16);
    EXPECT_FLOAT_EQ(RewardHeroData::ListHeight(30), 4 * 168 + 3 * 16) << "more rows scroll";
}

}  // namespace
}  // namespace Velkar::Testing
