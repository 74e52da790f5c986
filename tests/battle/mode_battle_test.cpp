// Mode battles against the in-process sandbox: the socket, the sandbox's fight, the battle core
// and the completion step, on the virtual clock. The screens are a script that records what the
// battle asks of them.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle/logic/character.h"
#include "battle/modes/battle_completion.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/mode_battles.h"
#include "battle/modes/simulate_requestors.h"
#include "battle/protocol/battle_socket_handler.h"
#include "battle_fixture.h"
#include "battle_view/register_screens.h"
#include "campaign/grand/grand_completion.h"
#include "campaign/tower/tower_completion.h"
#include "campaign/worldmap/stage_completion.h"
#include "core/device/game_services.h"
#include "core/local/local_save_support.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "guild/boss/guild_boss_completion.h"
#include "maze/screen/maze_completion.h"
#include "modes/arena/arena_completion.h"
#include "modes/challenge/challenge_completion.h"
#include "modes/herotrial/hero_trial_completion.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/prizehunt/prizehunt_completion.h"
#include "modes/tokens/tokens_hunter_completion.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_wire.h"
#include "records/net/realtime_records.h"
#include "records/shop/bundle_config.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_info.h"
#include "social/friends/friend_completion.h"
#include "tests/net/net_fixture.h"
#include "tests/net/realtime_fixture.h"
#include "tests/support/started_analytics.h"

namespace Velkar {
namespace {

// The battle's screens as a script: the battle screen is on top once the test "opens" it, the
// result popup answers `answer`, the revive popup `revive`.
class ScriptedScreens : public ModeBattleScreens {
public:
    std::string TopScreen() const override { return battleScreenOpen ? "s_battleBoss" : ""; }
    Engine::Task<int> PopupAnswer(std::string scene, std::shared_ptr<Data> data) override {
        popups.push_back(scene);
        result = std::dynamic_pointer_cast<PopupResultDataBase>(data);
        // What the popup shows while it is open: the characters' totals of the battle.
        playerDamage = 0;
        for (const auto& character :
             result ? result->ListAllCharacter : decltype(result->ListAllCharacter){}) {
            if (character->Model.TeamId == IdTeam::Player)
                playerDamage += character->Report.TotalDamageDeal;
        }
        co_return answer;
    }
    Engine::Task<std::string> ReviveAnswer() override {
        ++reviveOffers;
        co_return revive;
    }
    Engine::Task<> PopupUntilClosed(std::string scene, std::shared_ptr<Data> data) override {
        popups.push_back(scene);
        shown = std::move(data);
        co_return;
    }
    Engine::Task<> ShowErrorBox(int httpCode, int errorCode, std::string message) override {
        errors.push_back(std::to_string(httpCode) + " " + std::to_string(errorCode) + " " +
                         message);
        co_return;
    }
    void Close(std::string scene) override {
        closed.push_back(scene.empty() ? "<top>" : scene);
        if (scene == "s_battleBoss") battleScreenOpen = false;
    }
    bool IsOpen(const std::string&) const override { return true; }
    void SetSubLoadingState(bool on) override { loading.push_back(on); }
    void GoToFeature(std::string featureName) override { navigation.push_back(featureName); }
    Engine::Task<> ChangeToggle(int tab) override {
        navigation.push_back("tab " + std::to_string(tab));
        co_return;
    }
    void OnTapQuest() override { navigation.push_back("quests"); }

    bool battleScreenOpen = false;
    int answer = 0;
    std::string revive = "NONE";
    int reviveOffers = 0;
    std::vector<std::string> popups;
    std::vector<std::string> errors;
    std::vector<std::string> closed;
    std::shared_ptr<PopupResultDataBase> result;
    std::shared_ptr<Data> shown;
    std::int64_t playerDamage = 0;
    std::vector<bool> loading;
    std::vector<std::string> navigation;
};

// Every battle kind's completion, as the features' registrations set them in the game.
void RegisterCompletions() {
    RegisterStageCompletion();
    RegisterTowerCompletion();
    RegisterGrandCompletion();
    RegisterGuildBossBattle();
    RegisterMazeCompletion();
    RegisterFriendCompletion();
    RegisterArenaCompletion();
    RegisterPrizeHuntCompletion();
    RegisterTokensHunterCompletion();
    RegisterHeroTrialCompletion();
    RegisterChallengeCompletion();
}

// The sandbox's configuration: the test heroes, two stages and the battle length.
constexpr std::string_view kSandboxConfig = R"({
  "FollowerCharacter": [
    {"followerId": "H1", "race": "Human", "maxHp": 1000, "attack": 100, "defence": 50,
     "hpGrowth": 70, "attackGrowth": 7, "defenceGrowth": 3.5,
     "speedRun": 4, "distanceAttack": -1, "delayAttack": 1},
    {"followerId": "H2", "race": "Beast", "maxHp": 800, "attack": 120, "defence": 30,
     "hpGrowth": 56, "attackGrowth": 8.4, "defenceGrowth": 2.1,
     "speedRun": 4, "distanceAttack": 4, "delayAttack": 1},
    {"followerId": "H3", "race": "Machine", "maxHp": 500, "attack": 60, "defence": 20,
     "hpGrowth": 500,
     "speedRun": 5, "distanceAttack": -1, "delayAttack": 1}],
  "TowerConfig": [{"id": "human-1", "enemy": "H3-7-2-1;;H2-9-1-1", "reward": "CUR1-100"}],
  "WorldMapConfig": [{"id": 1001, "listFollowerId": "H3-1;H3-1", "bossReward": ""},
                     {"id": 1002, "listFollowerId": "H3-2;;H3-2-2-1.5", "bossReward": "CUR2-20"}],
  "GameplayConfig": [{"battleTime": 90, "atkCPModifier": 1, "hpCPModifier": 0.1,
                      "defCPModifier": 1, "critCPModifier": 1}]})";

class ModeBattleTest : public Testing::RealtimeFixture {
protected:
    ModeBattleTest() {
        content = std::filesystem::temp_directory_path() /
                  ("mode_battle_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(content / "config");
        std::ofstream(content / "config" / "ALL_CONFIG.json") << kSandboxConfig;
        Sandbox::ServerOptions options;
        options.contentFolders = {content, Testing::SandboxContent()};
        options.seed = 11;
        options.log = [this](std::string_view line) { serverLog.emplace_back(line); };
        server = std::make_unique<Sandbox::Server>(options, clock);
        boost::json::object start = server->StartingSave("fresh");
        boost::json::object& inventory = start["inventory"].as_object();
        inventory["heroResponseDtos"] = boost::json::array{
            boost::json::object{{"id", "c1"}, {"followerId", "H1"}, {"level", 30}, {"star", 3}},
            boost::json::object{{"id", "c2"}, {"followerId", "H2"}, {"level", 30}, {"star", 3}}};
        start["formationHeroes"] = boost::json::array{"c1", "", "c2", "", ""};
        start["lb"] = boost::json::object{{"currentAreaStage", 1001}};
        account = &server->GetState().CreateAccount("device-1", start);
        token = server->GetState().Reissue(*account);
        userId = std::stoll(account->id);
        userIdText = account->id;
    }
    ~ModeBattleTest() override { std::filesystem::remove_all(content); }

    void SetUp() override {
        config = Testing::MakeBattleConfig();
        (*config->WorldMapConfigRef.Find(1002))->bossReward = "CUR2-20";
        GameData::SetConfig(config);
        BattleData::SetSkills(Testing::MakeSkillStore());
        save = Engine::MakeRef<User>();
        save->formationHeroes = Engine::MakeRef<FormationData>();
        save->inventory = Engine::MakeRef<InventoryData>();
        save->lb = Engine::MakeRef<LbData>();
        save->lb->currentAreaStage = 1001;
        save->progress = Engine::MakeRef<ProgressData>();
        save->progress->teamReward = Engine::MakeRef<TeamReward>();
        save->progress->currentIdleReward = Engine::MakeRef<IdleReward>();
        GameData::SetSave(save);
        BattleData::SetConfig(config);
        BattleData::SetSaveSource([this] { return save.TryGet(); });
        AreaManager::Instance().RefreshData();
        ModeBattleScreens::Override(&screens);
        RegisterCompletions();
        core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
        ASSERT_EQ(Connect(token), "");
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& record : log.Records()) {
                if (record.level >= Engine::LogLevel::Info) std::cerr << record.message << "\n";
            }
        }
        core->CancelBattle();
        Run(200);
        core->Destroy();
        core.reset();
        ModeBattleScreens::Override(nullptr);
        BattleData::Clear();
        GameData::Clear();
    }

    // Frames on the virtual clock; the sandbox's clock keeps pace with the game's.
    void Run(double ms) {
        RunUntil([] { return false; }, ms);
    }
    template <class Predicate>
    bool RunUntil(Predicate done, double ms) {
        for (double t = 0; t < ms; t += Engine::Loop::kFrameMs) {
            if (done()) return true;
            loop.Step();
            clock.Advance(17);
        }
        return done();
    }
    // Starts a battle as the lobby does: the battle screen opens when the request says yes.
    bool Start(Engine::Task<bool> request) {
        EXPECT_TRUE(RunUntil([&] { return request.IsDone(); }, 10'000));
        const bool started = request.IsDone() && request.Result();
        screens.battleScreenOpen = started;
        return started;
    }

    std::filesystem::path content;
    Sandbox::Account* account = nullptr;
    std::shared_ptr<ConfigAll> config;
    Ref<User> save;
    ScriptedScreens screens;
    std::shared_ptr<CoreManager> core;
};

TEST_F(ModeBattleTest, CampaignStageIsFoughtToItsEndAndAdvancesTheSave) {
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    EXPECT_FALSE(core->InBattle()) << "the campaign request does not raise the transit flag";
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    const auto& table = core->GetCurrentCharacters();
    ASSERT_EQ(table.Size(), 4U);
    EXPECT_TRUE(table.Contains("0") && table.Contains("2") && table.Contains("5") &&
                table.Contains("7"))
        << "slots 1 and 3 of each side; the empty ones stay empty";
    for (const auto& entry : table) EXPECT_GT(entry.second->CurrentCooldown(), 0) << entry.first;
    EXPECT_GT(core->totalPlayerCp, core->totalEnemyCp);

    ASSERT_TRUE(RunUntil([&] { return !screens.popups.empty(); }, 120'000));
    EXPECT_EQ(screens.popups.front(), "s_resultBattleBoss");
    const auto result = std::dynamic_pointer_cast<PopupResultData>(screens.result);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsPlayerWin);
    EXPECT_EQ(result->Title, "STRING_STAGE 1-2");
    EXPECT_FLOAT_EQ(*result->DictReward.Find("CUR2"), 20);
    EXPECT_EQ(result->ListAllCharacter.size(), 4U);
    EXPECT_GT(screens.playerDamage, 0) << "the server's reports reach the characters";
    EXPECT_FALSE(result->HaveNextStage) << "1002 is the map's last stage";
    EXPECT_EQ(save->lb->currentAreaStage, 1002);
    EXPECT_EQ(account->save["lb"].as_object()["currentAreaStage"].as_int64(), 1002);
    EXPECT_TRUE(screens.errors.empty());

    // Answer 0: back to the idle battle.
    ASSERT_TRUE(
        RunUntil([&] { return core->CurrentBattleState() == BattleState::IdleLoop; }, 10'000));
    EXPECT_TRUE(std::find(screens.closed.begin(), screens.closed.end(), "<top>") !=
                screens.closed.end());
    const auto frames = SentFrames();
    for (const char* destination :
         {"MESSAGE initbattle", "MESSAGE timescale", "MESSAGE startbattle"}) {
        EXPECT_TRUE(std::find(frames.begin(), frames.end(), destination) != frames.end())
            << destination;
    }
    EXPECT_FALSE(server->GetState().FindById(userIdText)->save.empty());
}

// The skills the heroes cast in a won fight count once for the ultimate-hero quests, with the
// number the server counted.
TEST_F(ModeBattleTest, AWonStageCountsTheSkillsTheHeroesCast) {
    Testing::RecordingUi ui;
    Platform::MemoryKeyring keyring;
    auto service = ServerManager::Create({.keyring = &keyring, .ui = &ui});
    service->SaveData = save;
    // Heroes at level 1 against the stage's sturdy two: the fight lasts until their skills are
    // ready.
    for (auto& hero : account->save["inventory"].as_object()["heroResponseDtos"].as_array()) {
        hero.as_object()["level"] = 1;
        hero.as_object()["star"] = 1;
    }
    std::vector<int> ultimates;
    const auto counted = service->OnQuestActivity.Connect([&](const std::string& type, int amount) {
        if (type == "UltimateHero") ultimates.push_back(amount);
    });
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    // The first hero asks for its skill every second; the server casts it whenever it is ready.
    for (int second = 0; second < 120 && screens.popups.empty(); ++second) {
        core->RequestPlaySkill("0");
        Run(1000);
    }
    ASSERT_FALSE(screens.popups.empty());
    const auto result = std::dynamic_pointer_cast<PopupResultData>(screens.result);
    ASSERT_TRUE(result && result->IsPlayerWin);
    ASSERT_EQ(ultimates.size(), 1U) << "counted once, at the end";
    EXPECT_GT(ultimates[0], 0);
    service->Destroy();
}

// A tower floor is fought against the team its configuration names, the one the lobby showed.
TEST_F(ModeBattleTest, ATowerFloorFightsItsConfiguredTeam) {
    ASSERT_TRUE(Start(RequestTowerBattle(TowerType::Human)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    const auto& table = core->GetCurrentCharacters();
    ASSERT_TRUE(table.Contains("5") && table.Contains("7")) << "the floor's slots 1 and 3";
    EXPECT_FALSE(table.Contains("6"));
    EXPECT_EQ(table.At("5")->Model.IdInConfig, "H3");
    EXPECT_EQ(table.At("5")->Model.Level(), 7);
    EXPECT_EQ(table.At("7")->Model.IdInConfig, "H2");
    EXPECT_EQ(table.At("7")->Model.Level(), 9);
}

TEST_F(ModeBattleTest, RefusedTowerLowersTheTransitFlagAndShowsTheServersError) {
    // No formation on the sandbox's side: it refuses the start.
    account->save["formationHeroes"] = boost::json::array{"", "", "", "", ""};
    const bool started = Start(RequestTowerBattle(TowerType::Human));
    EXPECT_FALSE(started);
    EXPECT_FALSE(core->isTransiting);
    EXPECT_FALSE(core->InBattle());
    ASSERT_EQ(screens.errors.size(), 1U);
    EXPECT_EQ(screens.errors[0], "400 400 STRING_FORMATION_EMPTY");
}

// The lobby's campaign start refused: the idle battle comes back behind the lobby with the saved
// team, and nothing asks for a character the lobby's editing replaced.
TEST_F(ModeBattleTest, ARefusedCampaignStartFromTheLobbyResumesTheIdleBattle) {
    for (const auto& [genId, hero] : {std::pair{"c1", "H1"}, std::pair{"c2", "H2"}}) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = hero;
        card->level = 30;
        card->star = 1;
        save->inventory->characterCards.Set(genId, card);
    }
    save->formationHeroes->mainFormation = {"c1", "", "c2", "", ""};
    core->Init();
    ASSERT_TRUE(RunUntil([&] { return core->InitComplete(); }, 5000));
    auto prepare = core->PrepareForLobby(BattleState::BossLoop, 1);
    ASSERT_TRUE(RunUntil([&] { return prepare.IsDone(); }, 5000));
    const CharacterInfoList players = ParseListStringToListCharacter({"H1-30-1", "", "H2-30-1"});
    core->ShowLobbyBattle(players, ParseListStringToListCharacter({"H2-10-1"}));
    // The player drags the hero of slot 0 onto empty slot 3 before pressing battle.
    ASSERT_TRUE(core->SwapLobbyCharacter(0, 3));
    account->save["formationHeroes"] = boost::json::array{"", "", "", "", ""};
    EXPECT_FALSE(Start(RequestBossBattleAsync(false)));
    log.Clear();
    auto idle = core->RequestIdleBattle(false, false);
    Run(3000);
    EXPECT_TRUE(idle.IsDone());
    EXPECT_FALSE(log.Contains("no entry for key")) << "a lookup of a character that is gone";
    EXPECT_EQ(core->CurrentBattleState(), BattleState::IdleLoop);
    EXPECT_TRUE(core->HasRunningBattle());
}

TEST_F(ModeBattleTest, ALostConnectionEndsTheStartWait) {
    swallowClientTexts = true;  // the server never answers
    auto request = RequestDungeonBattle("B1", BattleState::GuildSoloBoss);
    Run(1000);
    ASSERT_FALSE(request.IsDone()) << "waiting for the server's answer";
    RocketServer::DisposeInstance();
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }, 5000));
    EXPECT_FALSE(request.Result());
    EXPECT_FALSE(core->isTransiting);
    ASSERT_EQ(screens.errors.size(), 1U);
    EXPECT_NE(screens.errors[0].find("4000001"), std::string::npos) << screens.errors[0];
}

TEST_F(ModeBattleTest, QuittingAbortsTheBattleWithoutACompletion) {
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    Run(2000);
    core->ResetSocket(true);
    core->CancelBattle();
    ASSERT_TRUE(RunUntil([&] { return core->IsCancelBattleComplete(); }, 10'000));
    Run(3000);
    EXPECT_TRUE(screens.popups.empty());
    const auto frames = SentFrames();
    EXPECT_TRUE(std::find(frames.begin(), frames.end(), "MESSAGE quitbattle") != frames.end());
    EXPECT_EQ(save->lb->currentAreaStage, 1001) << "an aborted battle changes nothing";
}

TEST_F(ModeBattleTest, ArenaReplayPlaysByElapsedTimeAndAppliesTheEnd) {
    UserPvpData rival;
    rival.userId = "77";
    rival.nickName = "Rival";
    save->pvp = Engine::MakeRef<ArenaData>();
    account->save["pvp"] = boost::json::object{{"freeTicket", 2}, {"arenaElo", 100}};
    ASSERT_TRUE(
        Start(RequestSimulateBattle(std::make_shared<ArenaSimulateRequestor>(rival, false))));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    EXPECT_EQ(core->CurrentBattleState(), BattleState::Pvp);
    ASSERT_TRUE(RunUntil([&] { return !screens.popups.empty(); }, 200'000));
    const auto result = std::dynamic_pointer_cast<PopupResultPvpData>(screens.result);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->EnemyPvpData.userId, "77");
    EXPECT_EQ(result->AtkEloChange, result->IsPlayerWin ? 15 : -10);
    EXPECT_EQ(save->pvp->arenaElo, result->IsPlayerWin ? 115 : 90);
    EXPECT_EQ(save->pvp->freeTicket, 1) << "the free ticket paid for the battle";
}

// The server waits for the player's revive decision: the battle slows to normal speed, the offer
// opens 1000 ms later, a revive by an ad walks the heroes back for 1600 ms before the answer
// goes, then the battle's speed comes back; nobody moves while the offer is open.
TEST_F(ModeBattleTest, TheReviveOfferWaitsItsTimesAndHoldsTheBattle) {
    // Each event of the bus with the game time and a hero's skill count when it came.
    struct Seen {
        std::string what;
        double atMs;
        float cooldown;
    };
    struct Listener : IGameBattleRegister {
        std::function<Seen(std::string)> note;
        std::vector<Seen> seen;
        void OnEvent(const GameBattleEventBase& event) override {
            if (const auto* speed = dynamic_cast<const ChangeTimeScaleEvent*>(&event)) {
                seen.push_back(note(fmt::format("speed {}", speed->valueScale)));
            } else if (const auto* revive = dynamic_cast<const WaitToReviveEvent*>(&event)) {
                seen.push_back(note(revive->isWaiting ? "waiting" : "done waiting"));
            }
        }
    } listener;
    screens.revive = "AD";
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    Run(500);
    const auto hero = core->TryGetCharacterById("0");
    ASSERT_TRUE(hero);
    listener.note = [&](std::string what) {
        return Seen{std::move(what), loop.Time().GameTimeMs(), hero->CurrentCooldown()};
    };
    auto& bus = core->GetGameBattleObsever();
    bus.RegisterEvent<ChangeTimeScaleEvent>(&listener);
    bus.RegisterEvent<WaitToReviveEvent>(&listener);
    // From here the server's clock stands still: only the client's frames run.
    const auto step = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame) loop.Step();
        return done();
    };
    ASSERT_EQ(server->Push(userIdText, "Battle", R"({"type": "WaitingToRevive", "data": "{}"})"),
              1);
    ASSERT_TRUE(step([&] { return screens.reviveOffers == 1; }));
    const double offered = loop.Time().GameTimeMs();
    ASSERT_TRUE(step([&] { return listener.seen.size() >= 4; }));
    listener.seen.resize(4);
    std::vector<std::string> order;
    for (const Seen& each : listener.seen) order.push_back(each.what);
    EXPECT_EQ(order, (std::vector<std::string>{"waiting", "speed 1", "speed 1.5", "done waiting"}));
    EXPECT_NEAR(offered - listener.seen[0].atMs, 1000, 40);
    EXPECT_NEAR(listener.seen[3].atMs - offered, 1600, 40);
    EXPECT_EQ(listener.seen[3].cooldown, listener.seen[0].cooldown)
        << "no character moved while the offer was open";
    EXPECT_FALSE(core->isWaitingForRevive);
    loop.Step();
    loop.Step();
    const auto frames = SentFrames();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "MESSAGE revive-battle"), 1);
    EXPECT_NE(hero->CurrentCooldown(), listener.seen[3].cooldown) << "the battle goes on";
    bus.UnRegisterEvent<ChangeTimeScaleEvent>(&listener);
    bus.UnRegisterEvent<WaitToReviveEvent>(&listener);
}

// A formation change that begins while a stage request waits for its turn goes first: each
// waits for the other no longer, and the stage is fought with the team the change placed.
TEST_F(ModeBattleTest, AStageRequestLetsAFormationChangeThatWaitsGoFirst) {
    ASSERT_TRUE(core->TakeStartTurn().IsDone());
    auto holder = std::make_unique<BattleStartTurn>(*core);
    auto request = RequestBossBattleAsync(false);
    loop.Step();
    auto change = core->RequestChangeFormationPlayer();
    loop.Step();
    ASSERT_TRUE(core->IsChangingFormation());
    holder.reset();
    ASSERT_TRUE(RunUntil([&] { return change.IsDone(); }, 10'000)) << "the change has its turn";
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }, 10'000)) << "then the request";
    EXPECT_TRUE(request.Result());
    screens.battleScreenOpen = true;
    EXPECT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
}

// The start of a streamed battle brings both sides' buffs, their bonuses with them: what the
// idle battle's last wave earned is gone.
TEST_F(ModeBattleTest, AStreamedStartReplacesBothSidesBuffsAndBonuses) {
    for (TeamBuffManager* side : {&core->PlayerTeamBuffManager, &core->EnemyTeamBuffManager})
        *side = TeamBuffManager::FromServer({"TB_IDLE"}, {{StatType::Attack, 0.5F}});
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    for (const TeamBuffManager* side :
         {&core->PlayerTeamBuffManager, &core->EnemyTeamBuffManager}) {
        EXPECT_TRUE(side->ListBuffId().empty());
        EXPECT_TRUE(side->ListBonusStat.empty()) << "no bonus of the idle wave is left";
    }
}

// A fought stage's configured reward counts as earned whatever the outcome, before the answer's
// error is looked at.
TEST_F(ModeBattleTest, AStagesRewardIsReportedWonOrLost) {
    const Testing::StartedAnalytics analytics(loop);
    struct Case {
        const char* name;
        bool won;
        std::string error;
    };
    for (const Case& each : {Case{"won", true, ""}, Case{"lost", false, ""},
                             Case{"won, with an error", true, "STRING_BUSY"}}) {
        SCOPED_TRACE(each.name);
        const std::size_t before = analytics.service.Events().size();
        screens.battleScreenOpen = true;
        auto server = Make<BattleSocketHandler>(RocketServer::Instance());
        server->SetCore(core);
        core->SetSocketHandler(server);
        core->isPlayerWin = each.won;
        ReceiveEndBattle end;
        Engine::ReadJson(R"({"endBossBattleResponse": {"currentAreaStage": )" +
                             std::string(each.won ? "1002" : "1001") +
                             R"(, "errorCode": 409, "errorMessage": ")" + each.error + R"("}})",
                         end);
        server->endData = end;
        auto completion = CompleteBattleBoss(Make<BattleCompletion>(core), server);
        ASSERT_TRUE(RunUntil([&] { return completion.IsDone(); }, 10'000));
        std::vector<std::string> earned;
        const auto& events = analytics.service.Events();
        for (std::size_t i = before; i < events.size(); ++i) {
            const auto& event = events[i];
            if (event.name != "earn_virtual_currency") continue;
            earned.push_back(std::get<std::string>(event.parameters[0].second) + " " +
                             std::to_string(std::get<std::int64_t>(event.parameters[1].second)) +
                             " " + std::get<std::string>(event.parameters[3].second));
        }
        EXPECT_EQ(earned, std::vector<std::string>{"CUR2 20 f_battle_boss"});
        save->lb->currentAreaStage = 1001;
        AreaManager::Instance().RefreshData();
    }
}

// The game is torn down while a replay is being set up (a restart unloads the battle with its
// scene): the request stops there, and nothing of the battle goes on into the core and view
// that are gone.
TEST_F(ModeBattleTest, AReplayWhoseCoreWentWithTheTeardownGoesNoFurther) {
    UserPvpData rival;
    rival.userId = "77";
    rival.nickName = "Rival";
    save->pvp = Engine::MakeRef<ArenaData>();
    account->save["pvp"] = boost::json::object{{"freeTicket", 2}, {"arenaElo", 100}};
    auto request = RequestSimulateBattle(std::make_shared<ArenaSimulateRequestor>(rival, false));
    // The versus intro lasts four seconds; the teardown comes during it.
    Run(1500);
    ASSERT_FALSE(request.IsDone());
    ASSERT_TRUE(core->isTransiting) << "the replay is being set up";
    core->Destroy();
    screens.battleScreenOpen = true;
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }, 10'000));
    EXPECT_TRUE(request.IsCanceled());
    EXPECT_FALSE(core->HasRunningBattle()) << "no run began";
    EXPECT_TRUE(core->GetCurrentCharacters().Empty());
    Run(2000);
    EXPECT_TRUE(screens.errors.empty());
}

// A replay handed over whole (the prize hunt's way): actions apply on the first frame whose
// elapsed time has passed theirs, and the replay ends with the last one.
TEST_F(ModeBattleTest, PrizeHuntReplayRunsItsOwnQueue) {
    Simulation::BattleData battle;
    Engine::ReadJson(R"({
      "initData": {"playerData": {"formation": "H1-10-1;;;;", "combatPower": 900},
                   "enemyData": {"formation": "H3-1-1;;;;", "combatPower": 100},
                   "cooldownSkill": {"0": 4, "5": 3}, "currentHp": {"0": 1000}, "maxHp": {"0": 1000}},
      "heroActions": {"actionTimes": [
        {"time": 900, "action": {"CharacterActionId": "5", "CharacterAction": "Die"}},
        {"time": 100, "action": {"CharacterActionId": "0", "CharacterAction": "UpdateCooldownSkill",
                                 "Cooldown": 2.5}}]},
      "endData": {"playerWin": true}})",
                     battle);
    UserPrizeHuntData rival;
    rival.nickName = "Hunter";
    ASSERT_TRUE(Start(RequestPrizeHuntBattle(rival, battle)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    const double started = loop.Time().GameTimeMs();
    const auto hero = core->TryGetCharacterById("0");
    const auto enemy = core->TryGetCharacterById("5");
    ASSERT_TRUE(hero && enemy);
    EXPECT_NEAR(hero->CurrentCooldown(), 4, 0.1) << "the replay's starting cooldown";
    Run(200);
    EXPECT_FALSE(enemy->IsDied());
    ASSERT_TRUE(RunUntil([&] { return enemy->IsDied(); }, 2000));
    EXPECT_GT(loop.Time().GameTimeMs() - started, 900) << "not before its time";
    // The replay ends on the frame that applied its last action.
    loop.Step();
    EXPECT_FALSE(core->IsMatching());
    EXPECT_TRUE(core->isPlayerWin);
    // The core's formations keep both teams of the battle.
    ASSERT_FALSE(core->CurrentPlayerFormation().empty());
    ASSERT_TRUE(core->CurrentPlayerFormation()[0]);
    EXPECT_EQ(core->CurrentPlayerFormation()[0]->CharacterId, "H1");
    EXPECT_EQ(core->CurrentPlayerFormation()[0]->Level, 10);
    ASSERT_FALSE(core->CurrentEnemyFormation().empty());
    ASSERT_TRUE(core->CurrentEnemyFormation()[0]);
    EXPECT_EQ(core->CurrentEnemyFormation()[0]->CharacterId, "H3");
    // The end comes with its own message, here well after the replay: the result waits for it.
    Run(3000);
    EXPECT_TRUE(screens.popups.empty()) << "no result before the end message";
    EXPECT_TRUE(screens.errors.empty()) << screens.errors.front();
    const std::string end =
        R"({"status": 0, "error": "", "endData": {"playerWin": true, "endPzBattleResponse": )"
        R"({"status": 0, "error": "", "playerWin": true, "itemBetId": "VELK",)"
        R"( "playerBetModify": 50, "enemyBetModify": -50, "enemyNickName": "Hunter",)"
        R"( "playerEarned": 90, "feeNumber": 10, "feePercent": 10}}})";
    ASSERT_EQ(server->Push(userIdText, "Battle",
                           boost::json::serialize(
                               boost::json::object{{"type", "EndSimulate"}, {"data", end}})),
              1);
    ASSERT_TRUE(RunUntil([&] { return !screens.popups.empty(); }, 5000));
    EXPECT_TRUE(screens.errors.empty()) << screens.errors.front();
    const auto result = std::dynamic_pointer_cast<PopupResultPzData>(screens.result);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsPlayerWin);
    EXPECT_EQ(result->BetChange.itemId, "VELK");
    EXPECT_EQ(result->totalEarned, 90);
    EXPECT_EQ(result->feeValue, 10);
}

// A stage battle counts as running only once its fight begins (the tower and the bosses from
// their request on): a line lost while its heroes step in reconnects, the server drops the
// fight with the socket, and the battle ends as one whose end never came.
TEST_F(ModeBattleTest, AStageWhoseLineDroppedBeforeItsFightEndsWithTheMissingEndsBox) {
    RocketServer::SetServices([this] {
        auto services = RocketServer::Services();
        services.inBattle = [this] { return core && core->InBattle(); };
        return services;
    }());
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    // The line drops while the battle screen is still opening.
    screens.battleScreenOpen = false;
    ASSERT_FALSE(core->InBattle());
    ASSERT_EQ(server->DropSockets({}), 1);
    ASSERT_TRUE(RunUntil([&] { return client->CurrentState() == TypeProgress::RECONNECT; }, 1000));
    screens.battleScreenOpen = true;
    ASSERT_TRUE(RunUntil([&] { return !screens.errors.empty(); }, 30'000));
    EXPECT_EQ(screens.errors, std::vector<std::string>{"401 401000 Something when wrong"});
    EXPECT_TRUE(screens.popups.empty()) << "no result";
    EXPECT_FALSE(screens.battleScreenOpen);
    EXPECT_FALSE(core->InBattle());
    EXPECT_TRUE(ui.boxes.empty()) << "no restart for a battle that had not begun";
    EXPECT_EQ(save->lb->currentAreaStage, 1001);
    EXPECT_TRUE(RunUntil([&] { return client->CurrentState() == TypeProgress::READY; }, 10'000));
}

// With the game's hooks bound, a streamed battle gives each player hero the automatic skill
// stored for its slot, a tap is stored on the device, the menu's loading state shows while the
// battle starts, and the battle camera leaves the lobby's still view for the field.
TEST_F(ModeBattleTest, TheGamesHooksCarryTheSlotsAutomaticSkillsAndTheLoadingState) {
    const auto folder = content / "device";
    std::filesystem::create_directories(folder);
    Platform::Files files{folder, folder};
    GameServices::Init(files);
    struct Settings {
        ~Settings() { GameServices::Shutdown(); }
    } settings;
    GameServices::Profile().ListSlotAutoSkill.assign({1, 1, 0, 1, 1});
    BindBattleScreenHooks(*core);
    int normalCamera = 0;
    screens.normalBattleCamera = [&normalCamera] { ++normalCamera; };

    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    EXPECT_TRUE(core->TryGetCharacterById("0")->IsAutoPlaySkill());
    EXPECT_FALSE(core->TryGetCharacterById("2")->IsAutoPlaySkill());
    EXPECT_TRUE(core->TryGetCharacterById("5")->IsAutoPlaySkill()) << "enemies always cast";
    EXPECT_EQ(screens.loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(normalCamera, 2) << "before the teams are placed and once they stand";

    EXPECT_TRUE(core->RequestAutoPlaySkill("2"));
    EXPECT_TRUE(core->TryGetCharacterById("2")->IsAutoPlaySkill());
    GameServices::LoadData();
    EXPECT_EQ(GameServices::Profile().ListSlotAutoSkill[2], 1) << "written to the device";
}

// Losing focus pauses a streamed battle and tells the server at once; regaining it resumes the
// battle (no pause popup here); quitting the game leaves the matched battle. The idle battle is
// never paused by focus.
TEST_F(ModeBattleTest, FocusPausesAStreamedBattleAndQuittingLeavesIt) {
    loop.SetFocused(false);
    EXPECT_FLOAT_EQ(loop.Time().TimeScale(), 1) << "no battle to pause";
    loop.SetFocused(true);
    ASSERT_TRUE(Start(RequestBossBattleAsync(false)));
    ASSERT_TRUE(RunUntil([&] { return core->IsMatching(); }, 10'000));
    const auto count = [this](const std::string& destination) {
        const auto frames = SentFrames();
        return std::count(frames.begin(), frames.end(), destination);
    };
    loop.SetFocused(false);
    EXPECT_FLOAT_EQ(loop.Time().TimeScale(), 0);
    Run(100);
    EXPECT_EQ(count("MESSAGE pausestatus"), 1);
    loop.SetFocused(true);
    EXPECT_FLOAT_EQ(loop.Time().TimeScale(), 1.5F);
    Run(100);
    EXPECT_EQ(count("MESSAGE pausestatus"), 2);
    EXPECT_EQ(count("MESSAGE quitbattle"), 0);
    loop.Quit();
    Run(100);
    EXPECT_EQ(count("MESSAGE quitbattle"), 1);
}

// The quit message belongs to a matched battle only: leaving before the battle's loop runs sends
// none.
TEST_F(ModeBattleTest, LeavingBeforeTheBattleIsMatchedSendsNoQuit) {
    auto request = RequestBossBattleAsync(false);
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }, 10'000));
    ASSERT_TRUE(request.Result());
    EXPECT_FALSE(core->IsMatching()) << "the battle screen never opened";
    core->ResetSocket(true);
    Run(200);
    const auto frames = SentFrames();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "MESSAGE quitbattle"), 0);
}

// A campaign battle asks the server for piggy-bank points only while the bank shows (its counter
// is above 0) and has room; outside a log-in the feature flags leave the bank on.
TEST_F(ModeBattleTest, TheInitMessageAsksForPiggyBankPointsOnlyForAShownBankWithRoom) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("drumvale-piggy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::Files files{folder, folder};
    Platform::Preferences preferences{files};
    GameData::SetPreferences(&preferences);
    // Whatever way the test leaves, no later test reads these preferences.
    const struct Restore {
        std::filesystem::path folder;
        ~Restore() {
            GameData::SetPreferences(nullptr);
            std::filesystem::remove_all(folder);
        }
    } restore{folder};
    config->PiggyBankConfig = Engine::MakeRef<PiggyBankConfig>();
    config->PiggyBankConfig->maxAmount = 100;
    struct Case {
        const char* what;
        int shown;
        int points;
        bool expected;
    };
    const Case cases[] = {
        {"never shown", 0, 0, false},
        {"shown with room", 1, 99, true},
        {"shown and full", 1, 100, false},
    };
    for (const Case& c : cases) {
        LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", c.shown);
        save->progress->piggyBank = c.points;
        sent.clear();
        auto request = RequestBossBattleAsync(false);
        ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }, 10'000)) << c.what;
        std::optional<bool> asked;
        for (const auto& text : sent) {
            const auto frame = StompSerializer::Read(text);
            if (!frame || !frame->Header("destination").ends_with("initbattle")) continue;
            const auto body = Engine::ParseJson(frame->body);
            asked = body.Root()["piggyBankUnlock"].AsBool();
        }
        ASSERT_TRUE(asked.has_value()) << c.what;
        EXPECT_EQ(*asked, c.expected) << c.what;
        core->ResetSocket(true);
        Run(200);
    }
}

// A guild boss battle's damage is what the boss bar counted, not the sum of the heroes'
// reports: the boss record keeps the best damage and stores this battle's as the last.
TEST_F(ModeBattleTest, AGuildBossBattlesDamageIsTheBossBarsCount) {
    config = Testing::MakeBattleConfig(R"(,
      "GuildSoloBossRewardConfig": [{"bossLevel": 1, "dmg": 3000}, {"bossLevel": 2, "dmg": 20000}],
      "GuildBossChestConfig": [{"bossLevel": 1, "chestId": "c1"}, {"bossLevel": 2, "chestId": "c2"}])");
    BattleData::SetConfig(config);
    save->guild = Engine::MakeRef<GuildData>();
    core->SetStateBattle(BattleState::GuildSoloBoss);
    core->SpawnDungeonBossCharacter("B1");
    GuildBossBattleHandler::PrepareBattle(BattleState::GuildSoloBoss);
    GuildBossBattleHandler::AddDamageTaken(5000);
    ASSERT_EQ(GuildBossBattleHandler::CurHealth(), 5000);

    auto server = Make<BattleSocketHandler>(RocketServer::Instance());
    server->SetCore(core);
    ReceiveEndBattle end;
    Engine::ReadJson(R"({"endShadowBattleResponse": {"currentTicket": 2,
        "damageRecords": [{"bossId": "B1", "damage": 8000, "lastDamage": 8000}],
        "moreResponse": {"reports": {"8": {"TotalDamageDeal": 1234}}}}})",
                     end);
    server->endData = end;
    auto completion = CompleteBattleShadow(Make<BattleCompletion>(core), server);
    ASSERT_TRUE(RunUntil([&] { return completion.IsDone(); }, 5000));
    ASSERT_TRUE(save->guild->soloBoss);
    EXPECT_EQ(save->guild->soloBoss->lastDamage, 5000);
    EXPECT_EQ(save->guild->soloBoss->damage, 8000) << "the best damage stays";
    const auto popup = std::dynamic_pointer_cast<PopupResultGuildBossData>(screens.shown);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->damageDealt, 5000);
}

// Where a result's answer leads: 2 to the star upgrade, 3 to the summons, 4 and 5 to the
// formation tab (2 and 4 also skip the menu's next forced popups, on top of the skip of every
// suggestion), 6 to 8 to the quests after a campaign battle only; any other answer leads nowhere.
// After a tower battle every answer but 0 shows the loading state for a second while the tower's
// screens close.
TEST_F(ModeBattleTest, AResultsAnswerLeadsWhereItsSuggestionPoints) {
    core->hooks.setSubLoadingState = [this](bool on) { screens.loading.push_back(on); };
    int suppressed = 0;
    screens.disableCheckForcePopupAtNext = [&suppressed] { ++suppressed; };
    struct Case {
        BattleState state;
        int answer;
        std::vector<std::string> navigation;
        int suppressed;
    };
    const std::vector<std::string> nowhere;
    const Case cases[] = {
        {BattleState::BossLoop, 0, nowhere, 0},    {BattleState::BossLoop, 2, {"starUpgrade"}, 2},
        {BattleState::BossLoop, 3, {"gacha"}, 1},  {BattleState::BossLoop, 4, {"tab 3"}, 2},
        {BattleState::BossLoop, 5, {"tab 3"}, 1},  {BattleState::BossLoop, 6, {"quests"}, 0},
        {BattleState::BossLoop, 7, {"quests"}, 0}, {BattleState::BossLoop, 8, {"quests"}, 0},
        {BattleState::BossLoop, 9, nowhere, 0},    {BattleState::Tower, 0, nowhere, 0},
        {BattleState::Tower, 4, {"tab 3"}, 2},     {BattleState::Tower, 6, nowhere, 0},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::string(Engine::EnumName(c.state)) + " " + std::to_string(c.answer);
        screens.answer = c.answer;
        screens.navigation.clear();
        screens.loading.clear();
        screens.closed.clear();
        suppressed = 0;
        auto server = Make<BattleSocketHandler>(RocketServer::Instance());
        server->SetCore(core);
        ReceiveEndBattle end;
        Engine::ReadJson(R"({"endBossBattleResponse": {"currentAreaStage": 1001},
                              "endTowerBattleResponse": {}})",
                         end);
        server->endData = end;
        auto completion = Make<BattleCompletion>(core)->Run(c.state, server);
        ASSERT_TRUE(RunUntil([&] { return completion.IsDone(); }, 5000)) << label;
        EXPECT_FALSE(completion.Failed()) << label;
        EXPECT_EQ(screens.navigation, c.navigation) << label;
        EXPECT_EQ(suppressed, c.suppressed) << label;
        if (c.state == BattleState::Tower) {
            const bool onward = c.answer != ResultAnswer::CONTINUE;
            const std::vector<bool> shown =
                onward ? std::vector<bool>{true, false} : std::vector<bool>{};
            EXPECT_EQ(screens.loading, shown) << label;
            EXPECT_EQ(std::count(screens.closed.begin(), screens.closed.end(), "<top>"),
                      onward ? 3 : 1)
                << label;
        }
        auto stop = core->CancelBattleCompleteTask();
        ASSERT_TRUE(RunUntil([&] { return stop.IsDone(); }, 5000)) << label;
    }
}

// Only continuing has a step of its own after a hero trial; every answer leaves the battle for
// the idle battle, but only continuing marks a won stage.
TEST_F(ModeBattleTest, AHeroTrialWinIsMarkedOnlyByContinuing) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.ClearRegistrations();
    registry.RegisterManager<HeroTrialManager>("HeroTrialManager");
    registry.Init();
    struct Case {
        int answer;
        bool marked;
    };
    for (const Case c : {Case{1, false}, Case{4, false}, Case{0, true}}) {
        auto trial = std::make_shared<HeroTrialResponse>();
        auto stage = Engine::MakeRef<UserHeroTrialStageResponse>();
        stage->stage = 3;
        trial->stages.push_back(stage);
        HeroTrialManager::Instance().SetCacheForTest(trial);
        screens.answer = c.answer;
        screens.closed.clear();
        auto server = Make<BattleSocketHandler>(RocketServer::Instance());
        server->SetCore(core);
        EndTokenHeroTrialResponse end;
        end.isPlayerWin = true;
        end.stage = 3;
        server->simulateBattleData.endData.endHeroTrialBattleResponse = end;
        server->endBattleResponsed = true;
        auto completion = CompleteBattleHeroTrial(Make<BattleCompletion>(core), server);
        ASSERT_TRUE(RunUntil([&] { return completion.IsDone(); }, 5000)) << c.answer;
        EXPECT_EQ(stage->hasWon, c.marked) << c.answer;
        EXPECT_NE(std::find(screens.closed.begin(), screens.closed.end(), "<top>"),
                  screens.closed.end())
            << c.answer;
        EXPECT_TRUE(RunUntil([&] { return core->HasRunningBattle(); }, 5000))
            << "back to the idle battle after " << c.answer;
        auto stop = core->CancelBattleCompleteTask();
        ASSERT_TRUE(RunUntil([&] { return stop.IsDone(); }, 5000));
    }
    registry.ResetAll();
    registry.ClearRegistrations();
}

// The server's speed reaches the battle screens a frame after its message, while the battle is
// matched.
TEST_F(ModeBattleTest, TheServersSpeedIsBroadcastAFrameLater) {
    struct Listener : IGameBattleRegister {
        std::vector<float> scales;
        void OnEvent(const GameBattleEventBase& event) override {
            scales.push_back(static_cast<const ChangeTimeScaleEvent&>(event).valueScale);
        }
    } listener;
    core->GetGameBattleObsever().RegisterEvent<ChangeTimeScaleEvent>(&listener);
    auto server = Make<BattleSocketHandler>(RocketServer::Instance());
    server->SetCore(core);
    core->SetSocketHandler(server);
    core->isMatching = true;
    server->OnReceiveBattleMessage({.type = "ScaleTime", .data = R"({"timeScale": 2})"});
    EXPECT_TRUE(listener.scales.empty());
    loop.Step();
    EXPECT_EQ(listener.scales, std::vector<float>{2});
    core->isMatching = false;
    core->GetGameBattleObsever().UnRegisterEvent<ChangeTimeScaleEvent>(&listener);
}

// A won tower or guild-boss end whose record carries an error but no reset: the generic box,
// and only the battle screen goes; with the reset flag the record's own message shows and the
// two mode screens beneath close too.
TEST_F(ModeBattleTest, AnErrorEndOfATowerOrGuildBossShowsItsBoxByTheResetFlag) {
    struct Case {
        BattleState state;
        std::string record;
        std::string box;
        int topsClosed;
    };
    const std::vector<Case> cases = {
        {BattleState::Tower,
         R"({"endTowerBattleResponse": {"errorCode": 409, "errorMessage": "STRING_TOWER_BUSY"}})",
         "401 401000 Something when wrong", 0},
        {BattleState::Tower,
         R"({"endTowerBattleResponse": {"errorCode": 409, "errorMessage": "STRING_TOWER_RESET",
             "resetTower": true}})",
         "409 409 STRING_TOWER_RESET", 2},
        {BattleState::GuildSoloBoss,
         R"({"endShadowBattleResponse": {"errorCode": 409, "errorMessage": "STRING_BOSS_BUSY"}})",
         "401 401000 Something when wrong", 0},
        {BattleState::GuildSoloBoss,
         R"({"endShadowBattleResponse": {"errorCode": 409, "errorMessage": "STRING_BOSS_RESET",
             "resetDungeon": true, "currentTicket": 3}})",
         "409 409 STRING_BOSS_RESET", 2},
    };
    save->guild = Engine::MakeRef<GuildData>();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.record);
        screens.errors.clear();
        screens.popups.clear();
        screens.closed.clear();
        screens.battleScreenOpen = true;
        core->SetStateBattle(each.state);
        core->isPlayerWin = true;
        auto server = Make<BattleSocketHandler>(RocketServer::Instance());
        server->SetCore(core);
        ReceiveEndBattle end;
        Engine::ReadJson(each.record, end);
        server->endData = end;
        auto completion = each.state == BattleState::Tower
                              ? CompleteBattleTower(Make<BattleCompletion>(core), server)
                              : CompleteBattleShadow(Make<BattleCompletion>(core), server);
        ASSERT_TRUE(RunUntil([&] { return completion.IsDone(); }, 5000));
        EXPECT_EQ(screens.errors, std::vector<std::string>{each.box});
        EXPECT_TRUE(screens.popups.empty()) << "no result popup";
        EXPECT_FALSE(screens.battleScreenOpen);
        EXPECT_EQ(std::count(screens.closed.begin(), screens.closed.end(), "<top>"),
                  each.topsClosed);
    }
    EXPECT_EQ(save->guild->soloBossTicket, 3) << "the reset's tickets are kept";
}

// A replayed end of the arena, the tokens hunter, the maze or the grand adventure whose record
// carries an error, or that came without one: the record's own box or the generic one, no
// result, and the battle screen goes.
TEST_F(ModeBattleTest, AReplayedEndWithAnErrorOrNoRecordLeavesWithItsBox) {
    using Completion =
        Engine::Task<> (*)(std::shared_ptr<BattleCompletion>, std::shared_ptr<BattleSocketHandler>);
    struct Case {
        const char* name;
        Completion complete;
        std::string endData;
        std::string box;
    };
    const std::string error = R"({"errorCode": 409, "errorMessage": "STRING_BUSY"})";
    const std::vector<Case> cases = {
        {"arena", &CompleteBattleArena, R"({"endArenaBattleResponse": )" + error + "}",
         "409 409 STRING_BUSY"},
        {"tokens", &CompleteBattleTokensHunter,
         R"({"endTokensHunterBattleResponse": )" + error + "}", "409 409 STRING_BUSY"},
        {"maze", &CompleteBattleArcaneMaze, R"({"endArcaneMazeBattleResponse": )" + error + "}",
         "409 409 STRING_BUSY"},
        {"grand", &CompleteBattleGrand, R"({"endGrandAdventureBattleResponse": )" + error + "}",
         "409 409 STRING_BUSY"},
        {"arena, no record", &CompleteBattleArena, "{}", "401000 401000 Something when wrong"},
        {"grand, no record", &CompleteBattleGrand, "{}", "401000 401000 Something when wrong"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        screens.errors.clear();
        screens.popups.clear();
        screens.battleScreenOpen = true;
        auto server = Make<BattleSocketHandler>(RocketServer::Instance());
        server->SetCore(core);
        Engine::ReadJson(each.endData, server->simulateBattleData.endData);
        server->endBattleResponsed = true;
        auto completion = each.complete(Make<BattleCompletion>(core), server);
        ASSERT_TRUE(RunUntil([&] { return completion.IsDone(); }, 5000));
        EXPECT_EQ(screens.errors, std::vector<std::string>{each.box});
        EXPECT_TRUE(screens.popups.empty()) << "no result popup";
        EXPECT_FALSE(screens.battleScreenOpen);
    }
}

}  // namespace
}  // namespace Velkar
