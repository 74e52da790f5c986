// Strict readers of compact texts, item and stat sums, and the item map.
#include <gtest/gtest.h>

#include <locale>

#include "core/text/compact_parsers.h"
#include "core/util/item_util.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/equipment/item_config.h"
#include "records/summons/summon_config.h"

namespace Velkar {
namespace {

using namespace Utilities;

TEST(CompactParsers, ItemListsAndMapsTreatRepeatsAndSeparatorsDifferently) {
    // A space ends an entry as ";" does, so nothing after it is lost.
    const auto list = ParseStringToListItem("A-2;A-3 B-0");
    // The list reader keeps both entries for A and the entry with amount zero, where the map
    // reader below sums the first two and leaves the zero out.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].number, 3);
    EXPECT_EQ(list[2].itemId, "B");
    EXPECT_EQ(list[2].number, 0);
    const auto spaced = ParseStringToListItem("CUR1-100 CUR2-5");
    ASSERT_EQ(spaced.size(), 2u);
    EXPECT_EQ(spaced[1].itemId, "CUR2");
    EXPECT_EQ(spaced[1].number, 5);
    // This reader skips no blanks: a trailing ";" leaves an empty entry, and so does the "; "
    // pair, since both characters separate. "B 0" becomes two entries without amounts, and a
    // fractional amount is refused because only whole numbers are read here.
    for (const char* bad : {"A-2;", "A-2; B-1", "A", "B 0", "A-1.5", "A-x"}) {
        EXPECT_THROW(ParseStringToListItem(bad), std::invalid_argument) << bad;
    }
    MapItem map;
    ASSERT_TRUE(MapItemUtil::Parse("A-2;A-3;B-0;", map));
    EXPECT_EQ(map.data.Size(), 1u);  // equal ids summed, zero not entered, trailing ";" ignored
    EXPECT_EQ(map.data.Get("A"), 5);
    ASSERT_TRUE(MapItemUtil::Parse("A-1; B-2", map));
    EXPECT_TRUE(map.data.Contains(" B"));  // a space after ";" begins the next id
    // Empty text is reported by the return value and not by an exception, which is why the Add
    // call with "" further down can simply do nothing.
    EXPECT_FALSE(MapItemUtil::Parse("", map));
    for (const char* bad : {"A 2", "A-1.5"})
        EXPECT_THROW(MapItemUtil::Parse(bad, map), std::invalid_argument);
    MapItem other;
    other.data.Set("Z", 0);
    MapItem empty;
    MapItemUtil::Add(empty, other);
    EXPECT_TRUE(empty.data.Contains("Z"));  // merging writes even a zero sum
    // Amounts add to what the map already holds: Y becomes 4 + 2 = 6 although its entries are not
    // adjacent, and Z goes from the merged 0 to 1.
    MapItemUtil::Add(empty, "Y-4;Z-1;Y-2");
    EXPECT_EQ(empty.data.Get("Y"), 6);
    EXPECT_EQ(empty.data.Get("Z"), 1);
    MapItemUtil::Add(empty, "");  // no map: nothing
    EXPECT_EQ(empty.data.Size(), 2u);
    EXPECT_THROW(MapItemUtil::Add(empty, "Y"), std::invalid_argument);
    EXPECT_EQ(ItemToString({"CUR1", 100}), "CUR1-100");
    EXPECT_EQ(ItemToString({"CUR7", 2.5F}), "CUR7-2.5");
    const StringWithString pair{"rune", "gold"};
    EXPECT_EQ(StringWithStringUtil::ToString(pair), "rune-gold");
    EXPECT_TRUE(StringWithStringUtil::Equals(pair, "rune-gold"));
    EXPECT_FALSE(StringWithStringUtil::Equals(pair, "rune-iron"));
    // Both pairs write as "a-b-c", so they count as equal although their halves differ. Code that
    // needs the halves to match must compare the fields itself.
    EXPECT_TRUE(
        StringWithStringUtil::Equals(StringWithString{"a-b", "c"}, StringWithString{"a", "b-c"}))
        << "pairs compare by their texts";
    EXPECT_FALSE(StringWithStringUtil::Equals(pair, StringWithString{"rune", "iron"}));

    // The single-item reader is more lenient than the list reader: a space may stand between id
    // and amount, the amount may be fractional, and empty text gives an item with an empty id
    // instead of an exception.
    EXPECT_EQ(ParseStringToItem("A 1.5").number, 1.5F);
    EXPECT_EQ(ParseStringToItem("").itemId, "");
    // Repeated ids are summed, 1 + 2 = 3, and the last entry, which has no id, neither throws nor
    // changes that sum.
    EXPECT_EQ(ParseStringToDictReward("A-1;A-2;-5").Get("A"), 3);
    const auto rewards = ParseStringToDictReward("A-1 B-2;");
    EXPECT_EQ(rewards.Get("B"), 2) << "the entry after a space counts";
    // In the text dictionary a later value replaces an earlier one, so k ends as "w" and is not
    // joined or refused. The entry "x" has no value and does not stop the reading.
    EXPECT_EQ(ParseStringToDictionary("k-v;x;k-w").Get("k"), "w");
    // Only the piece between the first and second dash becomes the value; the rest of "c-3-x" is
    // dropped.
    EXPECT_EQ(ParseStringToDictionary("a-1 c-3-x").Get("c"), "3");
    EXPECT_EQ(ParseStringToListStringIncludeEmpty("a;;b", ';').size(), 3u);
    EXPECT_EQ(ParseStringToListString("a;;b", ';').size(), 2u);
    EXPECT_EQ(ParseListItemToString({{"A", 1}, {"B", 2.5F}}), "A-1;B-2.5");
}

// A device whose numbers use a decimal comma and dot groups, as many European phones do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Grouping is given as character codes, not digits: the single character with value 3 means
    // groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(CompactParsers, AmountsReadTheInvariantFormWhateverTheDeviceLocale) {
    // The global locale is what newly created streams pick up, so a reader or writer that relied
    // on it would now use the comma form. The call returns the previous locale, which is kept for
    // restoring, and the new locale owns the facet and deletes it.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // The destructor puts the old locale back even when an ASSERT leaves the test early or a
    // parser throws. Without it, later tests in the same process would run with decimal commas.
    struct Restore {
        std::locale locale;
        ~Restore() { std::locale::global(locale); }
    } restore{before};
    const Vector3 position = ParseStringToVector3("1.5;2");
    EXPECT_FLOAT_EQ(position.x, 1.5F);
    EXPECT_FLOAT_EQ(position.y, 2);
    EXPECT_FLOAT_EQ(position.z, 0);
    EXPECT_FLOAT_EQ(ParseStringToItem("A-2.25").number, 2.25F);
    const auto stats = ParseStringToListBonusStat("attack-0.5;maxhp-1200");
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_FLOAT_EQ(stats[0].Value, 0.5F);
    EXPECT_FLOAT_EQ(stats[1].Value, 1200);
    // A number picks the stat by its enum value, 0 for Attack and 9 for AttackRate, so changing
    // those values would change what stored texts mean.
    const auto numbered = ParseStringToListBonusStat("0-5 9-1.5");
    ASSERT_EQ(numbered.size(), 2u) << "a stat may be numbered";
    EXPECT_EQ(numbered[0].Type, StatType::Attack);
    EXPECT_EQ(numbered[1].Type, StatType::AttackRate);
    EXPECT_THROW(ParseStringToListBonusStat("Strength-5"), std::invalid_argument);
    // A stream using the locale installed above would write this amount as "1.234,5", which the
    // readers here could not take back.
    EXPECT_EQ(ParseListItemToString({{"A", 1234.5F}}), "A-1234.5") << "written back the same way";
    // The comma is dropped before the decimal point, so "1,000.5" reads as 1000.5. In "1.000,5" it
    // comes after the point, where it cannot group digits, and the text is refused.
    EXPECT_FLOAT_EQ(ParseStringToItem("A-1,000.5").number, 1000.5F) << "a comma groups digits";
    EXPECT_THROW(ParseStringToItem("A-1.000,5"), std::invalid_argument) << "the device's form";
}

TEST(StatLists, RepeatedStatsCountEachEntryOnce) {
    std::vector<BonusStat> total;
    // Attack comes twice in the added list and is merged to 1 + 2 = 3 at the place of its first
    // entry, so MaxHp stays second.
    ListBonusUtil::AddBonusToTotalBonus(
        total, {{StatType::Attack, 1}, {StatType::MaxHp, 10}, {StatType::Attack, 2}});
    ASSERT_EQ(total.size(), 2u);
    EXPECT_EQ(total[0].Type, StatType::Attack);
    EXPECT_FLOAT_EQ(total[0].Value, 3);
    EXPECT_FLOAT_EQ(total[1].Value, 10);

    // Scaling works in place on every entry and does not merge equal stats: 1 * 3 and 2 * 3 stay
    // apart.
    std::vector<BonusStat> repeated{{StatType::Attack, 1}, {StatType::Attack, 2}};
    ListBonusUtil::Multiple(repeated, 3);
    EXPECT_FLOAT_EQ(repeated[0].Value, 3);
    EXPECT_FLOAT_EQ(repeated[1].Value, 6);

    const auto& all = AllStatType();
    // These checks pin the order as well as the size: DeltaAttackRate sits at index 11 and Unknown
    // closes the list at index 12. A new stat must be placed with that in mind.
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front(), StatType::Attack);
    EXPECT_EQ(all[11], StatType::DeltaAttackRate);
    EXPECT_EQ(all.back(), StatType::Unknown);
    // The filter leaves nothing, so no stat may start with a value other than zero.
    EXPECT_EQ(RemoveZeroValues(InitAllBonusStat()).size(), 0u);
}

}  // namespace
}  // namespace Velkar

namespace Velkar {
namespace {

using namespace Utilities;

TEST(CompactParsers, VectorsPeoplesStatsGearAndLooks) {
    const auto v = ParseStringToVector3("1.5;-2");
    EXPECT_FLOAT_EQ(v.x, 1.5F);
    EXPECT_FLOAT_EQ(v.y, -2);
    EXPECT_FLOAT_EQ(v.z, 0);
    // Spaces separate as ";" does, and numbers after the third are ignored. Two numbers are
    // enough, with z staying 0, but a single one throws.
    EXPECT_FLOAT_EQ(ParseStringToVector3("1 2 3 9").z, 3);
    EXPECT_THROW(ParseStringToVector3("1"), std::invalid_argument);
    EXPECT_FLOAT_EQ(ParseStringToVector3("1,5;2").x, 15);  // invariant: "," groups digits

    // Names match in any letter case and a repeat is kept once; 4 is read as the number of
    // Immortal. The blank and the unknown "Nope" are skipped without an exception, unlike an
    // unknown stat name below.
    EXPECT_EQ(
        ParseStringToListRaceCharacterType("Human;human;;4;Nope"),
        (std::vector<RaceCharacterType>{RaceCharacterType::Human, RaceCharacterType::Immortal}));

    // Blank entries are skipped and stat names ignore case, but an unknown name such as "Speed"
    // throws, so a misspelt stat cannot vanish unnoticed.
    const auto stats = ParseStringToListBonusStat("attack-0.1 MAXHP-20;;");
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[1].Type, StatType::MaxHp);
    EXPECT_FLOAT_EQ(stats[0].Value, 0.1F);
    EXPECT_THROW(ParseStringToListBonusStat("Speed-1"), std::invalid_argument);

    const auto gear = ParseStringToListEquipment("EQW1-3;EQH2-5");
    ASSERT_EQ(gear.size(), 2u);
    EXPECT_EQ(gear[1]->equipmentId, "EQH2");
    EXPECT_EQ(gear[1]->level, 5);

    // The parts are read by position, so their order is the format: the eighth is the sex index
    // and the ninth the head gear flag, where "0" means hidden. A text with too few parts is
    // refused rather than filled with defaults.
    const auto look = ParseStringToMainCharacterData("f1;h2;e3;hc4;s5;t6;tc7;1;0");
    EXPECT_EQ(look.tattooColorId, "tc7");
    EXPECT_EQ(look.sexIndex, 1);
    EXPECT_FALSE(look.isShowHeadGear);
    EXPECT_THROW(ParseStringToMainCharacterData("f1;h2"), std::invalid_argument);

    const auto requests = ParseListItemToListRaceItem({{"Human", 2}, {"Beast", 1}});
    EXPECT_EQ(requests[1].race, "Beast");
    EXPECT_EQ(ParseListRaceItemToListItem(requests)[0].number, 2);
}

TEST(CompactParsers, ColoursAndPassiveSkills) {
    // Six digits give red, green and blue, and eight add the alpha: hex 80 is 128, so 128 / 255 is
    // about 0.502. An unreadable entry keeps its place as the default colour, so the entries after
    // it keep their indexes.
    const auto colours = ParseStringToListColor("#FF0000;nope;#00FF0080");
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_FLOAT_EQ(colours[0].r, 1);
    EXPECT_FLOAT_EQ(colours[0].g, 0);
    EXPECT_EQ(colours[1], TextColour{});  // not a colour: white
    EXPECT_FLOAT_EQ(colours[2].g, 1);
    EXPECT_NEAR(colours[2].a, 128 / 255.0F, 1e-6);

    SkillManager skills;
    for (const char* id : {"P1", "P2"}) {
        auto skill = Engine::MakeRef<PassiveSkillModel>();
        skill->Id = id;
        skills.DictPassiveSkill[id] = skill;
    }
    // The result follows the order of the text and keeps repeats, so P2 comes twice. The id
    // missing from the skill table and the blank entry are left out, with no null in their place.
    const auto passives = ParseStringToListPassiveSkill("P2;GONE P1;;P2", skills);
    ASSERT_EQ(passives.size(), 3u);
    EXPECT_EQ(passives[0]->Id, "P2");
    EXPECT_EQ(passives[1]->Id, "P1");
    EXPECT_TRUE(ParseStringToListPassiveSkill("", skills).empty());
}

// A faction chest offers the races of its group; any other item, or a chest whose group is
// missing, offers none.
TEST(CompactParsers, FactionChestsOfferTheirGroupsRaces) {
    ConfigAll config;
    auto consumable = [&](std::string id, ConsumableItemType type, std::string detail) {
        auto row = Engine::MakeRef<ConsumableItemConfig>();
        // The id is copied here because the last statement moves it into the table; moving it
        // earlier would leave the row or the key empty.
        row->itemId = id;
        row->typeConsumableItem = type;
        row->rewardDetail = std::move(detail);
        config.ConsumableItemConfigRef.Set(std::move(id), row);
    };
    consumable("CHEST_L", ConsumableItemType::ChooseHeroFactionChest, "G1");
    // No group G9 is ever set, so this chest has the right type and still nothing to offer. CARD
    // is the opposite case: its group exists, and only its type keeps the answer empty.
    consumable("CHEST_LOST", ConsumableItemType::ChooseHeroFactionChest, "G9");
    consumable("CARD", ConsumableItemType::HeroCard, "G1");
    auto group = Engine::MakeRef<ChooseHeroFactionGroupConfig>();
    // The cell is read with the same leniency as a race list, so "4" gives Immortal, and "dark"
    // adds no race of its own to the three expected.
    group->race = "Human;Beast;dark;4";
    config.ChooseHeroFactionGroupConfigRef.Set("G1", group);

    EXPECT_EQ(ItemUtil::GetAllCharacterRaceSupport(config, "CHEST_L"),
              (std::vector<RaceCharacterType>{RaceCharacterType::Human, RaceCharacterType::Beast,
                                              RaceCharacterType::Immortal}));
    for (const char* none : {"CHEST_LOST", "CARD", "UNKNOWN"}) {
        EXPECT_TRUE(ItemUtil::GetAllCharacterRaceSupport(config, none).empty()) << none;
    }
}

}  // namespace
}  // namespace Velkar
