// The veteran enters the arcane maze from the mode tab and spends a blessing on the maze team;
// the blessing spent is gone from the save the server keeps.
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "records/core/user.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

float Blessings() {
    return UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR_MAZE_BLESSING");
}

TEST_F(VeteranJourney, AMazeBlessingIsSpentAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("tabMode");
    TapShown("btnArcaneMaze");
    WaitShown("s_Arcanemaze");
    const float held = Blessings();
    ASSERT_GT(held, 0);
    TapShown("btnBlessing");
    TapShown("btn_confirm");
    ASSERT_TRUE(RunUntil([held] { return Blessings() == held - 1; })) << Blessings();
    BackHome();
    ExpectTheServerKeptIt("a maze blessing");
}

}  // namespace
}  // namespace Velkar::Testing
