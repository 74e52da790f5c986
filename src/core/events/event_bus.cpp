#include "core/events/event_bus.h"

#include <algorithm>

#include "engine/json/record.h"
#include "engine/log/log.h"

namespace Velkar {

namespace {

// Keeps a delivery's position registered with its list while the delivery runs.
class CursorGuard {
public:
    CursorGuard(std::vector<std::ptrdiff_t*>& cursors, std::ptrdiff_t* cursor)
        : cursors(cursors), cursor(cursor) {
        cursors.push_back(cursor);
    }
    ~CursorGuard() { std::erase(cursors, cursor); }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    std::vector<std::ptrdiff_t*>& cursors;
    std::ptrdiff_t* cursor;
};

std::string_view IdName(EventEnum id) {
    static constexpr std::string_view names[] = {
        "ItemsChange",
        "UpdateStage",
        "CinematicBoss",
        "CinematicSkill",
        "TriggerPassiveSkill",
        "LevelChange",
        "CombatPowerChange",
        "GuildChangeDataEvent",
        "FriendBeginUpdateData",
        "FriendEndUpdateData",
        "IAPPlayerProgress",
        "VipChange",
        "ArenaDataChange",
        "BannedUserChange",
        "NewHero",
        "LostHero",
        "BuyIAP",
        "UpdateFlashSale",
    };
    const auto index = static_cast<size_t>(id);
    return index < std::size(names) ? names[index] : std::string_view("Unknown");
}

}  // namespace

EventObsever& EventObsever::Instance() {
    static EventObsever bus;
    return bus;
}

void EventObsever::Register(Key key, IRegister* subscriber) {
    if (!subscriber) return;
    auto& list = table[key].subscribers;
    if (std::find(list.begin(), list.end(), subscriber) == list.end()) list.push_back(subscriber);
}

void EventObsever::Unregister(Key key, IRegister* subscriber) {
    const auto found = table.find(key);
    if (found == table.end()) return;
    auto& entry = found->second;
    const auto at = std::find(entry.subscribers.begin(), entry.subscribers.end(), subscriber);
    if (at == entry.subscribers.end()) return;
    const auto index = at - entry.subscribers.begin();
    entry.subscribers.erase(at);
    // A delivery at or past the removed place would skip the subscriber that moves into it.
    for (std::ptrdiff_t* cursor : entry.cursors) {
        if (index <= *cursor) --*cursor;
    }
}

void EventObsever::Broadcast(Key key, const EventBase& message) {
    Engine::LogDebug(Engine::LogChannel::Events, "Broadcast Event <color=#00FF8B>{}</color>",
                     IdName(message.Id));
    if (!table.contains(key)) return;
    std::ptrdiff_t i = 0;
    // The table entry stays where it is while it is being walked: only UnRegisterAllEvent drops
    // entries, and it empties the lists it cannot drop yet.
    Subscribers& entry = table[key];
    const CursorGuard guard(entry.cursors, &i);
    for (; i < static_cast<std::ptrdiff_t>(entry.subscribers.size()); ++i) {
        IRegister* subscriber = entry.subscribers[static_cast<size_t>(i)];
        Engine::LogDebug(Engine::LogChannel::Events,
                         "Received Event <color=#00FF8B>{}</color> to <color=#83FF00>{}</color>",
                         IdName(message.Id), subscriber->RegisterName());
        subscriber->OnEvent(message);
    }
}

void EventObsever::UnRegisterAllEvent() {
    for (auto it = table.begin(); it != table.end();) {
        if (it->second.cursors.empty()) {
            it = table.erase(it);
        } else {
            // A delivery is walking this list: leave the entry, without subscribers.
            it->second.subscribers.clear();
            ++it;
        }
    }
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : type(std::exchange(other.type, nullptr)),
      subscriber(std::exchange(other.subscriber, nullptr)),
      undo(std::exchange(other.undo, nullptr)) {}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this == &other) return *this;
    const bool same = undo && other.undo && type == other.type && subscriber == other.subscriber;
    // The same registration under a new guard: ending the old guard would end it.
    if (same) {
        undo = nullptr;
    } else {
        Reset();
    }
    type = std::exchange(other.type, nullptr);
    subscriber = std::exchange(other.subscriber, nullptr);
    undo = std::exchange(other.undo, nullptr);
    return *this;
}

EventSubscription::~EventSubscription() {
    Reset();
}

void EventSubscription::Reset() {
    type = nullptr;
    subscriber = nullptr;
    if (auto run = std::exchange(undo, nullptr)) run();
}

}  // namespace Velkar
