// An island screen's input off and its back key blocked for as long as the guard lives, so that
// every way out of a flow gives them back.
#pragma once

#include <string>

#include "screens/manager/controller.h"

namespace Velkar {

class IslandInputLock {
public:
    // `held`, when given, counts the locks the screen holds.
    explicit IslandInputLock(Controller& screen, int* held = nullptr)
        : screen(screen), held(held), key(screen.LockUserInterface()) {
        if (held) ++*held;
    }
    ~IslandInputLock() {
        if (held) --*held;
        screen.UnLockUserInterface(key);
    }
    IslandInputLock(const IslandInputLock&) = delete;
    IslandInputLock& operator=(const IslandInputLock&) = delete;

private:
    Controller& screen;
    int* held;
    std::string key;
};

}  // namespace Velkar
