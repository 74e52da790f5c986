// The prize hunt's rules with concrete figures: stakes, room art, the day's chest, the entry
// checks on the hero team, the count of a room's wins and the result panel's figures.

#include <gtest/gtest.h>

#include "modes/prizehunt/prizehunt_rules.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/modes/prizehunt_records.h"

namespace Velkar {
namespace {

using PrizeHuntRules::ChestState;

// Both ids get the same value, so a card made as "main00" is the main character whichever of them
// a rule looks at.
Ref<InventoryCharacterCard> Card(std::string id, int level, int star) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = id;
    card->characterId = id;
    card->level = level;
    card->star = star;
    return card;
}

TEST(PrizeHuntRules, TheLastStakeItemIsTheOneShown) {
    // Items are parted by a semicolon and each id from its number by a dash; the order of the text
    // is kept, which is what makes "the last" meaningful.
    const auto stakes = PrizeHuntRules::Stakes("VELK-10;CUR2-25");
    ASSERT_EQ(stakes.size(), 2U);
    EXPECT_EQ(stakes[0].itemId, "VELK");
    EXPECT_FLOAT_EQ(stakes[0].number, 10);
    const auto shown = PrizeHuntRules::ShownStake("VELK-10;CUR2-25");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->itemId, "CUR2");
    EXPECT_FLOAT_EQ(shown->number, 25);
    EXPECT_FALSE(PrizeHuntRules::ShownStake(""));
}

TEST(PrizeHuntRules, RoomArtFallsBackToTheStandIn) {
    // Stands for the store of pictures, in which only bg-ptr002 exists.
    const auto has = [](const std::string& name) { return name == "bg-ptr002"; };
    // The room's id is put in lower case before the lookup, so PTR002 finds its picture.
    EXPECT_EQ(PrizeHuntRules::ArtName("bg", "PTR002", has), "bg-ptr002");
    // The fallback keeps the kind of art and changes only the room to ptr001. It is returned
    // without being looked up: flag-ptr001 is not among the known names either.
    EXPECT_EQ(PrizeHuntRules::ArtName("flag", "ptr002", has), "flag-ptr001");
    EXPECT_EQ(PrizeHuntRules::ArtName("bg", "ptr009", has), "bg-ptr001");
}

TEST(PrizeHuntRules, TheChestOpensAtTheRoomsWinsAndStaysOpenOnceClaimed) {
    struct Case {
        int wins;
        bool claimed;
        ChestState state;
    };
    // With three wins needed, two leave the chest Closed, and three or seven make it Ready. A
    // claim outranks the count: one win with the claim made is still Opened.
    for (const Case& c : {Case{0, false, ChestState::Closed}, Case{2, false, ChestState::Closed},
                          Case{3, false, ChestState::Ready}, Case{7, false, ChestState::Ready},
                          Case{3, true, ChestState::Opened}, Case{1, true, ChestState::Opened}}) {
        EXPECT_EQ(PrizeHuntRules::ChestOf(c.wins, 3, c.claimed), c.state)
            << c.wins << " wins, claimed " << c.claimed;
    }
    EXPECT_EQ(PrizeHuntRules::WinCount(2, 3), "2/3");
}

TEST(PrizeHuntRules, TheTeamPowerMustLieStrictlyInsideTheWindow) {
    RoomConfig room;
    room.lowerLimitCP = 1000;
    room.upperLimitCP = 5000;
    // Both limits are shut out themselves: 1000 and 5000 are refused, while 1001 and 4999 pass.
    EXPECT_FALSE(PrizeHuntRules::PowerFits(1000, room));
    EXPECT_TRUE(PrizeHuntRules::PowerFits(1001, room));
    EXPECT_TRUE(PrizeHuntRules::PowerFits(4999, room));
    EXPECT_FALSE(PrizeHuntRules::PowerFits(5000, room));
    EXPECT_FALSE(PrizeHuntRules::PowerFits(0, room));
}

TEST(PrizeHuntRules, HeroLimitsRefuseTheFirstHeroAboveThem) {
    RoomConfig room;
    room.limitLevel = 100;
    room.limitStar = 6;
    // The second slot is an empty reference, which must be passed over without being read.
    const std::vector<Ref<InventoryCharacterCard>> strong{
        Card("a", 90, 5), Ref<InventoryCharacterCard>(), Card("b", 120, 9), Card("c", 50, 8)};
    EXPECT_EQ(PrizeHuntRules::HeroLimitRefusal(room, strong), "") << "no limits without applyLimit";
    room.applyLimit = 1;
    // Hero a fits. Hero b breaks both limits, 120 over 100 and 9 over 6, and the level is the one
    // reported, so it is checked before the stars.
    EXPECT_EQ(PrizeHuntRules::HeroLimitRefusal(room, strong), "STRING_PZ_LIMIT_LEVEL");
    const std::vector<Ref<InventoryCharacterCard>> starry{Card("a", 90, 5), Card("c", 50, 8),
                                                          Card("b", 120, 9)};
    // The same heroes in another order: c now comes before b and breaks only the star limit, 8
    // over 6, so the answer changes with the order of the team.
    EXPECT_EQ(PrizeHuntRules::HeroLimitRefusal(room, starry), "STRING_PZ_LIMIT_STAR");
    // Limits are inclusive, unlike those of the power window: level 100 and 6 stars still fit.
    const std::vector<Ref<InventoryCharacterCard>> fits{Card("a", 100, 6), Card("main00", 300, 14)};
    EXPECT_EQ(PrizeHuntRules::HeroLimitRefusal(room, fits), "") << "the main character is skipped";
}

TEST(PrizeHuntRules, TheTeamNeedsFiveHeroes) {
    PrizeHuntData record;
    EXPECT_FALSE(PrizeHuntRules::TeamComplete(nullptr));
    record.attackFormation = {"h1", "h2", "h3", "h4"};
    EXPECT_FALSE(PrizeHuntRules::TeamComplete(&record));
    // Five slots are not five heroes: a blank one leaves the team incomplete.
    record.attackFormation = {"h1", "h2", "", "h4", "h5"};
    EXPECT_FALSE(PrizeHuntRules::TeamComplete(&record));
    // The main character counts towards the five here, although the hero limits skip it.
    record.attackFormation = {"h1", "h2", "main00", "h4", "h5"};
    EXPECT_TRUE(PrizeHuntRules::TeamComplete(&record));
}

TEST(PrizeHuntRules, TheBlackListRefusesTheRacesItNames) {
    auto beast = Engine::MakeRef<BlackListPzConfig>();
    beast->id = "bl001";
    beast->detail = "Beast";
    const std::vector<Ref<BlackListPzConfig>> list{beast};
    // The race is matched against the entry's detail, not its id, and the name of the banned race
    // is returned, so that the caller can show it.
    EXPECT_EQ(PrizeHuntRules::BannedRace({"Human", "Beast", "Machine"}, list), "Beast");
    EXPECT_EQ(PrizeHuntRules::BannedRace({"Human", "Machine"}, list), "");
    EXPECT_EQ(PrizeHuntRules::BannedRace({"Beast"}, {}), "");
}

TEST(PrizeHuntRules, AWinCountsIntoTheRoomsDayAndADayCanBeSet) {
    PrizeHuntData record;
    // The first win creates the room's day with its id, a count of 1 and no claim; later wins add
    // to that day, and each room has its own.
    PrizeHuntRules::CountWin(record, "ptr001");
    ASSERT_TRUE(record.claimRewards.Find("ptr001"));
    const ClaimReward& day = **record.claimRewards.Find("ptr001");
    EXPECT_EQ(day.roomId, "ptr001");
    EXPECT_EQ(day.totalWinToday, 1);
    EXPECT_FALSE(day.claimed);
    PrizeHuntRules::CountWin(record, "ptr001");
    PrizeHuntRules::CountWin(record, "ptr002");
    EXPECT_EQ((*record.claimRewards.Find("ptr001"))->totalWinToday, 2);
    EXPECT_EQ((*record.claimRewards.Find("ptr002"))->totalWinToday, 1);

    // A day set outright replaces the day, or makes one that was missing.
    PrizeHuntRules::KeepDay(record, "ptr001", 3, true);
    PrizeHuntRules::KeepDay(record, "ptr003", 4, false);
    // The day is set to 3, not raised from 2 to 5.
    EXPECT_EQ((*record.claimRewards.Find("ptr001"))->totalWinToday, 3);
    EXPECT_TRUE((*record.claimRewards.Find("ptr001"))->claimed);
    ASSERT_TRUE(record.claimRewards.Find("ptr003"));
    EXPECT_EQ((*record.claimRewards.Find("ptr003"))->roomId, "ptr003");
    EXPECT_EQ((*record.claimRewards.Find("ptr003"))->totalWinToday, 4);
    // ptr001 was replaced in place, so only ptr001, ptr002 and ptr003 are there.
    EXPECT_EQ(record.claimRewards.Size(), 3U);
}

TEST(PrizeHuntRules, TheResultPanelShowsBothStakesTheFeeAndTheEarnings) {
    // A change of 10 is one player's stake, and the prize is both: 20. A fee of 1 would leave 19
    // of it.
    EXPECT_EQ(PrizeHuntRules::PrizeOfChange(10), "20");
    EXPECT_EQ(PrizeHuntRules::FeeAmountText(1), "-1");
    // A fraction is kept, while whole numbers are written without a decimal point.
    EXPECT_EQ(PrizeHuntRules::FeeAmountText(2.5), "-2.5");
    EXPECT_EQ(PrizeHuntRules::PlainNumber(19), "19");
}

}  // namespace
}  // namespace Velkar
