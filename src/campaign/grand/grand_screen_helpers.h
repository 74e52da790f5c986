// Scope guards and small calls the grand adventure's screens share.
#pragma once

#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar {

class Controller;

// The screen's input off for as long as it lives, on again on every way out.
class InputOff {
public:
    explicit InputOff(Controller* screen);
    ~InputOff();
    InputOff(const InputOff&) = delete;
    InputOff& operator=(const InputOff&) = delete;

private:
    Controller* screen;
};

// Input and the back key blocked for as long as it lives.
class UiLock {
public:
    explicit UiLock(Controller* screen);
    ~UiLock();
    UiLock(const UiLock&) = delete;
    UiLock& operator=(const UiLock&) = delete;

private:
    Controller* screen;
    std::string key;
};

// The blocking loading overlay for as long as it lives.
class LoadingOverlay {
public:
    LoadingOverlay();
    ~LoadingOverlay();
    LoadingOverlay(const LoadingOverlay&) = delete;
    LoadingOverlay& operator=(const LoadingOverlay&) = delete;

private:
    std::string key;
};

// Lets a flow run on by itself; a failure is logged when it ends.
void Detach(Engine::Task<> task);
// The overlay menu's toast with a translated text.
void GrandToast(std::string_view key);
// The overlay menu's bars, hidden while a grand-adventure screen fills the screen.
void ShowMenuBars(bool shown);
bool MenuBarsShown();
// Shows the bars again once the named screen has left the stack (not when it is only covered).
void ShowMenuBarsWhenClosed(std::string_view scene);
// A text of the current translation.
std::string GrandText(std::string_view key);

}  // namespace Velkar
