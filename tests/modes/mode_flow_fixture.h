// The fixture of the mode screens played by taps: the veteran at home, the top screen, the
// save's amounts and the requests sent since the last look.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/save/user_save_utilities.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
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
    bool Settled() {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield();
    }
    // Requests to `path` since the last look.
    std::size_t Sent(std::string_view path) {
        std::size_t count = 0;
        for (const auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
    void ReachHome(std::string save = "veteran") {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil(
            [this] { return Settled() && Screens().CurrentSceneView() == "s_idle_menu"; }));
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
};

}  // namespace Velkar::Testing
