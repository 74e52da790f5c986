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

#include "services/reddot/reddot_name.h"

namespace Velkar {
class Game;
}  // namespace Velkar

namespace Velkar::Engine {
class Node;
class UiSystem;
}  // namespace Velkar::Engine

namespace Velkar::Drive {

struct BadgePlace;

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
// `excused` holds for that place and control. Each line names the badge and the dot's path.
// Nothing for a scene with no such places.
using BadgeExcuse = std::function<bool(const BadgePlace& place, const Engine::Node& control)>;
std::vector<std::string> CheckLitBadges(std::string_view scene, const Engine::Node& root,
                                        const BadgeExcuse& excused = {});

// The bottom bar shows its tabs' dots afresh only at its refreshes: when the home, base or mode
// tab opens, when any tab comes back to the front from under a screen that closed, and after a
// few flows of their own. Chosen from the bar, the roster tab does not refresh it. A badge that
// lights between two refreshes (a timer ran out, a server's answer brought something to claim)
// shows at the next one; until then its hidden dot is no fault, and still hidden after it, it is.
// It learns the refreshes from what stands in front at each look, so a refresh it does not see
// (a screen that opened and closed between two looks) only excuses a dot one refresh longer.
class BarRefreshes {
public:
    // The dots of the bar ("baseTabRedDot", ...), each with the badge it shows.
    static const std::vector<BadgePlace>& Places();
    // After each step: the screen in front (a tab, or a screen over one), the tab under it, and
    // the badges of `Places` lit now.
    void Note(std::string_view front, std::string_view tab, const std::set<ReddotName>& lit);
    // Whether the bar's dot of `badge` may still be hidden: its badge was dark at a look after
    // the bar's last refresh seen, or at the last look before it.
    bool Excused(ReddotName badge) const;
    // The bar is gone (a restart): what it showed is forgotten.
    void Reset();

private:
    int looks = 0;
    // The look at which the last refresh was seen; the refresh came after the look before.
    int refreshedAt = 0;
    std::string front;
    std::string tab;
    // Each badge lit now and the first look of its being lit.
    std::map<ReddotName, int> litSince;
};

// Whether a scrolling list above `dot` cuts or hides it and scrolls it whole into view (as
// `ListScrollsDotIntoView` tells), so the cut is no fault of the dot's.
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
    // Whether the node at `path` (below the screen's root) came up at a press and has not closed
    // since: hidden only with a panel above it, it shows again as the player left it.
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
    // press counts for the screen if it was on top before the press too, or if it lay right under
    // the top at the look before: a press that closes a box (a confirmation the screen asked) and
    // brings the screen back answers for it, and what the answer brings up on it is the player's.
    void Note(const std::string& screen, const Engine::Node& root, bool pressed);
    // After `Note`, with the screen right under the top and its root, looked at with no press: what
    // comes up on it while the top lies over it was not the player's doing.
    void NoteBeneath(const std::string& screen, const Engine::Node& root);
    bool Opened(std::string_view screen, std::string_view path) const;
    // Forgets the screens that are not loaded any more.
    void Keep(const std::set<std::string, std::less<>>& loaded);

private:
    std::map<std::string, OpenedByPlayer, std::less<>> screens;
    std::string top;
    // The screen right under the top at the last look.
    std::string beneath;
};

}  // namespace Velkar::Drive
