// Queries over the save and item lists, and the draws from the server's random pools.
#include <gtest/gtest.h>

#include "core/save/feature_formations.h"
#include "core/save/user_save_utilities.h"
#include "core_fixture.h"

namespace Velkar {
namespace {

using namespace UserSaveUtilities;

// Checks queries over a small hand-made save, arithmetic on item lists, and draws from the random
// pools the save carries. Cards are built in code and put into the save that the fixture holds,
// and the queries then combine them with the configured heroes and the formations. Draws take
// entries off the front of the pools, so the expected values in a test depend on the order of its
// calls. The last test leaves the pools empty and refills them while a coroutine waits, stepping
// the loop by hand.
Engine::Ref<InventoryCharacterCard> Card(std::string genId, std::string heroId,
                                         std::vector<std::string> equipments = {}) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = std::move(genId);
    card->characterId = std::move(heroId);
    card->equipments = std::move(equipments);
    return card;
}

class SaveUtilitiesTest : public CoreFixture {
protected:
    void SetUp() override {
        Hold(R"("FollowerCharacter": [{"followerId": "CH01", "rarity": "Common"},
                                      {"followerId": "EH03", "rarity": "Elite"},
                                      {"followerId": "LH12", "rarity": "Legendary"}],
                "PiggyBankConfig": [{"maxAmount": "500"}])",
             R"({"inventory": {"items": [{"itemId": "CUR1", "number": 100}]},
                 "progress": {"piggyBank": 500},
                 "formationHeroes": ["g1", "", "g2", "", ""],
                 "pvp": {"attackFormation": ["g1", "", "", "", ""], "freeTicket": 0,
                         "defenceFormation": ["", "", "", "", ""]},
                 "randomPool": {"idPool": ["id1", "id2", "id3"], "gachaRates": [50, 50.0001, 101]}})");
        auto& cards = user->inventory->characterCards;
        // The tests rely on these overlaps: g1 stands in two formations, g1 and g2 are the same
        // hero, and g4 has a hero id that FollowerCharacter lacks.
        cards.Set("g1", Card("g1", "CH01", {"eq1"}));
        cards.Set("g2", Card("g2", "CH01"));
        cards.Set("g3", Card("g3", "LH12", {"eq2", "eq3"}));
        cards.Set("g4", Card("g4", "XX99"));
    }
};

TEST_F(SaveUtilitiesTest, AmountsAndSufficiency) {
    EXPECT_EQ(GetItemAmount(*user, "CUR1"), 100);
    EXPECT_EQ(GetItemAmount(*user, "X"), 0);
    // An item the save lacks counts as 0, so a need of 0 is met and one of 0.5 is not.
    EXPECT_TRUE(EnoughItem(*user, "X", 0));
    EXPECT_FALSE(EnoughItem(*user, "X", 0.5F));
    EXPECT_TRUE(EnoughItems(*user, {{"CUR1", 100}, {"X", 0}}));
    // The stale entry shows that the list is emptied first. Both A and B are short, but just the
    // first one is reported.
    std::vector<Item> missing{{"stale", 1}};
    EXPECT_FALSE(EnoughItems(*user, {{"A", 9}, {"B", 9}}, missing));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].itemId, "A");
    EXPECT_TRUE(EnoughItems(*user, {{"CUR1", 1}}, missing));
    EXPECT_TRUE(missing.empty());
    // The bank holds 500 of at most 500: reaching the limit already counts as full.
    EXPECT_TRUE(IsFullPiggyBank(*user));
    EXPECT_FALSE(HaveEnoughTicketPvp(*user));
    // There are no free tickets, so a single CUR7 makes the difference.
    user->inventory->items.Set("CUR7", 1);
    EXPECT_TRUE(HaveEnoughTicketPvp(*user));
}

TEST_F(SaveUtilitiesTest, HeroesOwnersAndFormations) {
    EXPECT_EQ(GetOwner(*user, "eq3")->genId, "g3");
    EXPECT_FALSE(GetOwner(*user, "eq9"));
    EXPECT_FALSE(GetOwner(*user, ""));
    // CH01 is listed once for its two cards, and XX99 is listed although it is not configured.
    EXPECT_EQ(AllFollowerIds(*user), (std::vector<std::string>{"CH01", "LH12", "XX99"}));
    // CountHero counts cards, so g1 and g2 give 2. CountHeroIdentify counts different configured
    // heroes: CH01 and LH12 give 2, XX99 is left out, and of the three configured EH03 remains.
    EXPECT_EQ(CountHero(*user, static_cast<int>(RarityCharacter::Common)), 2);
    EXPECT_EQ(CountHeroIdentify(*user), 2);
    EXPECT_EQ(RemainHeroIdentify(*user), 1);
    // Empty slots are skipped but repeats stay: g1 and g2 from the main formation, then g1 again
    // from the attack formation.
    EXPECT_EQ(AllCharacterInFormations(*user), (std::vector<std::string>{"g1", "g2", "g1"}));
    EXPECT_TRUE(IsEmptyFormation({"", "", ""}));
    EXPECT_FALSE(IsEmptyFormation({"", "g1"}));
}

// The formations that features keep stand between the profile's and the towers', in a fixed
// order whatever order the features bound them in; a feature holding none adds nothing.
TEST_F(SaveUtilitiesTest, FeatureFormationsStandBetweenTheProfileAndTheTowers) {
    // Read into the save already held: the profile and towers are added and the fixture's
    // formations stay.
    Engine::ReadJson(R"({"profile": {"primaryHeroes": ["p1"]},
                         "tower": {"towerInfos": {"machine": {"lstHeroId": ["tm"]},
                                                  "light": {"lstHeroId": ["tl"]},
                                                  "all": {"lstHeroId": ["ta", ""]}}}})",
                     *user);
    std::vector<std::string> friendly{"f1", "", "g2"};
    std::vector<std::string> tokens{"k1"};
    std::vector<std::string>* maze = nullptr;
    FeatureFormations::Bind(FeatureFormation::TokensHunter, [&] { return &tokens; });
    // Captured by reference, so setting maze further down takes effect without binding again.
    FeatureFormations::Bind(FeatureFormation::ArcaneMaze, [&] { return maze; });
    FeatureFormations::Bind(FeatureFormation::FriendBattle, [&] { return &friendly; });
    using Lists = std::vector<std::vector<std::string>>;
    // The friend list comes before the tokens although it was bound last, and the null maze leaves
    // no empty list behind. Of the towers, "all" precedes "machine" although the save gives them
    // the other way round, and "light" adds no list. Empty slots are kept here, unlike in
    // AllCharacterInFormations.
    EXPECT_EQ(GetAllListFormation(*user), (Lists{{"g1", "", "g2", "", ""},
                                                 {"g1", "", "", "", ""},
                                                 {"", "", "", "", ""},
                                                 {"p1"},
                                                 {"f1", "", "g2"},
                                                 {"k1"},
                                                 {"ta", ""},
                                                 {"tm"}}));
    std::vector<std::string> run{"m1", "g1"};
    maze = &run;
    EXPECT_EQ(AllCharacterInFormations(*user),
              (std::vector<std::string>{"g1", "g2", "g1", "p1", "f1", "g2", "m1", "g1", "k1", "ta",
                                        "tm"}));
    // The bound lambdas refer to locals of this test, so they must not outlive it.
    FeatureFormations::Clear();
}

TEST(ItemLists, JoinAddsCopiesAndDropsWhatReachesZero) {
    std::vector<Item> items{{"A", 5}, {"B", 2}};
    std::vector<Item> join{{"A", -5}, {"C", 1}};
    // A goes from 5 to 0 and is dropped, B stays, and C is appended. The change to join afterwards
    // must not show in items, which proves that C was copied.
    Join(items, join);
    join[1].number = 99;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemId, "B");
    EXPECT_EQ(items[1].itemId, "C");
    EXPECT_EQ(items[1].number, 1);
    // MultiClone returns a new list with 2 x 3 = 6 and leaves items at 2, while MultiSelf
    // multiplies in place.
    EXPECT_EQ(MultiClone(items, 3)[0].number, 6);
    EXPECT_EQ(items[0].number, 2);
    MultiSelf(items, 2);
    EXPECT_EQ(items[1].number, 2);
    DicItem held;
    held.Set("A", 1);
    DicItem more;
    more.Set("A", -1);
    more.Set("B", 4);
    Join(held, more);
    EXPECT_EQ(held.Get("A"), 0);  // a dictionary keeps its zero entries
    EXPECT_EQ(held.Get("B"), 4);
}

TEST_F(SaveUtilitiesTest, DrawsFollowThePoolsInOrder) {
    Engine::OrderedMap<std::string, float> weights;
    // Weights 1, 1 and 2 of a total of 4 give the running totals 25, 50 and 100; a draw takes the
    // first key whose total is not below the percentage.
    weights.Set("a", 1);
    weights.Set("b", 1);
    weights.Set("c", 2);
    // A reference to the save's own pool: each draw removes one rate, so the fourth finds none and
    // throws.
    auto& rates = user->randomPool->gachaRates;
    EXPECT_EQ(Random(weights, rates), "b");  // 50 reaches the running total 50
    EXPECT_EQ(Random(weights, rates), "c");  // 50.0001
    EXPECT_EQ(Random(weights, rates), "c");  // 101 is past the end: the last key
    EXPECT_THROW(Random(weights, rates), PoolExhausted);

    // The draws above used up the rates, so a summon is refused although three ids are left.
    // Unique heroes need ids alone.
    EXPECT_FALSE(EnoughIdRandomFor(*user, RandomKind::Gacha, 1));
    EXPECT_TRUE(EnoughIdRandomFor(*user, RandomKind::UniqueHero, 3));
    EXPECT_EQ(IdRandom(*user, 2), (std::vector<std::string>{"id1", "id2"}));
    // One id is left for a request of two. The failed draw takes nothing, so id3 is still there
    // afterwards.
    EXPECT_THROW(IdRandom(*user, 2), PoolExhausted);
    EXPECT_EQ(user->randomPool->idPool, (std::vector<std::string>{"id3"}));
}

}  // namespace
}  // namespace Velkar

namespace Velkar {
namespace {

class GachaTest : public CoreFixture {};

// Two percentages per hero: the tier (or first-time row), then the hero among that tier.
TEST_F(GachaTest, DrawsTheFirstTimeTableFirstThenTheNormalTiers) {
    Hold(R"("FollowerCharacter": [{"followerId": "CH01", "rarity": "Common"},
                                  {"followerId": "CH02", "rarity": "Common"},
                                  {"followerId": "EH03", "rarity": "Elite"}],
            "FirstTimeGacha": [{"id": "f1", "rarity": "Elite", "star": "2", "number": "1"}],
            "FirstTimeDropRate": [{"id": "d1", "characterId": "EH03", "star": "2", "charWeight": "5.9"}],
            "GachaPercentage": [{"rarity": "Common", "star": "1", "percent": "80"},
                                {"rarity": "Elite", "star": "2", "percent": "20"}],
            "NormalDropRate": [{"id": "n1", "characterId": "CH01", "star": "1", "charWeight": "1"},
                               {"id": "n2", "characterId": "CH02", "star": "1", "charWeight": "3"},
                               {"id": "n3", "characterId": "EH03", "star": "2", "charWeight": "1"}])",
         R"({"gacha": {"gachaTimes": 0},
             "randomPool": {"idPool": ["a", "b", "c"], "gachaRates": [50, 50, 10, 30, 90, 99]}})");
    // Three heroes use six rates in pairs: 50 and 50, 10 and 30, 90 and 99. The first-time table
    // grants one hero, so the second pair already goes to the normal tiers.
    const auto cards = GachaRandom(*user, 3);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->characterId, "EH03");  // first-time row, then its only hero
    EXPECT_EQ(cards[0]->genId, "a");
    // CH01 has weight 1 of the tier's 4, which is 25 percent; 30 is above that and falls to CH02.
    EXPECT_EQ(cards[1]->characterId, "CH02");  // 10 -> Common tier, 30 -> past CH01's 25
    // Common covers up to 80, so 90 lands in Elite, where EH03 is the one hero and 99 cannot pick
    // another.
    EXPECT_EQ(cards[2]->characterId, "EH03");  // 90 -> Elite tier
    EXPECT_EQ(cards[2]->star, 2);
    EXPECT_EQ(cards[2]->level, 1);
    EXPECT_TRUE(user->randomPool->gachaRates.empty());
    EXPECT_THROW(GachaRandom(*user, 1), PoolExhausted);
}

}  // namespace
}  // namespace Velkar

#include "engine/task/loop.h"

namespace Velkar {
namespace {

TEST_F(SaveUtilitiesTest, WaitsForThePoolsToFillAndFindsEvents) {
    Engine::Loop loop;
    user->randomPool->idPool.clear();
    user->randomPool->gachaRates.clear();
    // The test replaces the pools' contents during the wait, so the wait has to look at the save
    // again on later frames.
    auto wait = WaitForEnoughIdRandomFor(user, RandomKind::Gacha, 1);
    loop.Step();
    EXPECT_FALSE(wait.IsDone());
    user->randomPool->idPool = {"x"};
    user->randomPool->gachaRates = {1};
    // Two steps give the wait a chance to look again after the refill, so that still being
    // unfinished means something.
    loop.Step();
    loop.Step();
    EXPECT_FALSE(wait.IsDone());  // a summon takes two percentages per hero
    user->randomPool->gachaRates.push_back(2);
    loop.Step();
    loop.Step();
    EXPECT_TRUE(wait.IsDone());
    // The fixture's save sets up no events, so id 1 is not found.
    EXPECT_FALSE(EventAvailble(*user, 1));
}

}  // namespace
}  // namespace Velkar
