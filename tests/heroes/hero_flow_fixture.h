// The whole client against the sandbox, signed in and at home, for the hero flows.
#pragma once

#include <string>
#include <string_view>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "services/roster/owned_heroes.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {

class HeroFlow : public FlowFixture {
protected:
    bool BoxShown() { return Tree().find("confirmButton") != std::string::npos; }

    // Signs the veteran in and plays to home.
    void StartVeteran() {
        UseSave("veteran");
        Start();
        ReachHome();
    }
    void ReachHome() {
        for (int step = 0; step < 20 && !ScreensUp(); ++step) {
            RunUntil([this] { return ScreensUp() || BoxShown(); });
            if (BoxShown()) Tap("confirmButton");
        }
        ASSERT_TRUE(ScreensUp());
    }

    template <class T>
    T Await(Engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
    void Await(Engine::Task<> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        task.Result();
    }

    // The first owned hero whose kind starts with `prefix` and that `accept` takes.
    template <class Accept>
    Engine::Ref<InventoryCharacterCard> FindHero(std::string_view prefix, Accept accept) {
        for (const auto& card : OwnedHeroes::GetAllCharacterCards()) {
            if (card->characterId.starts_with(prefix) && accept(*card)) return card;
        }
        return {};
    }

    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(GameData::Save(), item);
    }

    // The requests sent to paths ending with `tail` since the last call.
    std::vector<Drive::SentMessage> SentTo(std::string_view tail) {
        std::vector<Drive::SentMessage> found;
        for (auto& message : TakeSent()) {
            if (message.url.ends_with(tail)) found.push_back(std::move(message));
        }
        return found;
    }
};

}  // namespace Velkar::Testing
