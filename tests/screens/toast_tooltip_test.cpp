// The toast's timeline and the hold tooltip's opening, placing and closing.
#include <gtest/gtest.h>

#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/panel.h"
#include "screens/manager/scene_transition.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Creates the toast and the tooltip before each test, so both pointers are valid throughout.
// ToastLayerTest below leaves them out on purpose.
class ToastTooltipTest : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        toast = &ToastMessageController::Create(layouts, scenes);
        tooltip = &ToolTipController::Create(layouts, scenes);
        Frame();
    }
    ToastMessageController* toast = nullptr;
    ToolTipController* tooltip = nullptr;

    // A coin near the top-right corner, marked with the gold text when `marked`.
    glm::vec2 HoldTarget(bool marked) {
        // The key must match what SetKeyForItem looks up: the item id "CUR1" leads to this entry,
        // whose text the panel then shows.
        texts["TOOLTIP_FLOAT_CUR1"] = "Gold: spent on levels and gear.";
        auto canvas = Make<Engine::Node>("holdCanvas");
        canvas->Add<Engine::RectTransform>();
        canvas->Add<Engine::Canvas>();
        auto coin = canvas->CreateChild("coin");
        auto rect = coin->Add<Engine::RectTransform>();
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetSizeDelta({120, 120});
        rect->SetAnchoredPosition({-100, -100});
        // The panel takes the press in both cases, so a marked and a plain coin differ in nothing
        // but the ToolTip component.
        coin->Add<Engine::Panel>()->raycastTarget = true;
        if (marked) coin->Add<ToolTip>()->SetKeyForItem("CUR1");
        holdScene = scenes.CreateScene("hold");
        holdScene->Root()->AddChild(canvas);
        Frame();
        return ui.ScreenPointOf(*rect);
    }
    // Kept so that a test which builds several targets can unload one scene before making the
    // next.
    std::shared_ptr<Engine::Scene> holdScene;
};

TEST_F(ToastTooltipTest, ANewToastEndsTheOldOneAndRunsItsWholeCourse) {
    toast->PopupToastMessage("Coming soon");
    // At 500 ms the toast is fully visible, so the drop to 0 below can come only from the new
    // message.
    loop.RunFor(500, 10);
    EXPECT_FLOAT_EQ(toast->Alpha(), 1);
    toast->PopupToastMessage("Not enough gold");
    EXPECT_EQ(toast->Text(), "Not enough gold");
    EXPECT_FLOAT_EQ(toast->Alpha(), 0) << "the first disappears at once";
    // Counted from the second message: 1550 ms falls just short of its end, and the next 100 ms
    // pass it. The first toast's own clock would have run out after 1100 ms of this.
    loop.RunFor(1550, 10);
    EXPECT_TRUE(toast->IsShowing()) << "the second lasts its full 1.6 s";
    loop.RunFor(100, 10);
    EXPECT_FALSE(toast->IsShowing());
}

// Without a controller made in SetUp, each test here starts with no toast layer, which the opening
// assertions confirm.
class ToastLayerTest : public ScreenTest {};

TEST_F(ToastLayerTest, TheFirstToastOfARunMakesTheOneLayerThatTheOthersReuse) {
    ASSERT_EQ(ToastMessageController::TryInstance(), nullptr);
    ToastMessageController::Show("Saved");
    ToastMessageController* toast = ToastMessageController::TryInstance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Text(), "Saved");
    EXPECT_TRUE(toast->IsShowing());
    ToastMessageController::Show("Not enough gold");
    // The same address means that the second message went to the existing layer.
    EXPECT_EQ(ToastMessageController::TryInstance(), toast);
    EXPECT_EQ(toast->Text(), "Not enough gold");
}

TEST_F(ToastLayerTest, ARefusalBeforeAnyToastOfTheRunStillReachesThePlayer) {
    ASSERT_EQ(ToastMessageController::TryInstance(), nullptr);
    const auto opening = manager->Popup("s_noSuchScreen");
    // The opening fails over a few frames rather than inside the call, so its result is read only
    // after they have run.
    Frame(3);
    EXPECT_TRUE(opening.Failed());
    ASSERT_NE(ToastMessageController::TryInstance(), nullptr);
    EXPECT_EQ(ToastMessageController::TryInstance()->Text(),
              "This is not open yet. Check back soon!");
}

TEST_F(ToastTooltipTest, AScreenThatIsNotThereIsToldToThePlayerWhenNobodyListens) {
    // The toast is the fallback: it speaks when no handler is set for failed openings.
    ASSERT_FALSE(manager->onOpenFailed);
    const auto opening = manager->Popup("s_noSuchScreen");
    Frame(3);
    EXPECT_TRUE(opening.Failed());
    EXPECT_EQ(toast->Text(), "This is not open yet. Check back soon!");
    EXPECT_FALSE(manager->Transition().Active()) << "the shield came down";
}

TEST_F(ToastTooltipTest, TheBackKeyClosesTheTooltipFirstAndRunsOnCloseOnce) {
    int closed = 0;
    tooltip->onClose = [&] { ++closed; };
    tooltip->ShowToolTipMessageAt("Attack: the damage of every blow.", {540, 960});
    Frame(3);
    const auto* rect = Node("toolTipPanel").Get<Engine::RectTransform>().get();
    EXPECT_EQ(rect->Pivot(), glm::vec2(0.5f, 0.5f)) << "a touch at the centre centres the panel";
    // Back returns true when something used the key. The second press returns false and must leave
    // `closed` at 1.
    EXPECT_TRUE(Back());
    EXPECT_FALSE(tooltip->IsShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Back()) << "now the key passes on to the screens (none here)";
    EXPECT_EQ(closed, 1);
}

TEST_F(ToastTooltipTest, HoldingAMarkedControlOpensItsTextNearTheFinger) {
    const glm::vec2 point = HoldTarget(true);
    ui.PointerDown(point);
    // About 36 frames, well past the 25 that the hold needs.
    loop.RunFor(600, 16.67);
    ui.PointerUp(point);
    Frame(3);
    ASSERT_TRUE(tooltip->IsShowing());
    EXPECT_EQ(Node("toolTipText").Get<Label>()->Text(), "Gold: spent on levels and gear.");
    const auto* panel = Node("toolTipPanel").Get<Engine::RectTransform>().get();
    // The pivot is the point of the panel that sits at the touch: near 1 on both axes, the panel
    // extends to the left and downwards and stays on the screen.
    EXPECT_GT(panel->Pivot().x, 0.8f) << "a touch on the right opens to the left";
    EXPECT_GT(panel->Pivot().y, 0.8f) << "a touch near the top opens below";
    Tap("dismiss");
    EXPECT_FALSE(tooltip->IsShowing());
}

// The hold counts fixed steps of 20 ms, one a frame: 0.5 s is passed on the 25th frame, however
// long the frames are.
TEST_F(ToastTooltipTest, AHoldOpensOnItsTwentyFifthFrameAtAnyFrameRate) {
    const glm::vec2 point = HoldTarget(true);
    // The frame counts below rest on this value: 0.5 s in steps of 0.02 s is 25 frames.
    ASSERT_EQ(tooltip->thresHoldTime, 0.5f);
    for (const double frameMs : {16.67, 33.33, 8.33}) {
        SCOPED_TRACE(frameMs);
        tooltip->CloseToolTip();
        ui.PointerDown(point);
        // These 24 frames last about 400, 800 and 200 ms in the three rounds, yet none opens the
        // tooltip: frames are counted, not time.
        for (int frame = 0; frame < 24; ++frame) loop.Step(frameMs);
        EXPECT_FALSE(tooltip->IsShowing());
        EXPECT_TRUE(tooltip->IsStartTouching());
        loop.Step(frameMs);
        EXPECT_TRUE(tooltip->IsShowing());
        EXPECT_FALSE(tooltip->IsStartTouching()) << "one press opens one tooltip";
        EXPECT_EQ(tooltip->HoldingTime(), 0);
        ui.PointerUp(point);
    }
}

TEST_F(ToastTooltipTest, OnlyAHeldMarkedControlOpensTheTooltip) {
    // The flags are given by position in the table: `cancel` comes after `moveFinger`, though the
    // loop applies it first.
    struct Case {
        const char* what;
        bool marked;
        bool releaseEarly;
        bool moveFinger;
        bool cancel;
        bool opens;
    };
    const Case cases[] = {
        {"a plain control", false, false, false, false, false},
        {"a release before the threshold", true, true, false, false, false},
        {"a cancelled press", true, false, false, true, false},
        {"a finger that moves on", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 point = HoldTarget(c.marked);
        ui.PointerDown(point);
        // About 12 frames, less than half of the hold, so the release, the cancel or the move
        // lands while the timer is still running.
        loop.RunFor(200, 16.67);
        if (c.releaseEarly) ui.PointerUp(point);
        if (c.cancel) ui.CancelPointer();
        // The coin is 120 units wide, so this takes the finger well off it; the hold goes on all
        // the same and the tooltip opens.
        if (c.moveFinger) ui.PointerMove(point - glm::vec2(200, 200));
        loop.RunFor(600, 16.67);
        EXPECT_EQ(tooltip->IsShowing(), c.opens);
        EXPECT_FALSE(tooltip->IsStartTouching()) << "the timer waits for the next press";
        // The early release and the cancel have already ended the press; only the other two cases
        // still have one to let go.
        if (ui.IsPressed()) ui.PointerUp(point);
        tooltip->CloseToolTip();
        // HoldTarget builds a new scene for each case, so the old coin has to go before the next
        // one is pressed.
        scenes.Unload(holdScene);
        Frame();
    }
}

TEST_F(ToastTooltipTest, EachTooltipShowsOnlyItsOwnCard) {
    const auto active = [&](const char* name) { return Node(name).ActiveSelf(); };
    // Empty lists still open the item panel, which is enough to see which card is switched on.
    tooltip->ShowTooltipItem(std::vector<std::string>{}, std::vector<float>{}, true);
    Frame(3);
    EXPECT_TRUE(active("toolTipItemPanel"));
    EXPECT_FALSE(active("toolTipPanel")) << "no empty text card beside the items";
    tooltip->CloseToolTip();
    tooltip->ShowToolTipMessage("Attack: the damage of every blow.");
    Frame(3);
    EXPECT_TRUE(active("toolTipPanel"));
    EXPECT_FALSE(active("toolTipItemPanel")) << "the items of the last tooltip are gone";
}

}  // namespace
}  // namespace Velkar::Testing
