// A scope guard for a screen that covers the battlefield: while it is held the battle camera
// draws nothing, and on every way out (an error and a cancellation included) it is put back as
// the guard found it.
#pragma once

namespace Velkar {

class HiddenBattlefield {
public:
    HiddenBattlefield();
    ~HiddenBattlefield();
    HiddenBattlefield(const HiddenBattlefield&) = delete;
    HiddenBattlefield& operator=(const HiddenBattlefield&) = delete;

    // Gives the camera back now rather than at the end of the scope.
    void Release();

private:
    bool found = false;
    bool held = true;
};

}  // namespace Velkar
