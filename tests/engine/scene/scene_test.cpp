/*
 * Checks how a scene loader drives component hooks, routines and scene changes. Recorder
 * components write the hooks they receive into one shared trace, and the tests compare it with the
 * expected order after each action or loop step. Because the trace is emptied on every reading, a
 * comparison covers only what happened since the one before. Teardown unloads all scenes, steps
 * the loop and then demands that no component runs and no object is left over.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"

namespace Velkar::Engine {
namespace {

using Trace = std::vector<std::string>;

// Writes every hook it receives, as "<label>.<hook>".
class Recorder : public Component {
public:
    // The trace is borrowed, not owned, so it must outlive every hook call, the destroy hook
    // included.
    Recorder(Trace* trace, std::string label) : trace(trace), label(std::move(label)) {}
    VELKAR_CLONE(Recorder)

    Task<> Blink() {
        // Endless, so only cancellation ends it. The wait comes before the count, so a flow
        // cancelled during its first wait leaves blinks unchanged.
        for (;;) {
            co_await NextFrame();
            ++blinks;
        }
    }
    // A close flow that hides its own screen and ends before it waits for anything.
    Task<> HideAndEnd() {
        GetNode()->SetActive(false);
        ++blinks;
        co_return;
    }
    // Raised by both flows; the tests read it to see whether a flow went on after it should have
    // stopped.
    int blinks = 0;
    bool failOnUpdate = false;

protected:
    void OnAwake() override { Add("awake"); }
    void OnStart() override { Add("start"); }
    void OnEnable() override { Add("enable"); }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }
    void Update() override {
        Add("update");
        // Thrown after the trace entry is written, so a failing update still shows up in the
        // trace.
        if (failOnUpdate) throw std::runtime_error("bad row");
    }
    void LateUpdate() override { Add("late"); }
    void OnPause(bool paused) override { Add(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Add(focused ? "focus" : "blur"); }
    void OnQuit() override { Add("quit"); }

private:
    void Add(const char* hook) { trace->push_back(label + "." + hook); }
    Trace* trace;
    std::string label;
};

class SceneTest : public ::testing::Test {
protected:
    // The count covers live objects outside this fixture too, so teardown compares with this start
    // value and not with zero.
    void SetUp() override { objectsBefore = Object::LiveCount(); }
    void TearDown() override {
        // Passing true clears the persistent scene as well, without which a node kept by
        // DontDestroyOnLoad would still be running at the checks below.
        scenes.UnloadAll(true);
        // Cancelled flows unwind in this step and let go of what they hold, so it has to come
        // before the counts.
        loop.Step();
        EXPECT_EQ(scenes.RunningComponentCount(), 0u);
        EXPECT_EQ(Object::LiveCount(), objectsBefore);
    }
    // root (R) with a child (C), built detached as a layout would be.
    std::shared_ptr<Node> BuildPair() {
        auto root = Make<Node>("root");
        root->Add<Recorder>(&trace, "R");
        root->CreateChild("child")->Add<Recorder>(&trace, "C");
        return root;
    }
    // Hands out the entries so far and leaves the trace empty for the next comparison.
    Trace Take() { return std::exchange(trace, {}); }

    std::int64_t objectsBefore = 0;
    Loop loop;
    // Declared after the loop it is built with: members are destroyed in reverse order, so the
    // loop outlives the loader.
    SceneLoader scenes{loop};
    Trace trace;
};

TEST_F(SceneTest, LifecycleRunsInOrderOnceAttachedToAScene) {
    auto root = BuildPair();
    EXPECT_TRUE(trace.empty());  // nothing runs outside a loaded scene
    auto scene = scenes.CreateScene("test");
    scene->Root()->AddChild(root);
    // Two passes in opposite directions: children awake before their parents, then parents are
    // enabled before their children. By the time R is enabled, the whole pair is awake.
    EXPECT_EQ(Take(), (Trace{"C.awake", "R.awake", "R.enable", "C.enable"}));
    loop.Step();
    // Start waits for the first frame instead of running on attachment, and each phase goes
    // through all components before the next one begins.
    EXPECT_EQ(Take(), (Trace{"R.start", "C.start", "R.update", "C.update", "R.late", "C.late"}));

    auto child = root->Find("child");
    child->SetActive(false);
    loop.Step();
    child->SetActive(true);
    // While the child is off only R is updated. Coming back gives C an enable but no second awake
    // or start.
    EXPECT_EQ(Take(), (Trace{"C.disable", "R.update", "R.late", "C.enable"}));

    auto recorder = child->Get<Recorder>();
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    // Both hooks run inside SetEnabled, with no step in between.
    EXPECT_EQ(Take(), (Trace{"C.disable", "C.enable"}));

    loop.SetPaused(true);
    loop.SetFocused(false);
    loop.Quit();
    EXPECT_EQ(Take(), (Trace{"R.pause", "C.pause", "R.blur", "C.blur", "R.quit", "C.quit"}));

    root->Destroy();
    // Everything is disabled before anything is destroyed, so no destroy hook runs while another
    // component of the subtree is still enabled.
    EXPECT_EQ(Take(), (Trace{"R.disable", "C.disable", "R.destroy", "C.destroy"}));
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(SceneTest, InactiveNodesAndDisabledComponentsWaitTheirTurn) {
    auto scene = scenes.CreateScene("test");
    auto sleeper = Make<Node>("sleeper");
    sleeper->SetActive(false);
    sleeper->Add<Recorder>(&trace, "S");
    auto off = Make<Node>("off");
    off->Add<Recorder>(&trace, "O")->SetEnabled(false);
    scene->Root()->AddChild(sleeper);
    scene->Root()->AddChild(off);
    EXPECT_EQ(Take(), (Trace{"O.awake"}));  // awake even though disabled, never enabled
    loop.Step();
    // A step does not start the disabled component: start and update wait until it is enabled.
    EXPECT_TRUE(Take().empty());
    sleeper->SetActive(true);
    loop.Step();
    // The awake put off while the node was inactive runs on its first activation, followed by
    // enable; start and update come with the step.
    EXPECT_EQ(Take(), (Trace{"S.awake", "S.enable", "S.start", "S.update", "S.late"}));
    // A component added to a running node wakes at once and starts before its first update.
    off->Add<Recorder>(&trace, "N");
    EXPECT_EQ(Take(), (Trace{"N.awake", "N.enable"}));
    // Never awoken: no OnDestroy.
    auto never = Make<Node>("never");
    never->Add<Recorder>(&trace, "X");
    never->Destroy();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, RoutinesStopWhenTheNodeHidesOrTheComponentIsDestroyed) {
    auto scene = scenes.CreateScene("test");
    auto node = scene->Root()->CreateChild("blinker");
    auto blinker = node->Add<Recorder>(&trace, "B");
    // StartRoutine ties the flow to the component, so hiding the node cancels it without any call
    // on the routine.
    auto routine = blinker->StartRoutine(blinker->Blink());
    loop.Step();
    loop.Step();
    EXPECT_EQ(blinker->blinks, 2);
    node->SetActive(false);
    loop.Step();
    EXPECT_TRUE(routine.IsCanceled());
    EXPECT_EQ(blinker->blinks, 2);

    CaptureLog log;
    auto refused = blinker->StartRoutine(blinker->Blink());  // hidden: cancelled at once
    loop.Step();
    EXPECT_TRUE(refused.IsCanceled());
    EXPECT_TRUE(log.Contains("while it does not run", LogLevel::Warning));

    node->SetActive(true);
    // The refusal above logged the very warning that must be absent below, so the log has to be
    // emptied first.
    log.Clear();
    // The flow runs to its end while the argument is being evaluated, so StartRoutine receives a
    // finished task from a node that is already hidden. It must leave such a task alone and not
    // treat it as refused; blinks goes from 2 to 3.
    auto ended = blinker->StartRoutine(blinker->HideAndEnd());
    EXPECT_TRUE(ended.IsDone());
    EXPECT_FALSE(ended.IsCanceled()) << "it ran to its end before it was handed over";
    EXPECT_EQ(blinker->blinks, 3);
    EXPECT_FALSE(log.Contains("while it does not run"));

    // HideAndEnd switched the node off, and a routine started now would be refused.
    node->SetActive(true);
    auto again = blinker->StartRoutine(blinker->Blink());
    loop.Step();
    blinker->Destroy();
    loop.Step();
    EXPECT_TRUE(again.IsCanceled());
    EXPECT_EQ(node->Get<Recorder>(), nullptr);
}

TEST_F(SceneTest, AFlowOfADestroyedComponentStopsAtItsNextWait) {
    // Begun by a hook or a callback that still reached the component after its scene went (the
    // bag redrawn when the popup above it closes during a restart): its nodes are gone, so the
    // flow must not come back to them.
    auto scene = scenes.CreateScene("test");
    auto blinker = scene->Root()->CreateChild("blinker")->Add<Recorder>(&trace, "B");
    scenes.Unload(scene);
    ASSERT_TRUE(blinker->IsDestroyed());
    // Called directly, not through StartRoutine, so what stops it is the wait inside the flow.
    const auto late = blinker->Blink();
    loop.Step();
    loop.Step();
    ASSERT_TRUE(late.IsDone());
    EXPECT_TRUE(late.IsCanceled());
    // The count sits behind the first wait, which never completes normally.
    EXPECT_EQ(blinker->blinks, 0);
}

TEST_F(SceneTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    CaptureLog log;
    auto scene = scenes.CreateScene("test");
    scene->Root()->AddChild(BuildPair());
    scene->Root()->Find("root")->Get<Recorder>()->failOnUpdate = true;
    // Throws away the awake and enable entries from attaching, so the next comparison holds one
    // frame only.
    Take();
    loop.Step();
    // The throw in R.update keeps neither C.update nor R's own late update from running.
    EXPECT_EQ(Take(), (Trace{"R.start", "C.start", "R.update", "C.update", "R.late", "C.late"}));
    EXPECT_TRUE(log.Contains("Recorder.Update failed: bad row", LogLevel::Error));
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentNodes) {
    scenes.Register("s_home", [this] { return BuildPair(); });
    scenes.Register("s_shop", [] { return Make<Node>("shop"); });
    // A name can be registered once; a second builder is refused and does not replace the first.
    EXPECT_THROW(scenes.Register("s_home", [] { return Make<Node>("x"); }), std::logic_error);

    auto service = Make<Node>("ServerManager");
    service->Add<Recorder>(&trace, "S");
    scenes.DontDestroyOnLoad(service);
    EXPECT_EQ(service->GetScene(), &scenes.PersistentScene());

    auto home = scenes.Load("s_home");
    EXPECT_TRUE(scenes.IsLoaded("s_home"));
    auto overlay = scenes.Load("s_shop", LoadMode::Additive);
    // The persistent scene counts as one, next to s_home and s_shop.
    EXPECT_EQ(scenes.Scenes().size(), 3u);
    Take();
    scenes.Load("s_shop");  // single: home and the first shop go, the service stays
    // The shop nodes carry no recorder, and S is absent because the service was not touched.
    EXPECT_EQ(Take(), (Trace{"R.disable", "C.disable", "R.destroy", "C.destroy"}));
    // The test's own pointer keeps the scene object alive, so its state can still be asked after
    // the unload.
    EXPECT_FALSE(home->IsLoaded());
    EXPECT_FALSE(overlay->IsLoaded());
    EXPECT_EQ(scenes.Scenes().size(), 2u);
    EXPECT_EQ(scenes.FindDeep("ServerManager"), service);
    EXPECT_TRUE(service->IsRunning());
    EXPECT_TRUE(scenes.Unload("s_shop"));
    EXPECT_FALSE(scenes.Unload("s_shop"));
}

TEST_F(SceneTest, AsyncLoadFinishesAfterAwakeAndFailuresAreClear) {
    scenes.Register("s_home", [this] { return BuildPair(); });
    // The return type must be spelled out: a body that only throws would deduce void, which does
    // not fit a builder that returns a node.
    scenes.Register("s_broken", []() -> std::shared_ptr<Node> {
        throw std::runtime_error("layouts/home/broken.xml:3: unknown tag <Lable>");
    });
    auto current = scenes.Load("s_home");
    Take();

    auto loading = scenes.LoadAsync("s_home", LoadMode::Additive);
    EXPECT_FALSE(loading.IsDone());
    loop.Step();
    ASSERT_TRUE(loading.IsDone());
    EXPECT_EQ(loading.Result()->Name(), "s_home");
    // Loaded in the task phase: the new scene starts updating in the next frame.
    EXPECT_EQ(Take(), (Trace{"R.start", "C.start", "R.update", "C.update", "C.awake", "R.awake",
                             "R.enable", "C.enable", "R.late", "C.late"}));
    loop.Step();
    // Both scenes use the same labels. The start pair belongs to the new scene, since the old one
    // started a frame earlier; update and late then run for two pairs.
    EXPECT_EQ(Take(), (Trace{"R.start", "C.start", "R.update", "C.update", "R.update", "C.update",
                             "R.late", "C.late", "R.late", "C.late"}));

    struct Case {
        const char* scene;
        const char* message;
    };
    for (const Case& c : {Case{"s_missing", "scene \"s_missing\" is not registered"},
                          Case{"s_broken",
                               "scene \"s_broken\" failed to load: "
                               "layouts/home/broken.xml:3: unknown tag <Lable>"}}) {
        SCOPED_TRACE(c.scene);
        // Neither failure is thrown from this call; both are stored in the task and surface at
        // Result.
        auto failed = scenes.LoadAsync(c.scene);
        loop.Step();
        ASSERT_TRUE(failed.Failed());
        try {
            (void)failed.Result();
        } catch (const SceneError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_TRUE(current->IsLoaded());  // what was loaded stays
    }
}

TEST_F(SceneTest, UnloadingASceneCancelsItsFlows) {
    scenes.Register("s_popup", [this] { return BuildPair(); });
    auto popup = scenes.Load("s_popup");
    auto recorder = popup->Root()->Get<Recorder>();
    // Started without StartRoutine and still cancelled, because the flow belongs to the component
    // it was called on.
    auto flow = recorder->Blink();
    loop.Step();
    scenes.Unload(popup);
    // Drops the test's own reference, so that it is not what keeps the component alive while the
    // flow is cancelled.
    recorder.reset();
    loop.Step();
    EXPECT_TRUE(flow.IsCanceled());
}

TEST_F(SceneTest, AComponentHeldAfterItsSceneWentKeepsAValidInertNode) {
    scenes.Register("s_popup", [this] { return BuildPair(); });
    auto popup = scenes.Load("s_popup");
    // A manager elsewhere holds the child's component, as a view list holds its views.
    std::shared_ptr<Recorder> held = popup->Root()->Find("child")->Get<Recorder>();
    scenes.Unload(popup);
    popup.reset();
    loop.Step();
    ASSERT_TRUE(held->IsDestroyed());
    // Holding the component is enough to keep its node reachable, even with the scene and the
    // parent gone.
    ASSERT_NE(held->GetNode(), nullptr);
    EXPECT_TRUE(held->GetNode()->IsDestroyed());
    EXPECT_EQ(held->GetNode()->Name(), "child");
    held.reset();
}

}  // namespace
}  // namespace Velkar::Engine
