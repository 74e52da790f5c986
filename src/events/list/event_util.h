// Which timed events a player has, in which order the hub lists them, and their chest bonuses.
#pragma once

#include <set>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/values/ordered_map.h"
#include "records/core/items.h"
#include "records/events/event_save.h"

namespace Velkar {

// A per-login manager; its tables come from the configuration, never from the event list.
class EventUtil : public SingletonIngameHandler<EventUtil> {
public:
    static constexpr int ORDER_DEFAULT = 100;

    void OnStart() override { InitConfig(); }
    void OnRefreshConfigData() override { InitConfig(); }

    void InitConfig();
    void AddStageRequire(EventId eventId, std::string_view feature);
    bool CheckStageRequrie(EventId eventId) const;
    int GetOrder(EventId eventId) const;
    bool Available(EventId eventId) const;
    // The available events of one type, by order, equal orders in server order.
    std::vector<Engine::Ref<EventUnit>> Filter(EventType eventType) const;
    // Every event's daily chest bonus, equal item ids added; empty (and logged) on a failure.
    static std::vector<Item> GetRewardBonusOfDaily();
    static std::vector<Item> GetRewardBonusOfWeekly() { return {}; }

private:
    std::optional<Engine::OrderedMap<EventId, int>> stageRequire;
    Engine::OrderedMap<EventId, int> orderValue;
    std::set<EventId> requireFirstTimePurchase;
};

}  // namespace Velkar
