// The banners of the events hub: one event's banner (normal or big), and a group banner with one
// toggle per event of the group.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/events/event_save.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

class EventsScene;

// A group of events shown as one banner; built by the list panel, never sent by the server.
struct EventChoose {
    std::vector<Engine::Ref<EventUnit>> eventList;
    std::function<void(class EventChooseItemView&)> onEventClick;
};

// The title key, the banner picture and the kind of countdown of an event.
namespace EventBanner {
// "banner_" + the lower-case event name; the hero-trial banners add the trial hero's id.
std::string SpriteOf(EventId eventId, bool heroTrialSuffix = true);
// The events whose banner counts down to their end; the others count to their reset.
bool CountsToEnd(EventId eventId, bool groupItem = false);
}  // namespace EventBanner

// One event's banner: title, picture, countdown and badge; a tap calls back with the banner.
class EventsItemView : public Engine::Component {
public:
    VELKAR_CLONE(EventsItemView)

    void Init(Engine::Ref<EventUnit> data, std::function<void(EventsItemView&)> onEventClick,
              EventsScene* eventsScene);
    // Writes the countdown (or the no-end text) once; true when the event has ended.
    bool SetTimeView();
    void CheckReddot(EventId eventId);
    void RefreshReddot();
    void OnClick();

    Engine::Ref<EventUnit> eventUnit;
    Engine::Ref<EventUnit> data;
    float off_reset_time_bg = 30;

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    Engine::Task<> Countdown();

    VELKAR_BIND(Engine::Label, txtTile);
    VELKAR_BIND(Engine::Label, txtTimeEnd);
    VELKAR_BIND(Engine::UiImage, imgbackground);
    VELKAR_BIND(Engine::Node, img_reset_time);
    VELKAR_BIND(Engine::Button, btnClick);
    VELKAR_BIND(Engine::Badge, eventRedDot);

    std::function<void(EventsItemView&)> onEventClick;
    EventsScene* eventsScene = nullptr;
};

// One toggle of a group banner.
class EventToggleChoose : public Engine::Component {
public:
    VELKAR_CLONE(EventToggleChoose)

    void InitItem(Engine::Ref<EventUnit> eventUnit,
                  std::function<void(EventToggleChoose&)> onClick);
    void ShowSelect(bool isSelect);
    void ShowRedot(bool isOn);
    void OnClickButton();

    Engine::Ref<EventUnit> data;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Badge, reddot);
    VELKAR_BIND(Engine::Node, obSelect);
    VELKAR_BIND(Engine::Node, bgSelect);
    VELKAR_BIND(Engine::UiImage, imgActive);
    VELKAR_BIND(Engine::UiImage, imgInactive);
    VELKAR_BIND(Engine::Button, btnToggleTreasure);

    std::function<void(EventToggleChoose&)> OnClick;
};

// A banner for a group of events: the selected one's title, picture, countdown and badge, and a
// toggle per event. Tapping the selected toggle opens that event; another toggle selects it.
class EventChooseItemView : public Engine::Component {
public:
    VELKAR_CLONE(EventChooseItemView)

    void Init(const EventChoose& listChoose, Engine::Ref<EventUnit> data,
              std::function<void(EventChooseItemView&)> onEventClick, EventsScene* eventsScene);
    void InitChooseItem();
    bool SetTimeView();
    // The badge of an event of the group; Unknown leaves the badge as it is.
    static ReddotName BadgeOf(EventId eventId);
    void CheckReddot(EventId eventId);
    void OnClickToggleChoose(EventToggleChoose& toggle);
    void refreshView();
    void RefreshReddot();
    void OnClick();

    Engine::Ref<EventUnit> eventUnit;
    float off_reset_time_bg = 30;
    const std::vector<std::shared_ptr<EventToggleChoose>>& Toggles() const {
        return poolToggleChoose;
    }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    Engine::Task<> Countdown();
    void SetEventTitle();

    VELKAR_BIND(Engine::Label, txtTile);
    VELKAR_BIND(Engine::Label, txtTimeEnd);
    VELKAR_BIND(Engine::UiImage, imgbackground);
    VELKAR_BIND(Engine::Node, img_reset_time);
    VELKAR_BIND(Engine::Button, btnClick);
    VELKAR_BIND(Engine::Badge, eventRedDot);
    VELKAR_BIND(EventToggleChoose, eventToggleChoosePrefab);

    std::vector<std::shared_ptr<EventToggleChoose>> poolToggleChoose;
    std::vector<Engine::Ref<EventUnit>> dataEventList;
    std::function<void(EventChooseItemView&)> onEventClick;
    EventsScene* eventsScene = nullptr;
};

}  // namespace Velkar
