// The home tab: reached from the overlay menu's tab, its chest grows with time and its
// position reads as area and stage.
#include <gtest/gtest.h>

#include "campaign/home/battle_label.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/register.h"
#include "core/state/game_data.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "events/rewards/online_reward_scene.h"
#include "social/register.h"
#include "tests/campaign/menu_screen_fixture.h"
#include "tests/screens/screen_picture.h"

namespace Velkar::Testing {
namespace {

// Runs the home screen under the overlay menu on the screen kit and checks the idle chest, the
// position label, the battle label's look and a written picture. Home() starts each screen check:
// it brings up the menu, finishes the switch to the home tab and returns the scene that then
// exists. The tests set the loot's age or the stage directly and read the result from the scene or
// from label nodes. The idle clock moves on as the loop runs.
class IdleSceneTest : public MenuScreenTest {
public:
    IdleScene& Home() {
        manager->InitOverlayMainMenu();
        loop.RunUntil([] { return OverlayMenu::TryInstance() != nullptr; }, 2000);
        Finish(manager->AsyncTabView(std::string(IdleScene::kScene)));
        Frame(2);
        // A tab that failed to load leaves no instance; throwing ends the test here instead of
        // returning a reference through a null pointer.
        if (!IdleScene::Instance()) throw std::runtime_error("the home screen did not load");
        return *IdleScene::Instance();
    }
    std::string Text(std::string_view node) { return Node(node).Get<Label>()->Text(); }
};

TEST_F(IdleSceneTest, ChestGrowsOneStageAtATimeAndTheClockRuns) {
    IdleScene& home = Home();
    // Starts 5 s short of the 1800 s stage, so the 6000 ms run below crosses it: 1795 + 6 = 1801.
    home.ResetIdleLoot(1795);
    EXPECT_EQ(home.IndexIdleButton(), 0);
    loop.RunFor(6000, 16.67);
    EXPECT_EQ(home.IndexIdleButton(), 1) << "1800 s reached";
    EXPECT_GE(home.CurrentIdleTimeInSeconds(), 1800);
    // The seconds depend on how many frames ran, so only hours and minutes are compared; 1801 s
    // would read 0:30:01.
    EXPECT_EQ(Text("txtIdleTime").substr(0, 5), "0:30:");
    home.ResetIdleLoot(30000);
    // The chest follows the new age at once, with no loop pass in between: 30000 s, or 8 h 20 min,
    // goes straight to index 3.
    EXPECT_EQ(home.IndexIdleButton(), 3);
    loop.RunFor(1000, 16.67);
    EXPECT_EQ(home.IndexIdleButton(), 3) << "never past the last stage";
}

TEST_F(IdleSceneTest, PositionAndTheHomeTabUnderTheMenu) {
    IdleScene& home = Home();
    // The position packs area and stage as area * 1000 + stage: 3012 / 1000 = 3 and 3012 % 1000 =
    // 12.
    home.UpdateFollowCurrentStage(3012);
    EXPECT_EQ(Text("txtCurrentArea"), "Stage 3-12");
    // Zero stands for no position yet and must read as the first stage, not as 0-0.
    home.UpdateFollowCurrentStage(0);
    EXPECT_EQ(Text("txtCurrentArea"), "Stage 1-1");
    EXPECT_TRUE(ui.IsReachable(Node("battleButton")));
    EXPECT_TRUE(ui.IsReachable(Node("btnIdleLoot")));
    EXPECT_TRUE(ui.IsReachable(Node("tabBase"))) << "the menu's tabs stay above the home screen";
    Tap("btnIdleLoot");
    Tap("btnGodSpeed");
    EXPECT_EQ(manager->CurrentTabView(), "s_idle_menu") << "the home tab stays";
}

TEST_F(IdleSceneTest, WideScriptLanguagesSpaceTheBattleLabel) {
    // Chinese in its three forms, Japanese and Korean; English, French and Thai keep the layout.
    const std::pair<int, bool> languages[] = {{6, true},  {40, true},  {41, true},  {22, true},
                                              {23, true}, {10, false}, {14, false}, {36, false}};
    // The look is optional: an empty result means the label keeps the layout it was loaded with.
    for (const auto& [language, wide] : languages)
        EXPECT_EQ(BattleLabelLookFor(language).has_value(), wide) << "language " << language;

    IdleScene& home = Home();
    Label& label = *Node("txt_battle").Get<Label>();
    const auto parent = label.GetNode()->Parent()->Get<Engine::RectTransform>()->Size();
    ApplyBattleLabelLook(label, *BattleLabelLookFor(22));
    Frame(1);
    EXPECT_FLOAT_EQ(label.Style().characterSpacing, 5);
    EXPECT_EQ(label.Style().align, Engine::HorizontalAlign::Centre);
    // Margins (-26, 12, 32, 19): 26 wider on the left, 32 narrower on the right, 12 off the top
    // and 19 off the bottom.
    const auto rect = label.GetNode()->Get<Engine::RectTransform>()->Size();
    // Width is the parent's less the left and right margins, so the negative left one adds: a
    // parent 500 wide gives 500 + 26 - 32 = 494.
    EXPECT_FLOAT_EQ(rect.x, parent.x + 26 - 32);
    EXPECT_FLOAT_EQ(rect.y, parent.y - 12 - 19);
    EXPECT_EQ(&home.BattleLabel(), &label);
}

TEST_F(IdleSceneTest, Picture) {
    ScreenPicture picture;
    // The fonts go in before the screen loads, because the overflow check at the end measures the
    // text with them.
    ui.SetFonts(&picture.Fonts());
    IdleScene& home = Home();
    OverlayMenu::Instance().ShowPlayer(SamplePlayer());
    home.ResetIdleLoot(8045);
    home.UpdateFollowCurrentStage(3012);
    Frame(2);
    picture.Write(ui, std::string(IdleScene::kScene));
    EXPECT_FALSE(Node("txtCurrentArea").Get<Label>()->Overflows());
}

}  // namespace
}  // namespace Velkar::Testing
