// The veteran buys five more hero slots from the team tab; the price and the roster's room are
// kept by the server.
#include "records/core/save_records.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, MoreHeroSlotsAreBoughtAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto slots = [] { return GameData::Save().inventory->maxSlotChar; };
    const int before = slots();

    TapShown("tabFormation");
    TapShown("btnExpandSlot");
    TapShown("confirmBtn");
    ASSERT_TRUE(RunUntil([&] { return slots() == before + 5; })) << Where();
    EXPECT_NE(Tree().find("/" + std::to_string(before + 5) + "\""), std::string::npos)
        << "the roster shows its new room";
    BackHome();
    ExpectTheServerKeptIt("more hero slots");
}

}  // namespace
}  // namespace Velkar::Testing
