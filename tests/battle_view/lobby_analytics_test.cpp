// The battle-start analytics of the lobby: level names by battle kind and the formation texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/platform_services.h"
#include "battle/report/lobby_analytics.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/view/battle_world.h"
#include "core/local/local_save_support.h"
#include "engine/json/record.h"
#include "platform/services/analytics.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar {
namespace {

// Builds only the four fields the formation texts read. The id and gear are taken by value and
// moved in, and leaving out the gear gives a hero with an empty equipment list.
Ref<CharacterInfo> Hero(std::string id, int level, int star, std::vector<EquipmentInfo> gear = {}) {
    auto hero = Engine::MakeRef<CharacterInfo>();
    hero->CharacterId = std::move(id);
    hero->Level = level;
    hero->Star = star;
    hero->Equipments = std::move(gear);
    return hero;
}

// The middle entry is a null Ref, standing for a slot without a hero. It must add nothing to
// either text, not even a separator, and must not stop the hero behind it from being written.
TEST(LobbyAnalytics, FormationTextsSkipEmptySlots) {
    const CharacterInfoList formation{
        Hero("LH01", 40, 6,
             {{.equipmentId = "EQ01", .level = 3}, {.equipmentId = "EQ07", .level = 1}}),
        {},
        Hero("BM02", 12, 3)};
    // Each hero is written as id, level and star joined by dashes and closed by a semicolon, so
    // level 40 with 6 stars gives "LH01-40-6;" and the last hero has its semicolon too.
    EXPECT_EQ(LobbyAnalytics::LogFormation(formation), "LH01-40-6;BM02-12-3;");
    // The first item follows the hero id with no separator, and each item is its id and level,
    // both followed by a dash: EQ01 at level 3 becomes "EQ01-3-". A hero without gear is still
    // listed, as the bare id and its semicolon.
    EXPECT_EQ(LobbyAnalytics::LogFormationEquipment(formation), "LH01EQ01-3-EQ07-1-;BM02;");
    EXPECT_EQ(LobbyAnalytics::LogFormation({}), "");
}

TEST(LobbyAnalytics, StartLevelNamesByBattleKind) {
    User save;
    // Only the human tower has a record. That one save gives three outcomes below: Human takes its
    // 14 floors, All falls back to floor 0, and Light, without a record, gets no name.
    Engine::ReadJson(R"({"tower": {"towerInfos": [{"type": "human", "floors": 14}]}})", save);
    struct Case {
        BattleState state;
        TowerType tower;
        // Empty means that no name is produced for this kind of battle, which the comparison keeps
        // apart from an empty string.
        std::optional<std::string> name;
    };
    // Each case gets stage 12013, but only the campaign stage puts it in its name; towers use the
    // floor from the save and the other named kinds a fixed text.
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

TEST(LobbyAnalytics, EndLevelNamesByBattleKindAndOutcome) {
    User save;
    Engine::ReadJson(R"({"tower": {"towerInfos": [{"type": "beast", "floors": 7}]}})", save);
    struct Case {
        BattleState state;
        bool won;
        // The end name takes the tower as lower-case text, not as the enum the start name uses;
        // "beast" must come out as "BeastTower". Battles outside the towers leave it empty.
        std::string tower;
        std::optional<std::string> name;
    };
    // End names don't mirror start names: the tokens hunter is spelled differently, and the hero
    // trial and the maze have an end name though they have no start name. The friend battle and
    // the hero trial begin with "end_" instead of the outcome.
    const Case cases[] = {
        {BattleState::BossLoop, true, "", "win_PVE_stage_3012"},
        {BattleState::BossLoop, false, "", "lose_PVE_stage_3012"},
        {BattleState::Tower, false, "beast", "lose_BeastTower_7"},
        {BattleState::Tower, true, "all", "win_WorldTower_0"},
        {BattleState::Tower, true, "light", std::nullopt},
        {BattleState::Pvp, false, "", "lose_battleArena"},
        {BattleState::PrizeHunt, true, "", std::nullopt},
        {BattleState::TokensHunter, true, "", "win_TokensHunter"},
        {BattleState::Friend, false, "", "end_friend_battle"},
        {BattleState::HeroTrial, true, "", "end_hero_trial"},
        {BattleState::ArcaneMaze, false, "", "lose_ArcaneMaze"},
        {BattleState::GrandAdventure, true, "", "win_GrandAdventure"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyAnalytics::EndLevelName(c.state, c.won, c.tower, 3012, &save), c.name)
            << Engine::EnumName(c.state) << " " << c.tower;
    }
}

class LobbyAnalyticsFlow : public Testing::FlowFixture {
protected:
    const Platform::SandboxAnalytics& Analytics() {
        // The cast is to a reference, so a service of another type throws std::bad_cast here
        // instead of yielding a null to check.
        return dynamic_cast<const Platform::SandboxAnalytics&>(*Client().Services().analytics);
    }
    // A veteran at home, the battle running, taps Battle and then the lobby's Battle.
    void FightTheNextStage() {
        UseSave("veteran");
        Start();
        // A failed ASSERT returns from this helper only; the calling test carries on to its own
        // wait.
        ASSERT_TRUE(RunUntil([] { return BattleHome(); }));
        RunFor(1000);
        Tap("battleButton");
        ASSERT_TRUE(RunUntil([] { return LobbyReady(); }));
        Tap("btnBattle");
    }
    // The parameters of the first event of that name the game reported, by kind.
    struct Reported {
        // Tells an event that was never reported from one reported without parameters, since both
        // leave the maps empty.
        bool found = false;
        std::map<std::string, std::string> texts;
        std::map<std::string, std::int64_t> numbers;
    };
    Reported FirstReported(std::string_view name) {
        Reported reported;
        const auto& events = Analytics().Events();
        // Compares the name member of each event and stops at the first match, so later events of
        // the same name are ignored.
        const auto event = std::ranges::find(events, name, &Platform::AnalyticsEvent::name);
        if (event == events.end()) return reported;
        reported.found = true;
        for (const auto& [key, value] : event->parameters) {
            // get_if gives null for a value of another type, so each parameter lands in at most
            // one map and other types are dropped.
            if (const auto* text = std::get_if<std::string>(&value)) reported.texts[key] = *text;
            if (const auto* number = std::get_if<std::int64_t>(&value))
                reported.numbers[key] = *number;
        }
        return reported;
    }
};

TEST_F(LobbyAnalyticsFlow, AStageFoughtFromTheLobbyReportsItsStart) {
    FightTheNextStage();
    ASSERT_TRUE(RunUntil([] { return Top() == SceneBossBattle::kScene; })) << Top();
    Reported start = FirstReported("level_start");
    ASSERT_TRUE(start.found);
    auto& texts = start.texts;
    // Reading with [] turns a missing parameter into an empty text, so its absence fails the
    // check. Only the prefix is compared, leaving the stage number open.
    EXPECT_TRUE(texts["level_name"].starts_with("start_PVE_stage_")) << texts["level_name"];
    EXPECT_FALSE(texts["formation_detail_start"].empty());
    EXPECT_TRUE(texts["formation_detail_start"].ends_with(";"));
}

TEST_F(LobbyAnalyticsFlow, AFinishedStageReportsItsEndWithBothTeams) {
    FightTheNextStage();
    // The battle has to play through to its result screen, so this wait is given its own limit.
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Top();
    Reported end = FirstReported("level_end");
    ASSERT_TRUE(end.found);
    auto& texts = end.texts;
    auto& numbers = end.numbers;
    // Either outcome is accepted, as the test is about the report and not about who wins.
    EXPECT_TRUE(texts["level_name"].starts_with("win_PVE_stage_") ||
                texts["level_name"].starts_with("lose_PVE_stage_"))
        << texts["level_name"];
    EXPECT_FALSE(texts["current_player_id"].empty());
    EXPECT_TRUE(texts["current_player_formation_detail_end"].ends_with(";"));
    EXPECT_TRUE(texts["enemy_formation_detail_end"].ends_with(";"));
    EXPECT_GT(numbers["current_player_cp_end"], 0);
    EXPECT_GT(numbers["enemy_cp_end"], 0);
    // Uses contains because [] would insert the key it is looking for.
    EXPECT_FALSE(texts.contains("enemy_player_id")) << "only the arena and the tokens hunter";
    EXPECT_TRUE(LocalSaveSupport::CheckAppearTrigger) << "the trigger offers are looked at again";
}

}  // namespace
}  // namespace Velkar
