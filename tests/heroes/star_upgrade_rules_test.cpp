/*
 * Checks how heroes are merged to gain stars: which merges are proposed, which heroes can serve as
 * material, and how the upgrade screens sort and highlight them. The fixture loads small hero and
 * star tables and an empty inventory; each case then fills the inventory, runs a handler or rule
 * over the heroes and compares the resulting ids. Those ids depend on how many heroes are already
 * held, so a test that runs several cases has to clear the inventory between them. The grid and
 * artifact tests need no fixture and build their own data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/json/json.h"
#include "hero_fixture.h"
#include "heroes/ascend/ascend_handlers.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/ascend/star_upgrade_rules.h"
#include "heroes/ascend/star_upgrade_scene.h"
#include "heroes/ascend/star_upgrade_view_item.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"

namespace Velkar {
namespace {

using Ids = std::vector<std::string>;

// A row's "star" is the star reached, and "starRequire" is that of the heroes consumed. Going from
// 4 to 5 stars thus takes two more 4-star copies, three heroes with the base. The special table
// differs at star 4, asking for one copy of the same hero instead of two of the race. EH02
// outweighs EH01 in the drop rates and EB01 has no row, which decides the order of the smart
// proposals.
constexpr std::string_view kStarTables = R"(
  "StarLimit": [{"rarity": "Common", "minStar": 1, "maxStar": 5},
                {"rarity": "Elite", "minStar": 2, "maxStar": 9},
                {"rarity": "Legendary", "minStar": 3, "maxStar": 15}],
  "StarUpgradeConfig": [
    {"star": 3, "typeRequire": "SameId", "starRequire": 2, "quantityRequire": 1},
    {"star": 4, "typeRequire": "SameRace", "starRequire": 3, "quantityRequire": 2},
    {"star": 5, "typeRequire": "SameId", "starRequire": 4, "quantityRequire": 2},
    {"star": 6, "typeRequire": "SameRace", "starRequire": 5, "quantityRequire": 2}],
  "SpecialStarUpgradeConfig": [
    {"star": 4, "typeRequire": "SameId", "starRequire": 3, "quantityRequire": 1}],
  "NormalDropRate": [{"id": "n1", "characterId": "EH02", "charWeight": 50},
                     {"id": "n2", "characterId": "EH01", "charWeight": 10}])";

// A new handler for each call keeps one case's proposals out of the next. The button must show
// exactly when the check finds something. The map is returned by value because the handler ends
// with the call.
ProposalMap AutoProposals(const CardList& cards) {
    AutoAscendHandler handler;
    EXPECT_EQ(handler.CheckAutoAvailableCard(cards), handler.TryShowButton());
    return handler.availableAutoCards;
}

ProposalMap SmartProposals(const CardList& cards) {
    SmartAscendHandler handler;
    handler.Check(cards);
    // Every proposed hero is used once and has left its star list.
    size_t proposed = 0;
    // The lists hold the base as well as its materials, so one merge of three adds 3 here and must
    // also add 3 to the used list.
    for (const auto& [key, ids] : handler.availableAutoCards) proposed += ids.size();
    EXPECT_EQ(handler.listUsedCard.size(), proposed);
    for (const auto& used : handler.listUsedCard) {
        const CardList* pool = handler.dicStarCard.Find(used->star);
        // A star without a list has nothing left to propose, so a missing pool passes.
        if (pool) EXPECT_EQ(std::count(pool->begin(), pool->end(), used), 0) << used->genId;
    }
    return handler.availableAutoCards;
}

class StarUpgradeRulesTest : public HeroFixture {
protected:
    void SetUp() override {
        const std::string elite = R"("rarity": "Elite", "baseRarity": "Elite")";
        // No row is given for XX99, which a later test uses as a hero without configuration. CH01
        // is the Common kind that listing must leave out.
        Hold(HeroRow("EH01", "Human", elite) + "," + HeroRow("EH02", "Human", elite) + "," +
                 HeroRow("EB01", "Beast", elite) + "," + HeroRow("EI01", "Immortal", elite) + "," +
                 HeroRow("LH01", "Human") + "," + HeroRow("CH01", "Human", R"("rarity": "Common")"),
             kStarTables);
        // Own writes into this inventory, so it has to exist before a test adds heroes.
        user->inventory = Engine::MakeRef<InventoryData>();
    }
    // Owned heroes "g1", "g2", ... of the given kinds and stars; a kind ending in "*" is locked.
    CardList Own(std::vector<std::pair<std::string, int>> heroes) {
        CardList cards;
        for (auto& [kind, star] : heroes) {
            auto card = Engine::MakeRef<InventoryCharacterCard>();
            // The number follows the current inventory size: after a clear the ids start at g1
            // again, while a second call without one would carry on from the last.
            card->genId = "g" + std::to_string(user->inventory->characterCards.Size() + 1);
            card->locked = kind.ends_with('*');
            // "EH01*" becomes a locked hero with the id "EH01"; the mark must not reach the table
            // lookups.
            card->characterId = card->locked ? kind.substr(0, kind.size() - 1) : kind;
            card->star = star;
            card->level = 1;
            // The inventory and the returned list share one record, so a test can change a hero
            // later, such as unlocking it, and the rules see the change.
            user->inventory->characterCards[card->genId] = card;
            cards.push_back(card);
        }
        return cards;
    }
    static Ids IdsOf(const CardList& cards) {
        Ids ids;
        for (const auto& card : cards) ids.push_back(card->genId);
        return ids;
    }
};

// Each expected row names the base first, then its materials. A locked hero may be a base but
// never a material: with g3 locked the row is g3, g1, g2, and with two of three copies locked only
// one material remains, so nothing is proposed.
TEST_F(StarUpgradeRulesTest, AutomaticProposalsMergeCopiesOfTwoAndFourStars) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> heroes;
        std::vector<Ids> rows;
    } cases[] = {
        {"three 4-star copies", {{"EH01", 4}, {"EH01", 4}, {"EH01", 4}}, {{"g1", "g2", "g3"}}},
        {"a fourth stays free",
         {{"EH01", 4}, {"EH01", 4}, {"EH01", 4}, {"EH01", 4}},
         {{"g1", "g2", "g3"}}},
        {"the locked copy is the base",
         {{"EH01", 4}, {"EH01", 4}, {"EH01*", 4}},
         {{"g3", "g1", "g2"}}},
        {"two locked copies", {{"EH01*", 4}, {"EH01*", 4}, {"EH01", 4}}, {}},
        {"six copies: two rows of one key",
         {{"EH01", 4}, {"EH01", 4}, {"EH01", 4}, {"EH01", 4}, {"EH01", 4}, {"EH01", 4}},
         {{"g1", "g2", "g3"}, {"g4", "g5", "g6"}}},
        {"2-star pairs, 4 stars first", {{"EH01", 2}, {"EH01", 2}, {"EB01", 4}}, {{"g1", "g2"}}},
        {"1, 3 and 5 stars never",
         {{"EH01", 3}, {"EH01", 3}, {"EH01", 3}, {"EH01", 5}, {"EH01", 5}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->inventory->characterCards.Clear();
        const ProposalMap proposals = AutoProposals(Own(c.heroes));
        // Rows are compared rather than map entries, because one key can hold several merges, as
        // the six copies show.
        EXPECT_EQ(StarUpgradeRules::ProposalRows(proposals), c.rows);
    }
    user->inventory->characterCards.Clear();
    const auto keyed = AutoProposals(Own({{"EH01", 2}, {"EH01", 2}}));
    ASSERT_EQ(keyed.Size(), 1U);
    EXPECT_EQ(keyed.KeyAt(0), "EH01-1");
}

// Here the materials need only share the base's race. In the first case g1 comes from the larger
// EH01 group and consumes g4 and g5, the EH02 pair; g2 and g3 are then one hero short of another
// merge.
TEST_F(StarUpgradeRulesTest, SmartProposalsTakeThreeStarHeroesOfOneRace) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> heroes;
        std::vector<Ids> rows;
    } cases[] = {
        // The larger group goes first; materials come from the end of the order, which is the
        // rarer summon of the smaller group, then the group itself.
        {"five of a race: one merge",
         {{"EH01", 3}, {"EH01", 3}, {"EH01", 3}, {"EH02", 3}, {"EH02", 3}},
         {{"g1", "g4", "g5"}}},
        {"a race with too few", {{"EH01", 3}, {"EB01", 3}, {"EH02", 3}}, {}},
        {"locked: base only", {{"EH01*", 3}, {"EH01*", 3}, {"EH02", 3}}, {}},
        // The unlocked pair finds one material only; the locked hero then takes both.
        {"locked base with two others",
         {{"EH02", 3}, {"EH01*", 3}, {"EH02", 3}},
         {{"g2", "g1", "g3"}}},
        {"special races never", {{"EI01", 3}, {"EI01", 3}, {"EI01", 3}}, {}},
        // Equal groups: the more often summoned kind first.
        {"two merges",
         {{"EB01", 3}, {"EB01", 3}, {"EB01", 3}, {"EH01", 3}, {"EH01", 3}, {"EH01", 3}},
         {{"g4", "g5", "g6"}, {"g1", "g2", "g3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->inventory->characterCards.Clear();
        EXPECT_EQ(StarUpgradeRules::ProposalRows(SmartProposals(Own(c.heroes))), c.rows);
    }
    user->inventory->characterCards.Clear();
    // Both merges have three heroes of one kind, so the drop weights settle their order, and each
    // gets a key of its own.
    const auto keyed = SmartProposals(
        Own({{"EB01", 3}, {"EB01", 3}, {"EB01", 3}, {"EH01", 3}, {"EH01", 3}, {"EH01", 3}}));
    EXPECT_EQ(keyed.KeyAt(0), "0-2");
    EXPECT_EQ(keyed.KeyAt(1), "1-2");
}

TEST(StarUpgradeGrid, RowsOfFiveAndABackgroundThatShufflesAfterItsFirstRound) {
    // The count rounds up: 13 heroes at five a row need 3 rows, 10 fill exactly 2, and none need
    // 0.
    const std::pair<int, int> rows[] = {{13, 3}, {10, 2}, {1, 1}, {0, 0}, {5, 1}, {6, 2}};
    for (const auto& [count, expected] : rows)
        EXPECT_EQ(StarUpgradeRowView::RowCount(count, 5), expected) << count;

    BackgroundAnimationCycle cycle({"a", "b", "c", "d"});
    // The fixed seed gives the same random sequence on each run.
    std::mt19937 random(7);
    Ids first, later;
    for (int i = 0; i < 4; ++i) first.push_back(cycle.Next(random));
    EXPECT_EQ(first, (Ids{"a", "b", "c", "d"})) << "the skeleton's own order first";
    bool reordered = false;
    for (int round = 0; round < 6; ++round) {
        Ids shown;
        for (int i = 0; i < 4; ++i) shown.push_back(cycle.Next(random));
        // One shuffle can happen to give the starting order, so a single changed round among six
        // is enough. The comparison must come before the sort, which would erase the difference.
        reordered |= shown != first;
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, first) << "every round plays each animation once";
    }
    EXPECT_TRUE(reordered);
    // A cycle with no animations must still answer, with an empty name.
    EXPECT_EQ(BackgroundAnimationCycle().Next(random), "");
}

TEST_F(StarUpgradeRulesTest, CellsPickTheirHighlightAndSuggestionByStarAndFaction) {
    // The values sit at the edges of the bands: 4 and 5 stars share one, 6 to 15 the next, and 16
    // falls back to 0.
    const std::pair<int, int> bands[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {15, 2}, {16, 0}};
    for (const auto& [star, band] : bands)
        EXPECT_EQ(CharacterStarUpgradeViewItem::HighlightBand(star), band) << star;
    // A missing or unknown letter falls back to Human.
    const std::pair<char, RaceCharacterType> races[] = {
        {'B', RaceCharacterType::Beast},   {'I', RaceCharacterType::Immortal},
        {'M', RaceCharacterType::Machine}, {'T', RaceCharacterType::Transcended},
        {'H', RaceCharacterType::Human},   {'\0', RaceCharacterType::Human},
        {'X', RaceCharacterType::Human}};
    for (const auto& [letter, race] : races)
        EXPECT_EQ(CharacterStarUpgradeViewItem::SuggestRace(letter), race) << letter;

    const CardList cards = Own({{"EH01", 3}, {"EB01", 3}, {"XX99", 3}});
    const auto matches = [&](size_t i, const std::string& filter) {
        CharacterStarUpgradeModel model;
        model.card = cards[i];
        return model.MatchRace(filter);
    };
    EXPECT_TRUE(matches(0, "All"));
    EXPECT_TRUE(matches(0, "Human"));
    EXPECT_FALSE(matches(0, "Beast"));
    EXPECT_TRUE(matches(1, "Beast"));
    // A kind without a configuration row passes only the whole list.
    EXPECT_TRUE(matches(2, "All"));
    EXPECT_FALSE(matches(2, "Human"));
}

TEST_F(StarUpgradeRulesTest, TheBatchRewardListsUpgradedHeroesByStarThenMaterials) {
    // The items carry only ids and amounts, so the stars have to come from the heroes put in the
    // inventory here.
    const CardList cards = Own({{"EH01", 2}, {"EH01", 5}, {"EB01", 4}, {"EH02", 5}});
    Engine::OrderedMap<std::string, float> items;
    items.Set("g1", 1);
    items.Set("CUR1", 300);
    items.Set("g2", 1);
    items.Set("g3", 1);
    items.Set("g4", 1);
    const auto sorted = StarUpgradeScene::SortBasedOnStar(items);
    std::vector<std::pair<std::string, float>> got(sorted.begin(), sorted.end());
    // g2 and g4 both have 5 stars and keep the order they were added in. CUR1 is no hero and goes
    // last, although it was added second.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{
                       {"g2", 1}, {"g4", 1}, {"g3", 1}, {"g1", 1}, {"CUR1", 300}}));
}

TEST_F(StarUpgradeRulesTest, ListingMarksAndMaterials) {
    const CardList cards = Own({{"EH01", 3},
                                {"EH02*", 3},
                                {"EH02*", 3},
                                {"EB01", 3},
                                {"LH01", 15},
                                {"CH01", 2},
                                {"EH01", 4}});
    // Star 15 and Common kinds are not listed.
    const CardList listed = StarUpgradeRules::ListedHeroes();
    EXPECT_EQ(IdsOf(listed), (Ids{"g1", "g2", "g3", "g4", "g7"}));
    // Locked materials still count for the mark; a lone 4-star copy has nothing to merge with.
    StarUpgradeRules::MarkUpgradeable(listed);
    // g1 needs two other 3-star Humans and finds g2 and g3, both locked.
    EXPECT_EQ(cards[0]->sortAccension, 1);
    EXPECT_EQ(cards[3]->sortAccension, 0);
    EXPECT_EQ(cards[6]->sortAccension, 0);

    CardList selectable, unselectable;
    // Same race: another hero id of the faction is eligible, a locked one and the Beast not.
    StarUpgradeRules::FilterSelectableCards(listed, 3, 'H', "", {"g1"}, selectable, unselectable);
    EXPECT_TRUE(selectable.empty());
    // The excluded g1 appears in neither list. g7 has the right race but 4 stars instead of 3.
    EXPECT_EQ(IdsOf(unselectable), (Ids{"g2", "g3", "g4", "g7"}));
    cards[1]->locked = false;
    StarUpgradeRules::FilterSelectableCards(listed, 3, 'H', "", {"g1"}, selectable, unselectable);
    // The lists are filled afresh by each call; results of the call before do not stay in them.
    EXPECT_EQ(IdsOf(selectable), (Ids{"g2"}));
    // Same hero id: the other hero id is not.
    StarUpgradeRules::FilterSelectableCards(listed, 3, 'H', "EH01", {"g2"}, selectable,
                                            unselectable);
    EXPECT_EQ(IdsOf(selectable), (Ids{"g1"}));

    // The star passed is the current one: 9 looks for a row for star 10, which the table lacks,
    // while 3 finds the rows for star 4. There EI01, of a special race, follows the special table
    // and EH01 the normal one.
    EXPECT_FALSE(StarUpgradeRules::Requirement("EH01", 9).has_value());
    EXPECT_TRUE(StarUpgradeRules::Requirement("EI01", 3)->sameId);
    EXPECT_FALSE(StarUpgradeRules::Requirement("EH01", 3)->sameId);
    // An Elite at its top star has no requirement in range even when a row exists.
    EXPECT_FALSE(StarUpgradeRules::RequirementInRange("EH01", 9).has_value());
}

}  // namespace
}  // namespace Velkar

namespace Velkar {
namespace {

TEST(StarUpgradeMergeTest, ConsumedHeroesLeaveTheArtifactsTheyWore) {
    User save;
    // The null artifact and the id "absent", which wears nothing, must not disturb the removal.
    Engine::ReadJson(R"({"artifacts": {
        "a1": {"id": "a1", "artifactId": "ART1", "heroes": ["base", "food1", "other"]},
        "a2": {"id": "a2", "artifactId": "ART2", "heroes": ["food2"]},
        "a3": null}})",
                     save);
    StarUpgradeMerge::LeaveArtifacts(save, {"food1", "food2", "absent"});
    // The heroes that stay keep their order, and an artifact that loses its last wearer remains
    // with an empty list.
    EXPECT_EQ(save.artifacts.At("a1")->heroes, (std::vector<std::string>{"base", "other"}));
    EXPECT_TRUE(save.artifacts.At("a2")->heroes.empty());
}

}  // namespace
}  // namespace Velkar
