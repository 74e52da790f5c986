// The developer panels: the hidden gesture, the checks of the game-master actions, the stored
// start-up choices, the performance switches, and the panels played by taps.
#include <gtest/gtest.h>

#include "app/game.h"
#include "boot/dev/choose_server_scene.h"
#include "boot/dev/dev_console.h"
#include "boot/dev/dev_rules.h"
#include "boot/dev/gm_tools.h"
#include "boot/dev/performance_checking.h"
#include "campaign/menu/overlay_menu.h"
#include "core/time/time_utils.h"
#include "engine/json/json.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/text_field.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/purchase_records.h"
#include "records/shop/shop_save.h"
#include "screens/manager/scene_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar {
namespace {

using Phase = GestureInput::Phase;
// A quarter of this width is 270, so the tests' moves of 60 stay under the swipe limit and those
// of 700 go well over it.
constexpr float kWidth = 1080;

// Builds the input of one frame for the second finger. The height stays at 900, so only sideways
// movement counts, and controlD is off, so the shortcut can never be what opens the panel here.
GestureInput Second(Phase phase, float x, int touches = 2) {
    return {
        .controlD = false, .touchCount = touches, .secondPhase = phase, .secondPosition = {x, 900}};
}

TEST(HiddenGesture, FourWideSwipesOfTheSecondFingerInTimeOpenThePanel) {
    struct Case {
        const char* name;
        int swipes;
        double seconds;  // for the whole gesture
        bool lift;       // the second finger lifts after the second swipe
        bool opens;
    };
    // Each row but the first breaks one condition. With a limit of 2.0 s, four swipes in 1.5 s end
    // in time, while at 2.5 s the third comes after 1.875 s and the fourth is too late.
    const Case cases[] = {
        {"four in time", 4, 1.5, false, true},
        {"three", 3, 1.0, false, false},
        {"four too slowly", 4, 2.5, false, false},
        {"lifted half-way", 4, 1.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenGesture gesture;
        gesture.gestureTime = 2.0;
        double now = 10;
        EXPECT_FALSE(gesture.CheckHiddenTouchSuccess(Second(Phase::Began, 200), kWidth, now));
        EXPECT_EQ(gesture.GestureCount(), 1);
        bool opened = false;
        for (int i = 0; i < c.swipes; ++i) {
            // Lifting sets the count back to 0, and no new Began follows. The two swipes left
            // therefore cannot complete the earlier two, although four are made in all.
            if (c.lift && i == 2) {
                gesture.CheckHiddenTouchSuccess(Second(Phase::Ended, 200), kWidth, now);
                EXPECT_EQ(gesture.GestureCount(), 0);
            }
            // The clock moves on by an equal share per swipe, for example 1.5 / 4 = 0.375 s, and
            // both moves of a swipe carry the same time.
            now += c.seconds / c.swipes;
            // A small move is no swipe; a quarter of the width and more is.
            gesture.CheckHiddenTouchSuccess(Second(Phase::Moved, i % 2 ? 840 : 260), kWidth, now);
            // The finger goes from 200 to 900 and back, so each swipe turns round. The check
            // stands left of the || so that it still runs after an earlier success; the other way
            // round, later moves would never reach the gesture.
            opened = gesture.CheckHiddenTouchSuccess(Second(Phase::Moved, i % 2 ? 200 : 900),
                                                     kWidth, now) ||
                     opened;
        }
        EXPECT_EQ(opened, c.opens);
    }
    HiddenGesture gesture;
    EXPECT_TRUE(gesture.CheckHiddenTouchSuccess({.controlD = true}, kWidth, 0));
    // One finger alone never starts it.
    EXPECT_FALSE(gesture.CheckHiddenTouchSuccess(Second(Phase::Began, 200, 1), kWidth, 0));
    // The same Began with two touches counted 1 above, so it is the touch count that keeps this
    // one at 0.
    EXPECT_EQ(gesture.GestureCount(), 0);
}

TEST(DeveloperPanel, TextsAndChecksOfTheActions) {
    EXPECT_EQ(FpsText(1.0 / 58.6), "FPS: 59");
    // A new frame time weighs one tenth: 0.02 * 0.9 + 0.03 * 0.1 = 0.021. One slow frame therefore
    // moves the shown rate only a little.
    EXPECT_DOUBLE_EQ(SmoothFrameTime(0.02, 0.03), 0.021);
    // Bytes are cut down to whole megabytes, not rounded: 7 bytes over 5 MB still read 5, and one
    // byte short of 3 MB reads 2.
    EXPECT_EQ(MemoryText(5 * 1048576 + 7, 3 * 1048576 - 1, 0),
              "Memory alloc 5\nMemory reserved 2\nMemory unused reserved 0\n");
    EXPECT_EQ(BuildInfoText(), "Version: 2.20.0 (PRO)\nBuild: 1483\nGitHash: 5d0c2a91be");
    EXPECT_EQ(SafeAreaText(0, 44, 1080, 1832), "SafeArea: 0; 44; 1080; 1832");
    // A clock the system does not tell is left out, never shown as 0MHz.
    const auto firstLine = [](std::optional<int> megahertz) {
        const std::string text =
            SystemInfoText("x86_64", 8, megahertz, "Linux", "id", "OpenGL ES 3.0", "gpu", "3.0");
        return text.substr(0, text.find('\n'));
    };
    EXPECT_EQ(firstLine(2445),
              "<b><color=cyan>Processor type</color></b>: x86_64, "
              "<b>Processor count</b>: 8, 2445MHz");
    EXPECT_EQ(firstLine(std::nullopt),
              "<b><color=cyan>Processor type</color></b>: x86_64, <b>Processor count</b>: 8");

    struct Hero {
        const char* id;
        int level;
        int star;
        bool allowed;
    };
    // Both ends of the level range, 1 and 1000, are allowed and the values just outside, 0 and
    // 1001, are not. Star 15 passes and 16 fails, and an empty id is refused even with a good
    // level and star.
    for (const Hero h : {Hero{"CH01", 1, 1, true},
                         {"CH01", 1000, 15, true},
                         {"CH01", 10, 16, false},
                         {"CH01", 0, 5, false},
                         {"CH01", 1001, 5, false},
                         {"", 10, 5, false}}) {
        EXPECT_EQ(CanAddHero(h.id, h.level, h.star), h.allowed) << h.level << "/" << h.star;
    }
    // The text must read as the whole number 1: a leading zero does no harm, but a decimal point,
    // another number, a word or an empty text all mean off.
    for (const auto& [text, on] : {std::pair{"1", true},
                                   {"01", true},
                                   {"2", false},
                                   {"1.0", false},
                                   {"", false},
                                   {"yes", false}}) {
        EXPECT_EQ(ParseFlag(text), on) << text;
    }
}

// The three offers differ in one thing each: offerA has a bundle and no offer before it, offerB
// has a bundle but follows offerA, and offerC has no entry in IAPConfig. Only offerA passes both
// conditions for the list of choices.
TEST(DeveloperPanel, ATriggerOfferIsAddedOnlyWithItsBundle) {
    ConfigAll config;
    Engine::ReadJson(R"({
      "TriggerOfferConfig": [{"id": "offerA", "preTriggerOffer": ""},
                             {"id": "offerB", "preTriggerOffer": "offerA"},
                             {"id": "offerC", "preTriggerOffer": ""}],
      "IAPConfig": [{"id": "offerA", "item": "CUR2-100;SELECT_HERO-1;CUR1-500;SELECT_GEAR-1"},
                    {"id": "offerB", "item": "CUR2-10"}]
    })",
                     config);
    EXPECT_EQ(TriggerOfferChoices(config), std::vector<std::string>{"offerA"});
    EXPECT_FALSE(TriggerOfferRequest(config, "offerC").has_value()) << "no bundle: nothing sent";
    const auto request = TriggerOfferRequest(config, "offerA");
    ASSERT_TRUE(request.has_value());
    ASSERT_EQ(request->triggerOffers.size(), 1u);
    // Of the four items in the bundle only the two that start with SELECT_ are taken over, in
    // their order. The key is the whole item text with its amount, and the CUR items are left out.
    const auto& selected = request->triggerOffers[0].selectedItem;
    ASSERT_EQ(selected.Size(), 2u);
    EXPECT_EQ(selected.KeyAt(0), "SELECT_HERO-1");
    EXPECT_EQ(selected.ValueAt(1), -1);
}

TEST(PerformancePanel, AmountsDpiAndResolution) {
    EXPECT_EQ(PerformanceSettings::Decrease(0), 0);
    EXPECT_EQ(PerformanceSettings::Decrease(5), 4);
    EXPECT_EQ(PerformanceSettings::ApplyDpi({1080, 1920}, 420, 420), glm::ivec2(1080, 1920));
    // The size is scaled by 300 / 420 and rounded up: 1080 gives 771.4 and so 772, 1920 gives
    // 1371.4 and so 1372.
    EXPECT_EQ(PerformanceSettings::ApplyDpi({1080, 1920}, 420, 300), glm::ivec2(772, 1372));
    // Halving drops the remainder, so an odd size does not come back by doubling: 1081 gives 540,
    // and 540 gives 1080.
    EXPECT_EQ(PerformanceSettings::Halved({1081, 1921}), glm::ivec2(540, 960));
    EXPECT_EQ(PerformanceSettings::Doubled({540, 960}), glm::ivec2(1080, 1920));
    for (const auto& [index, cap] : {std::pair{0, 0}, {1, 60}, {2, 30}}) {
        EXPECT_EQ(PerformanceSettings::FrameCapOf(index), cap);
    }
    EXPECT_EQ(PerformanceSettings::SampleCountOf(2), 4);
    // The two conversions run in opposite directions: setting 2 stands for 2 * 2 = 4 samples, and
    // 8 samples, 2 * 2 * 2, go back to setting 3.
    EXPECT_EQ(PerformanceSettings::AntiAliasValueOf(8), 3);
    EXPECT_EQ(PerformanceSettings::DpiText({1080, 1920}, 420), "1080x1920 dpi: 420");
}

}  // namespace

namespace Testing {
namespace {

class DeveloperPanels : public FlowFixture {
protected:
    // A developer's build; the player's build is the one test below that says otherwise.
    DeveloperPanels() {
        // Registered in the constructor, so it is in place before any test body calls Start().
        RegisterExtra([](Game&) { GMTools::developerConfiguration = true; });
    }
    // Start() runs in here, so a test that wants a certain save must call UseSave first. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void OpenPanel() {
        Start();
        ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
        Sleep(1000);
        // A new player's intro would lie over the screen: skip it as testers do.
        TutorialManager::ForceSkipTutorial();
        Client().DeveloperInput({.controlD = true});
        ASSERT_TRUE(RunUntil([] { return Shown(GMTools::kScene); }));
    }
    Platform::Preferences& Store() { return Client().Preferences(); }
    // Fields that the screen hides or scrolls away are filled as the code fills them.
    static void SetField(std::string_view name, std::string text) {
        // Looks only in the scene on top and follows each pointer unchecked, so the screen must be
        // shown already and the field must exist under exactly this name.
        SceneManager::Instance()
            .Top()
            ->GetNode()
            ->FindDeep(name)
            ->Get<Engine::TextField>()
            ->SetText(std::move(text));
    }
};

using PlayersBuild = FlowFixture;

// Tries three ways in: the shortcut, the direct call and the menu button. The fixture is the plain
// one, which does not set developerConfiguration.
TEST_F(PlayersBuild, NoShortcutGestureOrMenuButtonOpensTheDeveloperPanel) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    Sleep(1000);
    TutorialManager::ForceSkipTutorial();
    Client().DeveloperInput({.controlD = true});
    GMTools::Show();
    // Seven taps, one more than the six that are enough in a developer's build.
    for (int tap = 0; tap < 7; ++tap) OverlayMenu::Instance().OnClickOpenGMTool();
    Sleep(1000);
    EXPECT_EQ(GMTools::Instance(), nullptr);
    EXPECT_FALSE(Shown(GMTools::kScene));
}

// The menu's hidden developer button counts its taps and opens the panel on the sixth.
TEST_F(DeveloperPanels, TheMenusHiddenButtonOpensThePanelOnItsSixthTap) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    TutorialManager::ForceSkipTutorial();
    OverlayMenu& menu = OverlayMenu::Instance();
    for (int tap = 0; tap < 5; ++tap) menu.OnClickOpenGMTool();
    // Gives a panel opened too early the time to appear; a check straight after the fifth tap
    // could miss it.
    Sleep(1000);
    EXPECT_FALSE(Shown(GMTools::kScene)) << "five taps";
    menu.OnClickOpenGMTool();
    ASSERT_TRUE(RunUntil([] { return Shown(GMTools::kScene); }));
    EXPECT_EQ(menu.CountGMTool(), 6);
}

TEST_F(DeveloperPanels, TheShortcutOpensThePanelWhoseOfferButtonAddsTheOffer) {
    UseSave("veteran");
    OpenPanel();
    EXPECT_NE(Tree().find("Version: 2.20.0 (PRO)"), std::string::npos);
    EXPECT_FALSE(GMTools::CheckGesture({.controlD = true}, 1080, 0)) << "open already";
    // Empties the list of sent messages, so that the count below covers only what the button's tap
    // causes.
    TakeSent();
    Tap("btnAddTriggerOffer");
    ASSERT_TRUE(RunUntil([] {
        auto* panel = GMTools::Instance();
        return panel && panel->LastMessage().find("added") != std::string::npos;
    }));
    const auto& offers = ServerManager::Instance().SaveData->iapData->listTriggerOffer;
    ASSERT_TRUE(offers.has_value());
    EXPECT_FALSE(offers->empty());
    int sent = 0;
    // The comparison adds 1 for each matching address, so other messages sent meanwhile do not
    // disturb the count.
    for (const auto& message : TakeSent()) sent += message.url.ends_with("/trigger-offer");
    EXPECT_EQ(sent, 1);

    // A hero of star 16 is refused before anything is sent.
    SetField("levelInputField", "10");
    // Level 10 is within its range, so the star alone causes the refusal. The message is read
    // straight after the call, with no frame between.
    SetField("starInputField", "16");
    GMTools::Instance()->RequestAddHero();
    EXPECT_NE(GMTools::Instance()->LastMessage().find("star from 1 to 15"), std::string::npos);
    EXPECT_TRUE(TakeSent().empty());
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([] { return !Shown(GMTools::kScene); }));
}

TEST_F(DeveloperPanels, TheConsoleShowsTheLogAndRunsItsCommands) {
    UseSave("veteran");
    OpenPanel();
    Tap("btnConsole");
    ASSERT_NE(Tree().find("consoleInput"), std::string::npos) << "the console is shown";
    TakeSent();
    struct Case {
        const char* line;
        const char* answer;
        float scale;  // the debug time scale afterwards
    };
    // The rows build on each other: a refused value leaves the scale of the row before, so 2 stays
    // through "fast" and 50, and 0.5 stays to the end. Changing the order means changing the
    // expected scales.
    const Case cases[] = {
        {"timeScale 2", "Debug time scale: 2", 2},
        {"timeScale fast", "timeScale needs one number from 0 to 10", 2},
        {"timeScale 50", "timeScale needs one number from 0 to 10", 2},
        {"timeScale 0.5", "Debug time scale: 0.5", 0.5f},
        {"addItem", "The server offers no request for adding items", 0.5f},
        {"help", "addEquipment: Add equipment", 0.5f},
        {"jump high", "Unknown command: jump", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Type("consoleInput", c.line);
        Tap("btnRunCommand");
        RunFor(100);
        const std::string tree = Tree();
        EXPECT_NE(tree.find(std::string("> ") + c.line), std::string::npos) << tree;
        EXPECT_NE(tree.find(c.answer), std::string::npos) << tree;
        EXPECT_FLOAT_EQ(Utilities::GetTimeScaleDebug(), c.scale);
        // A run command clears the field, which is why the next row can type its line without
        // emptying it first.
        Expect("consoleInput", "");
    }
    EXPECT_TRUE(TakeSent().empty()) << "no command asks the server for anything";
    // The rows leave the scale at 0.5; it goes back to 1 so that nothing after them runs at half
    // speed.
    Utilities::SetTimeScaleDebug(1);
    Tap("btnCloseConsole");
    EXPECT_EQ(Tree().find("consoleInput"), std::string::npos);
}

TEST(DeveloperConsole, TheLogKeepsOnlyItsNewestLines) {
    DevConsoleLog log;
    for (int i = 1; i <= 20; ++i) log.Write({.message = "line " + std::to_string(i)});
    const std::string text = log.Text();
    // Of the 20 lines the last 14 stay, 7 to 20. The version still counts all 20 writes, so it
    // goes on changing when the log is full and its length no longer does.
    EXPECT_TRUE(text.starts_with("[info] line 7\n")) << text;
    EXPECT_TRUE(text.ends_with("[info] line 20")) << text;
    EXPECT_EQ(log.Version(), 20u);
}

// Walks through the login types in an order that matters: the refused one falls back to 3, type 0
// is stored but stays on the screen for want of a name, and type 4 with a name starts the client
// again.
TEST_F(DeveloperPanels, TheServerScreenStoresTheTestersChoicesAndStartsAgain) {
    OpenPanel();
    Tap("btnChooseServer");
    ASSERT_TRUE(RunUntil([] { return Shown(ChooseServerScene::kScene); }));
    // A first start writes the defaults before the fields are filled.
    EXPECT_EQ(Store().GetString(ChooseServerScene::kUrlServer), "https://drumvale.example");
    EXPECT_EQ(Store().GetInt(ChooseServerScene::kLoginType), 3);
    Expect("urlInputField", "https://drumvale.example");

    auto* screen = dynamic_cast<ChooseServerScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    screen->OnChangeLoginType(2);  // FB
    Expect("errorText", "Only support TEST, GUEST and GG now");
    EXPECT_EQ(Store().GetInt(ChooseServerScene::kLoginType), 3) << "GUEST instead";

    // Game Center without a user name stores everything and stays.
    screen->OnChangeLoginType(0);
    Type("versionInputField", "qa-7");
    // With login type 0 the user row is not shown, so the name is emptied directly and not by
    // typing.
    SetField("userNameInputField", "");
    Tap("confirmButton");
    Sleep(300);
    EXPECT_TRUE(Shown(ChooseServerScene::kScene));
    EXPECT_EQ(Store().GetString(ChooseServerScene::kVersionKey), "qa-7");
    EXPECT_EQ(Store().GetInt(ChooseServerScene::kLoginType), 0);

    screen->OnChangeLoginType(4);  // TEST shows the user row
    Type("userNameInputField", "tester02");
    Tap("confirmButton");
    // PastStart() was already true once when the panel was opened. Seeing s_init load first shows
    // that the later wait is met by a new start.
    EXPECT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_init"); }, 5000));
    EXPECT_EQ(Store().GetInt(ChooseServerScene::kIsFirstLoginDone), 1);
    EXPECT_EQ(Store().GetString(ChooseServerScene::kUserName), "tester02");
    EXPECT_TRUE(RunUntil([this] { return PastStart(); })) << "the client started over";
}

TEST_F(DeveloperPanels, TheDevicesTestAccountNeedsAllThreeKeys) {
    Start();
    // Both begin with a text so that the failed call can be seen to clear them, even though a
    // device id is already stored by then.
    std::string device = "x";
    std::string key = "y";
    Store().SetInt(AccountEditorService::ACCOUNT_USE, 1);
    Store().SetString(AccountEditorService::ACCOUNT_DEVICEID, "dev-1");
    EXPECT_FALSE(AccountEditorService::TryGetAccountLocal(Store(), device, key));
    EXPECT_EQ(device, "");
    EXPECT_EQ(key, "");
    Store().SetString(AccountEditorService::ACCOUNT_KEY, "k-9");
    EXPECT_TRUE(AccountEditorService::TryGetAccountLocal(Store(), device, key));
    EXPECT_EQ(device, "dev-1");
    EXPECT_EQ(key, "k-9");
    // The id and the key are still stored here; the use flag at 0 is enough to turn the account
    // off.
    Store().SetInt(AccountEditorService::ACCOUNT_USE, 0);
    EXPECT_FALSE(AccountEditorService::TryGetAccountLocal(Store(), device, key));
}

TEST_F(DeveloperPanels, ThePerformanceSceneSpawnsItsGroupsAndEffects) {
    OpenPanel();
    Tap("btnPerformance");
    ASSERT_TRUE(RunUntil([] { return Shown(PerformanceChecking::kScene); }));
    auto* scene = dynamic_cast<PerformanceChecking*>(SceneManager::Instance().Top());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->SpawnedCount(), 10);
    // Six taps go one past an amount of five, and the amount stops at 0 and does not go below.
    // Names on the buttons count from 1, while Amount and EffectCount count from 0.
    for (int i = 0; i < 6; ++i) Tap("btnSubtract1");
    EXPECT_EQ(scene->Amount(0), 0);
    Expect("characterAmountText1", "0");
    Tap("btnAdd2");
    Tap("spawnButton");
    // Spawning replaces the groups that stood before: the total falls from 10 to 6 and does not
    // grow to 16.
    EXPECT_EQ(scene->SpawnedCount(), 6);
    Tap("toggleEffect2");
    // One effect for each of the six spawned characters; the second tap on the same toggle takes
    // them all away again.
    EXPECT_EQ(scene->EffectCount(1), 6);
    Tap("toggleEffect2");
    EXPECT_EQ(scene->EffectCount(1), 0);
    Tap("btnResolutionDown");
    EXPECT_EQ(scene->Resolution(), glm::ivec2(540, 960));
}

}  // namespace
}  // namespace Testing
}  // namespace Velkar
