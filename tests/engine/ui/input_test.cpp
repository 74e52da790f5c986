/*
 * Sends pointer events to a ui with a single button and checks which of them end in a click. The
 * button raises a shared counter, and each test changes one thing around it: what covers, clips,
 * disables, lifts or destroys it, or what the finger does between press and release. Changes to
 * the scene are mostly followed by a frame before the next tap. Loops over several cases undo each
 * change and reset the counter, so that one case can't colour the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/input/pointer_target.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Velkar::Engine {
namespace {

// Holds the button in the middle of a canvas of order 0, the clicks it reported and the sounds the
// ui asked for. Tests put other canvases above it by giving them a higher order.
class UiInputTest : public Testing::UiTest {
public:
    UiInputTest() {
        canvas = AddCanvas(0);
        buttonNode = AddBox(canvas, "btn", {0, 0}, {300, 120});
        button = buttonNode->Add<Button>();
        button->onClick = [this] { ++clicks; };
        ui.SetSoundPlayer([this](std::string_view sound) { sounds.emplace_back(sound); });
        // The button needs a layout pass before the tests ask for its centre.
        Frame();
    }

    std::shared_ptr<Node> canvas;
    std::shared_ptr<Node> buttonNode;
    std::shared_ptr<Button> button;
    int clicks = 0;
    std::vector<std::string> sounds;
    // Kept in the fixture because a case takes the lock in one function and releases it in
    // another, with a tap in between.
    InputLock lock;
};

TEST_F(UiInputTest, TapClicksWithItsSoundAndReleaseElsewhereDoesNot) {
    Tap(*buttonNode);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});

    ui.PointerDown(CentreOf(*buttonNode));
    EXPECT_TRUE(button->IsPressed());
    // 400 units are far outside a button 120 high, so the release no longer belongs to it.
    ui.PointerMove(CentreOf(*buttonNode) + glm::vec2(0, 400));
    ui.PointerUp(CentreOf(*buttonNode) + glm::vec2(0, 400));
    EXPECT_EQ(clicks, 1) << "released away from the button";
    EXPECT_FALSE(button->IsPressed());

    std::vector<glm::vec2> presses;
    const auto connection = ui.PointerPressed().Connect([&](glm::vec2 p) { presses.push_back(p); });
    // Nothing stands in this corner, yet the press signal must still report it: it tells of
    // touches, not of hits.
    TapAt({10, 10});
    EXPECT_EQ(clicks, 1) << "a tap on nothing";
    EXPECT_EQ(presses, std::vector<glm::vec2>{glm::vec2(10, 10)}) << "is still a touch";
}

TEST_F(UiInputTest, WhatStopsATap) {
    // The two functions form a pair: undo must restore exactly what arrange changed, since all
    // cases share one button.
    struct Case {
        const char* what;
        std::function<void(UiInputTest&)> arrange;
        std::function<void(UiInputTest&)> undo;
    };
    const Case cases[] = {
        {"disabled", [](UiInputTest& t) { t.button->SetInteractable(false); },
         [](UiInputTest& t) { t.button->SetInteractable(true); }},
        {"hidden", [](UiInputTest& t) { t.buttonNode->SetActive(false); },
         [](UiInputTest& t) { t.buttonNode->SetActive(true); }},
        {"a group above is not interactable",
         [](UiInputTest& t) {
             // The button's own flag stays untouched. It takes the disabled state from the group
             // on its canvas.
             t.canvas->Add<CanvasGroup>()->interactable = false;
             t.Frame();
             EXPECT_EQ(t.button->State(), ControlState::Disabled) << "and it looks disabled";
         },
         [](UiInputTest& t) { t.canvas->Get<CanvasGroup>()->Destroy(); }},
        {"covered by a canvas in front",
         [](UiInputTest& t) {
             auto shield = t.AddCanvas(10, "shield");
             // The layer is half transparent and the button shows through it, but it still takes
             // the tap: what counts is the order of the canvases, not what can be seen.
             Testing::UiTest::AddBox(shield, "dim", {0, 0}, {1080, 1920})->Get<Panel>()->colour =
                 glm::vec4(0, 0, 0, 0.5f);
         },
         [](UiInputTest& t) { t.scene->Root()->Find("shield")->Destroy(); }},
        {"input locked", [](UiInputTest& t) { t.lock = t.ui.LockInput(); },
         [](UiInputTest& t) { t.lock.Release(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        Frame();
        Tap(*buttonNode);
        EXPECT_EQ(clicks, 0);
        c.undo(*this);
        Frame();
        // The second tap proves that the arranged obstacle, and not something left broken, stopped
        // the first.
        Tap(*buttonNode);
        EXPECT_EQ(clicks, 1) << "and it works again once undone";
        clicks = 0;
    }
}

// A press that something takes away ends unclicked and looks released, and the lifted finger
// that follows clicks nothing; the next tap works as ever.
TEST_F(UiInputTest, APressEndsWithoutAClickWhenItIsTakenAway) {
    // takeAway ends the press from outside, and giveBack restores the loop before the finger
    // lifts. A cancelled touch has nothing to give back.
    struct Case {
        const char* what;
        std::function<void(UiInputTest&)> takeAway;
        std::function<void(UiInputTest&)> giveBack;
    };
    const Case cases[] = {
        {"the window loses the focus", [](UiInputTest& t) { t.loop.SetFocused(false); },
         [](UiInputTest& t) { t.loop.SetFocused(true); }},
        {"the game goes to the background", [](UiInputTest& t) { t.loop.SetPaused(true); },
         [](UiInputTest& t) { t.loop.SetPaused(false); }},
        {"the touch is cancelled", [](UiInputTest& t) { t.ui.CancelPointer(); },
         [](UiInputTest&) {}},
    };
    const glm::vec2 centre = CentreOf(*buttonNode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.PointerDown(centre);
        Frame();
        // Without a press in progress the checks below would prove nothing, so the test stops here
        // if there is none.
        ASSERT_EQ(button->State(), ControlState::Pressed);
        EXPECT_FLOAT_EQ(buttonNode->LocalScale().x, button->Style().pressedScale);
        c.takeAway(*this);
        // The state and the scale are checked before another frame runs, so the press has to be
        // dropped within the call itself.
        EXPECT_FALSE(ui.IsPressed());
        EXPECT_EQ(button->State(), ControlState::Normal);
        EXPECT_FLOAT_EQ(buttonNode->LocalScale().x, 1.0f) << "the pressed look is gone";
        Frame();
        c.giveBack(*this);
        // This release belongs to a press that has already ended, so it must not be taken for the
        // end of a tap.
        ui.PointerUp(centre);
        Frame();
        EXPECT_EQ(clicks, 0);
        Tap(*buttonNode);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
    loop.SetFocused(false);
    loop.SetFocused(true);
    Tap(*buttonNode);
    EXPECT_EQ(clicks, 1) << "a focus change with nothing pressed leaves taps alone";
}

TEST_F(UiInputTest, PassesThroughWhatDoesNotBlockAndIsClippedByMasks) {
    auto front = AddCanvas(10, "front");
    auto glass = AddBox(front, "glass", {0, 0}, {1080, 1920});
    // The glass covers the whole screen on a canvas in front and would otherwise stop the tap, as
    // the shield does in the test above.
    glass->Add<CanvasGroup>()->blocksRaycasts = false;
    Frame();
    Tap(*buttonNode);
    EXPECT_EQ(clicks, 1) << "a group that does not block raycasts lets the tap through";

    // A masked viewport that shows only the top 40 units of the button.
    auto viewport = AddBox(canvas, "viewport", {0, 100}, {600, 80});
    viewport->Add<Mask>();
    // The viewport's own panel takes no taps, so a hit can only come from the button inside it.
    viewport->Get<Panel>()->raycastTarget = false;
    buttonNode->Get<RectTransform>()->SetAnchoredPosition({0, 0});
    viewport->AddChild(buttonNode);
    // The viewport is 80 high around y 100 and spans 60 to 140. The button's centre comes to 100 -
    // 60 = 40, so it spans -20 to 100 and shows only from 60 to 100. Its centre is clipped, while
    // a point 40 higher, at 80, can be seen.
    buttonNode->Get<RectTransform>()->SetAnchoredPosition({0, -60});
    Frame();
    const glm::vec2 centre = CentreOf(*buttonNode);
    TapAt(centre);
    EXPECT_EQ(clicks, 1) << "the centre is outside the viewport";
    TapAt(centre + glm::vec2(0, 40));
    EXPECT_EQ(clicks, 2) << "the visible part takes the tap";
    // A control whose centre is clipped counts as out of reach, even though its visible strip
    // still takes taps.
    EXPECT_FALSE(ui.IsReachable(*buttonNode));
}

TEST_F(UiInputTest, LiftedControlRisesAboveADimLayerAndBackDown) {
    auto overlay = AddCanvas(100, "tutorial");
    AddBox(overlay, "dim", {0, 0}, {1080, 1920});
    Frame();
    EXPECT_FALSE(ui.IsReachable(*buttonNode));
    // One above the dim layer's order of 100 is enough, and the lift works at once, without a
    // frame.
    ui.Lift(*buttonNode, 101);
    EXPECT_TRUE(ui.IsReachable(*buttonNode));
    Tap(*buttonNode);
    EXPECT_EQ(clicks, 1);
    ui.Unlift(*buttonNode);
    // Back below the dim layer, the button no longer gets the tap, so the count stays at 1.
    Tap(*buttonNode);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, HoldFiresOnceAfterTheHoldTimeAndCanSwallowTheClick) {
    auto handlers = buttonNode->Add<PointerHandlers>();
    int holds = 0;
    bool swallow = false;
    // The return value decides what the release does: true uses the press up, false leaves it a
    // click.
    handlers->onHold = [&](const PointerEvent&) {
        ++holds;
        return swallow;
    };
    ui.PointerDown(CentreOf(*buttonNode));
    // The hold time lies between 400 and 600 ms. It fires while the finger is still down, and
    // staying down for another second does not repeat it.
    loop.RunFor(400);
    EXPECT_EQ(holds, 0);
    loop.RunFor(200);
    EXPECT_EQ(holds, 1);
    loop.RunFor(1000);
    EXPECT_EQ(holds, 1);
    ui.PointerUp(CentreOf(*buttonNode));
    EXPECT_EQ(clicks, 1) << "a hold that does not swallow still clicks";

    swallow = true;
    ui.PointerDown(CentreOf(*buttonNode));
    loop.RunFor(600);
    ui.PointerUp(CentreOf(*buttonNode));
    EXPECT_EQ(holds, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, DragsADraggableOntoADropTargetWithoutClicking) {
    // The card is a child of the button, so the finger goes down over both, and the button might
    // take the gesture for a click.
    auto card = AddBox(buttonNode, "card", {0, 0}, {100, 100});
    auto drag = card->Add<PointerHandlers>();
    std::vector<std::string> seen;
    glm::vec2 moved{0, 0};
    drag->onBeginDrag = [&](const PointerEvent&) { seen.push_back("begin"); };
    drag->onDrag = [&](const PointerEvent& e) { moved += e.delta; };
    drag->onEndDrag = [&](const PointerEvent&) { seen.push_back("end"); };
    auto slot = AddBox(canvas, "slot", {0, 600}, {200, 200});
    Node* dropped = nullptr;
    slot->Add<PointerHandlers>()->onDrop = [&](const PointerEvent& e) {
        dropped = e.dragged;
        seen.push_back("drop");
    };
    Frame();
    const glm::vec2 way = CentreOf(*slot) - CentreOf(*card);
    DragFromTo(CentreOf(*card), CentreOf(*slot));
    // The target hears of the drop before the dragged card hears of the end, so onEndDrag can
    // count on the drop being settled.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drop", "end"}));
    EXPECT_EQ(dropped, card.get());
    EXPECT_NEAR(moved.y, way.y, 0.01f) << "the deltas add up to the way travelled, less the slop";
    EXPECT_EQ(clicks, 0) << "a drag is no click, even over the button";
}

TEST_F(UiInputTest, SwipeNeedsPaceAndDistanceAndWheelReachesTheScroller) {
    auto pad = AddBox(canvas, "pad", {0, -600}, {1000, 400});
    std::vector<SwipeDirection> swipes;
    glm::vec2 wheel{0, 0};
    auto handlers = pad->Add<PointerHandlers>();
    handlers->onSwipe = [&](SwipeDirection d, const PointerEvent&) { swipes.push_back(d); };
    handlers->onScroll = [&](const PointerEvent& e) { wheel += e.scroll; };
    Frame();
    const glm::vec2 centre = CentreOf(*pad);
    // A slant of 20 over 300 still counts as a swipe to the left, as the longer axis decides.
    // Upwards is positive y, so the next one goes up.
    DragFromTo(centre, centre + glm::vec2(-300, 20), 4);
    DragFromTo(centre, centre + glm::vec2(0, 150), 4);
    DragFromTo(centre, centre + glm::vec2(300, 0), 8, 100);  // too slow
    DragFromTo(centre, centre + glm::vec2(60, 0), 2);        // too short
    EXPECT_EQ(swipes, (std::vector<SwipeDirection>{SwipeDirection::Left, SwipeDirection::Up}));
    ui.Wheel(centre, {0, 2});
    // The button lies outside the pad, so these 5 steps must not reach its handler and the sum
    // stays at 2.
    ui.Wheel(CentreOf(*buttonNode), {0, 5});
    EXPECT_EQ(wheel, glm::vec2(0, 2));
}

TEST_F(UiInputTest, ADestroyedTargetIsLeftAloneMidPress) {
    auto handlers = buttonNode->Add<PointerHandlers>();
    // The test still holds the handlers through a shared pointer, so they exist after the node is
    // destroyed. It is the ui that must stop calling them.
    handlers->onUp = [](const PointerEvent&) { FAIL() << "called after destruction"; };
    const glm::vec2 centre = CentreOf(*buttonNode);
    ui.PointerDown(centre);
    buttonNode->Destroy();
    // The finger lifts before any frame has run, so destruction has to count at once and not only
    // when the frame cleans up.
    ui.PointerUp(centre);
    Frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Velkar::Engine
