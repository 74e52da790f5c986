/*
 * Checks how base stats, growth, stars, gear, bonus sources, race buffs and relics become one
 * combat power. Each test first installs a small configuration, and a save where owned heroes
 * matter, through Hold, and then calls the static calculator. The stats are worked out first and
 * the power is a weighted sum of them, so many expected values are written as that sum. Powers of
 * owned heroes are remembered between calls: after a card changes, its entry must be dropped
 * before a new figure appears, while a new configuration drops them all.
 */
#include <gtest/gtest.h>

#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "hero_fixture.h"
#include "records/battle/team_records.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"

namespace Velkar {
namespace {

// Adds flat attack to everyone, percent attack to melee heroes and flat hit points to Humans,
// and counts its calls.
class TestAdder : public IBonusAdder {
public:
    // The three methods add to different lists and stats, so a result shows which of them were
    // applied. Utilities::Get hands back the entry inside the list, which is why += on it has an
    // effect.
    void AddToTotal(BonusStatList& plus, BonusStatList&) const override {
        Utilities::Get(plus, StatType::Attack, 0).Value += 5;
    }
    void AddToTotalWithRange(RangeType range, BonusStatList&,
                             BonusStatList& percent) const override {
        // Percent entries are fractions: 0.1 is 10 % of the base value.
        if (range == RangeType::Close) Utilities::Get(percent, StatType::Attack, 0).Value += 0.1F;
    }
    void AddToTotalWithRace(RaceCharacterType race, BonusStatList& plus,
                            BonusStatList&) const override {
        if (race == RaceCharacterType::Human) Utilities::Get(plus, StatType::MaxHp, 0).Value += 100;
    }
};

// Without a GenId the hero is nobody's card, only a kind at a given star and level. Bonus sources
// are then left out.
CharacterInfo Hero(std::string id, int star, int level, std::string genId = "") {
    CharacterInfo hero;
    hero.CharacterId = std::move(id);
    hero.Star = star;
    hero.Level = level;
    hero.GenId = std::move(genId);
    return hero;
}

class CombatPowerTest : public HeroFixture {};

TEST_F(CombatPowerTest, StatFormulaFollowsLevelFactorsAndStarMultipliers) {
    Hold(HeroRow("LH01", "Human"),
         R"("MultiStatLevelUpConfig": [{"type": "Single", "data": "3", "applyAddition": 0.5}])");
    // Growth is added level by level, and a factor applies to the sum reached at its level. Level
    // 3 is (100 + 10 + 10) x 1.5 = 180, and level 4 only adds 10 to that, giving 190 and not 130 x
    // 1.5 = 195. The star multiplies the result: 180 x 1.3 = 234.
    struct Case {
        int level, star;
        float growth, expected;
    } cases[] = {
        {1, 1, 10, 100},
        {2, 1, 10, 110},
        {3, 1, 10, 180},
        {4, 1, 10, 190},
        // Star 2: 0.1 + 1.2; star 5 lies above the last row: every increase + its multiplier.
        {1, 2, 0, 130},
        {1, 5, 0, 180},
        {3, 2, 10, 234},
        // A star without a row below the last one uses 1.0.
        {1, 0, 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CalculatorCombatPower::CalculateStatFormal(100, c.level, c.star, c.growth),
                        c.expected)
            << "level " << c.level << " star " << c.star;
    }
}

TEST_F(CombatPowerTest, LevelTableRowsThatCannotBeReadSetNothing) {
    // The first three rows must be ignored: a reversed range, a leading hyphen and an end that is
    // no number. Had one of them set a factor between levels 2 and 6, the first check would exceed
    // 5. Spaces around the numbers are accepted in the last two rows.
    Hold(HeroRow("LH01", "Human"), R"("MultiStatLevelUpConfig": [
        {"type": "Range", "data": "5-3", "applyAddition": 1},
        {"type": "Range", "data": "-2-4", "applyAddition": 1},
        {"type": "Range", "data": "2-x", "applyAddition": 1},
        {"type": "Single", "data": " 7", "applyAddition": 1},
        {"type": "Range", "data": "9 - 10", "applyAddition": 1}])");
    // Only level 7 (doubled) and levels 9 and 10 carry a factor.
    EXPECT_FLOAT_EQ(CalculatorCombatPower::CalculateStatFormal(0, 6, 1, 1), 5);
    // Starting from 0 with growth 1, level 7 gives (5 + 1) x 2 = 12. Level 8 adds 1, and level 9
    // gives (13 + 1) x 2 = 28.
    EXPECT_FLOAT_EQ(CalculatorCombatPower::CalculateStatFormal(0, 7, 1, 1), 12);
    EXPECT_FLOAT_EQ(CalculatorCombatPower::CalculateStatFormal(0, 9, 1, 1), 28);
}

TEST_F(CombatPowerTest, FinalStatsAndPowerOfAHeroWithGear) {
    Hold(HeroRow("LH01", "Human") + "," + HeroRow("LB01", "Beast"), R"(
      "EquipmentConfigP3": [
        {"equipmentId": "W1", "typeBonus": "Hero", "listStats": "Attack-10",
         "statPerLevel": "Attack-0.1", "multiStats": "Attack-0.2"},
        {"equipmentId": "A1", "typeBonus": "Faction", "listStats": "Hp-100",
         "multiStats": "Hp-0.1"}])");
    CharacterInfo hero = Hero("LH01", 1, 1);
    const BonusStatList bare = CalculatorCombatPower::GetAllStats(hero, nullptr);
    // No delta entries: they are exactly 0.
    ASSERT_EQ(bare.size(), 6U);
    EXPECT_FLOAT_EQ(StatValue(bare, StatType::AttackRate), 0.5F);
    // The power is 100 for attack, 1000 x 0.1 for hit points, and 25 and 10 for the remaining
    // stats.
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(bare), 235);

    // Both pieces fit this hero: W1 names LH01 itself, as its bonus type Hero asks, and A1 names
    // the race Human, as Faction asks. That fit is what earns their extra bonus.
    hero.Equipments = {{"W1", 5, RaceCharacterType::Unknown, "LH01"},
                       {"A1", 2, RaceCharacterType::Human, ""}};
    const BonusStatList geared = CalculatorCombatPower::GetAllStats(hero, nullptr);
    // Flat 10 + 10 x 0.1 x 5, then 20 % of the base; flat 100 + 0.5 x 100, then 10 %.
    EXPECT_FLOAT_EQ(StatValue(geared, StatType::Attack), 135);
    // A1 adds 100 flat, half of that again because the race fits, and 10 % of the base 1000: 1000
    // + 150 + 100 = 1250.
    EXPECT_FLOAT_EQ(StatValue(geared, StatType::MaxHp), 1250);
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollower(hero, nullptr),
              135 + 125 + 25 + 10);

    // Worn by a hero the pieces were not made for, both give only their plain bonus.
    CharacterInfo other = Hero("LB01", 1, 1);
    other.Equipments = hero.Equipments;
    const BonusStatList plain = CalculatorCombatPower::GetAllStats(other, nullptr);
    // W1 keeps its flat 10 and the 5 from its levels but loses the 20 %. A1 keeps its 100 and
    // loses both the extra half and the 10 %, so hit points stop at 1000 + 100.
    EXPECT_FLOAT_EQ(StatValue(plain, StatType::Attack), 115);
    EXPECT_FLOAT_EQ(StatValue(plain, StatType::MaxHp), 1100);

    // An unknown kind has no stats and no power; unknown pieces are skipped.
    EXPECT_TRUE(CalculatorCombatPower::GetAllStats(Hero("XX99", 1, 1), nullptr).empty());
    hero.Equipments = {{"NOPE", 3, RaceCharacterType::Unknown, ""}, {"", 1, {}, ""}};
    // A piece with an unknown id and one with an empty id leave the power of the bare hero
    // unchanged.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollower(hero, nullptr), 235);
}

TEST_F(CombatPowerTest, BonusSourcesReachOwnedHeroesOnly) {
    Hold(HeroRow("LH01", "Human"), "", SaveOf(Card("g1", "LH01", 1, 1)));
    // One function serves the player's own save and the other a team record. Both hand out the
    // same test source here.
    BonusSources::Bind(
        BonusSourceKind::Union, [] { return std::make_shared<TestAdder>(); },
        [](const TeamDataResponse&) { return std::make_shared<TestAdder>(); });
    // Owned: +5 flat and +10 % attack, +100 hit points.
    const BonusStatList owned = CalculatorCombatPower::GetAllStats(Hero("LH01", 1, 1, "g1"));
    // The percentage is taken from the base and not from the sum with the flat bonus: 100 + 5 + 10
    // = 115, where 10 % of 105 would give 115.5.
    EXPECT_FLOAT_EQ(StatValue(owned, StatType::Attack), 115);
    EXPECT_FLOAT_EQ(StatValue(owned, StatType::MaxHp), 1100);
    // The same kind seen in the library, or from another player, gets nothing.
    const BonusStatList library = CalculatorCombatPower::GetAllStats(Hero("LH01", 1, 1));
    EXPECT_FLOAT_EQ(StatValue(library, StatType::Attack), 100);
    // An empty list given on purpose is used as it is.
    const BonusAdderList none;
    // Passing a list, even an empty one, replaces the bound sources. Leaving the argument out
    // makes the calculator use them, as the calls above show.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollower(Hero("LH01", 1, 1, "g1"), &none),
              235);
    // Hit points of 1100 count for 110, and attack for 115. The other two parts are the same as
    // for the bare hero.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g1"),
              115 + 110 + 25 + 10);
}

TEST_F(CombatPowerTest, PowerRoundsHalfToEvenAndWeighsInOrder) {
    Hold(HeroRow("LH01", "Human"));
    // A half goes to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Rounding halves up
    // would give 3 for the first.
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(2.5F, 0, 0, 0, 0, 0), 2);
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(3.5F, 0, 0, 0, 0, 0), 4);
    // Deltas multiply the weighted attack: 100 + 0.1 x 10 + 0.5 x 4 + 100 x 0.01 + 100 x 0.5
    // + 100 x 0.25.
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(100, 10, 4, 0.01F, 0.5F, 0.25F), 179);
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPowerEquipment(2.5F, 0, 0, 0, 0, 0), 2);
    // The simple power leaves out the last 10 of the full one: 225 against 235.
    EXPECT_EQ(CalculatorCombatPower::CalculatorSimpleCombatPowerFollower("LH01"), 100 + 100 + 25);
    EXPECT_EQ(CalculatorCombatPower::CalculatorSimpleCombatPowerFollower("XX99"), 0);
}

TEST_F(CombatPowerTest, StatTexts) {
    Hold(HeroRow("LH01", "Human"));
    // Percent texts drop trailing zeros, so 0.25 is "25%" and not "25.00%". Attack loses its
    // decimals without being rounded up: 12345.9 is compared with the text for 12345.
    struct Case {
        StatType type;
        float value;
        std::string text;
    } cases[] = {
        {StatType::Critical, 0.25F, "25%"},
        {StatType::Critical, 0.1234F, "12.34%"},
        {StatType::CriticalDamage, 0, "0%"},
        {StatType::AttackRate, 0.8333F, "0.83"},
        {StatType::Attack, 12345.9F, NumberFormatUtil::FormatMoney(12345)},
        {StatType::MaxHp, 250000, NumberFormatUtil::FormatMoney(250000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatorCombatPower::ToStringFormat(c.type, c.value), c.text);

    // The text shows the old value first and the change in brackets, green with a plus or red with
    // a minus. With no change the brackets are left out.
    const BonusStat old{StatType::Attack, 100};
    EXPECT_EQ(CalculatorCombatPower::ToStringOffset(old, {StatType::Attack, 100}), "100");
    EXPECT_EQ(CalculatorCombatPower::ToStringOffset(old, {StatType::Attack, 120}),
              "100 (<color=#00FF0A>+20</color>)");
    EXPECT_EQ(CalculatorCombatPower::ToStringOffset(old, {StatType::Attack, 90}),
              "100 (<color=#FF3300>-10</color>)");
    // Attack is normally written as a plain number. This call writes it as a percentage, for
    // bonuses that are fractions.
    EXPECT_EQ(CalculatorCombatPower::ToStringPercent({StatType::Attack, 0.125F}), "12.5%");
    EXPECT_EQ(
        CalculatorCombatPower::ToStringDebug({{StatType::Attack, 7}, {StatType::Critical, 0.5F}}),
        "7;50%");
}

TEST_F(CombatPowerTest, OwnedPowersAreMemoisedUntilTheirHeroChanges) {
    Hold(HeroRow("LH01", "Human"), "",
         SaveOf(Card("g1", "LH01", 1, 1) + "," + Card("g2", "LH01", 1, 1)));
    const std::int64_t before = CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g1");
    // Adding up the whole stock also leaves a remembered power for g2, which the checks further
    // down rely on.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory(), 2 * before);
    // The cards are changed directly and the calculator is not told, so it goes on returning the
    // old power for g1.
    user->inventory->characterCards.At("g1")->level = 2;
    user->inventory->characterCards.At("g2")->level = 2;
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g1"), before);
    // Drops the entry of this one hero. The power of g2 stays at its old figure although its level
    // changed too, until the reset below drops everything.
    CalculatorCombatPower::HaveHeroChangePower("g1");
    EXPECT_GT(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g1"), before);
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g2"), before);
    CalculatorCombatPower::ResetAllCombatPowerTeam();
    EXPECT_GT(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g2"), before);

    // This variant answers false for an empty or unknown id, while the plain one throws for an id
    // the player does not own. Code that is unsure of the id has to use this one.
    EXPECT_FALSE(CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(""));
    EXPECT_FALSE(CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory("g9"));
    EXPECT_THROW(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g9"),
                 std::exception);
}

TEST_F(CombatPowerTest, ANewConfigurationDropsEveryMemo) {
    Hold(HeroRow("LH01", "Human"), "", SaveOf(Card("g1", "LH01", 1, 1)));
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g1"), 235);
    // This power belongs to the kind and not to a card, so it is remembered separately and has to
    // be dropped as well.
    EXPECT_EQ(CalculatorCombatPower::CalculatorSimpleCombatPowerFollower("LH01"), 225);
    // A server switch or a configuration refresh brings stronger figures for the same kind.
    Hold(HeroRow("LH01", "Human", R"("attack": 200)"), "", SaveOf(Card("g1", "LH01", 1, 1)));
    // Attack rises from 100 to 200 and has a weight of 1, so both powers grow by exactly 100.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory("g1"), 335);
    EXPECT_EQ(CalculatorCombatPower::CalculatorSimpleCombatPowerFollower("LH01"), 325);
    EXPECT_FLOAT_EQ(
        StatValue(CalculatorCombatPower::GetCharacterBaseStats("LH01", 1, 1), StatType::Attack),
        200);
}

std::vector<std::string> Buffs(std::vector<RaceCharacterType> races) {
    return CalculatorCombatPower::GetListIdTeamBuff(races);
}

TEST_F(CombatPowerTest, RaceMixesEarnTeamBuffs) {
    Hold(HeroRow("LH01", "Human"));
    using R = RaceCharacterType;
    constexpr R H = R::Human, B = R::Beast, M = R::Machine, I = R::Immortal, T = R::Transcended;
    // An Immortal can fill up another race: four Humans and one count as five, and two pairs with
    // one make a house. Three or more Immortals earn nothing. The order counts with two of them: H
    // I I H B earns race4, but I H I H B, the same heroes, earns nothing. Transcended heroes fill
    // up no race; two earn trans1 and trans2 beside the race3 of the three Humans.
    struct Case {
        std::vector<R> races;
        std::vector<std::string> earned;
    } cases[] = {
        {{H, H, H, H, H}, {"race5"}},
        {{H, H, H, B, B}, {"house"}},
        {{H, H, H, B, M}, {"race3"}},
        {{H, H, B, B, M}, {}},
        {{H, H, H, H, I}, {"race5"}},
        {{H, H, B, B, I}, {"house"}},
        {{I, B, B, H, H}, {"house"}},
        {{I, I, I, H, H}, {}},
        {{H, I, I, H, B}, {"race4"}},
        {{I, H, I, H, B}, {}},
        {{I}, {}},
        {{I, I, I, I, I}, {}},
        {{T, H, T, H, H}, {"trans1", "trans2", "race3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Buffs(c.races), c.earned) << ::testing::PrintToString(c.races.size());
    }
}

TEST_F(CombatPowerTest, TeamPowerAddsBuffsSourcesAndRelics) {
    // A hero whose power is its attack alone.
    const std::string striker = R"("maxHp": 0, "hpGrowth": 0, "defence": 0, "defenceGrowth": 0,
                                   "critical": 0, "attack": 1000)";
    // The two relic values differ so that their sum, 0.25, shows that both were counted.
    Hold(HeroRow("LM01", "Machine", striker) + "," + HeroRow("LH01", "Human", striker), R"(
      "MazeRelicConfig": [{"id": "R1", "cpIncrease": 0.1}, {"id": "R2", "cpIncrease": 0.15}])");
    const CharacterInfo machine = Hero("LM01", 1, 1);
    const CharacterInfo unknown = Hero("XX99", 1, 1);
    const BonusAdderList none;
    // An empty place and an unknown kind add nothing.
    EXPECT_EQ(
        CalculatorCombatPower::CalculatorCombatPowerTeam({&machine, nullptr, &unknown}, &none),
        1000);
    // Three Humans earn 10 % attack each; the test source adds 5 flat and 10 % more to melee.
    const CharacterInfo human = Hero("LH01", 1, 1);
    const BonusAdderList adders{std::make_shared<TestAdder>()};
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerTeam({&human, &human, &human}, &none),
              3 * 1100);
    // Each Human has 1000 attack, 5 flat, 100 from the race buff and 100 from the source, which
    // makes 1205. The last 10 come from the 100 hit points the test source gives Humans, weighed
    // at 0.1.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerTeam({&human, &human, &human}, &adders),
              3 * 1215);
    // No source list is the same as an empty one.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerTeam({&machine}, nullptr), 1000);

    TeamDataResponse team;
    team.formation = {Engine::MakeRef<HeroDataResponse>(), {}};
    team.formation[0]->followerId = "LM01";
    // The relic increases are added before they are applied: 1000 x (1 + 0.1 + 0.15) = 1250, where
    // multiplying them one after the other would give 1265. R404 has no row and adds nothing.
    team.relics = {"R1", "R2", "R404"};
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerTeam(&team), 1250);
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerTeam(nullptr), 0);

    // A buff id without a row costs the whole team.
    Engine::CaptureLog log;
    // The row is removed from the installed configuration itself, so it is missing for every later
    // call in this test. That is why this step comes last.
    const ConfigAll& config = GameData::Config();
    const_cast<ConfigAll&>(config).TeamBuffRef.Erase("race3");
    // The three Humans still earn race3, but its row cannot be found. The call logs the failure
    // and returns 0, not the 3 x 1000 the team would have without the buff.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerTeam({&human, &human, &human}, &none), 0);
    EXPECT_TRUE(log.Contains("Null data : Message => "));
}

}  // namespace
}  // namespace Velkar
