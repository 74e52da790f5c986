// The veteran goes from the base tab to the guild grounds and hunting, and sweeps the solo boss
// with a quick battle; the tickets spent and the rewards won are in the save the server keeps.
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AQuickBattleOnTheSoloBossIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("tabBase");
    TapShown("btnGuild");
    WaitShown("s_guildGround");
    TapShown("buildingHunting/mainButton");
    WaitShown("s_dungeon");
    const float seals = UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR10");
    TapShown("quickButton");
    WaitShown("s_popupGuildBossRaid");
    TapShown("okButton");
    WaitShown("s_resultBattleGuildBoss");
    EXPECT_GT(UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR10"), seals);
    EXPECT_EQ(GameData::TrySave()->guild->soloBossTicket, 2);
    TapShown("btnClose");
    WaitShown("s_dungeon");
    BackHome();
    ExpectTheServerKeptIt("a quick battle on the solo boss");
}

}  // namespace
}  // namespace Velkar::Testing
