#include <gtest/gtest.h>

#include "hero_fixture.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_info.h"
#include "services/roster/sorter.h"

namespace Velkar {
namespace {

// Kinds whose power does not grow with the level, so that level and race decide ties.
constexpr std::string_view kFlat = R"("attackGrowth": 0, "hpGrowth": 0, "defenceGrowth": 0)";

class SorterTest : public HeroFixture {
protected:
    void SetUp() override {
        Hold(HeroRow("CH01", "Human", kFlat) + "," + HeroRow("CI01", "Immortal", kFlat) + "," +
                 HeroRow("CM01", "Machine", kFlat) + "," +
                 HeroRow("LH01", "Human", R"("attack": 500)") + "," +
                 HeroRow("HIDDEN", "Human", R"("flag": "Retired")"),
             R"("MazeRelicConfig": [{"id": "r_l", "rarity": "Legendary"},
                                    {"id": "r_e", "rarity": "Elite"},
                                    {"id": "r_r", "rarity": "Rare"},
                                    {"id": "r_x", "rarity": "Odd"}])");
    }
    // Cards in the save, in the given order: genId, kind, star, level, createdAt.
    CharacterCardList Own(
        std::initializer_list<std::tuple<std::string, std::string, int, int, int>> cards) {
        CharacterCardList list;
        if (!user->inventory) user->inventory = Engine::MakeRef<InventoryData>();
        for (const auto& [genId, kind, star, level, created] : cards) {
            auto card = Engine::MakeRef<InventoryCharacterCard>();
            card->genId = genId;
            card->characterId = kind;
            card->star = star;
            card->level = level;
            card->createdAt = created;
            user->inventory->characterCards[genId] = card;
            list.push_back(card);
        }
        return list;
    }
    static std::vector<std::string> Ids(const CharacterCardList& cards) {
        std::vector<std::string> ids;
        for (const auto& card : cards) ids.push_back(card ? card->genId : "-");
        return ids;
    }
    using Ids_ = std::vector<std::string>;
};

TEST_F(SorterTest, OwnedHeroOrders) {
    const CharacterCardList cards = Own({{"a", "CH01", 3, 10, 5},
                                         {"b", "CH01", 3, 20, 5},
                                         {"c", "CM01", 3, 20, 5},
                                         {"d", "CI01", 3, 20, 5},
                                         {"e", "CH01", 5, 1, 5},
                                         {"f", "LH01", 4, 1, 5},
                                         {"x", "HIDDEN", 9, 99, 5}});
    // Power first: the strong kind leads; equal power goes by star, level, then race.
    EXPECT_EQ(Ids(Sorter::SortInventoryCharacterCard(cards, SortStyle::Power)),
              (Ids_{"f", "e", "d", "b", "c", "a"}));
    // Rarity goes by star first: a 5-star Common before a 4-star Legendary.
    EXPECT_EQ(Ids(Sorter::SortInventoryCharacterCard(cards, SortStyle::Rarity)),
              (Ids_{"e", "f", "d", "b", "c", "a"}));
    EXPECT_TRUE(Sorter::SortInventoryCharacterCard(CharacterCardList{cards.back()}, 0).empty());
    EXPECT_TRUE(Sorter::SortInventoryCharacterCard(CharacterCardList{}, 1).empty());
}

TEST_F(SorterTest, TotemOrderAndTheFallbackOrder) {
    const CharacterCardList cards = Own({{"strong", "LH01", 3, 20, 1},
                                         {"weak", "CH01", 3, 30, 9},
                                         {"new", "CH01", 3, 20, 200},
                                         {"old2", "CH01", 3, 20, 100},
                                         {"old1", "CH01", 3, 20, 100}});
    // The level leads even against power; copies of one kind come oldest first, then by genId.
    EXPECT_EQ(Ids(Sorter::SortInventoryCharacterCard(cards, SortStyle::Totem)),
              (Ids_{"weak", "strong", "old1", "old2", "new"}));
    // Any other number: star, level, race, power, and no genId key, so equal copies keep their
    // input order.
    EXPECT_EQ(Ids(Sorter::SortInventoryCharacterCard(cards, 3)),
              (Ids_{"weak", "strong", "new", "old2", "old1"}));
    EXPECT_EQ(Ids(Sorter::SortInventoryCharacterCard(cards, SortStyle::Rarity)),
              (Ids_{"weak", "strong", "new", "old1", "old2"}));
}

TEST_F(SorterTest, HeroDescriptionOrders) {
    Own({{"mine", "CH01", 1, 1, 0}});
    CharacterInfoRefList heroes;
    for (const char* genId : {"", "mine", "", ""}) {
        auto hero = Engine::MakeRef<CharacterInfo>();
        hero->CharacterId = heroes.size() == 2 ? "LH01" : "CH01";
        hero->GenId = genId;
        hero->Level = heroes.size() == 3 ? 7 : 1;
        heroes.push_back(hero);
    }
    const auto sorted = Sorter::SortInventoryCharacterCard(heroes, SortStyle::Power);
    ASSERT_EQ(sorted.size(), 4U);
    EXPECT_EQ(sorted[0], heroes[2]);
    // Equal power: the higher level first, then input order.
    EXPECT_EQ(sorted[1], heroes[3]);
    EXPECT_EQ(sorted[2], heroes[0]);
    EXPECT_EQ(sorted[3], heroes[1]);
    const auto totem = Sorter::SortInventoryCharacterCard(heroes, SortStyle::Totem);
    EXPECT_EQ(totem[0], heroes[3]);
    EXPECT_EQ(totem[1], heroes[2]);
}

TEST_F(SorterTest, StarUpgradeOrderPutsReadyHeroesFirstAndUnknownKindsLast) {
    CharacterCardList cards = Own({{"lost", "GONE", 9, 99, 0},
                                   {"five", "CH01", 5, 1, 0},
                                   {"ready", "CH01", 3, 1, 0},
                                   {"four", "CM01", 4, 1, 0}});
    cards[2]->sortAccension = 1;
    EXPECT_LT(AlstarCharactorCardSort::Compare(cards[2].TryGet(), cards[1].TryGet()), 0);
    EXPECT_GT(AlstarCharactorCardSort::Compare(cards[3].TryGet(), cards[1].TryGet()), 0);
    // A kind without a row equals everything, which is why the list sorts through Sort.
    EXPECT_EQ(AlstarCharactorCardSort::Compare(cards[0].TryGet(), cards[1].TryGet()), 0);
    EXPECT_EQ(AlstarCharactorCardSort::Compare(nullptr, cards[1].TryGet()), -1);
    cards.insert(cards.begin() + 2, Engine::Ref<InventoryCharacterCard>());
    AlstarCharactorCardSort::Sort(cards);
    EXPECT_EQ(Ids(cards), (Ids_{"-", "ready", "five", "four", "lost"}));
}

TEST_F(SorterTest, RelicsByRarityRank) {
    EXPECT_EQ(Sorter::SortRelic({"r_x", "r_r", "zz_unknown", "r_l", "a_unknown", "r_e"}),
              (Ids_{"r_l", "r_e", "r_r", "a_unknown", "r_x", "zz_unknown"}));
    EXPECT_EQ(Sorter::SortRarityRelic({"Rare", "Other", "Legendary", "None", "Elite"}),
              (Ids_{"Legendary", "Elite", "Rare", "Other", "None"}));
}

}  // namespace
}  // namespace Velkar
