// Writes a picture of every registered screen, and fails on a screen that is not fit to show.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Velkar {
class Game;
}

namespace Velkar::Drive {

struct GalleryOptions {
    std::filesystem::path outputFolder;
    glm::ivec2 size{1080, 1920};
    // Only these scenes; every registered one when empty.
    std::vector<std::string> scenes;
    // This run takes every `shardCount`-th picture of the list, from the `shard`-th on, so that
    // several processes share one gallery; together they take each picture once.
    int shard = 0;
    int shardCount = 1;
    // The platform's number of the language the screens show (the language chooser's); each new
    // client starts with it stored in its device settings, as a player who chose it would.
    int language = 10;
    // Registers more on every new client (tests add their own screens).
    std::function<void(Game&)> registerExtra;
};

// One fault of one picture.
struct GalleryFault {
    std::string picture;  // "<scene>" or "<scene>.<state>"
    std::string what;
};

// Opens every registered screen in a new client with its sample data and writes
// <folder>/<scene>.png, and <scene>.<state>.png for its further states. A scene with no entry,
// an opener that fails, a warning or error logged while it opens (a missing text key or
// asset), a text that overflows its box, a control off the screen and a list whose entries lie
// over one another or out of their list's sight (CheckLists) are faults. Progress goes to `out`;
// the faults are returned.
std::vector<GalleryFault> RunGallery(const GalleryOptions& options, std::ostream& out);

}  // namespace Velkar::Drive
