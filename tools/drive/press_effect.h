// Tells what a press changed: the screens, the drawn tree (a node shown, hidden, moved, greyed,
// retextured or given another text), a request or socket message, a toast, a sound the game
// asked for, a web page opened. A control whose press changes none of these answers nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Velkar::Drive {

class Driver;

// What the player can see and hear of the game at one moment, and what it has sent so far.
struct PressMark {
    // Every shown node of the interface by its path, with what it shows.
    std::map<std::string, std::string> drawn;
    std::vector<std::string> screens;
    std::uint64_t toasts = 0;
    std::uint64_t sounds = 0;
    std::size_t links = 0;
};

PressMark MarkNow(Driver& driver);

// What differs between two marks, a line each (the screens, a toast, a sound, a page, then each
// node of the tree that changed). `sent` are the messages sent between them; the nodes of
// `restless` change on their own (a countdown, a running bar) and count as no change.
std::vector<std::string> PressChanges(const PressMark& before, const PressMark& after,
                                      std::size_t sent,
                                      const std::vector<std::string>& restless = {});

// The nodes that differ between two marks of the tree taken with no press between them.
std::vector<std::string> RestlessNodes(const PressMark& earlier, const PressMark& later);

}  // namespace Velkar::Drive
