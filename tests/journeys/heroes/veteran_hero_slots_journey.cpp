// The veteran buys five more hero slots from the team tab; the price and the roster's room are
// kept by the server.
#include "core/save/user_save_utilities.h"
#include "heroes/formation/popup_expand_slot_character.h"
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

    const auto held = [](const std::string& item) {
        return UserSaveUtilities::GetItemAmount(GameData::Save(), item);
    };
    const float gemsBefore = held("HG");

    TapShown("tabFormation");
    TapShown("btnExpandSlot");
    WaitShown(PopupExpandSlotCharacter::kScene);
    const auto* popup = dynamic_cast<PopupExpandSlotCharacter*>(
        Screens()->Find(std::string(PopupExpandSlotCharacter::kScene)));
    ASSERT_NE(popup, nullptr);
    const std::string currency = popup->CurrencyId();
    const int price = popup->Cost();
    ASSERT_GT(price, 0);
    const float currencyBefore = held(currency);
    TapShown("confirmBtn");
    ASSERT_TRUE(RunUntil([&] { return slots() == before + 5; })) << Where();
    // The server charges what the popup asked, and nothing else.
    EXPECT_FLOAT_EQ(held(currency), currencyBefore - float(price)) << currency;
    if (currency != "HG") EXPECT_FLOAT_EQ(held("HG"), gemsBefore);
    EXPECT_NE(Tree().find("/" + std::to_string(before + 5) + "\""), std::string::npos)
        << "the roster shows its new room";
    BackHome();
    ExpectTheServerKeptIt("more hero slots");
}

}  // namespace
}  // namespace Velkar::Testing
