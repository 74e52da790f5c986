// The restart teardown: what is unsent sent, the screens held, bus and managers, then the bound
// parts in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/registry/ingame_registry.h"
#include "core/restart/restart_teardown.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"

namespace Velkar {
namespace {

// Runs Utilities::OnRestartGame against fake parts that each add a word to one shared list, so a
// test compares the whole order of the teardown with a literal list. The fixture registers a
// manager and an event listener beforehand, because the teardown must dispose the one and silence
// the other. The coroutine parts wait a frame before they record, so with parts bound a test has
// to run the loop until the task is done.
std::vector<std::string> steps;

struct Session : SingletonIngameHandler<Session> {
    void OnDispose() override { steps.push_back("managers"); }
};

struct Listener : IRegister {
    void OnEvent(const EventBase&) override { steps.push_back("heard"); }
};

// Coroutine steps record after NextFrame, so a teardown that started one without awaiting it would
// put later words ahead of it.
struct Parts : IRestartTeardown {
    Engine::Task<> SendUnsent() override {
        co_await Engine::NextFrame();
        steps.push_back("send");
    }
    void HoldScreens() override { steps.push_back("hold"); }
    Engine::Task<> StopBattle() override {
        co_await Engine::NextFrame();
        steps.push_back("battle");
    }
    Engine::Task<> CloseScreens() override {
        if (failScreens) throw std::runtime_error("screens");
        co_await Engine::NextFrame();
        steps.push_back("screens");
    }
    void DestroyOverlayMenu() override { steps.push_back("overlay"); }
    void HideTutorial() override { steps.push_back("tutorial"); }
    bool failScreens = false;
};

class RestartTest : public testing::Test {
protected:
    void SetUp() override {
        // The list, the registry and the bus outlive a test, so each test starts by emptying the
        // list and registering its own manager.
        steps.clear();
        registry.ClearRegistrations();
        registry.RegisterManager<Session>("Session");
        registry.Init();
        EventObsever::Instance().RegisterEvent<EventBuyIAP>(&listener);
    }
    void TearDown() override {
        // The teardown and the bus hold plain pointers to members of this fixture, which must be
        // dropped before the fixture is destroyed.
        Utilities::SetRestartTeardown(nullptr);
        registry.ClearRegistrations();
        EventObsever::Instance().UnRegisterAllEvent();
    }
    Engine::Loop loop;
    SingleTonInGameHandleManager& registry = SingleTonInGameHandleManager::Instance();
    Listener listener;
    Parts parts;
};

TEST_F(RestartTest, BeforeAnyGameEntryItEndsAfterBusAndManagers) {
    auto teardown = Utilities::OnRestartGame();
    // With no parts bound there is no frame to wait for: the task is done although the loop never
    // ran.
    EXPECT_TRUE(teardown.IsDone());
    EXPECT_EQ(steps, (std::vector<std::string>{"managers"}));
    // A listener still on the bus would add "heard" and make the size 2.
    EventObsever::Instance().BroadcastEvent(EventBuyIAP());
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(Session::TryInstance(), nullptr);
}

TEST_F(RestartTest, SendsWhatIsUnsentThenHoldsTheScreensBeforeTheManagersGoAndStopsAtAnError) {
    Utilities::SetRestartTeardown(&parts);
    auto teardown = Utilities::OnRestartGame();
    loop.RunUntil([&] { return teardown.IsDone(); }, 1000);
    ASSERT_TRUE(teardown.IsDone());
    EXPECT_EQ(steps, (std::vector<std::string>{"send", "hold", "managers", "battle", "screens",
                                               "overlay", "tutorial"}));

    steps.clear();
    parts.failScreens = true;
    auto failed = Utilities::OnRestartGame();
    loop.RunUntil([&] { return failed.IsDone(); }, 1000);
    EXPECT_TRUE(failed.Failed());
    // "managers" is missing because the first teardown already disposed Session and nothing
    // registered it again. The throw in CloseScreens ends the run, so "overlay" and "tutorial" are
    // never reached.
    EXPECT_EQ(steps, (std::vector<std::string>{"send", "hold", "battle"}));
}

// A restart ends the session as it begins, so that what the session left running sees it from
// the teardown's first step on; a trip to the world map stays in the session.
TEST_F(RestartTest, ARestartEndsTheSessionAndATripToTheWorldMapKeepsIt) {
    struct Case {
        Utilities::Teardown why;
        bool ends;
    };
    for (const Case c :
         {Case{Utilities::Teardown::Restart, true}, Case{Utilities::Teardown::WorldMap, false}}) {
        SCOPED_TRACE(c.ends ? "restart" : "world map");
        Utilities::SetRestartTeardown(&parts);
        const std::uint64_t session = Utilities::SessionNumber();
        auto teardown = Utilities::OnRestartGame(c.why);
        // The loop has not run since the call, so a change seen here was made before the
        // teardown's first wait.
        EXPECT_EQ(Utilities::SessionNumber() != session, c.ends) << "before the first step ends";
        loop.RunUntil([&] { return teardown.IsDone(); }, 1000);
        ASSERT_TRUE(teardown.IsDone());
        if (c.ends) {
            // Work that kept the old number is ended by the exception; the number read afresh
            // below passes in both cases.
            EXPECT_THROW(Utilities::EndIfSessionOver(session), Engine::TaskCanceled);
        } else {
            EXPECT_NO_THROW(Utilities::EndIfSessionOver(session));
        }
        EXPECT_NO_THROW(Utilities::EndIfSessionOver(Utilities::SessionNumber()));
    }
}

}  // namespace
}  // namespace Velkar
