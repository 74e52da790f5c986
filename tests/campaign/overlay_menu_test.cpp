// The overlay menu, played by taps: the top bar shows the player and the tabs switch screens.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "campaign/menu/overlay_menu.h"
#include "campaign/register.h"
#include "core/state/game_data.h"
#include "engine/render/sprite.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "events/rewards/online_reward_scene.h"
#include "records/core/user.h"
#include "screens/overlay/tool_tip.h"
#include "social/register.h"
#include "tests/campaign/menu_screen_fixture.h"
#include "tests/screens/screen_picture.h"
#include "widgets/fitting/safe_area.h"

namespace Velkar::Testing {
namespace {

// Drives the overlay menu through taps, loop time and direct calls, and checks its top bar, tabs,
// currency effects, input blocking and safe area. Menu() starts the tests: it loads the overlay
// and waits until the home tab stands beneath it and input is free. A test then shows a sample
// player or puts a save into GameData, which is shared state and is cleared again by the tests
// that set it. Effects advance with the loop, so the tests run it for the menu's own durations
// plus a small margin.
class OverlayMenuTest : public MenuScreenTest {
public:
    OverlayMenu& Menu() {
        manager->InitOverlayMainMenu();
        loop.RunUntil([] { return OverlayMenu::TryInstance() != nullptr; }, 2000);
        // The wait above also ends when its time is up, so a menu that never appeared has to be
        // caught before Instance() is used.
        if (!OverlayMenu::TryInstance()) throw std::runtime_error("the menu did not load");
        // The overlay opens on the home screen by itself.
        loop.RunUntil(
            [this] {
                // Both conditions are needed: the tab's name may already be set while a shield
                // still holds back input, and a tap made then would be lost.
                return manager->CurrentTabView() == "s_idle_menu" && !manager->ActiveShield();
            },
            2000);
        Frame(2);
        return OverlayMenu::Instance();
    }
    std::string Text(std::string_view node) { return Node(node).Get<Label>()->Text(); }
    // The amount of the currency bar's view of an item.
    std::string Amount(std::string_view item) {
        // The search starts at the item's own view because each currency view has an amountTxt; a
        // search by that name alone could find another item's.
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
    // The home's reward cells have level labels of their own.
    EXPECT_EQ(Node("objLevel").FindDeep("txtLevel")->Get<Label>()->Text(), "Lv.37");
    EXPECT_EQ(Amount("CUR1"), "2450K");
    // 12850 stays whole because the bar uses the form that cuts from 100'000 up; the integer form
    // would read 12K.
    EXPECT_EQ(Amount("HG"), "12850");
    EXPECT_FALSE(Text("powerText").empty());
    EXPECT_EQ(menu.SelectedTab(), MainTab::Home);
    EXPECT_EQ(manager->CurrentTabView(), "s_idle_menu") << "the overlay opens on the home screen";
}

// Every small control of the top bar takes a press anywhere within the touch minimum of its
// centre, so a thumb that lands a little off still reaches it.
TEST_F(OverlayMenuTest, TopBarControlsTakeAPressAcrossTheTouchMinimum) {
    OverlayMenu& menu = Menu();
    menu.ShowPlayer(SamplePlayer());
    Frame();
    std::vector<Engine::Node*> controls;
    for (const char* item : {"CUR1", "HG"}) {
        Engine::Node* plus = Node("view_Curency_" + std::string(item)).FindDeep("plusBtn").get();
        ASSERT_TRUE(plus) << item;
        // Shown once the shop opens; this game has no shop, so show it by hand.
        plus->SetActive(true);
        controls.push_back(plus);
    }
    Frame();
    // Half of 88 is 44; one less, 43, keeps the press just inside the edge of the touch area.
    const float reach = 88 / 2.0f - 1;
    for (Engine::Node* control : controls) {
        const glm::vec2 centre = ui.ScreenPointOf(*control->Get<Engine::RectTransform>());
        for (const glm::vec2 offset : {glm::vec2(-reach, 0), glm::vec2(reach, 0),
                                       glm::vec2(0, -reach), glm::vec2(0, reach)}) {
            Engine::RectTransform* hit = ui.HitTest(centre + offset);
            bool inside = false;
            // The hit may be a child of the button, such as its graphic, so the walk goes up
            // through the parents looking for the control. A press that hits nothing leaves inside
            // false.
            for (Engine::Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent()) {
                inside = inside || n == control;
            }
            EXPECT_TRUE(inside) << control->Name() << " misses a press at " << offset.x << ","
                                << offset.y;
        }
    }
}

TEST_F(OverlayMenuTest, HoldingACurrencyShowsItsShortDescription) {
    auto& tooltip = ToolTipController::Create(layouts, scenes);
    // The text key is TOOLTIP_FLOAT_ followed by the item id; the text is planted before the hold
    // asks for it.
    texts["TOOLTIP_FLOAT_CUR1"] = "Gold: spent on levels and gear.";
    OverlayMenu& menu = Menu();
    menu.ShowPlayer(SamplePlayer());
    Frame();
    // Brings the layout up to date before the icon's position is read, so the press lands where
    // the icon really is.
    ui.UpdateLayout();
    const auto rect = Node("view_Curency_CUR1").FindDeep("iconImg")->Get<Engine::RectTransform>();
    const glm::vec2 point = ui.ScreenPointOf(*rect);
    // The press stays down for about 600 ms in two halves. Nothing may show after the first, so a
    // short tap opens no tooltip, and after the second the tooltip must still be there once the
    // press is released.
    ui.PointerDown(point);
    loop.RunFor(300, 16.67);
    EXPECT_FALSE(tooltip.IsShowing());
    loop.RunFor(300, 16.67);
    ui.PointerUp(point);
    Frame(3);
    ASSERT_TRUE(tooltip.IsShowing());
    EXPECT_EQ(Node("toolTipText").Get<Label>()->Text(), "Gold: spent on levels and gear.");
}

TEST_F(OverlayMenuTest, CollectedCurrencyGathersIntoItsViewAndAChangedAmountSwells) {
    OverlayMenu& menu = Menu();
    GameData::SetSave(Engine::MakeRef<User>());
    const CurrencyView* found = nullptr;
    // A named copy, because found points into it; looping over a temporary would leave that
    // pointer dangling after the loop.
    const std::vector<CurrencyView> views = menu.GetCurrencyViews();
    for (const CurrencyView& view : views)
        if (view.itemId == "CUR1") found = &view;
    ASSERT_NE(found, nullptr);
    // The view is a bundle of pointers, so this copy still reaches the menu's own icons and label,
    // and setting the sprite through it changes what is on screen.
    CurrencyView gold = *found;
    ASSERT_EQ(gold.imgItemIcon.size(), 5u);
    const Engine::Sprite coin{.size = {64, 64}};
    gold.SetIconAnimation(coin);
    // An icon gathers towards its anchor, so the length of its anchored position is the way it
    // still has to go.
    const auto distance = [](const UiImage* icon) {
        return glm::length(icon->GetNode()->Get<Engine::RectTransform>()->AnchoredPosition());
    };

    menu.PlayAnimCurrency("CUR1");
    Frame();
    ASSERT_TRUE(menu.IsCurrencyEffectPlaying("CUR1"));
    for (const UiImage* icon : gold.imgItemIcon) {
        EXPECT_TRUE(icon->GetNode()->ActiveInHierarchy());
        EXPECT_EQ(icon->GetSprite(), &coin) << "the gathering icons show the currency";
    }
    // They start scattered and land one after another.
    EXPECT_NEAR(distance(gold.imgItemIcon.back()), OverlayMenu::kGatherRadius, 0.5f);
    // One flight time plus 50 ms: the first icon has landed and switched itself off, the last one
    // started later and is still on its way, and the second is nearer than the last.
    loop.RunFor(OverlayMenu::kGatherSeconds * 1000 + 50);
    EXPECT_FALSE(gold.imgItemIcon.front()->GetNode()->ActiveSelf()) << "the first has landed";
    EXPECT_TRUE(gold.imgItemIcon.back()->GetNode()->ActiveSelf());
    EXPECT_LT(distance(gold.imgItemIcon[1]), distance(gold.imgItemIcon.back()));
    // A second collect while the first plays does not start it over.
    menu.PlayAnimCurrency("CUR1");
    // A restart would have switched the first icon back on, so its staying off shows that the
    // second call was ignored.
    Frame();
    EXPECT_FALSE(gold.imgItemIcon.front()->GetNode()->ActiveSelf());
    loop.RunFor(OverlayMenu::kCurrencyEffectMs);
    EXPECT_FALSE(menu.IsCurrencyEffectPlaying("CUR1"));

    menu.UpdateCurrencyView("CUR1", 123456);
    Engine::Node& amount = *gold.amountTxt->GetNode();
    // The text changes at once; only the scale is animated, which is why no frame is needed before
    // this check.
    EXPECT_EQ(gold.amountTxt->Text(), OverlayMenu::ForMatMoney(123456.0));
    Frame();
    EXPECT_GT(amount.LocalScale().x, 1.1f) << "the new amount swells";
    loop.RunFor(OverlayMenu::kAmountPulseSeconds * 1000 + 50);
    // The pulse must end at exactly 1, or repeated updates would leave the amount a little larger
    // or smaller.
    EXPECT_FLOAT_EQ(amount.LocalScale().x, 1.0f);
    // Another item's amount leaves this view alone.
    menu.UpdateCurrencyView("HG", 7);
    Frame();
    EXPECT_FLOAT_EQ(amount.LocalScale().x, 1.0f);
    GameData::Clear();
}

// Rewards are collected while a battle or a full screen hides the menu. The gathering then
// neither plays nor stays half played: back in view, the next collect gathers again.
TEST_F(OverlayMenuTest, ACollectWhileTheMenuIsHiddenLeavesNoEffectStuck) {
    OverlayMenu& menu = Menu();
    GameData::SetSave(Engine::MakeRef<User>());
    Engine::Node& bar = *menu.GetNode();
    // Plays one whole effect and expects to see it both running and finished. A collect is ignored
    // while one plays, so a playing state left over from the hidden run would show up here.
    const auto collectAgain = [&] {
        menu.PlayAnimCurrency("CUR1");
        Frame();
        EXPECT_TRUE(menu.IsCurrencyEffectPlaying("CUR1"));
        loop.RunFor(OverlayMenu::kCurrencyEffectMs + 50);
        EXPECT_FALSE(menu.IsCurrencyEffectPlaying("CUR1"));
    };

    bar.SetActive(false);
    menu.PlayAnimCurrency("CUR1");
    // Stays hidden for longer than a whole effect lasts, so anything still playing after the menu
    // returns is either stuck or started late.
    loop.RunFor(OverlayMenu::kCurrencyEffectMs + 50);
    bar.SetActive(true);
    Frame();
    EXPECT_FALSE(menu.IsCurrencyEffectPlaying("CUR1")) << "started while hidden";
    collectAgain();

    menu.PlayAnimCurrency("CUR1");
    // Multiplying seconds by 500 gives half the gather time in milliseconds: a gather of 0.6 s
    // would run 300 ms. The menu is thus hidden while icons are in flight.
    loop.RunFor(OverlayMenu::kGatherSeconds * 500);
    bar.SetActive(false);
    loop.RunFor(OverlayMenu::kCurrencyEffectMs + 50);
    bar.SetActive(true);
    Frame();
    EXPECT_FALSE(menu.IsCurrencyEffectPlaying("CUR1")) << "hidden while it played";
    collectAgain();
    GameData::Clear();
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
    // Home comes last: it is already chosen at the start, so only a tap after the others shows a
    // change, and the checks after the loop can expect it.
    for (const auto& [node, tab] : taps) {
        SCOPED_TRACE(node);
        Tap(node);
        Frame(3);
        EXPECT_EQ(menu.SelectedTab(), tab);
        // The enum's values double as indices into the tab row, so the order of MainTab and the
        // order of the tabs must change together.
        EXPECT_EQ(Node("tabsMain").Get<Engine::Tabs>()->Selected(), int(tab));
        EXPECT_TRUE(ui.IsReachable(Node("tabHome"))) << "input is back on after the switch";
    }
    EXPECT_EQ(menu.LastToggleOn(), int(MainTab::Home));
    EXPECT_EQ(manager->CurrentTabView(), "s_idle_menu");
}

// A flow run under the menu's block that ends once `done`.
Engine::Task<> BlockedFlow(const bool* done) {
    // The flag is read through the pointer on later loop passes, so the caller's bool must outlive
    // the flow.
    co_await Engine::WaitUntil([done] { return *done; });
}

TEST_F(OverlayMenuTest, ABlockedFlowGivesTheMenuItsInputBackHoweverItEnds) {
    OverlayMenu& menu = Menu();
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        bool done = false;
        const auto flow = BlockedFlow(&done);
        // From here the flow's end is what gives the input back; the test itself never switches it
        // on again.
        menu.BlockEventInProccess(flow);
        Frame();
        EXPECT_FALSE(menu.ActivingEvent());
        if (cancelled) {
            // A cancelled flow does not reach its normal end, so the menu must release its input
            // on this path as well, not only after a completed wait.
            flow.Cancel();
        } else {
            done = true;
        }
        Frame(2);
        // IsDone is true for both endings; only IsCanceled tells them apart.
        EXPECT_TRUE(flow.IsDone());
        EXPECT_EQ(flow.IsCanceled(), cancelled);
        EXPECT_TRUE(menu.ActivingEvent()) << "the menu's buttons would stay dead";
    }
}

TEST_F(OverlayMenuTest, TheLastTabOnlyTellsThatMoreIsComing) {
    OverlayMenu& menu = Menu();
    Tap("tabComingSoon");
    Frame(4);
    ASSERT_EQ(manager->CurrentSceneView(), "s_popupMessage");
    EXPECT_EQ(Text("messageText0"), "Coming soon!");
    Tap("yesButton0");
    Frame(4);
    // An empty stack shows that the message box closed and left nothing under it.
    EXPECT_EQ(manager->CountStack(), 0) << manager->CurrentSceneView();
    // The slot must not be remembered as the chosen tab, or the menu would point at a screen that
    // does not exist.
    EXPECT_EQ(menu.LastToggleOn(), int(MainTab::Home));
    EXPECT_TRUE(ui.IsReachable(Node("tabHome")));
}

TEST_F(OverlayMenuTest, BarsKeepInsideTheSafeAreaAndBandsFillTheRest) {
    // A tall phone with a notch of 132 pixels and a home bar of 96.
    ui.SetScreenSize({1080, 2400});
    const auto service = SafeAreaManager::Create(scenes);
    Menu();
    const auto rectOf = [this](std::string_view name) {
        return ui.ScreenRectOf(*Node(name).Get<Engine::RectTransform>());
    };
    EXPECT_FLOAT_EQ(rectOf("topRoot").Top(), 2400) << "without a notch the bar meets the edge";

    // The rectangle is x, y, width and height with y rising from the bottom edge. Its height is
    // 2400 - 132 - 96 = 2172, so it spans 96 to 2268.
    ui.SetSafeArea({0, 96, 1080, 2400 - 132 - 96});
    // The manager looks at the safe area at intervals, so the test waits one interval and one more
    // frame, then lays out again before reading any rectangle.
    loop.RunFor(SafeAreaManager::kCheckIntervalMs + Engine::Loop::kFrameMs);
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(rectOf("topRoot").Top(), 2400 - 132) << "the header sits under the notch";
    EXPECT_FLOAT_EQ(rectOf("botRoot").y, 96) << "the tabs sit above the home bar";
    EXPECT_FLOAT_EQ(rectOf("botRoot").width, 1080);
    // The bands lie behind the bars and cover what the safe area leaves out.
    Engine::Node& safe = Node("safeRoot");
    ASSERT_GE(safe.Children().size(), 2u);
    // Siblings are drawn in order, so being the first two children is what keeps the bands behind
    // the bars.
    EXPECT_EQ(safe.Children()[0]->Name(), "TopSafe");
    EXPECT_EQ(safe.Children()[1]->Name(), "BotSafe");
    const Engine::Rect top = ui.ScreenRectOf(*safe.Children()[0]->Get<Engine::RectTransform>());
    const Engine::Rect bottom = ui.ScreenRectOf(*safe.Children()[1]->Get<Engine::RectTransform>());
    // The bands may overlap the safe area or run off the screen but may leave no gap: the top one
    // has to cover 2268 to 2400, the bottom one 0 to 96.
    EXPECT_LE(top.y, 2400 - 132);
    EXPECT_GE(top.Top(), 2400);
    EXPECT_LE(bottom.y, 0);
    EXPECT_GE(bottom.Top(), 96);
    EXPECT_TRUE(ui.IsReachable(Node("tabHome"))) << "the bands take no taps";
    Tap("tabBase");
    Frame(3);
    EXPECT_EQ(OverlayMenu::Instance().SelectedTab(), MainTab::Base);
    // The manager was created by this test, apart from the menu, so the test also takes its node
    // down.
    service->GetNode()->Destroy();
}

TEST_F(OverlayMenuTest, Picture) {
    ScreenPicture picture;
    // Set before the menu loads, so the picture and the overflow checks below use the same fonts.
    ui.SetFonts(&picture.Fonts());
    OverlayMenu& menu = Menu();
    menu.ShowPlayer(SamplePlayer());
    Frame(2);
    picture.Write(ui, std::string(OverlayMenu::kScene));
    for (const char* label : {"nickNameText", "powerText"})
        EXPECT_FALSE(Node(label).Get<Label>()->Overflows()) << label;
    // Amounts are checked inside each view, since the label's name repeats from one currency to
    // the next.
    for (const char* item : {"CUR1", "HG"}) {
        Engine::Node& view = Node("view_Curency_" + std::string(item));
        EXPECT_FALSE(view.FindDeep("amountTxt")->Get<Label>()->Overflows()) << item;
        EXPECT_TRUE(ui.IsReachable(*view.FindDeep("iconImg"))) << item;
    }
}

}  // namespace
}  // namespace Velkar::Testing
