// What a picture of the screen shows, as text: the drawn tree a picture was made from, reduced to
// what a reader of the picture would notice changing. The README's pictures are checked with it,
// so that a changed layout fails and a countdown that ticked on does not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar::Drive {

// The lines of `tree` (the driver's `tree`: "path [x,y wxh] "text"") that a picture shows: nodes
// with a place on the screen, the digits of their texts masked as '#' (amounts, levels,
// countdowns; with the place of a node whose text has them, since a box may fit its text),
// without the 3D world and the figures that follow it (damage numbers, health bars over the
// fighters, their speech), which move with every step of a battle.
std::string PictureTree(std::string_view tree);

// The lines that differ between two picture trees, in order, each "- line" (only in `was`) or
// "+ line" (only in `now`); at most `limit` of them.
std::vector<std::string> PictureTreeDifferences(std::string_view was, std::string_view now,
                                                std::size_t limit);

}  // namespace Velkar::Drive
