// The veteran begins a floor of the immortal island and opens a cell with a key, by taps from
// the events; the save the client holds is the one the server keeps.
#include "core/save/user_save_utilities.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AnImmortalIslandCellOpenedWithAKey) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::ImmortalIsland);
    WaitShown("s_immortalIsland");
    const auto stones = [] {
        return UserSaveUtilities::GetItemAmount(GameData::Save(), "CUR_IMMORTAL_STONE_001");
    };
    const float before = stones();
    TapShown("beginButton");
    // The begin shows the floor's prizes for a moment, then covers every cell.
    RunFor(4000);
    TapShown("tile/button[4]");
    RunFor(2500);
    if (Top() == "s_popupReward") Back();
    EXPECT_GT(stones(), before) << "every cell grants stones";
    BackHome();
    ExpectTheServerKeptIt("a cell of the immortal island");
}

}  // namespace
}  // namespace Velkar::Testing
