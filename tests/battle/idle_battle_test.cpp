// The idle battle on a virtual clock and a seeded generator, with a view that only records.
#include <gtest/gtest.h>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "battle_fixture.h"
#include "engine/log/log.h"
#include "engine/task/frame_rate.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "guild/boss/guild_boss_completion.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/config_find.h"

namespace Velkar {
namespace {

// Records what the core asks of the view; entrance walks finish at once and the rest does nothing.
class RecordingView : public NullViewManager {
public:
    void ChangeBattleState(BattleState state) override { states.push_back(state); }
    void DoAction(const ActionBase& action) override {
        ++actions[static_cast<int>(action.CharacterAction) + 1];
    }
    void RemoveCharacter(const std::vector<std::string>& ids) override { removed += ids.size(); }
    void SpawnCharacter(const std::vector<const CharacterModel*>& models) override {
        spawned += models.size();
    }
    Engine::Task<> TransitionToNextBattle(std::vector<ActionTransitionBattle> t, glm::vec3 base,
                                          bool) override {
        transitions.push_back(t);
        bases.push_back(base);
        if (holdWalk) co_await Engine::WaitUntil([this] { return !holdWalk; });
    }
    Engine::Task<> CancelTransitionBattle(std::vector<ActionTransitionBattle>) override {
        ++cancelledWalks;
        co_return;
    }
    Engine::Task<> ChangeEnvironment(int area) override {
        areas.push_back(area);
        if (holdScenery) co_await Engine::WaitUntil([this] { return !holdScenery; });
    }
    void ShowLobbyCamera() override { lobbyCameras.push_back(areas.size()); }

    int Count(ActionCharacter kind) const { return actions[static_cast<int>(kind) + 1]; }

    std::array<int, 40> actions{};
    size_t removed = 0;
    size_t spawned = 0;
    std::vector<BattleState> states;
    std::vector<std::vector<ActionTransitionBattle>> transitions;
    std::vector<glm::vec3> bases;
    std::vector<int> areas;
    int cancelledWalks = 0;
    // Per switch to the lobby's camera: how many sceneries had been asked for by then.
    std::vector<size_t> lobbyCameras;
    bool holdWalk = false;
    bool holdScenery = false;
};

class IdleBattleTest : public Testing::BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        save = Engine::MakeRef<User>();
        save->formationHeroes = Engine::MakeRef<FormationData>();
        save->inventory = Engine::MakeRef<InventoryData>();
        AddCard("c1", "H1", 1);
        AddCard("c2", "H2", 1);
        save->formationHeroes->mainFormation = {"c1", "", "c2", "gone", ""};
        BattleData::SetSaveSource([this] { return save.TryGet(); });
        AreaManager::Instance().SetCurrentAreaStageSource([this] { return stage; });
        view = std::make_shared<RecordingView>();
        core = Engine::Make<CoreManager>(view);
        core->ReseedRandom(7);
    }
    void TearDown() override {
        core->CancelBattle();
        loop.RunFor(100);
        core->Destroy();
        core.reset();
        AreaManager::Instance().SetCurrentAreaStageSource({});
        BattleDataTest::TearDown();
    }
    void AddCard(const std::string& genId, const std::string& hero, int level) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = hero;
        card->level = level;
        card->star = 1;
        save->inventory->characterCards.Set(genId, card);
    }

    Engine::Loop loop;
    Ref<User> save;
    int stage = 1001;
    std::shared_ptr<RecordingView> view;
    std::shared_ptr<CoreManager> core;
};

TEST_F(IdleBattleTest, WavesAreWonOneAfterAnotherSixtyUnitsApart) {
    core->Init();
    loop.RunUntil([&] { return core->WavesPlayed() >= 3; }, 600000);
    ASSERT_GE(core->WavesPlayed(), 3U);
    EXPECT_TRUE(core->isPlayerWin);
    EXPECT_TRUE(core->InitComplete());
    EXPECT_EQ(view->areas, std::vector<int>{1}) << "the scenery of the next stage's area";
    EXPECT_EQ(save->formationHeroes->mainFormation[3], "")
        << "a retired hero leaves the saved list";

    ASSERT_GE(view->bases.size(), 3U);
    EXPECT_FLOAT_EQ(view->bases[0].z, 60);
    EXPECT_FLOAT_EQ(view->bases[1].z, 120);
    // The players keep their hit points; both enemies die each wave.
    const auto& table = core->GetCurrentCharacters();
    EXPECT_EQ(table.Size(), 4U);
    EXPECT_EQ(table.KeyAt(0), "0");
    EXPECT_EQ(table.KeyAt(1), "2");
    for (const auto& entry : table) {
        EXPECT_TRUE(entry.second->DoAnimBattleEnd().IsDone()) << "the logic's end animation";
    }
    EXPECT_GE(view->Count(ActionCharacter::Die), 6);
    EXPECT_GT(view->Count(ActionCharacter::TakeDamage), 0);
    EXPECT_EQ(core->GetListTeamBuffIdByTeamId(IdTeam::Player), std::vector<std::string>{});
    EXPECT_GT(core->totalPlayerCp, 0);
    EXPECT_THROW(core->GetCombatPowerByTeamId(static_cast<IdTeam>(7)), std::out_of_range);
}

TEST_F(IdleBattleTest, ARequestWhileTheIdleBattleRunsStopsItAndStartsAFreshRun) {
    core->Init();
    loop.RunFor(3000);
    const auto waves = core->WavesPlayed();
    auto request = core->RequestIdleBattle(false, false);
    loop.RunFor(200);
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(core->HasRunningBattle());
    EXPECT_EQ(core->CurrentBattleState(), BattleState::IdleLoop);
    EXPECT_EQ(core->GetCurrentCharacters().KeyAt(0), "0") << "players stay in the table";
    loop.RunUntil([&] { return core->WavesPlayed() > waves + 1; }, 600000);
    EXPECT_GT(core->WavesPlayed(), waves + 1);
}

TEST_F(IdleBattleTest, CancellationDuringTheEntranceWalkCancelsTheWalkAndReports) {
    view->holdWalk = true;
    core->Init();
    loop.RunFor(100);
    ASSERT_EQ(view->transitions.size(), 1U);
    auto stop = core->CancelBattleCompleteTask();
    loop.RunFor(100);
    EXPECT_TRUE(stop.IsDone());
    EXPECT_EQ(view->cancelledWalks, 1);
    EXPECT_EQ(view->Count(ActionCharacter::NormalAttack), 0) << "no character was updated";
    EXPECT_FALSE(core->HasRunningBattle());
}

TEST_F(IdleBattleTest, AnErrorInsideARunStillReportsSoTheNextStartDoesNotHang) {
    stage = 1003;  // no world-map row: the wave shows no enemies
    auto extra = Testing::MakeBattleConfig(
        R"(, "WorldMapConfig": [{"id": 1001, "listFollowerId": "NoSuchHero-1"}])");
    BattleData::SetConfig(extra);
    stage = 1001;
    Engine::CaptureLog log;
    core->Init();
    loop.RunFor(500);
    EXPECT_TRUE(log.Contains("the idle battle stopped"));
    EXPECT_FALSE(core->HasRunningBattle()) << "the failed run reported";
    BattleData::SetConfig(config);
    auto restart = core->RequestIdleBattle(false, true);
    loop.RunFor(200);
    EXPECT_TRUE(restart.IsDone());
    loop.RunUntil([&] { return core->WavesPlayed() >= 1; }, 600000);
    EXPECT_GE(core->WavesPlayed(), 1U);
}

// A restart unloads the battle with its scene while a fight's end may still run, and that end
// asks for the idle battle again (the campaign's result, closed by the teardown): the core that
// went brings no hero back into a view that is gone, and starts no run.
TEST_F(IdleBattleTest, ACoreThatWentWithTheTeardownBringsNoIdleBattleBack) {
    core->Init();
    loop.RunFor(3000);
    ASSERT_TRUE(core->HasRunningBattle());
    core->Destroy();
    loop.RunFor(100);
    const size_t spawned = view->spawned;
    const size_t walks = view->transitions.size();
    const size_t sceneries = view->areas.size();
    auto request = core->RequestIdleBattle(true, true);
    loop.RunFor(2000);
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(core->HasRunningBattle()) << "no run began";
    EXPECT_EQ(view->spawned, spawned) << "no hero was spawned into the view";
    EXPECT_EQ(view->transitions.size(), walks) << "no entrance walk";
    EXPECT_EQ(view->areas.size(), sceneries) << "no scenery was asked for";
}

TEST_F(IdleBattleTest, AnEmptyFormationShowsNoWaveUntilTheNextRequest) {
    save->formationHeroes->mainFormation = {"", "", "", "", ""};
    core->Init();
    loop.RunFor(2000);
    EXPECT_EQ(view->transitions.size(), 0U);
    EXPECT_TRUE(core->GetCurrentCharacters().Empty());
    auto stop = core->CancelBattleCompleteTask();
    loop.RunFor(50);
    EXPECT_TRUE(stop.IsDone());
}

TEST_F(IdleBattleTest, HitsFollowTheDefenceFormulaAndRangedHeroesNeverWalk) {
    CharacterModel dealerModel(*FindRow(config->FollowerCharacterRef, std::string("H1")));
    dealerModel.IdInGame = "0";
    dealerModel.SetLevel(1);
    const auto dealer = core->AddIdleNewCharacter(dealerModel);
    CharacterModel targetModel(*FindRow(config->FollowerCharacterRef, std::string("H3")));
    targetModel.IdInGame = "5";
    targetModel.TeamId = IdTeam::Enemy;
    targetModel.SetLevel(1);
    const auto target = core->AddIdleNewCharacter(targetModel);
    target->InitData({}, false);
    struct Case {
        int damage, defence, expected;
    };
    // The target's defence is 20; the damage is chosen against it.
    const Case cases[] = {{20, 20, 20}, {60, 20, 90}, {10, 20, 7}};
    for (const Case& c : cases) {
        const int hpBefore = target->Stat.CurrentHp();
        EXPECT_EQ(target->OnTakeDamage(*dealer, true, c.damage, 1, false), c.expected);
        EXPECT_EQ(target->Stat.CurrentHp(), hpBefore - c.expected);
    }
    EXPECT_EQ(target->OnTakeDamage(*dealer, true, 100, 2, true), 334) << "167 doubled";
    EXPECT_EQ(dealer->Report.TotalDamageDeal, 20 + 90 + 7 + 334);
    EXPECT_EQ(target->LastAttacker(), dealer);

    // A player hero in the idle battle shows the hit but keeps its hit points.
    dealer->InitData({}, false);
    const int dealerHp = dealer->Stat.CurrentHp();
    dealer->OnTakeDamage(*target, true, 500, 1, false);
    EXPECT_EQ(dealer->Stat.CurrentHp(), dealerHp);
    EXPECT_GT(dealer->Report.TotalDamageTaken, 0);

    // A hit of 0 against a defence of 0 would divide by zero: it deals nothing.
    target->Model.Defence = 0;
    target->ResetData(false);
    target->InitData({}, false);
    EXPECT_EQ(target->OnTakeDamage(*dealer, true, 0, 1, false), 0);
}

// After a battle that asks for no idle return (the arena), a quest's way to the campaign opens
// the home tab, whose idle return waits for its scenery, and at once the stage's lobby. The
// lobby waits until that return has started its run, then stops it: no idle wave lands on the
// lobby's field.
TEST_F(IdleBattleTest, ALobbyPreparedDuringAnIdleReturnWaitsForItAndThenStopsIt) {
    core->Init();
    loop.RunUntil([&] { return core->WavesPlayed() >= 1; }, 600000);
    auto stopped = core->CancelBattleCompleteTask();
    loop.RunFor(3000);
    ASSERT_TRUE(stopped.IsDone());
    core->SetStateBattle(BattleState::Pvp);

    view->holdScenery = true;
    auto idleReturn = core->RequestIdleBattle(true, true);
    loop.RunFor(100);
    auto lobby = core->PrepareForLobby(BattleState::BossLoop, 2);
    loop.RunFor(100);
    EXPECT_EQ(core->CurrentBattleState(), BattleState::Pvp) << "the lobby waits for its turn";
    view->holdScenery = false;
    loop.RunUntil([&] { return lobby.IsDone(); }, 10000);
    ASSERT_TRUE(lobby.IsDone());
    EXPECT_TRUE(idleReturn.IsDone());
    EXPECT_EQ(core->CurrentBattleState(), BattleState::BossLoop);
    EXPECT_FALSE(core->HasRunningBattle()) << "the idle run reported its stop";
    EXPECT_TRUE(core->GetCurrentCharacters().Empty());

    const auto players = ParseListStringToListCharacter({"H1-30-1", "", "H2-30-1"});
    EXPECT_NO_THROW(core->ShowLobbyBattle(players, ParseListStringToListCharacter({"H3-10-1"})));
    const auto waves = core->WavesPlayed();
    loop.RunFor(5000);
    EXPECT_EQ(core->CurrentBattleState(), BattleState::BossLoop);
    EXPECT_EQ(core->WavesPlayed(), waves);
    const auto& table = core->GetCurrentCharacters();
    ASSERT_EQ(table.Size(), 3U);
    EXPECT_EQ(table.KeyAt(0), "0");
    EXPECT_EQ(table.KeyAt(1), "2");
    EXPECT_EQ(table.KeyAt(2), "5");
}

// The lobby's camera takes its place before the lobby's scenery loads, so that the scenery is
// laid out for the lobby's view.
TEST_F(IdleBattleTest, TheLobbyCameraIsSetBeforeItsSceneryLoads) {
    core->Init();
    loop.RunUntil([&] { return core->InitComplete(); }, 10000);
    ASSERT_TRUE(core->InitComplete());
    view->holdScenery = true;
    auto lobby = core->PrepareForLobby(BattleState::BossLoop, 2);
    loop.RunUntil([&] { return view->areas.back() == 2; }, 10000);
    ASSERT_EQ(view->areas, (std::vector<int>{1, 2})) << "the idle battle's, then the lobby's";
    EXPECT_EQ(view->lobbyCameras, std::vector<size_t>{1}) << "before the lobby's scenery";
    EXPECT_FALSE(lobby.IsDone()) << "the scenery is still loading";
    view->holdScenery = false;
    loop.RunUntil([&] { return lobby.IsDone(); }, 10000);
    EXPECT_TRUE(lobby.IsDone());
    EXPECT_EQ(view->lobbyCameras, std::vector<size_t>{1});
}

// A newer or hostile server must not cost the home its battle: a sixth formation slot is left
// out, and a return that fails on bad data still ends its set-up.
TEST_F(IdleBattleTest, ALongFormationKeepsFiveSlotsAndAFailedReturnStillEndsItsSetUp) {
    std::vector<bool> loading;
    core->hooks.setSubLoadingState = [&loading](bool shown) { loading.push_back(shown); };
    AddCard("c9", "NoSuchHero", 1);
    save->formationHeroes->mainFormation = {"c9", "", "", "", ""};
    Engine::CaptureLog log;
    core->Init();
    loop.RunFor(500);
    EXPECT_TRUE(log.Contains("the return to the idle battle failed"));
    EXPECT_TRUE(core->InitComplete()) << "the lobby would wait for ever";
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    auto lobby = core->PrepareForLobby(BattleState::BossLoop, 1);
    loop.RunFor(500);
    EXPECT_TRUE(lobby.IsDone());

    save->formationHeroes->mainFormation = {"c1", "", "c2", "", "", "c1"};
    auto idleReturn = core->RequestIdleBattle(false, true);
    loop.RunUntil([&] { return core->WavesPlayed() >= 1; }, 600000);
    EXPECT_TRUE(idleReturn.IsDone());
    EXPECT_TRUE(log.Contains("player formation slot 5 is beyond the grid's 5"));
    EXPECT_GE(core->WavesPlayed(), 1U);
    const auto players = core->GetListCharacterByTeamId(IdTeam::Player);
    ASSERT_EQ(players.size(), 2U);
    EXPECT_EQ(players[0]->Model.SlotIndex, 0);
    EXPECT_EQ(players[1]->Model.SlotIndex, 2);
}

// The guild boss levels up while its hit points fall below 1, up to the length of the solo
// boss's reward table, whichever boss is fought.
TEST_F(IdleBattleTest, AGuildBossLevelsUpToTheSoloRewardTablesLength) {
    config = Testing::MakeBattleConfig(R"(,
      "GuildSoloBossRewardConfig": [{"bossLevel": 1, "dmg": 100}, {"bossLevel": 2, "dmg": 200}],
      "GuildTeamBossRewardConfig": [{"bossLevel": 1, "dmg": 100}, {"bossLevel": 2, "dmg": 200},
                                    {"bossLevel": 3, "dmg": 300}, {"bossLevel": 4, "dmg": 400}])");
    BattleData::SetConfig(config);
    // The boss's hit points come from the guild's tables, as the guild sets them in the game.
    RegisterGuildBossBattle();
    core->SetStateBattle(BattleState::GuildTeamBoss);
    core->SpawnDungeonBossCharacter("B1");
    const auto boss = core->TryGetCharacterById("8");
    ASSERT_TRUE(boss);
    boss->InitData({}, true);
    boss->Stat.SetCurrentHp(0);
    core->LevelUpBossDungeon("8");
    EXPECT_EQ(boss->Model.Level(), 2);
    EXPECT_EQ(boss->Stat.CurrentHp(), boss->Stat.MaxHp());
    EXPECT_GT(boss->Stat.MaxHp(), 0);
    boss->Stat.SetCurrentHp(0);
    core->LevelUpBossDungeon("8");
    EXPECT_EQ(boss->Model.Level(), 2) << "the solo table has two rows";
    EXPECT_EQ(boss->Stat.CurrentHp(), 0);
}

}  // namespace
}  // namespace Velkar

namespace Velkar {
namespace {

class CoreFrameRateTest : public Testing::BattleDataTest {
protected:
    void TearDown() override {
        Engine::SetTargetFrameRate(Engine::kPlatformFrameRate);
        BattleDataTest::TearDown();
    }
    Engine::Loop loop;
};

// From the core's first frame the loop runs at the gameplay configuration's frame rate, truncated
// to a whole number, unless that is below 1: then the platform's own rate holds.
TEST_F(CoreFrameRateTest, TheCoreSetsTheConfigurationsTargetFrameRate) {
    struct Case {
        float configured;
        int rate;
    };
    for (const Case& c :
         {Case{30, 30}, Case{29.9F, 29}, Case{1, 1}, Case{0.5F, Engine::kPlatformFrameRate},
          Case{0, Engine::kPlatformFrameRate}, Case{-30, Engine::kPlatformFrameRate}}) {
        SCOPED_TRACE(c.configured);
        // A rate an earlier core set goes with the new one's first frame.
        Engine::SetTargetFrameRate(45);
        config->GameplayConfig->targetFrameRate = c.configured;
        const auto core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
        EXPECT_EQ(Engine::TargetFrameRate(), c.rate);
        core->Destroy();
    }
}

}  // namespace
}  // namespace Velkar
