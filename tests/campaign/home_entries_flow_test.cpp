// The home's and the menu's entries played by taps against the sandbox: the side columns fold
// and open, the map-reward button opens its chests, entries to screens of a later release say
// so and leave the game usable.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/flags/flag_manager.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/power/combat_power.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/piggy/piggy_bank.h"
#include "tests/support/analytics_log.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class HomeEntriesFlow : public GameFixture {
protected:
    static bool HomeTabOnTop() {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
               manager->CurrentTabView() == "s_idle_menu" &&
               manager->CurrentSceneView() == "s_idle_menu" && !manager->ActiveShield();
    }
    static bool Open(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->CurrentSceneView() == scene &&
               !manager->ActiveShield();
    }
    void StartAtHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
        Sleep(1000);
    }
    bool Reachable(std::string_view node) {
        const auto found = Client().Scenes().FindDeep(std::string(node));
        return found && Client().Ui().IsReachable(*found);
    }
    // A lesson that points at a control of the home (the battle button on the first boss's stage
    // and in the intro's last part, which a lost fight's advice can leave due over the team
    // screen; the idle-loot button in the upgrade reminder's first hint, which that advice leaves
    // due) runs only over home. A pass run on another tab, `tab`, leaves it free, its `control` in
    // reach, since the control pointed at is not on it; back at home the hand points at it again.
    void ExpectTheHandToWaitForHome(std::string_view tab, std::string_view control,
                                    const std::function<Engine::Node*()>& pointedAtHome) {
        TutorialManager* tutorial = TutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(Open(tab));
        EXPECT_EQ(tutorial->RaisedControl(), nullptr) << tutorial->RaisedControl()->Path();
        EXPECT_EQ(Tree().find("graphicRaycat"), std::string::npos) << "no veil over " << tab;
        EXPECT_TRUE(Reachable(control)) << tab << " takes its taps";
        Tap("tabHome");
        ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
        EXPECT_TRUE(RunUntil([&] { return tutorial->RaisedControl() == pointedAtHome(); }))
            << "the hand is on " << pointedAtHome()->Name() << " at home";
    }
    void ExpectTheBattleButtonsHandToWaitForHome() {
        Tap("tabFormation");
        ASSERT_TRUE(RunUntil([] { return Open("s_formation"); }));
        Sleep(1500);
        // A hero of the team list, and back: the team screen shows the menu again.
        {
            const auto content = Client().Scenes().FindDeep("heroScroll")->FindDeep("content");
            ASSERT_TRUE(content && !content->Children().empty());
            Engine::Node& hero = *content->Children().front();
            Engine::UiSystem& ui = Client().Ui();
            ui.UpdateLayout();
            const glm::vec2 point = ui.ScreenPointOf(*hero.Get<Engine::RectTransform>());
            Client().PointerDown(point);
            RunFor(20);
            Client().PointerUp(point);
        }
        ASSERT_TRUE(RunUntil([] { return Open("s_levelup2"); })) << Tree();
        Sleep(800);
        Back();
        ASSERT_TRUE(RunUntil([] { return Open("s_formation"); }));
        Sleep(1500);
        ExpectTheHandToWaitForHome("s_formation", "btnAscend",
                                   [] { return IdleScene::Instance()->BattleButton(); });
    }
};

TEST_F(HomeEntriesFlow, TheSideColumnsFoldAndOpenAndTheirButtonsFollow) {
    StartAtHome();
    OverlayMenu& menu = OverlayMenu::Instance();
    ASSERT_TRUE(menu.IsRightDropdownExpand()) << "both columns open at the start";
    ASSERT_TRUE(menu.IsLeftDropdownExpand());
    EXPECT_TRUE(Reachable("mailButton"));
    EXPECT_TRUE(Reachable("mapRewardButton")) << "the campaign is not at its last stage";
    EXPECT_TRUE(Reachable("firstPurchaseButton")) << "nothing was bought yet";
    Shot("build/check/pictures/home_columns_open.png");

    Tap("minimizeButton");
    Tap("minimizeLeftButton");
    Sleep(1000);
    EXPECT_FALSE(Reachable("mailButton"));
    EXPECT_FALSE(Reachable("eventsButton"));
    EXPECT_EQ(menu.LeftColumnTarget(), CollapsedSize(OverlayMenu::LeftLayout()));
    Shot("build/check/pictures/home_columns_folded.png");
    Tap("minimizeButton");
    Tap("minimizeLeftButton");
    Sleep(1000);
    EXPECT_TRUE(Reachable("mailButton"));
    EXPECT_TRUE(Reachable("eventsButton"));
    // The running seven-day event's countdown takes room of its own.
    const float countdown = Reachable("sevendayEventButton") ? kCountdownRoom : 0;
    EXPECT_FLOAT_EQ(
        menu.LeftColumnWanted().hidden.y,
        ExpandedSize(OverlayMenu::LeftLayout(), menu.LeftListedCount()).hidden.y + countdown);
    // The veteran's column lists more buttons than the home has room for: it opens down to the
    // home's controls and its list scrolls the rest.
    EXPECT_LT(menu.LeftColumnTarget().hidden.y, menu.LeftColumnWanted().hidden.y);
}

// Every refresh of the menu places both columns 200 units out to their sides and slides them
// home over half a second, columns already shown included.
TEST_F(HomeEntriesFlow, EveryRefreshSlidesBothColumnsInFromTheirSides) {
    StartAtHome();
    const auto place = [this](std::string_view name) {
        return Client()
            .Scenes()
            .FindDeep(std::string(name))
            ->Get<Engine::RectTransform>()
            ->AnchoredPosition();
    };
    const glm::vec2 rightHome = place("popupRightRoot");
    const glm::vec2 leftHome = place("popupLeftRoot");
    ASSERT_TRUE(Reachable("mailButton")) << "both columns are shown before the refresh";
    ASSERT_TRUE(Reachable("eventsButton"));
    // The home's own parts but the tab bar, whose refresh would start the forced popups.
    const OverlayShowSetting columns =
        OverlayShowSetting::Top | OverlayShowSetting::PopupRight | OverlayShowSetting::PopupLeft;
    for (int refresh = 0; refresh < 2; ++refresh) {
        OverlayMenu::Instance().ChangeShowSetting(columns);
        EXPECT_FLOAT_EQ(place("popupRightRoot").x, rightHome.x + 200) << refresh;
        EXPECT_FLOAT_EQ(place("popupLeftRoot").x, leftHome.x - 200) << refresh;
        EXPECT_FLOAT_EQ(place("popupRightRoot").y, rightHome.y);
        RunFor(250);
        EXPECT_GT(place("popupRightRoot").x, rightHome.x) << "still on its way";
        EXPECT_LT(place("popupRightRoot").x, rightHome.x + 200);
        EXPECT_LT(place("popupLeftRoot").x, leftHome.x);
        RunFor(400);
        EXPECT_FLOAT_EQ(place("popupRightRoot").x, rightHome.x) << "home after half a second";
        EXPECT_FLOAT_EQ(place("popupLeftRoot").x, leftHome.x);
    }
    // A player's tap on a column button waits until it stands still, as a player's would.
    OverlayMenu::Instance().ChangeShowSetting(columns);
    Tap("minimizeButton");
    Sleep(1000);
    EXPECT_FALSE(OverlayMenu::Instance().IsRightDropdownExpand());
}

// On the stage of the first boss the tutorial's hand waits on the home's battle button; an
// entry of the menu (the bag, the avatar) or a switch of the main tabs takes the hand away and
// lowers the button again.
TEST_F(HomeEntriesFlow, AMenuEntryTakesTheTutorialHandOffTheBattleButton) {
    StartAtHome();
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1002;
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    struct Case {
        const char* entry;
        std::function<void()> take;
        const char* opens;  // the screen on top afterwards
    };
    const Case cases[] = {
        {"bag", [] { OverlayMenu::Instance().OnTapInventory(); }, "s_inventory"},
        // The hand's veil covers the rest of the screen: the entries are called as their
        // buttons would call them.
        {"avatar",
         [this] { Client().Scenes().FindDeep("avatarButton")->Get<Engine::Button>()->onClick(); },
         "s_profile"},
        {"tab", [] { (void)OverlayMenu::Instance().ChangeToggle(MainTab::Mode); }, "s_mode_menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
        Sleep(500);
        Engine::Node* battle = IdleScene::Instance()->BattleButton();
        tutorial->ShowHandPointNotTurnOff(battle, 1, "", "", 0.6f, false);
        RunFor(200);
        ASSERT_EQ(tutorial->RaisedControl(), battle);
        c.take();
        EXPECT_TRUE(RunUntil([tutorial] { return tutorial->RaisedControl() == nullptr; }))
            << "the battle button is no longer raised";
        EXPECT_FALSE(battle->Get<Engine::RectTransform>()->IsLifted());
        EXPECT_TRUE(RunUntil([&c] {
            return SceneManager::Instance().CurrentSceneView() == c.opens &&
                   !SceneManager::Instance().ActiveShield();
        })) << "and "
            << c.opens << " opens";
        Sleep(500);
        SceneManager::Instance().CloseAllCurrentScene();
    }
}

// Two passes over home may both point at the battle button (a refresh after a failed fight
// shows the menu twice). The player taps the button once and the lobby opens over home: no
// second hand raises the home's button again over the lobby, whose own pointer stays in reach.
TEST_F(HomeEntriesFlow, ASecondHandOnTheBattleButtonLeavesTheLobbyItOpensFree) {
    StartAtHome();
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1002;
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    Engine::Node* battle = IdleScene::Instance()->BattleButton();
    tutorial->ShowHandPointNotTurnOff(battle, 1, "", "", 0.6f, false);
    tutorial->ShowHandPointNotTurnOff(battle, 1, "", "", 0.6f, false);
    RunFor(200);
    ASSERT_EQ(tutorial->RaisedControl(), battle);
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return Open("s_lobbyBattle3D"); }));
    Sleep(1500);
    // The lobby points at its own battle button, which the player can reach.
    Engine::Node* raised = tutorial->RaisedControl();
    ASSERT_NE(raised, nullptr);
    EXPECT_NE(raised->Path().find("btnBattle"), std::string::npos) << raised->Path();
    EXPECT_TRUE(Client().Ui().IsReachable(*raised)) << raised->Path();
}

TEST_F(HomeEntriesFlow, TheBattleButtonsHandWaitsForHomeWhileAnotherTabIsShown) {
    StartAtHome();
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1002;
    ExpectTheBattleButtonsHandToWaitForHome();
}

// The summon reveal of the new ally was already shown: the lesson that sends her into battle
// points at the battle button too.
TEST_F(HomeEntriesFlow, TheNewAllysLessonWaitsForHomeWhileAnotherTabIsShown) {
    StartAtHome();
    LocalSaveSupport::SetIntData(LocalSaveKey::ShowCinematicFirstTime, 1);
    TutorialManager& tutorial = *TutorialManager::Instance();
    tutorial.tutorialPart = TutorialManager::BattleAgain;
    // The home names its button for the lesson as it wakes, which for this player, past the
    // intro, it did not.
    tutorial.SetHighlightObject(TutorialManager::BattleAgainButton,
                                *IdleScene::Instance()->BattleButton());
    ExpectTheBattleButtonsHandToWaitForHome();
}

TEST_F(HomeEntriesFlow, TheIntrosLastPartWaitsForHomeWhileAnotherTabIsShown) {
    StartAtHome();
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1004;
    TutorialManager::Instance()->tutorialPart = TutorialManager::YouLearnEveryThingButton / 1000;
    ExpectTheBattleButtonsHandToWaitForHome();
}

// A new player past the intro (its part 8 stored) loses the fight for stage 1-5 with the two
// starting heroes, which leaves the upgrade reminder due, takes the result's advice to level up
// and goes on from the team screen to the base: the reminder's first hint, at home's idle-loot
// button, waits for home, and there says so beside the button with the screen clear behind it.
TEST_F(HomeEntriesFlow, TheUpgradeRemindersHintWaitsForHomeAfterALostFightsAdvice) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
    constexpr int kIntroLastPartDone = 8;
    for (auto* account : Server().GetState().Accounts()) {
        account->save["lb"].as_object()["currentAreaStage"] = 1004;
        boost::json::array parts;
        parts.push_back(boost::json::object{{"feature", "intro"}, {"part", kIntroLastPartDone}});
        account->save["tutorial"] = std::move(parts);
    }
    Restart();
    ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
    Sleep(1500);
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return LobbyReady(); })) << Tree();
    Tap("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Open("s_resultBattleBoss"); }, 180'000)) << Tree();
    Sleep(1500);
    ASSERT_TRUE(Reachable("btnSuggestLevelup")) << "the fight was lost, and the advice shows";
    ASSERT_TRUE(TutorialManager::Instance()->remindTutorial);
    Tap("btnSuggestLevelup");
    ASSERT_TRUE(RunUntil([] { return Open("s_formation"); }));
    Sleep(1500);
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([] { return Open("s_base_menu"); }));
    Sleep(1500);
    ExpectTheHandToWaitForHome("s_base_menu", "btnStarUpgrade",
                               [] { return IdleScene::Instance()->IdleLootButton(); });
    const TutorialManager& tutorial = *TutorialManager::Instance();
    EXPECT_EQ(tutorial.ShownMessageKey(), "NEW_TUTORIAL_REMIND_UPGRADE_01");
    EXPECT_EQ(tutorial.ShownSpeaker(), "char_tut_5");
    const auto portraitAlpha = [this](std::string_view side) {
        return Client().Scenes().FindDeep(std::string(side))->Get<Engine::UiImage>()->colour.a;
    };
    EXPECT_EQ(portraitAlpha("rightAvatarImage"), 1.f) << "the guide speaks from the right";
    EXPECT_EQ(portraitAlpha("leftAvatarImage"), 0.f);
    EXPECT_EQ(tutorial.CurrentBackgroundAlpha(), 0.f) << "the screen stays clear behind the hint";

    // The loot itself: its collect button's hint speaks from the right too, over a clear screen.
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([] { return Open("s_idleReward"); })) << Tree();
    ASSERT_TRUE(RunUntil([&] {
        return tutorial.ShownMessageKey() == "NEW_TUTORIAL_REMIND_UPGRADE_02" &&
               tutorial.IsOnShowHighLightOnly();
    })) << tutorial.ShownMessageKey();
    Sleep(500);
    EXPECT_EQ(tutorial.RaisedControl(), Client().Scenes().FindDeep("btnCollect").get());
    EXPECT_EQ(tutorial.ShownSpeaker(), "char_tut_5");
    EXPECT_EQ(portraitAlpha("rightAvatarImage"), 1.f) << "the guide speaks from the right";
    EXPECT_EQ(portraitAlpha("leftAvatarImage"), 0.f);
    EXPECT_EQ(tutorial.CurrentBackgroundAlpha(), 0.f) << "the screen stays clear behind the hint";
}

// A tap on the experience bar shows the experience held against what the level needs, centred.
TEST_F(HomeEntriesFlow, TheExperienceBarTellsItsExperienceCentred) {
    StartAtHome();
    // The veteran holds 1,200 of the 31,198 its level needs.
    ASSERT_EQ(ServerManager::Instance().SaveData->progress->currentExp, 1200);
    Tap("expBarTouchZone");
    Sleep(300);
    const auto tip = Client().Scenes().FindDeep("toolTipText");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(tip->Get<Engine::Label>()->Text(),
              "<align=\"center\">Experience 1200 / 31198</align>");
}

// The server may switch the piggy bank off: the home then hides it and a bank full enough forces
// no purchase popup nor marks one as shown; switched on again, the same bank forces its popup.
TEST_F(HomeEntriesFlow, ThePiggyBankFollowsTheServersSwitch) {
    StartAtHome();
    User& save = *ServerManager::Instance().SaveData;
    ASSERT_TRUE(save.progress && save.iapData);
    save.iapData->piggyBankPurchased = false;
    save.progress->piggyBank = 600;  // what the sample bank needs to open
    const auto switchTo = [this](bool on) {
        Answer("/api/v{version}/marketplace/game/feature-flag", 200,
               on ? R"({"featureFlagsData":{"piggyBank":true}})"
                  : R"({"featureFlagsData":{"piggyBank":false}})");
        (void)FlagManager::Instance().RefreshData();
        Sleep(500);
        ASSERT_EQ(FlagManager::IsPiggyBankActive(), on);
        IdleScene::Instance()->CheckPiggyBankNotification();
        LocalSaveSupport::CheckPiggyBankTrigger = true;
    };
    const auto popupShown = [] {
        return SceneManager::Instance().Find(std::string(PopupPiggyBank::kScene)) != nullptr;
    };

    switchTo(false);
    EXPECT_FALSE(Reachable("btnPiggyBank"));
    LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", 0);
    // The menu's pass of tutorials and forced popups, which ends with the piggy bank.
    EXPECT_FALSE(OverlayMenu::Instance().CheckTutorials());
    Sleep(500);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Show, "piggyBank"), 0);

    switchTo(true);
    EXPECT_TRUE(Reachable("btnPiggyBank"));
    EXPECT_TRUE(OverlayMenu::Instance().CheckTutorials());
    EXPECT_TRUE(RunUntil(popupShown));
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Show, "piggyBank"), 2)
        << "enough to open: shown as openable";
}

TEST_F(HomeEntriesFlow, UnderANotchTheLeftColumnEndsAboveTheIdleLootAndScrollsItsButtons) {
    StartAtHome();
    Engine::UiSystem& ui = Client().Ui();
    const glm::vec2 screen(ui.ScreenSize());
    // A notch of 132 pixels over the top and a home bar of 96 along the bottom.
    ui.SetSafeArea({0, 96, screen.x, screen.y - 132 - 96});
    Sleep(1500);
    ASSERT_TRUE(OverlayMenu::Instance().IsLeftDropdownExpand());
    const auto rectOf = [this](std::string_view name) {
        const auto node = Client().Scenes().FindDeep(std::string(name));
        if (!node) throw std::runtime_error(std::string(name) + " is missing");
        return Client().Ui().ScreenRectOf(*node->Get<Engine::RectTransform>());
    };
    const Engine::Rect column = rectOf("hiddenLeftRectTransform");
    const Engine::Rect loot = rectOf("btnIdleLoot");
    EXPECT_GT(column.y, loot.Top()) << "the arrow stays clear of the idle loot";
    EXPECT_TRUE(Reachable("minimizeLeftButton"));
    EXPECT_TRUE(Reachable("btnIdleLoot"));
    // The buttons that no longer fit are a scroll away.
    const auto list = Client().Scenes().FindDeep("dropDownLeftListRectTransform");
    ASSERT_TRUE(list);
    auto scroll = list->Get<Engine::ScrollView>();
    ASSERT_TRUE(scroll);
    const Engine::ScrollView::Bounds bounds = scroll->GetBounds();
    ASSERT_GT(bounds.contentMax.y - bounds.contentMin.y, bounds.viewMax.y - bounds.viewMin.y)
        << "the veteran's column is taller than its room";
    EXPECT_FALSE(Reachable("mapRewardButton"));
    scroll->SetVerticalNormalizedPosition(0);
    Sleep(100);
    EXPECT_TRUE(Reachable("mapRewardButton"));
    Tap("mapRewardButton");
    EXPECT_TRUE(RunUntil([] {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Top() && manager->Top()->SceneName() == "s_RewardMap";
    })) << "the last button of the list still opens its screen";
}

// Dragged to its end on a phone and on a tablet, the left column shows its last button whole,
// its name and all, inside the column's view.
class LeftColumnEnd : public HomeEntriesFlow,
                      public ::testing::WithParamInterface<std::tuple<glm::ivec2, bool>> {};

TEST_P(LeftColumnEnd, ShowsItsLastButtonWhole) {
    {
        UseScreen(std::get<0>(GetParam()));
        const bool fresh = std::get<1>(GetParam());
        if (fresh) {
            // A new player past the intro who has cleared 1-8: the column has fewer buttons.
            UseSave("fresh");
            Start();
            ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
            for (auto* account : Server().GetState().Accounts()) {
                account->save["lb"].as_object()["currentAreaStage"] = 1008;
                boost::json::array parts;
                for (const char* lesson : {"intro", "gacha"})
                    parts.push_back(boost::json::object{{"feature", lesson}, {"part", 999}});
                account->save["tutorial"] = std::move(parts);
            }
            Restart();
            ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
            Sleep(1500);
        } else {
            StartAtHome();
        }
        Engine::UiSystem& ui = Client().Ui();
        const auto list = Client().Scenes().FindDeep("dropDownLeftListRectTransform");
        ASSERT_TRUE(list);
        for (int i = 0; i < 3; ++i) {
            Drag("mapRewardButton", "eventsButton");
            Sleep(1000);
        }
        ui.UpdateLayout();
        const Engine::Rect view = ui.ScreenRectOf(*list->Get<Engine::RectTransform>());
        const auto last = Client().Scenes().FindDeep("freeRewardButton");
        ASSERT_TRUE(last && last->ActiveInHierarchy());
        ASSERT_TRUE(Reachable("freeRewardButton")) << "the drags reach the end of the column";
        // Under the last button the view keeps the room that parts two buttons, where the
        // button's shadow falls, as a column that needs no scrolling does.
        const auto before = Client().Scenes().FindDeep("giftConsumptionButton");
        ASSERT_TRUE(before && before->ActiveInHierarchy());
        const Engine::Rect button = ui.ScreenRectOf(*last->Get<Engine::RectTransform>());
        const float gap = ui.ScreenRectOf(*before->Get<Engine::RectTransform>()).y - button.Top();
        ASSERT_GT(gap, 1.0f);
        EXPECT_GE(button.y - view.y, gap - 0.5f) << "the last button's shadow stands in the view";
        // The button and every picture and word on it, as drawn, stand inside the view.
        last->Visit(true, [&](const Engine::Node& node) {
            const auto rect = node.Get<Engine::RectTransform>();
            if (!rect || !node.ActiveInHierarchy()) return true;
            const Engine::Rect drawn = ui.ScreenRectOf(*rect);
            EXPECT_GE(drawn.y, view.y - 0.5f) << node.Path();
            EXPECT_LE(drawn.Top(), view.Top() + 0.5f) << node.Path();
            if (const auto label = node.Get<Engine::Label>(); label && !label->Text().empty())
                EXPECT_FALSE(label->Overflows()) << node.Path();
            return true;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(ScreensAndSaves, LeftColumnEnd,
                         ::testing::Combine(::testing::Values(glm::ivec2(540, 960),
                                                              glm::ivec2(768, 1024)),
                                            ::testing::Bool()));

// The map-reward button previews what the next stages open. A feature opens once the stage
// before it is cleared, so a player who has just cleared 1-5 already has the summon hall and the
// double battle speed: the preview names the next feature still shut, the fast rewards, and the
// stage that opens them, 1-7, never a stage already behind the player.
TEST_F(HomeEntriesFlow, TheAreaPreviewNamesOnlyWhatIsStillShut) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
    // Past the intro and the summon hall's lesson, which the stage cleared would start.
    for (auto* account : Server().GetState().Accounts()) {
        account->save["lb"].as_object()["currentAreaStage"] = 1005;
        boost::json::array parts;
        for (const char* lesson : {"intro", "gacha"})
            parts.push_back(boost::json::object{{"feature", lesson}, {"part", 999}});
        account->save["tutorial"] = std::move(parts);
    }
    Restart();
    ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
    Sleep(1500);
    Tap("mapRewardButton");
    ASSERT_TRUE(RunUntil([] {
        return SceneManager::Instance().Top() &&
               SceneManager::Instance().Top()->SceneName() == "s_RewardMap";
    }));
    Sleep(500);
    Engine::Node* screen = SceneManager::Instance().Top()->GetNode();
    std::vector<std::string> unlocks;
    for (const auto& cell : screen->FindDeep("itemUnlockPool")->Children())
        if (cell->ActiveInHierarchy())
            unlocks.push_back(cell->FindDeep("txtContent")->Get<Engine::Label>()->Text());
    EXPECT_EQ(unlocks, std::vector<std::string>{"Fast rewards"});
    EXPECT_EQ(screen->FindDeep("txtContent2")->Get<Engine::Label>()->Text(),
              "Clear stage 1-7 to unlock:");
}

// A resynchronisation copies the server's profile over the save: the power the server keeps must
// be the one the header shows, for a new player too, and must follow the heroes.
TEST_F(HomeEntriesFlow, TheServerKeepsThePowerTheHeaderShows) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameData::TrySave() && GameData::TryConfig(); }));
    Sleep(1000);
    const auto kept = [this] {
        const auto* account = Server().GetState().FindById(GameData::Save().id);
        return account ? Sandbox::IntOf(account->save, "combatPower") : -1;
    };
    const std::int64_t shown = CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory();
    EXPECT_GT(shown, 0);
    EXPECT_EQ(kept(), shown);
}

// A locked entry says so before it is tapped: the shop opens at stage 1-5 and the fast rewards
// at 1-8, so a new player sees both locks and the veteran neither; a tap on the locked shop names
// the stage to clear first and opens nothing.
struct LockCase {
    const char* save;
    bool locked;
};
class HomeEntryLocks : public HomeEntriesFlow, public ::testing::WithParamInterface<LockCase> {};

TEST_P(HomeEntryLocks, LockedHomeEntriesShowTheirLock) {
    UseSave(GetParam().save);
    Start();
    ASSERT_TRUE(RunUntil([] { return IdleScene::Instance() && HomeTabOnTop(); }));
    Sleep(500);
    const auto shown = [this](std::string_view node) {
        const auto found = Client().Scenes().FindDeep(std::string(node));
        return found && found->ActiveInHierarchy();
    };
    EXPECT_EQ(shown("lockTrader"), GetParam().locked);
    EXPECT_EQ(shown("lockGodSpeed"), GetParam().locked);
    if (!GetParam().locked) return;
    IdleScene::Instance()->OnTapTrader();
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Clear stage 1-4 to unlock");
    Sleep(500);
    EXPECT_FALSE(Open("s_iap"));
}

INSTANTIATE_TEST_SUITE_P(Saves, HomeEntryLocks,
                         ::testing::Values(LockCase{"fresh", true}, LockCase{"veteran", false}),
                         [](const auto& info) { return std::string(info.param.save); });

// The battle pass opens after stage 1-10: a player short of it who taps the pass in the left
// column is told which stage to clear, as the locked shop does, and nothing opens.
TEST_F(HomeEntriesFlow, ALockedBattlePassNamesTheStageThatOpensIt) {
    StartAtHome();
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1008;
    Tap("battlePass");
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Clear stage 1-9 to unlock");
    Sleep(500);
    EXPECT_FALSE(Open("s_BattlePass"));
}

// The mail, friends, seven-day and map-reward buttons each tell the analytics what was opened.
TEST_F(HomeEntriesFlow, TheSideButtonsReportWhatTheyOpen) {
    StartAtHome();
    const auto opened = [this](std::string_view content, std::string_view item) {
        for (const auto& row : LoggedAnalytics(Client(), "select_content"))
            if (row.at("content_type") == content && row.at("item_id") == item) return true;
        return false;
    };
    struct Case {
        const char* button;
        const char* content;
        const char* item;
    };
    for (const Case c :
         {Case{"mailButton", "mail", "mail"}, Case{"friendButton", "friends", "friends"},
          Case{"mapRewardButton", "sevendayEvent", "rewardMap"}}) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(opened(c.content, c.item));
        Tap(c.button);
        Sleep(1500);
        EXPECT_TRUE(opened(c.content, c.item));
        for (int i = 0; i < 4 && !HomeTabOnTop(); ++i) {
            Back();
            Sleep(800);
        }
        ASSERT_TRUE(RunUntil([] { return HomeTabOnTop(); }));
    }
}

TEST_F(HomeEntriesFlow, TheHomeStartsNoRoutineBeforeItRuns) {
    // The refresh that loads the online reward bubble waits until the screen runs; started
    // from its awakening it would be cancelled at once, and warned about on every load.
    Engine::CaptureLog log;
    StartAtHome();
    EXPECT_EQ(log.Count("while it does not run"), 0u);
    EXPECT_TRUE(Reachable("btnOnlineReward")) << "the bubble of a player's first days stands";
}

TEST_F(HomeEntriesFlow, TheFirstBackKeyAtHomeAsksToLeaveTheGame) {
    StartAtHome();
    // The scene of the idle battle behind the home is no screen the player opened.
    EXPECT_EQ(SceneManager::Instance().CountStack(), 0);
    Back();
    ASSERT_TRUE(RunUntil([] { return Open("s_popupMessage"); }));
    const auto text = Client().Scenes().FindDeep("messageText0");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Get<Engine::Label>()->Text(), "Leave Drumvale?");
}

TEST_F(HomeEntriesFlow, TheMapRewardButtonOpensTheChestsAndTheLuckySpinItsWheel) {
    StartAtHome();
    // With 1-3 cleared the next feature to open is the shop, once 1-4 is cleared: the preview
    // names it with the feature-unlock cell, its own text and the cell's shop icon.
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1003;
    Tap("mapRewardButton");
    ASSERT_TRUE(RunUntil([] {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Top() && manager->Top()->SceneName() == "s_RewardMap";
    }));
    Sleep(300);
    Engine::Node& preview = *SceneManager::Instance().Top()->GetNode();
    std::vector<std::shared_ptr<Engine::Node>> unlocks;
    for (const auto& cell : preview.FindDeep("itemUnlockPool")->Children())
        if (cell->ActiveSelf()) unlocks.push_back(cell);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]->FindDeep("txtContent")->Get<Engine::Label>()->Text(),
              "Buy offers in the store");
    EXPECT_EQ(unlocks[0]->FindDeep("imgIcon")->Get<Engine::UiImage>()->SpriteName(),
              "icon_unlock_shop");
    // The panel stands 856 high with one unlock (453 with none, 1000 with two or more).
    EXPECT_FLOAT_EQ(preview.FindDeep("rectUi")->Get<Engine::RectTransform>()->Size().y, 856);
    Back();
    ASSERT_TRUE(RunUntil([] {
        const auto* manager = SceneManager::TryInstance();
        return manager && manager->CountStack() == 0 && !manager->ActiveShield();
    }));
    // The lucky spin (its entry hidden) opens over the home, and the home is usable again once
    // it is left.
    IdleScene::Instance()->OnTapLuckySpin();
    ASSERT_TRUE(RunUntil([] { return Open("s_lucky_spin"); }));
    Back();
    ASSERT_TRUE(RunUntil([] {
        const auto* manager = SceneManager::TryInstance();
        return manager && manager->CountStack() == 0 && !manager->ActiveShield();
    }));
    Tap("btnIdleLoot");
    ASSERT_TRUE(RunUntil([] { return Open("s_idleReward"); })) << "input is back";
}

}  // namespace
}  // namespace Velkar::Testing
