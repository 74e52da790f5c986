// The fixture of the boot popups that a test opens straight over a started game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "services/tutorial/tutorial_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {

class PopupOverGame : public FlowFixture {
protected:
    // Starts the game, skips a new player's intro as testers do, since it would lie over the
    // popup, and opens `scene`; the popup once it is on top, or none.
    template <class T>
    T* OpenOverStartedGame(std::string_view scene) {
        Start();
        EXPECT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager && manager->Find("s_overlay_menu") && !manager->ActiveShield();
        }));
        Sleep(1000);
        TutorialManager::ForceSkipTutorial();
        (void)Screens().Popup(std::string(scene));
        EXPECT_TRUE(RunUntil([scene] { return Shown(scene); }));
        return dynamic_cast<T*>(Screens().Top());
    }
};

}  // namespace Velkar::Testing
