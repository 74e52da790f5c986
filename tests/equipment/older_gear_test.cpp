// The older gear popups played by taps against the sandbox: the detail popup's tier-up, removal
// and buy mode, the upgrade popup's preview, cost and level-up, and the refusals of each, which
// show the error box and bring the save back in line with the server.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/inventory/popup_expand_slot.h"
#include "equipment/legacy/equipment_card_view.h"
#include "equipment/legacy/equipment_info_scene.h"
#include "equipment/legacy/equipment_to_hero_scene.h"
#include "equipment/legacy/equipment_upgrade_scene.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "services/gear/equipment_utils.h"
#include "tests/equipment/item_fixture.h"

namespace Velkar::Testing {
namespace {

// The refusal tests hand one of these routes to Answer with status 400 and kRefusal before the tap
// that sends the request. The placeholder in braces is passed on as it stands.
constexpr std::string_view kTierUp = "/api/v{version}/marketplace/game/equipment-card/tier-up";
constexpr std::string_view kChange = "/api/v{version}/marketplace/game/equipment-card/change";
constexpr std::string_view kLevelUp = "/api/v{version}/marketplace/game/equipment-card/level-up";
constexpr std::string_view kRefusal = R"({"errorMessage":"EQUIPMENT_NOT_FIT","errorCode":2003})";
// The code has no box of its own: nothing is shown, the record is fetched again.
constexpr std::string_view kRefusalShown = "";

// The veteran's first melee hero wears t0000001 (a Tier2 far blade, level 25) and t0000002 (a
// Relic crown at level 12 with no experience).
class OlderGear : public ItemFixture {
protected:
    // Dereferences the save's inventory afresh on each call, so a save must be loaded, and a test
    // that asks again after a refusal reads the current record.
    InventoryData& Inventory() { return *GameData::Save().inventory; }
    // The id must exist in the client's save. The reference points into that save, so the tests
    // look the piece up again after each server answer instead of keeping it.
    InventoryEquipmentCard& Piece(const std::string& genId) {
        return *Inventory().equipmentCards.At(genId);
    }
    // Scans the hero cards for the first whose equipment list holds the id. An empty Ref means
    // nobody wears the piece, which the removal test uses as its sign that the client has taken it
    // off.
    Engine::Ref<InventoryCharacterCard> Wearer(const std::string& genId) {
        for (const auto& entry : Inventory().characterCards) {
            const auto& list = entry.second->equipments;
            if (std::find(list.begin(), list.end(), genId) != list.end()) return entry.second;
        }
        return {};
    }
    // The server's counterpart to Piece, returned as a copy. An unknown id gives an empty object,
    // on which a later at() for a field throws.
    boost::json::object ServerPiece(const std::string& genId) {
        for (const auto& piece : ServerSave().at("inventory").at("equipmentCards").as_array())
            if (piece.at("id").as_string() == genId) return piece.as_object();
        return {};
    }
    // Keeps the server's order. The removal test compares the whole list with the client's, so a
    // reordering would fail it as much as a missing piece.
    std::vector<std::string> ServerWorn(const std::string& heroGenId) {
        std::vector<std::string> ids;
        for (const auto& id : ServerHero(heroGenId).at("equipmentCardIds").as_array())
            ids.emplace_back(id.as_string());
        return ids;
    }
    // Discards the popup's answer, so a test that needs the answer must open the popup itself, as
    // the buying test does. With withHero false, or with a piece nobody wears,
    // currentCharacterCard stays empty.
    EquipmentInfoScene& OpenInfo(const std::string& genId, bool withHero = true) {
        auto open = std::make_shared<EquipmentInfoScene::EquipmentSceneData>();
        open->inventoryEquipmentCard = Inventory().equipmentCards.At(genId);
        if (withHero) open->currentCharacterCard = Wearer(genId);
        // The slot comes from the config of the piece's equipmentId, not from its genId, so it
        // stays right after a tier-up changes that id.
        open->tyslot = EquipmentUtils::Config(Piece(genId).equipmentId).typeEquip;
        (void)SceneManager::Instance().PopupWithReturnedData(
            std::string(EquipmentInfoScene::kScene), open);
        Wait(EquipmentInfoScene::kScene);
        return Screen<EquipmentInfoScene>(EquipmentInfoScene::kScene);
    }
    EquipmentUpgradeScene& OpenUpgrade(const std::string& genId) {
        auto open = std::make_shared<EquipmentUpgradeScene::EquipmentUpgradeSceneData>();
        open->SelectedCard = Inventory().equipmentCards.At(genId);
        (void)SceneManager::Instance().Popup(std::string(EquipmentUpgradeScene::kScene), open);
        Wait(EquipmentUpgradeScene::kScene);
        return Screen<EquipmentUpgradeScene>(EquipmentUpgradeScene::kScene);
    }
    template <class T>
    T& Screen(std::string_view scene) {
        // The scene must be open and be a T, which is why both openers Wait for it before they
        // call this.
        return *dynamic_cast<T*>(SceneManager::Instance().Find(scene));
    }
    // Searches all open scenes by node name, and the node found must carry a Label.
    std::string Text(const std::string& node) {
        return Client().Scenes().FindDeep(node)->Get<Engine::Label>()->Text();
    }
};

TEST_F(OlderGear, ATierUpPaysTheStoneItShowedAndBothSavesAgree) {
    auto& info = OpenInfo("t0000001");
    EXPECT_EQ(Text("txtLevelupButton"), "Tier up");
    EXPECT_EQ(info.PanelHeight(), EquipmentInfoScene::kPanelHeightWithCost);
    const Item cost = EquipmentInfoScene::TierUpCost(Piece("t0000001"));
    EXPECT_EQ(cost.itemId, "MAT_RS_T2_01");
    EXPECT_EQ(cost.number, 2);
    EXPECT_TRUE(info.IsEnoughCostRelic());
    // Read before the tap, since the check at the end needs the count from before the payment: two
    // stones less, the number TierUpCost gave.
    const float stones = Owned("MAT_RS_T2_01");
    Tap("levelUpButton");
    ASSERT_TRUE(RunUntil([this] { return ServerPiece("t0000001").at("equipmentId") == "WFT3"; }));
    // The wait above watches only the server's record. This further run lets the client take in
    // the answer before its own piece and stones are read.
    RunFor(300);
    EXPECT_EQ(Piece("t0000001").equipmentId, "WFT3");
    EXPECT_EQ(Owned("MAT_RS_T2_01"), stones - 2);
    EXPECT_TRUE(Shown("rectPanelPopup")) << "the popup stays open and redraws";
}

TEST_F(OlderGear, ARefusedTierUpShowsTheErrorAndKeepsThePieceAndItsStones) {
    OpenInfo("t0000001");
    const float stones = Owned("MAT_RS_T2_01");
    Answer(kTierUp, 400, kRefusal);
    Tap("levelUpButton");
    EXPECT_EQ(ConfirmMessageBox(), kRefusalShown);
    // The checks below are about the state after the save has been fetched again, so they must not
    // run straight after the box is confirmed.
    RunFor(5'000);
    TakeErrors();
    EXPECT_EQ(Piece("t0000001").equipmentId, "WFT2");
    EXPECT_EQ(ServerPiece("t0000001").at("equipmentId").as_string(), "WFT2");
    EXPECT_EQ(Owned("MAT_RS_T2_01"), stones);
}

TEST_F(OlderGear, RemovingTakesThePieceOffOnBothSidesARefusalKeepsIt) {
    // Holding the Ref keeps the hero's id at hand for the end of the test, when Wearer no longer
    // finds anyone for this piece.
    const auto lead = Wearer("t0000002");
    ASSERT_TRUE(lead);
    const auto before = lead->equipments;
    OpenInfo("t0000002");
    // Covers one request only: the second removal below goes to the same route and is expected to
    // succeed.
    Answer(kChange, 400, kRefusal);
    Tap("btnRemove");
    EXPECT_EQ(ConfirmMessageBox(), kRefusalShown);
    RunFor(5'000);
    TakeErrors();
    // Compared by genId, not by object, so the check also holds if the refetched save has new card
    // objects.
    EXPECT_EQ(Wearer("t0000002")->genId, lead->genId);
    EXPECT_EQ(ServerWorn(lead->genId), before);
    // The old popup counts as closed when it is either gone or inactive. Without this wait, the
    // second OpenInfo could meet the first popup still on screen.
    ASSERT_TRUE(RunUntil([] {
        return !SceneManager::Instance().Find(EquipmentInfoScene::kScene) ||
               !SceneManager::Instance()
                    .Find(EquipmentInfoScene::kScene)
                    ->GetNode()
                    ->ActiveInHierarchy();
    }));
    OpenInfo("t0000002");
    Tap("btnRemove");
    ASSERT_TRUE(RunUntil([this] { return !Wearer("t0000002"); }));
    RunFor(300);
    const auto worn = ServerWorn(lead->genId);
    EXPECT_EQ(std::find(worn.begin(), worn.end(), "t0000002"), worn.end());
}

// The piece is worn in the save, but no hero is passed in. The missing actions and the lower panel
// therefore follow from the data the popup was opened with.
TEST_F(OlderGear, WithoutAHeroOrForViewingThereAreNoActions) {
    auto& info = OpenInfo("t0000001", false);
    EXPECT_FALSE(Shown("groupButton"));
    EXPECT_FALSE(Shown("groupCostRelic"));
    EXPECT_EQ(info.PanelHeight(), EquipmentInfoScene::kPanelHeight);
}

// The space bar of a keyboard does what the look button does: the piece is offered to heroes.
TEST_F(OlderGear, TheSpaceBarLooksForAHeroToWearThePiece) {
    OpenInfo("t0000001", false);
    Client().Ui().LetterKeyDown(' ');
    Wait(EquipmentToHeroScene::kScene);
}

TEST_F(OlderGear, BuyingAnswersChangeOnlyWhenThePriceIsHeld) {
    const float gems = Owned("HG");
    // Tests both sides of the limit: with 10 held, the prices are 11 and 10. The refused pass runs
    // first and must spend nothing, because the second needs the full amount. As these are floats,
    // gems + 1 differs from gems only while the stock is below 16,777,216.
    for (const float price : {gems + 1, gems}) {
        SCOPED_TRACE(price);
        auto open = std::make_shared<EquipmentInfoScene::EquipmentSceneData>();
        auto piece = Engine::MakeRef<InventoryEquipmentCard>();
        piece->equipmentId = "WFT1";
        open->inventoryEquipmentCard = piece;
        open->canbuyItem = true;
        open->price = Item{"HG", price};
        // The outer pointer is shared with the coroutine; the inner one stays null until the popup
        // returns, so null means still open.
        auto answer = std::make_shared<std::shared_ptr<ReturnedData>>();
        // The lambda takes its data as parameters because those are copied into the coroutine's
        // frame. Captures would live in the temporary lambda and be gone by the time the coroutine
        // resumes.
        [](auto open, auto answer) -> Engine::Task<> {
            *answer = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(EquipmentInfoScene::kScene), open);
        }(open, answer);
        Wait(EquipmentInfoScene::kScene);
        EXPECT_TRUE(Shown("btnLook"));
        RunFor(1'100);
        Tap("btnBuyItem");
        if (price > gems) {
            RunFor(200);
            EXPECT_EQ(LastToast(), "Not enough materials.");
            // A price too high leaves the popup open without an answer. Back then closes it with
            // NO, which also clears the screen for the second pass.
            EXPECT_EQ(*answer, nullptr);
            Back();
            ASSERT_TRUE(RunUntil([&answer] { return *answer != nullptr; }));
            EXPECT_EQ((*answer)->Result, ReturnedData::NO);
        } else {
            ASSERT_TRUE(RunUntil([&answer] { return *answer != nullptr; }));
            EXPECT_EQ((*answer)->Result, ReturnedData::CHANGE);
        }
    }
}

TEST_F(OlderGear, TheUpgradePreviewAndCostFollowTheFoodChosen) {
    // Relic-13 takes 555 experience at 3 gems each; Relic-14 takes 570.
    auto& upgrade = OpenUpgrade("t0000002");
    // With no food chosen the label already reads 13, one above the piece's level: it names the
    // level the bar is filling towards, not the one reached.
    EXPECT_EQ(Text("equipmentNextLevelText"), "Lv. 13");
    EXPECT_EQ(upgrade.Cost(), 0);
    EXPECT_FALSE(Client().Scenes().FindDeep("btnlevelUp")->Get<Engine::Button>()->IsInteractable());
    // The second cell is the 250-experience hammer.
    Tap("food_1/inventoryItem/cellButton");
    EXPECT_EQ(upgrade.GainedText(), "250 Exp");
    EXPECT_EQ(Text("expText"), "250/555");
    EXPECT_EQ(upgrade.Cost(), 750);
    Tap("food_1/inventoryItem/cellButton");
    Tap("food_1/inventoryItem/cellButton");
    // Three hammers give 750. The first 555 reach level 13 and the remaining 195 count towards 14,
    // so the extra level is 2 although only one level is gained.
    EXPECT_EQ(upgrade.ExtraLevel(), 2);
    EXPECT_EQ(upgrade.TotalExp(), 195);
    EXPECT_EQ(Text("equipmentNextLevelText"), "Lv. 14");
    EXPECT_EQ(upgrade.Cost(), 3 * 555 + 3 * 195);
    Tap("food_1/inventoryItem/minusButton");
    // Taking one hammer off leaves 500 experience, short of 555, so the whole cost is again a
    // plain 3 x 500 = 1500.
    EXPECT_EQ(upgrade.Cost(), 3 * 500);

    // The minus badge is small; a press a thumb's width off its centre still reaches it.
    const auto food = Client().Scenes().FindDeep("food_1");
    ASSERT_TRUE(food);
    // Looked up under food_1, so it is this cell's badge and not one of the same name in another
    // cell.
    Engine::Node* minus = food->FindDeep("minusButton").get();
    ASSERT_TRUE(minus);
    const auto& rect = *minus->Get<Engine::RectTransform>();
    const glm::vec2 size = rect.Size();
    // A fraction of 0.5 is the centre, and 40 / size turns 40 units into a fraction. On a badge 50
    // wide this gives 0.5 - 0.8 = -0.3, a point outside its own rectangle.
    for (const glm::vec2 fraction :
         {glm::vec2(0.5f - 40 / size.x, 0.5f), glm::vec2(0.5f, 0.5f - 40 / size.y)}) {
        Engine::RectTransform* hit =
            Client().Ui().HitTest(Client().Ui().ScreenPointOf(rect, fraction));
        bool inside = false;
        // The hit may land on a child of the badge, so the walk climbs the parents looking for it.
        // With no hit at all the loop is skipped and the check fails.
        for (Engine::Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent()) {
            inside = inside || n == minus;
        }
        EXPECT_TRUE(inside) << "a press at " << fraction.x << "," << fraction.y;
    }
}

TEST_F(OlderGear, ALevelUpSpendsTheCostShownAndBothSavesAgree) {
    const float gems = Owned("CUR2");
    const float hammers = Owned("MAT_HTK02");
    auto& upgrade = OpenUpgrade("t0000002");
    for (int i = 0; i < 3; ++i) Tap("food_1/inventoryItem/cellButton");
    // Kept from before the tap, as the popup's cost belongs to the food then chosen: 750
    // experience at 3 gems, 2250.
    const auto cost = upgrade.Cost();
    Tap("btnlevelUp");
    // No RunUntil stands between the tap and these checks: the client's save must already show the
    // new level, while the server's is waited for further down.
    EXPECT_EQ(Piece("t0000002").level, 13);
    EXPECT_EQ(Piece("t0000002").exp, 195);
    EXPECT_EQ(Owned("CUR2"), gems - static_cast<float>(cost));
    EXPECT_EQ(Owned("MAT_HTK02"), hammers - 3);
    ASSERT_TRUE(RunUntil([this] { return ServerPiece("t0000002").at("level") == 13; }));
    EXPECT_EQ(ServerOwned("MAT_HTK02"), hammers - 3);
}

TEST_F(OlderGear, ARefusedLevelUpShowsTheErrorAndBringsThePieceBack) {
    const float hammers = Owned("MAT_HTK02");
    OpenUpgrade("t0000002");
    Answer(kLevelUp, 400, kRefusal);
    Tap("food_1/inventoryItem/cellButton");
    Tap("btnlevelUp");
    EXPECT_EQ(ConfirmMessageBox(), kRefusalShown);
    RunFor(5'000);
    TakeErrors();
    EXPECT_EQ(Piece("t0000002").level, 12);
    // One hammer is worth 250 of the 555 needed, so it is this count rather than the level that
    // shows the spending was taken back.
    EXPECT_EQ(Owned("MAT_HTK02"), hammers);
}

TEST_F(OlderGear, AutoSelectFillsOnlyToTheLevelTheBarFillsTowards) {
    auto& upgrade = OpenUpgrade("t0000002");
    Tap("btnAutoSelectButton");
    // The 50-experience hammers come first: 12 of them reach 600 >= 555.
    EXPECT_EQ(upgrade.ExtraLevel(), 2);
    EXPECT_EQ(upgrade.GetAddExp(), 600);
    // The second press adds to the first choice. An extra level of 3 means level 14 is reached,
    // which takes 555 + 570 = 1125, so at least 525 on top of the 600.
    Tap("btnAutoSelectButton");
    EXPECT_EQ(upgrade.ExtraLevel(), 3);
}

TEST_F(OlderGear, AMaterialCellCountsUpToWhatIsOwned) {
    auto& upgrade = OpenUpgrade("t0000002");
    const int owned = static_cast<int>(Owned("MAT_HTK02"));
    // Taps once more than the number owned; the last tap must add nothing.
    for (int i = 0; i <= owned; ++i) Tap("food_1/inventoryItem/cellButton");
    // The cells count from zero, so index 1 is the food_1 tapped above.
    auto* cell = upgrade.ShownCells().at(1);
    EXPECT_EQ(cell->Material().SelectNumber(), owned);
    EXPECT_FALSE(cell->Material().CanSelectMore());
    EXPECT_EQ(cell->Material().StackText(), std::to_string(owned) + "/" + std::to_string(owned));
    EXPECT_EQ(upgrade.GetAddExp(), 250 * owned);
}

TEST_F(OlderGear, TheEquipmentBagOnlyShowsItsFixedRoom) {
    auto open = std::make_shared<PopupExpandSlot::ExpandSlotData>();
    open->InventoryType = InventoryType::Equipment;
    ItemFixture::Open(PopupExpandSlot::kScene, open);
    EXPECT_EQ(Text("txtCurrentMax"), "300");
    EXPECT_EQ(Text("txtNewMax"), "300");
    EXPECT_EQ(Text("txtCost"), "0");
    EXPECT_FALSE(Client().Scenes().FindDeep("btnConfirm")->Get<Engine::Button>()->IsInteractable());
    const auto shown = [&](const char* node) {
        return Client().Scenes().FindDeep(node)->ActiveInHierarchy();
    };
    // Every figure stays in view; only the controls are spent.
    for (const char* node : {"txtNewMax", "txtCost", "currencyIcon", "slider", "btnAdd"}) {
        EXPECT_TRUE(shown(node)) << node;
    }
    // Slider and buttons are both reached through Selectable, so one loop can check them all.
    for (const char* node : {"slider", "btnAdd", "btnMinus"}) {
        EXPECT_FALSE(Client().Scenes().FindDeep(node)->Get<Engine::Selectable>()->IsInteractable())
            << node;
    }
    const auto heroes = PopupExpandSlot::OfferFor(InventoryType::Character);
    EXPECT_EQ(heroes.curId, "CUR2");
    EXPECT_EQ(heroes.costPerSlot, 100);
    EXPECT_EQ(heroes.eachSlot, 5);
}

// Both figures open on the room held, the price on one step's; a step shows what it buys.
TEST_F(OlderGear, TheRosterRoomOpensOnTheRoomHeldAndOneStepsPrice) {
    // Taken from the save, because the roster's room can grow, unlike the equipment bag's 300.
    const int room = GameData::Save().inventory->maxSlotChar;
    auto open = std::make_shared<PopupExpandSlot::ExpandSlotData>();
    open->InventoryType = InventoryType::Character;
    ItemFixture::Open(PopupExpandSlot::kScene, open);
    EXPECT_EQ(Text("txtCurrentMax"), std::to_string(room));
    EXPECT_EQ(Text("txtNewMax"), std::to_string(room));
    EXPECT_EQ(Text("txtCost"), "100");
    EXPECT_TRUE(Client().Scenes().FindDeep("stepsRow")->ActiveInHierarchy());
    Tap("btnAdd");
    // After one tap the figures match two steps of the character offer: 2 x 5 = 10 more slots for
    // 2 x 100 = 200.
    EXPECT_EQ(Text("txtNewMax"), std::to_string(room + 10));
    EXPECT_EQ(Text("txtCost"), "200");
}

TEST_F(OlderGear, OnlyHeroesOfTheRangeWithoutAsGoodAPieceSuitAnOffer) {
    // A far Relic weapon: the melee lead already wears a Tier2 far blade of that type.
    for (const auto& hero : EquipmentToHeroScene::Candidates("WFR")) {
        EXPECT_TRUE(EquipmentToHeroScene::CheckFarRange(*hero, true)) << hero->genId;
        EXPECT_NE(hero->genId, Wearer("t0000001")->genId);
    }
    // The flag given to CheckFarRange changes with the weapon: true for WFR above, false for WCR
    // here.
    const auto close = EquipmentToHeroScene::Candidates("WCR");
    for (const auto& hero : close) EXPECT_TRUE(EquipmentToHeroScene::CheckFarRange(*hero, false));
}

}  // namespace
}  // namespace Velkar::Testing
