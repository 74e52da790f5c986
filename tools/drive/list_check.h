// Finds the lists of a screen whose entries a player cannot tell apart or cannot reach.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/rect.h"

namespace Velkar::Engine {
class Node;
class UiSystem;
}  // namespace Velkar::Engine

namespace Velkar::Drive {

// Where the entries of a screen's lists stand on the screen at one moment.
using EntryPlaces = std::map<const Engine::Node*, Engine::Rect>;
EntryPlaces PlaceEntries(const Engine::Node& root, Engine::UiSystem& ui);

// The entries of a list are the shown copies of one node under one parent (Engine::LineageOf);
// those that moved since `earlier` are on their way somewhere (a flight, a slide) and are left
// out. These are faults, one line each: entries of a list that lie over one another; an entry of
// a list outside the part of it that shows it (across a list that scrolls or that the player
// drags, anywhere in one that does not: along a scrolling list it may wait beyond the view, but
// inside the content); and, when `wantSeveral` (a screen's own sample, not one of its further
// states, which may show a list of one on purpose), a grid or a scrolling list of the screen (not
// one inside another list's entry) that holds a single entry, itself no row of several, and
// nothing else, which leaves the first two unchecked. A list tagged "pile" gathers its entries
// on one spot on purpose.
std::vector<std::string> CheckLists(const Engine::Node& root, Engine::UiSystem& ui,
                                    const EntryPlaces& earlier, bool wantSeveral);

}  // namespace Velkar::Drive
