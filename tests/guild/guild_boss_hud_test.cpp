// The battle screen's guild boss group: the drops' counters, a thrown chest that lands before it
// can be tapped, every landing spot used once a shuffle, the end-of-fight collection that counts
// each chest once, and the fury badge with its bubble that hides itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle/model/actions.h"
#include "battle/model/battle_data.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/register_screens.h"
#include "core/device/game_services.h"
#include "core/state/game_data.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "guild/boss/battle_boss_guild_boss_group.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "platform/storage/files.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "tests/battle/battle_fixture.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

class GuildBossHud : public ScreenTest {
public:
    GuildBossHud() { RegisterBattleScreens(layouts, scenes, nullptr); }

    void SetUp() override {
        ScreenTest::SetUp();
        config = MakeSampleBattleConfig();
        BattleData::SetConfig(config);
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->lb = Engine::MakeRef<LbData>();
        save->lb->currentAreaStage = 3012;
        save->inventory = Engine::MakeRef<InventoryData>();
        GameData::SetSave(save);
        std::filesystem::create_directories(folder);
        GameServices::Init(files);
        core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
        BindBattleScreenHooks(*core);
        core->SetStateBattle(BattleState::GuildSoloBoss);
        core->isMatching = true;
        GuildBossBattleHandler::PrepareBattle(BattleState::GuildSoloBoss);
        Finish(manager->AsyncView(std::string(SceneBossBattle::kScene), true, nullptr));
        Frame(2);
        SceneBossBattle::Instance()->InitData({}, {}, BattleState::GuildSoloBoss, 1000, 1000, 3012);
        Frame();
        group = BattleBoss_GuildBossGroup::Instance();
        ASSERT_TRUE(group);
    }
    void TearDown() override {
        group.reset();
        scenes.UnloadAll(true);
        core->Destroy();
        core.reset();
        GameData::SetSave({});
        BattleData::Clear();
        std::filesystem::remove_all(folder);
    }

    void Drop(DicItem rewards) {
        ActionDropReward action("5");
        *action.Rewards = std::move(rewards);
        GuildBossBattleHandler::DoActionDropReward(action, nullptr);
    }
    void Wait(double ms) {
        const double end = loop.Time().RealTimeMs() + ms;
        loop.RunUntil([&] { return loop.Time().RealTimeMs() >= end; }, ms + 1000);
    }
    std::string Text(std::string_view node) { return Node(node).Get<Engine::Label>()->Text(); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-guild-hud-{}", ::getpid());
    Platform::Files files{folder, folder};
    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
    std::shared_ptr<CoreManager> core;
    std::shared_ptr<BattleBoss_GuildBossGroup> group;
};

TEST_F(GuildBossHud, ADropSetsItsCountersAndItsChestLandsBeforeItCanBeTapped) {
    EXPECT_TRUE(Node("guildBossGroup").ActiveInHierarchy()) << "a solo boss fight shows the group";
    EXPECT_FALSE(Node("normalGroup").ActiveInHierarchy());
    Drop({{"HG", 5}, {"CUR2", 20}});
    EXPECT_EQ(Text("hgText"), "5");
    EXPECT_EQ(Text("cur2Text"), "20");
    Drop({{"HG", 10}});
    EXPECT_EQ(Text("hgText"), "10");
    EXPECT_EQ(Text("cur2Text"), "20") << "a drop without ore leaves its count";
    ASSERT_EQ(group->DropRewardItems().size(), 2U);
    const auto chest = group->DropRewardItems().front();
    Wait(300);
    EXPECT_FALSE(chest->Tappable()) << "still landing";
    Wait(900);
    ASSERT_TRUE(chest->Tappable());
    TapAt(ui.ScreenPointOf(*chest->GetNode()->Get<Engine::RectTransform>()));
    EXPECT_TRUE(chest->IsCollected);
    EXPECT_EQ(group->DropRewardItems().size(), 1U);
    EXPECT_EQ(Text("chestText"), "0") << "counted when it arrives";
    Wait(1400);
    EXPECT_EQ(Text("chestText"), "1");
    EXPECT_FALSE(chest->GetNode()->ActiveSelf()) << "back to the pool";
}

TEST_F(GuildBossHud, EveryLandingSpotIsUsedOnceBeforeAnyAgain) {
    std::set<std::pair<int, int>> spots;
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 spot = group->GetRandomDropPos();
        spots.insert({static_cast<int>(spot.x), static_cast<int>(spot.y)});
    }
    EXPECT_EQ(spots.size(), 8U);
    EXPECT_EQ(group->RemainingSpots(), 0U);
    group->GetRandomDropPos();
    EXPECT_EQ(group->RemainingSpots(), 7U) << "the ninth starts a new shuffle";
}

TEST_F(GuildBossHud, TheEndOfTheFightCollectsEachChestOnce) {
    Drop({{"HG", 5}});
    Drop({{"HG", 10}});
    Drop({{"HG", 15}});
    Wait(1100);
    const auto first = group->DropRewardItems().front();
    TapAt(ui.ScreenPointOf(*first->GetNode()->Get<Engine::RectTransform>()));
    ASSERT_TRUE(first->IsCollected);
    Drop({{"HG", 20}});  // still landing when the fight ends
    const auto collected = group->CollectAllDropRewardItems();
    Finish(collected);
    EXPECT_TRUE(group->DropRewardItems().empty());
    Wait(1500);
    EXPECT_EQ(group->ChestCount(), 4) << "the tapped chest is not flown twice";
    EXPECT_EQ(Text("chestText"), "4");

    // With nothing on the field the collection still waits before the result.
    const double start = loop.Time().GameTimeMs();
    const auto none = group->CollectAllDropRewardItems();
    Finish(none);
    EXPECT_GE(loop.Time().GameTimeMs() - start, BattleBoss_GuildBossGroup::kAfterCollectMs);
}

TEST_F(GuildBossHud, TheFuryBadgeShowsFromTheFirstLevelAndItsBubbleHidesItself) {
    auto* fury = Node("furyBadge").Parent()->Get<GuildBossBar_Fury>().get();
    ASSERT_NE(fury, nullptr);
    EXPECT_FALSE(fury->BadgeShown()) << "fury 0";
    GuildBossBattleHandler::OnFuryLevelChanged().Emit(1);
    EXPECT_TRUE(fury->BadgeShown());
    EXPECT_EQ(Text("furyText"), "1");
    Tap("furyButton");
    EXPECT_TRUE(fury->PopupShown());
    Wait(2500);
    EXPECT_TRUE(fury->PopupShown());
    Wait(700);
    EXPECT_FALSE(fury->PopupShown()) << "hidden 3 s after it opened";
    Tap("furyButton");
    Tap("furyButton");
    EXPECT_FALSE(fury->PopupShown()) << "a second tap hides it at once";
}

}  // namespace
}  // namespace Velkar::Testing
