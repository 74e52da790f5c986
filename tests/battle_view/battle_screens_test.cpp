// The in-battle screen and its popups played by taps over a battle core that draws nothing:
// pause and speed by campaign position and battle kind, the battle bus, the hero panels, the
// revive offer's single answer and the combat report's rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "battle/core/core_manager.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/hud/player_view_info.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/popups/popup_pause.h"
#include "battle_view/popups/popup_second_chance.h"
#include "battle_view/register_screens.h"
#include "battle_view/result/popup_combat_report.h"
#include "battle_view/result/popup_result_battle_boss.h"
#include "boot/boot_services.h"
#include "core/device/game_services.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "events/quests/lines/quest_progress_views.h"
#include "modes/prizehunt/prizehunt_result_bet_info.h"
#include "platform/dispatcher.h"
#include "platform/services/device_services.h"
#include "platform/storage/preferences.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/social/social_save.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/character_model.h"
#include "services/locale/localization_manager.h"
#include "services/rating/store_rating.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/piggy/piggy_bank.h"
#include "tests/battle_view/battle_hud_fixture.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// The in-battle screen, its popups, the result and the combat report are opened, tapped by node
// name and read back. OpenBattle is the way into a fight: it sets the save's position and the
// battle kind before it opens the scene, then fills the screen. Frame and loop.RunFor move time
// on, so taps, animations and closing popups get frames before they are checked. SecondChanceTest
// and ResultTest hold a popup's answer as a task that is done once the player has chosen. Core,
// save, config and device profile are shared through a test, so earlier steps affect later ones.
class BattleScreensTest : public BattleHudTest {
public:
    // The base fixture registers the battle's own screens. These controllers come from the quest,
    // shop and prize-hunt code and are needed because the result popup embeds or opens them.
    BattleScreensTest() {
        // The result popup lists the quest lines of a won battle.
        layouts.RegisterController<ItemQuestProgressView>("ItemQuestProgressView");
        layouts.RegisterController<ListQuestProgressViewWinning>("ListQuestProgressViewWinning");
        // A won battle that filled the piggy bank shows the bank.
        layouts.RegisterController<PiggyBank>("PiggyBank");
        // A won prize hunt details its stakes.
        layouts.RegisterController<PrizeHuntResultBetInfo>("PrizeHuntResultBetInfo");
    }

    // The position goes into the save alone, where the unlock checks find it, while InitData is
    // given 3012 in every case, so the stage line does not follow the argument. The first buff
    // list is the enemy's and the second the player's. isMatching marks the fight as running;
    // without it a pause popup closes itself.
    SceneBossBattle& OpenBattle(BattleState state, int position = 3012) {
        save->lb->currentAreaStage = position;
        core->SetStateBattle(state);
        core->isMatching = true;
        Finish(manager->AsyncView(std::string(SceneBossBattle::kScene), true, nullptr));
        Frame(2);
        SceneBossBattle& screen = *SceneBossBattle::Instance();
        screen.InitData({"SameRace3"}, {"SameRace4"}, state, 125000, 98000, 3012);
        Frame();
        return screen;
    }
    std::string Text(std::string_view node) { return Node(node).Get<Label>()->Text(); }
    // Reads the speed the loop really runs at, as opposed to the choice stored in the profile. The
    // cast lets it compare exactly with float literals such as 1.5F.
    float TimeScale() { return static_cast<float>(loop.Time().TimeScale()); }
};

TEST_F(BattleScreensTest, PauseAndSpeedAppearAfterTheFourthStageAndNotInReplays) {
    struct Case {
        BattleState state;
        int position;
        bool pause;
        bool speed;
    };
    // 1004 is the last position without the buttons and 1005 the first with them. The replayed
    // arena fight and the hero trial stand far past that, so the missing pause there comes from
    // the battle kind.
    for (const Case& c :
         {Case{BattleState::BossLoop, 1004, false, false},
          Case{BattleState::BossLoop, 1005, true, true}, Case{BattleState::Tower, 3012, true, true},
          Case{BattleState::Pvp, 3012, false, true},
          Case{BattleState::HeroTrial, 3012, false, true}}) {
        SCOPED_TRACE(std::string(Engine::EnumName(c.state)) + " " + std::to_string(c.position));
        OpenBattle(c.state, c.position);
        EXPECT_EQ(Node("btnPause").ActiveInHierarchy(), c.pause);
        EXPECT_EQ(Node("btnX2").ActiveInHierarchy(), c.speed);
        // The key counts as handled in every case, even where nothing is paused.
        EXPECT_EQ(Back(), true);
        Frame(3);
        // A popup that was closed may still be found in the manager, so being found is not enough;
        // it also has to be active.
        EXPECT_EQ(manager->Find(PopupPause::kScene) != nullptr &&
                      manager->Find(PopupPause::kScene)->GetNode()->ActiveInHierarchy(),
                  c.pause)
            << "the back key pauses only where the pause button shows";
        // Clears the popup and the battle screen so that the next case does not start under the
        // last one's pause.
        manager->CloseAllCurrentScene();
        Frame(3);
    }
}

TEST_F(BattleScreensTest, EveryNamedAreaHasTheDescriptionItsIntroShows) {
    int named = 0;
    for (const auto& [key, text] : texts) {
        int area = 0;
        // sscanf accepts any key that begins with the pattern, so STRING_AREA_3_DESC also yields
        // 3. Rebuilding the key from the number on the next line drops such longer keys.
        if (std::sscanf(key.c_str(), "STRING_AREA_%d", &area) != 1) continue;
        if (key != "STRING_AREA_" + std::to_string(area)) continue;
        ++named;
        EXPECT_TRUE(texts.contains(key + "_DESC")) << key << " (" << text << ")";
    }
    // The loop passes when it finds no area at all, so the count makes sure there was something to
    // check.
    EXPECT_GE(named, 19) << "the map's nineteen areas";
}

TEST_F(BattleScreensTest, OnlyTheLitTeamBuffPipsAreDrawn) {
    OpenBattle(BattleState::Tower);
    // Three of a race light the enemy's first three pips, four the player's all but the second;
    // the others are not drawn.
    const auto alphas = [this](std::string_view row) {
        std::vector<float> found;
        for (const auto& pip : Node(row).Children()) found.push_back(pip->Get<Panel>()->colour.a);
        return found;
    };
    // A pip that is not lit keeps its node and is made transparent, which is why alpha is read.
    // The rows have five images: the enemy's SameRace3 gives three lit ones, the player's
    // SameRace4 leaves out the second.
    EXPECT_EQ(alphas("enemyBuffImages"), (std::vector<float>{1, 1, 1, 0, 0}));
    EXPECT_EQ(alphas("playerBuffImages"), (std::vector<float>{1, 0, 1, 1, 1}));
    manager->CloseAllCurrentScene();
    Frame(3);
}

TEST_F(BattleScreensTest, TheBackKeyWaitsOutABossEntranceBeforeItPauses) {
    // OpenBattle brings no camera, so a test that needs one puts it into a scene of its own and
    // runs a frame before using it.
    scenes.CreateScene("battleCamera")->Root()->AddChild(MainCamera::Create());
    Frame();
    ASSERT_NE(MainCamera::Instane, nullptr);
    OpenBattle(BattleState::Tower);
    const auto paused = [this] {
        const Controller* pause = manager->Find(PopupPause::kScene);
        return pause != nullptr && pause->GetNode()->ActiveInHierarchy();
    };
    // The camera's state is the one thing that differs between the two presses of the back key, so
    // it alone decides whether the pause opens.
    MainCamera::Instane->ChangeState(MainCamera::CameraState::CinematicBoss);
    Back();
    Frame(3);
    EXPECT_FALSE(paused()) << "the boss is still making its entrance";
    MainCamera::Instane->ChangeState(MainCamera::CameraState::Normal);
    Back();
    Frame(3);
    EXPECT_TRUE(paused());
    manager->CloseAllCurrentScene();
    Frame(3);
}

TEST_F(BattleScreensTest, ADragOverTheBattleOrbitsTheCamera) {
    scenes.CreateScene("battleCamera")->Root()->AddChild(MainCamera::Create());
    Frame();
    OpenBattle(BattleState::Tower);
    MainCamera& camera = *MainCamera::Instane;
    const glm::vec2 start{540, 1000};
    ui.PointerDown(start);
    Frame();
    // The press by itself starts the drag, before the pointer has moved.
    EXPECT_TRUE(camera.IsDragging()) << "the drag reached the camera";
    // Five steps of 40 end 200 to the right, the same point where the pointer is released below,
    // so the release adds no movement.
    for (int step = 1; step <= 5; ++step) {
        ui.PointerMove(start + glm::vec2(40.0F * step, 0));
        Frame();
    }
    EXPECT_NE(camera.AngleX(), 0.0F);
    ui.PointerUp(start + glm::vec2(200, 0));
    Frame();
    EXPECT_FALSE(camera.IsDragging());
    manager->CloseAllCurrentScene();
    Frame(3);
}

TEST_F(BattleScreensTest, TopBarShowsPowerStageAndTheCountdownFollowsGameTime) {
    OpenBattle(BattleState::BossLoop);
    EXPECT_EQ(Text("txtInfoStage"), "Stage 3-12");
    EXPECT_NEAR(SceneBossBattle::Instance()->CurrentTimeInSeconds(), 90, 0.1)
        << "the configured battle time";
    EXPECT_TRUE(Node("normalGroup").ActiveInHierarchy());
    EXPECT_FALSE(Node("guildBossGroup").ActiveInHierarchy());
    CoreManager::SetTimeScaleGamePlay(2);
    // Two real seconds at double speed take 4 from 10.5 and leave 6.5, shown as 00:06. The half
    // second keeps the result away from a whole second, where a single frame more or less would
    // change the text.
    SceneBossBattle::Instance()->SyncTimeBattle(10.5F);
    loop.RunFor(2000, 20);
    EXPECT_EQ(Text("txtTimer"), "00:06") << "double speed counts down twice as fast";
    SceneBossBattle::Instance()->SyncTimeBattle(3.5F);
    CoreManager::SetTimeScaleGamePlay(0);
    loop.RunFor(2000, 20);
    EXPECT_EQ(Text("txtTimer"), "00:03") << "a paused battle's countdown stands still";
    CoreManager::SetTimeScaleGamePlay(1);
    // Four seconds are more than the 3.5 that were left, so the countdown reaches zero and has to
    // stop there.
    loop.RunFor(4000, 20);
    EXPECT_EQ(Text("txtTimer"), "00:00");
    EXPECT_FALSE(SceneBossBattle::Instance()->IsStartCountdown());

    // Both bosses hide the enemy's power, but the guild boss alone switches to the guild group;
    // the twisted boss keeps the normal one.
    for (const BattleState boss : {BattleState::GuildSoloBoss, BattleState::TwistedBoss}) {
        manager->CloseAllCurrentScene();
        Frame(3);
        OpenBattle(boss);
        EXPECT_EQ(Text("txtEnemyCp"), "??????");
        EXPECT_EQ(Node("guildBossGroup").ActiveInHierarchy(), boss == BattleState::GuildSoloBoss);
        EXPECT_EQ(Node("normalGroup").ActiveInHierarchy(), boss == BattleState::TwistedBoss);
    }
}

TEST_F(BattleScreensTest, PausePopupStopsTheBattleAndEveryWayOutResumesIt) {
    OpenBattle(BattleState::BossLoop);
    // A speed other than 1 shows that leaving the pause restores the earlier speed and not merely
    // a default.
    CoreManager::SetTimeScaleGamePlay(1.5F);
    Tap("btnPause");
    Frame(3);
    EXPECT_EQ(TimeScale(), 0);
    Tap("btnContinue");
    Frame(3);
    EXPECT_EQ(TimeScale(), 1.5F);
    EXPECT_EQ(manager->CurrentSceneView(), SceneBossBattle::kScene);

    // The battle's end closes the popup under the player's finger.
    Tap("btnPause");
    Frame(3);
    EXPECT_EQ(TimeScale(), 0);
    // The end of the fight arrives over the bus, with no tap on the popup. The popup has to close
    // and give the speed back just as the continue button does.
    core->GetGameBattleObsever().BroadcastEvent(EndGameEvent{});
    Frame(3);
    EXPECT_EQ(TimeScale(), 1.5F);
    EXPECT_EQ(manager->CurrentSceneView(), SceneBossBattle::kScene);

    // A pause that arrives after the battle has ended closes itself a frame later.
    core->isMatching = false;
    auto data = std::make_shared<PopupPause::PopupPauseData>();
    data->StateBattle = BattleState::GuildSoloBoss;
    auto late = manager->Popup(std::string(PopupPause::kScene), data);
    Frame(4);
    EXPECT_FALSE(Node("btnRegroup").ActiveSelf()) << "no regroup for guild bosses";
    EXPECT_NE(manager->CurrentSceneView(), PopupPause::kScene);
}

TEST_F(BattleScreensTest, RegroupOutsideTheCampaignAndTowersLeavesTheBattleWithoutALobby) {
    OpenBattle(BattleState::Tower);
    // The screen was opened for a tower, so the kind is changed in the core and in the popup's
    // data alike.
    core->SetStateBattle(BattleState::ArcaneMaze);
    auto data = std::make_shared<PopupPause::PopupPauseData>();
    data->StateBattle = BattleState::ArcaneMaze;
    data->forcePause = true;
    auto pause = manager->PopupAndClose(std::string(PopupPause::kScene), data);
    Frame(3);
    Tap("btnRegroup");
    // The task is kept from the opening and finished only after the tap, since it ends with the
    // popup and not with its appearance.
    Finish(pause);
    Frame(3);
    EXPECT_EQ(manager->CountStack(), 0) << "pause and battle screen both closed";
}

TEST_F(BattleScreensTest, SpeedButtonAndTheBattleBus) {
    OpenBattle(BattleState::Pvp);
    Tap("btnX2");
    EXPECT_TRUE(GameServices::Profile().IsDoubleSpeed) << "a replay changes its speed locally";
    EXPECT_EQ(TimeScale(), 2);
    EXPECT_TRUE(Node("objBtnX2Fx").ActiveSelf());
    // The second tap returns to 1.5, the normal battle speed of the sample configuration, not to
    // 1.
    Tap("btnX2");
    EXPECT_FALSE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_EQ(TimeScale(), 1.5F);

    // The speed values the bus may carry.
    struct Case {
        float value;
        float scale;
        bool doubled;
    };
    auto& bus = core->GetGameBattleObsever();
    GameServices::Profile().IsDoubleSpeed = true;
    bus.BroadcastEvent(ChangeTimeScaleEvent(0));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(GameServices::Profile().IsDoubleSpeed) << "a stop keeps the choice";
    // The 2s in between turn double speed on again, so each of 1, 3 and -1 has to switch it off
    // itself. 3 and -1 are out of range and count as 1, and a 1 on the bus runs at the configured
    // normal speed of 1.5.
    for (const Case& c :
         {Case{1.5F, 1.5F, false}, Case{2, 2, true}, Case{1, 1.5F, false}, Case{2, 2, true},
          Case{3, 1.5F, false}, Case{2, 2, true}, Case{-1, 1.5F, false}}) {
        bus.BroadcastEvent(ChangeTimeScaleEvent(c.value));
        EXPECT_EQ(TimeScale(), c.scale) << c.value;
        EXPECT_EQ(GameServices::Profile().IsDoubleSpeed, c.doubled) << c.value;
        EXPECT_EQ(Node("objBtnX2Fx").ActiveSelf(), c.doubled) << c.value;
    }

    // Waiting for the revive choice, neither speed nor pause do anything.
    bus.BroadcastEvent(WaitToReviveEvent(true));
    // The last case left double speed off, so a tap that got through would turn it on.
    Tap("btnX2");
    EXPECT_FALSE(GameServices::Profile().IsDoubleSpeed);
    bus.BroadcastEvent(WaitToReviveEvent(false));
    // The wait for the revive was lifted just above, so the battle kind alone blocks this tap.
    core->SetStateBattle(BattleState::PrizeHunt);
    Tap("btnX2");
    EXPECT_FALSE(GameServices::Profile().IsDoubleSpeed) << "prize hunts keep their speed";
}

// Stages 2-3 to 2-5 of the map: a feature that opens at 2-5 asks a player who last cleared 2-3
// to clear 2-4.
void AddMapStages(ConfigAll& config) {
    // One row object goes into both the list and the lookup by id, so readers of either see the
    // same stage.
    for (const int id : {2003, 2004, 2005}) {
        auto row = Engine::MakeRef<WorldMapConfig>();
        row->id = id;
        config.WorldMapConfig.push_back(row);
        config.WorldMapConfigRef[id] = row;
    }
}

TEST_F(BattleScreensTest, SpeedBeforeItsUnlockStageOnlyTellsTheStageToClear) {
    // The toast controller has to exist before the tap, because the message is read from its
    // instance.
    ToastMessageController::Create(layouts, scenes);
    AddMapStages(*config);
    // The speed opens at 2005 while the save stands at 2003. The message names 2-4, the stage
    // before the required one, because clearing it is what opens 2-5.
    config->UnlockConfigRef[std::string(SceneBossBattle::BattleSpeedX2)]->require = 2005;
    OpenBattle(BattleState::Tower, 2003);
    Tap("btnX2");
    Frame(2);
    EXPECT_FALSE(GameServices::Profile().IsDoubleSpeed);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Clear stage 2-4 to unlock.");
}

TEST_F(BattleScreensTest, TheDoubleSpeedHintNeverHoldsAFightItHasNoStepFor) {
    // The hint is due but the tutorial script holds no step for it: the fight must go on, or
    // nothing would ever let it.
    layouts.RegisterController<TutorialManager>("TutorialManager");
    save->tutorial = Engine::MakeRef<TutorialData>();
    // With the intro marked as finished, the feature's own hint is what is left to come up.
    save->tutorial->features.Set("intro", TutorialManager::kFinished);
    auto tutorial = TutorialManager::Create();
    tutorial->InitTutorialStart();
    // The hint is made due before the battle opens, so the screen meets it while starting up.
    tutorial->ActivateFeatureTutorial(std::string(SceneBossBattle::BattleSpeedX2));
    OpenBattle(BattleState::BossLoop);
    const float running = TimeScale();
    // Were the fight already stopped here, comparing the two speeds below would prove nothing.
    ASSERT_GT(running, 0);
    loop.RunFor(2500, 20);
    EXPECT_EQ(TimeScale(), running);
    EXPECT_EQ(tutorial->RaisedControl(), nullptr);
    // The test created the tutorial manager itself, so it takes it away itself.
    tutorial->GetNode()->Destroy();
}

TEST_F(BattleScreensTest, HeroPanelsAreLentOncePerHeroAndFollowTheirOwnHero) {
    SceneBossBattle& screen = OpenBattle(BattleState::BossLoop);
    std::vector<PlayerViewInfo*> lent;
    // Each call lends another panel, and there are six. A caller has to be ready for null after
    // that.
    for (int i = 0; i < 6; ++i) lent.push_back(screen.InitPlayerView());
    EXPECT_EQ(screen.InitPlayerView(), nullptr) << "a seventh hero finds no panel";
    PlayerViewInfo& panel = *lent[0];
    CharacterModel hero("LH12");
    // IdInGame is what the panel compares when damage is reported; IdInConfig names the kind of
    // hero.
    hero.IdInGame = "0";
    hero.IdInConfig = "LH12";
    hero.Star = 13;
    panel.InitData(hero);
    panel.ShowButtonSkill();
    EXPECT_TRUE(panel.IsAutoPlaySkill()) << "a new profile has every slot automatic";
    // The count is static and shared by all panels, so a test that shows a skill button has to
    // hide it again, as the last lines here do.
    EXPECT_EQ(PlayerViewInfo::SpinningCount(), 1);

    panel.UpdateCooldownSkill(0.4F, false);
    EXPECT_EQ(panel.State(), StateAnimButton::None);
    EXPECT_FALSE(panel.SkillButton().IsInteractable());
    // The flag decides, not the fraction: at 0.98 with the flag set the button is ready and its
    // fill goes straight to 1.
    panel.UpdateCooldownSkill(0.98F, true);
    EXPECT_EQ(panel.State(), StateAnimButton::Ready);
    EXPECT_EQ(panel.ChargeFill(), 1);
    EXPECT_TRUE(panel.SkillButton().IsInteractable());
    EXPECT_EQ(panel.LastSkillAnimation(), PlayerViewInfo::skillReadyKey);
    panel.ActiveSkill();
    EXPECT_EQ(panel.LastSkillAnimation(), PlayerViewInfo::activeSkillKey);
    const Engine::Node& skillButton = *panel.SkillButton().GetNode();
    loop.RunFor(150, 10);
    EXPECT_NEAR(skillButton.LocalScale().x, PlayerViewInfo::SkillBurstScale, 0.02F)
        << "the button bursts as the skill goes off";
    EXPECT_TRUE(panel.BigCardShown()) << "the hero's big card rises over the panel";
    // While the skill plays, an update that says ready must not take the panel out of Active, or
    // the burst would be cut short.
    panel.UpdateCooldownSkill(1, true);
    EXPECT_EQ(panel.State(), StateAnimButton::Active) << "only the fill moves while active";
    // After a little more than two seconds in all, the animation is over and the state falls back
    // to None. The next cooldown update makes the button ready again.
    loop.RunFor(2100, 20);
    EXPECT_FLOAT_EQ(skillButton.LocalScale().x, 1) << "and settles back";
    EXPECT_FALSE(panel.BigCardShown());
    EXPECT_EQ(panel.State(), StateAnimButton::None);
    panel.UpdateCooldownSkill(1, true);
    EXPECT_EQ(panel.State(), StateAnimButton::Ready);

    panel.OnTakeDamage("1", 0.2F);
    loop.RunFor(500, 20);
    EXPECT_EQ(panel.HealthFill(), 1) << "another hero's damage";
    // The figure is the health that remains, not the amount lost: the fill settles at 0.6.
    panel.OnTakeDamage("0", 0.6F);
    loop.RunFor(100, 20);
    EXPECT_LT(panel.HealthFill(), 1);
    EXPECT_EQ(panel.DelayedHealthFill(), 1) << "the trailing fill waits for the first run";
    loop.RunFor(500, 20);
    EXPECT_FLOAT_EQ(panel.HealthFill(), 0.6F);
    EXPECT_FLOAT_EQ(panel.DelayedHealthFill(), 0.6F);

    panel.DisableSkillWhenPlayerDie();
    EXPECT_EQ(panel.LastSkillAnimation(), PlayerViewInfo::deActiveSkillKey);
    // Death outranks the cooldown. An update that says ready leaves the state at Die until the
    // revive call below.
    panel.UpdateCooldownSkill(1, true);
    EXPECT_EQ(panel.State(), StateAnimButton::Die);
    panel.EnableSkillWhenPlayRevive();
    EXPECT_EQ(panel.State(), StateAnimButton::None);
    EXPECT_TRUE(panel.SkillButton().IsInteractable()) << "the server decides after a revive";
    panel.HideButtonSkill();
    EXPECT_EQ(PlayerViewInfo::SpinningCount(), 0);
}

// A restart closes the battle screen while the end of its fight still runs, and that end brings
// the idle battle's heroes back: a hero spawned then finds no panel of the screen that went.
TEST_F(BattleScreensTest, AClosedBattleScreenLendsNoPanel) {
    // Takes a shared hold on the screen, since the reset destroys it and a plain reference could
    // not be asked anything afterwards.
    const auto screen = OpenBattle(BattleState::BossLoop).Self<SceneBossBattle>();
    Finish(manager->ResetAll());
    Frame(2);
    ASSERT_TRUE(screen->IsDestroyed());
    // The closed screen answers null, as it does for a seventh hero, so the caller needs no
    // separate check.
    EXPECT_EQ(screen->InitPlayerView(), nullptr);
    EXPECT_TRUE(screen->Panels().empty());
}

// The battle goes on under a screen that hides its panels, and its heroes cast there too: a
// skill cast while its panel is hidden is ready again when it comes back, instead of keeping the
// button dark for the rest of the fight.
TEST_F(BattleScreensTest, ASkillCastWhileThePanelIsHiddenIsReadyAgainWhenItShows) {
    SceneBossBattle& screen = OpenBattle(BattleState::BossLoop);
    PlayerViewInfo& panel = *screen.InitPlayerView();
    CharacterModel hero("LH12");
    hero.IdInGame = "0";
    hero.IdInConfig = "LH12";
    panel.InitData(hero);
    panel.ShowButtonSkill();
    panel.UpdateCooldownSkill(1, true);
    ASSERT_EQ(panel.State(), StateAnimButton::Ready);

    Engine::Node& battle = *screen.GetNode();
    battle.SetActive(false);
    // The cast happens while the node is inactive. The 2500 ms that follow are longer than a
    // skill's animation, so the panel has to find its way out of Active without having played it.
    panel.ActiveSkill();
    panel.UpdateCooldownSkill(0.3F, false);
    loop.RunFor(2500, 20);
    battle.SetActive(true);
    Frame();
    panel.UpdateCooldownSkill(1, true);
    EXPECT_EQ(panel.State(), StateAnimButton::Ready);
    EXPECT_TRUE(panel.SkillButton().IsInteractable());

    // Hidden in the middle of the burst, the same.
    panel.ActiveSkill();
    // 300 ms is inside the burst, so this time the animation has begun and is cut off by the
    // hiding.
    loop.RunFor(300, 20);
    battle.SetActive(false);
    loop.RunFor(2500, 20);
    battle.SetActive(true);
    Frame();
    panel.UpdateCooldownSkill(1, true);
    EXPECT_EQ(panel.State(), StateAnimButton::Ready);
    panel.HideButtonSkill();
}

TEST_F(BattleScreensTest, AutoButtonsTurnTogetherOnRealTimeAndStandStraightWhenOff) {
    SceneBossBattle& screen = OpenBattle(BattleState::BossLoop);
    std::vector<PlayerViewInfo*> panels;
    for (int i = 0; i < 2; ++i) {
        PlayerViewInfo& panel = *screen.InitPlayerView();
        CharacterModel hero("LH12");
        hero.IdInGame = std::to_string(i);
        hero.IdInConfig = "LH12";
        // The automatic choice is kept per slot, so each hero gets a slot of its own.
        hero.SlotIndex = i;
        panel.InitData(hero);
        panel.ShowButtonSkill();
        panels.push_back(&panel);
    }
    PlayerViewInfo& first = *panels[0];
    PlayerViewInfo& second = *panels[1];
    ASSERT_EQ(PlayerViewInfo::SpinningCount(), 2);
    // One turn takes 2 s: a quarter turn after 0.5 s, the same for both.
    loop.RunFor(500, 10);
    // Half a second of a two-second turn is 360 x 0.5 / 2 = 90 degrees, counted downwards. The
    // tolerance of 6 degrees is about 33 ms, roughly three of the 10 ms frames.
    EXPECT_NEAR(first.AutoRotation(), -90, 6);
    // The two are compared exactly because both buttons take their angle from one shared value and
    // do not keep time separately.
    EXPECT_FLOAT_EQ(first.AutoRotation(), second.AutoRotation());
    // A paused battle stops game time, not the spin.
    core->GetGameBattleObsever().BroadcastEvent(ChangeTimeScaleEvent(0));
    loop.RunFor(500, 10);
    EXPECT_NEAR(first.AutoRotation(), -180, 6);

    second.HideButtonSkill();
    // A button that is switched off goes back to 0 at once, while the shared angle runs on for the
    // other one.
    EXPECT_EQ(second.AutoRotation(), 0);
    loop.RunFor(250, 10);
    EXPECT_NEAR(first.AutoRotation(), -225, 6) << "the other keeps turning";
    first.HideButtonSkill();
    EXPECT_EQ(PlayerViewInfo::SpinningCount(), 0);
    EXPECT_EQ(first.AutoRotation(), 0);
    // The shared angle returns to 0 as soon as no button is turning.
    EXPECT_EQ(PlayerViewInfo::autoButtonRotateAngle(), 0);
    // Turned on again, the spin starts over from straight up.
    loop.RunFor(330, 10);
    // Had the angle run on during the 330 idle ms, it would stand near -59 here and near -104
    // after the next 250 ms. Starting over gives 360 x 0.25 / 2 = 45 degrees.
    second.ShowButtonSkill();
    loop.RunFor(250, 10);
    EXPECT_NEAR(second.AutoRotation(), -45, 6);
}

TEST_F(BattleScreensTest, EveryShowingOffersEveryHerosAutoButton) {
    SceneBossBattle& screen = OpenBattle(BattleState::BossLoop);
    PlayerViewInfo& panel = *screen.InitPlayerView();
    // Hides the button by hand to stand for whatever an earlier battle left behind. The closed
    // screen is used again for the next battle, so without a reset on opening the button would
    // stay away.
    panel.GetNode()->FindDeep("btnAuto")->SetActive(false);
    manager->CloseAllCurrentScene();
    Frame(3);
    OpenBattle(BattleState::BossLoop);
    EXPECT_TRUE(panel.AutoButtonShown());
    manager->CloseAllCurrentScene();
    Frame(3);
}

// Offer opens the popup and returns while the answer is still open, so a test can act in between.
// Popup works only while the manager can find the scene, and Status only on a task that is done,
// since both dereference the result of a cast.
class SecondChanceTest : public BattleScreensTest {
public:
    Engine::Task<std::shared_ptr<ReturnedData>> Offer() {
        auto task = manager->PopupWithReturnedData(std::string(PopupSecondChance::kScene), nullptr);
        Frame(3);
        return task;
    }
    PopupSecondChance& Popup() {
        return *dynamic_cast<PopupSecondChance*>(manager->Find(PopupSecondChance::kScene));
    }
    std::string Status(const Engine::Task<std::shared_ptr<ReturnedData>>& task) {
        return std::dynamic_pointer_cast<PopupSecondChance::SecondChanceReturnData>(task.Result())
            ->status;
    }
};

TEST_F(SecondChanceTest, TheCountdownRunsOutToNoRevive) {
    const auto answer = Offer();
    EXPECT_EQ(Text("numberText"), "10");
    EXPECT_FALSE(Node("feeButton").ActiveSelf()) << "the fee is not affordable";
    EXPECT_FALSE(Node("adButton").ActiveSelf()) << "no rewarded ad is loaded";
    // After 9 of the 10 seconds a tenth of the ring is left, which is below 0.15. The 1200 ms that
    // follow reach 10.2 seconds and so pass the end.
    loop.RunFor(9000, 20);
    EXPECT_FALSE(answer.IsDone());
    EXPECT_LT(Popup().RingFill(), 0.15F);
    loop.RunFor(1200, 20);
    ASSERT_TRUE(answer.IsDone());
    EXPECT_EQ(Status(answer), "NONE");
    EXPECT_EQ(answer.Result()->Result, PopupSecondChance::RETURNED);
    // Calls the popup's closing check once more after the answer was given, as a second way of
    // closing would.
    Popup().CheckReturnDataOnClose();
    EXPECT_EQ(Status(answer), "NONE") << "a late way out changes nothing";
}

TEST_F(SecondChanceTest, TheNumberCountsRealTimeWhileTheBattleRunsFaster) {
    // The core forces speed 1.5 while the offer waits; the number and the ring keep to the
    // clock, so the offer closes as its number reaches zero.
    CoreManager::SetTimeScaleGamePlay(1.5F);
    const auto answer = Offer();
    // Seven real seconds at speed 1.5 are 10.5 seconds of game time. A countdown on game time
    // would be over by now, while one on real time shows 3.
    loop.RunFor(7000, 20);
    EXPECT_FALSE(answer.IsDone()) << "closed before its number reached zero";
    EXPECT_EQ(Text("numberText"), "3");
    loop.RunFor(3300, 20);
    EXPECT_TRUE(answer.IsDone());
    CoreManager::SetTimeScaleGamePlay(1);
}

TEST_F(SecondChanceTest, AnUnaffordableFeeTellsWhatIsMissing) {
    ToastMessageController::Create(layouts, scenes);
    // The message and the item's name both come from this small table; the {0} is filled with the
    // name found for CUR2.
    ASSERT_TRUE(LocalizationManager::InitFromDocument(
        R"({"LocalizationConfigData":[
            {"key":"STRING_ENOUNGH_ITEM_TO_TAKE_ACTION","english":"You need more {0} for this."},
            {"key":"TOOLTIP_NAME_CUR2","english":"Shiny Ore"}]})"));
    const auto answer = Offer();
    // Called directly, because a fee the player cannot pay has its button hidden and there is
    // nothing to tap.
    Popup().OnTapFee();
    Frame(2);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "You need more Shiny Ore for this.");
    EXPECT_FALSE(answer.IsDone()) << "the offer stays open";
    Tap("closeButton");
    Finish(answer);
    // Takes the small text table away again, so that it does not serve the tests that follow.
    LocalizationManager::Instance().GetNode()->Destroy();
}

TEST_F(SecondChanceTest, PayingTheFeeRevivesAndBackDeclines) {
    // 80 in stock covers the fee of 50, so the fee button is shown and can be tapped.
    save->inventory->items["CUR2"] = 80;
    auto paid = Offer();
    EXPECT_EQ(Text("feeText"), "50");
    Tap("feeButton");
    Finish(paid);
    EXPECT_EQ(Status(paid), "ITEM");

    auto declined = Offer();
    // The last offer ended with ITEM. The answer has to be back at NONE on opening, or closing
    // this one would report a revive nobody asked for.
    EXPECT_EQ(Popup().Answer().status, "NONE") << "each opening starts again";
    EXPECT_TRUE(Back());
    Finish(declined);
    EXPECT_EQ(Status(declined), "NONE");

    // Without a configured price the popup falls back to 1000000 HG. This save holds no HG, so the
    // button is hidden and closing is the way out.
    config->GameplayConfig->revivePrice.clear();
    auto fallback = Offer();
    EXPECT_EQ(Popup().Fee().itemId, "HG");
    EXPECT_EQ(Popup().Fee().number, 1000000);
    EXPECT_FALSE(Node("feeButton").ActiveSelf());
    Tap("closeButton");
    Finish(fallback);
}

TEST_F(BattleScreensTest, CombatReportShowsOnlyThisReportsRowsAndBothBanners) {
    const auto report = [](int heroes, bool won) {
        auto data = std::make_shared<PopupCombatReportData>();
        data->IsPlayerWin = won;
        data->Stage = "Stage 2-7";
        for (int i = 0; i < heroes; ++i) {
            CombatReportRow row;
            row.CharModel = CharacterModel("CH01");
            // Damage dealt grows from hero to hero while damage taken is 12345 for each.
            row.Report = {1000 * (i + 1), 0, 12345};
            data->ListReportPlayer.push_back(row);
        }
        data->ListReportEnemy = data->ListReportPlayer;
        // Keeps at most three copies and adds three more below, so the enemy's side always has six
        // heroes, one more than the five rows of a panel.
        data->ListReportEnemy.resize(std::min(heroes, 3));
        // More heroes than rows: the first rows are shown, nothing breaks.
        for (int i = 0; i < 3; ++i) data->ListReportEnemy.push_back(data->ListReportPlayer[0]);
        return data;
    };
    Finish(manager->Popup(std::string(PopupCombatReport::kScene), report(5, true)));
    Frame(2);
    // The pointers stay in use for the second report too, because the popup is shown again and not
    // built anew.
    auto* player = Node("panelReportPlayer").Get<PanelCombatReport>().get();
    auto* enemy = Node("panelReportEnemy").Get<PanelCombatReport>().get();
    EXPECT_EQ(player->VisibleRows(), 5);
    EXPECT_EQ(enemy->VisibleRows(), 5);
    EXPECT_EQ(Node("panelReportPlayer").FindDeep("titleImage")->Get<Label>()->Text(), "Victory");
    // The enemy's side carries no name in the data and gets this general one.
    EXPECT_EQ(Node("panelReportEnemy").FindDeep("txtName")->Get<Label>()->Text(), "Opponent");
    // The label holds one hero's figure, grouped by thousands. The sum over all five would be
    // 61,725.
    EXPECT_EQ(Node("panelReportPlayer").FindDeep("txtTotalDamageTaken")->Get<Label>()->Text(),
              "12,345");
    Tap("btnClose");
    Frame(3);
    Finish(manager->Popup(std::string(PopupCombatReport::kScene), report(3, false)));
    Frame(2);
    // The two rows left over from the first report have to be hidden again.
    EXPECT_EQ(player->VisibleRows(), 3);
    EXPECT_EQ(Node("panelReportPlayer").FindDeep("titleImage")->Get<Label>()->Text(), "Defeat");
    EXPECT_EQ(Node("panelReportEnemy").FindDeep("titleImage")->Get<Label>()->Text(), "Victory");
}

TEST_F(BattleScreensTest, AStoredGuildBossFightShowsItsBossCardWithoutALevel) {
    // The guild-boss log keeps the boss under its id like a hero; the arena keeps only heroes.
    struct Case {
        BattleState state;
        bool bossCard;
    };
    // The same stored report is shown under both battle kinds, so battleState alone decides
    // whether GSB01 is drawn as a boss.
    for (const Case& c : {Case{BattleState::GuildSoloBoss, true}, Case{BattleState::Pvp, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        auto report = std::make_shared<PvpReport>();
        report->attackerReport.Set("CH01-30-5", {4000, 0, 900});
        // The key has the hero form of id, level and star, so this boss also has a level, 1. The
        // card hides it for the guild fight.
        report->defenderReport.Set("GSB01-1-1", {900, 0, 4000});
        auto data = std::make_shared<PopupCombatReportPvpData>();
        data->Report = report;
        data->battleState = c.state;
        Finish(manager->Popup(std::string(PopupCombatReport::kScene), data));
        Frame(2);
        EXPECT_TRUE(Node("panelReportPlayer").FindDeep("lvlObject")->ActiveSelf())
            << "the hero's card shows its level";
        EXPECT_EQ(Node("panelReportEnemy").FindDeep("lvlObject")->ActiveSelf(), !c.bossCard);
        Tap("btnClose");
        Frame(3);
    }
}

// Show opens the result over a record and returns its answer still open. Campaign builds the usual
// record, and UseRatingSheet adds the store's prompt for the tests that need it. The popup is
// shown again and again within a test, which is how leftovers from an earlier showing come to
// light.
class ResultTest : public BattleScreensTest {
public:
    Engine::Task<std::shared_ptr<ReturnedData>> Show(std::shared_ptr<Data> record) {
        auto task =
            manager->PopupWithReturnedData(std::string(PopupResultBattleBoss::kScene), record);
        Frame(3);
        return task;
    }
    PopupResultBattleBoss& Popup() {
        return *dynamic_cast<PopupResultBattleBoss*>(manager->Find(PopupResultBattleBoss::kScene));
    }
    // BootServices keeps a plain pointer to the store. The destructor body runs before the members
    // are destroyed, so the pointer is cleared while the store still exists.
    ~ResultTest() override {
        if (ratingStore) BootServices::Clear();
    }
    // The store's test sheet, asked for by the win that reaches stage 2010.
    Platform::SandboxDeviceServices& UseRatingSheet() {
        layouts.RegisterController<PopupStoreReview>("PopupStoreReview");
        layouts.RegisterScene(scenes, std::string(PopupStoreReview::kScene),
                              "boot/s_popupStoreReview");
        ratingStore =
            std::make_unique<Platform::SandboxDeviceServices>(true, Platform::PostTo(loop));
        ratingStore->SetTestReviewSheet(&PopupStoreReview::Show);
        BootServices::Set({.review = ratingStore.get()});
        // Makes the constants only where the configuration has none, so existing values are kept.
        if (!config->FeatureConstant) config->FeatureConstant = Engine::MakeRef<FeatureConstant>();
        config->FeatureConstant->ratingInAppStageTrigger = 2010;
        return *ratingStore;
    }
    // A record for either outcome. The rewards are filled in even for a defeat, so a test can see
    // that the popup leaves them out, and there are three of them because the popup starts with
    // two cells.
    static std::shared_ptr<PopupResultData> Campaign(bool won, int next, bool haveNext) {
        auto record = std::make_shared<PopupResultData>();
        record->state = BattleState::BossLoop;
        record->IsPlayerWin = won;
        record->Title = "Stage 1-8";
        record->NextStage = next;
        record->HaveNextStage = haveNext;
        record->DictReward["CUR1"] = 500;
        record->DictReward["CUR2"] = 20;
        record->DictReward["CUR3"] = 9;
        return record;
    }

private:
    std::unique_ptr<Platform::SandboxDeviceServices> ratingStore;
};

TEST_F(ResultTest, CampaignResultsShowRewardsOnlyOnAWinAndTheNextButtonByStage) {
    struct Case {
        bool won;
        int next;
        bool haveNext;
        bool nextShown;
        int cells;
    };
    std::optional<float> firstBannerTop;
    // A win offers the next stage only if there is one, a defeat offers a retry without asking for
    // one, and both need a stage past 1004. That is why a lost 1008 without a next stage shows the
    // button, while a won 1004 with one does not.
    for (const Case& c : {Case{true, 1009, true, true, 3}, Case{true, 1009, false, false, 3},
                          Case{false, 1008, false, true, 0}, Case{false, 1004, false, false, 0},
                          Case{true, 1004, true, false, 3}}) {
        SCOPED_TRACE(std::to_string(c.next) + (c.won ? " won" : " lost"));
        auto answer = Show(Campaign(c.won, c.next, c.haveNext));
        EXPECT_EQ(Node("btnNextStage").ActiveSelf(), c.nextShown);
        EXPECT_EQ(Popup().ShownRewardCells(), c.cells) << "cells grow past the first two";
        EXPECT_EQ(Node("victoryGroup").ActiveSelf(), c.won);
        // A defeat's window is shorter, yet its banner stands where the victory's does.
        const float bannerTop = Node(c.won ? "victoryGroup" : "defeatGroup")
                                    .Get<Engine::RectTransform>()
                                    ->WorldRect()
                                    .Top();
        // The first case, a win, sets the mark that the later ones are measured against.
        if (!firstBannerTop) firstBannerTop = bannerTop;
        EXPECT_NEAR(bannerTop, *firstBannerTop, 0.5f);
        EXPECT_EQ(Node("adviceGroup").ActiveSelf(), !c.won);
        EXPECT_EQ(Text("txtDamageDeal"), "Stage 1-8");
        Tap("btnClose");
        Finish(answer);
        EXPECT_EQ(answer.Result()->Result, ResultAnswer::CONTINUE);
    }
}

TEST_F(ResultTest, ATowerFloorOffersNoNextButtonWonOrLost) {
    // A tower record carries no stage number (0), at or below the first stages' 1004: the
    // player goes on from the tower's floors, whether a next floor exists or not.
    struct Case {
        bool won;
        bool haveNext;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.won) + std::to_string(c.haveNext));
        // The record keeps its campaign rewards and title; only the stage number of 0 and the
        // battle kind make it a tower's.
        auto record = Campaign(c.won, 0, c.haveNext);
        record->state = BattleState::Tower;
        auto answer = Show(record);
        EXPECT_FALSE(Node("btnNextStage").ActiveInHierarchy());
        // With no next button, closing has to remain within reach, or the player could not leave.
        EXPECT_TRUE(ui.IsReachable(Node("btnClose")));
        Tap("btnClose");
        Finish(answer);
        EXPECT_EQ(answer.Result()->Result, ResultAnswer::CONTINUE);
    }
}

TEST_F(ResultTest, OneShowingGivesOneAnswerAndKeepsItForItsOpener) {
    auto first = Show(Campaign(true, 1009, true));
    Tap("btnNextStage");
    Finish(first);
    // Keeps the answer object itself. The popup is used again below, so it has to make a new
    // answer for each showing instead of writing over the old one.
    const auto held = first.Result();
    EXPECT_EQ(held->Result, ResultAnswer::NEXT);
    auto second = Show(Campaign(false, 1008, false));
    EXPECT_EQ(held->Result, ResultAnswer::NEXT) << "a later showing does not rewrite the answer";
    EXPECT_TRUE(Back());
    Finish(second);
    EXPECT_EQ(second.Result()->Result, ResultAnswer::CONTINUE);
    // Tells apart the answers that send the player to another screen from those that stay with the
    // battles.
    EXPECT_TRUE(ResultAnswer::LeadsToAnotherScreen(ResultAnswer::RETURN_GA_CHA));
    EXPECT_FALSE(ResultAnswer::LeadsToAnotherScreen(ResultAnswer::NEXT));
}

TEST_F(ResultTest, ALockedSuggestionAnswersNothingAndCountersCountEveryResult) {
    Platform::Preferences preferences{files};
    GameData::SetPreferences(&preferences);
    auto lost = Show(Campaign(false, 1008, false));
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::EndAnyBattle), 1);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::EndAnyBattleAfterGacha), 0)
        << "the summon tutorial is not played yet";
    // The summon hall opens at 2-5, past this player's next stage.
    ToastMessageController::Create(layouts, scenes);
    AddMapStages(*config);
    save->lb->currentAreaStage = 2003;
    config->UnlockConfigRef[std::string("gacha")]->require = 2005;
    // Calls the handler directly with the feature's name, which is also the key of its unlock row
    // changed above.
    Popup().ListenerClickBtnSuggest("gacha");
    Frame(2);
    EXPECT_FALSE(lost.IsDone()) << "a locked suggestion gives no answer";
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Clear stage 2-4 to unlock.");
    EXPECT_NE(manager->Find(PopupResultBattleBoss::kScene), nullptr);
    // Two quick taps on close: one answer.
    Popup().OnTapToContinue();
    Popup().OnTapToContinue();
    Finish(lost);
    EXPECT_EQ(lost.Result()->Result, ResultAnswer::CONTINUE);
    // The preferences are local to this test, so the pointer is withdrawn before they are
    // destroyed.
    GameData::SetPreferences(nullptr);
}

// The win that reaches the rating stage brings up the store's sheet over the result; the
// result's opening ends, and its buttons lead on, only once the player has put the sheet away.
// A win at any other stage goes on as before, with no sheet.
TEST_F(ResultTest, TheRatingPromptHoldsTheResultUntilItIsClosed) {
    Platform::SandboxDeviceServices& store = UseRatingSheet();
    const auto top = [this] { return manager->Top() ? manager->Top()->SceneName() : ""; };

    // 2009 is one short of the trigger at 2010, so this win shows what happens without a prompt.
    auto plain = Show(Campaign(true, 2009, true));
    EXPECT_TRUE(Popup().IsAsyncComplete);
    EXPECT_EQ(top(), PopupResultBattleBoss::kScene);
    EXPECT_EQ(store.ReviewRequests(), 0);
    Tap("btnNextStage");
    Finish(plain);
    EXPECT_EQ(plain.Result()->Result, ResultAnswer::NEXT);

    auto rated = Show(Campaign(true, 2010, true));
    // Waits until the sheet is on top and the shield over the screens is gone, because a shield
    // still in place would also make the next button unreachable. The assertion after it catches a
    // wait that ran out.
    loop.RunUntil([&] { return top() == PopupStoreReview::kScene && !manager->ActiveShield(); },
                  5000);
    ASSERT_EQ(top(), PopupStoreReview::kScene);
    EXPECT_EQ(store.ReviewRequests(), 1);
    EXPECT_FALSE(Popup().IsAsyncComplete) << "the opening goes on under the prompt";
    EXPECT_FALSE(ui.IsReachable(Node("btnNextStage"))) << "the sheet covers the result";
    // A press that reaches the result all the same leads nowhere while the sheet is up.
    Popup().OnClickBtnNextStage();
    // Thirty frames give a press that was wrongly accepted time to close the result.
    Frame(30);
    EXPECT_FALSE(rated.IsDone()) << "the next stage was taken under the prompt";
    EXPECT_EQ(top(), PopupStoreReview::kScene);

    Tap("btnRate");
    loop.RunUntil([&] { return Popup().IsAsyncComplete && !manager->ActiveShield(); }, 5000);
    ASSERT_TRUE(Popup().IsAsyncComplete);
    // The press made under the sheet was not remembered: the result is still there and waits for a
    // new one.
    EXPECT_EQ(top(), PopupResultBattleBoss::kScene);
    Tap("btnNextStage");
    Finish(rated);
    EXPECT_EQ(rated.Result()->Result, ResultAnswer::NEXT);
    EXPECT_EQ(store.ReviewRequests(), 1) << "one prompt for one win";
}

// A restart while the store's sheet is up closes it with every screen. The prompt then ends
// with the result that waited on it: nothing failed, so nothing says it did.
TEST_F(ResultTest, ARestartUnderTheRatingPromptEndsItQuietly) {
    UseRatingSheet();
    const auto top = [this] { return manager->Top() ? manager->Top()->SceneName() : ""; };

    // Taken before the popup opens, as the mark for the leak check at the end.
    const std::int64_t tasksBefore = Engine::LiveTaskCount();
    auto rated = Show(Campaign(true, 2010, true));
    loop.RunUntil([&] { return top() == PopupStoreReview::kScene && !manager->ActiveShield(); },
                  5000);
    ASSERT_EQ(top(), PopupStoreReview::kScene);
    // Recording begins once the sheet is up, so the check below judges the restart and not the
    // opening.
    Engine::CaptureLog log;
    // The restart's part for the screens: every one unloaded, then the manager gone.
    auto reset = manager->ResetAll();
    loop.RunUntil([&] { return reset.IsDone(); }, 5000);
    ASSERT_TRUE(reset.IsDone());
    reset.Result();
    manager->GetNode()->Destroy();
    Frame(30);
    ASSERT_TRUE(rated.IsDone()) << "the result's opener waits on screens that are gone";
    // The opener gets a cancelled task, neither an answer the player never gave nor a failure.
    EXPECT_TRUE(rated.IsCanceled());
    for (const Engine::LogRecord& record : log.Records())
        EXPECT_LT(record.level, Engine::LogLevel::Warning) << record.message;
    // The test's own handles keep their tasks alive, so they are dropped before the count.
    rated = {};
    reset = {};
    EXPECT_EQ(Engine::LiveTaskCount(), tasksBefore) << "a wait of the prompt outlived it";
}

// Piggy-bank points play into the bank before the result goes, won or lost.
TEST_F(ResultTest, APiggyBankRiseEndsBeforeTheResultClosesAfterAWinOrALoss) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        auto record = Campaign(won, 1009, true);
        record->piggyBankPoint = 30;
        auto answer = Show(record);
        EXPECT_EQ(Popup().PiggyPoints(), 30);
        Tap("btnClose");
        // The answer is allowed to wait for the bank's animation, but ten seconds is the limit.
        loop.RunFor(10000);
        ASSERT_TRUE(answer.IsDone()) << "the bank's rise ends";
        EXPECT_EQ(answer.Result()->Result, ResultAnswer::CONTINUE);
    }
}

TEST_F(ResultTest, TheNextButtonWaitsForAFlashSaleTheResultMaySetOff) {
    auto answer = Show(Campaign(true, 1009, true));
    Tap("btnNextStage");
    // 900 ms lies inside the one-second wait, so the answer must still be open. Finish then
    // carries the loop past it.
    loop.RunFor(900);
    EXPECT_FALSE(answer.IsDone()) << "a sale the result set off gets a second to appear";
    Finish(answer);
    EXPECT_EQ(answer.Result()->Result, ResultAnswer::NEXT);
}

TEST_F(ResultTest, ArenaAndPrizeHuntOfferTheNextOpponentAndAFriendsFightNothingNext) {
    // A campaign defeat labels the button "Retry"; no later result may keep that promise.
    auto lost = Show(Campaign(false, 1008, false));
    Tap("btnClose");
    Finish(lost);
    struct Case {
        BattleState state;
        bool shown;
    };
    for (const Case& c : {Case{BattleState::Pvp, true}, Case{BattleState::PrizeHunt, true},
                          Case{BattleState::Friend, false}}) {
        SCOPED_TRACE(std::string(Engine::EnumName(c.state)));
        // Record type and battle kind have to go together, so each kind gets its own record class
        // behind the shared base pointer.
        std::shared_ptr<PopupResultDataBase> record;
        if (c.state == BattleState::Pvp) record = std::make_shared<PopupResultPvpData>();
        if (c.state == BattleState::PrizeHunt) record = std::make_shared<PopupResultPzData>();
        if (c.state == BattleState::Friend) record = std::make_shared<PopupResultFriendData>();
        record->state = c.state;
        record->IsPlayerWin = true;
        auto shown = Show(record);
        EXPECT_EQ(Node("btnNextStage").ActiveInHierarchy(), c.shown);
        if (c.shown)
            EXPECT_EQ(Node("btnNextStage").Get<Engine::Button>()->GetLabel().Text(),
                      "Next opponent");
        Tap("btnClose");
        Finish(shown);
    }
}

TEST_F(ResultTest, AnOpeningThatFailsStillCompletesAndCanBeLeft) {
    // A bare Data is none of the result records, so the popup cannot fill itself from it. The
    // opening still has to be marked as complete, and the close button has to work.
    auto answer = Show(std::make_shared<Data>());
    EXPECT_TRUE(Popup().IsAsyncComplete) << "the battle core never waits for ever";
    Tap("btnClose");
    Finish(answer);
    EXPECT_EQ(answer.Result()->Result, ResultAnswer::CONTINUE);
}

TEST_F(ResultTest, ArenaAndPrizeHuntPanelsSignTheirChanges) {
    auto arena = std::make_shared<PopupResultPvpData>();
    arena->state = BattleState::Pvp;
    arena->IsPlayerWin = false;
    arena->EnemyPvpData.nickName = "Mira";
    arena->EnemyPvpData.pvpElo = 1510;
    // The two changes mirror each other. They are shown beside the ratings and not added to them:
    // the player's line reads 1488, not 1488 - 12 = 1476.
    arena->AtkEloChange = -12;
    arena->DefEloChange = 12;
    save->pvp = Engine::MakeRef<ArenaData>();
    save->pvp->arenaElo = 1488;
    auto shown = Show(arena);
    EXPECT_TRUE(Node("pvpObj").ActiveSelf());
    EXPECT_FALSE(Node("pveObj").ActiveSelf());
    EXPECT_EQ(Text("txtPvpEloEnemy"), "1510 <color=green>(+12)</color>")
        << "the opponent's rating as the match was found, beside the change";
    EXPECT_EQ(Text("txtPvpEloPlayer"), "1488 <color=red>(-12)</color>")
        << "the player's own rating, as the core stored it";
    Tap("btnClose");
    Finish(shown);

    auto prize = std::make_shared<PopupResultPzData>();
    prize->state = BattleState::PrizeHunt;
    prize->IsPlayerWin = true;
    // Each side staked 10, so the pot is 20. The fee of 5 percent takes 1 and leaves the 19 given
    // as totalEarned.
    prize->BetChange = Item("CUR2", 10);
    prize->EnemyBetChange = Item("CUR2", -10);
    prize->feePercent = 5;
    prize->feeValue = 1;
    prize->totalEarned = 19;
    auto hunted = Show(prize);
    EXPECT_EQ(Text("txtPzPlayerCurChange"), "+10");
    EXPECT_EQ(Text("txtPzEnemyCurChange"), "-10");
    // The stake details wait behind "more info".
    EXPECT_FALSE(Node("pzBetInfo").ActiveSelf());
    Tap("btnMoreInfo");
    EXPECT_TRUE(Node("pzBetInfo").ActiveSelf());
    EXPECT_EQ(Text("txtWinnerPrize"), "20") << "both players' stakes";
    EXPECT_EQ(Text("txtFee"), "-1");
    EXPECT_NE(Text("txtFeeLabel").find("5%"), std::string::npos) << Text("txtFeeLabel");
    EXPECT_EQ(Text("txtTotalEarned"), "19");
    // Confirming closes the details alone; the result stays open and needs its own close button.
    Tap("btnConfirm");
    EXPECT_FALSE(Node("pzBetInfo").ActiveSelf());
    Tap("btnClose");
    Finish(hunted);
}

}  // namespace
}  // namespace Velkar::Testing
