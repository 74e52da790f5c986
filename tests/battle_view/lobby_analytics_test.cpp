// The battle-start analytics of the lobby: level names by battle kind and the formation texts.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/platform_services.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/lobby_analytics.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/view/battle_world.h"
#include "engine/json/record.h"
#include "platform/services/analytics.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar {
namespace {

Ref<CharacterInfo> Hero(std::string id, int level, int star, std::vector<EquipmentInfo> gear = {}) {
    auto hero = Engine::MakeRef<CharacterInfo>();
    hero->CharacterId = std::move(id);
    hero->Level = level;
    hero->Star = star;
    hero->Equipments = std::move(gear);
    return hero;
}

TEST(LobbyAnalytics, FormationTextsSkipEmptySlots) {
    const CharacterInfoList formation{
        Hero("LH01", 40, 6,
             {{.equipmentId = "EQ01", .level = 3}, {.equipmentId = "EQ07", .level = 1}}),
        {},
        Hero("BM02", 12, 3)};
    EXPECT_EQ(LobbyAnalytics::LogFormation(formation), "LH01-40-6;BM02-12-3;");
    EXPECT_EQ(LobbyAnalytics::LogFormationEquipment(formation), "LH01EQ01-3-EQ07-1-;BM02;");
    EXPECT_EQ(LobbyAnalytics::LogFormation({}), "");
}

TEST(LobbyAnalytics, StartLevelNamesByBattleKind) {
    User save;
    Engine::ReadJson(R"({"tower": {"towerInfos": [{"type": "human", "floors": 14}]}})", save);
    struct Case {
        BattleState state;
        TowerType tower;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {BattleState::BossLoop, TowerType::All, "start_PVE_stage_12013"},
        {BattleState::Tower, TowerType::Human, "start_HumanTower_14"},
        {BattleState::Tower, TowerType::All, "start_WorldTower_0"},
        {BattleState::Tower, TowerType::Light, std::nullopt},
        {BattleState::Challenge, TowerType::All, "start_challenge"},
        {BattleState::Pvp, TowerType::All, "start_battleArena"},
        {BattleState::TokensHunter, TowerType::All, "start_token_hunter"},
        {BattleState::Friend, TowerType::All, "start_friend_battle"},
        {BattleState::GuildTeamBoss, TowerType::All, "start_ShadowHunt"},
        {BattleState::TwistedBoss, TowerType::All, "start_ShadowHunt"},
        {BattleState::HeroTrial, TowerType::All, std::nullopt},
        {BattleState::ArcaneMaze, TowerType::All, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyAnalytics::StartLevelName(c.state, c.tower, 12013, &save), c.name)
            << Engine::EnumName(c.state) << " " << Engine::EnumName(c.tower);
    }
}

class LobbyAnalyticsFlow : public Testing::GameFixture {
protected:
    static SceneManager& Screens() { return SceneManager::Instance(); }
    static std::string Top() {
        const Controller* top = Screens().Top();
        return top ? top->SceneName() : std::string();
    }
    const Platform::SandboxAnalytics& Analytics() {
        return dynamic_cast<const Platform::SandboxAnalytics&>(*Client().Services().analytics);
    }
};

TEST_F(LobbyAnalyticsFlow, AStageFoughtFromTheLobbyReportsItsStart) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([] {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_idle_menu") && !manager->ActiveShield() &&
               BattleWorld::TryInstance() && BattleWorld::TryInstance()->Core();
    }));
    RunFor(1000);
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] {
        auto* lobby = dynamic_cast<SceneLobbyBattle3D*>(
            Screens().Find(std::string(SceneLobbyBattle3D::kScene)));
        return lobby && lobby->IsReady() && lobby->ActivingEvent() && !Screens().ActiveShield();
    }));
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    const auto& events = Analytics().Events();
    const auto start = std::ranges::find(events, "level_start", &Platform::AnalyticsEvent::name);
    ASSERT_NE(start, events.end());
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : start->parameters) {
        if (const auto* text = std::get_if<std::string>(&value)) texts[key] = *text;
    }
    EXPECT_TRUE(texts["level_name"].starts_with("start_PVE_stage_")) << texts["level_name"];
    EXPECT_FALSE(texts["formation_detail_start"].empty());
    EXPECT_TRUE(texts["formation_detail_start"].ends_with(";"));
}

}  // namespace
}  // namespace Velkar
