// A piece of gear no hero wears lies in the bag as a stack; a tap on it, where the player's
// finger lands, opens the piece's detail.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/inventory/scene_inventory.h"
#include "equipment/screens/equipment_info_scene.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class BagGear : public FlowFixture {};

TEST_F(BagGear, ATapOnAFreePieceInTheBagOpensItsDetail) {
    // A new player past the intro, with two pieces of gear in the bag.
    ReachHome("fresh");
    for (auto* account : Server().GetState().Accounts()) {
        boost::json::array parts;
        parts.push_back(boost::json::object{{"feature", "intro"}, {"part", 99}});
        account->save["tutorial"] = std::move(parts);
    }
    Restart();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    PutAwayGreetingOffer(Driver());
    Tap("inventoryButton");
    Wait(SceneInventory::kScene);
    // The gear tab.
    Tap("filterTabs/Tab[1]");
    for (const char* piece : {"item_EQW1", "item_EQH2"}) {
        Engine::Node& cell = Driver().FindVisible(piece);
        const glm::vec2 point = Client().Ui().ScreenPointOf(*cell.Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        ASSERT_TRUE(RunUntil([] { return Shown(EquipmentInfoV2Scene::kScene); }, 5'000))
            << "a tap on " << piece << " opens nothing";
        Back();
        Wait(SceneInventory::kScene);
    }
}

}  // namespace
}  // namespace Velkar::Testing
