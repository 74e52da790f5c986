// The veteran pairs two heroes in the breeding hall and pays for the breed, by taps from home;
// the cost, the heroes' breed counts and the box or egg it gave are kept by the server.
#include "records/core/save_records.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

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

}  // namespace
}  // namespace Velkar::Testing
