// The events' flows played by taps: the veteran settled at home, and whether a screen is loaded
// with no shield over it.
#pragma once

#include <string_view>

#include "app/game.h"
#include "engine/scene/scene.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {

class EventsFlowFixture : public FlowFixture {
protected:
    bool Open(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find(scene) != nullptr && !manager->ActiveShield();
    }
    // The home screen and the menu are loaded with nothing shielding them, whatever is on top:
    // looser than `AtHome`, which wants home itself on top and every request settled.
    bool HomeLoaded() {
        return Open("s_overlay_menu") && Open("s_idle_menu") &&
               !Client().Scenes().IsLoaded("s_loading");
    }
    void Home() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }));
        Sleep(500);
    }
};

}  // namespace Velkar::Testing
