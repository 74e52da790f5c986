#include <string>
#include <vector>

#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "services/gear/equipment_level.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "tests/equipment/equipment_fixture.h"

namespace Velkar::Testing {
namespace {

using EquipmentLevelTest = EquipmentFixture;
namespace EL = EquipmentLevel;

// Legendary rows 4 to 8 cost 100 experience each; the rate is 2 gems a point up to level 6 and
// 3 above. Food: a Legendary at level 3 gives 40, a Rare at level 1 gives 15, hammers 10 and 50.
constexpr std::string_view kLevels = R"(
  "EquipmentLevelUpConfig": [
    {"id": "Legendary-4", "rarity": "Legendary", "level": 4, "exp": 100, "costPerExp": "CUR2-2"},
    {"id": "Legendary-5", "rarity": "Legendary", "level": 5, "exp": 100, "costPerExp": "CUR2-2"},
    {"id": "Rare-5", "rarity": "Rare", "level": 5, "exp": 1, "costPerExp": "CUR2-1"},
    {"id": "Legendary-6", "rarity": "Legendary", "level": 6, "exp": 100, "costPerExp": "CUR2-2"},
    {"id": "Legendary-7", "rarity": "Legendary", "level": 7, "exp": 100, "costPerExp": "CUR2-3"},
    {"id": "Legendary-8", "rarity": "Legendary", "level": 8, "exp": 100, "costPerExp": "CUR2-3"}],
  "EquipmentMaterialConfig": [
    {"id": "Legendary-3", "rarity": "Legendary", "level": 3, "exp": 40},
    {"id": "Rare-1", "rarity": "Rare", "level": 1, "exp": 15}],
  "EquipmentItemMaterialConfig": [{"itemId": "MAT_HTK01", "exp": 10},
                                  {"itemId": "MAT_HTK02", "exp": 50}])";

TEST_F(EquipmentLevelTest, PreviewCountsEveryPointAtItsLevelsRate) {
    Hold(kLevels, SaveWith({}, {"p:SWL:3"}));
    const auto rows = EL::LevelRows(Piece("p"));
    ASSERT_EQ(rows.size(), 5u);  // levels 4 to 8 of its rarity only
    struct Case {
        std::int64_t exp, added;
        int level;
        std::int64_t remaining;
        float cost;
    };
    const Case cases[] = {
        {0, 0, 3, 0, 0},       {0, 99, 3, 99, 198},  // one point short stays below
        {0, 100, 4, 0, 200},                         // exactly the next level, nothing left over
        {30, 70, 4, 0, 140},                         // experience already gathered counts
        {0, 350, 6, 50, 750},                        // three rows at 2, then half a row at 3
        {0, 450, 7, 50, 1050},  // crossing into the dearer rows adds both parts
        {0, 9999, 8, 0, 1200},  // stops at the cap (8); nothing beyond is charged
    };
    for (const Case& c : cases) {
        const auto result = EL::CalculateLevelAndCost(rows, 8, 3, c.exp, c.added);
        EXPECT_EQ(result.level, c.level) << c.added;
        EXPECT_EQ(result.remainingExp, c.remaining) << c.added;
        EXPECT_FLOAT_EQ(result.cost, c.cost) << c.added;
    }
    const auto atCap = EL::CalculateLevelAndCost(rows, 3, 3, 0, 500);
    EXPECT_EQ(atCap.level, 3);
    EXPECT_FLOAT_EQ(atCap.cost, 0);
}

TEST_F(EquipmentLevelTest, FoodLeavesOutWornArtifactAndLockedPieces) {
    Hold(kLevels, SaveWith({"h:LH11:worn"},
                           {"me:SWL:3", "worn:SWE:1", "r1:SWE:1", "r2:SWE:1", "l1:SWL:3",
                            "relic:SWR:1", "t2:SWT2:1", "t2f:SWT2:1:2", "t3:SWT3:1", "art:ART:1"}));
    const auto keys = [](const std::vector<EL::FoodStack>& stacks) {
        std::vector<std::string> out;
        for (const auto& s : stacks) out.push_back(s.first->genId + "x" + std::to_string(s.count));
        return out;
    };
    EXPECT_EQ(keys(EL::FoodStacks(false, "me")),
              (std::vector<std::string>{"r1x2", "l1x1", "relicx1", "t2x1"}));
    EXPECT_EQ(keys(EL::FoodStacks(true, "me")), (std::vector<std::string>{"r1x2", "l1x1"}));
    EXPECT_EQ(EL::FoodKey(Piece("l1")), "Legendary-3");
    EXPECT_EQ(EL::GetFoodExp("Legendary-3"), 40);
    EXPECT_EQ(EL::GetFoodExp("MAT_HTK02"), 50);
    EXPECT_EQ(EL::GetFoodExp("Elite-9"), 0);
}

// The main character's slots name its gear; no hero lists it, and yet it is not free: feeding it
// would destroy a piece the main character still wears.
TEST_F(EquipmentLevelTest, TheMainCharactersGearIsNeverFoodSpareOrAnotherHerosPick) {
    std::string save = SaveWith(
        {"h:LH11"}, {"me:SWL:3", "mainBlade:SWL:5", "mainHelm:HGL:1", "twin:SWL:5", "spare:SWE:1"});
    save.replace(0, 15, R"({"inventory": {"mainCharacter":
        {"equipmentCardIds": ["mainBlade", "", "mainHelm", ""]},)");
    Hold(kLevels, save);
    for (const char* worn : {"mainBlade", "mainHelm"})
        EXPECT_TRUE(InventoryCharacterCardUtilitites::CheckCharactorWearItem(worn)) << worn;
    EXPECT_FALSE(InventoryCharacterCardUtilitites::CheckCharactorWearItem("twin"));
    // The twin of the main character's blade stands alone: one of its kind is spare.
    const auto same = EquipmentUtils::SearchEquipmentsInInventory(Piece("twin"));
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0]->genId, "twin");
    std::vector<std::string> food;
    for (const auto& stack : EL::FoodStacks(false, "me"))
        food.push_back(stack.first->genId + "x" + std::to_string(stack.count));
    EXPECT_EQ(food, (std::vector<std::string>{"sparex1", "twinx1"}));
    // The local best pick takes the spare twin, never the blade the main character wears.
    InventoryCharacterCardUtilitites::AutoEquipMentByType(Hero("h"), EquipType::Weapon);
    EXPECT_EQ(Hero("h").equipments, (std::vector<std::string>{"twin"}));
}

TEST_F(EquipmentLevelTest, AutoSelectTakesHammersFirstThenWholeStacks) {
    Hold(kLevels);
    // 95 experience: both 10-point hammers (20), then two 50-point hammers (100 >= 75).
    EXPECT_EQ(EL::AutoSelect({{"MAT_HTK01", 2}, {"MAT_HTK02", 5}}, {{"Rare-1", 4}}, 95),
              (std::vector<int>{2, 2, 0}));
    // Without enough hammers the stacks fill the rest: 10 + 3 x 15 >= 50.
    EXPECT_EQ(EL::AutoSelect({{"MAT_HTK01", 1}}, {{"Rare-1", 4}, {"Legendary-3", 2}}, 50),
              (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(EL::AutoSelect({{"MAT_HTK01", 1}}, {{"Rare-1", 2}, {"Legendary-3", 2}}, 100),
              (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(EL::AutoSelect({{"MAT_HTK01", 3}}, {}, 0), (std::vector<int>{0}));
}

TEST_F(EquipmentLevelTest, HammersComeInTheInventorysOrder) {
    // The server lists the big hammer first; a kind the player has none of is not offered.
    Hold(kLevels, SaveWith({}, {}, R"("MAT_HTK02": 3, "CUR2": 500, "MAT_HTK01": 4, "X": 1)"));
    const auto hammers = EL::OwnedHammers(GameData::Save());
    ASSERT_EQ(hammers.size(), 2u);
    EXPECT_EQ(hammers[0].itemId, "MAT_HTK02");
    EXPECT_FLOAT_EQ(hammers[0].number, 3);
    EXPECT_EQ(hammers[1].itemId, "MAT_HTK01");
    Hold(kLevels, SaveWith({}, {}, R"("MAT_HTK02": 0, "MAT_HTK01": 2)"));
    ASSERT_EQ(EL::OwnedHammers(GameData::Save()).size(), 1u);
    EXPECT_EQ(EL::OwnedHammers(GameData::Save())[0].itemId, "MAT_HTK01");
}

TEST(EquipmentLevelRules, TierFoodListsTheStonesItWouldHaveGivenBack) {
    const auto definition = [](RarityEquipmentV2 rarity, RangeType range) {
        EquipmentConfigP3 row;
        row.rarity = rarity;
        row.range = range;
        return row;
    };
    const auto t1Far = definition(RarityEquipmentV2::Tier1, RangeType::Far);
    const auto t2Far = definition(RarityEquipmentV2::Tier2, RangeType::Far);
    const auto t2Close = definition(RarityEquipmentV2::Tier2, RangeType::Close);
    const auto relic = definition(RarityEquipmentV2::Relic, RangeType::Close);
    const auto unknown = definition(RarityEquipmentV2::Tier1, RangeType::Unknown);
    const auto ids = [](const std::vector<Item>& items) {
        std::vector<std::string> out;
        for (const Item& item : items)
            out.push_back(item.itemId + "x" + std::to_string(static_cast<int>(item.number)));
        return out;
    };
    // One far Tier2 piece was made of a first- and a second-tier far stone.
    EXPECT_EQ(ids(EL::TierStonesOf({{&t2Far, 1}})),
              (std::vector<std::string>{"MAT_RS_T1_01x1", "MAT_RS_T2_01x1"}));
    EXPECT_EQ(ids(EL::TierStonesOf({{&t1Far, 2}, {&t2Close, 3}, {&relic, 4}, {&unknown, 5}})),
              (std::vector<std::string>{"MAT_RS_T1_01x2", "MAT_RS_T1_02x3", "MAT_RS_T2_02x3"}));
    EXPECT_TRUE(EL::TierStonesOf({{&relic, 2}, {&t2Far, 0}}).empty());
}

}  // namespace
}  // namespace Velkar::Testing
