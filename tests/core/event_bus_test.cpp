// The message bus and the per-login registry: delivery order, changes of the subscriber list
// during a delivery, and the life of the managers across game entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/registry/ingame_registry.h"

namespace Velkar {
namespace {

// Tests the message bus and the registry of managers by logging who was called and comparing the
// order. A Listener appends its name to a shared list and then runs an optional reaction, through
// which a test changes the subscriber list or throws in the middle of a delivery. The managers
// write to a list of their own from their hooks. Bus and registry are both shared instances, so
// each fixture empties the one it uses when a test ends.
struct Listener : IRegister {
    Listener(std::string name, std::vector<std::string>& heard)
        : name(std::move(name)), heard(heard) {}
    void OnEvent(const EventBase& message) override {
        // The name is recorded before the reaction runs, so a listener that throws still shows up
        // as reached.
        heard.push_back(name);
        if (react) react(message);
    }
    std::string name;
    std::vector<std::string>& heard;
    std::function<void(const EventBase&)> react;
};

class EventBusTest : public testing::Test {
protected:
    // The bus outlives the fixture and was handed pointers to its listeners. Leaving them
    // registered would let a later broadcast call destroyed objects.
    void TearDown() override { bus.UnRegisterAllEvent(); }
    EventObsever& bus = EventObsever::Instance();
    // Declared before the listeners, which keep a reference to it, so it is built before them and
    // destroyed after them.
    std::vector<std::string> heard;
    Listener a{"a", heard}, b{"b", heard}, c{"c", heard}, d{"d", heard};
    EventBuyIAP message;
};

TEST_F(EventBusTest, DeliversOncePerSubscriberByTheClassItWasSentAs) {
    bus.RegisterEvent<EventBuyIAP>(&a);
    // A repeated registration for the same class adds nothing: "a" is heard once per message
    // below.
    bus.RegisterEvent<EventBuyIAP>(&a);
    bus.RegisterEvent<EventBuyIAP>(&b);
    bus.RegisterEvent<EventUpdateFlashSale>(&a);
    bus.BroadcastEvent(message);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    bus.BroadcastEvent(EventUpdateFlashSale());
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    heard.clear();
    bus.BroadcastEvent(EventVipChange(1, 2));  // nobody listens
    EXPECT_TRUE(heard.empty());
}

// Everyone still registered hears a message, whoever leaves or joins while it is delivered.
TEST_F(EventBusTest, ChangesDuringADeliveryLetNoSubscriberMissIt) {
    struct Case {
        const char* what;
        std::function<void()> duringB;
        std::vector<std::string> expected;
    };
    // The change happens at b's turn in the order a, b, c, d. Removing a or b, whose turns have
    // come, must not make the delivery skip c. Removing c takes effect at once, as its turn is
    // still ahead, and a newly joined d receives the message already under way.
    const Case cases[] = {
        {"b leaves", [&] { bus.UnRegisterEvent<EventBuyIAP>(&b); }, {"a", "b", "c", "d"}},
        {"a leaves", [&] { bus.UnRegisterEvent<EventBuyIAP>(&a); }, {"a", "b", "c", "d"}},
        {"c leaves", [&] { bus.UnRegisterEvent<EventBuyIAP>(&c); }, {"a", "b", "d"}},
        {"a and b leave",
         [&] {
             bus.UnRegisterEvent<EventBuyIAP>(&a);
             bus.UnRegisterEvent<EventBuyIAP>(&b);
         },
         {"a", "b", "c", "d"}},
        {"d joins", [&] { bus.RegisterEvent<EventBuyIAP>(&d); }, {"a", "b", "c", "d"}},
    };
    for (const auto& test : cases) {
        bus.UnRegisterAllEvent();
        heard.clear();
        for (Listener* listener : {&a, &b, &c}) bus.RegisterEvent<EventBuyIAP>(listener);
        if (std::string(test.what) != "d joins") bus.RegisterEvent<EventBuyIAP>(&d);
        bool once = true;
        b.react = [&](const EventBase&) {
            // The exchange lets the change run on b's first call only, so a second call to b would
            // show as an extra name and not as another change.
            if (std::exchange(once, false)) test.duringB();
        };
        bus.BroadcastEvent(message);
        EXPECT_EQ(heard, test.expected) << test.what;
        // The reaction captures `once` and `test` by reference, and both end with this pass of the
        // loop.
        b.react = nullptr;
    }
}

TEST_F(EventBusTest, AnErrorEndsTheDeliveryAndReachesTheSender) {
    bus.RegisterEvent<EventBuyIAP>(&a);
    bus.RegisterEvent<EventBuyIAP>(&b);
    a.react = [](const EventBase&) { throw std::runtime_error("listener failed"); };
    EXPECT_THROW(bus.BroadcastEvent(message), std::runtime_error);
    // "a" was reached and threw, so b, next in line, never got the message.
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    // The bus stays usable.
    a.react = nullptr;
    bus.UnRegisterEvent<EventBuyIAP>(&a);
    heard.clear();
    bus.BroadcastEvent(message);
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

TEST_F(EventBusTest, UnregisterAllAndScopedSubscriptions) {
    {
        // The subscription lives until the end of the block: the first broadcast reaches a and b,
        // the second, after the block, reaches b alone.
        const auto subscription = EventSubscription::To<EventBuyIAP>(&a);
        bus.RegisterEvent<EventBuyIAP>(&b);
        bus.BroadcastEvent(message);
    }
    bus.BroadcastEvent(message);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
    bus.UnRegisterAllEvent();
    heard.clear();
    bus.BroadcastEvent(message);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bus.SubscriberCount<EventBuyIAP>(), 0u);
}

TEST_F(EventBusTest, SubscribingAgainByAssignmentKeepsOneSubscription) {
    // A screen that subscribes each time it shows replaces its subscription with one to the same
    // class: ending the old one must not silence the new one.
    EventSubscription subscription = EventSubscription::To<EventBuyIAP>(&a);
    // The right-hand side subscribes before the assignment releases the old subscription, so for a
    // moment two subscriptions stand for the same listener and class.
    subscription = EventSubscription::To<EventBuyIAP>(&a);
    bus.BroadcastEvent(message);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    // With another class the old subscription really ends: the counts go to 0 for the first class
    // and 1 for the second.
    subscription = EventSubscription::To<EventUpdateFlashSale>(&a);
    EXPECT_EQ(bus.SubscriberCount<EventBuyIAP>(), 0u);
    EXPECT_EQ(bus.SubscriberCount<EventUpdateFlashSale>(), 1u);
    subscription.Reset();
    EXPECT_EQ(bus.SubscriberCount<EventUpdateFlashSale>(), 0u);
}

// The registry creates the managers itself, so their hooks reach this list at namespace scope. It
// must be cleared before each phase whose calls are compared.
std::vector<std::string> hooks;

struct FirstManager : SingletonIngameHandler<FirstManager> {
    void OnStart() override { hooks.push_back("first start"); }
    void OnAllSingleTonInitCompleted() override { hooks.push_back("first loaded"); }
    void OnDispose() override { hooks.push_back("first dispose"); }
};
struct SecondManager : SingletonIngameHandler<SecondManager> {
    void OnStart() override {
        // Managers may look each other up from their hooks.
        hooks.push_back(FirstManager::TryInstance() ? "second sees first" : "second alone");
    }
    void OnRefreshProfileData() override { hooks.push_back("second refresh"); }
    void OnDispose() override {
        hooks.push_back(FirstManager::TryInstance() ? "second dispose sees first"
                                                    : "second dispose alone");
    }
};
// Being an Engine::Object as well, it can be watched through a weak pointer. It overrides no hook
// and so adds nothing to the list.
struct ObjectManager : Engine::Object, SingletonIngameHandler<ObjectManager> {};

class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        hooks.clear();
        // The registry is shared, so the table is emptied before this fixture's own managers go
        // in.
        registry.ClearRegistrations();
        registry.RegisterManager<FirstManager>("FirstManager");
        registry.RegisterManager<SecondManager>("SecondManager");
        registry.RegisterManager<ObjectManager>("ObjectManager");
        registry.RegisterManager<FirstManager>("FirstManager");  // ignored
    }
    void TearDown() override { registry.ClearRegistrations(); }
    SingleTonInGameHandleManager& registry = SingleTonInGameHandleManager::Instance();
};

TEST_F(RegistryTest, MakesFreshManagersAtEveryEntryAndFansHooksOutInOrder) {
    // Registering a manager does not create it: until Init, TryInstance gives null and Instance
    // throws.
    EXPECT_EQ(FirstManager::TryInstance(), nullptr);
    EXPECT_THROW(FirstManager::Instance(), ManagerMissing);
    registry.Init();
    EXPECT_EQ(registry.Count(), 3u);
    EXPECT_EQ(hooks, (std::vector<std::string>{"first start", "second sees first"}));
    FirstManager* first = &FirstManager::Instance();
    // Held weakly, so the test does not itself keep the manager alive past the second entry.
    const std::weak_ptr<Engine::Object> object = ObjectManager::Instance().shared_from_this();

    hooks.clear();
    registry.OnInitDataComplete();
    registry.OnRefreshProfileData();
    EXPECT_EQ(hooks, (std::vector<std::string>{"first loaded", "second refresh"}));

    hooks.clear();
    registry.Init();  // a second entry disposes the first set, in table order, then empties it
    // Stops the test before the indexing below if too little was logged. The start hooks of the
    // new set follow the dispose entries, so just the first two are compared.
    ASSERT_GE(hooks.size(), 2u);
    EXPECT_EQ(hooks[0], "first dispose");
    // The first manager has already run its dispose hook but can still be found here: disposal
    // goes through the managers before the set is emptied.
    EXPECT_EQ(hooks[1], "second dispose sees first");
    EXPECT_TRUE(object.expired());
    EXPECT_NE(&FirstManager::Instance(), first);

    registry.ResetAll();
    EXPECT_EQ(FirstManager::TryInstance(), nullptr);
    EXPECT_EQ(SecondManager::TryInstance(), nullptr);
}

// The fan-outs follow the game's own table order whatever order the features register in; a
// manager the table does not name comes after, in registration order.
TEST_F(RegistryTest, TheTableKeepsTheGamesOrderOfManagers) {
    registry.ClearRegistrations();
    registry.RegisterManager<ObjectManager>("Unlisted");
    // The second manager is registered ahead of the first, yet starts after it. The place comes
    // from the name passed here, not from the class or the order of these calls.
    registry.RegisterManager<SecondManager>("FlashSaleManager");
    registry.RegisterManager<FirstManager>("WSAcanmaze");
    registry.Init();
    EXPECT_EQ(hooks, (std::vector<std::string>{"first start", "second sees first"}));
    hooks.clear();
    registry.ResetAll();
    EXPECT_EQ(hooks, (std::vector<std::string>{"first dispose", "second dispose sees first"}));
}

}  // namespace
}  // namespace Velkar
