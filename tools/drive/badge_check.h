// Whether a badge the player should see is drawn where they can see it.
#pragma once

#include <string>
#include <vector>

namespace Velkar::Engine {
class Node;
class UiSystem;
}  // namespace Velkar::Engine

namespace Velkar::Drive {

// A badge's dot: a node with the Badge component, or one named as one ("questRedDot",
// "reddot", "heroJourneyReddot").
bool IsBadgeDot(const Engine::Node& node);

// Shown: active down from the scene, not faded out by a group above it.
bool BadgeShown(const Engine::Node& dot);

// What keeps a shown dot from being seen, one line each, naming the dot by its path: it is
// smaller than the common badge, stands partly outside what the masks above it and the screen
// show, or something else takes the pointer at its centre (a popup, a sibling drawn over it).
// A dot wholly outside the view of a list that scrolls waits for the player to scroll to it and
// is no fault. Empty when the dot is seen, or not shown at all.
std::vector<std::string> CheckShownBadge(const Engine::Node& dot, Engine::UiSystem& ui);

// Every shown dot under `root`, checked as above.
std::vector<std::string> CheckShownBadges(const Engine::Node& root, Engine::UiSystem& ui);

}  // namespace Velkar::Drive
