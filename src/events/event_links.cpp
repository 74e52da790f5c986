/*
 * Holds the one shared EventLinks object, built on first use.
 */
#include "events/event_links.h"

namespace Velkar {

EventLinks& EventLinks::Instance() {
    static EventLinks links;
    return links;
}

}  // namespace Velkar
