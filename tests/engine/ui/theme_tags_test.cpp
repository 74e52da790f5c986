/*
 * Checks the shipped theme, the errors for broken themes and layouts, and screens built from
 * layout text. The fixture registers the tags and one controller with a loader, and gives the
 * interface the theme, fonts and a small translator. Its tests then load XML from a string, add
 * the result to the scene, run a Frame so that sizes and text are settled, and look nodes up by
 * name to measure them. Expected sizes therefore depend on the shipped theme and fonts as well as
 * on the XML in each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/layout/layout.h"
#include "engine/scene/binding.h"
#include "engine/text/font_library.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/translate.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Velkar::Engine {
namespace {

// Falls back to the working directory when the variable is not set, so the tests then have to run
// from the source root.
std::filesystem::path SourceDir() {
    const char* source = std::getenv("DRUMVALE_SOURCE");
    return source ? source : ".";
}

// Reads the file anew on each call, so no test sees a theme that another has changed.
std::shared_ptr<Theme> ShippedTheme() {
    return Theme::Load(SourceDir() / "assets/theme/theme.json");
}

TEST(Theme, ShippedThemeHasEveryKindOfStyleReadable) {
    const auto theme = ShippedTheme();
    for (const auto& entry : theme->TextStyles()) {
        EXPECT_GE(entry.second.size, Theme::minTextSize) << entry.first;
        // The minimum counts as well as the normal size, because a label that shrinks to fit may
        // come down to it.
        EXPECT_GE(entry.second.minSize, Theme::minTextSize) << entry.first;
    }
    for (const char* name : {"primary", "secondary", "danger", "icon"}) {
        const ButtonStyle& style = theme->Button(name);
        EXPECT_GE(style.height, 88) << name << " is a touch target";
        // A press has to show, so the two states may not share their top colour.
        EXPECT_NE(style.panels.normal.top, style.panels.pressed.top) << name;
    }
    // Gold for the one primary action: warm, red above blue.
    const glm::vec4 gold = theme->Button("primary").panels.normal.top;
    EXPECT_GT(gold.r, gold.b + 0.3f);
    const char* rarities[] = {"common", "uncommon", "rare", "epic", "legendary", "mythic"};
    // Looking up a missing name throws, so a lookup that does not throw proves that the entry is
    // there.
    for (const char* name : rarities) EXPECT_NO_THROW(theme->Rarity(name)) << name;
    EXPECT_GT(theme->Rarity("uncommon").g, theme->Rarity("uncommon").r);
    EXPECT_GT(theme->Rarity("rare").b, theme->Rarity("rare").r);
    EXPECT_GT(theme->Rarity("mythic").r, theme->Rarity("mythic").g + 0.4f);
    EXPECT_NO_THROW(theme->Bar("hp"));
    EXPECT_NO_THROW(theme->Badge("dot"));
    EXPECT_NO_THROW(theme->Tab("main"));
}

// Each case breaks one thing, and the message must name both the file and the entry, so that
// whoever edits the theme can find the mistake. The last case is cut off in the middle: a plain
// JSON syntax error must come out as a ThemeError as well, with the file's name in it.
TEST(Theme, BrokenEntriesNameTheFileAndTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"text": {"tiny": {"size": 20}}})", "text style tiny: size 20 is below"},
        {R"({"panels": {"card": {"top": "nope"}}})", "panel card: no colour \"nope\""},
        {R"({"buttons": {"primary": {"normal": "missing", "text": "x"}}})",
         "button primary: no panel \"missing\""},
        {R"({"text": {"body": {"align": "middle"}}})", "align \"middle\""},
        {R"({"text": )", "theme.json"},
    };
    for (const Case& c : cases) {
        try {
            // The second argument is the name used in messages; the text itself comes from the
            // case.
            Theme::Parse(c.json, "theme.json");
            // Reached only if the broken text was accepted. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << c.json << " was taken";
        } catch (const ThemeError& error) {
            EXPECT_NE(std::string(error.what()).find("theme.json"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A theme that loads well still refuses a style it does not have, rather than handing out a
    // default.
    EXPECT_THROW(ShippedTheme()->Button("shiny"), ThemeError);
}

// A controller as a screen would have it. Its bound members carry the names of nodes in the
// layout, so renaming one without the other breaks the link.
class PopupSample : public Component {
public:
    VELKAR_CLONE(PopupSample)
    VELKAR_BIND(Button, btnConfirm);
    VELKAR_BIND(Label, txtHint);
};

// The loader is given a directory, but the tests hand it their XML as strings along with a made-up
// path, which serves for error messages.
class UiTagsTest : public Testing::UiTest {
public:
    UiTagsTest() : layouts(std::filesystem::temp_directory_path()) {
        RegisterUiTags(layouts);
        // Ties the name used in a layout's controller attribute to the class, so it has to run
        // before such a layout is loaded.
        layouts.RegisterController<PopupSample>("PopupSample");
        ui.SetTheme(ShippedTheme());
        ui.SetFonts(&fonts);
        // Knows a single key and returns others unchanged, which lets the tests tell a translated
        // text from one passed through.
        ui.SetTranslator([](std::string_view key) {
            return key == "STRING_CONFIRMATION" ? std::string("Confirm") : std::string(key);
        });
    }
    LayoutLoader layouts;
    FontLibrary fonts;
};

TEST_F(UiTagsTest, LayoutBuildsAThemedScreenThatATapDrives) {
    auto root = layouts.LoadString(R"(
        <Canvas name="popup" sortOrder="2000" controller="PopupSample">
          <Panel name="window" style="window" size="880,700">
            <Column name="body" anchor="stretch" inset="40" gap="32" expand="width">
              <Label name="txtTitle" style="title" rawText="Rename" height="80"/>
              <Label name="txtHint" style="hint" rawText="Up to sixteen letters"/>
              <Spacer/>
              <Button name="btnConfirm" style="primary" text="STRING_CONFIRMATION"/>
            </Column>
          </Panel>
        </Canvas>)",
                                   "home/popup_sample.xml");
    scene->Root()->AddChild(root);
    Frame();
    auto controller = root->Get<PopupSample>();
    // Stops the test here if the controller was not attached, since the lines below go through its
    // pointer.
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->btnConfirm->GetLabel().Text(), "Confirm");
    EXPECT_EQ(root->Get<Canvas>()->SortOrder(), 2000);
    EXPECT_EQ(root->FindDeep("window")->Get<Panel>()->style.radius,
              ui.GetTheme().Panel("window").radius);

    // The column runs from the top: title, hint, then the spacer pushes the button down.
    const Rect window = root->FindDeep("window")->Get<RectTransform>()->WorldRect();
    const Rect title = root->FindDeep("txtTitle")->Get<RectTransform>()->WorldRect();
    const Rect hint = controller->txtHint->GetNode()->Get<RectTransform>()->WorldRect();
    const Rect button = controller->btnConfirm->GetNode()->Get<RectTransform>()->WorldRect();
    // The body is inset 40 in a window of 880 x 700, so the title starts 40 below the top and is
    // 880 - 80 = 800 wide.
    EXPECT_FLOAT_EQ(title.Top(), window.Top() - 40);
    EXPECT_FLOAT_EQ(title.width, 880 - 80);
    // The title's y is its bottom edge, and the column's gap of 32 comes below it.
    EXPECT_FLOAT_EQ(hint.Top(), title.y - 32);
    EXPECT_GT(hint.height, 28) << "the hint is measured from its text";
    // The spacer takes up the spare height, so the button ends on the bottom inset whatever height
    // the hint measures.
    EXPECT_FLOAT_EQ(button.y, window.y + 40);
    EXPECT_FLOAT_EQ(button.height, ui.GetTheme().Button("primary").height);

    // The tap goes in at the button's node as a finger's would, and must arrive exactly once.
    int clicks = 0;
    controller->btnConfirm->onClick = [&] { ++clicks; };
    Tap(*controller->btnConfirm->GetNode());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTagsTest, TextKeysTranslateThroughTheRunningInterfaceWhereverTheyStand) {
    auto root = layouts.LoadString(R"(
        <Canvas>
          <Label name="title" style="title" text="STRING_CONFIRMATION"/>
          <Dropdown name="choice" options="STRING_CONFIRMATION|STRING_CANCEL"/>
        </Canvas>)",
                                   "dev/keys.xml");
    scene->Root()->AddChild(root);
    Frame();
    EXPECT_EQ(root->FindDeep("title")->Get<Label>()->Text(), "Confirm");
    // The options are split at the bar and translated one by one. The second key has no
    // translation and stays as it is.
    EXPECT_EQ(root->FindDeep("choice")->Get<Dropdown>()->Options(),
              (std::vector<std::string>{"Confirm", "STRING_CANCEL"}));
    EXPECT_EQ(Translate("STRING_CONFIRMATION"), "Confirm");
    {
        // An interface without a translator shows the keys as they are.
        UiSystem bare(loop);
        // The free function Translate goes to the newest interface, here the one without a
        // translator.
        EXPECT_EQ(Translate("STRING_CONFIRMATION"), "STRING_CONFIRMATION");
    }
    // Once that interface is gone the earlier one answers again, so its end must restore the one
    // before it.
    EXPECT_EQ(Translate("STRING_CONFIRMATION"), "Confirm");
}

TEST_F(UiTagsTest, BadAttributesFailWithFileAndLine) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<Canvas><Button style="shiny"/></Canvas>)", "no button style \"shiny\""},
        {R"(<Canvas><Box anchor="middle"/></Canvas>)", "anchor \"middle\""},
        {R"(<Canvas><Label style="body" colour="plum-ish"/></Canvas>)", "colour"},
        {R"(<Canvas><Row expand="sideways"/></Canvas>)", "expand"},
        {R"(<Canvas><Column padding="1,2,3"/></Canvas>)", "padding"},
    };
    for (const Case& c : cases) {
        try {
            layouts.LoadString(c.xml, "dev/bad.xml");
            ADD_FAILURE() << c.xml << " loaded";
        } catch (const LayoutError& error) {
            EXPECT_NE(std::string(error.what()).find("dev/bad.xml:1"), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Insets are given as left, bottom, right, top. The bar hangs from the bottom with 100,26,60,0: it
// starts 100 in, stands 26 up and is 600 - 160 = 440 wide. The head hangs from the top, so its top
// inset counts: 400 - 50 - 40 = 310.
TEST_F(UiTagsTest, InsetsKeepAnEdgeBandClearOfTheEdgeItHangsFrom) {
    auto root = layouts.LoadString(R"(
        <Canvas>
          <Box name="card" size="600,400">
            <Box name="bar" anchor="bottom-stretch" inset="100,26,60,0" height="24"/>
            <Box name="head" anchor="top-stretch" inset="10,0,10,50" height="40"/>
            <Box name="middle" anchor="middle-stretch" inset="10,30,10,30" height="40"/>
            <Box name="side" anchor="left-stretch" inset="12,20,0,20" width="30"/>
            <Box name="placed" anchor="bottom-stretch" inset="0,26,0,0" pos="0,5" height="24"/>
          </Box>
        </Canvas>)",
                                   "dev/insets.xml");
    scene->Root()->AddChild(root);
    Frame();
    const auto rectOf = [&](const char* name) {
        return root->FindDeep(name)->Get<RectTransform>()->WorldRect();
    };
    const Rect card = rectOf("card");
    struct Case {
        const char* name;
        // Places are relative to the card, so the table does not depend on where the card stands
        // on the canvas. The box with a pos of its own stands at 5, not at 26 or 31: an explicit
        // position replaces the shift that the inset would give.
        float left, bottom, width, height;
    };
    const Case cases[] = {
        {"bar", 100, 26, 600 - 160, 24},   {"head", 10, 400 - 50 - 40, 580, 40},
        {"middle", 10, 200 - 20, 580, 40}, {"side", 12, 20, 30, 360},
        {"placed", 0, 5, 600, 24},
    };
    for (const Case& c : cases) {
        const Rect r = rectOf(c.name);
        EXPECT_FLOAT_EQ(r.x - card.x, c.left) << c.name;
        EXPECT_FLOAT_EQ(r.y - card.y, c.bottom) << c.name;
        EXPECT_FLOAT_EQ(r.width, c.width) << c.name;
        EXPECT_FLOAT_EQ(r.height, c.height) << c.name;
    }
}

TEST_F(UiTagsTest, LabelsShrinkToFitAndReportOverflow) {
    auto root = layouts.LoadString(R"(
        <Canvas>
          <Label name="fits" style="title" size="56" width="300" height="60" bestFit="true"
                 rawText="A rather long title"/>
          <Label name="spills" style="body" width="120" height="40" wrap="false"
                 rawText="This will not fit in the box"/>
        </Canvas>)",
                                   "dev/labels.xml");
    scene->Root()->AddChild(root);
    Frame();
    const Label& fits = *root->FindDeep("fits")->Get<Label>();
    // The text has to be smaller than the 56 asked for, or the fit never ran, but it may not go
    // below the readable minimum.
    EXPECT_LT(fits.Layout().fontSize, 56);
    EXPECT_GE(fits.Layout().fontSize, Theme::minTextSize);
    // This label may neither wrap nor shrink enough to fit 120, and it must report that rather
    // than pass for a good one.
    EXPECT_TRUE(root->FindDeep("spills")->Get<Label>()->Overflows());
}

TEST_F(UiTagsTest, ButtonLabelsKeepToOneLineAndShrinkToFitTheirWidth) {
    // A button's own label is inset 16 at each side: 300 wide leaves it 268, where "Next
    // opponent" fits at 35 and would have wrapped at 40. A label placed in the button with the
    // button's text style keeps to one line too; too narrow a button overflows at the smallest
    // readable size, which the gallery reports.
    auto root = layouts.LoadString(R"(
        <Canvas>
          <Button name="short" style="secondary" width="300" height="120" rawText="Claim"/>
          <Button name="long" style="secondary" width="300" height="120"
                  rawText="Next opponent"/>
          <Button name="narrow" style="secondary" width="160" height="120"
                  rawText="Next opponent"/>
          <Button name="broken" style="secondary" width="300" height="160"
                  rawText="Next&#10;opponent"/>
          <Button name="own" style="secondary" width="300" height="104" rawText=" ">
            <Label name="ownLabel" style="buttonLight" anchor="stretch" inset="70,0,10,0"
                   rawText="Bounty pass"/>
          </Button>
        </Canvas>)",
                                   "dev/button_labels.xml");
    scene->Root()->AddChild(root);
    Frame();
    // Takes a button's own label if the node is a button, or else the label on the node itself, as
    // for the one placed inside a button. It returns a reference, so the checks read the label in
    // the tree and not a copy.
    const auto label = [&](const char* name) -> const Label& {
        const auto node = root->FindDeep(name);
        const auto button = node->Get<Button>();
        return button ? button->GetLabel() : *node->Get<Label>();
    };
    struct Case {
        const char* name;
        // A break written into the text still makes two lines; keeping to one line rules out
        // wrapping, not the writer's own breaks.
        int lines;
        float fontSize;
        bool overflows;
    };
    const Case cases[] = {
        {"short", 1, 40, false},  {"long", 1, 35, false},     {"narrow", 1, 28, true},
        {"broken", 2, 40, false}, {"ownLabel", 1, 36, false},
    };
    for (const Case& c : cases) {
        const TextLayout& laid = label(c.name).Layout();
        EXPECT_EQ(laid.lineCount, c.lines) << c.name;
        // Compared exactly, as the expected sizes are whole numbers. The narrow button has 160 -
        // 32 = 128 for its text and stops at 28, still too long.
        EXPECT_EQ(laid.fontSize, c.fontSize) << c.name;
        EXPECT_EQ(label(c.name).Overflows(), c.overflows) << c.name;
    }
}

TEST_F(UiTagsTest, TabLabelsKeepToOneLineAndShrinkToFitTheirTab) {
    // Three tabs share 690 less two gaps of 12: 222 each, 198 for a label inset 12 at each
    // side. "Subscriptions" at the style's 34 would wrap or run past its tab; it shrinks onto
    // one line whether its tab is chosen or not. A short label keeps the full size, and one too
    // long even at the smallest size stays on one line at that size.
    auto root = layouts.LoadString(R"(
        <Canvas>
          <Tabs name="strip" width="690" selected="0">
            <Tab name="cards" rawText="Cards" flexWidth="1"/>
            <Tab name="subscriptions" rawText="Subscriptions" flexWidth="1"/>
            <Tab name="gifts" rawText="Monthly gift cards" flexWidth="1"/>
          </Tabs>
        </Canvas>)",
                                   "dev/tab_labels.xml");
    scene->Root()->AddChild(root);
    Frame();
    // Each tab keeps its text in a child node named "label", so the search goes by the tab's name
    // first.
    const auto label = [&](const char* name) -> const Label& {
        return *root->FindDeep(name)->Find("label")->Get<Label>();
    };
    struct Case {
        const char* name;
        bool shrinks;
        bool overflows;
    };
    const Case cases[] = {
        {"cards", false, false}, {"subscriptions", true, false}, {"gifts", true, true}};
    // The first pass has "Cards" chosen and the second "Subscriptions", so the long label is
    // measured in both states.
    for (const int chosen : {0, 1}) {
        root->FindDeep("strip")->Get<Tabs>()->Select(chosen);
        // Selecting may change a tab's style, so the labels are laid out again before they are
        // measured.
        Frame();
        for (const Case& c : cases) {
            const TextLayout& laid = label(c.name).Layout();
            EXPECT_EQ(laid.lineCount, 1) << c.name << " with tab " << chosen << " chosen";
            // Checks whether the text shrank at all and not to which size, so a small change in
            // the font does not upset it; 34 is the style's full size.
            EXPECT_EQ(laid.fontSize < 34, c.shrinks) << c.name << " at " << laid.fontSize;
            EXPECT_GE(laid.fontSize, 28) << c.name;
            EXPECT_EQ(label(c.name).Overflows(), c.overflows) << c.name;
        }
    }
}

}  // namespace
}  // namespace Velkar::Engine
