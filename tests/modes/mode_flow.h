// What the mode flows played by taps share besides the flow fixture: the mode tab, a banner of
// the events' adventure tab and a battle fought from its lobby.
#pragma once

#include <gtest/gtest.h>

#include <string>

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
            // A listed hero trial also has a big banner above the list.
            Tap("itemTemplate/btnClick[" + std::to_string(i) + "]");
            return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace Velkar::Testing
