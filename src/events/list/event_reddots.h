// The badge nodes of the events, which the events feature adds to the badge registry, and the
// event tests that the badges of the modes' events share.
#pragma once

#include "engine/json/record.h"
#include "records/events/event_save.h"
#include "services/reddot/reddot_manager.h"

namespace Velkar {

struct EventUnit;

// The left column, the quests, the timed events, and the shop's VIP and battle-pass pages.
void AddEventReddots(ReddotNodes& nodes);

namespace EventReddots {

// The first event of that id in the player's list, or nothing.
Engine::Ref<EventUnit> EventOf(EventId id);
// No end, or an end after now.
bool EventRunning(const EventUnit& unit);
// The event of that id exists and its end is not before now.
bool EventNotEnded(EventId id);
// The player has not opened the event today.
bool FirstVisitToday(EventId id);

}  // namespace EventReddots

}  // namespace Velkar
