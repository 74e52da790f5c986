// The bounty board's rules on a small board: requirements, the hero pool, row times, the
// sending condition, auto-fill and the dispatch-all choice.
#include <gtest/gtest.h>

#include "campaign/bounty/bounty_rules.h"
#include "core/state/game_data.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "tests/core/core_fixture.h"

namespace Velkar::Testing {
namespace {

using namespace BountyRules;

// Checks the bounty rules against a hand-made config, save and hero inventory, with no screen or
// server call in the tests. SetUp loads the config rows and the save and then adds the heroes; the
// tests take rows and heroes by id, turn a row into a Requirement and pass it with a hero list to
// the matching and filling functions. Expected values are hero ids in slot order, so they depend
// on the rows below, the stars given in SetUp and the order the heroes are added. Some tests
// change the shared user further before calling a rule.
constexpr std::string_view kConfig = R"({
  "FollowerCharacter": [
    {"followerId": "H1", "race": "Human", "flag": "Active"},
    {"followerId": "H2", "race": "Human", "flag": "Active"},
    {"followerId": "B1", "race": "Beast", "flag": "Active"},
    {"followerId": "M1", "race": "Machine", "flag": "Active"},
    {"followerId": "T1", "race": "Transcended", "flag": "Active"}
  ],
  "BountyConfig": [
    {"id": 1, "level": 2, "requireNumberOfHero": 3, "reward": "CUR1-100",
     "bonusRaceRequire": "human-2;beast-1", "bonusStarsRequire": "", "durationMinutes": 60},
    {"id": 2, "level": 3, "requireNumberOfHero": 2, "reward": "CUR2-10",
     "bonusRaceRequire": "", "bonusStarsRequire": "5-2", "durationMinutes": 1500},
    {"id": 3, "level": 1, "requireNumberOfHero": 1, "reward": "CUR2-10",
     "bonusRaceRequire": "transcended-1", "bonusStarsRequire": "", "durationMinutes": 30},
    {"id": 4, "level": 1, "requireNumberOfHero": 1, "reward": "CUR2-10",
     "bonusRaceRequire": "", "bonusStarsRequire": "", "durationMinutes": 30},
    {"id": 5, "level": 4, "requireNumberOfHero": 3, "reward": "CUR2-10",
     "bonusRaceRequire": "human-1;beast-1", "bonusStarsRequire": "", "durationMinutes": 30}
  ]
})";

// The level is the same for each hero, so among these cards the star is the only strength that
// differs.
Ref<InventoryCharacterCard> Hero(std::string genId, std::string characterId, int star) {
    auto hero = Engine::MakeRef<InventoryCharacterCard>();
    hero->genId = std::move(genId);
    hero->characterId = std::move(characterId);
    hero->star = star;
    hero->level = 10;
    return hero;
}

// Fixture whose SetUp gives a test quest 1 not started, quest 2 running with hero b, and no
// entries for the other config rows; a test that needs those adds them itself.
class BountyRulesTest : public CoreFixture {
protected:
    void SetUp() override {
        // The substr drops the outer braces of kConfig, so Hold receives the bare members
        // "FollowerCharacter" and "BountyConfig" rather than a whole object.
        Hold(kConfig.substr(1, kConfig.size() - 2),
             R"({"inventory": {}, "progress": {}, "lb": {"currentAreaStage": 3005},
          "bounty": {"level": 1, "quests": {
            "1": {"id": 1, "startTime": 0},
            "2": {"id": 2, "startTime": 5000, "characterCardIds": ["b"]}}}})");
        // b and c are two cards of the same character B1. Only b is out on quest 2, which shows
        // that being away goes by genId and not by characterId.
        for (const auto& hero : {Hero("h", "H1", 3), Hero("i", "H2", 5), Hero("b", "B1", 6),
                                 Hero("c", "B1", 2), Hero("m", "M1", 5), Hero("t", "T1", 6)})
            user->inventory->characterCards.Set(hero->genId, hero);
    }
    const ConfigAll& Config() { return GameData::Config(); }
    const BountyConfig& Row(int id) { return *Config().BountyConfigRef.At(id); }
    // An empty id becomes a null hero, which stands for an unfilled slot; Ids prints such a slot
    // as "-".
    HeroList Pick(std::initializer_list<std::string> ids) {
        HeroList list;
        for (const auto& id : ids)
            list.push_back(id.empty() ? Ref<InventoryCharacterCard>{}
                                      : user->inventory->characterCards.At(id));
        return list;
    }
    static std::vector<std::string> Ids(const HeroList& list) {
        std::vector<std::string> ids;
        for (const auto& hero : list) ids.push_back(hero ? hero->genId : "-");
        return ids;
    }
};

TEST_F(BountyRulesTest, RequirementsGemsStarsAndTimes) {
    // A count repeats its code, one entry per hero wanted: human-2 gives 2, 2 and beast-1 gives 1.
    EXPECT_EQ(RaceList("human-2;beast-1", false), (std::vector<int>{2, 2, 1}));
    // With false the two entries give a single 0, with true they give one 0 each, so the flag
    // changes the length of the list.
    EXPECT_EQ(RaceList("elf-1;machine-1", false), (std::vector<int>{0}));
    EXPECT_EQ(RaceList("elf-1;machine-1", true), (std::vector<int>{0, 0}));
    // The text "5-2" reads as star number first, then how many heroes: two heroes of five stars.
    const Requirement star = RequirementOf(Row(2), false);
    EXPECT_EQ(star.bonusStarNumber, 5);
    EXPECT_EQ(star.bonusStarAmount, 2);
    EXPECT_FALSE(star.haveBonusRace);
    // 3, 5 and 10 lie between and beyond the levels with a colour of their own and fall to Pearl.
    for (const auto& [number, gem] : std::vector<std::pair<int, GemRarity>>{{1, GemRarity::Green},
                                                                            {4, GemRarity::Purple},
                                                                            {8, GemRarity::Red},
                                                                            {3, GemRarity::Pearl},
                                                                            {5, GemRarity::Pearl},
                                                                            {10, GemRarity::Pearl}})
        EXPECT_EQ(GemOf(number), gem) << number;
    EXPECT_EQ(GemSprite(GemRarity::Pearl), "Gem_Pearl");
    // The count starts again after five: 6 shows 1 and 7 shows 2.
    EXPECT_EQ(ShownStars(5), 5);
    EXPECT_EQ(ShownStars(6), 1);
    EXPECT_EQ(ShownStars(7), 2);
    // A day and an hour reads as 25 hours, not as one.
    EXPECT_EQ(DurationText(25 * 60 * kMinuteMs), "25:00:00");
    // 3,723 seconds are 1 hour, 2 minutes and 3 seconds, and each part is padded to two digits.
    EXPECT_EQ(DurationText(3'723'000), "01:02:03");

    const BountyQuest& running = *user->bounty->quests.At(2);
    const std::int64_t end = EndMs(running, Row(2));
    EXPECT_EQ(end, 5000 + 1500 * kMinuteMs);
    // The two checks differ by one millisecond: the end is 5,000 + 90,000,000 = 90,005,000, where
    // the row is finished, while claim-all lists the quest from 90,005,001. Quest 1 stays out of
    // that list although its 60 minutes would have passed since 0, because a startTime of 0 means
    // it was not started.
    EXPECT_TRUE(RowFinished(running, Row(2), end)) << "the row shows claim at its end";
    EXPECT_TRUE(ClaimableIds(Config(), *user->bounty, end).empty()) << "claim-all needs later";
    EXPECT_EQ(ClaimableIds(Config(), *user->bounty, end + 1), (std::vector<int>{2}));
}

TEST_F(BountyRulesTest, ThePanelOffersFreeHeroesAndMatchesRacesAndStars) {
    const HeroList pool = HeroPool(*user);
    EXPECT_EQ(Ids(pool), (std::vector<std::string>{"h", "i", "c", "m", "t"})) << "b is away";
    const Requirement races = RequirementOf(Row(1), false);
    EXPECT_EQ(Ids(GetListHeroRequire(Config(), pool, races)),
              (std::vector<std::string>{"h", "i", "c"}));

    // The picks come as human, beast, human against the list 2, 2, 1, so the order of the slots
    // does not matter.
    const Match good = IsBonusMatched(Config(), races, Pick({"h", "c", "i"}));
    EXPECT_TRUE(good.matched);
    EXPECT_EQ(good.checks, (std::vector<bool>{true, true, true}));
    const Match wrong = IsBonusMatched(Config(), races, Pick({"h", "c", "m"}));
    EXPECT_FALSE(wrong.matched);
    // The checks follow the required races, not the picked slots: h meets the first human, nobody
    // meets the second, and c meets the beast. Read by slot, the false would stand last, at m.
    EXPECT_EQ(wrong.checks, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(IsBonusMatched(Config(), races, Pick({"h", "c", ""})).matched);

    const Requirement stars = RequirementOf(Row(2), false);
    // Only i reaches five stars, h has three, so one of the two wanted heroes counts; i with m
    // makes two.
    EXPECT_EQ(StarMatched(stars, Pick({"i", "h"})), 1);
    EXPECT_FALSE(IsBonusMatched(Config(), stars, Pick({"i", "h"})).matched);
    EXPECT_TRUE(IsBonusMatched(Config(), stars, Pick({"i", "m"})).matched);
    // No Transcended hero fits the panel's codes; a quest without texts is never matched.
    EXPECT_FALSE(IsBonusMatched(Config(), RequirementOf(Row(3), false), Pick({"t"})).matched);
    EXPECT_FALSE(IsBonusMatched(Config(), RequirementOf(Row(4), false), Pick({"m"})).matched);
}

TEST_F(BountyRulesTest, AutoFillTakesTheWeakestAndFillsSlotsPastTheRaceList) {
    const Requirement stars = RequirementOf(Row(2), false);
    // Candidates strongest first.
    const AutoFill exact = AutoFillSlots(Config(), Pick({"t", "i"}), stars);
    // The list is taken from its weak end, so i with 5 stars fills the first slot and t with 6 the
    // second. Passing candidates in another order would change the result.
    EXPECT_EQ(Ids(exact.slots), (std::vector<std::string>{"i", "t"}));
    EXPECT_FALSE(exact.notEnough);
    const AutoFill short_ = AutoFillSlots(Config(), Pick({"t"}), stars);
    EXPECT_TRUE(short_.notEnough);
    // With too few candidates t is not placed either: both slots stay, and both are empty.
    EXPECT_EQ(Ids(short_.slots), (std::vector<std::string>{"-", "-"}));

    const AutoFill races =
        AutoFillSlots(Config(), Pick({"i", "h", "c"}), RequirementOf(Row(1), false));
    // The human slots take h (3 stars) before i (5 stars), then c takes the beast slot.
    EXPECT_EQ(Ids(races.slots), (std::vector<std::string>{"h", "i", "c"}));
    EXPECT_FALSE(races.notEnough);
    // Two race entries for three heroes: the third slot takes a candidate no slot holds.
    const AutoFill past =
        AutoFillSlots(Config(), Pick({"m", "h", "c"}), RequirementOf(Row(5), false));
    // m matches neither race entry, yet it fills the third slot and the result still counts as
    // enough.
    EXPECT_EQ(Ids(past.slots), (std::vector<std::string>{"h", "c", "m"}));
    EXPECT_FALSE(past.notEnough);
}

TEST_F(BountyRulesTest, DispatchAllFillsWhatItCanWithoutReusingHeroes) {
    user->bounty->quests.Set(3, Engine::MakeRef<BountyQuest>());
    user->bounty->quests.At(3)->id = 3;
    user->bounty->quests.Set(5, Engine::MakeRef<BountyQuest>());
    user->bounty->quests.At(5)->id = 5;
    // Hands the hero list back unchanged, so the choice works on the pool's own order h, i, c, m,
    // t. That is why quest 1 gets i before h below.
    const auto identity = [](const HeroList& list) { return list; };
    const auto choice = GetListCanDispatch(Config(), *user, identity);
    // An ASSERT, since the lines after it index choice[0] and choice[1]. Quest 2 is already
    // running and is not among them.
    ASSERT_EQ(choice.size(), 2u);
    // Quest 1 takes two Human and one Beast, quest 3 the Transcended hero (the panel could not
    // send it); quest 5 wants three and only the Machine hero is left, so it is not sent.
    EXPECT_EQ(choice[0]->bountyQuestId, 1);
    EXPECT_EQ(choice[0]->characterCardIds, (std::vector<std::string>{"i", "h", "c"}));
    EXPECT_EQ(choice[1]->bountyQuestId, 3);
    EXPECT_EQ(choice[1]->characterCardIds, (std::vector<std::string>{"t"}));
}

TEST_F(BountyRulesTest, BoardsRebuildOnOtherIdsAndMassActionsOpenLate) {
    // The saved board holds quests 1 and 2, so the same ids leave it as it is.
    EXPECT_FALSE(NeedsRebuild(*user->bounty, {1, 2}));
    EXPECT_TRUE(NeedsRebuild(*user->bounty, {1, 7})) << "same count, other quests";
    EXPECT_TRUE(NeedsRebuild(*user->bounty, {1}));
    // Stage 3005 without a VIP level keeps them closed. Either condition is enough alone, so the
    // stage drops back to 1 before the VIP level is raised to 5; otherwise the stage would still
    // hold them open.
    EXPECT_FALSE(MassActionsOpen(*user));
    user->lb->currentAreaStage = 10030;
    EXPECT_TRUE(MassActionsOpen(*user));
    user->lb->currentAreaStage = 1;
    user->progress->currentLevelVip = 5;
    EXPECT_TRUE(MassActionsOpen(*user));
}

}  // namespace
}  // namespace Velkar::Testing
