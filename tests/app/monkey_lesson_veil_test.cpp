// The random player's look at the menu bars' dots while a lesson's veil holds the player: a bar
// shows its dots afresh only when it shows, so one left out of date under the veil is out of
// the player's reach until the lesson leads on, and is no fault; once the player is free, it is.
#include <gtest/gtest.h>

#include <string>

#include "campaign/home/idle_scene.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/ui_system.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/game_fixture.h"
#include "tools/drive/monkey.h"

namespace Velkar::Testing {
namespace {

class MonkeyLessonVeil : public GameFixture {
protected:
    // What the check finds after `looks` steps that pressed nothing; empty when nothing.
    std::string LookSteps(Drive::ScreenLooks& looks, int steps) {
        std::string fault;
        for (int i = 0; i < steps && fault.empty(); ++i) {
            RunFor(250);
            fault = looks.Look(Client(), false, false, {});
        }
        return fault;
    }
};

TEST_F(MonkeyLessonVeil, ADotLeftOutOfDateUnderALessonsVeilWaitsForTheLessonToEnd) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([] {
        const SceneManager* manager = SceneManager::TryInstance();
        return manager && manager->CurrentSceneView() == "s_idle_menu" && !manager->ActiveShield();
    }));
    Sleep(1500);
    ASSERT_TRUE(ReddotManager::Instance().HaveReddot(ReddotName::Shop));
    // The left column's shop dot as the column showed it before the shop's badge lit, which it
    // shows again only at its next refresh.
    Engine::Node& dot = Driver().FindVisible("iapShopButton/iapShopRedDot");
    const std::string path = dot.Path();
    dot.SetActive(false);

    // A lesson's hand on home's battle button, its veil over the rest.
    TutorialManager& tutorial = *TutorialManager::Instance();
    Engine::Node& battle = *IdleScene::Instance()->BattleButton();
    tutorial.ShowHandPointNotTurnOff(&battle, 1, "", "", 0.6f, false);
    RunFor(300);
    ASSERT_EQ(tutorial.RaisedControl(), &battle);
    ASSERT_FALSE(Client().Ui().IsReachable(*dot.Parent())) << "the veil lies over the column";
    Drive::ScreenLooks looks;
    EXPECT_EQ(LookSteps(looks, 6), "");

    // The player is free again and the column still shows no dot.
    tutorial.RemoveHightlight(battle);
    tutorial.HideTutorialHandPoint();
    ASSERT_TRUE(RunUntil([&] { return Client().Ui().IsReachable(*dot.Parent()); }));
    EXPECT_EQ(LookSteps(looks, 6),
              "s_overlay_menu: Shop is lit but its dot " + path + " is hidden");
}

}  // namespace
}  // namespace Velkar::Testing
