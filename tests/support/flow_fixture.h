// What the flows played by taps look at besides the driver: the screen on top, a screen by its
// scene name, the save and its amounts, how far the game has settled (screens up, past the start,
// tabs still, at home), and the requests sent since the last look.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/view_manager.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {

// The piggy bank's offer may greet a tab as it opens; the player puts it away.
inline void PutAwayGreetingOffer(Drive::Driver& driver) {
    driver.RunFor(1500);
    for (int i = 0; i < 5 && driver.Tree().find("piggyBankFull") != std::string::npos; ++i) {
        driver.Back();
        driver.RunFor(1000);
    }
}

class FlowFixture : public GameFixture {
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
    // `scene` on top, with no shield over it.
    static bool Shown(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager && !manager->ActiveShield() && manager->Top() &&
               manager->Top()->SceneName() == scene;
    }
    // The game's screens are up and take input: the overlay menu is loaded, and neither the
    // loading screen nor a shield is over them.
    bool ScreensUp() {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield();
    }
    // Up, and the start screen gone too: a sign-in or a restart has ended.
    bool PastStart() { return ScreensUp() && !Client().Scenes().IsLoaded("s_start"); }
    // Up, with no switch between the main tabs under way.
    bool TabsSettled();
    // Up, and no loading cover either.
    bool Settled() { return ScreensUp() && Quiet(); }
    // No loading overlay is up and no request holds the touch blocker, so a tap reaches the
    // screen.
    static bool Quiet() {
        return OverlayMessageBox::Instance().LoadingCount() == 0 &&
               !(ServerManager::HasInstance() && ServerManager::Instance().IsBlockTouch());
    }
    // The home screen with its idle battle running behind it.
    static bool BattleHome() {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") && manager->Find("s_idle_menu") &&
               !manager->ActiveShield() && BattleWorld::TryInstance() &&
               BattleWorld::TryInstance()->Core();
    }
    // The battle camera draws the battlefield: BattleHome only sees that the world exists.
    static bool BattlefieldDrawn() { return ViewManager::BattleCameraOn(); }
    bool AtHome() { return Settled() && Screens().CurrentSceneView() == "s_idle_menu"; }
    // A started game on `save`, settled on the home screen.
    void ReachHome(std::string save = "veteran") {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
        Sleep(500);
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
};

}  // namespace Velkar::Testing
