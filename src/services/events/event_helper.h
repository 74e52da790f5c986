// Countdown routines, event titles and event lookups shared by the event screens.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "records/events/event_save.h"

namespace Velkar {

namespace Engine {
class Label;
class Node;
class RectTransform;
}  // namespace Engine

// Every event screen runs one of its countdowns on its own component (`StartRoutine`), so the
// routine ends with the screen. A routine writes its text once a second of real time while the
// end lies ahead, then calls the time-up action; it does not rewrite the text at the end.
class EventHelper {
public:
    // Padding added to a countdown text's width when it sizes the text's background.
    static constexpr float offsetResetBackground = 80.0f;

    using Action = std::function<void()>;
    using LabelPtr = std::shared_ptr<Engine::Label>;

    static Engine::Task<> CountdownTimer(std::int64_t endTime, LabelPtr endInText,
                                         Action timeUpAction, std::string color,
                                         std::string localizeKey);
    static Engine::Task<> CountdownGuildTimer(std::int64_t endTime, LabelPtr endInText,
                                              Action timeUpAction, std::string color);
    static Engine::Task<> CountdownTimerForArriveIn(std::int64_t endTime, LabelPtr endInText,
                                                    Action timeUpAction, std::string color);
    static Engine::Task<> RefreshTimer(std::int64_t refreshTime, LabelPtr refreshText,
                                       Action action);
    static Engine::Task<> RefreshTimerFormat3(std::int64_t refreshTime, LabelPtr refreshText,
                                              Action action);
    static Engine::Task<> CountdownTimerWithBackground(std::int64_t endTime, LabelPtr endInText,
                                                       std::shared_ptr<Engine::Node> imgEndsIn,
                                                       Action timeUpAction);

    // True while the first event of that id ends after server now; an end of 0 answers false.
    static bool CheckEventTime(EventId eventId);
    // Title "STRING_EVENT_TITLE_<ID>"; the idle-chest and arena events format it with their
    // multiple and, given both labels and a multiple, write their two description lines.
    static void SetEventTitleAndDesc(EventId eventId, Engine::Label& txtTile,
                                     Engine::Label* txt_description1,
                                     Engine::Label* txt_description2,
                                     std::optional<int> multipleReward = std::nullopt);
    static bool checkEventInList(const std::vector<Engine::Ref<EventUnit>>& listEvents,
                                 EventId eventId);
    static Engine::Ref<EventUnit> getEventUnitByEventId(
        const std::vector<Engine::Ref<EventUnit>>& listEvents, EventId eventId);
    static void SetProgressBar(float fillAmount, Engine::Node& rect, bool isHorizontal);
    // The newcomer pack shows from the first log-in for the longest window of its bundles.
    static bool CheckNewbieGiftPackAvailable();
    // (start + days) minus server now; negative once past.
    static std::chrono::milliseconds GetEventTimeLeft(std::int64_t startTimeinMilliseconds,
                                                      int daysEnd);

    // Event badges come from the badge tree; these answer false.
    static bool CheckRedDotEvent() { return false; }
    static bool CheckRedotSevenday() { return false; }
    static bool CheckRedotTrainingCamp() { return false; }
    static bool CheckRedotMonthLy() { return false; }
    static bool CheckRedotCompetitiveEvent1() { return false; }

    // The events of the save, or an empty list without one.
    static const std::vector<Engine::Ref<EventUnit>>& SavedEvents();
    static std::int64_t ServerNow();
};

}  // namespace Velkar
