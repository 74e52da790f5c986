// The compact texts of configuration cells, read through the record reader.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "records/campaign/grand_config.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "records/heroes/union_config.h"
#include "records/shop/shop_enums.h"

namespace Velkar {
namespace {

using Engine::ReadJson;
using Engine::ToJson;

// A one-member record around each cell type, as a table row would hold it.
struct Cells {
    ListItemFromConfig items;
    ItemFromConfig item;
    MapItem map;
    ListInt numbers;
    ListString texts;
    ListString2 groups;
    ListColor colours;
    DictRelicPercent relics;
    DictHeroComboDetail placements;
    VELKAR_RECORD(Cells, items, item, map, numbers, texts, groups, colours, relics, placements)
};

Cells Read(std::string_view member, std::string_view text) {
    Cells cells;
    ReadJson(fmt::format(R"({{"{}": "{}"}})", member, text), cells);
    return cells;
}

std::string ItemsText(const std::vector<Item>& items) {
    std::string text;
    for (const auto& item : items) text += fmt::format("{}:{} ", item.itemId, item.number);
    return text;
}

TEST(CompactCells, ItemListsAndItemMapsTreatPiecesAsTheGrammarSays) {
    struct Case {
        std::string_view text;
        std::string_view list;  // as read into an item list; "" when the cell is logged as bad
        std::string_view map;   // as written back from an item map; "!" when reading fails
    };
    const Case cases[] = {
        {"CUR1-5;CUR1-7", "CUR1:5 CUR1:7 ", "CUR1-12"},  // a list keeps both, a map sums
        {"CUR1-5;CUR2-0", "CUR1:5 CUR2:0 ", "CUR1-5"},   // a map leaves out zero amounts
        {"CUR1-5 CUR2-1", "CUR1:5 CUR2:1 ", "!"},        // a space ends a list's entry
        {"CUR1 5;CUR2-1", "", "!"},                      // so "CUR1" has no amount
        {"CUR1-5;", "", "CUR1-5"},                       // a trailing ";" fails only a list
        {"CUR1-5; CUR2-1", "", "CUR1-5; CUR2-1"},  // so does a space after ";"; a map keeps " CUR2"
        {"CUR1-1.5", "", "!"},                     // no fractions in either
    };
    for (const auto& [text, list, map] : cases) {
        EXPECT_EQ(ItemsText(Read("items", text).items), list) << text;
        Cells cells;
        const auto json = fmt::format(R"({{"map": "{}"}})", text);
        if (map == "!") {
            EXPECT_THROW(ReadJson(json, cells), Engine::JsonError) << text;
        } else {
            ReadJson(json, cells);
            EXPECT_EQ(ToJson(cells.map), fmt::format("\"{}\"", map)) << text;
        }
    }
}

TEST(CompactCells, SingleItemsTakeFractionsAndFailTheDocumentWithoutAmount) {
    EXPECT_FLOAT_EQ(Read("item", "HG-2.5").item.number, 2.5F);
    EXPECT_EQ(Read("item", "HG 2.5").item.itemId, "HG") << "a space stands for the \"-\" here";
    EXPECT_FLOAT_EQ(Read("item", "HG 2.5").item.number, 2.5F);
    EXPECT_TRUE(Read("item", "").item.itemId.empty());
    Cells cells;
    EXPECT_THROW(ReadJson(R"({"item": "HG"})", cells), Engine::JsonError);
}

TEST(CompactCells, ListsKeepOrDropEmptyPiecesAsTheirKindDoes) {
    EXPECT_EQ(Read("texts", "a;;b").texts, (ListString{"a", "", "b"}));
    EXPECT_EQ(Read("groups", "a;;b|").groups,
              (ListString2{std::vector<std::string>{"a", "b"}, std::vector<std::string>{}}));
    EXPECT_EQ(Read("numbers", "1;2;3").numbers, (ListInt{1, 2, 3}));
    Engine::CaptureLog log;
    EXPECT_TRUE(Read("numbers", "1;2;").numbers.empty());  // logged, read as empty
    EXPECT_TRUE(log.Contains("Error Parse <color=white>1;2;</color> :", Engine::LogLevel::Error));
    // The line goes on with where the reader stood: one numbered frame a line.
    EXPECT_TRUE(log.Contains("\n 0# ", Engine::LogLevel::Error));
}

// Stat bonuses, grouped item lists and vectors: what reads, what is logged and read empty, and
// what spoils the whole document.
struct Bonuses {
    ListBonusStat gear;
    ListBonusStat2 team;
    ListItem2 groups;
    Vector3 place;
    VELKAR_RECORD(Bonuses, gear, team, groups, place)
};

std::string StatsText(const std::vector<BonusStat>& stats) {
    std::string text;
    for (const auto& stat : stats)
        text += fmt::format("{}:{} ", Engine::EnumName(stat.Type), stat.Value);
    return text;
}

TEST(CompactCells, StatBonusesGroupsAndVectors) {
    struct Case {
        std::string_view member;
        std::string_view text;
        std::string_view read;  // "!" when the whole document fails
    };
    const Case cases[] = {
        {"gear", "Attack-10;Hp-200", "Attack:10 MaxHp:200 "},
        {"gear", "Defense-5 Critical-0.5;", "Defence:5 Critical:0.5 "},
        {"gear", "0-3;6-9", "Attack:3 "},  // a numbered stat past AttackRate is dropped
        {"gear", "Attack-1;Attack-2", "!"},
        {"gear", "Hp-1;4-2", "!"},  // named and numbered, one stat twice
        {"gear", "6-1;6-2", "!"},   // twice fails even a stat that would be dropped
        {"gear", "attack-1", "!"},
        {"gear", "Attack", "!"},
        {"team", "HpPercent-0.1;attack-5;Attack-2", "MaxHp:0.1 Attack:5 Attack:2 "},
        {"team", "Nope-1", "!"},
        {"team", "Attack-x", "!"},
    };
    for (const auto& [member, text, read] : cases) {
        Bonuses bonuses;
        const auto json = fmt::format(R"({{"{}": "{}"}})", member, text);
        if (read == "!") {
            EXPECT_THROW(ReadJson(json, bonuses), Engine::JsonError) << text;
            continue;
        }
        ReadJson(json, bonuses);
        const std::vector<BonusStat>& stats =
            member == "gear" ? static_cast<const std::vector<BonusStat>&>(bonuses.gear)
                             : static_cast<const std::vector<BonusStat>&>(bonuses.team);
        EXPECT_EQ(StatsText(stats), read) << text;
    }

    Bonuses read;
    ReadJson(R"({"groups": "A-1;B-2|C-3", "place": "1.5 2"})", read);
    ASSERT_EQ(read.groups.size(), 2u);
    EXPECT_EQ(ItemsText(read.groups[0]), "A:1 B:2 ");
    EXPECT_EQ(ItemsText(read.groups[1]), "C:3 ");
    EXPECT_FLOAT_EQ(read.place.x, 1.5F);
    EXPECT_FLOAT_EQ(read.place.y, 2);
    EXPECT_FLOAT_EQ(read.place.z, 0);
    ReadJson(R"({"place": "1;2;3;4"})", read);
    EXPECT_FLOAT_EQ(read.place.z, 3);

    // A trailing "|" and a vector that does not read are logged and read empty.
    Engine::CaptureLog log;
    ReadJson(R"({"groups": "A-1|", "place": "x;1"})", read);
    EXPECT_TRUE(read.groups.empty());
    EXPECT_FLOAT_EQ(read.place.x, 0);
    EXPECT_FLOAT_EQ(read.place.y, 0);
    EXPECT_TRUE(log.Contains("Error Parse <color=white>A-1|</color>", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Error Parse <color=white>x;1</color>", Engine::LogLevel::Error));
}

// Enumerations the server names exactly: an unknown name, another letter case or null reads as
// Unknown, and a number is taken as it stands.
struct Kinds {
    RarityCharacter rarity = RarityCharacter::Common;
    ShopType shop = ShopType::DailyDeal;
    std::optional<RaceCharacterType> race;
    VELKAR_RECORD(Kinds, rarity, shop, race)
};

TEST(CompactCells, ExactEnumerationsReadUnknownForNamesTheyDoNotHold) {
    struct Case {
        std::string_view json;  // the value of every member
        int expected;
    };
    const Case cases[] = {
        {R"("Elite")", 3}, {R"("elite")", -1}, {R"("Wizard")", -1}, {R"("4")", 4}, {R"("97")", 97},
        {"97", 97},        {"null", -1},       {"2.5", -1},         {R"("")", -1}, {"true", -1},
    };
    for (const auto& [json, expected] : cases) {
        Kinds kinds;
        ReadJson(fmt::format(R"({{"rarity": {0}, "shop": {0}}})", json), kinds);
        EXPECT_EQ(static_cast<int>(kinds.rarity), expected) << json;
        EXPECT_EQ(static_cast<int>(kinds.shop), json == R"("Elite")" ? -1 : expected) << json;
    }
    Kinds named;
    ReadJson(R"({"rarity": "Legendary", "shop": "HiddenGem", "race": "Human"})", named);
    EXPECT_EQ(named.rarity, RarityCharacter::Legendary);
    EXPECT_EQ(named.shop, ShopType::HiddenGem);
    EXPECT_EQ(named.race, RaceCharacterType::Human);
    // Written as numbers, as the server sends them.
    EXPECT_EQ(ToJson(named), fmt::format(R"({{"rarity":{},"shop":{},"race":{}}})",
                                         static_cast<int>(RarityCharacter::Legendary),
                                         static_cast<int>(ShopType::HiddenGem),
                                         static_cast<int>(RaceCharacterType::Human)));
}

TEST(CompactCells, ColoursRelicsAndPlacements) {
    const auto colours = Read("colours", "#FF000080;nonsense").colours;
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_FLOAT_EQ(colours[0].r, 1);
    EXPECT_NEAR(colours[0].a, 0.5F, 0.01F);
    EXPECT_FLOAT_EQ(colours[1].g, 1);  // not a colour: white
    EXPECT_EQ(Read("colours", "").colours.size(), 4u);

    // A colour name known to the text engine, and an empty piece, which is white.
    const auto named = Read("colours", "#0F08;red;").colours;
    ASSERT_EQ(named.size(), 3u);
    EXPECT_FLOAT_EQ(named[0].g, 1);
    EXPECT_NEAR(named[0].a, 0.53F, 0.01F);
    EXPECT_FLOAT_EQ(named[1].r, 1);
    EXPECT_LT(named[1].g, 0.5F);
    EXPECT_FLOAT_EQ(named[2].b, 1);

    {
        // An empty key is skipped; a bad number, a piece without one or a key given twice stops
        // the reading and keeps what came before, without a word.
        struct Case {
            std::string_view text;
            std::size_t kept;
        };
        for (const auto& [text, kept] : {Case{"R1-10.5;-3;R2-x;R3-1", 1}, Case{"R1-2;R2;R3-4", 1},
                                         Case{"R1-2;R3-4;R1-5", 2}}) {
            const Engine::CaptureLog log;
            const auto relics = Read("relics", text).relics;
            EXPECT_EQ(relics.Size(), kept) << text;
            EXPECT_TRUE(relics.Contains("R1")) << text;
            EXPECT_FALSE(log.Contains("Error Parse", Engine::LogLevel::Error)) << text;
        }
        EXPECT_FLOAT_EQ(Read("relics", "R1-10.5;-3;R2-x;R3-1").relics.At("R1"), 10.5F);
        const Engine::CaptureLog log;
        EXPECT_EQ(Read("relics", "R1-2;;-3;R2-0.5").relics.Size(), 2u);
        EXPECT_FALSE(log.Contains("Error Parse", Engine::LogLevel::Error));
    }

    const auto placements =
        Read("placements", "heroId-LH01;positionX-*1.5;positionY-2;flip-True|scale-2").placements;
    ASSERT_EQ(placements.Size(), 1u);  // the second entry has no hero
    EXPECT_FLOAT_EQ(placements.At("LH01")->position.x, -1.5F);
    EXPECT_TRUE(placements.At("LH01")->flip);
    EXPECT_FLOAT_EQ(placements.At("LH01")->scale, 1);
}

}  // namespace
}  // namespace Velkar
