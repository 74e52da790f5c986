// What the mode flows played by taps share: the screen on top, the save, a settled game, the
// requests sent to a path and a screen by its scene name.
#pragma once

#include <string>
#include <string_view>

#include "app/game.h"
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
    template <class T>
    static T* Screen(std::string_view scene) {
        return dynamic_cast<T*>(Screens().Find(scene));
    }
    // From the home screen of a started game, the events' adventure tab and a tap on the banner
    // of `id`, with the requests sent before it forgotten; the banner's place, or -1 (and no
    // tap) when the tab does not list it.
    int TapAdventureBanner(EventId id) {
        if (!RunUntil(
                [this] { return Settled() && Screens().CurrentSceneView() == "s_idle_menu"; }))
            return -1;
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
