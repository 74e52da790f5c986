/*
 * Checks the rules for artifacts and signatures against small configurations written in the tests.
 * Hold puts a configuration, and where needed a save, in force; the static utilities then answer
 * from those tables by id and level. The tests cover the bonus a level gives, what the next level
 * costs, and which skills, slots and looks belong to it. Results computed from the shared tables
 * must leave those tables unchanged.
 */
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/signature_utils.h"
#include "tests/equipment/equipment_fixture.h"

namespace Velkar::Testing {
namespace {

using ArtifactRulesTest = EquipmentFixture;
using SignatureRulesTest = EquipmentFixture;
namespace AU = ArtifactEquipmentUtils;
namespace SU = SignatureEquipmentUtils;

// The stats cache lives for the whole run, so each test asks for ids of its own.
const std::string kArtifacts = R"(
  "ArtifactConfig": [
    {"artifactId": "RULE_A", "fragmentId": "FR_A", "maxLevel": 5, "statPerLevel": "Attack-2;Hp-3",
     "levelUnlockSkill": "1;3;5"},
    {"artifactId": "RULE_B", "fragmentId": "FR_B", "maxLevel": 3, "statPerLevel": "Defense-1"},
    {"artifactId": "RULE_C", "fragmentId": "FR_C", "maxLevel": 3, "statPerLevel": "Critical-0.5"}
    )" + FillerArtifacts(4) + R"(],
  "ArtifactLevelUpConfig": [
    {"level": 1, "resource": "FRAGMENT-10;CUR1-500", "slot": 1},
    {"level": 2, "resource": "FRAGMENT-20;CUR1-900", "slot": 2},
    {"level": 3, "resource": "FRAGMENT-30;CUR1-1500", "slot": 2},
    {"level": 4, "resource": "FRAGMENT-40;CUR1-2000", "slot": 3}],
  "ArtifactConstantConfig": [{"artifactFragmentPrice": "CUR1-100", "requireArea": 2005}])";

// The value at a level is (level + 1) times statPerLevel, so level 0 already gives one share. For
// RULE_A at level 4 that is 5 x 2 = 10 attack and 5 x 3 = 15 hit points; "Hp" in the table becomes
// MaxHp.
TEST_F(ArtifactRulesTest, StatsGrowWithLevelAndAreCachedForTheRun) {
    Hold(kArtifacts);
    const auto level0 = AU::GetArtifactStatsAtLevel("RULE_A", 0);
    ASSERT_EQ(level0.size(), 2u);
    EXPECT_EQ(level0[0].Type, StatType::Attack);
    EXPECT_FLOAT_EQ(level0[0].Value, 2);
    EXPECT_EQ(level0[1].Type, StatType::MaxHp);
    EXPECT_FLOAT_EQ(level0[1].Value, 3);
    auto level4 = AU::GetArtifactStatsAtLevel("RULE_A", 4);
    EXPECT_FLOAT_EQ(level4[0].Value, 10);
    EXPECT_FLOAT_EQ(level4[1].Value, 15);
    level4[0].Value = 999;  // a caller's copy
    EXPECT_FLOAT_EQ(AU::GetArtifactStatsAtLevel("RULE_A", 4)[0].Value, 10);

    // A new configuration does not change levels already asked for; new levels use it.
    Hold(
        R"("ArtifactConfig": [{"artifactId": "RULE_A", "maxLevel": 5, "statPerLevel": "Attack-7"})" +
        FillerArtifacts(6) + "]");
    EXPECT_FLOAT_EQ(AU::GetArtifactStatsAtLevel("RULE_A", 4)[0].Value, 10);
    // Level 1 was not asked for before, so it is computed from the new table: 2 x 7 = 14.
    EXPECT_FLOAT_EQ(AU::GetArtifactStatsAtLevel("RULE_A", 1)[0].Value, 14);

    Engine::CaptureLog log;
    EXPECT_TRUE(AU::GetArtifactStatsAtLevel("NO_SUCH", 1).empty());
    EXPECT_TRUE(AU::GetArtifactStatsAtLevel("NO_SUCH", 1).empty());
    // An unknown id gives an empty list and logs on both calls, so a repeated miss is not silent.
    EXPECT_EQ(log.Count("Can't get artifact stats: NO_SUCH"), 2u);
}

TEST_F(ArtifactRulesTest, SkillsSlotsLevelsAndOrder) {
    Hold(kArtifacts, R"({"artifacts": {
        "i1": {"id": "i1", "artifactId": "RULE_B", "level": 3},
        "i2": {"id": "i2", "artifactId": "RULE_C", "level": 2}}})");
    struct Case {
        int level, next, index;
    };
    // RULE_A unlocks skills at 1, 3 and 5. After level 3 the next is 5, at index 2. After level 5
    // none is left: the next level is 0, and its index is 0 too. Index 0 alone therefore does not
    // tell the first skill from no skill.
    for (const Case c : {Case{0, 1, 0}, Case{3, 5, 2}, Case{5, 0, 0}}) {
        const int next = AU::GetArtifactNextLevelUnlockSkill("RULE_A", c.level);
        EXPECT_EQ(next, c.next) << c.level;
        EXPECT_EQ(AU::GetIndexArtifactPassiveSkill("RULE_A", next), c.index) << c.level;
    }
    // The arguments are the skill's index, then the artifact's level. Index 1 opens at level 3;
    // index 2 needs level 5.
    EXPECT_TRUE(AU::IsPassiveSkillActive("RULE_A", 1, 3));
    EXPECT_FALSE(AU::IsPassiveSkillActive("RULE_A", 2, 3));
    EXPECT_EQ(AU::GetArtifactPassiveSkill("RULE_A", 0), "ARTIFACT_SKILL_PASSIVE_RULE_A_P0");

    EXPECT_TRUE(AU::IsArtifactMaxLevel("RULE_A", 5));
    // The maximum is matched exactly, so a level above it does not count as the maximum.
    EXPECT_FALSE(AU::IsArtifactMaxLevel("RULE_A", 6));
    EXPECT_EQ(AU::GetArtifactSlotsAtLevel(2), 2);
    EXPECT_EQ(AU::GetArtifactSlotsAtLevel(9), 0);
    // This goes from a slot to the first level that has it: the third slot comes with level 4. A
    // slot or a level outside the table gives 0.
    EXPECT_EQ(AU::GetLevelUnlockSlot(3), 4);
    EXPECT_EQ(AU::GetLevelUnlockSlot(4), 0);

    // The fragment leads to its artifact, and that to the owned piece's level. CUR1 is no
    // artifact's fragment, so the answer is false.
    EXPECT_TRUE(AU::IsArtifactMaxLevelByFragment("FR_B"));   // owned at its maximum
    EXPECT_FALSE(AU::IsArtifactMaxLevelByFragment("FR_C"));  // owned below it
    EXPECT_FALSE(AU::IsArtifactMaxLevelByFragment("FR_A"));  // not owned
    EXPECT_FALSE(AU::IsArtifactMaxLevelByFragment("CUR1"));

    const auto make = [](int level, const char* id) {
        auto a = Engine::MakeRef<ArtifactModel>();
        a->level = level;
        a->artifactId = id;
        return a;
    };
    const std::vector<Engine::Ref<ArtifactModel>> input{make(3, "B"), make(5, "C"), make(3, "A")};
    // Higher levels come first and equal levels go by id, so C (5) precedes A and B (both 3). The
    // result is a new list; the input keeps its order.
    const auto sorted = AU::SortArtifactList(input);
    EXPECT_EQ(sorted[0]->artifactId, "C");
    EXPECT_EQ(sorted[1]->artifactId, "A");
    EXPECT_EQ(sorted[2]->artifactId, "B");
    EXPECT_EQ(input[0]->artifactId, "B");
}

TEST_F(ArtifactRulesTest, LevelUpCostUsesTheOwnFragmentAndLeavesTheTable) {
    Hold(kArtifacts, R"({"inventory": {"items": {"FR_A": 20, "CUR1": 899}}})");
    // The cost comes from the row of the level to be reached: from level 1 that is row 2, with 20
    // fragments and 900 CUR1. The FRAGMENT placeholder becomes the artifact's own FR_A.
    const auto cost = AU::GetLevelUpCost("RULE_A", 1);
    ASSERT_EQ(cost.size(), 2u);
    EXPECT_EQ(cost[0].itemId, "FR_A");
    EXPECT_FLOAT_EQ(cost[0].number, 20);
    EXPECT_EQ(cost[1].itemId, "CUR1");
    EXPECT_FLOAT_EQ(cost[1].number, 900);
    // The row serves all artifacts. If the placeholder were replaced in the table itself, the next
    // artifact would be charged FR_A.
    EXPECT_EQ(GameData::Config().ArtifactLevelUpConfig[1]->resource[0].itemId, "FRAGMENT");
    EXPECT_FALSE(AU::CanPayLevelUp("RULE_A", 1));  // one gold short
    // Level 1 costs 10 fragments and 500 CUR1, which the 20 and 899 held here cover.
    EXPECT_TRUE(AU::CanPayLevelUp("RULE_A", 0));
    EXPECT_TRUE(AU::GetLevelUpCost("RULE_A", 5).empty());  // at the maximum
    EXPECT_FALSE(AU::IsFeatureOpen(2004));
    // The required area itself already opens the feature.
    EXPECT_TRUE(AU::IsFeatureOpen(2005));
}

// In a price, {race} stands for the letter of the hero's race. The level rows have gaps, so a
// price has to be found by its level and not by its position: level 4 is the third row.
constexpr std::string_view kSignatures = R"(
  "SignatureSystemConfig": [
    {"id": "SIG_RULE", "followerId": "LB05", "defaultBonus": "Attack-0.02",
     "specialBonus": "Hp-0.05", "requireLevelBonus": "10;20", "levelUnlockSkill": "0;10;20"}],
  "SignatureSystemLevelUpConfig": [
    {"level": 0, "price": "SIGSTONE_{race}-5"}, {"level": 1, "price": "SIGSTONE_{race}-8"},
    {"level": 4, "price": "CUR2-40"}],
  "SignatureSystemConstantConfig": [{"signatureMaxLevel": "Human-30;Beast-25",
    "requiredStarUnlockSignature": 6, "requiredAreaUnlockSignature": 3001}])";

TEST_F(SignatureRulesTest, BonusesPerLevelAndTheirTotal) {
    Hold(kSignatures);
    EXPECT_FLOAT_EQ(SU::GetSignatureDefaultBonusAtLevel("SIG_RULE", 0)[0].Value, 0.02f);
    // The default bonus counts level 0 as well: (9 + 1) x 0.02 = 0.2.
    EXPECT_FLOAT_EQ(SU::GetSignatureDefaultBonusAtLevel("SIG_RULE", 9)[0].Value, 0.2f);
    struct Case {
        int level;
        float special;
    };
    // The special bonus counts the thresholds reached, 10 and 20, times 0.05: none at 9, one at
    // 10, two at 25. At level 9 the list still holds its entry, with the value 0.
    for (const Case c : {Case{9, 0}, Case{10, 0.05f}, Case{25, 0.1f}}) {
        const auto special = SU::GetSignatureSpecialBonusAtLevel("SIG_RULE", c.level);
        EXPECT_EQ(special[0].Type, StatType::MaxHp);
        EXPECT_FLOAT_EQ(special[0].Value, c.special) << c.level;
    }
    // total(10) = 11 x default + 1 x special, one entry per stat type.
    const auto total10 = SU::GetSignatureTotalBonusAtLevel("SIG_RULE", 10);
    ASSERT_EQ(total10.size(), 2u);
    EXPECT_NEAR(total10[0].Value, 0.22f, 1e-6);
    EXPECT_NEAR(total10[1].Value, 0.05f, 1e-6);
    const auto total25 = SU::GetSignatureTotalBonusAtLevel("SIG_RULE", 25);
    EXPECT_NEAR(total25[0].Value, 0.52f, 1e-5);
    EXPECT_NEAR(total25[1].Value, 0.1f, 1e-6);
    // At level 3 the special bonus is 0, and the total leaves its entry out, unlike the special
    // list itself.
    EXPECT_EQ(SU::GetSignatureTotalBonusAtLevel("SIG_RULE", 3).size(), 1u);  // from the cache

    auto hero = Engine::MakeRef<InventoryCharacterCard>();
    hero->characterId = "LB05";
    hero->signature = Engine::MakeRef<SignatureEquipment>(SignatureEquipment{"SIG_RULE", 10, true});
    // The gains are amounts, not shares: the level-10 total is applied to the stats passed in,
    // 1000 x 0.22 = 220 and 20000 x 0.05 = 1000.
    const auto gains =
        SU::GetSignatureCharacterStat(*hero, {{StatType::Attack, 1000}, {StatType::MaxHp, 20000}});
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_NEAR(gains[0].Value, 220, 1e-3);
    EXPECT_NEAR(gains[1].Value, 1000, 1e-3);
}

TEST_F(SignatureRulesTest, MaximumPriceSkillsAndLooks) {
    Hold(kSignatures);
    // The maximum depends on the hero's race: 30 for Human, 25 for Beast. A hero that matches
    // neither entry gets 0.
    EXPECT_EQ(SU::GetSignatureMaxLevel("LH11"), 30);
    EXPECT_EQ(SU::GetSignatureMaxLevel("LB05"), 25);
    EXPECT_EQ(SU::GetSignatureMaxLevel("CM02"), 0);

    InventoryCharacterCard hero;
    hero.characterId = "LB05";
    hero.signature = Engine::MakeRef<SignatureEquipment>(SignatureEquipment{"SIG_RULE", 0, false});
    EXPECT_EQ(SU::GetNextPrice(hero)->itemId, "SIGSTONE_B");  // activation: the level-0 row
    EXPECT_FLOAT_EQ(SU::GetNextPrice(hero)->number, 5);
    // Once active, the same level 0 pays for level 1, so the price moves from 5 to 8. The active
    // flag, not the level alone, decides between the two rows.
    hero.signature->active = true;
    EXPECT_EQ(SU::GetNextPrice(hero)->itemId, "SIGSTONE_B");
    EXPECT_FLOAT_EQ(SU::GetNextPrice(hero)->number, 8);
    hero.signature->level = 3;
    EXPECT_EQ(SU::GetNextPrice(hero)->itemId, "CUR2");
    // Filling in the race must work on a copy, or later heroes would find the letter B in the
    // shared row.
    EXPECT_EQ(GameData::Config().SignatureSystemLevelUpConfig[0]->price.itemId, "SIGSTONE_{race}");
    hero.signature->level = 25;
    EXPECT_TRUE(SU::IsMaxLevel(hero));

    EXPECT_EQ(SU::GetNextLevelUnlockSkill("SIG_RULE", 9), 10);
    EXPECT_EQ(SU::GetNextLevelUnlockSkill("SIG_RULE", 20), 0);
    EXPECT_EQ(SU::GetIndexPassiveSkill("SIG_RULE", 10), 1);
    // The index is that of the first unlock level not below the given one: 11 leads to 20, at
    // index 2. Past 20 it is 0, the same as for the first skill.
    EXPECT_EQ(SU::GetIndexPassiveSkill("SIG_RULE", 11), 2);
    EXPECT_EQ(SU::GetIndexPassiveSkill("SIG_RULE", 21), 0);

    EXPECT_EQ(SU::GetSignatureEquipmentTextColor(40), "#F10C4E");
    EXPECT_EQ(SU::GetSignatureLightBGVFX(40), "LightBG_Mystic");
    // One look ends at level 40 and the next begins at 41, so both sides of the border are
    // checked.
    EXPECT_EQ(SU::GetSignatureEquipmentTextColor(41), "#F81FFF");
    EXPECT_EQ(SU::GetSignatureSparklingVFX(41), "Sparking_Elite");
    EXPECT_EQ(SU::GetLevelLook(41).glowColour, "#FFFFFF");
    EXPECT_EQ(SU::GetLevelLook(41).levelUpAnimation, std::nullopt);
    EXPECT_EQ(SU::GetLevelLook(15).levelUpAnimation, "Lvup_Legendary");
    // A level beyond the looks gives an empty optional, not the last look.
    EXPECT_EQ(SU::GetLevelLook(1000).glowColour, std::nullopt);
}

TEST_F(SignatureRulesTest, AStepComparesBothListsAndLeavesOutLinesThatStayZero) {
    Hold(kSignatures);
    // Level 3 to 4: attack 8% to 10%; the hit-point bonus is 0 on both sides.
    const auto plain = SU::GetCompareRows("SIG_RULE", 3, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].type, StatType::Attack);
    EXPECT_NEAR(plain[0].current, 0.08f, 1e-6);
    EXPECT_NEAR(plain[0].next, 0.10f, 1e-6);
    // Level 9 to 10 opens the special bonus.
    const auto tier = SU::GetCompareRows("SIG_RULE", 9, true);
    // A line stays when either side is above zero, so the special bonus appears here with 0 before
    // and 0.05 after.
    ASSERT_EQ(tier.size(), 2u);
    EXPECT_EQ(tier[1].type, StatType::MaxHp);
    EXPECT_FLOAT_EQ(tier[1].current, 0);
    EXPECT_FLOAT_EQ(tier[1].next, 0.05f);

    InventoryCharacterCard hero;
    hero.characterId = "LB05";
    hero.signature = Engine::MakeRef<SignatureEquipment>(SignatureEquipment{"SIG_RULE", 25, true});
    // The price follows the level passed in, not the hero's own level 25; the hero only supplies
    // the race.
    EXPECT_EQ(SU::GetPriceOfLevel(hero, 1)->itemId, "SIGSTONE_B");
    EXPECT_FLOAT_EQ(SU::GetPriceOfLevel(hero, 4)->number, 40);
    // Past the table (the reveal at the top level): no price.
    EXPECT_FALSE(SU::GetPriceOfLevel(hero, 26).has_value());
}

}  // namespace
}  // namespace Velkar::Testing
