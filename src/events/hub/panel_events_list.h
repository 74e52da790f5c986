// The content of the events hub: one tab's events as banners, and where each banner leads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "events/hub/events_item_view.h"
#include "records/events/event_save.h"

namespace Velkar {

class Data;
struct InventoryCharacterCard;

// Holds no event data: each banner reads the event record it was given. A hero trial adds a big
// banner that leads to the shop, and a lucky bee a group banner with its gacha and exchange.
class PanelEventsList : public Engine::Component {
public:
    // Fills the panel; an empty list shows the coming-soon placeholder only.
    void InitEventList(std::vector<Engine::Ref<EventUnit>> listEvents, EventsScene* eventsScene);
    void RefreshRedot();
    void OnEventClick(EventsItemView& cell);
    void OnEventClickChoose(EventChooseItemView& cell);
    // Opens a screen as a view; the seven-day log-in passes the daily refresh first.
    Engine::Task<> OpenScene(std::string sceneName, bool fullScene, std::shared_ptr<Data> data);
    Engine::Task<> OnTokensHunter();

    // Whether a banner of the event leads anywhere: an Unknown event (a lucky bee among them)
    // and the lucky bee's exchange open nothing, so the hub shows no banner of theirs.
    static bool OpensScreen(EventId id);

    // The synthetic records the panel builds from the listed events.
    static Engine::Ref<EventUnit> HeroTrialBigUnit(const EventUnit& heroTrial);
    static EventChoose LuckyBeeChoice(const EventUnit& luckyBee);

    const std::vector<std::shared_ptr<EventsItemView>>& Items() const { return itemPool; }
    const std::vector<std::shared_ptr<EventsItemView>>& BigItems() const { return itemPoolBig; }
    const std::vector<std::shared_ptr<EventChooseItemView>>& ChooseItems() const {
        return itemPoolChoose;
    }

    // The room a short tab leaves under its banners, for the note that more are on the way:
    // none when less than `least` is left.
    static float SpareRoom(float view, float content, float least);

protected:
    void LateUpdate() override;
    void OnObjectDestroyed() override;

private:
    // Runs the route of one event to its end; the tap does not wait for it.
    Engine::Task<> Route(Engine::Ref<EventUnit> unit);
    Engine::Task<> OpenHeroTrial();
    Engine::Task<> OpenLuckyBeeGacha();
    Engine::Task<> OpenDeepBottomExplorer();
    Engine::Task<> OpenChallengeWisdom();
    Engine::Task<> OpenMysticalTreasure();
    Engine::Task<> OnClickImmortalIsland();
    Engine::Task<> OpenConsumption();
    Engine::Task<> OpenNavigator(EventId eventId, std::int64_t endTime, std::string next,
                                 int multiple);
    void LogTap(const EventUnit& unit);

    VELKAR_BIND(EventsItemView, itemTemplate);
    VELKAR_BIND(EventsItemView, itemBigTemplate);
    VELKAR_BIND(EventChooseItemView, itemChooseTemplate);
    VELKAR_BIND(Engine::Node, obCommingSoon);
    VELKAR_BIND(Engine::Node, rootGridItems);
    VELKAR_BIND(Engine::Node, moreSoon);

    std::vector<std::shared_ptr<EventsItemView>> itemPool;
    std::vector<std::shared_ptr<EventsItemView>> itemPoolBig;
    std::vector<std::shared_ptr<EventChooseItemView>> itemPoolChoose;
    // The hero-trial hero's display card, made once per hero.
    Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>> dicLibraryCards;
    EventsScene* hub = nullptr;
};

}  // namespace Velkar
