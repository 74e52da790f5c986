// What the mode flows played by taps share: the veteran at home, the mode tab, a banner of the
// events' adventure tab, the screen on top, the save's amounts and the requests sent since the
// last look.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/scene.h"
#include "events/hub/events_scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {

class ModeFlow : public GameFixture {
protected:
    static SceneManager& Screens() { return SceneManager::Instance(); }
    static std::string Top() {
        const Controller* top = Screens().Top();
        return top ? top->SceneName() : std::string();
    }
    static User& Save() { return *ServerManager::Instance().SaveData; }
    static float Amount(std::string_view id) {
        return UserSaveUtilities::GetItemAmount(Save(), id);
    }
    template <class T>
    static T* Screen(std::string_view scene) {
        return dynamic_cast<T*>(Screens().Find(scene));
    }
    // Loaded, no shield and no loading cover.
    bool Settled() {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield() &&
               OverlayMessageBox::Instance().LoadingCount() == 0;
    }
    // Requests to addresses ending in `path` since the last look.
    std::size_t Sent(std::string_view path) {
        std::size_t count = 0;
        for (const auto& message : TakeSent())
            if (message.url.ends_with(path)) ++count;
        return count;
    }
    // Requests to addresses holding `part` anywhere since the last look: every request of a
    // feature by its folder of the address, say.
    std::size_t SentWithin(std::string_view part) {
        std::size_t count = 0;
        for (const auto& message : TakeSent())
            if (message.url.find(part) != std::string::npos) ++count;
        return count;
    }

    bool AtHome() { return Settled() && Screens().CurrentSceneView() == "s_idle_menu"; }
    // A started game on `save`, settled on the home screen.
    void ReachHome(std::string save = "veteran") {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
        Sleep(500);
    }
    void OpenModeTab() {
        Tap("tabMode");
        ASSERT_TRUE(
            RunUntil([this] { return Settled() && Screens().CurrentTabView() == "s_mode_menu"; }));
        // An offer may greet the tab first; the player puts it away.
        RunFor(1500);
        for (int i = 0; i < 5 && Tree().find("piggyBankFull") != std::string::npos; ++i) {
            Back();
            RunFor(1000);
        }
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
            Tap("btnClick[" + std::to_string(i) + "]");
            return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace Velkar::Testing
