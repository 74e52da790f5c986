/*
 * Builds small XML layouts on a full-screen canvas, drives their controls with simulated taps,
 * drags, wheel turns and keys, and reads back values, callbacks and rectangles. One fixture loads
 * a layout and looks up its components by node name; a second one derives from it and starts with
 * a scrolling list already in place. Layout happens in frames, so tests that resize or add nodes
 * run frames before they measure. Callbacks append to local vectors, which lets a test check the
 * number and order of calls as well as the last value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/layout/layout.h"
#include "engine/text/font_library.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Velkar::Engine {
namespace {

// Each test gets its own loader and fonts, while the ui, the scene and the frame loop come from
// the base fixture. Tests add their nodes through Load and read them through Find.
class ControlsTest : public Testing::UiTest {
public:
    ControlsTest() : layouts(std::filesystem::temp_directory_path()) {
        // The tags must be known before the first Load, as every layout here is written in them.
        RegisterUiTags(layouts);
        // Without the variable the theme is looked up from the working directory, so the tests
        // then have to run from the directory that holds assets.
        const char* source = std::getenv("DRUMVALE_SOURCE");
        ui.SetTheme(
            Theme::Load(std::filesystem::path(source ? source : ".") / "assets/theme/theme.json"));
        ui.SetFonts(&fonts);
    }

    // Loads a layout inside a full-screen canvas and lets a frame lay it out.
    std::shared_ptr<Node> Load(const std::string& body) {
        auto root = layouts.LoadString("<Canvas>" + body + "</Canvas>", "dev/controls.xml");
        scene->Root()->AddChild(root);
        Frame(2);
        return root;
    }
    template <class T>
    std::shared_ptr<T> Find(const std::shared_ptr<Node>& root, std::string_view name) {
        // A missing node records a failure with its name and yields null, but does not stop the
        // test. Callers use the result at once, so the name must match the layout.
        const auto node = root->FindDeep(name);
        EXPECT_TRUE(node) << name;
        return node ? node->Get<T>() : nullptr;
    }

    LayoutLoader layouts;
    FontLibrary fonts;
};

TEST_F(ControlsTest, TogglesFlipAndAGroupKeepsExactlyOneOn) {
    auto root = Load(R"(
        <Toggle name="sound" rawText="Sound" pos="0,600"/>
        <ToggleGroup name="speeds" gap="16">
          <Toggle name="x1" rawText="x1" isOn="true"/>
          <Toggle name="x2" rawText="x2"/>
        </ToggleGroup>)");
    auto sound = Find<Toggle>(root, "sound");
    std::vector<bool> seen;
    sound->onValueChanged = [&](bool on) { seen.push_back(on); };
    // The toggle starts off and belongs to no group, so the first tap turns it on and the second
    // turns it off again. Each flip reports the new state.
    Tap(*sound->GetNode());
    Tap(*sound->GetNode());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    auto x1 = Find<Toggle>(root, "x1");
    auto x2 = Find<Toggle>(root, "x2");
    // x1 starts on in the layout, so this tap has to do two things: turn x2 on and turn its
    // neighbour off, check mark included.
    Tap(*x2->GetNode());
    EXPECT_TRUE(x2->IsOn());
    EXPECT_FALSE(x1->IsOn());
    EXPECT_FALSE(root->FindDeep("x1")->FindDeep("check")->ActiveSelf());
    // The same second tap that switched the lone toggle off must do nothing inside a group.
    Tap(*x2->GetNode());
    EXPECT_TRUE(x2->IsOn()) << "the group keeps one on";
    EXPECT_EQ(x1->Group()->ActiveToggle(), x2);
}

TEST_F(ControlsTest, SliderFollowsTheFingerAndCodeSetsFireTheCallback) {
    auto root =
        Load(R"(<Slider name="volume" width="800" min="0" max="100" wholeNumbers="true"/>)");
    auto slider = Find<Slider>(root, "volume");
    std::vector<float> seen;
    slider->onValueChanged = [&](float v) { seen.push_back(v); };
    struct Case {
        float set;
        float expected;
    };
    // 42.4 rounds to the whole number 42, 150 and -3 are clamped to the ends of the range, and NaN
    // becomes the minimum. NaN arrives when the value is already 0, so four sets lead to three
    // callbacks.
    for (const Case c : {Case{42.4f, 42}, Case{150, 100}, Case{-3, 0}, Case{NAN, 0}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.expected) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{42, 100, 0})) << "no call when the value stays";

    // The knob travels inside the slider: its centre runs from half a knob in at the minimum
    // to half a knob in at the maximum, and the finger carries it.
    const Rect screen = ui.ScreenRectOf(*slider->GetNode()->Get<RectTransform>());
    const Rect knob = ui.ScreenRectOf(*root->FindDeep("handle")->Get<RectTransform>());
    // The knob's centre can cover only the width less one knob. Ending the drag half a knob in
    // plus 0.75 of that travel must therefore give 75 in a range of 0 to 100; 0.75 of the full
    // width would be a different point.
    const float travel = screen.width - knob.width;
    const glm::vec2 start{screen.x + screen.width * 0.1f, screen.Centre().y};
    // The result depends on where the finger ends, not on how far it went: the start at a tenth of
    // the width plays no part in the expected 75.
    DragFromTo(start, {screen.x + knob.width / 2 + travel * 0.75f, screen.Centre().y});
    EXPECT_EQ(slider->Value(), 75);
    // Fill and handle are both taken in world units here, not in the screen units used for the
    // finger, so that their edges can be compared directly.
    const Rect fill = root->FindDeep("fill")->Get<RectTransform>()->WorldRect();
    const Rect handle = root->FindDeep("handle")->Get<RectTransform>()->WorldRect();
    EXPECT_NEAR(fill.x + fill.width, handle.Centre().x, 1) << "the fill runs to the knob";
    // At both ends the whole knob, not just its centre, must stay within the slider; the half unit
    // allows for rounding.
    for (const float end : {0.0f, 100.0f}) {
        slider->SetValue(end);
        const Rect at = ui.ScreenRectOf(*root->FindDeep("handle")->Get<RectTransform>());
        EXPECT_GE(at.x, screen.x - 0.5f) << end;
        EXPECT_LE(at.x + at.width, screen.x + screen.width + 0.5f) << end;
    }
    // The loop above left the value at 100, so it is put back to a known middle value before the
    // slider is disabled.
    slider->SetValue(75);

    slider->SetInteractable(false);
    // Without the disabling, this drag of 300 to the right would carry the value away from 75.
    DragFromTo(start, start + glm::vec2(300, 0));
    EXPECT_EQ(slider->Value(), 75) << "a disabled slider stays put";
}

TEST_F(ControlsTest, DropdownOpensAboveEverythingAndChoosesByTap) {
    auto root = Load(R"(
        <Dropdown name="language" rawOptions="English|Deutsch|Français" pos="0,200"/>
        <Button name="behind" style="secondary" rawText="Behind" pos="0,-600"/>)");
    auto dropdown = Find<Dropdown>(root, "language");
    int behindClicks = 0;
    Find<Button>(root, "behind")->onClick = [&] { ++behindClicks; };
    std::vector<int> seen;
    dropdown->onValueChanged = [&](int v) { seen.push_back(v); };
    // The layout names no value, so the first option is the one shown.
    EXPECT_EQ(root->FindDeep("language")->Find("label")->Get<Label>()->Text(), "English");

    Tap(*dropdown->GetNode());
    ASSERT_TRUE(dropdown->IsOpen());
    // The list gets a frame after opening, before its options are counted and tapped.
    Frame();
    const auto options = dropdown->OptionNodes();
    // This has to be an assertion that stops the test, since options[2] is read next.
    ASSERT_EQ(options.size(), 3u);
    EXPECT_TRUE(ui.IsReachable(*options[2]));
    Tap(*options[2]);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
    // Values are zero-based positions in the option list, so the third entry reports 2, and one
    // choice makes one call.
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(root->FindDeep("language")->Find("label")->Get<Label>()->Text(), "Français");

    Tap(*dropdown->GetNode());
    Frame();
    // The tap lands on a real button, which shows that the open list takes the tap for itself
    // instead of closing and passing it on.
    Tap(*root->FindDeep("behind"));
    EXPECT_FALSE(dropdown->IsOpen()) << "a tap outside closes the list";
    EXPECT_EQ(behindClicks, 0) << "and goes no further";
    EXPECT_EQ(dropdown->Value(), 2);
}

TEST_F(ControlsTest, TextFieldTypesWithinItsLimitInUtf16Units) {
    auto root = Load(R"(
        <Input name="inputName" maxLength="6" rawPlaceholder="Your name"/>
        <Input name="inputPassword" password="true" pos="0,-200"/>)");
    auto field = Find<TextField>(root, "inputName");
    std::vector<std::string> ended;
    field->onEndEdit = [&](const std::string& t) { ended.push_back(t); };
    EXPECT_TRUE(root->FindDeep("inputName")->Find("placeholder")->ActiveSelf());

    // Text input goes to the ui, not to a field, and reaches a field only while that one has the
    // focus.
    ui.TextInput("nope");
    EXPECT_EQ(field->Text(), "") << "typing goes nowhere before a tap";
    Tap(*field->GetNode());
    EXPECT_TRUE(field->IsFocused());
    ui.TextInput("Ré");
    ui.TextInput("\U0001F600");  // two UTF-16 units
    // The limit of 6 is counted in UTF-16 units: "Ré" takes 2 and the emoji 2, which leaves room
    // for "xy". The overlong input is cut to what fits, not refused as a whole.
    ui.TextInput("xyz");         // only two more fit
    EXPECT_EQ(field->Text(), "Ré\U0001F600xy");
    EXPECT_EQ(TextField::Utf16Length(field->Text()), 6);
    EXPECT_FALSE(root->FindDeep("inputName")->Find("placeholder")->ActiveSelf());
    // Two steps left take the caret from the end, past y and x, to just behind the emoji.
    // Backspace must then remove both of its units, as half a pair would be broken text.
    ui.KeyDown(UiKey::Left);
    ui.KeyDown(UiKey::Left);
    ui.KeyDown(UiKey::Backspace);
    EXPECT_EQ(field->Text(), "Réxy") << "the emoji goes whole";
    // The field now holds 4 units, so the limit is not what drops the newline and the tab. The
    // exclamation mark goes in at the caret, between é and x.
    ui.TextInput("\n\t!");
    EXPECT_EQ(field->Text(), "Ré!xy") << "control characters are dropped";
    // Enter gives up the focus and reports the final text once; none of the single edits before it
    // reached onEndEdit.
    ui.KeyDown(UiKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Ré!xy"});

    auto password = Find<TextField>(root, "inputPassword");
    Tap(*password->GetNode());
    ui.TextInput("hunter2");
    EXPECT_EQ(password->Text(), "hunter2");
    // Only the label is masked, with one bullet for each of the seven characters, while Text()
    // still returns what was typed.
    EXPECT_EQ(root->FindDeep("inputPassword")->Find("text")->Get<Label>()->Text(),
              "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    Tap(*field->GetNode());
    EXPECT_FALSE(password->IsFocused()) << "a tap elsewhere moves the focus";
}

// Starts each test with a vertical list: ten rows of 150 without gaps make 1500 units of content
// in a view of 600, which leaves 900 units to scroll. The tests' expected offsets rest on these
// figures.
class ScrollTest : public ControlsTest {
public:
    // The base constructor has already registered the tags and set theme and fonts, so a layout
    // can be loaded here.
    ScrollTest() {
        root = Load(R"(
            <ScrollView name="list" size="800,600" gap="0">
              <Button name="row0" style="secondary" rawText="Row" height="150"/>
              <Box height="150"/><Box height="150"/><Box height="150"/><Box height="150"/>
              <Box height="150"/><Box height="150"/><Box height="150"/><Box height="150"/>
              <Box height="150"/>
            </ScrollView>)");
        scroll = Find<ScrollView>(root, "list");
        content = scroll->Content();
    }
    // Grows as the content moves up: 0 shows the top of the list and 900 its bottom. Values
    // outside that range mean the content is pulled past an edge.
    float Offset() const { return content->AnchoredPosition().y; }
    glm::vec2 Centre() const { return CentreOf(*scroll->GetNode()); }

    std::shared_ptr<Node> root;
    std::shared_ptr<ScrollView> scroll;
    // Borrowed from the scroll view, so it is good only while that view's content exists.
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndTheNormalisedPositionFollows) {
    EXPECT_FLOAT_EQ(content->Size().y, 1500);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts at the top";
    ui.PointerDown(Centre());
    for (int i = 1; i <= 10; ++i) {
        loop.Step(100);  // slow: no flick
        ui.PointerMove(Centre() + glm::vec2(0, 45.0f * i));
    }
    loop.RunFor(1000);  // the finger rests before it lifts: no flick
    ui.PointerUp(Centre() + glm::vec2(0, 450));
    loop.RunFor(1000);
    // The drag began with the first move past the threshold, 45 units in.
    EXPECT_NEAR(Offset(), 450 - 45, 1);
    // The normalised position runs against the offset, 1 at the top and 0 at the bottom: an offset
    // of 405 gives 1 - 405 / 900 = 0.55.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - Offset() / 900, 1e-3);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Offset(), 900) << "scrolled to the bottom";
    Frame();
    // The thumb's track is the view less 6 units at each end, 588 in all, and the view shows 600
    // of 1500, so the thumb is 588 × 0.4 = 235.2 long.
    const auto bar = root->FindDeep("list")->Find("scrollbar");
    ASSERT_TRUE(bar->ActiveSelf());
    // The thumb is as long as the view is of the content, and sits at the bottom.
    EXPECT_NEAR(bar->Get<RectTransform>()->Size().y, (600 - 12) * 600.0f / 1500, 0.01f);
    EXPECT_NEAR(bar->Get<RectTransform>()->WorldRect().y,
                scroll->GetNode()->Get<RectTransform>()->WorldRect().y + 6, 0.01f);
    // Each wheel step moves the list 120 units towards the top, at once and without a frame: 2
    // steps take it from 900 to 660. Fifty steps would be 6000 and are cut off at 0.
    ui.Wheel(Centre(), {0, 2});
    EXPECT_FLOAT_EQ(Offset(), 900 - 240);
    ui.Wheel(Centre(), {0, 50});
    EXPECT_FLOAT_EQ(Offset(), 0) << "the wheel stops at the edge";
}

TEST_F(ScrollTest, FlickCoastsThenStopsAndAPullSpringsBack) {
    // In contrast to the slow drag of the test above, the finger lifts while still moving, so the
    // content keeps its speed.
    DragFromTo(Centre(), Centre() + glm::vec2(0, 300), 5);
    const float released = Offset();
    loop.RunFor(200);
    EXPECT_GT(Offset(), released + 50) << "inertia carries it on";
    loop.RunFor(3000);
    const float rest = Offset();
    // Half a second more must change nothing, which tells real rest from a very slow drift.
    loop.RunFor(500);
    EXPECT_FLOAT_EQ(Offset(), rest) << "and it comes to rest";
    EXPECT_LE(rest, 900 + 1e-3f);

    scroll->SetVerticalNormalizedPosition(1);
    // At the top, dragging down pulls the content beyond its edge, so the offset turns negative.
    // It must end between -384 and -50: the content gives way, but lags behind the finger's 400.
    DragFromTo(Centre(), Centre() - glm::vec2(0, 400), 8, 60);
    EXPECT_LT(Offset(), -50) << "pulled past the top";
    EXPECT_GT(Offset(), -400 + 16) << "but less than the finger moved";
    loop.RunFor(1500);
    EXPECT_NEAR(Offset(), 0, 0.5f) << "springs back";
}

TEST_F(ControlsTest, ListCardsKeepClearOfTheScrollBarsLane) {
    // Cards stretched across lists that scroll: the thumb stands in its own lane at the right.
    auto root = Load(R"(
        <ScrollView name="plain" size="800,300" expand="width">
          <Box height="200"/><Box height="200"/>
        </ScrollView>
        <ScrollView name="padded" size="800,300" pos="0,400" expand="width" padding="16,0,40,0">
          <Box height="200"/><Box height="200"/>
        </ScrollView>
        <ScrollView name="bare" size="800,300" pos="0,-400" expand="width" scrollbar="false">
          <Box height="200"/><Box height="200"/>
        </ScrollView>)");
    Frame(2);
    // Gives the right edge of the first card and the left edge of its view, both in world units,
    // so that a test can add the view's width of 800 and compare.
    const auto edges = [&](std::string_view name) {
        const auto view = Find<ScrollView>(root, name);
        const Rect card =
            view->ContentNode()->Children().front()->Get<RectTransform>()->WorldRect();
        return std::pair{card.x + card.width, view->GetNode()->Get<RectTransform>()->WorldRect().x};
    };
    // The lane is 10 units with a margin on either side, and a card without padding must end where
    // it begins.
    const float lane = 10 + 2 * ScrollView::scrollbarMargin;
    const auto [plainCard, plainView] = edges("plain");
    EXPECT_FLOAT_EQ(plainCard, plainView + 800 - lane);
    const auto bar = root->FindDeep("plain")->Find("scrollbar");
    ASSERT_TRUE(bar->ActiveSelf());
    EXPECT_GE(bar->Get<RectTransform>()->WorldRect().x, plainCard + ScrollView::scrollbarMargin)
        << "the thumb sits beside the card, not on it";
    const auto [paddedCard, paddedView] = edges("padded");
    // The right padding of 40 already covers the lane. The two are not added up, or the card would
    // end further left.
    EXPECT_FLOAT_EQ(paddedCard, paddedView + 800 - 40) << "padding wider than the lane suffices";
    const auto [bareCard, bareView] = edges("bare");
    EXPECT_FLOAT_EQ(bareCard, bareView + 800) << "no bar, no lane";

    // Scrolling keeps the cards in their column.
    const auto plain = Find<ScrollView>(root, "plain");
    // The lane must hold at the bottom of the list too, so the same edge is measured again there.
    plain->SetVerticalNormalizedPosition(0);
    Frame(2);
    EXPECT_FLOAT_EQ(edges("plain").first, plainCard);
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    Find<Button>(root, "row0")->onClick = [&] { ++clicks; };
    // The drag starts in the middle of the button, so the press first belongs to it and has to
    // pass to the scroll view once the finger has moved far enough.
    const glm::vec2 onButton = CentreOf(*root->FindDeep("row0"));
    DragFromTo(onButton, onButton + glm::vec2(0, 200));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(Offset(), 100);
    // The drag carried the first row upwards; it has to be back in its place before it can be
    // tapped.
    scroll->SetVerticalNormalizedPosition(1);
    loop.RunFor(100);
    Tap(*root->FindDeep("row0"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AShortStripRestsInTheMiddleWhenAskedAndALongOneStillScrolls) {
    auto root = Load(R"(
        <ScrollView name="strip" size="1000,120" direction="horizontal" gap="20" centreShort="true">
          <Box width="200" height="100"/><Box width="200" height="100"/>
        </ScrollView>
        <ScrollView name="plain" size="1000,120" pos="0,300" direction="horizontal" gap="20">
          <Box width="200" height="100"/><Box width="200" height="100"/>
        </ScrollView>)");
    Frame(2);
    // The distance from the view's left edge to the content's: positive when the content stands
    // further in, negative once it is scrolled to the right.
    const auto left = [&](std::string_view name) {
        const auto strip = Find<ScrollView>(root, name);
        return strip->Content()->WorldRect().x -
               strip->GetNode()->Get<RectTransform>()->WorldRect().x;
    };
    // Two boxes of 200 and one gap of 20 make 420, which leaves 290 on either side.
    EXPECT_FLOAT_EQ(left("strip"), (1000 - 420) / 2.0f)
        << "420 wide in 1000: in the middle at once";
    EXPECT_FLOAT_EQ(left("plain"), 0) << "without the flag short content rests at the left";

    const auto strip = Find<ScrollView>(root, "strip");
    const glm::vec2 centre = CentreOf(*strip->GetNode());
    // Even content that fits can be pulled, but its resting place is the middle, not the left
    // edge.
    DragFromTo(centre, centre + glm::vec2(150, 0), 8, 60);
    EXPECT_GT(left("strip"), 300) << "a pull moves it";
    loop.RunFor(1500);
    EXPECT_NEAR(left("strip"), 290, 0.5f) << "and it springs back to the middle";

    // Six more boxes make eight: 8 × 200 + 7 × 20 = 1740, which no longer fits into 1000. From
    // here on the strip must scroll like any other, from 0 down to 1000 - 1740 = -740.
    for (int i = 0; i < 6; ++i) {
        strip->ContentNode()->AddChild(MakeUiNode("more", {200, 100}));
    }
    // The new width has to be laid out before a position is set against it.
    Frame(2);
    strip->SetHorizontalNormalizedPosition(0);
    Frame(2);
    EXPECT_FLOAT_EQ(left("strip"), 0) << "content wider than the view starts at its left edge";
    strip->SetHorizontalNormalizedPosition(1);
    Frame(2);
    EXPECT_FLOAT_EQ(left("strip"), 1000 - (8 * 200 + 7 * 20.0f)) << "and scrolls to its right";
}

TEST_F(ControlsTest, ACentredStripFollowsItsViewWhenTheScreenWidens) {
    // A strip of day buttons stretched across its frame, as on the training camp: on a wider
    // screen it lands in the middle again, also when it was scrolled and no longer overflows.
    auto root = Load(R"(
        <Box name="frame" size="1000,200">
          <ScrollView name="days" anchor="stretch" direction="horizontal" gap="20"
                      centreShort="true">
            <Box width="200" height="100"/><Box width="200" height="100"/>
          </ScrollView>
        </Box>
        <Box name="wideFrame" size="1000,200" pos="0,400">
          <ScrollView name="weeks" anchor="stretch" direction="horizontal" gap="20"
                      centreShort="true">
            <Box width="200" height="100"/><Box width="200" height="100"/>
            <Box width="200" height="100"/><Box width="200" height="100"/>
            <Box width="200" height="100"/><Box width="200" height="100"/>
          </ScrollView>
        </Box>)");
    const auto left = [&](std::string_view name) {
        const auto strip = Find<ScrollView>(root, name);
        return strip->Content()->WorldRect().x -
               strip->GetNode()->Get<RectTransform>()->WorldRect().x;
    };
    // Six boxes and five gaps make 1300, so the end of this strip lies at -300. That offset must
    // not survive the widening below.
    Find<ScrollView>(root, "weeks")->SetHorizontalNormalizedPosition(1);
    Frame(2);
    EXPECT_FLOAT_EQ(left("days"), (1000 - 420) / 2.0f);
    EXPECT_FLOAT_EQ(left("weeks"), 1000 - 1300.0f) << "1300 wide in 1000: scrolled to its end";

    for (const char* frame : {"frame", "wideFrame"}) {
        // Only the frames are resized. The scroll views are anchored to stretch and follow them,
        // so they get their new width from layout and not from a call of their own.
        root->FindDeep(frame)->Get<RectTransform>()->SetSizeDelta({1536, 200});
    }
    Frame(2);
    // The free space is now 1536 - 420 = 1116 for the short strip, 558 on each side, and 1536 -
    // 1300 = 236 for the long one, 118 on each side.
    EXPECT_FLOAT_EQ(left("days"), (1536 - 420) / 2.0f) << "re-centred in the wider view";
    EXPECT_FLOAT_EQ(left("weeks"), (1536 - 1300) / 2.0f) << "fits now, so it is centred too";
}

TEST_F(ControlsTest, TabsShowTheirPagesBarsAndBadgesShowTheirFigures) {
    auto root = Load(R"(
        <Tabs name="tabs" selected="0" pos="0,600">
          <Tab name="tabHeroes" rawText="Heroes"/>
          <Tab name="tabItems" rawText="Items"/>
        </Tabs>
        <Box name="pageHeroes"/><Box name="pageItems"/>
        <Bar name="hp" style="hp" width="400"/>
        <Badge name="mail" style="count" count="3"/>)");
    auto tabs = Find<Tabs>(root, "tabs");
    // Pages are matched to tabs by position, and the page of the tab that is not selected is
    // hidden right away.
    tabs->SetPages({root->FindDeep("pageHeroes"), root->FindDeep("pageItems")});
    std::vector<int> seen;
    tabs->onTabChanged = [&](int i) { seen.push_back(i); };
    EXPECT_FALSE(root->FindDeep("pageItems")->ActiveSelf());
    Tap(*root->FindDeep("tabItems"));
    // Tapping the selected tab again changes nothing, so only one call is recorded.
    Tap(*root->FindDeep("tabItems"));
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_TRUE(root->FindDeep("pageItems")->ActiveSelf());
    EXPECT_FALSE(root->FindDeep("pageHeroes")->ActiveSelf());
    EXPECT_TRUE(root->FindDeep("tabItems")->Get<Tab>()->IsSelected());

    auto bar = Find<Bar>(root, "hp");
    bar->SetValues(120, 300);
    Frame();
    EXPECT_EQ(root->FindDeep("hp")->Find("label")->Get<Label>()->Text(), "120/300");
    // 120 of 300 is 0.4, and 0.4 × 400 - 8 gives a fill 152 wide.
    EXPECT_NEAR(root->FindDeep("hp")->Find("fill")->Get<RectTransform>()->Size().x, 400 * 0.4f - 8,
                0.01f);
    // A maximum of 0 leaves nothing to divide by, so the value counts as 0 and not as full.
    bar->SetValues(5, 0);
    EXPECT_EQ(bar->Value(), 0) << "no maximum, no fill";

    auto badge = Find<Badge>(root, "mail");
    EXPECT_EQ(root->FindDeep("mail")->Find("label")->Get<Label>()->Text(), "3");
    badge->SetCount(120);
    // Counts too long for the badge are shortened, and a count of 0 hides it instead of showing a
    // nought.
    EXPECT_EQ(root->FindDeep("mail")->Find("label")->Get<Label>()->Text(), "99+");
    badge->SetCount(0);
    EXPECT_FALSE(badge->IsVisible());
}

// A language change reaches every keyed label: on the screens that show, at once; on a screen
// hidden at the time, when it shows again; a screen made afterwards reads the new language.
TEST_F(ControlsTest, LabelsFollowALanguageChangeEvenOnAScreenHiddenMeanwhile) {
    std::string language = "en";
    // The translator reads language by reference, so changing the variable changes the next lookup
    // but no label by itself. Keys it does not know come back unchanged.
    ui.SetTranslator([&](std::string_view key) {
        if (key == "STRING_SHOP") return std::string(language == "fr" ? "Boutique" : "Shop");
        return std::string(key);
    });
    auto shown = Load(R"(<Label name="title" text="STRING_SHOP"/>)");
    auto hidden = Load(R"(<Label name="title" text="STRING_SHOP"/>)");
    hidden->SetActive(false);
    Frame();

    language = "fr";
    ui.RefreshTexts();
    EXPECT_EQ(Find<Label>(shown, "title")->Text(), "Boutique");
    // The label was hidden when the texts were refreshed, so showing it and running a frame is
    // what must bring the new language in.
    hidden->SetActive(true);
    Frame();
    EXPECT_EQ(Find<Label>(hidden, "title")->Text(), "Boutique");
    EXPECT_EQ(Find<Label>(Load(R"(<Label name="title" text="STRING_SHOP"/>)"), "title")->Text(),
              "Boutique");
}

}  // namespace
}  // namespace Velkar::Engine
