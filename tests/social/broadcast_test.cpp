// The broadcast ticker in the running game: a pushed announcement scrolls under the top bar,
// line by line, and the band hides once nothing is left.

#include <gtest/gtest.h>

#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/scene/scene.h"
#include "screens/manager/scene_manager.h"
#include "social/broadcast/ws_notification.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class BroadcastFlow : public GameFixture {};

TEST_F(BroadcastFlow, APushedSummonScrollsItsLinesInTurnAndTheBandHidesAfterwards) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && OverlayMenu::TryInstance() != nullptr &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield() &&
               WsNotification::Instance != nullptr;
    }));
    WsNotification& ticker = *WsNotification::Instance;
    EXPECT_FALSE(ticker.BandShown());

    Push("Notification",
         R"({"type":"GACHA","userName":"Bram","characterIds":{"LH11":4,"LB06":4}})");
    ASSERT_TRUE(RunUntil([&ticker] { return ticker.BandShown(); }, 3000));
    EXPECT_EQ(ticker.Shown(), "Bram summoned Aldric (4★)!");
    EXPECT_EQ(ticker.Queued(), 1u);
    ASSERT_TRUE(RunUntil([&ticker] { return ticker.Queued() == 0; }, 30'000));
    EXPECT_EQ(ticker.Shown(), "Bram summoned Sylva (4★)!");
    ASSERT_TRUE(RunUntil([&ticker] { return !ticker.BandShown(); }, 40'000));

    // A merge below five stars is no news: nothing shows.
    Push("Notification", R"({"type":"MERGE","userName":"Bram","characterIds":{"LH11":4}})");
    RunFor(2500);
    EXPECT_FALSE(ticker.BandShown());
}

}  // namespace
}  // namespace Velkar::Testing
