// The veteran pairs two heroes in the breeding hall and pays for the breed, by taps from home;
// the cost, the heroes' breed counts and the box or egg it gave are kept by the server. A breeding
// whose answer is lost leaves the save as the server has it, and the reveal of one that succeeded
// covers the new-egg mark only until the player puts it away, as the random player's look at the
// screen agrees.
#include <functional>
#include <string>
#include <vector>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/save_records.h"
#include "records/heroes/hero_save.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/roster/owned_heroes.h"
#include "summons/breed/breed_box_scene.h"
#include "tests/journeys/veteran_fixture.h"
#include "tools/drive/badge_check.h"
#include "tools/drive/monkey.h"

namespace Velkar::Testing {
namespace {

class BreedingJourney : public VeteranJourney {
protected:
    static std::size_t Eggs() { return GameData::Save().inventory->eggBoxes.size(); }
    static float Velk() { return UserSaveUtilities::GetItemAmount(GameData::Save(), "VELK"); }
    static BreedBoxScene& Breeding() { return *BreedBoxScene::Instance(); }
    static Engine::Node& Mark() { return *Breeding().GetNode()->FindDeep("noti"); }

    // From home to the breeding hall, the first hero each slot's picker offers placed in it; the
    // two heroes' ids. `tapped` hears of every tap.
    std::vector<std::string> PairTwoHeroes(const std::function<void()>& tapped = nullptr) {
        const auto tap = [&](const std::string& node) {
            TapShown(node);
            if (tapped) tapped();
        };
        tap("breedBoxButton");
        WaitShown("s_BreedBox");
        for (const char* slot : {"slot0/slotButton", "slot1/slotButton"}) {
            tap(slot);
            // The picker lists the heroes old enough, the ones placed already left out.
            tap(FirstUnder("heroListBox/scroller/content/row0/slot0") + "/button");
            tap("button_confrim");
            RunFor(1000);
        }
        std::vector<std::string> ids;
        for (int i = 0; i < 2; ++i) {
            const InventoryCharacterCard* hero = Breeding().Slot(i).Hero();
            ids.push_back(hero ? hero->genId : std::string());
        }
        return ids;
    }
};

TEST_F(VeteranJourney, TwoHeroesAreBredAndTheBreedKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto boxes = [] { return GameData::Save().inventory->eggBoxes.size(); };
    const size_t before = boxes();

    TapShown("breedBoxButton");
    WaitShown("s_BreedBox");
    for (const char* slot : {"slot0/slotButton", "slot1/slotButton"}) {
        TapShown(slot);
        // The picker lists the heroes old enough, the ones placed already left out.
        TapShown(FirstUnder("heroListBox/scroller/content/row0/slot0") + "/button");
        TapShown("button_confrim");
        RunFor(1000);
    }
    TapShown("btnBreed");
    TapShown("confirmButton");
    ASSERT_TRUE(RunUntil([&] { return boxes() > before; })) << Where() << "\n" << Tree();
    RunFor(3000);
    BackHome();
    ExpectTheServerKeptIt("a breed");
}

// An answer that fails, breaks off or never comes goes to the common error box: for these codes
// it has no text of its own, reads the whole save again and closes the screens. The player is
// back home with the input free and no result anywhere, and the save holds what the server did:
// nothing for a refusal, the paid cost, the eggs and both breed counts for a breeding it made
// before the answer was lost. A line dropped just before the confirm does not stop the breeding.
TEST_F(BreedingJourney, ABreedingWhoseAnswerIsLostLeavesTheSaveAsTheServerHasIt) {
    struct Case {
        const char* fault;
        bool bred;
    };
    const Case cases[] = {{"500", false}, {"drop", true}, {"truncated", true}, {"timeout", true}};
    UseSave("veteran");
    Start();
    ReachHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::vector<std::string> heroes = PairTwoHeroes();
        ASSERT_FALSE(heroes[0].empty() || heroes[1].empty()) << Where();
        const std::size_t eggs = Eggs();
        const float velk = Velk();
        std::vector<int> counts;
        for (const std::string& id : heroes) counts.push_back(OwnedHeroes::Find(id)->breedTimes);
        ASSERT_EQ(Control(std::string("fault /api/v{version}/marketplace/turning-nft/breed-box ") +
                          c.fault),
                  "ok");
        TapShown("btnBreed");
        TapShown("confirmButton");
        ASSERT_TRUE(RunUntil(
            [&] {
                return AtHomeTabRoot() && !Client().Ui().InputLocked() &&
                       !OverlayMessageBox::Instance().IsShowingBox() &&
                       OverlayMessageBox::Instance().LoadingCount() == 0;
            },
            120'000))
            << Where();
        EXPECT_EQ(BreedBoxScene::Instance() && BreedBoxScene::Instance()->ResultShown(), false);
        if (c.bred) {
            EXPECT_GT(Eggs(), eggs);
            EXPECT_LT(Velk(), velk);
        } else {
            EXPECT_EQ(Eggs(), eggs);
            EXPECT_EQ(Velk(), velk);
        }
        for (std::size_t i = 0; i < heroes.size(); ++i)
            EXPECT_EQ(OwnedHeroes::Find(heroes[i])->breedTimes, counts[i] + (c.bred ? 1 : 0))
                << heroes[i];
    }
    ASSERT_EQ(Control("clear"), "ok");
    PairTwoHeroes();
    const std::size_t eggs = Eggs();
    ASSERT_EQ(Control("kick all").rfind("ok", 0), 0u);
    TapShown("btnBreed");
    TapShown("confirmButton");
    ASSERT_TRUE(RunUntil([&] { return BreedBoxScene::Instance()->ResultShown(); })) << Where();
    EXPECT_GT(Eggs(), eggs);
    ExpectTheServerKeptIt("a breed after lost answers");
}

// The reveal the confirm brings up lies over the storage button's new-egg mark while it plays
// (its close waits for it) and until the player taps it away; the random player, stepping as it
// does, takes that for the player's own doing, and finds the mark seen once the result is put
// away. The same cover come up with no press of the player's is a fault.
TEST_F(BreedingJourney, TheRevealOverTheNewEggMarkIsThePlayersOwnDoingToTheRandomPlayer) {
    UseSave("veteran");
    Start();
    ReachHome();
    Drive::ScreenLooks looks;
    std::string fault;
    // A step of the random player's: the press, a quarter of a second, the look.
    const auto look = [&](bool pressed) {
        RunFor(250);
        if (fault.empty()) fault = looks.Look(Client(), pressed, false, {});
    };
    PairTwoHeroes([&] { look(true); });
    ASSERT_EQ(fault, "");
    const std::size_t eggs = Eggs();
    Tap("btnBreed");
    look(true);
    ASSERT_TRUE(Shown("s_popupConfirmLevelUpHero")) << Where();
    Tap("confirmButton");
    look(true);
    BreedBoxScene& scene = Breeding();
    ASSERT_TRUE(scene.ResultShown()) << Where();
    EXPECT_GT(Eggs(), eggs);
    EXPECT_TRUE(Drive::BadgeShown(Mark()));
    int closes = 0;
    for (; scene.ShowingResultFx() && closes < 40; ++closes) {
        Tap("btnCloseResult");
        look(true);
        EXPECT_TRUE(scene.ResultShown()) << "closed while the reveal ran";
    }
    EXPECT_GE(closes, 3) << "the reveal takes 3.5 s";
    EXPECT_EQ(fault, "");
    Tap("btnCloseResult");
    look(true);
    EXPECT_FALSE(scene.ResultShown());
    EXPECT_EQ(fault, "");
    EXPECT_EQ(Drive::CheckShownBadge(Mark(), Client().Ui()), std::vector<std::string>{});

    scene.GetNode()->FindDeep("resultPopup")->SetActive(true);
    for (int i = 0; i < 3; ++i) look(false);
    EXPECT_TRUE(fault.starts_with("s_BreedBox: Row/btnStorage/noti at ")) << fault;
    EXPECT_TRUE(fault.ends_with(" is covered by resultPopup/btnCloseResult")) << fault;
}

}  // namespace
}  // namespace Velkar::Testing
