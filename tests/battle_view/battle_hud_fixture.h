// The in-battle screens over a battle core that draws nothing: the sample battle configuration,
// a small save at a campaign position, device settings in a temporary folder and the battle
// screens' hooks bound to the core.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle_view/register_screens.h"
#include "core/device/game_services.h"
#include "core/state/game_data.h"
#include "platform/storage/files.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "services/battle_model/battle_data.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/started_analytics.h"

namespace Velkar::Testing {

class BattleHudTest : public ScreenTest {
public:
    static constexpr int kPosition = 3012;

    BattleHudTest() { RegisterBattleScreens(layouts, scenes, nullptr); }

    void SetUp() override {
        ScreenTest::SetUp();
        config = MakeSampleBattleConfig();
        BattleData::SetConfig(config);
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->lb = Engine::MakeRef<LbData>();
        save->lb->currentAreaStage = kPosition;
        save->inventory = Engine::MakeRef<InventoryData>();
        GameData::SetSave(save);
        std::filesystem::create_directories(folder);
        GameServices::Init(files);
        core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
        BindBattleScreenHooks(*core);
    }
    void TearDown() override {
        scenes.UnloadAll(true);
        core->Destroy();
        core.reset();
        GameData::SetSave({});
        BattleData::Clear();
        std::filesystem::remove_all(folder);
    }

    // The device settings the speed choice is written to.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-battle-hud-{}", ::getpid());
    Platform::Files files{folder, folder};
    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
    std::shared_ptr<CoreManager> core;
    // The result screens report the battle's end as the game does.
    StartedAnalytics analytics{loop};
};

}  // namespace Velkar::Testing
