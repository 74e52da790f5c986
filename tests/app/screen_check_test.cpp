// What the random player takes for an unfinished text: a key, a placeholder or markup drawn as it
// stands; what a finished screen shows passes.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/text/font_library.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tools/drive/badge_check.h"
#include "tools/drive/screen_check.h"

namespace Velkar::Testing {
namespace {

const std::set<std::string, std::less<>> kKeys = {"STRING_OK", "STRING_BOOSTER_BUNDLE_MERGE_TEXT",
                                                  "CHARACTER_"};

bool IsKey(std::string_view key) {
    return kKeys.contains(key);
}

TEST(ScreenCheck, TellsAnUnfinishedTextFromAFinishedOne) {
    struct Case {
        const char* text;
        // A part of the reason given, or nothing for a finished text.
        const char* fault;
    };
    const Case cases[] = {
        {"STRING_OK", "the text key STRING_OK"},
        {"<STRING_BOOSTER_BUNDLE_MERGE_TEXT>", "<STRING_BOOSTER_BUNDLE_MERGE_TEXT>"},
        {"Bonus for <CHARACTER_>", "<CHARACTER_>"},
        {"<color=#ffd24a><TOOLTIP_NAME_HFR></color>", "<TOOLTIP_NAME_HFR>"},
        {"{0} left", "placeholder {0}"},
        {"Power {1:N0}", "placeholder {1:N0}"},
        {"<color=#ff0000 Red", "markup <color=#ff0000 Red"},
        {"Gold <b>x2</b", "markup </b"},
        {"Size <size=>40</size>", "markup <size=>"},
        {"<color=#ffd24a>1,200</color> left", nullptr},
        {"<b>Flash Sale!</b>", nullptr},
        // Upper-case words that are no key of the tables, and no keys at all.
        {"VIP", nullptr},
        {"HP_MAX", nullptr},
        {"Lv.5", nullptr},
        {"{ }", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> fault = Drive::TextFault(c.text, IsKey);
        if (!c.fault) {
            EXPECT_FALSE(fault) << c.text << ": " << fault.value_or("");
            continue;
        }
        ASSERT_TRUE(fault) << c.text;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.text << ": " << *fault;
    }
}

TEST(ScreenCheck, NamesEachShownLabelWithAnUnfinishedTextAndSkipsHiddenOnes) {
    const auto root = std::make_shared<Engine::Node>("root");
    const auto add = [&](std::string name, std::string text, bool active) {
        auto node = std::make_shared<Engine::Node>(std::move(name));
        node->Add<Engine::Label>()->SetText(std::move(text));
        node->SetActive(active);
        root->AddChild(node);
    };
    add("title", "Bonus for <CHARACTER_>", true);
    add("hint", "Choose a hero", true);
    add("template", "{0}", false);
    add("price", "{0}", true);
    const auto faults = Drive::CheckDrawnTexts(*root, IsKey);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("title shows \"Bonus for <CHARACTER_>\""), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("price shows \"{0}\""), std::string::npos) << faults[1];
}

// A panel that came up at a press (a sort menu over a list) covers dots by the player's doing,
// until it goes; one that came up by itself does not, nor one the player opened and closed.
TEST(ScreenCheck, TellsWhatThePlayersPressesBroughtUp) {
    const auto root = std::make_shared<Engine::Node>("screen");
    const auto list = root->CreateChild("list");
    list->CreateChild("card")->CreateChild("reddot");
    const auto menu = root->CreateChild("menuSort");
    menu->CreateChild("sortPower");
    menu->SetActive(false);
    const auto banner = root->CreateChild("banner");
    banner->SetActive(false);
    Drive::OpenedByPlayer opened;
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("menuSort"));
    menu->SetActive(true);
    opened.Note(*root, true);
    EXPECT_TRUE(opened.Opened("menuSort"));
    EXPECT_TRUE(opened.Opened("menuSort/sortPower"));
    EXPECT_FALSE(opened.Opened("list/card")) << "shown before the press";
    banner->SetActive(true);
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("banner")) << "it came up with no press";
    EXPECT_TRUE(opened.Opened("menuSort")) << "still open";
    menu->SetActive(false);
    opened.Note(*root, true);
    menu->SetActive(true);
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("menuSort")) << "closed, then shown again with no press";
}

// A menu the player opened inside a tab's panel is still the player's when the panel shows again
// after another tab, or another screen in front, hid it with no press on the screen; one that
// closed itself while its panel was hidden is not.
TEST(ScreenCheck, KeepsWhatThePlayerOpenedWhileItsPanelIsHidden) {
    const auto root = std::make_shared<Engine::Node>("roster");
    const auto panel = root->CreateChild("panelCompanion");
    const auto menu = panel->CreateChild("panelMenuSort");
    menu->CreateChild("sortPower");
    menu->SetActive(false);
    panel->CreateChild("card")->CreateChild("reddot");
    Drive::OpenedByPlayer opened;
    opened.Note(*root, false);
    menu->SetActive(true);
    opened.Note(*root, true);
    ASSERT_TRUE(opened.Opened("panelCompanion/panelMenuSort"));
    struct Step {
        std::shared_ptr<Engine::Node> hidden;
        const char* what;
    };
    for (const Step& step : {Step{panel, "another tab of the screen"},
                             Step{root, "another screen of the bar in front"}}) {
        step.hidden->SetActive(false);
        opened.Note(*root, true);
        step.hidden->SetActive(true);
        opened.Note(*root, false);
        EXPECT_TRUE(opened.Opened("panelCompanion/panelMenuSort")) << step.what;
        EXPECT_TRUE(opened.Opened("panelCompanion/panelMenuSort/sortPower")) << step.what;
        EXPECT_FALSE(opened.Opened("panelCompanion/card")) << step.what;
    }
    panel->SetActive(false);
    opened.Note(*root, true);
    menu->SetActive(false);
    opened.Note(*root, false);
    panel->SetActive(true);
    menu->SetActive(true);
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("panelCompanion/panelMenuSort"))
        << "closed while hidden, then shown again with no press";
}

// The bottom bar shows its dots afresh when a tab comes to the front, but for the roster tab
// chosen from the bar: a badge that lit since then waits for the next refresh, and one lit
// before it is owed.
TEST(ScreenCheck, ExcusesABarDotOnlyUntilTheBarsNextRefresh) {
    struct Look {
        const char* front;
        const char* tab;
        bool lit;
    };
    struct Case {
        const char* what;
        std::vector<Look> looks;
        bool excused;
    };
    constexpr const char* home = "s_idle_menu";
    constexpr const char* mode = "s_mode_menu";
    constexpr const char* roster = "s_formation";
    constexpr const char* popup = "s_popupMailbox";
    const Case cases[] = {
        {"lit while home stays in front",
         {{home, home, false}, {home, home, true}, {home, home, true}},
         true},
        {"lit under a popup, home back in front",
         {{home, home, false}, {popup, home, true}, {home, home, true}},
         false},
        {"lit on home, the mode tab chosen",
         {{home, home, false}, {home, home, true}, {mode, mode, true}},
         false},
        {"lit as the mode tab was chosen", {{home, home, false}, {mode, mode, true}}, true},
        {"lit on home, the roster tab chosen",
         {{home, home, false}, {home, home, true}, {roster, roster, true}},
         true},
        {"then a screen over the roster closed",
         {{home, home, false},
          {home, home, true},
          {roster, roster, true},
          {popup, roster, true},
          {roster, roster, true}},
         false},
        {"dark at a look after the refresh, lit again",
         {{home, home, true}, {popup, home, true}, {home, home, false}, {home, home, true}},
         true},
    };
    for (const Case& c : cases) {
        Drive::BarRefreshes bar;
        for (const Look& look : c.looks) {
            std::set<ReddotName> lit;
            if (look.lit) lit.insert(ReddotName::Roster);
            // Another badge of the bar, lit all along, does not move the roster's.
            lit.insert(ReddotName::Camp);
            bar.Note(look.front, look.tab, lit);
        }
        EXPECT_EQ(bar.Excused(ReddotName::Roster), c.excused) << c.what;
        EXPECT_TRUE(bar.Excused(ReddotName::ModeGame)) << c.what << ": a dark badge owes nothing";
    }
}

// A panel the player opened on a screen stays opened by the player while a tooltip opened over
// the screen comes and goes; what came up on the screen meanwhile was not the player's doing,
// and a screen that closed is forgotten.
TEST(ScreenCheck, KeepsWhatThePlayerOpenedUnderAScreenOverIt) {
    const auto root = std::make_shared<Engine::Node>("pass");
    const auto premium = root->CreateChild("popupPremium");
    premium->SetActive(false);
    const auto banner = root->CreateChild("banner");
    banner->SetActive(false);
    const auto tip = std::make_shared<Engine::Node>("tooltip");
    Drive::OpenedOnScreens opened;
    opened.Note("s_pass", *root, false);
    premium->SetActive(true);
    opened.Note("s_pass", *root, true);
    ASSERT_TRUE(opened.Opened("s_pass", "popupPremium"));
    opened.Note("s_tooltip", *tip, true);
    banner->SetActive(true);
    // The tooltip's close brings the pass back on top.
    opened.Note("s_pass", *root, true);
    EXPECT_TRUE(opened.Opened("s_pass", "popupPremium")) << "opened before the tooltip";
    EXPECT_FALSE(opened.Opened("s_pass", "banner")) << "came up under the tooltip";
    EXPECT_FALSE(opened.Opened("s_tooltip", "popupPremium"));
    opened.Keep({"s_tooltip"});
    EXPECT_FALSE(opened.Opened("s_pass", "popupPremium")) << "the pass closed";
}

// The answer of a box a screen asked (a cost confirmation over the breeding) brings the screen
// back on top: what came up on it at that press is the player's doing, what came up under the box
// before the press is not, nor what comes up on a screen whose box the player left alone.
TEST(ScreenCheck, CountsTheAnswerOfABoxAsThePlayersPressOnTheScreenUnderIt) {
    const auto root = std::make_shared<Engine::Node>("breed");
    root->CreateChild("btnStorage")->CreateChild("noti");
    const auto result = root->CreateChild("resultPopup");
    result->CreateChild("btnCloseResult");
    result->SetActive(false);
    const auto banner = root->CreateChild("banner");
    banner->SetActive(false);
    const auto box = std::make_shared<Engine::Node>("confirm");
    Drive::OpenedOnScreens opened;
    opened.Note("s_breed", *root, false);
    // The breed button opens the box; the breeding's screen lies under it.
    opened.Note("s_confirm", *box, true);
    opened.NoteBeneath("s_breed", *root);
    banner->SetActive(true);
    opened.Note("s_confirm", *box, false);
    opened.NoteBeneath("s_breed", *root);
    // The box's confirm closes it, and the breeding's answer brings up its result.
    result->SetActive(true);
    opened.Note("s_breed", *root, true);
    EXPECT_TRUE(opened.Opened("s_breed", "resultPopup/btnCloseResult"));
    EXPECT_FALSE(opened.Opened("s_breed", "banner")) << "came up under the box before the press";
    EXPECT_FALSE(opened.Opened("s_breed", "btnStorage/noti")) << "shown before the box";

    // A screen not seen under the box at the look before the press gains nothing by it.
    result->SetActive(false);
    opened.Note("s_breed", *root, false);
    opened.Note("s_confirm", *box, true);
    result->SetActive(true);
    opened.Note("s_breed", *root, true);
    EXPECT_FALSE(opened.Opened("s_breed", "resultPopup")) << "not looked at under the box";
}

// A layout of dots in a list, drawn with the game's theme.
class DotsInList : public Engine::Testing::UiTest {
public:
    explicit DotsInList(const char* source) : layouts(std::filesystem::temp_directory_path()) {
        Engine::RegisterUiTags(layouts);
        const char* folder = std::getenv("DRUMVALE_SOURCE");
        ui.SetTheme(Engine::Theme::Load(std::filesystem::path(folder ? folder : ".") /
                                        "assets/theme/theme.json"));
        ui.SetFonts(&fonts);
        root = layouts.LoadString(source, "dev/dots_in_list.xml");
        scene->Root()->AddChild(root);
        Frame(2);
    }

    std::shared_ptr<Engine::Node> root;
    Engine::LayoutLoader layouts;
    Engine::FontLibrary fonts;
};

// A list of cards whose dot overhangs each card's top: cut at the list's top edge, the dot of the
// first card stays cut however the list scrolls, that of a later card shows whole a little further
// up the list.
class ScrolledDot : public DotsInList {
public:
    ScrolledDot()
        : DotsInList(R"(<Canvas>
            <ScrollView name="list" size="800,600" gap="0">
              <Box name="card0" height="150"><Box name="reddot0" anchor="top-right" pos="-40,12" size="36,36"/></Box>
              <Box name="card1" height="150"><Box name="reddot1" anchor="top-right" pos="-40,12" size="36,36"/></Box>
              <Box height="150"/><Box height="150"/><Box height="150"/><Box height="150"/>
            </ScrollView></Canvas>)") {}
};

TEST_F(ScrolledDot, ADotCutAtAnEdgeTheListScrollsPastIsNoFault) {
    const auto scroll = root->FindDeep("list")->Get<Engine::ScrollView>();
    const Engine::Node& first = *root->FindDeep("reddot0");
    const Engine::Node& second = *root->FindDeep("reddot1");
    // At the top: the first card's dot is cut, and no scrolling shows more above it.
    EXPECT_FALSE(Drive::ScrollsIntoView(first, ui));
    EXPECT_FALSE(Drive::ScrollsIntoView(second, ui)) << "whole in view";
    // One card down (150 of the 300 the list scrolls): the second card's top meets the edge.
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frame();
    EXPECT_TRUE(Drive::ScrollsIntoView(second, ui));
}

// A list that scrolls up and down only, six cards of 150 in a view of 600 (it scrolls 300). The
// last card's button hangs 60 below the card, past the list's end, with its dot across the card's
// foot; the second card's button stands 40 past the list's right edge, with its dot across that
// edge. Scrolling shows neither dot whole, wherever the list stands.
class CutDot : public DotsInList {
public:
    CutDot()
        : DotsInList(R"(<Canvas>
            <ScrollView name="list" size="800,600" gap="0" scrollbar="false">
              <Box name="card0" height="150"><Box name="topReddot" anchor="top-right" pos="-40,12" size="36,36"/></Box>
              <Box name="card1" height="150">
                <Box name="inCardReddot" anchor="top-right" pos="-200,-12" size="36,36"/>
                <Box name="wideButton" anchor="right" pos="40,0" size="200,100"><Box name="edgeReddot" anchor="right" pos="-20,0" size="36,36"/></Box>
              </Box>
              <Box height="150"/><Box height="150"/>
              <Box name="card4" height="150"><Box name="lowerReddot" anchor="top-right" pos="-40,-12" size="36,36"/></Box>
              <Box name="card5" height="150">
                <Box name="hangingButton" anchor="bottom-right" pos="-40,-60" size="120,100"><Box name="hangingReddot" anchor="right" size="36,36"/></Box>
              </Box>
            </ScrollView></Canvas>)") {}
};

// Cut or out of the list's view, a dot is waited for only while scrolling on shows it whole: not
// at the list's end, nor across an edge the list does not scroll past.
TEST_F(CutDot, ADotTheListCannotScrollIntoViewWholeIsCut) {
    struct Case {
        const char* dot;
        // The list's place: 1 at its top, 0 at its end.
        float position;
        bool cut;
    };
    const Case cases[] = {
        {"hangingReddot", 0, true},        // at the list's end, still cut at its foot
        {"hangingReddot", 1, true},        // out of view below, and cut once scrolled to the end
        {"edgeReddot", 1, true},           // the list never scrolls sideways
        {"topReddot", 1, true},            // over the first card's top, at the list's top
        {"inCardReddot", 0.4333f, false},  // cut at the top by 8, 170 still to scroll up
        {"lowerReddot", 1, false},         // out of view below, whole once scrolled down
        {"lowerReddot", 0, false},         // in view
    };
    const auto scroll = root->FindDeep("list")->Get<Engine::ScrollView>();
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.position);
        Frame();
        const Engine::Node& dot = *root->FindDeep(c.dot);
        const std::vector<std::string> faults = Drive::CheckShownBadge(dot, ui);
        EXPECT_EQ(!faults.empty(), c.cut)
            << c.dot << " at " << c.position << ": " << (faults.empty() ? "" : faults.front());
        if (c.cut && !faults.empty())
            EXPECT_NE(faults.front().find("stands outside"), std::string::npos) << faults.front();
        const bool inView = !c.cut && c.position == 0;
        EXPECT_EQ(Drive::ScrollsIntoView(dot, ui), !c.cut && !inView)
            << c.dot << " at " << c.position;
    }
}

// A menu bar on its own canvas over a screen whose background takes the pointer, with a dot on
// the bar's tab. While the bar switches tabs it takes no taps (its group lets the pointer through
// to the screen), but it is still drawn over the screen.
class DotOnHeldBar : public DotsInList {
public:
    DotOnHeldBar()
        : DotsInList(R"(<Canvas sortOrder="10">
            <Box name="tab" anchor="top-left" pos="200,-200" size="300,150">
              <Badge name="tabRedDot" style="dot"/>
            </Box></Canvas>)") {
        screen = layouts.LoadString(R"(<Canvas sortOrder="0">
            <Panel name="Gradient" anchor="stretch"/></Canvas>)",
                                    "dev/screen_under_bar.xml");
        scene->Root()->AddChild(screen);
        group = root->Add<Engine::CanvasGroup>();
        Frame(2);
    }

    std::shared_ptr<Engine::Node> screen;
    std::shared_ptr<Engine::CanvasGroup> group;
};

// A dot is covered by what is drawn over it, whether or not its own screen takes taps now.
TEST_F(DotOnHeldBar, ADotIsCoveredOnlyByWhatIsDrawnOverIt) {
    struct Case {
        int screenOrder;
        bool barTakesTaps;
        bool covered;
    };
    const Case cases[] = {
        {0, true, false},
        {0, false, false},  // the bar is held, and still drawn over the screen
        {20, true, true},   // the screen drawn over the bar
        {20, false, true},
    };
    const Engine::Node& dot = *root->FindDeep("tabRedDot");
    for (const Case& c : cases) {
        screen->Get<Engine::Canvas>()->SetSortOrder(c.screenOrder);
        group->blocksRaycasts = c.barTakesTaps;
        Frame();
        const std::vector<std::string> faults = Drive::CheckShownBadge(dot, ui);
        const std::string said = faults.empty() ? "" : faults.front();
        EXPECT_EQ(said.find("is covered by Canvas/Gradient") != std::string::npos, c.covered)
            << "screen at " << c.screenOrder << ", bar takes taps " << c.barTakesTaps << ": "
            << said;
        EXPECT_EQ(group->blocksRaycasts, c.barTakesTaps) << "the bar's group is left as it was";
    }
}

}  // namespace
}  // namespace Velkar::Testing
