// The veteran blesses a hero with an artifact from the hero's gear row; the artifact's holder is
// kept by the server.
#include "records/core/save_records.h"
#include "records/heroes/hero_save.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AnArtifactBlessesAHeroAndIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto artifact = [] {
        for (const auto& [genId, card] : GameData::Save().inventory->characterCards)
            if (card->characterId == "LI05") return card->artifactId;
        return std::string();
    };
    ASSERT_TRUE(artifact().empty());

    TapShown("tabFormation");
    TapShown("tabHeroes");
    // A legendary hero with no artifact yet.
    TapShown("heroScroll/content/LI05-instanceIdh00000023-Star14/button");
    TapShown("artifactSlot/slotButton");
    // The first artifact with room for one more hero.
    TapShown("ownedView/equipButton[0]");
    RunFor(2000);
    EXPECT_FALSE(artifact().empty()) << "the hero holds the artifact";
    BackHome();
    ExpectTheServerKeptIt("an artifact's blessing");
}

}  // namespace
}  // namespace Velkar::Testing
