// The veteran signed in at the idle screen, for the flows of the guild's buildings: the way to
// the grounds by taps, the screen in front, and what was sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {

class GuildActivityFlow : public GameFixture {
protected:
    void SignIn() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] {
            auto* manager = SceneManager::TryInstance();
            return manager && manager->Find("s_overlay_menu") &&
                   !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield() &&
                   OverlayMenu::TryInstance() &&
                   SceneManager::Instance().CurrentSceneView() == "s_idle_menu";
        }));
        Sleep(500);
        TakeSent();
    }
    // From the base tab to the guild's grounds, as a player goes.
    void OpenGrounds() {
        SignIn();
        Tap("tabBase");
        Sleep(800);
        Tap("btnGuild");
        WaitFront("s_guildGround");
    }
    // The top popup, or else the view.
    std::string Front() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : SceneManager::Instance().CurrentSceneView();
    }
    void WaitFront(std::string_view scene) {
        ASSERT_TRUE(RunUntil([&] {
            auto* manager = SceneManager::TryInstance();
            return manager && !manager->ActiveShield() && Front() == scene;
        })) << Tree();
        Sleep(300);
    }
    template <class T>
    T Await(Engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
    // The bodies of the requests sent to `path` since the last look.
    std::vector<std::string> SentTo(std::string_view path) {
        std::vector<std::string> bodies;
        for (const auto& message : TakeSent())
            if (message.url.find(path) != std::string::npos) bodies.push_back(message.body);
        return bodies;
    }
    static float Owned(std::string_view itemId) {
        return UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
    }
};

}  // namespace Velkar::Testing
