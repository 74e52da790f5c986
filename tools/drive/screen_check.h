// What a finished game never draws, looked for on the screens of one moment: a text key or a
// placeholder shown as it stands, markup drawn as characters, a top bar that disagrees with the
// save, and the badges of the places a player always finds (the menu bars and the tabs).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar {
class Game;
}  // namespace Velkar

namespace Velkar::Engine {
class Node;
class UiSystem;
}  // namespace Velkar::Engine

namespace Velkar::Drive {

// Whether a text is a key of the text tables.
using IsTextKey = std::function<bool(std::string_view)>;

// Why `text`, as a label holds it (markup and all), is not a finished text: the whole of it a
// key of the text tables, with or without angle brackets; a key in angle brackets within it,
// which is what a missing translation or a name never filled in reads ("Bonus for <CHARACTER_>");
// a value placeholder left unfilled ("{0}", "{1:N0}"); or markup that the label draws as
// characters. Nothing when it is a finished text.
std::optional<std::string> TextFault(std::string_view text, const IsTextKey& isKey);

// Every shown label under `root` whose text is not finished, one line each: the label's path, its
// text and why.
std::vector<std::string> CheckDrawnTexts(const Engine::Node& root, const IsTextKey& isKey);

// Where the top bar disagrees with the save the client holds: the combat power, or an amount of
// the currency bar whose collect effect is not playing. Empty while the bar is not shown.
std::vector<std::string> CheckTopBar(Game& game);

// The badges of the places the player always finds and of the screens that show badges of their
// own, on the screen `scene` whose root is `root`:
// a dot whose badge is lit now but that is hidden while the control it sits on shows, unless
// `excused` holds for that control. Each line names the badge and the dot's path. Nothing for a
// scene with no such places.
std::vector<std::string> CheckLitBadges(
    std::string_view scene, const Engine::Node& root,
    const std::function<bool(const Engine::Node& control)>& excused = {});

// Whether a scrolling list above `dot` cuts it at an edge past which the list still scrolls:
// scrolled on a little, the list shows the dot whole, so the cut is no fault of the dot's.
bool ScrollsIntoView(const Engine::Node& dot, Engine::UiSystem& ui);

// The nodes of one screen that a press of the player's brought up (a sort menu, a drop-down): a
// dot that one of them covers is covered by the player's own doing and shows again when it goes.
class OpenedByPlayer {
public:
    // After each step, with the root of the screen on top; `pressed` when the step pressed it.
    // Each node shown now that was not shown at the last look counts as opened by the press.
    void Note(const Engine::Node& root, bool pressed);
    // Forgets everything, for another screen on top.
    void Reset();
    // Whether the node at `path` (below the screen's root) came up at a press and still shows.
    bool Opened(std::string_view path) const;

private:
    std::set<std::string, std::less<>> shown;
    std::set<std::string, std::less<>> opened;
};

// What the player's presses brought up on each screen, kept while another screen lies over it: a
// panel the player opened still covers its screen's dots when a tooltip opened over it closes.
class OpenedOnScreens {
public:
    // After each step, with the screen on top and its root; `pressed` when the step pressed it. A
    // press counts for the screen only if it was on top before the press too.
    void Note(const std::string& screen, const Engine::Node& root, bool pressed);
    bool Opened(std::string_view screen, std::string_view path) const;
    // Forgets the screens that are not loaded any more.
    void Keep(const std::set<std::string, std::less<>>& loaded);

private:
    std::map<std::string, OpenedByPlayer, std::less<>> screens;
    std::string top;
};

}  // namespace Velkar::Drive
