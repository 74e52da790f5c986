/*
 * Checks the gear rules on records held in memory: red dots, the tier line, text forms, sorting,
 * equipping and picking the best piece. Each fixture test first calls Hold to set up configuration
 * and save, the save being written as short strings such as "p1:SWT2:10:2:" for a piece and
 * "h1:LH11:p1" for a hero and its worn list. Piece, Hero or user->inventory then give the records
 * that the rule functions read or change. Several tests run their steps on one save, so a later
 * expectation can rest on what an earlier call changed. The badge test also replaces the nodes of
 * the shared ReddotManager and has to put them back.
 */
#include <string>
#include <vector>

#include "equipment/screens/gear_badges.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/screens/gear_reddots.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "tests/equipment/equipment_fixture.h"

namespace Velkar::Testing {
namespace {

using EquipmentRulesTest = EquipmentFixture;
namespace EU = EquipmentUtils;
namespace Gear = InventoryCharacterCardUtilitites;

// Keeps the order of the cards, so comparing the result checks sorting as well as membership, and
// a failed check prints ids instead of pointers.
std::vector<std::string> Ids(const EquipmentCardList& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards) ids.push_back(card->genId);
    return ids;
}

// Level stars stand in one row up to ten, in two even rows past ten and, past fifty, in rows of
// at most 25.
TEST(LevelStars, ACapPastTenWrapsIntoEvenRows) {
    // The pairs 10/11 and 50/51 stand on either side of a wrap. A cap of 11 needs two rows of 6,
    // leaving one place empty; 51 would need 26 columns in two rows, above the limit of 25, so it
    // becomes three rows of 17. A zero or negative cap gives an empty grid.
    const struct {
        int cap, columns, rows;
    } cases[] = {{0, 0, 0},   {-3, 0, 0},  {5, 5, 1},   {10, 10, 1}, {11, 6, 2},
                 {20, 10, 2}, {25, 13, 2}, {30, 15, 2}, {50, 25, 2}, {51, 17, 3}};
    for (const auto& c : cases) {
        const StarRows rows = ArrangeStars(c.cap);
        EXPECT_EQ(rows.columns, c.columns) << c.cap;
        EXPECT_EQ(rows.rows, c.rows) << c.cap;
        // Guards the rounding of the columns: rounded down, a cap of 11 would get 2 x 5 = 10
        // places and lose a star.
        if (c.cap > 0) EXPECT_GE(rows.columns * rows.rows, c.cap) << "every star has a place";
    }
}

TEST_F(EquipmentRulesTest, TierRedDotsFollowEachTiersCondition) {
    // The slot test wants the material (two TC stones for close pieces) and the tier's
    // condition; the shop test wants only the condition, and only for Tier2 and Tier3.
    struct Case {
        // The faction is written as its number, 2 being Human. The last field is the hero the
        // piece is bound to, and is empty for most rows.
        const char* piece;  // "equipmentId:level:faction:hero"
        const char* stones;
        bool slot;
        bool shop;
    };
    // Neighbouring rows differ in one thing, so a failure points at the condition that broke. With
    // two TC2 held, SWT2 lights at level 10 and faction 2, but goes dark when only the level drops
    // to 9 or only the faction becomes 1. For SWT3 the bound hero decides instead, and level 1 is
    // enough. In the last two rows even nine stones light nothing.
    const Case cases[] = {
        {"SWT2:9:2:", "\"TC2\": 2", false, false},       // one level below the cap
        {"SWT2:10:2:", "\"TC2\": 2", true, true},        // at the cap, the hero's faction
        {"SWT2:10:1:", "\"TC2\": 2", false, false},      // another faction
        {"SWT3:1:-1:LB05", "\"TC3\": 2", false, false},  // bound to another hero
        {"SWT3:1:-1:LH11", "", false, true},             // bound, no material
        {"SWT3:1:-1:LH11", "\"TC3\": 2", true, true},
        {"SWR:1:-1:", "\"TC0\": 2", true, false},  // Relic: material only, never the shop
        {"SWR:1:-1:", "\"TC0\": 1", false, false},
        {"SWT1:1:-1:", "\"TC1\": 2", true, false},
        {"SWT4:10:2:LH11", "\"TC3\": 9", false, false},  // the last tier
        {"SWL:8:2:LH11", "\"TC0\": 9", false, false},
    };
    for (const Case& c : cases) {
        // The hero is an LH11 wearing the piece, which is why a piece bound to LH11 matches and
        // one bound to LB05 does not. Setting up the save again for each row keeps one row's
        // stones out of the next.
        Hold("", SaveWith({"h1:LH11:p1"}, {std::string("p1:") + c.piece}, c.stones));
        EXPECT_EQ(EU::CheckReddotStrengthenEquipment(Piece("p1"), Hero("h1")), c.slot) << c.piece;
        EXPECT_EQ(EU::CheckCanStrengthenEquipment(Piece("p1"), Hero("h1")), c.shop) << c.piece;
    }
}

TEST_F(EquipmentRulesTest, GearSlotsAndPieceScreenLightFromTheBadgeRegistry) {
    ReddotManager& reddots = ReddotManager::Instance();
    // Used twice in this test. Clearing first means the second set of nodes replaces the first
    // instead of joining it.
    const auto registerNodes = [&reddots](const ReddotNodes& nodes) {
        reddots.ResetAll();
        for (const auto& node : nodes) reddots.Register(node);
    };
    ReddotNodes gear;
    AddGearReddots(gear);
    registerNodes(gear);
    // A worn Relic weapon wants two TC0 stones; the hero wears no headgear.
    struct Case {
        const char* stones;
        bool lit;
    };
    // Only the stone count changes between the two passes: two TC0 light both weapon badges, one
    // lights neither. Headgear stays dark in both, as there is no piece to strengthen.
    for (const Case& c : {Case{"\"TC0\": 2", true}, Case{"\"TC0\": 1", false}}) {
        Hold("", SaveWith({"h1:LH11:p1"}, {"p1:SWR:1:-1:"}, c.stones));
        // Looked up after Hold, inside the loop, because each pass sets up another save and the
        // hero must come from the current one.
        const auto hero = user->inventory->characterCards.At("h1");
        EXPECT_EQ(GearBadges::IsLit(*GearBadges::SlotBadge(EquipType::Weapon), hero), c.lit);
        EXPECT_EQ(GearBadges::IsLit(*GearBadges::StrengthenBadge(EquipType::Weapon), hero), c.lit);
        EXPECT_FALSE(GearBadges::IsLit(*GearBadges::SlotBadge(EquipType::Headgear), hero));
    }
    // A type without a slot badge gives an empty result, so a caller has to test it before
    // dereferencing, unlike the Weapon and Headgear lookups above.
    EXPECT_FALSE(GearBadges::SlotBadge(EquipType::Artifact));
    // With no hero at all the badge is dark.
    EXPECT_FALSE(GearBadges::IsLit(ReddotName::WeaponSlot, {}));

    // The views follow the registry's rule, not one of their own: a registry that says no
    // keeps the slot dark though the stones are held.
    Hold("", SaveWith({"h1:LH11:p1"}, {"p1:SWR:1:-1:"}, "\"TC0\": 2"));
    // The gate depends on one leaf that always answers false. The same piece and two stones lit
    // the slot under the gear nodes above, so a lit slot here would mean the view had worked out
    // the rule by itself.
    registerNodes({ReddotChecker::Gate(ReddotName::WeaponSlot, {ReddotName::WeaponStrengthen}),
                   ReddotChecker::Leaf(ReddotName::WeaponStrengthen,
                                       [](const User&, const ConfigAll&) { return false; })});
    EXPECT_FALSE(
        GearBadges::IsLit(ReddotName::WeaponSlot, user->inventory->characterCards.At("h1")));
    // The manager is a single instance that outlives this test, so the two-node registry must not
    // stay behind for later ones. The checks above use EXPECT rather than ASSERT, so a failed one
    // still lets this line run.
    reddots.Init();
}

TEST_F(EquipmentRulesTest, TierLineAndTierStones) {
    Hold("");
    EXPECT_EQ(EU::GetNextTierEquipmentConfig("SWR")->equipmentId, "SWT1");
    EXPECT_EQ(EU::GetNextTierEquipmentConfig("BWT2")->equipmentId, "BWT3");
    EXPECT_EQ(EU::GetNextTierEquipmentConfig("SWT4")->equipmentId, "SWT4");  // Tier4 keeps Tier4
    // A piece below the tier line gets SWT4, not null. Getting a configuration back therefore does
    // not show that the piece can go up a tier.
    EXPECT_EQ(EU::GetNextTierEquipmentConfig("SWL")->equipmentId, "SWT4");
    EXPECT_EQ(EU::GetIndexRelicCost(RarityEquipmentV2::Tier3),
              EU::GetIndexRelicCost(RarityEquipmentV2::Tier4));
    // Tier4 shares the cost position of Tier3, hence TC3 for SWT4. Close pieces ask for TC stones
    // and far ones for TS stones.
    EXPECT_EQ(EU::GetTierUpMaterial("SWT4").itemId, "TC3");
    EXPECT_EQ(EU::GetTierUpMaterial("BWT1").itemId, "TS1");
    EXPECT_FLOAT_EQ(EU::GetTierUpMaterial("BWT1").number, 2);

    RangeType range{};
    RarityEquipmentV2 rarity{};
    EXPECT_TRUE(EU::IsEnhancementTierStone("TC2", range, rarity));
    EXPECT_EQ(range, RangeType::Close);
    EXPECT_EQ(rarity, RarityEquipmentV2::Tier2);
    EXPECT_TRUE(EU::IsEnhancementTierStone("TS0", range, rarity));
    EXPECT_EQ(range, RangeType::Far);
    EXPECT_EQ(rarity, RarityEquipmentV2::Relic);
    // Both out values are written even when the answer is false: they held Far and Relic from the
    // call before and now become Unknown and Tier3. Only the return value tells whether they
    // describe a stone.
    EXPECT_FALSE(EU::IsEnhancementTierStone("CUR1", range, rarity));
    EXPECT_EQ(range, RangeType::Unknown);
    EXPECT_EQ(rarity, RarityEquipmentV2::Tier3);  // Relic + the last position

    EXPECT_TRUE(EU::IsTierRelicAndUp("SWR"));
    EXPECT_FALSE(EU::IsTierRelicAndUp("SWL"));
    EXPECT_TRUE(EU::IsTier1AndTier2WithRace("SWT2", RaceCharacterType::Machine));
    // The tier alone is not enough for the checks with a race: an unknown race fails them even for
    // a piece of the right tier.
    EXPECT_FALSE(EU::IsTier1AndTier2WithRace("SWT2", RaceCharacterType::Unknown));
    EXPECT_FALSE(EU::IsRelicWithRace("SWR", RaceCharacterType::Unknown));
    EXPECT_TRUE(Gear::IsTierItem("SWT1"));
    // Relic counts for IsTierRelicAndUp but not for IsTierItem, so the two are not
    // interchangeable.
    EXPECT_FALSE(Gear::IsTierItem("SWR"));
    EXPECT_TRUE(Gear::IsLastTierItem("BWT4"));
}

TEST_F(EquipmentRulesTest, TextFormOfBattleGear) {
    Hold("");
    struct Case {
        const char* text;
        std::optional<EquipmentInfo> expected;
    };
    // The fields are id, level, faction and hero, split at dashes. A missing or unreadable level
    // becomes 1, the faction may be a name or a number ("Human" and "2" agree), and fields past
    // the hero are ignored. Only an empty id rejects the whole text.
    const Case cases[] = {
        {"SWL", EquipmentInfo{"SWL", 1, RaceCharacterType::Unknown, ""}},
        {"SWL-x", EquipmentInfo{"SWL", 1, RaceCharacterType::Unknown, ""}},
        {"SWL-7-Human-LH11", EquipmentInfo{"SWL", 7, RaceCharacterType::Human, "LH11"}},
        {"SWL-7-2-LH11-extra", EquipmentInfo{"SWL", 7, RaceCharacterType::Human, "LH11"}},
        {"SWL-3-Nobody", EquipmentInfo{"SWL", 3, RaceCharacterType::Unknown, ""}},
        // A number that names no faction is no faction.
        {"SWR-3-7", EquipmentInfo{"SWR", 3, RaceCharacterType::Unknown, ""}},
        {"SWR-3-4", EquipmentInfo{"SWR", 3, RaceCharacterType::Immortal, ""}},
        {"-3-Human", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = EU::ParseStringToEquipmentInfo(c.text);
        // Has to be an ASSERT: if just one side held a value, the checks below would dereference
        // an empty optional. Rows where both are empty stop at the next line.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(got->equipmentId, c.expected->equipmentId) << c.text;
        EXPECT_EQ(got->level, c.expected->level) << c.text;
        EXPECT_EQ(got->bonusFaction, c.expected->bonusFaction) << c.text;
        EXPECT_EQ(got->bonusHero, c.expected->bonusHero) << c.text;
    }
    // Of the four parts between semicolons, the empty one and "-4", which has no id, are dropped
    // without failing the rest.
    const auto list = EU::ParseStringToListEquipmentInfo("SWL-2;;-4;HGL-5-Beast");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].level, 2);
    EXPECT_EQ(list[1].equipmentId, "HGL");
    EXPECT_EQ(list[1].bonusFaction, RaceCharacterType::Beast);
}

TEST_F(EquipmentRulesTest, EquipmentItemIdsCarryTheFactionLetter) {
    Hold("");
    EXPECT_EQ(EU::GetEquipmentIdCombinedWithFaction("SWL", RaceCharacterType::Transcended),
              "SWL_T");
    EXPECT_EQ(EU::GetEquipmentIdCombinedWithFaction("SWL", RaceCharacterType::Unknown), "SWL_");
    Engine::Ref<EquipmentItem> item;
    EXPECT_TRUE(EU::IsEquipment("SWL_I", item));
    EXPECT_EQ(item->itemId, "SWL");
    EXPECT_FLOAT_EQ(item->number, 1);
    EXPECT_EQ(item->bonusFaction, RaceCharacterType::Immortal);
    EXPECT_TRUE(EU::IsEquipment("SWL_", item));
    EXPECT_EQ(item->bonusFaction, RaceCharacterType::Unknown);
    EXPECT_FALSE(EU::IsEquipment("SWL", item));  // a bare definition id
    // The reference still held the item of the "SWL_" call, so a failed lookup clears it rather
    // than leaving the old item in place.
    EXPECT_FALSE(item);
    // A faction suffix does not make an id valid; the part before it must also name a known
    // definition.
    EXPECT_FALSE(EU::IsEquipment("NOPE_H", item));
    EXPECT_FALSE(EU::IsEquipment("", item));
}

TEST_F(EquipmentRulesTest, OrdersGroupsAndFreeCopies) {
    Hold("", SaveWith({"h1:LH11:a"}, {"a:SWL:3:2:", "b:SWE:1:-1:", "c:SWL:3:-1:", "d:SWT1:1:-1:",
                                      "e:SWL:3:2:", "f:HGL:2:-1:", "g:SWL:3:2:LH11"}));
    EquipmentCardList all;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g"})
        all.push_back(user->inventory->equipmentCards.At(id));
    // The flag turns round only the rarity order. The pieces of equal rarity keep the order f, c,
    // a, e, g both ways: HGL before SWL, then c, without a faction, before those with faction 2.
    EXPECT_EQ(Ids(EU::SortEquipmentCardsByRarityThenId(all, true)),
              (std::vector<std::string>{"d", "f", "c", "a", "e", "g", "b"}));
    EXPECT_EQ(Ids(EU::SortEquipmentCardsByRarityThenId(all, false)),
              (std::vector<std::string>{"b", "f", "c", "a", "e", "g", "d"}));
    // Only "e" goes, since it matches "a" in definition, level, faction and bound hero, and the
    // first of the two stays. "c" differs in faction and "g" in bound hero, so both remain.
    EXPECT_EQ(Ids(EU::RemoveDuplicateEquipment(all)),
              (std::vector<std::string>{"a", "b", "c", "d", "f", "g"}));
    // "a" is worn, so only "e" is a free copy of it.
    EXPECT_EQ(Ids(EU::SearchEquipmentsInInventory(Piece("a"))), (std::vector<std::string>{"e"}));
    // The piece searched for is part of its own result as long as nobody wears it.
    EXPECT_EQ(Ids(EU::SearchEquipmentsInInventory(Piece("e"))), (std::vector<std::string>{"e"}));
    // A true answer does not mean two identical copies: "a" and "c" differ in faction, and
    // RemoveDuplicateEquipment kept both.
    EXPECT_TRUE(EU::InventoryEquipmentCardComparer(Piece("a"), Piece("c")));
    EXPECT_FALSE(EU::InventoryEquipmentCardComparer(Piece("a"), Piece("b")));
}

TEST_F(EquipmentRulesTest, TextsAndColours) {
    Hold("");
    EXPECT_EQ(EU::GetEquipmentRarity(RarityEquipmentV2::LegendaryPlus),
              "EQUIP_RARITY_LEGENDARYPLUS");
    EXPECT_EQ(EU::GetEquipmentFaction(RaceCharacterType::Unknown), "STRING_RACE_UNKNOWN");
    // A faction a spoilt answer gave as a number of no race is named unknown, not by its number.
    EXPECT_EQ(EU::GetEquipmentFaction(static_cast<RaceCharacterType>(12345)),
              "STRING_RACE_UNKNOWN");
    EXPECT_EQ(EU::GetEquipmentType(EquipType::Headgear), "STRING_HEADGEAR");
    EXPECT_EQ(EU::GetEquipmentName("icon_sword_1"), "STRING_EQUIPMENT_NAME_icon_sword_1");
    EXPECT_EQ(EU::GetLocalizeStatType(StatType::MaxHp), "STRING_HP");
    // Missing text comes in two forms: a stat type or tier without a label gives nullopt, while an
    // unknown faction gives an empty string.
    EXPECT_EQ(EU::GetLocalizeStatType(StatType::Cooldown), std::nullopt);
    EXPECT_EQ(EU::GetFactionText(RaceCharacterType::Unknown), "");
    EXPECT_EQ(EU::GetEquipmentTextColor(RarityEquipmentV2::RarePlus), "#1CD2FF");
    EXPECT_EQ(EU::GetEquipmentTextColor(RarityEquipmentV2::Tier4), "#F10C4E");
    EXPECT_EQ(EU::GetEquipmentTextColor(RarityEquipmentV2::Artifact), "#E0C8F9");
    EXPECT_EQ(EU::GetEquipmentTextColor(static_cast<RarityEquipmentV2>(15)), "#FFFFFF");
    EXPECT_EQ(EU::GetEquipmentTierText(RarityEquipmentV2::Tier3), "T3");
    EXPECT_EQ(EU::GetEquipmentTierText(RarityEquipmentV2::Relic), std::nullopt);
}

TEST_F(EquipmentRulesTest, AnswersOverwriteThePieceInPlaceAndStatsLineUp) {
    Hold("", SaveWith({}, {"p1:SWT1:4:-1:"}));
    // Taken before the update on purpose. If the answer were stored as a new record, this
    // reference would still show SWT1 and the checks below would fail.
    const Engine::Ref<InventoryEquipmentCard> held = user->inventory->equipmentCards.At("p1");
    InventoryEquipmentCardResponseDto answer;
    answer.id = "p1";
    answer.equipmentId = "SWT2";
    answer.level = 1;
    answer.exp = 12;
    answer.bonusFaction = RaceCharacterType::Machine;
    EU::SetEquipmentCardData(Piece("p1"), answer);
    EXPECT_EQ(held->equipmentId, "SWT2");
    EXPECT_EQ(held->exp, 12);
    EXPECT_EQ(held->bonusFaction, RaceCharacterType::Machine);

    std::vector<BonusStat> next{
        {StatType::Attack, 5}, {StatType::MaxHp, 50}, {StatType::Critical, 1}};
    std::vector<BonusStat> old{{StatType::MaxHp, 40}};
    // Each stat that old lacks is appended with value 0, so old becomes MaxHp, Attack, Critical
    // while next starts with Attack. Both lists then hold the same types but not at the same
    // index.
    EU::AddMissingStats(next, old);
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[1].Type, StatType::Attack);
    EXPECT_FLOAT_EQ(old[1].Value, 0);
    EXPECT_EQ(old[2].Type, StatType::Critical);
}

TEST_F(EquipmentRulesTest, WornListsShowDisplayPiecesAndFindWearers) {
    // The worn list of h1 has four entries: an owned piece, an empty slot, a text form and a word
    // that names no definition. Only the first and third give a card.
    Hold("", SaveWith({"h1:LH11:a,,SWL-9-Human,junk", "h2:LB05:b"}, {"a:HGL:2", "b:SWL:4"}));
    const auto worn = Gear::GetAllEquipmentCard(Hero("h1"));
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0], user->inventory->equipmentCards.At("a"));  // the owned record itself
    EXPECT_EQ(worn[1]->equipmentId, "SWL");
    EXPECT_EQ(worn[1]->level, 0);  // whatever level the text carries
    EXPECT_EQ(worn[1]->genId, "");
    EXPECT_EQ(Gear::GetCharacterCardWearItem("b"), user->inventory->characterCards.At("h2"));
    EXPECT_FALSE(Gear::CheckCharactorWearItem("zzz"));
    const auto byPiece = DicEquipmentExtend::GetAllEquipingFromAllCharacterInInventory3();
    EXPECT_EQ(byPiece.At("a"), "h1");
    EXPECT_EQ(byPiece.At("b"), "h2");

    // Unlike the worn list above, this conversion keeps the level from the text, with 1 when it
    // cannot be read. Empty entries are again skipped.
    const auto maze = Gear::GetListInventoryEquipmentByListString({"SWL-6", "", "HGL-x"});
    ASSERT_EQ(maze.size(), 2u);
    EXPECT_EQ(maze[0]->level, 6);
    EXPECT_EQ(maze[1]->level, 1);
}

TEST_F(EquipmentRulesTest, LocalEquipSwapsBetweenHeroes) {
    Hold("",
         SaveWith({"A:LH11:x,old", "B:LB05:new"}, {"x:HGL", "old:SWE", "new:SWL", "free:SWT1"}));
    // The piece is worn by B and A already has a weapon, so the two change places: B receives
    // "old". A's headgear "x" is in another slot and stays.
    Gear::SetEquiptMentSlot(Hero("A"), Piece("new"), false);
    EXPECT_EQ(Hero("A").equipments, (std::vector<std::string>{"x", "new"}));
    EXPECT_EQ(Hero("B").equipments, (std::vector<std::string>{"old"}));

    Gear::SetEquiptMentSlot(Hero("A"), Piece("new"), false);  // already worn: nothing
    EXPECT_EQ(Hero("A").equipments, (std::vector<std::string>{"x", "new"}));
    // The last argument set to true takes the piece off, and nothing moves into the empty slot.
    Gear::SetEquiptMentSlot(Hero("A"), Piece("new"), true);
    EXPECT_EQ(Hero("A").equipments, (std::vector<std::string>{"x"}));

    Gear::SetEquiptMentSlot(Hero("B"), Piece("free"), false);  // free piece: B's old one is freed
    EXPECT_EQ(Hero("B").equipments, (std::vector<std::string>{"free"}));
    Gear::ReMoveAllEquipment(Hero("A"));
    EXPECT_TRUE(Hero("A").equipments.empty());
}

TEST_F(EquipmentRulesTest, MatchAndLocalBestReadTheReachAlike) {
    Hold("", SaveWith({"c:CB02", "o:LB05:w", "r:LH12"},
                      {"near:SWL:3", "far:BWT1:1", "far2:BWR:5", "w:BWT4:1", "head:HGL"}));
    EXPECT_FALSE(Gear::CheckRange("BWR", "CB02"));  // -0.5 is above -1: close
    EXPECT_TRUE(Gear::CheckRange("SWL", "CB02"));
    EXPECT_TRUE(Gear::CheckRange("BWR", "LH12"));
    EXPECT_FALSE(Gear::CheckRange("SWL", "LH12"));
    // A close hero swaps its far piece for the best close one, in place.
    Gear::AutoEquipMentByType(Hero("o"), EquipType::Weapon);
    EXPECT_EQ(Hero("o").equipments, (std::vector<std::string>{"near"}));
    // The local best reads the reach alike and skips pieces others wear: at -0.5 close
    // headgear and no weapon, since o wears the only close one; at -1 the best far weapon, the
    // one o gave up.
    Gear::AutoWearEquipment(Hero("c"));
    EXPECT_EQ(Hero("c").equipments, (std::vector<std::string>{"head"}));
    // Tier outranks level here: "w", a Tier4 at level 1, beats "far2", a Relic at level 5.
    Gear::AutoWearEquipment(Hero("r"));
    EXPECT_EQ(Hero("r").equipments, (std::vector<std::string>{"w"}));
}

}  // namespace
}  // namespace Velkar::Testing
