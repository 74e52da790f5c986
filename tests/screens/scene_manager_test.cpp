// The screen manager's rules with small code-built screens: sort bands, stacking, closing,
// full-screen views, main tabs, answers and the back key.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "platform/storage/keyring.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_transition.h"
#include "screens/manager/user_interface_lock.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Records the hooks it receives, in order.
class TestScreen : public ReturnController {
public:
    explicit TestScreen(std::string name) : name(std::move(name)) {}
    std::string SceneName() const override { return name; }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return answer; }
    void OnActive(std::shared_ptr<Data> data) override {
        ReturnController::OnActive(data);
        log.push_back("active");
        IsAsyncComplete = true;
    }
    void OnTopView() override {
        log.push_back("top");
        if (onTop) onTop();
    }
    void OnShown() override { log.push_back("shown"); }
    void OnHidden() override {
        ReturnController::OnHidden();
        log.push_back("hidden");
    }
    void OnTabViewActive(bool on) override { log.push_back(on ? "tab on" : "tab off"); }
    // A redraw as the screens do it: after a frame, or once an answer came, into its own nodes.
    Engine::Task<> RedrawNextFrame() {
        co_await Engine::NextFrame();
        Draw();
    }
    Engine::Task<> RedrawOn(Engine::Task<> answer) {
        co_await answer;
        Draw();
    }
    void OnKeyBack() override {
        log.push_back("back");
        ReturnController::OnKeyBack();
    }
    int awakes = 0;
    std::vector<std::string> log;
    std::function<void()> onTop;
    std::shared_ptr<ReturnedData> answer = std::make_shared<ReturnedData>();

protected:
    void OnAwake() override { ++awakes; }

private:
    void Draw() { log.push_back(GetNode()->Get<Engine::RectTransform>() ? "drawn" : "no nodes"); }
    std::string name;
};

// A request of `screen` that keeps its input off until `answered`; `refused` ends it in an error.
Engine::Task<> RequestWithInputOff(Controller* screen, const bool* answered, bool refused) {
    const CanvasEventsOff inputOff(screen);
    co_await Engine::WaitUntil([answered] { return *answered; });
    if (refused) throw std::runtime_error("refused");
}

// A request that gives input back once `answered`, then waits open to taps until `shown`, as a
// flow does that shows its reward.
Engine::Task<> RequestThenShowAnswer(Controller* screen, const bool* answered, const bool* shown) {
    CanvasEventsOff inputOff(screen);
    co_await Engine::WaitUntil([answered] { return *answered; });
    inputOff.Release();
    co_await Engine::WaitUntil([shown] { return *shown; });
}

class SceneManagerTest : public ScreenTest {
public:
    SceneManagerSettings Settings() override {
        return {.listMainTab = {"s_tab"}, .defaultMainTabIndex = 0};
    }
    // A screen with one full-screen canvas per given order.
    void AddScreen(const std::string& name, std::vector<int> orders = {0},
                   bool autoDestroy = false) {
        scenes.Register(name, [name, orders, autoDestroy] {
            auto root = Make<Engine::Node>(name);
            root->Add<Engine::RectTransform>();
            for (std::size_t i = 0; i < orders.size(); ++i) {
                auto canvas = i == 0 ? root : root->CreateChild("canvas" + std::to_string(i));
                if (i > 0) canvas->Add<Engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
                auto c = canvas->Add<Engine::Canvas>();
                c->SetSortOrder(orders[i]);
                c->SetOverrideSorting(i > 0);
            }
            auto options = root->Add<ScreenOptions>();
            options->autoDestroy = autoDestroy;
            root->Add<TestScreen>(name);
            return root;
        });
    }
    TestScreen& Screen(std::string_view name) {
        auto* screen = dynamic_cast<TestScreen*>(manager->Find(name));
        if (!screen) throw std::runtime_error("no screen " + std::string(name));
        return *screen;
    }
    template <class T>
    void Open(const Engine::Task<T>& task) {
        Finish(task);
        ASSERT_FALSE(task.Failed());
    }
    std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        for (const auto& c : manager->Stack()) names.push_back(c->SceneName());
        return names;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* name : {"s_tab", "s_a", "s_b", "s_c", "s_full1", "s_full2", "s_tip"})
            AddScreen(name);
        Open(manager->AsyncTabView("s_tab"));
    }
};

TEST_F(SceneManagerTest, SortBandsFollowTheKindAndTheStackDepth) {
    Open(manager->Popup("s_a"));
    EXPECT_EQ(Screen("s_a").HighestSortingOrder(), 2000);
    Open(manager->Popup("s_b"));
    EXPECT_EQ(Screen("s_b").HighestSortingOrder(), 2010);
    Open(manager->ToolTip("s_tip"));
    EXPECT_EQ(Screen("s_tip").HighestSortingOrder(), 4020);
    EXPECT_EQ(manager->ToolTipStack().size(), 1u);
    EXPECT_EQ(manager->GetTopOrder(), 2010);
    manager->CloseAllCurrentScene();
    Frame();
    Open(manager->AsyncView("s_c"));
    EXPECT_EQ(Screen("s_c").HighestSortingOrder(), 1);
    Open(manager->AsyncView("s_full1"));
    EXPECT_EQ(Screen("s_full1").HighestSortingOrder(), 2);
}

TEST_F(SceneManagerTest, CanvasesAreNumberedUpFromTheBandInOrderThenListOrder) {
    AddScreen("s_three", {5, 1, 1});
    Open(manager->Popup("s_three"));
    const auto& canvases = Screen("s_three").Canvases();
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_EQ(canvases[0]->GetNode()->Name(), "canvas1");
    EXPECT_EQ(canvases[1]->GetNode()->Name(), "canvas2");
    EXPECT_EQ(canvases[2]->GetNode()->Name(), "s_three");
    EXPECT_EQ(canvases[0]->SortOrder(), 2000);
    EXPECT_EQ(canvases[1]->SortOrder(), 2001);
    EXPECT_EQ(canvases[2]->SortOrder(), 2002);
}

TEST_F(SceneManagerTest, ClosingByNameKeepsTheScreensAboveInOrder) {
    for (const char* name : {"s_a", "s_b", "s_c"}) Open(manager->Popup(name));
    manager->Close("s_nothere");
    Frame();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"s_a", "s_b", "s_c"}));
    EXPECT_FALSE(manager->Transition().Active());

    manager->Close("s_b");
    Frame();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"s_a", "s_c"}));
    EXPECT_FALSE(Screen("s_b").GetNode()->ActiveSelf());
    EXPECT_EQ(Screen("s_b").answer->Result, ReturnedData::NO);

    Screen("s_tab").log.clear();
    manager->CloseAllCurrentScene();
    Frame();
    EXPECT_EQ(manager->CountStack(), 0);
    EXPECT_EQ(Screen("s_tab").log, (std::vector<std::string>{"top"}));
    EXPECT_EQ(manager->CurrentSceneView(), "s_tab");
}

TEST_F(SceneManagerTest, ClosingAllLeavesOpenWhatAClosedScreenOpensInTurn) {
    // Home coming back on top sends the player straight into a view again, as a tutorial does.
    constexpr int kMostReopens = 50;
    int reopens = 0;
    Screen("s_tab").onTop = [&] {
        if (reopens++ < kMostReopens) (void)manager->AsyncView("s_full1", true);
    };
    Open(manager->AsyncView("s_full1", true));
    Open(manager->Popup("s_a"));
    manager->CloseAllCurrentScene();
    Frame();
    EXPECT_EQ(reopens, 1) << "each close would bring the view back, and the close-all go on";
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"s_full1"}));
    EXPECT_TRUE(Screen("s_full1").GetNode()->ActiveSelf());
    EXPECT_FALSE(Screen("s_a").GetNode()->ActiveSelf());
}

TEST_F(SceneManagerTest, FullScreenViewsCoverDownToThePreviousFullScreenView) {
    Open(manager->AsyncView("s_full1", true));
    EXPECT_FALSE(Screen("s_tab").GetNode()->ActiveSelf()) << "the only screen hides the tab";
    Open(manager->Popup("s_a"));
    Open(manager->AsyncView("s_b"));
    Open(manager->AsyncView("s_full2", true));
    EXPECT_FALSE(Screen("s_a").GetNode()->ActiveSelf());
    EXPECT_FALSE(Screen("s_b").GetNode()->ActiveSelf());
    EXPECT_FALSE(Screen("s_full1").GetNode()->ActiveSelf());

    for (const char* name : {"s_full1", "s_a", "s_b"}) Screen(name).log.clear();
    manager->Close();
    Frame();
    for (const char* name : {"s_full1", "s_a", "s_b"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Screen(name).GetNode()->ActiveSelf());
        EXPECT_EQ(Screen(name).log, (std::vector<std::string>{"top"}));
    }
    EXPECT_EQ(manager->CurrentSceneView(), "s_full2") << "the current view stays the closed one";
}

// A popup that opened a full-screen view is in front again once the view closed, though the
// current view still names the closed one: closing the popup then brings the screen beneath to
// the front, which redraws what the popup changed meanwhile.
TEST_F(SceneManagerTest, APopupClosedAfterAFullScreenViewOverItBringsTheScreenBeneathToTheFront) {
    Open(manager->AsyncView("s_full1", true));
    Open(manager->Popup("s_a"));
    Open(manager->AsyncView("s_full2", true));
    manager->Close();
    Frame();
    Screen("s_full1").log.clear();
    Screen("s_tab").log.clear();
    manager->Close();
    Frame();
    EXPECT_EQ(Screen("s_full1").log, (std::vector<std::string>{"top"}));
    EXPECT_EQ(manager->CurrentSceneView(), "s_full1");
    EXPECT_EQ(manager->CurrentSceneController(), &Screen("s_full1"));
    EXPECT_TRUE(Screen("s_tab").log.empty()) << "the full-screen view still covers the tab";
}

TEST_F(SceneManagerTest, ReopeningRunsOnActiveAgainButNotOnAwakeAndKeepsOneSetOfShields) {
    Open(manager->Popup("s_a"));
    manager->Close();
    Frame();
    Open(manager->Popup("s_a"));
    EXPECT_EQ(Screen("s_a").awakes, 1);
    EXPECT_EQ(std::count(Screen("s_a").log.begin(), Screen("s_a").log.end(), "active"), 2);
    EXPECT_EQ(Screen("s_a").Shields().size(), 1u);
}

TEST_F(SceneManagerTest, ASecondOpenWhileLoadingWaitsForTheSameScreen) {
    const auto first = manager->Popup("s_a");
    const auto second = manager->Popup("s_a");
    Finish(first);
    Finish(second);
    EXPECT_FALSE(first.Failed());
    EXPECT_FALSE(second.Failed());
    EXPECT_EQ(Screen("s_a").awakes, 1);
    EXPECT_EQ(manager->CountStack(), 1);
}

TEST_F(SceneManagerTest, OpeningsWhileTheScreensCloseForARestartEndCancelledAndQuietly) {
    Open(manager->Popup("s_a"));
    manager->Close();
    Frame();
    const Engine::CaptureLog log;
    // One open still loading its scene as the teardown starts, one asked for during it of a
    // screen loaded before, and one of a screen never loaded.
    const auto loading = manager->Popup("s_b");
    const auto reset = manager->ResetAll();
    Frame();
    const auto loaded = manager->Popup("s_a");
    const auto fresh = manager->PopupWithReturnedData("s_c");
    Finish(reset);
    Frame(3);
    for (const auto* open : {&loading, &loaded}) {
        ASSERT_TRUE(open->IsDone());
        EXPECT_TRUE(open->IsCanceled());
    }
    ASSERT_TRUE(fresh.IsDone());
    EXPECT_TRUE(fresh.IsCanceled());
    EXPECT_FALSE(log.Contains("could not open", Engine::LogLevel::Warning));
    EXPECT_FALSE(log.Contains("failed to start", Engine::LogLevel::Warning));
    for (const char* name : {"s_tab", "s_a", "s_b", "s_c"})
        EXPECT_FALSE(scenes.IsLoaded(name)) << name << " is left loaded";
}

// The menu bars begin to load as a session starts; a restart at that moment closes the screens
// and drops the manager before the load comes round, which then ends quietly.
TEST_F(SceneManagerTest, TheMenuBarsLoadingAsTheManagerGoesEndQuietly) {
    AddScreen("s_overlay_menu");
    const Engine::CaptureLog log;
    manager->InitOverlayMainMenu();
    const auto reset = manager->ResetAll();
    Finish(reset);
    manager->GetNode()->Destroy();
    manager.reset();
    Frame(3);
    EXPECT_FALSE(log.Contains("could not open", Engine::LogLevel::Warning));
    EXPECT_FALSE(scenes.IsLoaded("s_overlay_menu"));
}

TEST_F(SceneManagerTest, AScreenTornDownUnderItsWaitingFlowsNeitherDrawsNorComesBack) {
    // A view with a popup over it, as the bag under its use-an-item popup.
    Open(manager->AsyncView("s_a", false));
    Open(manager->Popup("s_b"));
    const auto below = Screen("s_a").Self<TestScreen>();
    // Closing the popup brings the view back, which redraws a frame later.
    std::vector<Engine::Task<>> redraws;
    below->onTop = [&] { redraws.push_back(below->RedrawNextFrame()); };
    Engine::TaskSource<> answer;
    const auto waiting = below->RedrawOn(answer.GetTask());
    below->log.clear();
    const auto reset = manager->ResetAll();
    ASSERT_TRUE(loop.RunUntil([&] { return below->IsDestroyed(); }, 1000));
    ASSERT_FALSE(Screen("s_b").IsDestroyed()) << "the popup goes a frame after the view";
    // The popup is confirmed as the restart runs, and the view's request is answered.
    manager->Close();
    answer.SetResult();
    // And a flow the view begins once it is gone.
    redraws.push_back(below->RedrawNextFrame());
    Finish(reset);
    Frame(2);
    EXPECT_TRUE(waiting.IsCanceled());
    for (const auto& redraw : redraws) EXPECT_TRUE(redraw.IsCanceled());
    EXPECT_EQ(below->log, std::vector<std::string>{});
    EXPECT_EQ(manager->CountStack(), 0);
}

TEST_F(SceneManagerTest, OnceTheTeardownBeganScreensOnlyGo) {
    // The session's managers go right after; a screen brought back would ask them.
    Open(manager->AsyncView("s_a", false));
    Open(manager->Popup("s_b"));
    Screen("s_a").log.clear();
    Screen("s_tab").log.clear();
    manager->BeginTeardown();
    manager->Close();
    Frame();
    EXPECT_FALSE(Screen("s_b").GetNode()->ActiveSelf()) << "the popup goes";
    manager->Close();
    manager->Close();
    Frame();
    EXPECT_FALSE(Screen("s_a").GetNode()->ActiveSelf());
    EXPECT_EQ(Screen("s_a").log, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(Screen("s_tab").log, std::vector<std::string>{}) << "the main tab stays behind";
    const auto tab = manager->AsyncTabView("s_c");
    Frame();
    ASSERT_TRUE(tab.IsDone());
    EXPECT_TRUE(tab.IsCanceled());
}

TEST_F(SceneManagerTest, AnAutoDestroyPopupClosedUnansweredAnswersNoAndUnloads) {
    AddScreen("s_once", {0}, true);
    const auto answer = manager->PopupWithReturnedData("s_once");
    Frame(3);
    EXPECT_TRUE(Back());
    Finish(answer);
    ASSERT_FALSE(answer.Failed());
    EXPECT_EQ(answer.Result()->Result, ReturnedData::NO);
    Frame(2);
    EXPECT_EQ(manager->Find("s_once"), nullptr) << "unloaded";
    EXPECT_TRUE(manager->IsRegistered("s_once")) << "and can open again";
    EXPECT_FALSE(scenes.IsLoaded("s_once"));
}

TEST_F(SceneManagerTest, TheBackKeyGoesToTheFrontScreenUnlessBlocked) {
    Screen("s_tab").log.clear();
    EXPECT_TRUE(Back());
    EXPECT_EQ(Screen("s_tab").log.front(), "back") << "an empty stack hands it to the main tab";

    Open(manager->Popup("s_a"));
    const std::string one = Screen("s_a").LockUserInterface();
    const std::string two = Screen("s_a").LockUserInterface();
    EXPECT_NE(one, two);
    EXPECT_FALSE(Back());
    Screen("s_a").UnLockUserInterface(one);
    EXPECT_FALSE(Back());
    Screen("s_a").UnLockUserInterface(two);
    EXPECT_TRUE(Back());
    Frame();
    EXPECT_EQ(manager->CountStack(), 0);
}

TEST_F(SceneManagerTest, ClosingAPopupOverAViewPutsOnlyTheViewOnTop) {
    Open(manager->AsyncView("s_a", false));
    Open(manager->Popup("s_b"));
    Screen("s_tab").log.clear();
    Screen("s_a").log.clear();
    manager->Close();
    Frame();
    EXPECT_EQ(Screen("s_a").log, (std::vector<std::string>{"top"}));
    EXPECT_TRUE(Screen("s_tab").log.empty()) << "the main tab lies under the view";
    manager->Close();
    Frame();
    EXPECT_EQ(Screen("s_tab").log, (std::vector<std::string>{"top"}));
}

TEST_F(SceneManagerTest, TheBackKeyIsIgnoredWhileARequestBlocksTouches) {
    Platform::MemoryKeyring keyring;
    const auto service = ServerManager::Create({.keyring = &keyring});
    Open(manager->Popup("s_a"));
    service->SetBlockTouch(true);
    EXPECT_FALSE(Back()) << "a request in flight keeps its popup";
    Frame();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"s_a"}));
    service->SetBlockTouch(false);
    EXPECT_TRUE(Back());
    Frame();
    EXPECT_EQ(manager->CountStack(), 0);
    service->Destroy();
}

TEST_F(SceneManagerTest, ASceneLoadedWithoutAnOpenRequestStaysOffTheStack) {
    // The scene behind the home, loaded as the game loads it: no open request, a high canvas.
    AddScreen("s_behind", {400});
    const int order = manager->GetTopOrder();
    Open(scenes.LoadAsync("s_behind", Engine::LoadMode::Additive));
    Frame();
    ASSERT_NE(manager->Find("s_behind"), nullptr);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(manager->GetTopOrder(), order) << "tips go above what the player sees";
    Screen("s_tab").log.clear();
    EXPECT_TRUE(Back());
    EXPECT_EQ(Screen("s_tab").log.front(), "back") << "the first back key reaches the home";
    EXPECT_TRUE(Screen("s_behind").GetNode()->ActiveSelf());
    // A popup above it is the front screen as usual, and closing it leaves the scene alone.
    Open(manager->Popup("s_a"));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"s_a"});
    EXPECT_TRUE(Back());
    Frame();
    EXPECT_TRUE(StackNames().empty());
    EXPECT_TRUE(Screen("s_behind").GetNode()->ActiveSelf());
}

TEST_F(SceneManagerTest, ALockReleasedEarlyLeavesALaterLockInPlace) {
    Open(manager->Popup("s_a"));
    TestScreen& screen = Screen("s_a");
    int held = 0;
    {
        UserInterfaceLock first(screen, &held);
        EXPECT_FALSE(Back());
        first.Release();
        EXPECT_EQ(held, 0);
        EXPECT_TRUE(screen.ActivingEvent());
        // A second flow locks the screen while the first one still shows its answer.
        const UserInterfaceLock second(screen, &held);
        first.Release();
        EXPECT_FALSE(Back());
        EXPECT_FALSE(screen.ActivingEvent()) << "released twice, the first lock opened the screen";
    }
    EXPECT_EQ(held, 0);
    EXPECT_TRUE(screen.ActivingEvent());
    EXPECT_TRUE(Back());
}

TEST_F(SceneManagerTest, SwitchingToTheCurrentTabHidesAndShowsItAgain) {
    Screen("s_tab").log.clear();
    Open(manager->AsyncTabView("s_tab"));
    EXPECT_EQ(Screen("s_tab").log,
              (std::vector<std::string>{"tab off", "hidden", "active", "shown", "tab on"}));
}

// Only the listed main tabs are kept off the stack: a screen once shown through the tab switch
// is still stacked when it is opened as a view, and the back key then closes it.
TEST_F(SceneManagerTest, OnlyTheListedMainTabsStayOffTheStack) {
    Open(manager->AsyncTabView("s_c"));
    EXPECT_EQ(manager->CurrentTabView(), "s_c");
    Open(manager->AsyncTabView("s_tab"));
    Open(manager->AsyncView("s_c"));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"s_c"});
    EXPECT_TRUE(Back());
    Frame();
    EXPECT_TRUE(StackNames().empty());
    Open(manager->Popup("s_tab"));
    EXPECT_TRUE(StackNames().empty()) << "a listed tab never enters the stack";
}

TEST_F(SceneManagerTest, InputIsOffWhileARequestRunsAndBackOnEveryWayOut) {
    Open(manager->Popup("s_a"));
    TestScreen& screen = Screen("s_a");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "answered");
        bool answered = false;
        const auto request = RequestWithInputOff(&screen, &answered, refused);
        Frame();
        EXPECT_FALSE(screen.ActivingEvent());
        answered = true;
        Finish(request);
        EXPECT_EQ(request.Failed(), refused);
        EXPECT_TRUE(screen.ActivingEvent());
    }

    // An answer after the screen went touches it no more, and no screen is no screen.
    bool answered = false;
    const auto late = RequestWithInputOff(&screen, &answered, false);
    const auto none = RequestWithInputOff(nullptr, &answered, false);
    Frame();
    screen.Destroy();
    answered = true;
    Finish(late);
    Finish(none);
    EXPECT_FALSE(late.Failed());
    EXPECT_FALSE(none.Failed());
    EXPECT_FALSE(screen.ActivingEvent());
}

TEST_F(SceneManagerTest, ATabThatCannotLoadLeavesTheShownTabInPlace) {
    scenes.Register("s_broken", []() -> std::shared_ptr<Engine::Node> {
        throw std::runtime_error("broken layout");
    });
    Screen("s_tab").log.clear();
    const auto task = manager->AsyncTabView("s_broken");
    Finish(task);
    EXPECT_TRUE(task.Failed());
    EXPECT_TRUE(Screen("s_tab").GetNode()->ActiveSelf());
    EXPECT_EQ(Screen("s_tab").log, (std::vector<std::string>{"tab off", "hidden", "tab on"}));
    EXPECT_EQ(manager->CurrentTabView(), "s_tab");
}

TEST_F(SceneManagerTest, InputGivenBackEarlyIsNotGivenBackAgainOverALaterRequest) {
    Open(manager->Popup("s_a"));
    TestScreen& screen = Screen("s_a");
    bool answered = false;
    bool shown = false;
    const auto flow = RequestThenShowAnswer(&screen, &answered, &shown);
    Frame();
    EXPECT_FALSE(screen.ActivingEvent());
    answered = true;
    Frame();
    EXPECT_TRUE(screen.ActivingEvent());

    // A second request takes input while the first flow still shows its answer: the first
    // flow's end must leave it off.
    bool secondAnswered = false;
    const auto second = RequestWithInputOff(&screen, &secondAnswered, false);
    shown = true;
    Finish(flow);
    EXPECT_FALSE(screen.ActivingEvent());
    secondAnswered = true;
    Finish(second);
    EXPECT_TRUE(screen.ActivingEvent());
}

}  // namespace
}  // namespace Velkar::Testing
