// Whether a badge the player should see is drawn where they can see it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/reddot/reddot_name.h"

namespace Velkar::Engine {
class Node;
class ScrollView;
class UiSystem;
struct Rect;
}  // namespace Velkar::Engine

namespace Velkar::Drive {

// A badge's dot: a node with the Badge component, or a control named as one ("questRedDot",
// "reddot", "heroJourneyReddot"); a marker of the 3D world named so is none.
bool IsBadgeDot(const Engine::Node& node);

// Shown: active down from the scene, not faded out by a group above it.
bool BadgeShown(const Engine::Node& dot);

// Whether the list `list`, whose view shows `clip` of it on the screen, scrolls the dot drawn at
// `shown` whole into that view: the dot stands past an edge of the view, and past every edge it
// stands across the list scrolls on at least as far. Not at the list's end, nor across an edge
// the list does not scroll past (the side of a list that scrolls up and down).
bool ListScrollsDotIntoView(const Engine::Rect& shown, const Engine::Rect& clip,
                            const Engine::ScrollView& list, Engine::UiSystem& ui);

// What keeps a shown dot from being seen, one line each, naming the dot by its path: it is
// smaller than the common badge, stands partly outside what the masks above it and the screen
// show, or something else takes the pointer at its centre (a popup, a sibling drawn over it),
// whether or not the dot's own screen takes taps for now.
// A dot cut or hidden by a list that scrolls it whole into view waits for the player to scroll to
// it, and one in a column folded to nothing waits for the player to unfold it: neither is a
// fault. Empty when the dot is seen, or not shown at all.
std::vector<std::string> CheckShownBadge(const Engine::Node& dot, Engine::UiSystem& ui);

// Every shown dot under `root`, checked as above.
std::vector<std::string> CheckShownBadges(const Engine::Node& root, Engine::UiSystem& ui);

// A dot of a screen and the badge it shows; `lit` answers for a badge of its own outside the tree.
struct BadgePlace {
    std::string dot;
    ReddotName badge = ReddotName::Unknown;
    std::function<bool()> lit = nullptr;
};

// The dots of the menu bars ("s_overlay_menu") and of the four tabs ("s_idle_menu",
// "s_base_menu", "s_mode_menu", "s_formation"); none for another scene.
const std::vector<BadgePlace>& MenuBadgePlaces(std::string_view scene);
// The dots of the screens the player opens from them that show badges of their own (the quests'
// tabs, the mail's, the events', the guild's ground, ...); none for another scene.
const std::vector<BadgePlace>& ScreenBadgePlaces(std::string_view scene);

// The node at `path` under `root` ("shipLimited/reddot": a reddot under shipLimited); of several
// copies of one name (a template and what was made from it), the first shown.
Engine::Node* FindPlace(const Engine::Node& root, std::string_view path);

// Whether the place's badge would light now (leaving every badge's state as it is).
bool PlaceLit(const BadgePlace& place);

}  // namespace Velkar::Drive
