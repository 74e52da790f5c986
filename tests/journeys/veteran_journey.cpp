// A veteran does one real thing in each feature, by taps only, and after each the save that the
// client holds is the one the server keeps: a restart, which reads the save back from the server,
// finds every member as it was.
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, EveryFeatureOnceAndTheServerKeepsWhatTheClientShows) {
    UseSave("veteran");
    Start();
    ReachHome();
    ExpectTheServerKeptIt("signing in");

    // Idle loot and a fast reward.
    TapShown("btnIdleLoot");
    WaitShown("s_idleReward");
    TapShown("btnCollect");
    RunFor(3000);
    BackHome();
    TapShown("btnGodSpeed");
    WaitShown("s_fastRewards");
    TapShown("btnUse");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the idle loot and a fast reward");

    // A daily quest and its chest.
    TapShown("questButton");
    WaitShown("s_quest");
    TapShown("claimButton[0]");
    RunFor(500);
    TapShown("rewardButtonPrefab[0]");
    RunFor(500);
    BackHome();
    ExpectTheServerKeptIt("a daily quest");

    // Ten summons, every card turned.
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    TapShown("btnSummon10");
    SeeTheSummonThrough();
    BackHome();
    ExpectTheServerKeptIt("ten summons");

    // Three levels for the first hero of the roster, sent when the screen is left.
    TapShown("tabFormation");
    TapShown(FirstUnder("heroScroll/content"));
    RunFor(1000);
    for (int tap = 0; tap < 3; ++tap) TapShown("btnLevelUp");
    TapShown("btnBack");
    RunFor(2000);
    TapShown("tabHome");
    ReachHome();
    ExpectTheServerKeptIt("a hero's levels");

    // The mail: everything claimed at once.
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    TapShown("claimAllButton");
    RunFor(2000);
    BackHome();
    ExpectTheServerKeptIt("the mail");

    // A bounty sent out and a finished one claimed.
    TapShown("tabMode");
    TapShown("btnBounty");
    WaitShown("s_bounty");
    TapShown("btnAction[1]");
    TapShown("heroCell[0]");
    TapShown("heroCell[1]");
    TapShown("btnDispatch");
    RunFor(1000);
    TapShown("btnAction[0]");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("the bounty board");

    // A hero's gear off, and back on by one tap.
    TapShown("tabFormation");
    TapShown(FirstUnder("heroScroll/content"));
    TapShown("btnRemoveGear");
    RunFor(1500);
    TapShown("btnEquipGear");
    RunFor(1500);
    TapShown("btnBack");
    BackHome();
    ExpectTheServerKeptIt("the gear of a hero");

    // A hero blessed in the totem.
    TapShown("tabBase");
    TapShown("btnTotem");
    WaitShown("s_totem");
    TapShown("slot1");
    TapShown(FirstUnder("scroller/content"));
    TapShown("button_confrim");
    WaitShown("s_totem");
    BackHome();
    ExpectTheServerKeptIt("the totem");

    // Heroes retired in the spirit lodge.
    TapShown("tabBase");
    TapShown("btnSpiritLodge");
    TapShown("buttonAutoSelect");
    TapShown("buttonRetire");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("the spirit lodge");

    // The elder tree: the spirits claimed, two levels grown.
    OpenElderTree();
    TapShown("levelUpButton");
    TapShown("levelUpButton");
    BackHome();
    ExpectTheServerKeptIt("the elder tree");

    // Gold pouches used from the bag.
    TapShown("inventoryButton");
    ScrollAndTap("item_CHEST_GOLD2H/cellButton");
    TapShown("buttonConfirm");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("the bag");

    // The first tile of a grand adventure opened.
    TapShown("tabMode");
    TapShown("btnGrandAdventures");
    TapShown("Cell 0 to 1/slot0/button");
    TapShown("beginButton");
    TapShown("2-1/button");
    RunFor(2500);
    BackHome();
    ExpectTheServerKeptIt("a grand adventure");

    // A gift code redeemed in the settings, then the game switched to French.
    TapShown("avatarButton");
    WaitShown("s_profile");
    TapShown("settingButton");
    WaitShown("s_setting");
    TapShown("redemptionCodeButton");
    WaitShown("s_popupGiftCode");
    Type("inputGiftCode", "DRUMVALE2026");
    Tap("btnConfirm");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_setting");
    TapShown("languageButton");
    WaitShown("s_popupLanguage");
    TapShown("language14");
    TapShown("confirmButton");
    RunFor(1000);
    BackHome();
    ExpectTheServerKeptIt("the settings");
}

}  // namespace
}  // namespace Velkar::Testing
