// The squad panel's rules: the places of a saved formation, paging, the drop target and the save.
#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "heroes/squad/squad_rules.h"
#include "records/heroes/hero_save.h"

namespace Velkar {
namespace {

// Only genId is set, so these cards carry no star or level of their own; the tests below tell them
// apart by genId alone.
Engine::Ref<InventoryCharacterCard> Hero(std::string genId) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = std::move(genId);
    return card;
}

TEST(SquadPlaces, AnEmptySaveShowsTheBestHeroFirstAndKeepsTheSave) {
    const std::vector<std::string> saved(5);
    const auto shown = Squad::PlacesToShow(saved, {Hero("best"), Hero("second")});
    EXPECT_EQ(shown, (std::vector<std::string>{"best", "", "", "", ""}));
    EXPECT_EQ(saved, std::vector<std::string>(5)) << "the save is a copy";
    // A filled save is shown as it is; a short one gets its missing places.
    EXPECT_EQ(Squad::PlacesToShow({"", "b"}, {Hero("best")}),
              (std::vector<std::string>{"", "b", "", "", ""}));
    // With no heroes to offer, the result still has five places, all empty.
    EXPECT_EQ(Squad::PlacesToShow({}, {}), std::vector<std::string>(5));
}

TEST(SquadPlaces, PagingFindsTheNextFilledPlaceEitherWay) {
    const std::vector<bool> filled{true, false, false, true, true};
    struct Case {
        int from, direction, next;
    };
    // Empty places are skipped: from 0 going up, 1 and 2 are empty, so the answer is 3. Paging
    // doesn't wrap, so 4 going up gives -1, and so does a direction of 0.
    for (const Case& c : {Case{0, 1, 3}, Case{3, 1, 4}, Case{4, 1, -1}, Case{4, -1, 3},
                          Case{3, -1, 0}, Case{0, -1, -1}, Case{2, 0, -1}}) {
        EXPECT_EQ(Squad::NextFilledPlace(filled, c.from, c.direction), c.next)
            << c.from << " by " << c.direction;
    }
}

TEST(SquadDrop, TheNearestAnchorWinsAndATieGoesToTheLater) {
    const std::vector<glm::vec3> anchors{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
    // The drop is about 32 from anchor 1 and about 95 from anchor 0, so the current place, 0,
    // loses.
    EXPECT_EQ(Squad::NearestAnchor({90, 30, 0}, anchors, 0), 1);
    EXPECT_EQ(Squad::NearestAnchor({190, 0, 0}, anchors, 0), 2);
    EXPECT_EQ(Squad::NearestAnchor({50, 0, 0}, anchors, 2), 1) << "exactly between two";
    // Distance has no limit: a drop 400 away from the nearest anchor still lands on it.
    EXPECT_EQ(Squad::NearestAnchor({-400, 0, 0}, anchors, 2), 0);
    EXPECT_EQ(Squad::NearestAnchor({5, 5, 0}, {}, 3), 3) << "no anchor keeps the place";
}

TEST(SquadSave, SendsTheWholeListOnlyWhenAPlaceChanged) {
    // Each pair is a genId and a character id. Without a genId, the main character is saved under
    // its character id, while "LB03" leaves its place empty.
    const std::vector<Squad::PlaceContent> places{{"g1", "LH01"},
                                                  {"", ""},
                                                  {"", std::string(Squad::kMainCharacterId)},
                                                  {"g4", "EM02"},
                                                  {"", "LB03"}};
    const auto formation = Squad::FormationToSave(places);
    EXPECT_EQ(formation, (std::vector<std::string>{"g1", "", "main00", "g4", ""}));
    EXPECT_FALSE(Squad::NeedsSave(formation, formation));
    EXPECT_TRUE(Squad::NeedsSave(formation, {"g1", "", "main00", "g5", ""}));
    EXPECT_TRUE(Squad::NeedsSave(formation, {"g1", "", "main00"})) << "a shorter save differs";
    // Place 0 differs here, yet emptiness outweighs the difference.
    EXPECT_FALSE(Squad::NeedsSave(std::vector<std::string>(5), {"g1", "", "", "", ""}))
        << "an empty squad is never saved";
}

}  // namespace
}  // namespace Velkar
