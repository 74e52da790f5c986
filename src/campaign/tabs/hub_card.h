// One large feature button of the base and mode tabs: its lock mark, its badge and the look
// of a feature not yet unlocked.
#pragma once

#include <string>

#include "services/reddot/reddot_name.h"

namespace Velkar {

namespace Engine {
class Badge;
class Button;
class Node;
}  // namespace Engine

struct HubCard {
    Engine::Button* button = nullptr;
    Engine::Node* lock = nullptr;
    Engine::Badge* reddot = nullptr;
    std::string feature;
    ReddotName badge = ReddotName::Unknown;

    // Greys the card and shows its lock while the feature is locked; the card stays tappable so
    // that the navigator can tell what unlocks it.
    void ShowLock() const;
    // The badge from the registry's cached state.
    void ShowBadge() const;
};

}  // namespace Velkar
