// A screen's input off and the back key blocked for as long as the guard lives, so that every
// way out of a flow gives them back.
#pragma once

#include <string>

#include "screens/manager/controller.h"

namespace Velkar {

class UserInterfaceLock {
public:
    // `held`, when given, counts the locks the screen holds.
    explicit UserInterfaceLock(Controller& screen, int* held = nullptr)
        : screen(screen), held(held), key(screen.LockUserInterface()) {
        if (held) ++*held;
    }
    ~UserInterfaceLock() { Release(); }
    UserInterfaceLock(const UserInterfaceLock&) = delete;
    UserInterfaceLock& operator=(const UserInterfaceLock&) = delete;

    // Gives input and the back key back now, for a flow that goes on open to taps (an answer
    // shown, a reward popup awaited); the end of the scope then releases nothing more.
    void Release() {
        if (!locked) return;
        locked = false;
        if (held) --*held;
        screen.UnLockUserInterface(key);
    }

private:
    Controller& screen;
    int* held;
    std::string key;
    bool locked = true;
};

}  // namespace Velkar
