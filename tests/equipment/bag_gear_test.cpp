// A piece of gear no hero wears lies in the bag as a stack; a tap on it, where the player's
// finger lands, opens the piece's detail, whose own card of the piece takes no tap.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/inventory/scene_inventory.h"
#include "equipment/screens/equipment_info_scene.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class BagGear : public FlowFixture {
protected:
    // A new player past the intro, with two pieces of gear in the bag, on the bag's gear tab.
    void OpenTheGearTab() {
        ReachHome("fresh");
        RestartPastTheIntro();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
        PutAwayGreetingOffer(Driver());
        Tap("inventoryButton");
        Wait(SceneInventory::kScene);
        Tap("filterTabs/Tab[1]");
    }
    void Press(Engine::Node& node) {
        const glm::vec2 point = Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
    }
};

TEST_F(BagGear, ATapOnAFreePieceInTheBagOpensItsDetail) {
    OpenTheGearTab();
    for (const char* piece : {"item_EQW1", "item_EQH2"}) {
        Press(Driver().FindVisible(piece));
        ASSERT_TRUE(RunUntil([] { return Shown(EquipmentInfoV2Scene::kScene); }, 5'000))
            << "a tap on " << piece << " opens nothing";
        Back();
        Wait(SceneInventory::kScene);
    }
}

// The card at the head of the detail is the piece the screen shows: the control a press on it
// reaches does not take it, and the detail stays.
TEST_F(BagGear, ThePiecesCardOnItsDetailTakesNoTap) {
    OpenTheGearTab();
    Press(Driver().FindVisible("item_EQW1"));
    ASSERT_TRUE(RunUntil([] { return Shown(EquipmentInfoV2Scene::kScene); }, 5'000));
    RunFor(500);
    Engine::Node& card = *SceneManager::Instance().Top()->GetNode()->FindDeep("equipmentCardView");
    const auto button = card.FindDeep("button")->Get<Engine::Button>();
    ASSERT_TRUE(button && Client().Ui().IsReachable(*button->GetNode()));
    EXPECT_FALSE(button->IsInteractable()) << "the card takes taps";
    Press(card);
    RunFor(500);
    EXPECT_TRUE(Shown(EquipmentInfoV2Scene::kScene));
}

}  // namespace
}  // namespace Velkar::Testing
