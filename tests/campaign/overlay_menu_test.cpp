// The overlay menu, played by taps: the top bar shows the player and the tabs switch screens.
#include <gtest/gtest.h>

#include "campaign/menu/overlay_menu.h"
#include "campaign/register.h"
#include "core/state/game_data.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "social/register.h"
#include "tests/screens/screen_fixture.h"
#include "tests/screens/screen_picture.h"

namespace Velkar::Testing {
namespace {

class OverlayMenuTest : public ScreenTest {
public:
    OverlayMenuTest() {
        // A game of an earlier test may have left its player behind.
        GameData::Clear();
        RegisterCampaign(layouts, scenes, nullptr);
        RegisterSocial(layouts, scenes, nullptr);
    }

    OverlayMenu& Menu() {
        manager->InitOverlayMainMenu();
        loop.RunUntil([] { return OverlayMenu::TryInstance() != nullptr; }, 2000);
        if (!OverlayMenu::TryInstance()) throw std::runtime_error("the menu did not load");
        // The overlay opens on the home screen by itself.
        loop.RunUntil(
            [this] {
                return manager->CurrentTabView() == "s_idle_menu" && !manager->ActiveShield();
            },
            2000);
        Frame(2);
        return OverlayMenu::Instance();
    }
    std::string Text(std::string_view node) { return Node(node).Get<Label>()->Text(); }
    // The amount of the currency bar's view of an item.
    std::string Amount(std::string_view item) {
        return Node("view_Curency_" + std::string(item))
            .FindDeep("amountTxt")
            ->Get<Label>()
            ->Text();
    }
};

TEST_F(OverlayMenuTest, TopBarShowsThePlayerInShortNumbers) {
    OverlayMenu& menu = Menu();
    menu.ShowPlayer(SamplePlayer());
    Frame();
    EXPECT_EQ(Text("nickNameText"), "Aldric Stormvale");
    EXPECT_EQ(Text("txtLevel"), "Lv.37");
    EXPECT_EQ(Amount("CUR1"), "2450K");
    EXPECT_EQ(Amount("HG"), "12850");
    EXPECT_FALSE(Text("powerText").empty());
    EXPECT_EQ(menu.SelectedTab(), MainTab::Home);
    EXPECT_EQ(manager->CurrentTabView(), "s_idle_menu") << "the overlay opens on the home screen";
}

TEST_F(OverlayMenuTest, TappingATabChoosesIt) {
    OverlayMenu& menu = Menu();
    // The base, mode and formation screens are not part of this test: the choice shows, the
    // tab view stays where it was.
    const std::vector<std::pair<std::string, MainTab>> taps{
        {"tabBase", MainTab::Base},
        {"tabMode", MainTab::Mode},
        {"tabFormation", MainTab::Formation},
        {"tabHome", MainTab::Home},
    };
    for (const auto& [node, tab] : taps) {
        SCOPED_TRACE(node);
        Tap(node);
        Frame(3);
        EXPECT_EQ(menu.SelectedTab(), tab);
        EXPECT_EQ(Node("tabsMain").Get<Engine::Tabs>()->Selected(), int(tab));
        EXPECT_TRUE(ui.IsReachable(Node("tabHome"))) << "input is back on after the switch";
    }
    EXPECT_EQ(menu.LastToggleOn(), int(MainTab::Home));
    EXPECT_EQ(manager->CurrentTabView(), "s_idle_menu");
}

TEST_F(OverlayMenuTest, TheLastTabOnlyTellsThatMoreIsComing) {
    OverlayMenu& menu = Menu();
    Tap("tabComingSoon");
    Frame(4);
    ASSERT_EQ(manager->CurrentSceneView(), "s_popupMessage");
    EXPECT_EQ(Text("messageText0"), "Coming soon!");
    Tap("yesButton0");
    Frame(4);
    EXPECT_EQ(manager->CountStack(), 0) << manager->CurrentSceneView();
    EXPECT_EQ(menu.LastToggleOn(), int(MainTab::Home));
    EXPECT_TRUE(ui.IsReachable(Node("tabHome")));
}

TEST_F(OverlayMenuTest, Picture) {
    ScreenPicture picture;
    ui.SetFonts(&picture.Fonts());
    OverlayMenu& menu = Menu();
    menu.ShowPlayer(SamplePlayer());
    Frame(2);
    picture.Write(ui, std::string(OverlayMenu::kScene));
    for (const char* label : {"nickNameText", "powerText"})
        EXPECT_FALSE(Node(label).Get<Label>()->Overflows()) << label;
    for (const char* item : {"CUR1", "HG"}) {
        Engine::Node& view = Node("view_Curency_" + std::string(item));
        EXPECT_FALSE(view.FindDeep("amountTxt")->Get<Label>()->Overflows()) << item;
        EXPECT_TRUE(ui.IsReachable(*view.FindDeep("iconImg"))) << item;
    }
}

}  // namespace
}  // namespace Velkar::Testing
