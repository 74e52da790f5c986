// Small pieces the mode screens share: running a flow on its own, the current translation, the
// overlay menu's bars around a full-screen mode, and the notices every mode shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar::Engine {
class Object;
}

namespace Velkar {

class Controller;

// Lets a flow run on by itself; a failure other than a cancellation is logged with `what`.
void RunModeFlow(Engine::Task<> task, std::string_view what);
// A text of the current translation; the key itself without a UI.
std::string ModeText(std::string_view key);
// The overlay menu's toast with a translated text.
void ModeToast(std::string_view key);
// The overlay menu's bars, hidden while a mode screen fills the screen.
void ShowModeBars(bool shown);
// Hides the bars for the named screen.
void HideModeBarsFor(std::string_view scene);
// Shows the bars again once the named screen has left the stack (not when it is only covered)
// and no other screen that hid them is still open.
void ShowModeBarsWhenClosed(std::string_view scene);

// The notice box "s_popupMessage" with a translated title and message and one button; ends
// once the box is shown. With `messageIsText` the message is shown as it is (already translated
// and filled in).
Engine::Task<> ShowModeNotice(std::string title, std::string message, bool messageIsText = false);
// The arena's notice that the season is over.
Engine::Task<> ShowSeasonEnd();

// Input of a screen off for as long as the guard lives. The screen is held weakly: when it has
// closed by the time the guard ends (a request answered after the player left), nothing is
// touched. A null screen is no screen.
class ModeInputOff {
public:
    explicit ModeInputOff(Controller* owner);
    ~ModeInputOff();
    ModeInputOff(const ModeInputOff&) = delete;
    ModeInputOff& operator=(const ModeInputOff&) = delete;

private:
    Controller* screen;
    std::weak_ptr<Engine::Object> alive;
};

// The blocking loading overlay under its own key for as long as the guard lives; `text` shows a
// translated line under the circle.
class ModeLoading {
public:
    ModeLoading();
    explicit ModeLoading(std::string_view textKey);
    ~ModeLoading();
    ModeLoading(const ModeLoading&) = delete;
    ModeLoading& operator=(const ModeLoading&) = delete;
    void End();

private:
    std::string key;
};

}  // namespace Velkar
