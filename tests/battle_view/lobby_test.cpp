// The pre-battle lobby played by taps and drags: the opening formation, cards, slots, reset,
// the battle and back flows, and the refusals that must leave the lobby usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include <fmt/format.h>
#include <unistd.h>

#include "battle/core/core_manager.h"
#include "battle/grid/battle_grid.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/lobby_internal_data.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/register_screens.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/character_view.h"
#include "battle_view/view/view_manager.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/union/union_manager.h"
#include "maze/relics/relic_views.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "records/battle/battle_end_records.h"
#include "records/battle/skill_manager.h"
#include "records/battle/team_records.h"
#include "records/battle_view/scenery_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/progression_wire.h"
#include "records/heroes/union_config.h"
#include "records/maze/maze_config.h"
#include "records/maze/maze_wire.h"
#include "records/social/social_save.h"
#include "services/battle_model/battle_data.h"
#include "services/maze/maze_run.h"
#include "services/power/bonus_adder.h"
#include "services/roster/sorter.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/started_analytics.h"

namespace Velkar::Testing {
namespace {

class LobbyTest : public ScreenTest {
public:
    LobbyTest() { RegisterBattleScreens(layouts, scenes, nullptr); }

    void SetUp() override {
        ScreenTest::SetUp();
        config = MakeSampleBattleConfig();
        // The scenery of the first area and the shared one of the replayed modes.
        for (const auto& [area, scenery] :
             {std::pair{1, "meadow-0-0"}, std::pair{-6, "arena-1-1"}}) {
            auto row = Engine::MakeRef<EnvironmentConfig>();
            row->area = area;
            row->environmentId = scenery;
            config->EnvironmentConfig.push_back(row);
            config->EnvironmentConfigRef[area] = row;
        }
        BattleData::SetConfig(config);
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->lb = Engine::MakeRef<LbData>();
        save->lb->currentAreaStage = 1008;
        save->inventory = Engine::MakeRef<InventoryData>();
        save->formationHeroes = Engine::MakeRef<FormationData>();
        // g7 is a second copy of LH12.
        const std::vector<std::pair<std::string, std::string>> heroes{
            {"g1", "LH12"}, {"g2", "EH03"}, {"g3", "LB06"}, {"g4", "EM03"},
            {"g5", "CI01"}, {"g6", "CH01"}, {"g7", "LH12"}};
        for (const auto& [genId, id] : heroes) {
            auto card = Engine::MakeRef<InventoryCharacterCard>();
            card->genId = genId;
            card->characterId = id;
            card->star = 6;
            card->level = 30;
            save->inventory->characterCards[genId] = card;
        }
        GameData::SetSave(save);
        // The live battlefield with its camera and a started battle core, as behind the home;
        // its idle battle waits for a team.
        BattleData::SetSkills(SkillManager::Read(R"({"DictActiveSkill": {
            "LH12-A1": {"Id": "LH12-A1", "Cooldown": 8}, "EH03-A1": {"Id": "EH03-A1", "Cooldown": 7},
            "LB06-A1": {"Id": "LB06-A1", "Cooldown": 6}, "EM03-A1": {"Id": "EM03-A1", "Cooldown": 6},
            "CI01-A1": {"Id": "CI01-A1", "Cooldown": 5}, "CH01-A1": {"Id": "CH01-A1", "Cooldown": 5}},
            "DictPassiveSkill": {}, "DictStatus": {}})"));
        world = &BattleWorld::Ensure();
        Finish(world->StartBattle());
        loop.RunUntil([] { return CoreManager::TryInstance()->InitComplete(); }, 5000);
        ASSERT_TRUE(CoreManager::TryInstance()->InitComplete());
        // Stored before "lost" left the roster.
        save->formationHeroes->mainFormation = {"g1", "lost", "g3", "", ""};
        SceneLobbyBattle3D::requestBattle = [this](const LobbyInternalData& data,
                                                   Formation formation) -> Engine::Task<bool> {
            requested.push_back(formation);
            return Engine::FromResult(answer);
        };
        SceneLobbyBattle3D::sendFormation = [this](Formation formation,
                                                   std::optional<std::string> id,
                                                   std::string sub) -> Engine::Task<> {
            sent.push_back(formation);
            return Engine::CompletedTask();
        };
    }
    void TearDown() override {
        scenes.UnloadAll(true);
        SceneLobbyBattle3D::requestBattle = nullptr;
        SceneLobbyBattle3D::sendFormation = nullptr;
        GameData::SetSave({});
        BattleData::Clear();
    }

    SceneLobbyBattle3D& Open() {
        Finish(manager->AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                  std::make_shared<LobbyViewData>(BattleState::BossLoop)));
        // Ready once the teams stand and the panels have slid in.
        loop.RunUntil([] { return Lobby() && Lobby()->IsReady() && Lobby()->ActivingEvent(); },
                      10000);
        Frame(2);
        return *Lobby();
    }
    static SceneLobbyBattle3D* Lobby() {
        auto* screens = SceneManager::TryInstance();
        return screens
                   ? dynamic_cast<SceneLobbyBattle3D*>(screens->Find(SceneLobbyBattle3D::kScene))
                   : nullptr;
    }
    // A tap on the card of a hero in the grid.
    void TapCard(const std::string& genId) {
        Engine::Node* card = Lobby()->CardNode(genId);
        ASSERT_NE(card, nullptr) << genId;
        ASSERT_TRUE(ui.IsReachable(*card)) << genId;
        TapAt(ui.ScreenPointOf(*card->Get<Engine::RectTransform>()));
    }
    // Lifts the hero of one slot a little, then carries it straight to another point.
    void Drag(int from, int to) {
        const glm::vec2 a = Lobby()->SlotOnScreen(from);
        const glm::vec2 b = Lobby()->SlotOnScreen(to);
        ui.PointerDown(a);
        Frame();
        for (const glm::vec2 p : {a + glm::vec2(0, -20), a + glm::vec2(0, -24), b, b}) {
            ui.PointerMove(p);
            Frame();
        }
        ui.PointerUp(b);
        Frame(2);
    }

    // The model standing for player slot `slot` on the battlefield, or null.
    CharacterView* HeroOnGround(int slot) const {
        return world->View().FindCharacterView(std::to_string(slot));
    }

    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
    BattleWorld* world = nullptr;
    bool answer = true;
    std::vector<Formation> requested;
    std::vector<Formation> sent;
    StartedAnalytics analytics{loop};
};

TEST_F(LobbyTest, OpensOnTheStoredFormationWithoutHeroesThePlayerLacks) {
    SceneLobbyBattle3D& lobby = Open();
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g1", "", "g3", "", ""}));
    EXPECT_EQ(lobby.ShownCards().size(), 7U);
    EXPECT_TRUE(lobby.ActivingEvent()) << "input is back once the lobby stands";
    EXPECT_EQ(lobby.CurrentData().titleString, "Stage 1-9");
}

// A guild boss's lobby opens on the team last sent against that kind of boss, as the guild
// record keeps it; before any fight that team is empty, not the campaign's.
TEST_F(LobbyTest, AGuildBossLobbyOpensOnTheTeamTheGuildRecordKeeps) {
    save->guild = Engine::MakeRef<GuildData>();
    save->guild->soloBoss = Engine::MakeRef<DungeonDamageRecord>();
    save->guild->teamBoss = Engine::MakeRef<DungeonDamageRecord>();
    save->guild->teamBoss->formations = {"", "g3", "", "g1", ""};
    struct Case {
        BattleState state;
        Formation expected;
    };
    for (const Case& each : {Case{BattleState::GuildSoloBoss, Formation(5)},
                             Case{BattleState::GuildTeamBoss, {"", "g3", "", "g1", ""}}}) {
        LobbyViewData view(each.state);
        view.bossId = "B1";
        view.IdStage = "B1";
        const LobbyInternalData data(view);
        EXPECT_EQ(data.playerFormation, each.expected) << static_cast<int>(each.state);
    }
}

TEST_F(LobbyTest, AScreenOverTheOpeningLobbyLeavesItToOpenAgainWithNoTapFallingThrough) {
    auto opening = manager->AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                      std::make_shared<LobbyViewData>(BattleState::BossLoop));
    loop.RunUntil([] { return Lobby() != nullptr; }, 2000);
    Frame();
    ASSERT_NE(Lobby(), nullptr);
    ASSERT_FALSE(Lobby()->IsReady());
    EXPECT_TRUE(ui.InputLocked()) << "while the heroes walk in, taps reach nothing beneath";
    // Something opens over the lobby before it stands, and closes again.
    Finish(manager->AsyncView(std::string(SceneBossBattle::kScene), true, nullptr));
    manager->Close(SceneBossBattle::kScene);
    loop.RunUntil([] { return Lobby() && Lobby()->IsReady() && Lobby()->ActivingEvent(); }, 10000);
    Frame(2);
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_TRUE(Lobby()->IsReady());
    EXPECT_TRUE(Lobby()->PanelsHome()) << "the panels slide in after all";
    EXPECT_FALSE(ui.InputLocked());
    Finish(std::move(opening));
}

TEST_F(LobbyTest, CardsPlaceAndRemoveHeroesOneCopyEach) {
    SceneLobbyBattle3D& lobby = Open();
    TapCard("g2");
    EXPECT_EQ(lobby.CurrentFormation()[1], "g2") << "the first empty slot";
    TapCard("g1");
    EXPECT_EQ(lobby.CurrentFormation()[0], "") << "a placed hero's card takes it out";
    TapCard("g7");
    EXPECT_EQ(lobby.CurrentFormation()[0], "g7");
    TapCard("g1");
    EXPECT_EQ(std::count(lobby.CurrentFormation().begin(), lobby.CurrentFormation().end(), "g1"), 0)
        << "a second copy of a placed hero cannot be placed";
    for (const char* id : {"g4", "g5"}) TapCard(id);
    EXPECT_EQ(std::count(lobby.CurrentFormation().begin(), lobby.CurrentFormation().end(), ""), 0)
        << "five heroes placed";
    TapCard("g6");
    EXPECT_EQ(std::count(lobby.CurrentFormation().begin(), lobby.CurrentFormation().end(), "g6"), 0)
        << "no room for a sixth hero";
    Tap("resetFormation");
    EXPECT_FALSE(HasFilledSlot(lobby.CurrentFormation()));
    for (const char* id : {"g1", "g2", "g6"}) TapCard(id);
    EXPECT_EQ(lobby.PlayerBuffIds(), std::vector<std::string>{"SameRace3"}) << "three humans";
}

TEST_F(LobbyTest, DraggingSwapsMovesAndPutsBack) {
    SceneLobbyBattle3D& lobby = Open();
    Drag(0, 2);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "g1", "", ""})) << "a swap";
    Drag(2, 4);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", "g1"})) << "a move";
    Drag(0, 7);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", "g1"}))
        << "dropped on the enemy side: put back";
    EXPECT_EQ(lobby.DraggingIndex(), -1);
    // A tap on a placed hero takes it out; on an empty slot or an enemy nothing happens.
    TapAt(lobby.SlotOnScreen(1));
    TapAt(lobby.SlotOnScreen(6));
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", "g1"}));
    TapAt(lobby.SlotOnScreen(4));
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", ""}));
}

// The heroes stand on the battlefield: a finger on the ground picks a slot through the battle
// camera, a dragged hero follows it above the ground, rings wait on the empty slots and a glow
// marks where the hero would land.
TEST_F(LobbyTest, HeroesOnTheGroundFollowTheFingerOverRingsAndTheTargetGlow) {
    SceneLobbyBattle3D& lobby = Open();
    const BattleGrid& grid = CoreManager::Instance().GetBattleGrid();
    ASSERT_TRUE(HeroOnGround(0) && HeroOnGround(2));
    EXPECT_EQ(HeroOnGround(0)->GetNode()->WorldPosition(),
              grid.GetFormationPosition(IdTeam::Player, 0));
    EXPECT_EQ(HeroOnGround(1), nullptr);
    for (const auto& [slot, shown] :
         {std::pair{0, false}, {1, true}, {2, false}, {3, true}, {4, true}})
        EXPECT_EQ(lobby.EmptySlotShown(slot), shown) << slot;
    EXPECT_FALSE(lobby.AuraShown());

    // The ground under a slot's point on the screen is that slot (enemies as 5 and up).
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(lobby.GetIndexCharacterAtPointer(lobby.SlotOnScreen(index), 2), index) << index;
    glm::vec3 ground;

    // Hold the hero of slot 0 over empty slot 4: it hangs above the ground under the finger,
    // its own ring shows, the glow marks slot 4.
    const glm::vec2 from = lobby.SlotOnScreen(0);
    const glm::vec2 over = lobby.SlotOnScreen(4);
    ui.PointerDown(from);
    Frame();
    for (const glm::vec2 p : {from + glm::vec2(0, -20), from + glm::vec2(0, -24), over}) {
        ui.PointerMove(p);
        Frame();
    }
    ASSERT_TRUE(lobby.TryGetWorldPosition(over, ground));
    const glm::vec3 held = HeroOnGround(0)->GetNode()->WorldPosition();
    EXPECT_NEAR(held.x, ground.x, 1e-3);
    EXPECT_NEAR(held.z, ground.z, 1e-3);
    EXPECT_NEAR(held.y, 0.15F, 1e-3);
    EXPECT_TRUE(lobby.EmptySlotShown(0)) << "the dragged hero's slot waits";
    EXPECT_TRUE(lobby.AuraShown());
    ui.PointerUp(over);
    Frame(2);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"", "", "g3", "", "g1"}));
    ASSERT_TRUE(HeroOnGround(4));
    EXPECT_EQ(HeroOnGround(0), nullptr);
    EXPECT_EQ(HeroOnGround(4)->GetNode()->WorldPosition(),
              grid.GetFormationPosition(IdTeam::Player, 4));
    EXPECT_FALSE(lobby.AuraShown());
    EXPECT_TRUE(lobby.EmptySlotShown(0));
    EXPECT_FALSE(lobby.EmptySlotShown(4));

    // A card puts its hero on the ground in the first empty slot.
    TapCard("g2");
    ASSERT_TRUE(HeroOnGround(0));
    EXPECT_EQ(HeroOnGround(0)->Model().IdInConfig, "EH03");
}

TEST_F(LobbyTest, BattleStoresTheChangedFormationAndOpensTheBattleScreen) {
    SceneLobbyBattle3D& lobby = Open();
    TapCard("g2");
    Tap("btnBattle");
    Frame(10);
    ASSERT_EQ(requested.size(), 1U);
    EXPECT_EQ(requested[0], (Formation{"g1", "g2", "g3", "", ""}));
    EXPECT_EQ(sent.size(), 1U) << "a changed formation goes to the server";
    EXPECT_EQ(save->formationHeroes->mainFormation, requested[0]);
    EXPECT_EQ(manager->CurrentSceneView(), SceneBossBattle::kScene);
    EXPECT_EQ(Lobby()->GetNode()->ActiveInHierarchy(), false) << "the lobby closed";
    (void)lobby;
}

TEST_F(LobbyTest, RefusedStartsLeaveTheLobbyUsable) {
    SceneLobbyBattle3D& lobby = Open();
    answer = false;
    Tap("btnBattle");
    Frame(10);
    EXPECT_EQ(requested.size(), 1U);
    EXPECT_EQ(sent.size(), 1U) << "the hero the player lacks left the stored formation";
    Tap("btnBattle");
    Frame(10);
    EXPECT_EQ(requested.size(), 2U);
    EXPECT_EQ(sent.size(), 1U) << "an unchanged formation is not sent again";
    EXPECT_EQ(manager->CurrentSceneView(), SceneLobbyBattle3D::kScene);
    EXPECT_TRUE(lobby.ActivingEvent());

    Tap("resetFormation");
    Tap("btnBattle");
    Frame(10);
    EXPECT_EQ(requested.size(), 2U) << "an empty team starts nothing";
    EXPECT_TRUE(lobby.ActivingEvent());

    // Back first closes the faction panel, then leaves; an empty team is not stored.
    Tap("btnRace");
    EXPECT_TRUE(Back());
    EXPECT_EQ(manager->CurrentSceneView(), SceneLobbyBattle3D::kScene);
    EXPECT_TRUE(Back());
    Frame(5);
    EXPECT_EQ(manager->CountStack(), 0);
    EXPECT_EQ(save->formationHeroes->mainFormation, (Formation{"g1", "", "g3", "", ""}))
        << "an empty team is not stored";
}

// A campaign battle the server refuses: the idle battle runs again behind the lobby with the
// saved team, not with the lobby's stand-ins, and nothing looks up a character that is gone.
TEST_F(LobbyTest, ARefusedCampaignStartBringsTheIdleBattleBackWithTheSavedTeam) {
    Engine::CaptureLog log(false);
    SceneLobbyBattle3D& lobby = Open();
    TapCard("g2");
    Drag(0, 3);
    answer = false;
    Tap("btnBattle");
    loop.RunFor(3000);
    CoreManager& core = CoreManager::Instance();
    EXPECT_EQ(core.CurrentBattleState(), BattleState::IdleLoop);
    EXPECT_TRUE(lobby.ActivingEvent());
    EXPECT_EQ(manager->CurrentSceneView(), SceneLobbyBattle3D::kScene);
    // Emptied while the idle battle walks behind it, then left: the walk stops cleanly.
    Tap("resetFormation");
    EXPECT_TRUE(Back());
    loop.RunFor(3000);
    EXPECT_FALSE(log.Contains("no entry for key")) << "a lookup of a hero that has gone";
    EXPECT_FALSE(log.Contains("the idle battle stopped"));
    EXPECT_EQ(core.CurrentBattleState(), BattleState::IdleLoop);
    EXPECT_TRUE(core.HasRunningBattle());
}

TEST_F(LobbyTest, APlayerWithoutHeroesSeesWhyAndCanLeave) {
    save->inventory->characterCards.Clear();
    SceneLobbyBattle3D& lobby = Open();
    EXPECT_TRUE(Node("txtEmptyHeroes").ActiveInHierarchy());
    EXPECT_TRUE(lobby.ActivingEvent());
    Tap("btnBattle");
    Frame(5);
    EXPECT_TRUE(requested.empty());
    Tap("btnBack");
    Frame(5);
    EXPECT_EQ(manager->CountStack(), 0);
}

// The hero list takes the order the player chose for hero lists; a mode that fixes one (the hero
// trial sorts by rarity) overrides it. Stars and levels differ so that each order is told apart.
TEST_F(LobbyTest, TheHeroListFollowsTheStoredOrderUnlessTheModeFixesOne) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-lobby-order-{}", ::getpid());
    const Platform::Files files{folder, folder};
    Platform::Preferences preferences{files};
    GameData::SetPreferences(&preferences);
    const auto set = [&](const std::string& genId, int star, int level) {
        save->inventory->characterCards[genId]->star = star;
        save->inventory->characterCards[genId]->level = level;
    };
    set("g1", 7, 10);
    set("g2", 6, 40);
    set("g3", 5, 50);
    std::vector<Ref<CharacterInfo>> heroes;
    for (const char* genId : {"g1", "g2", "g3"}) {
        const auto& card = save->inventory->characterCards[genId];
        auto hero = Engine::MakeRef<CharacterInfo>();
        hero->GenId = card->genId;
        hero->CharacterId = card->characterId;
        hero->Star = card->star;
        hero->Level = card->level;
        heroes.push_back(hero);
    }
    const auto order = [](const std::vector<Ref<CharacterInfo>>& sorted) {
        std::string ids;
        for (const auto& hero : sorted) ids += hero->GenId + " ";
        return ids;
    };
    struct Case {
        SortStyle stored;
        bool overide;
        SortStyle fixed;
        std::string expected;
    };
    for (const Case& c : {Case{SortStyle::Rarity, false, SortStyle::Totem, "g1 g2 g3 "},
                          Case{SortStyle::Totem, false, SortStyle::Rarity, "g3 g2 g1 "},
                          Case{SortStyle::Totem, true, SortStyle::Rarity, "g1 g2 g3 "},
                          Case{SortStyle::Rarity, true, SortStyle::Totem, "g3 g2 g1 "}}) {
        FormationLocalData().SetFormationSorting(static_cast<int>(c.stored));
        EXPECT_EQ(order(SortHeroes(heroes, c.overide, c.fixed)), c.expected)
            << "stored " << int(c.stored) << ", fixed " << c.overide;
    }

    // The campaign lobby shows the stored order: by level first.
    FormationLocalData().SetFormationSorting(static_cast<int>(SortStyle::Totem));
    const std::vector<std::string> shown = Open().ShownCards();
    ASSERT_EQ(shown.size(), 7U);
    EXPECT_EQ(shown.front(), "g3");
    EXPECT_EQ(shown[1], "g2");
    EXPECT_EQ(shown.back(), "g1");
    GameData::SetPreferences(nullptr);
    std::filesystem::remove_all(folder);
}

// A friend or a matched tokens-hunter rival fights with their union combos: the enemy power the
// lobby shows counts them, where a campaign boss team counts no account-wide bonus.
TEST_F(LobbyTest, ARivalsPowerCountsTheUnionCombosTheyBring) {
    // Power counts attack twice; the sample heroes have no stats of their own.
    config->GameplayConfig->atkCPModifier = 2;
    config->FollowerCharacterRef["LB06"]->attackTime = 1;
    auto bonus = Engine::MakeRef<UnionBonus>();
    bonus->id = "B1";
    bonus->detail = ListBonusStat{BonusStat{StatType::Attack, 500}};
    config->UnionBonus.push_back(bonus);
    config->UnionBonusRef["B1"] = bonus;
    auto combo = Engine::MakeRef<UnionCombo>();
    combo->id = "C1";
    combo->bonusId = ListString{"B1"};
    config->UnionCombo.push_back(combo);
    config->UnionComboRef["C1"] = combo;
    BonusSources::Bind(BonusSourceKind::Union, nullptr, [](const TeamDataResponse& team) {
        return std::make_shared<UnionBonusAdder>(team.unionHeroes);
    });
    auto active = Engine::MakeRef<UnionHeroComboResponse>();
    active->comboId = "C1";
    active->activatedHeroes = {1};
    auto rival = Engine::MakeRef<UserHeroDetail>();
    rival->characterId = "LB06";
    rival->level = 30;
    rival->star = 6;

    struct Case {
        BattleState state;
        bool withCombo;
    };
    std::vector<std::string> shown;
    for (const Case& c : {Case{BattleState::Friend, false}, Case{BattleState::Friend, true},
                          Case{BattleState::TokensHunter, true}}) {
        auto view = std::make_shared<LobbyViewData>(c.state);
        view->friendPvpData.attackFormation = {rival, {}, {}, {}, {}};
        view->tokenPvpData.botFormations = {rival, {}, {}, {}, {}};
        if (c.withCombo) {
            view->friendPvpData.enemyUnionHeroes = {active};
            view->tokenPvpData.enemyUnionHeroes = {active};
        }
        Finish(manager->AsyncView(std::string(SceneLobbyBattle3D::kScene), true, view));
        loop.RunUntil([] { return Lobby() && Lobby()->IsReady() && Lobby()->ActivingEvent(); },
                      10000);
        Frame(2);
        shown.push_back(Node("txtEnemyCp").Get<Label>()->Text());
        Tap("btnBack");
        Frame(5);
    }
    BonusSources::Unbind(BonusSourceKind::Union);
    // The combo's 500 attack at two power a point; without it the bare sample hero counts 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1000", "1000"}));
}

// Before a maze fight the run's relics are summed up by rarity, Legendary, Elite and Rare, and
// the power they add together; a rarity the run has none of still shows its row with 0.
TEST_F(LobbyTest, AMazeFightSumsTheRunsRelicsUpByRarity) {
    for (const auto& [id, rarity, cp] :
         {std::tuple{"R_LEG", "Legendary", 0.2F}, std::tuple{"R_ELI", "Elite", 0.08F},
          std::tuple{"R_RARE", "Rare", 0.05F}}) {
        auto row = Engine::MakeRef<MazeRelicConfig>();
        row->id = id;
        row->rarity = rarity;
        row->cpIncrease = cp;
        config->MazeRelicsRef[id] = row;
    }
    auto run = Engine::MakeRef<AcanmazeData>();
    auto hero = Engine::MakeRef<MazeHero>();
    hero->id = "g1";
    hero->followerId = "LH12";
    hero->level = 30;
    hero->star = 6;
    run->heroes = {hero};
    run->formation = {"g1", "", "", "", ""};
    run->relics = {MazeRelic{"R_LEG"}, MazeRelic{"R_RARE"}, MazeRelic{"R_LEG"}};
    MazeRun::Data() = run;

    Finish(manager->AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                              std::make_shared<LobbyViewData>(BattleState::ArcaneMaze)));
    loop.RunUntil([] { return Lobby() && Lobby()->IsReady() && Lobby()->ActivingEvent(); }, 10000);
    Frame(2);
    EXPECT_TRUE(Node("relicTextGroup").ActiveInHierarchy());
    const auto& rows = Node("relicSlotController").Get<RelicRaritySlotController>()->Rows();
    std::vector<std::tuple<std::string, int, float>> shown;
    for (const auto& row : rows)
        if (row->GetNode()->ActiveSelf())
            shown.emplace_back(row->Data().relicRarity, row->Data().amount,
                               row->Data().totalCpIncrease);
    EXPECT_EQ(shown, (std::vector<std::tuple<std::string, int, float>>{
                         {"Legendary", 2, 0.4F}, {"Elite", 0, 0.0F}, {"Rare", 1, 0.05F}}));
    EXPECT_EQ(Node("cpIncreaseText").Get<Label>()->Text(), "+45%");
    MazeRun::Data() = {};
}

// The intro's step in the lobby that asks for the third hero to be placed raises her card alone
// above the overlay: whatever the line held when the lobby opened, a press on that card places
// her and the step moves on, and no other card nor the list's scroll is needed for it.
struct ThirdHeroCase {
    std::string_view name;
    Formation stored;
    // Heroes added to the roster: gen id, hero id, stars.
    std::vector<std::tuple<std::string, std::string, int>> more;
};

void PrintTo(const ThirdHeroCase& c, std::ostream* out) {
    *out << c.name;
}

class LobbyTutorialTest : public LobbyTest, public ::testing::WithParamInterface<ThirdHeroCase> {};

TEST_P(LobbyTutorialTest, TheThirdHerosCardTakesThePressThatPlacesHer) {
    const ThirdHeroCase& c = GetParam();
    for (const auto& [genId, id, star] : c.more) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = id;
        card->star = star;
        card->level = 30;
        save->inventory->characterCards[genId] = card;
    }
    save->formationHeroes->mainFormation = c.stored;
    save->tutorial = Engine::MakeRef<TutorialData>();
    Engine::ReadJson(R"([{"feature":"intro","part":6}])", *save->tutorial);
    layouts.RegisterController<TutorialManager>("TutorialManager");
    TutorialManager::SetScript(TutorialManager::LoadScript(
        ReadWholeFile(SourceFolder() / "assets" / "config" / "local_config.json")));
    auto tutorial = TutorialManager::Create();
    tutorial->InitTutorialStart();
    // The home's two steps of the part have been answered: the lobby resumes the third.
    ASSERT_TRUE(tutorial->QuickCheckTutorial(TutorialManager::BattleAgainWithPapaPart));
    Frame(4);
    ASSERT_TRUE(tutorial->ResumeTutorial(TutorialManager::TapToBattle));
    Frame(4);
    ASSERT_EQ(tutorial->ShownStep()->PartId, TutorialManager::TapToBattle);

    Open();
    loop.RunUntil(
        [&] {
            return tutorial->ShownStep()->PartId == TutorialManager::TapToSelectPapa &&
                   tutorial->RaisedControl();
        },
        5000);
    Frame(2);
    ASSERT_EQ(tutorial->ShownStep()->PartId, TutorialManager::TapToSelectPapa);
    Engine::Node* raised = tutorial->RaisedControl();
    ASSERT_NE(raised, nullptr) << "the step raised no card";
    ASSERT_TRUE(ui.IsReachable(*raised)) << raised->Path() << " cannot be pressed";
    TapAt(ui.ScreenPointOf(*raised->Get<Engine::RectTransform>()));
    Frame(6);
    const Formation& line = Lobby()->CurrentFormation();
    const auto copies = std::count_if(line.begin(), line.end(), [&](const std::string& genId) {
        const auto* card = save->inventory->characterCards.Find(genId);
        return card && *card && (*card)->characterId == "EH03";
    });
    EXPECT_EQ(copies, 1) << "she stands in the line once";
    ASSERT_NE(tutorial->ShownStep(), nullptr);
    EXPECT_EQ(tutorial->ShownStep()->PartId, TutorialManager::CanWaitToSee);
    EXPECT_EQ(tutorial->RaisedControl(), &Node("btnBattle"));
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyTutorialTest,
    ::testing::Values(ThirdHeroCase{"SheIsNotInTheLine", {"g1", "", "g3", "", ""}, {}},
                      // The line was stored with her before a restart in the middle of the part.
                      ThirdHeroCase{"SheStandsInTheLine", {"g1", "g2", "g3", "", ""}, {}},
                      ThirdHeroCase{"TheLineIsFullWithoutHer", {"g1", "g3", "g4", "g5", "g6"}, {}},
                      // The copy that comes first in the list is not the one in the line.
                      ThirdHeroCase{"AnotherCopyOfHerStandsInTheLine",
                                    {"g9", "", "", "", ""},
                                    {{"g9", "EH03", 6}}},
                      // Twelve stronger heroes fill the rows the list shows before her card.
                      ThirdHeroCase{"HerCardSortsBelowTheShownRows",
                                    {"g1", "", "", "", ""},
                                    {{"s01", "LB06", 7},
                                     {"s02", "EM03", 7},
                                     {"s03", "CI01", 7},
                                     {"s04", "CH01", 7},
                                     {"s05", "LB06", 7},
                                     {"s06", "EM03", 7},
                                     {"s07", "CI01", 7},
                                     {"s08", "CH01", 7},
                                     {"s09", "LB06", 7},
                                     {"s10", "EM03", 7},
                                     {"s11", "CI01", 7},
                                     {"s12", "CH01", 7}}}),
    [](const ::testing::TestParamInfo<ThirdHeroCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace Velkar::Testing
