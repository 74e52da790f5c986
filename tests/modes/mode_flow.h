// What the mode flows played by taps share besides the flow fixture: the mode tab, a banner of
// the events' adventure tab and a battle fought from its lobby.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "events/hub/events_scene.h"
#include "records/events/event_save.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {

class ModeFlow : public FlowFixture {
protected:
    void OpenModeTab() {
        Tap("tabMode");
        ASSERT_TRUE(
            RunUntil([this] { return Settled() && Screens().CurrentTabView() == "s_mode_menu"; }));
        PutAwayGreetingOffer(Driver());
    }
    // Waits for the battle lobby to be ready, starts the battle and waits for its result.
    void FightFromTheLobby() {
        ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Top();
        Tap("btnBattle");
        ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Top();
    }
    // From the home screen of a started game, the events' adventure tab and a tap on the banner
    // of `id`, with the requests sent before it forgotten; the banner's place, or -1 (and no
    // tap) when the tab does not list it.
    int TapAdventureBanner(EventId id) {
        if (!RunUntil([this] { return AtHome(); })) return -1;
        Sleep(500);
        Tap("eventsButton");
        if (!RunUntil([this] { return Settled() && Screen<EventsScene>(EventsScene::kScene); }))
            return -1;
        Tap("tabAdventure");
        RunFor(300);
        const auto listed = EventsScene::Listed(EventsScene::kAdventure);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (listed[i]->eventId != id) continue;
            TakeSent();
            TapListedBanner(static_cast<int>(i));
            return static_cast<int>(i);
        }
        return -1;
    }
    // Taps the n-th banner of the hub's list, scrolling the list as a finger would until the
    // banner can be touched: a listed hero trial puts its big banner above the list.
    void TapListedBanner(int index) {
        const std::string banner = "itemTemplate/btnClick[" + std::to_string(index) + "]";
        Engine::Node& cell = Driver().FindVisible(banner);
        auto scroll = Client().Scenes().FindDeep("rootGridItems")->Get<Engine::ScrollView>();
        for (float y = 1; scroll && y >= -0.01F && !Client().Ui().IsReachable(cell); y -= 0.05F) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(banner);
    }
};

}  // namespace Velkar::Testing
