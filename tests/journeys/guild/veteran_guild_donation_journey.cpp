// The veteran gives a guildmate a hero shard in the donation building; the shard given and the
// seals earned are in the save the server keeps.
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "records/core/user.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AShardGivenToAGuildmateIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenGuildGround();
    TapShown("buildingDonate/mainButton");
    WaitShown("s_guildDonate");
    const float shards = UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "HS_LH11");
    const float seals = UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR10");
    TapShown("donateButton[0]");
    Sleep(1500);
    EXPECT_EQ(UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "HS_LH11"), shards - 1);
    EXPECT_GT(UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR10"), seals);
    BackHome();
    ExpectTheServerKeptIt("a shard given to a guildmate");
}

}  // namespace
}  // namespace Velkar::Testing
