// The intro parts, the feature tutorials and the overlay's raised controls, played by taps.
#include "tests/social/tutorial_fixture.h"

#include <functional>

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "engine/ui/controls/tabs.h"

namespace Velkar::Testing {
namespace {

TEST_F(TutorialTest, StartUpSetsTheIntroPartFromTheSavedProgress) {
    struct Case {
        std::string_view progress;
        int part;
        bool introActive;
    };
    for (const Case& c : {Case{"[]", 2, true}, Case{R"([{"feature":"intro","part":1}])", 2, true},
                          Case{R"([{"feature":"intro","part":3}])", 3, true},
                          Case{R"([{"feature":"intro","part":4}])", 4, false}}) {
        TutorialManager& t = Start(c.progress);
        EXPECT_EQ(t.CurrentPart(), c.part) << c.progress;
        EXPECT_EQ(t.IsFeatureTutorialActive("intro"), c.introActive) << c.progress;
    }
    // Past the script's last part a quick check still answers, but nothing shows.
    TutorialManager& done = Start(R"([{"feature":"intro","part":4}])");
    EXPECT_TRUE(done.QuickCheckTutorial(4));
    Frame(3);
    EXPECT_FALSE(done.IsActive());
    EXPECT_FALSE(done.QuickCheckTutorial(4)) << "the quick-started part stays set";
}

TEST_F(TutorialTest, AnIntroPartIsPlayedThroughItsRaisedControls) {
    TutorialManager& t = Start("[]");
    int firstClicks = 0, secondClicks = 0;
    ButtonOf("btnFirst").onClick = [&] { ++firstClicks; };
    ButtonOf("btnSecond").onClick = [&] { ++secondClicks; };
    std::vector<int> endedSteps, endedParts;
    auto stepEnds = t.OnCompletePartId.Connect([&](int id) { endedSteps.push_back(id); });
    auto partEnds = t.OnCompletePart.Connect([&](int part) { endedParts.push_back(part); });
    t.SetHighlightObject(2001, Node("btnFirst"));
    t.SetHighlightObject(2002, Node("btnSecond"));
    t.SetHighlightObject(2003, Node("btnThird"));
    t.SetHighlightObject(1001, Node("btnThird"));  // a passed part: ignored

    ASSERT_TRUE(t.QuickCheckTutorial(2));
    EXPECT_FALSE(t.QuickCheckTutorial(2));
    Frame(4);
    ASSERT_NE(t.ShownStep(), nullptr);
    EXPECT_EQ(t.ShownStep()->PartId, 2001);
    EXPECT_EQ(t.ShownMessageKey(), "NEW_TUTORIAL_2001");
    EXPECT_EQ(t.RaisedControl(), &Node("btnFirst"));
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(Back()) << "the back key waits while the tutorial shows";

    // Everything but the raised control is covered.
    EXPECT_FALSE(ui.IsReachable(Node("btnSecond")));
    Tap("btnFirst");
    Frame(3);
    EXPECT_EQ(firstClicks, 1) << "the screen's own listener still runs";
    EXPECT_TRUE(t.IsPausing()) << "2001 waits for the screen to resume";
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.ResumeTutorial(2003));
    ASSERT_TRUE(t.ResumeTutorial(2002));
    Frame(4);
    EXPECT_EQ(t.ShownStep()->PartId, 2002);
    Tap("btnSecond");
    Frame(3);
    ASSERT_TRUE(t.ResumeTutorial(2003));
    Frame(4);
    EXPECT_EQ(t.RaisedControl(), &Node("btnThird"));
    EXPECT_FALSE(t.IsPausing()) << "the last step of a part never pauses";
    Tap("btnThird");
    Frame(4);
    EXPECT_EQ(t.CurrentPart(), 3);
    EXPECT_EQ(t.currentStepIndex, -1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(endedParts, std::vector<int>{2});
    EXPECT_EQ(Progress("intro"), 3);
    EXPECT_EQ(secondClicks, 1);
    // The listeners are the screen's own again.
    Frame(2);
    Tap("btnFirst");
    EXPECT_EQ(firstClicks, 2);
    EXPECT_EQ(t.CurrentPart(), 3);
    EXPECT_EQ(std::count(endedSteps.begin(), endedSteps.end(), 2003), 1);
}

TEST_F(TutorialTest, AStepWithoutAControlIsAnsweredByATapOnTheMessage) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":3}])");
    ASSERT_TRUE(t.QuickCheckTutorial(3));
    Frame(4);
    ASSERT_NE(t.ShownStep(), nullptr);
    EXPECT_EQ(t.ShownStep()->PartId, 3001);
    EXPECT_EQ(t.RaisedControl(), nullptr);
    EXPECT_FLOAT_EQ(t.CurrentBackgroundAlpha(), 0.3f);
    EXPECT_FALSE(Node("messageBox").ActiveSelf()) << "an empty message shows no box";
    TapAt({540, 960});
    Frame(4);
    EXPECT_EQ(t.CurrentPart(), 4);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TutorialTest, FeatureTriggersComeFromTheScriptAndTheSavedProgress) {
    Engine::CaptureLog log;
    TutorialManager& t = Start(R"([{"feature":"intro","part":99},{"feature":"gacha","part":1}])");
    // A row of a feature without tutorials does not break gacha's run; unlisted features get none.
    EXPECT_EQ(t.MaxTriggerStep("gacha"), 3);
    EXPECT_EQ(t.MaxTriggerStep("bounty"), 2);
    EXPECT_EQ(t.MaxTriggerStep("battleSpeedx2"), 0);
    ASSERT_NE(t.StageTrigger(1008), nullptr);
    EXPECT_EQ(t.StageTrigger(1008)->FeatureName, "gacha");
    EXPECT_EQ(t.StageTrigger(1008)->CurrentIndex, 1);
    EXPECT_EQ(t.StageTrigger(1008)->messageConfigs.size(), 3u);
    EXPECT_EQ(t.StageTrigger(1008)->messageConfigs[2].PartId, 3);
    // Two features on one stage: the first in list order keeps it.
    EXPECT_TRUE(log.Contains("More than 1 feature has the same trigger stage totem",
                             Engine::LogLevel::Error));
    ASSERT_NE(t.StageTrigger(1010), nullptr);
    EXPECT_EQ(t.StageTrigger(1010)->FeatureName, "bounty");
    EXPECT_EQ(t.StageTrigger(1004), nullptr) << "battleSpeedx2 has no step count";
    EXPECT_TRUE(t.HasFeatureTrigger("gacha"));
    EXPECT_TRUE(t.RemoveFeatureTrigger("gacha"));
    EXPECT_FALSE(t.RemoveFeatureTrigger("gacha"));
    EXPECT_EQ(Progress("bounty"), 0) << "a listed feature's missing entry is added";
    EXPECT_FALSE(t.IsFeatureTutorialCompleted("bounty"));
    EXPECT_TRUE(t.IsFeatureTutorialCompleted("raceTower"));
    EXPECT_FALSE(t.IsFeatureTutorialCompleted("firstEnoughHeroShard"));
    EXPECT_FALSE(t.HasFeatureTrigger("firstEnoughHeroShard"));
    std::string feature;
    EXPECT_TRUE(t.GetActiveFeatureByUnlockedStage(1010, feature));
    EXPECT_EQ(feature, "bounty");
    EXPECT_FALSE(t.GetActiveFeatureByUnlockedStage(1011, feature));

    TutorialManager& finished =
        Start(R"([{"feature":"intro","part":99},{"feature":"gacha","part":3}])");
    EXPECT_TRUE(finished.IsFeatureTutorialCompleted("gacha"));
    EXPECT_FALSE(finished.HasFeatureTrigger("gacha"));
    EXPECT_EQ(finished.StageTrigger(1008)->FeatureName, "totem");
}

TEST_F(TutorialTest, StageStepsAreShownOnlyAtTheirIndexAndTheLastEndsTheTutorial) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
    int answered = 0;
    EXPECT_FALSE(t.ShowStageTutorial("bounty", 1, &Node("btnFirst")));
    ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, nullptr, [&] { ++answered; }));
    EXPECT_TRUE(t.ShowStageTutorial("bounty", 0, nullptr, [&] { answered += 10; }));
    Frame(2);
    EXPECT_EQ(t.StageTrigger(1010)->CurrentIndex, 1) << "the second request shows nothing";
    EXPECT_EQ(t.activeFeature, "bounty");
    EXPECT_TRUE(t.IsActive());
    TapAt({540, 960});
    Frame();
    EXPECT_EQ(answered, 10) << "the last request's callback answers";
    EXPECT_TRUE(t.IsActive()) << "the tutorial goes on until the screen asks for more";

    ASSERT_TRUE(t.ShowStageTutorial("bounty", 1, &Node("btnSecond"), [&] { answered = -1; }));
    Frame(2);
    EXPECT_EQ(t.activeFeature, "") << "the last step ends the tutorial when it is shown";
    EXPECT_EQ(t.RaisedControl(), &Node("btnSecond"));
    Tap("btnSecond");
    EXPECT_EQ(answered, -1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.ShowStageTutorial("battleSpeedx2", 0));
    EXPECT_FALSE(t.ShowStageTutorial("raceTower", 0));
}

TEST_F(TutorialTest, StartUpRepairSavesPassedTriggersAndMovesTheCurrentOne) {
    // Next stage 1010: bounty's trigger is there and its first step was shown by the result.
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])", 1009);
    t.CheckCurrentStageFeatureStartGame();
    EXPECT_EQ(t.StageTrigger(1010)->CurrentIndex, 1);
    auto repair = t.CheckForceCompleteFeaturePart();
    Finish(repair);
    EXPECT_EQ(Progress("bounty"), 1);
    EXPECT_EQ(t.StageTrigger(1008)->CurrentIndex, 0) << "records stay in memory unchanged";
}

TEST_F(TutorialTest, AHintClosedByATapElsewhereNoLongerHoldsLaterSteps) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
    int firstClicks = 0, secondClicks = 0;
    ButtonOf("btnFirst").onClick = [&] { ++firstClicks; };
    ButtonOf("btnSecond").onClick = [&] { ++secondClicks; };
    t.ShowHighLightOnly(&Node("btnFirst"), 0, "char_tut_5", "NEW_TUTORIAL_REMIND_UPGRADE_01", 0,
                        true);
    Frame();
    EXPECT_TRUE(t.IsOnShowHighLightOnly());
    EXPECT_FALSE(t.InputCatcherOn());
    Tap("btnSecond");
    EXPECT_EQ(secondClicks, 1) << "the press reaches the screen below";
    EXPECT_FALSE(t.IsOnShowHighLightOnly());
    EXPECT_EQ(t.RaisedControl(), nullptr);
    Frame(2);
    // A feature step asked for afterwards is shown, not held back by the closed hint.
    ASSERT_TRUE(t.ShowStageTutorial("bounty", 0));
    Frame(2);
    EXPECT_EQ(t.activeFeature, "bounty");
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TutorialTest, RaisingAControlThatCannotAnswerLetsTouchesThrough) {
    Engine::CaptureLog log;
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
    int clicks = 0;
    ButtonOf("btnFirst").onClick = [&] { ++clicks; };
    ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &Node("txtPlain")));
    Frame(2);
    EXPECT_TRUE(log.Contains("Highlight object is not correct type", Engine::LogLevel::Error));
    EXPECT_EQ(t.RaisedControl(), nullptr);
    Tap("btnFirst");
    EXPECT_EQ(clicks, 1);
}

TEST_F(TutorialTest, ARaisedToggleAnswersTheStep) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
    int answered = 0;
    ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &Node("toggleTab"), [&] { ++answered; }));
    Frame(2);
    Tap("toggleTab");
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TutorialTest, AFeatureStepWhoseControlLeftTheScreenIsShownAgainOnTheNextRequest) {
    // The control's screen closes before the step shows (its request waited a frame), or goes
    // under another screen while the step is up: either way nothing may stay raised that the
    // player cannot see.
    for (const bool leavesAfterShowing : {false, true}) {
        SCOPED_TRACE(leavesAfterShowing ? "left while shown" : "left before shown");
        TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
        Engine::Node& control = Node("btnFirst");
        ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &control));
        if (leavesAfterShowing) {
            Frame(2);
            ASSERT_EQ(t.RaisedControl(), &control);
            EXPECT_EQ(t.StageTrigger(1010)->CurrentIndex, 1);
        }
        control.SetActive(false);
        Frame(2);
        if (leavesAfterShowing) {
            EXPECT_TRUE(t.IsActive()) << "a control away for a moment keeps its step";
            loop.RunFor(1500);
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.InputCatcherOn());
        EXPECT_EQ(t.RaisedControl(), nullptr);
        EXPECT_EQ(t.StageTrigger(1010)->CurrentIndex, 0) << "the step is next again";
        if (leavesAfterShowing) EXPECT_EQ(t.activeFeature, "bounty");

        int answered = 0;
        control.SetActive(true);
        ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &control, [&] { ++answered; }));
        Frame(2);
        ASSERT_EQ(t.RaisedControl(), &control);
        Tap("btnFirst");
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(t.StageTrigger(1010)->CurrentIndex, 1);
    }
}

// A restart, or a refresh that closes every screen, takes down the screen of a step's control,
// while the step is up or before its turn to show came: the step is taken back, and with the
// control gone there is nothing of it to raise or to let go, which is no developer error.
TEST_F(TutorialTest, AFeatureStepWhoseControlWasDestroyedIsTakenBackQuietly) {
    for (const bool destroyedWhileShown : {true, false}) {
        SCOPED_TRACE(destroyedWhileShown ? "destroyed while shown" : "destroyed before shown");
        TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
        auto spare = AddAwayScreen();
        Engine::Node& control = *spare->FindDeep("btnAway");
        // The screen keeps its control as a member, so the node outlives its tree, inert.
        const auto kept = control.Self<Engine::Node>();
        ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &control));
        if (destroyedWhileShown) {
            Frame(2);
            ASSERT_EQ(t.RaisedControl(), &control);
        }
        Engine::CaptureLog log;
        spare->Destroy();
        Frame(2);
        loop.RunFor(1500);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(t.RaisedControl(), nullptr);
        EXPECT_EQ(t.StageTrigger(1010)->CurrentIndex, 0) << "the step is next again";
        EXPECT_FALSE(log.Contains("Not supported type", Engine::LogLevel::Error));
        EXPECT_FALSE(log.Contains("unobserved", Engine::LogLevel::Error));
        EXPECT_TRUE(ui.IsReachable(Node("btnThird"))) << "touches reach the screen";
    }
}

// A pointing hand waits behind a step that is still up, and the screen of the control it is to
// point at closes meanwhile (a trip to the world map closes them all): once the step is
// answered, the hand points at nothing and the touches stay free.
TEST_F(TutorialTest, APointingHandWhoseControlWentWhileItWaitedPointsAtNothing) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
    auto spare = AddAwayScreen();
    Engine::Node& control = *spare->FindDeep("btnAway");
    const auto kept = control.Self<Engine::Node>();
    ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &Node("btnSecond")));
    Frame(2);
    ASSERT_EQ(t.RaisedControl(), &Node("btnSecond"));
    t.ShowHandPointNotTurnOff(&control, 0, "char_tut_5", "NEW_TUTORIAL_GACHA_1", 0.6f, false);
    Engine::CaptureLog log;
    spare->Destroy();
    Tap("btnSecond");
    Frame(4);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(t.RaisedControl(), nullptr);
    EXPECT_FALSE(log.Contains("unobserved", Engine::LogLevel::Error));
    EXPECT_TRUE(ui.IsReachable(Node("btnThird"))) << "touches reach the screen";
}

// A restart ends the session the tutorial was made for, and the next start makes a new one. What
// the screens of the old session asked for and that had not shown yet, behind a step still up,
// stays unshown once that step is answered: no step, no pointing hand, no answer to a wait, and
// nothing of it reported.
TEST_F(TutorialTest, WhatTheOldSessionAskedForShowsNothingOnceARestartEndedIt) {
    struct Case {
        const char* asked;
        std::function<void(TutorialManager&, Engine::Node&, bool&)> ask;
    };
    const Case cases[] = {
        {"a feature step",
         [](TutorialManager& t, Engine::Node& control, bool& answered) {
             ASSERT_TRUE(t.ShowStageTutorial("bounty", 1, &control, {}, [&] { answered = true; }));
         }},
        {"an intro part",
         [](TutorialManager& t, Engine::Node& control, bool&) {
             t.SetHighlightObject(2001, control);
             ASSERT_TRUE(t.QuickCheckTutorial(2));
         }},
        {"a pointing hand",
         [](TutorialManager& t, Engine::Node& control, bool&) {
             t.ShowHandPointNotTurnOff(&control, 0, "char_tut_5", "NEW_TUTORIAL_GACHA_1", 0.6f,
                                       false);
         }},
        {"a wait for the raised control",
         [](TutorialManager& t, Engine::Node&, bool& answered) {
             t.DelayFrame([&] { answered = true; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        TutorialManager& t = Start("[]");
        ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &Node("btnSecond")));
        Frame(2);
        ASSERT_EQ(t.RaisedControl(), &Node("btnSecond"));
        const std::size_t reported = analytics.service.Events().size();
        bool answered = false;
        Engine::CaptureLog log;
        c.ask(t, Node("btnFirst"), answered);
        Finish(Utilities::OnRestartGame());
        Tap("btnSecond");
        Frame(4);
        EXPECT_EQ(t.RaisedControl(), nullptr);
        EXPECT_EQ(t.ShownStep(), nullptr);
        EXPECT_FALSE(answered);
        EXPECT_EQ(analytics.service.Events().size(), reported) << "a step was reported";
        EXPECT_FALSE(log.Contains("unobserved", Engine::LogLevel::Error));
    }
}

// A screen closed under an intro step (a refresh of the player's data closes them all) took
// the raised control with it, and the overlay held every touch with nothing left to press.
TEST_F(TutorialTest, AnIntroStepWhoseControlLeftTheScreenIsAskedForAgainByItsScreen) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "control destroyed" : "control hidden");
        TutorialManager& t = Start("[]");
        auto spare = AddAwayScreen();
        Engine::Node& control = *spare->FindDeep("btnAway");
        t.SetHighlightObject(2001, Node("btnFirst"));
        t.SetHighlightObject(2002, control);
        ASSERT_TRUE(t.QuickCheckTutorial(2));
        Frame(4);
        ASSERT_EQ(t.ShownStep()->PartId, 2001);
        Tap("btnFirst");
        Frame(3);
        ASSERT_TRUE(t.ResumeTutorial(2002));
        Frame(4);
        ASSERT_EQ(t.RaisedControl(), &control);
        if (destroyed) {
            spare->Destroy();
            spare.reset();
        } else {
            spare->SetActive(false);
        }
        Frame(2);
        EXPECT_TRUE(t.IsActive()) << "a control away for a moment keeps its step";
        loop.RunFor(1500);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.InputCatcherOn());
        EXPECT_EQ(t.RaisedControl(), nullptr);
        ASSERT_NE(t.ShownStep(), nullptr);
        EXPECT_EQ(t.ShownStep()->PartId, 2001) << "the step before is on show again";
        EXPECT_TRUE(ui.IsReachable(Node("btnThird"))) << "touches reach the screen";

        // The screen comes back and asks for the step again, as it did the first time.
        t.SetHighlightObject(2002, Node("btnSecond"));
        ASSERT_TRUE(t.ResumeTutorial(2002));
        Frame(4);
        ASSERT_EQ(t.RaisedControl(), &Node("btnSecond"));
        Tap("btnSecond");
        Frame(3);
        EXPECT_TRUE(t.ResumeTutorial(2003)) << "the answer counts";
        if (spare) spare->Destroy();
    }
}

// A part's first step is shown with its speaker fading in. Its control can leave as well (its
// screen went under another tab before the step was asked for): the step is taken back, and the
// screen's quick check starts the part again from that step.
TEST_F(TutorialTest, AnIntroPartsFirstStepWhoseControlLeftIsStartedAgainByItsScreen) {
    TutorialManager& t = Start("[]");
    auto spare = AddAwayScreen();
    spare->FindDeep("btnAway")->SetActive(false);
    t.SetHighlightObject(2001, *spare->FindDeep("btnAway"));
    ASSERT_TRUE(t.QuickCheckTutorial(2));
    Frame(4);
    ASSERT_EQ(t.ShownStep()->PartId, 2001);
    loop.RunFor(1500);
    EXPECT_FALSE(t.IsActive()) << "the step of a control that is not there is taken back";
    EXPECT_FALSE(t.InputCatcherOn());
    EXPECT_TRUE(ui.IsReachable(Node("btnThird"))) << "touches reach the screen";

    t.SetHighlightObject(2001, Node("btnFirst"));
    ASSERT_TRUE(t.QuickCheckTutorial(2)) << "the screen starts the part again";
    Frame(4);
    ASSERT_NE(t.ShownStep(), nullptr) << "the part shows again";
    EXPECT_EQ(t.ShownStep()->PartId, 2001);
    ASSERT_EQ(t.RaisedControl(), &Node("btnFirst"));
    Tap("btnFirst");
    Frame(3);
    EXPECT_TRUE(t.ResumeTutorial(2002)) << "the answer counts";
    spare->Destroy();
}

TEST_F(TutorialTest, AScreenThatEndsThePartBeforeTheAnswerShowsNoStepOfItAgain) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":3}])");
    // As the hero screen's back does: the screen's own listener ends the part, then the
    // overlay takes the same tap as the answer to the part's last step.
    ButtonOf("btnFirst").onClick = [&] {
        t.tutorialPart = 4;
        t.isQuickChecking = false;
        t.currentStepIndex = -1;
    };
    t.SetHighlightObject(3001, Node("btnFirst"));
    ASSERT_TRUE(t.QuickCheckTutorial(3));
    Frame(4);
    ASSERT_EQ(t.ShownStep()->PartId, 3001);
    Tap("btnFirst");
    Frame(4);
    EXPECT_EQ(t.ShownStep(), nullptr) << "the part's first step does not come back";
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(t.CurrentPart(), 4);
    EXPECT_TRUE(t.IfQuickCheckSuccess(4)) << "the next part can start";
}

TEST_F(TutorialTest, ARaisedTabAnswersWhenItsBarChoosesIt) {
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])");
    std::vector<std::pair<int, int>> chosen;  // the tab, and the answers counted by then
    int answered = 0;
    Node("barTabs").Get<Engine::Tabs>()->onTabChanged = [&](int tab) {
        chosen.emplace_back(tab, answered);
    };
    ASSERT_TRUE(t.ShowStageTutorial("bounty", 0, &Node("tabRight"), [&] { ++answered; }));
    Frame(2);
    EXPECT_EQ(t.RaisedControl(), &Node("tabRight"));
    EXPECT_FALSE(ui.IsReachable(Node("tabLeft")));
    Tap("tabRight");
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{1, 0}}))
        << "the bar's own listener runs before the step's answer";
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(t.IsActive());
    // The bar's listener is its own again: another choice answers nothing.
    Frame(2);
    Tap("tabLeft");
    EXPECT_EQ(chosen.size(), 2U);
    EXPECT_EQ(answered, 1);
}

TEST_F(TutorialTest, TheReminderActsOnlyAfterTheEarlyStages) {
    for (auto [stage, reminds] :
         {std::pair{1003, false}, {1004, true}, {1012, true}, {1013, false}}) {
        TutorialManager& t = Start(R"([{"feature":"intro","part":99}])", stage);
        t.remindTutorial = false;
        t.SetRemindTutorial();
        EXPECT_EQ(t.remindTutorial, reminds) << stage;
    }
    // The S key of a keyboard asks for it too; other letters do not.
    TutorialManager& t = Start(R"([{"feature":"intro","part":99}])", 1005);
    t.remindTutorial = false;
    ui.LetterKeyDown('x');
    EXPECT_FALSE(t.remindTutorial);
    ui.LetterKeyDown('s');
    EXPECT_TRUE(t.remindTutorial);
}

}  // namespace
}  // namespace Velkar::Testing
