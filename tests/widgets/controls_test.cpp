// Long-press buttons, progress bars, star displays and price labels.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/overlay/tool_tip.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/controls/highlight_select.h"
#include "widgets/controls/hold_clickable_button.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/controls/status_button.h"
#include "widgets/prices/price_item.h"

namespace Velkar::Testing {
namespace {

class ControlsTest : public WidgetTest {
public:
    // Presses the node's centre, keeps it down for `ms` of frames, then lets go.
    void Press(Engine::Node& node, double ms) {
        // The point is taken once, before the press, so down and up land on the same spot even if
        // the node moves or scales meanwhile.
        const glm::vec2 point = ui.ScreenPointOf(*node.Get<Engine::RectTransform>());
        ui.PointerDown(point);
        loop.RunFor(ms);
        ui.PointerUp(point);
        // One more frame lets the release take effect before the caller checks its counters.
        Frame();
    }
};

TEST_F(ControlsTest, LongPressTellsClicksFromHolds) {
    auto node = Show("widgets/character_card", {150, 150});
    auto& button = *node->FindDeep("button")->Get<ButtonLongPress>();
    int clicks = 0;
    std::vector<double> holds;
    button.OnClick = [&] { ++clicks; };
    // Holds are stamped with game time, the clock the test reads for its start, so differences are
    // the delay since the press began.
    button.OnHold = [&] { holds.push_back(loop.Time().GameTimeMs()); };

    Press(*button.GetNode(), 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(holds.empty());

    // 600 ms passes the 500 ms threshold. With repeating off there is one hold, and the release
    // that follows must not count as a click, so clicks stays at 1.
    Press(*button.GetNode(), 600);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holds.size(), 1u);

    holds.clear();
    button.intervalHolding = true;
    const double start = loop.Time().GameTimeMs();
    // With repeating on, the first hold comes at 500 ms and the next ones 250 ms apart: 500, 750,
    // 1000. The release at 1010 ms comes before a fourth at 1250.
    Press(*button.GetNode(), 1010);
    ASSERT_EQ(holds.size(), 3u);
    // The tolerance allows for callbacks that run on a frame, which can fall a little after the
    // exact time.
    EXPECT_NEAR(holds[0] - start, 500, 40);
    EXPECT_NEAR(holds[1] - start, 750, 40);
    EXPECT_NEAR(holds[2] - start, 1000, 40);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, LongPressStopsRepeatingWhenItTurnsOff) {
    auto node = Show("widgets/character_card", {150, 150});
    auto& button = *node->FindDeep("button")->Get<ButtonLongPress>();
    int holds = 0;
    button.intervalHolding = true;
    button.OnHold = [&] {
        // The button is switched off from inside its own callback, at about 750 ms. The press
        // lasts 1500 ms, so repeats at 1000 and 1250 would show up in the count if the button went
        // on.
        if (++holds == 2) button.SetInteractable(false);
    };
    Press(*button.GetNode(), 1500);
    EXPECT_EQ(holds, 2);
}

TEST_F(ControlsTest, LongPressStopsRepeatingWhenTheFingerSlidesOff) {
    auto node = Show("widgets/character_card", {150, 150});
    auto& button = *node->FindDeep("button")->Get<ButtonLongPress>();
    int holds = 0, clicks = 0;
    button.intervalHolding = true;
    button.OnHold = [&] { ++holds; };
    button.OnClick = [&] { ++clicks; };
    const glm::vec2 point = ui.ScreenPointOf(*button.GetNode()->Get<Engine::RectTransform>());
    ui.PointerDown(point);
    // Past the first hold at 500 ms, short of the repeat at 750.
    loop.RunFor(600);
    EXPECT_EQ(holds, 1);
    // Still over the card: the repeats go on.
    ui.PointerMove(point + glm::vec2(30, 0));
    // 900 ms in all: the repeat at 750 has come, the one at 1000 has not.
    loop.RunFor(300);
    EXPECT_EQ(holds, 2);
    // Off the card: no more repeats while the finger stays down elsewhere.
    const Engine::Rect card = ui.ScreenRectOf(*button.GetNode()->Get<Engine::RectTransform>());
    // Twenty units beyond the right edge at the same height, so leaving the card is the one thing
    // that changes.
    const glm::vec2 off{card.Right() + 20, point.y};
    ui.PointerMove(off);
    // Time enough for several repeats at 250 ms, so an unchanged count means they have stopped.
    loop.RunFor(1000);
    EXPECT_EQ(holds, 2);
    ui.PointerUp(off);
    Frame();
    // No click either: the press already counted as a hold and ended off the card.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, AHighlightShowsWhileThePressRestsOnIt) {
    // The controller sits on the panel and switches the child named in target. The image ignores
    // raycasts, so the press reaches the panel and not the picture on top of it.
    auto node = layouts.LoadString(
        R"(<Panel controller="HightLightSelect" target="glow" style="dim" width="200" height="100">
             <Image name="glow" anchor="stretch" raycast="false"/></Panel>)",
        "widgets/test_highlight.xml");
    Canvas().AddChild(node);
    Frame();
    auto& light = *node->Get<HightLightSelect>();
    auto& picture = *node->FindDeep("glow")->Get<Engine::UiImage>();
    EXPECT_FALSE(picture.IsEnabled()) << "hidden until a press comes onto it";
    const auto& rect = *node->Get<Engine::RectTransform>();
    const glm::vec2 centre = ui.ScreenPointOf(rect);
    const glm::vec2 off{ui.ScreenRectOf(rect).Right() + 20, centre.y};

    ui.PointerDown(centre);
    Frame();
    EXPECT_TRUE(picture.IsEnabled());
    // At speed 10 progress runs from 0 to 1 in 100 ms. The extra 50 ms shows that it stops at 1
    // and does not run past it.
    loop.RunFor(150);
    EXPECT_FLOAT_EQ(light.Progress(), 1) << "a tenth of a second at speed 10";
    ui.PointerMove(off);
    Frame();
    EXPECT_FALSE(picture.IsEnabled()) << "the press left it";
    // The finger was never lifted, so sliding back on must bring the highlight back without a new
    // press.
    ui.PointerMove(centre);
    Frame();
    EXPECT_TRUE(picture.IsEnabled()) << "and came back";
    // No frame runs between this and the checks, so the highlight has to end during the
    // deactivation itself.
    node->SetActive(false);
    EXPECT_FALSE(picture.IsEnabled()) << "switched off in the middle of a highlight";
    EXPECT_FALSE(light.IsHighlighting());
    // Ends the press that is still down, now over an inactive node.
    ui.PointerUp(centre);
}

TEST_F(ControlsTest, HoldTriggerFiresPastItsDurationAndTellsTheRelease) {
    auto node = Show("widgets/hold_clickable_button");
    auto& hold = *node->Get<HoldClickableButton>();
    std::vector<double> fired;
    int released = 0;
    hold.OnHoldClicked = [&] { fired.push_back(loop.Time().GameTimeMs()); };
    hold.OnReleaseButton = [&] { ++released; };

    Press(*node, 400);
    EXPECT_TRUE(fired.empty()) << "a short press tells nothing";
    // The release callback belongs to a hold that fired; letting go early calls neither callback.
    EXPECT_EQ(released, 0);

    const double start = loop.Time().GameTimeMs();
    // The hold fires at about 1000 ms, while the finger is still down, and once only. Letting go
    // at 1200 then reports the release.
    Press(*node, 1200);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0] - start, 1000, 40);
    EXPECT_EQ(released, 1);
}

TEST_F(ControlsTest, StatusButtonTakesTheLookOfItsStatus) {
    auto node = Show("widgets/status_button");
    auto& status = *node->Get<StatusButton>();
    auto& button = *node->Get<Engine::Button>();
    status.configs = StatusButton::ClaimConfigs();
    // Entry 2 is the look that Activated takes. Its text colour is set here so that the label's
    // red value of 0.5 can be checked below.
    status.configs[2].applyColor = true;
    status.configs[2].colorText = {0.5f, 0.5f, 0.5f, 1};
    int claims = 0;
    status.Init(StatusButton::CanActive, [&] { ++claims; });
    // Has to follow Init, because Init clears the dot.
    status.RedDot(true);
    Frame();
    EXPECT_TRUE(node->FindDeep("redot")->ActiveSelf());
    EXPECT_EQ(button.StyleName(), "primary");
    TapNode(*node);
    EXPECT_EQ(claims, 1);

    status.Init(StatusButton::Activated, {});
    Frame();
    EXPECT_FALSE(node->FindDeep("redot")->ActiveSelf()) << "every status starts without a dot";
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.GetLabel().Text(), "Claimed");
    EXPECT_FLOAT_EQ(button.GetLabel().Style().colour.r, 0.5f);

    // A status without a look fails and leaves the button as it was.
    status.configs.pop_back();
    // Caught by hand so that the message can be compared as well as the exception type. Init has
    // to look up the config before it touches the button, or a failed call would leave it half
    // changed.
    try {
        status.Init(StatusButton::Activated, [&] { ++claims; });
        ADD_FAILURE() << "no config for Status3";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Config Status3 not found");
    }
    EXPECT_EQ(status.Current(), StatusButton::Activated);
    EXPECT_EQ(button.GetLabel().Text(), "Claimed");
}

TEST_F(ControlsTest, RowsSlideInOneAfterAnotherWhenAsked) {
    // Four rows, of which a and b hold a shown RootAnimation. The row named plain has none, and
    // the one in hidden is inactive.
    auto list = layouts.LoadString(R"(<Column controller="VerticalLayoutAnimationV2" width="600">
        <Box name="a" width="600" height="100"><Box name="RootAnimation" width="600" height="100"/></Box>
        <Box name="plain" width="600" height="100"/>
        <Box name="hidden" width="600" height="100">
          <Box name="RootAnimation" width="600" height="100" active="false"/></Box>
        <Box name="b" width="600" height="100"><Box name="RootAnimation" width="600" height="100"/></Box>
      </Column>)",
                                   "rows");
    scenes.CreateScene("rows")->Root()->AddChild(list);
    // Reads the offset of the inner part, not of the row: the column places the rows, the
    // animation moves what is inside them.
    const auto x = [&](std::string_view row) {
        return list->Find(std::string(row) + "/RootAnimation")
            ->Get<Engine::RectTransform>()
            ->AnchoredPosition()
            .x;
    };
    // The parts jump to their start at once, before any frame, so they are not seen in their final
    // place first.
    list->Get<VerticalLayoutAnimationV2>()->StartAnimation();
    EXPECT_FLOAT_EQ(x("a"), -600) << "each animated part starts one width to the left";
    EXPECT_FLOAT_EQ(x("b"), -600);
    EXPECT_FLOAT_EQ(x("hidden"), 0) << "a hidden part is left alone";
    loop.RunFor(60);
    EXPECT_GT(x("a"), -550) << "the first is on its way";
    EXPECT_FLOAT_EQ(x("b"), -600) << "the second waits a tenth";
    // 150 ms in all, so b has been moving for about 50. If the two rows between counted, b would
    // wait 300 ms and still be at -600.
    loop.RunFor(90);
    EXPECT_GT(x("b"), -590) << "only a tenth: rows without a shown part do not count";
    loop.RunFor(600);
    EXPECT_NEAR(x("a"), 0, 1);
    EXPECT_NEAR(x("b"), 0, 1);
}

TEST_F(ControlsTest, ProgressBarsFillAndWrite) {
    auto node = Show("widgets/progress_bar");
    auto& bar = *node->Get<ProgressBarUI>();
    auto& text = *node->FindDeep("progressText")->Get<Engine::Label>();
    auto& fill = *node->FindDeep("barFill");
    bar.SetProgress(0.3f);
    EXPECT_EQ(text.Text(), "30.00 %");
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.3f);
    bar.SetProgress(0.455f);
    EXPECT_EQ(text.Text(), "45.50 %");
    // With two arguments the fill is value over total. A full bar writes a word in place of 5/5.
    bar.SetProgress(5, 5);
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 1);
    EXPECT_EQ(text.Text(), "Completed");
    bar.SetProgress(3, 12);
    EXPECT_EQ(text.Text(), "3/12");
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.25f);
    // The VIP bar writes its total in the points' own short form, the points as money.
    bar.SetProgressforVipPoint(12345, 25000);
    EXPECT_EQ(text.Text(), "12345/25K");
    // The fill uses the exact numbers, not the shortened text: 12345 of 25000 is about 0.49.
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 12345.0f / 25000.0f);
    bar.SetProgressforVipPoint(25000, 25000);
    EXPECT_EQ(text.Text(), "Completed");

    // The bar stands full from the check above, so this runs down to 0.75. The run must be over
    // within 250 ms and end exactly on its target.
    bar.RunProgress(0.75f);
    loop.RunFor(250);
    EXPECT_FLOAT_EQ(bar.CurrentProgress(), 0.75f);

    // Filled while hidden: right one frame after showing again.
    node->SetActive(false);
    bar.SetProgress(0.5f);
    // While the node is inactive the new value is kept and marked as pending; the flag drops once
    // the fill has been brought up to date.
    EXPECT_TRUE(bar.NeedsRefresh());
    node->SetActive(true);
    Frame(2);
    EXPECT_FALSE(bar.NeedsRefresh());
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.5f);
}

TEST_F(ControlsTest, WidthBarHidesWhenEmpty) {
    Show("widgets/progress_bar");
    auto copy = layouts.LoadString(
        R"(<Box controller="ProgressBarFillWidth" width="640" height="48">
             <Box name="barParent" anchor="stretch"><Box name="barFill" width="635" height="40"/></Box>
             <Label name="progressText" style="bar" anchor="stretch"/></Box>)",
        "widgets/test_bar.xml");
    canvas->AddChild(copy);
    Frame();
    auto& bar = *copy->Get<ProgressBarFillWidth>();
    auto& fill = *copy->FindDeep("barFill");
    // At zero the fill node is switched off instead of being given no width, so the next value
    // above zero has to switch it on again.
    bar.SetBarFill(0);
    EXPECT_FALSE(fill.ActiveSelf());
    bar.SetBarFill(0.5f);
    EXPECT_TRUE(fill.ActiveSelf());
    // Half of 635 is 317.5, which lies outside the tolerance. The width is therefore not a plain
    // product of the share and the full width.
    EXPECT_NEAR(fill.Get<Engine::RectTransform>()->Size().x, 317.55f, 0.01f);
}

TEST_F(ControlsTest, RarityStarsShowTheChildNamedForTheGrade) {
    auto node = Show("widgets/rarity_stars");
    auto& stars = *node->Get<RarityStarUI>();
    // A child's name lists the grades it serves, joined by dashes, so 12 finds the child 2-7-12
    // and the others are hidden.
    stars.Active(12);
    for (const auto& child : node->FindDeep("parrrentObj")->Children())
        EXPECT_EQ(child->ActiveSelf(), child->Name() == "2-7-12") << child->Name();
    EXPECT_EQ(stars.DictObj().size(), 15u);
    // A grade can be given as text too. One that no child serves hides them all, including the one
    // shown for 12.
    stars.Active("99");
    for (const auto& child : node->FindDeep("parrrentObj")->Children())
        EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(ControlsTest, ACopyOfAStarDisplayInUseShowsItsOwnStars) {
    // Lists copy a template cell whose stars were already shown; the copy must not reach into the
    // template's children, which may be gone by then.
    auto node = Show("widgets/rarity_stars");
    // Showing a grade before copying puts the display in use, which is the state the copy starts
    // from.
    node->Get<RarityStarUI>()->Active(12);
    auto copy = Engine::Instantiate(node, node->ParentPtr());
    node->Destroy();
    node.reset();
    // With the test's own pointer released, this frame lets the template go before the copy is
    // used.
    Frame();
    copy->Get<RarityStarUI>()->Active(7);
    for (const auto& child : copy->FindDeep("parrrentObj")->Children())
        EXPECT_EQ(child->ActiveSelf(), child->Name() == "2-7-12") << child->Name();
    // Grade 3 is not in the name 2-7-12, so the copy has to hide its own child to pass.
    copy->Get<RarityStarUI>()->Active(3);
    EXPECT_FALSE(copy->FindDeep("parrrentObj")->FindDeep("2-7-12")->ActiveSelf());
}

TEST_F(ControlsTest, PriceLabelsReadTheInventory) {
    AddItem("CUR2");
    Inventory().items["CUR2"] = 3;
    auto node = Show("widgets/price_item");
    auto& price = *node->Get<PriceItem>();
    // A bare price turns red when the inventory holds less than it asks: 3 owned against 5. Owning
    // exactly the price is enough, as the next case shows.
    price.Init("CUR2", 5);
    EXPECT_EQ(price.Text(), "<color=#FF3300>5</color>");
    price.Init("CUR2", 3);
    EXPECT_EQ(price.Text(), "<color=white>3</color>");
    // The third argument is the amount held, written before the cost and coloured by whether it
    // suffices. Without it the amount comes from the inventory and carries no colour; an item not
    // owned there reads 0.
    price.InitCost("CUR2", 10, 3);
    EXPECT_EQ(price.Text(), "<color=#FF3300>3</color>/10");
    price.InitCost("CUR2", 10);
    EXPECT_EQ(price.Text(), "3/10");
    price.InitCost("NONE", 10);
    EXPECT_EQ(price.Text(), "0/10");
    price.InitPlusNormal("CUR2", 250000);
    EXPECT_EQ(price.Text(), "+250K");
    // Full digits below 100,000, cut (not rounded) from there on.
    price.InitNormal("CUR2", 99999.9f);
    EXPECT_EQ(price.Text(), "99999");
    // 100999 is cut to 100K and is white because it covers the cost. The cost of 12345 is below
    // the limit and keeps its digits.
    price.InitCost("CUR2", 12345, 100999);
    EXPECT_EQ(price.Text(), "<color=white>100K</color>/12345");
    price.InitNormal("CUR2", 10000, 45678);
    EXPECT_EQ(price.Text(), "45678/10000");
    // Every form names the priced item in the icon's hold tip.
    const auto tip = [&] { return node->FindDeep("iconImage")->Get<ToolTip>(); };
    ASSERT_TRUE(tip());
    EXPECT_EQ(tip()->LocalizedKey, "TOOLTIP_FLOAT_CUR2");
    // The key is built from the item id, so reusing the label for another item must replace the
    // old key.
    price.Init("CUR1", 1);
    EXPECT_EQ(tip()->LocalizedKey, "TOOLTIP_FLOAT_CUR1");
    // The icon has to take raycasts, or a hold on it would never reach the tip.
    EXPECT_TRUE(node->FindDeep("iconImage")->Get<Engine::UiImage>()->raycastTarget)
        << "a price on its own shows its tip when held";
}

}  // namespace
}  // namespace Velkar::Testing
