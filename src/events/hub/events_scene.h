// The events hub: one tab per family of the player's timed events, each listing its available
// events as banners that open the events' own screens.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "records/events/event_save.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PanelEventsList;

class EventsScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_Events";
    static constexpr int kTabCount = 5;
    enum Tab { kNewbie = 0, kDaily = 1, kAdventure = 2, kSevenDays = 3, kSpecial = 4 };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    // Shows the hub again.
    void Refresh() { OnActive(nullptr); }
    // An item's countdown ran out. The hub is shown again so the ended event leaves its tab,
    // but never while the list is being filled, and once per event at most: an event that stays
    // listed after its end (a paying player's island) keeps showing its ended time instead.
    void OnEventEnded(EventId eventId);

    void OnTabActive(int index);
    // Opens a screen as a view and plays the opening clip.
    Engine::Task<> OpenScene(std::string sceneName, bool fullScene, std::shared_ptr<Data> data);
    // The end of an event's time is 0 (none) or still ahead.
    static bool CheckAvailable(std::int64_t time);

    // Which tabs show, and the first one to select, from the player's available events.
    static bool TabVisible(int index);
    // The events a tab lists, in listing order.
    static std::vector<Engine::Ref<EventUnit>> Listed(int index);
    // Switches the tab's toggle on and shows it.
    void SelectTab(int index);
    static int FirstTab();
    int SelectedTab() const { return selectedTab; }
    PanelEventsList& Panel() { return *panelEventList; }

protected:
    void OnAwake() override;

private:
    void CheckActiveTogle();
    void OnTabChanged(int visibleIndex);
    Engine::Task<> OpenFortuneWheel();
    Engine::Task<> RefreshTrainingCamp();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, toggleTabs);
    VELKAR_BIND(PanelEventsList, panelEventList);
    VELKAR_BIND(Engine::Node, tabNewbie);
    VELKAR_BIND(Engine::Node, tabDaily);
    VELKAR_BIND(Engine::Node, tabAdventure);
    VELKAR_BIND(Engine::Node, tabSevenDays);
    VELKAR_BIND(Engine::Node, tabSpecial);
    VELKAR_BIND(Engine::Badge, dotNewbie);
    VELKAR_BIND(Engine::Badge, dotDaily);
    VELKAR_BIND(Engine::Badge, dotAdventure);
    VELKAR_BIND(Engine::Badge, dotSevenDays);
    VELKAR_BIND(Engine::Badge, dotSpecial);

    Engine::Ref<EventsListData> events;
    // The tab of each shown tab toggle, in order.
    std::vector<int> shownTabs;
    int selectedTab = 0;
    // Set while the list is being filled; an ending heard then is already shown by the fill.
    bool refilling = false;
    // The ended events the hub has already been shown again for.
    std::vector<EventId> refreshedForEnd;
};

}  // namespace Velkar
