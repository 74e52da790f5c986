// The in-game message bus: whoever changes shared state tells whoever shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Velkar {

// The kind of a message; subscribers that take several kinds tell them apart by it.
enum class EventEnum : std::int32_t {
    ItemsChange = 0,
    UpdateStage = 1,
    CinematicBoss = 2,
    CinematicSkill = 3,
    TriggerPassiveSkill = 4,
    LevelChange = 5,
    CombatPowerChange = 6,
    GuildChangeDataEvent = 7,
    FriendBeginUpdateData = 8,
    FriendEndUpdateData = 9,
    IAPPlayerProgress = 10,
    VipChange = 11,
    ArenaDataChange = 12,
    BannedUserChange = 13,
    NewHero = 14,
    LostHero = 15,
    BuyIAP = 16,
    UpdateFlashSale = 17,
};

// The base of every message.
struct EventBase {
    explicit EventBase(EventEnum id) : Id(id) {}
    virtual ~EventBase() = default;
    EventEnum Id;
};

// A subscriber of the bus.
class IRegister {
public:
    virtual ~IRegister() = default;
    virtual void OnEvent(const EventBase& eventBase) = 0;
    // The subscriber's name in the delivery log.
    virtual std::string RegisterName() const { return "subscriber"; }
};

// Delivers messages synchronously, on the main loop, to the subscribers of the message's class
// in the order they registered. A subscriber added during a delivery receives that message too;
// one removed during a delivery does not make any other subscriber miss it. An error raised by a
// subscriber ends that delivery and reaches the sender.
class EventObsever {
public:
    static EventObsever& Instance();

    // Subscribes to messages sent as T; registering twice for one class delivers once.
    template <class T>
    void RegisterEvent(IRegister* subscriber) {
        Register(KeyOf<T>(), subscriber);
    }
    template <class T>
    void UnRegisterEvent(IRegister* subscriber) {
        Unregister(KeyOf<T>(), subscriber);
    }
    // Delivers `message` to the subscribers of T (the class it is sent as, not its own class).
    template <class T>
    void BroadcastEvent(const T& message) {
        Broadcast(KeyOf<T>(), message);
    }
    // Forgets every subscription (the restart does this first).
    void UnRegisterAllEvent();

    // How many subscribers T has; for tests and the developer panel.
    template <class T>
    size_t SubscriberCount() const {
        const auto found = table.find(KeyOf<T>());
        return found == table.end() ? 0 : found->second.subscribers.size();
    }

private:
    using Key = const void*;
    template <class T>
    static Key KeyOf() {
        static const char key = 0;
        return &key;
    }

    struct Subscribers {
        std::vector<IRegister*> subscribers;
        // Positions of the deliveries walking this list, so a removal can keep them in step.
        std::vector<std::ptrdiff_t*> cursors;
    };

    void Register(Key key, IRegister* subscriber);
    void Unregister(Key key, IRegister* subscriber);
    void Broadcast(Key key, const EventBase& message);

    std::unordered_map<Key, Subscribers> table;
};

// A subscription held as a scope guard: unsubscribes when it goes away. Assigning a
// subscription to the same class for the same subscriber keeps the one registration (a screen may
// subscribe again each time it shows, even while a message is being delivered); assigning any
// other ends the old one first.
class EventSubscription {
public:
    EventSubscription() = default;
    template <class T>
    static EventSubscription To(IRegister* subscriber) {
        EventObsever::Instance().RegisterEvent<T>(subscriber);
        EventSubscription subscription;
        subscription.type = &typeid(T);
        subscription.subscriber = subscriber;
        subscription.undo = [subscriber] {
            EventObsever::Instance().UnRegisterEvent<T>(subscriber);
        };
        return subscription;
    }
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    ~EventSubscription();
    void Reset();

private:
    const std::type_info* type = nullptr;
    IRegister* subscriber = nullptr;
    std::function<void()> undo;
};

}  // namespace Velkar
