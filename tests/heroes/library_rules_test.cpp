/*
 * Checks how LibraryPanel::BuildRows turns the configured heroes into the catalogue's list of
 * titles, card rows and spacers. The fixture holds a fixed set of heroes in mixed order, Build
 * runs the panel's rules for chosen races and a reach, and Describe turns the rows into text that
 * can be compared whole. The two maps filled along the way, heroes by rarity and the row of each
 * hero, are checked too.
 */
#include <gtest/gtest.h>

#include "hero_fixture.h"
#include "heroes/roster/library_panel.h"
#include "records/heroes/hero_config.h"

namespace Velkar {
namespace {

using Ids = std::vector<std::string>;

// A row as text: "title Legendary", "cards LH01 LH02", "spacer".
std::vector<std::string> Describe(const LibraryRows& rows) {
    // The row's dynamic type decides its text; a row that is neither a title nor a card row is
    // written as a spacer.
    std::vector<std::string> out;
    for (const auto& row : rows) {
        if (const auto* title = dynamic_cast<const LibraryItemTitleData*>(row.get())) {
            out.push_back("title " + Engine::EnumName(title->rarity));
        } else if (const auto* cards = dynamic_cast<const LibraryItemCharacterData*>(row.get())) {
            std::string line = "cards";
            for (const auto& id : cards->characterIds) line += " " + id;
            out.push_back(line);
        } else {
            out.push_back("spacer");
        }
    }
    return out;
}

class LibraryRulesTest : public HeroFixture {
protected:
    void SetUp() override {
        const std::string elite = R"("rarity": "Elite", "baseRarity": "Elite")";
        const std::string far = R"("distanceAttack": -1)";
        // Seven Legendary heroes of mixed races and three Elite ones, out of order; a Rare and
        // a Mythic hero, of rarities the catalogue has no title for, are never listed.
        const std::string rare = R"("rarity": "Rare", "baseRarity": "Rare")";
        const std::string mythic = R"("rarity": "Mythic", "baseRarity": "Mythic")";
        // Rows without a rarity of their own count as Legendary in the expected lists, and those
        // without `far` pass a reach of 1 but not of -1.
        Hold(HeroRow("LH02", "Human") + "," + HeroRow("LM01", "Machine") + "," +
             HeroRow("RH01", "Human", rare + "," + far) + "," + HeroRow("LH01", "Human", far) +
             "," + HeroRow("LI01", "Immortal") + "," + HeroRow("LB01", "Beast", far) + "," +
             HeroRow("LT01", "Transcended") + "," + HeroRow("MB01", "Beast", mythic) + "," +
             HeroRow("LB02", "Beast") + "," + HeroRow("EH01", "Human", elite) + "," +
             HeroRow("EB01", "Beast", elite + "," + far) + "," + HeroRow("EM01", "Machine", elite));
    }
    // Fills the members as well as returning the rows, so a test can look at byRarity and
    // rowOfHero after the call.
    LibraryRows Build(std::vector<RaceCharacterType> races, float range = 0) {
        rows = LibraryPanel::BuildRows(races, range, byRarity, rowOfHero);
        return rows;
    }
    static std::vector<RaceCharacterType> Everyone() {
        return {RaceCharacterType::Human, RaceCharacterType::Machine, RaceCharacterType::Immortal,
                RaceCharacterType::Beast, RaceCharacterType::Transcended};
    }

    LibraryRows rows;
    Engine::OrderedMap<RarityCharacter, std::vector<const FollowerCharacter*>> byRarity;
    // The index of the row a hero stands in, counted over the whole list with its titles and
    // spacers.
    Engine::OrderedMap<std::string, int> rowOfHero;
};

TEST_F(LibraryRulesTest, TheCatalogueGroupsByRarityUnderTitlesInRowsOfFive) {
    // Races in the order Immortal, Transcended, Human, Beast, Machine; hero id inside a race.
    EXPECT_EQ(Describe(Build(Everyone())),
              (std::vector<std::string>{"title Legendary", "cards LI01 LT01 LH01 LH02 LB01",
                                        "cards LB02 LM01", "spacer", "title Elite",
                                        "cards EH01 EB01 EM01"}));
    // The title is row 0, so the first five Legendary heroes are in row 1 and the other two in row
    // 2. The spacer is 3 and the Elite title 4, which puts EM01 in row 5. The -1 is what a hero
    // without a row would give.
    EXPECT_EQ(rowOfHero.Get("LB01", -1), 1);
    EXPECT_EQ(rowOfHero.Get("LM01", -1), 2);
    EXPECT_EQ(rowOfHero.Get("EM01", -1), 5);
    // Heroes of four rarities are held, yet only Legendary and Elite get a group.
    ASSERT_EQ(byRarity.Size(), 2U);
    EXPECT_EQ(byRarity.KeyAt(0), RarityCharacter::Legendary);
}

TEST_F(LibraryRulesTest, FiltersKeepARaceOrAReachAndMayKeepNothing) {
    struct Case {
        const char* name;
        std::vector<RaceCharacterType> races;
        // A reach of 0 lets every hero through, -1 keeps those set up with `far`, and 1 keeps the
        // others.
        float range;
        std::vector<std::string> rows;
    } cases[] = {
        // Five Legendary heroes make one full row and no short one.
        {"five Legendary",
         {RaceCharacterType::Human, RaceCharacterType::Immortal, RaceCharacterType::Transcended,
          RaceCharacterType::Machine},
         0,
         {"title Legendary", "cards LI01 LT01 LH01 LH02 LM01", "spacer", "title Elite",
          "cards EH01 EM01"}},
        {"far only",
         Everyone(),
         -1,
         {"title Legendary", "cards LH01 LB01", "spacer", "title Elite", "cards EB01"}},
        {"one race",
         {RaceCharacterType::Beast},
         0,
         {"title Legendary", "cards LB01 LB02", "spacer", "title Elite", "cards EB01"}},
        {"Elite machines",
         {RaceCharacterType::Machine},
         1,
         {"title Legendary", "cards LM01", "spacer", "title Elite", "cards EM01"}},
        {"nothing", {RaceCharacterType::Immortal}, -1, {}},
    };
    // The cases share one fixture, so each Build must replace what the one before left in the
    // maps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Build(c.races, c.range)), c.rows);
    }
    // The last case keeps no hero: LI01 is the only Immortal and is not far. The list then has no
    // title or spacer either, and the rows noted by the earlier cases are gone.
    EXPECT_TRUE(rowOfHero.Empty());
}

}  // namespace
}  // namespace Velkar
