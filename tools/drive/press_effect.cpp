/*
 * Turns the interface into a flat map from node path to a line of text, so that two moments can be
 * compared by plain string comparison. One walk over the loaded scenes fills the map, and the
 * counts of toasts, sounds and links are read beside it. The same comparison serves twice: on two
 * marks with no press between them it finds what moves by itself, and on the marks around a press
 * it finds the candidates, from which the first result is taken away. A mark holds copies, so it
 * stays readable after its nodes are gone.
 */
#include "tools/drive/press_effect.h"

#include <algorithm>
#include <functional>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "tools/drive/driver.h"

namespace Velkar::Drive {

namespace {

// What a shown node of the interface shows: where it is, its text and ink, its picture and tint,
// its ground, the look of a button, and whether it takes presses. A node without a rectangle (the
// battlefield's) is no part of it.
std::string Shows(const Engine::Node& node, Engine::UiSystem& ui) {
    // The rectangle is used without a test, so a caller must pass only nodes that have one; the
    // walk in `MarkNow` turns the others away first.
    const auto rect = node.Get<Engine::RectTransform>();
    const Engine::Rect r = ui.ScreenRectOf(*rect);
    // Whole pixels hide tiny shifts: an x of 10.2 that becomes 10.4 still reads 10 and is no
    // change.
    std::string out = fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
    if (const auto field = node.Get<Engine::TextField>()) {
        out += fmt::format(" \"{}\"", field->Text());
    } else if (const auto label = node.Get<Engine::Label>()) {
        const glm::vec4& c = label->Style().colour;
        out += fmt::format(" \"{}\" ink {:.2f},{:.2f},{:.2f}", label->Text(), c.r, c.g, c.b);
    }
    if (const auto panel = node.Get<Engine::Panel>()) {
        const Engine::PanelStyle& p = panel->style;
        out += fmt::format(
            " ground {:.2f},{:.2f},{:.2f}/{:.2f},{:.2f},{:.2f} rim {:.2f},{:.2f},{:.2f}", p.top.r,
            p.top.g, p.top.b, p.bottom.r, p.bottom.g, p.bottom.b, p.rim.r, p.rim.g, p.rim.b);
        if (p.greyed) out += " greyed";
    }
    if (const auto image = node.Get<Engine::UiImage>()) {
        out += " " + image->SpriteName();
        out += fmt::format(" fill {:.2f}", image->FillAmount());
    }
    if (const auto graphic = node.Get<Engine::Graphic>()) {
        const auto& c = graphic->colour;
        out += fmt::format(" #{:.2f},{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b, c.a);
    }
    if (const auto button = node.Get<Engine::Button>()) out += " " + button->StyleName();
    if (const auto control = node.Get<Engine::Selectable>())
        out += control->IsInteractable() ? " on" : " off";
    return out;
}

// The battlefield behind home fights on by itself, and the ripple under the finger follows every
// press: neither is an answer of the control pressed.
constexpr std::string_view kBattlefield = "Battlefield";
constexpr std::string_view kTouchRipple = "touchScreenParticle";

}  // namespace

PressMark MarkNow(Driver& driver) {
    PressMark mark;
    Game& game = driver.GetGame();
    Engine::UiSystem& ui = game.Ui();
    // Places are read from the layout below, so it is brought up to date before the walk.
    ui.UpdateLayout();
    std::string path;
    const std::function<void(const Engine::Node&, int)> walk = [&](const Engine::Node& node,
                                                                   int place) {
        // Returning here leaves out everything below the node too, so a shown child of a hidden
        // panel is not in the mark.
        if (!node.ActiveSelf() || !node.Get<Engine::RectTransform>() || node.Name() == kTouchRipple)
            return;
        const std::size_t parentLength = path.size();
        // The number tells siblings of one name apart: two children named "row" become "/row#0"
        // and "/row#1". The callers count hidden siblings as well, so hiding the first does not
        // rename the second.
        path += fmt::format("/{}#{}", node.Name(), place);
        mark.drawn.emplace(path, Shows(node, ui));
        std::map<std::string, int, std::less<>> seen;
        for (const auto& child : node.Children()) walk(*child, seen[child->Name()]++);
        // All levels share the one `path`, so it is cut back to the parent's before the next
        // sibling adds its own name.
        path.resize(parentLength);
    };
    for (const auto& scene : game.Scenes().Scenes()) {
        const std::shared_ptr<Engine::Node> root = scene->Root();
        // A root needs no rectangle and gets no entry of its own; it only starts the paths of its
        // children.
        if (!root || !root->ActiveSelf() || root->Name() == kBattlefield) continue;
        path = root->Name();
        std::map<std::string, int, std::less<>> seen;
        for (const auto& child : root->Children()) walk(*child, seen[child->Name()]++);
    }
    if (auto* manager = SceneManager::TryInstance()) {
        mark.screens.push_back(manager->CurrentTabView());
        for (const auto& controller : manager->Stack())
            if (controller) mark.screens.push_back(controller->SceneName());
    }
    if (const auto* toasts = ToastMessageController::TryInstance())
        mark.toasts = toasts->MessagesShown();
    if (const auto* sounds = SoundManager::TryInstance()) mark.sounds = sounds->UiSoundsAsked();
    mark.links = driver.OpenedLinks().size();
    return mark;
}

std::vector<std::string> RestlessNodes(const PressMark& earlier, const PressMark& later) {
    std::vector<std::string> nodes;
    for (const auto& [path, shown] : later.drawn) {
        const auto was = earlier.drawn.find(path);
        if (was == earlier.drawn.end() || was->second != shown) nodes.push_back(path);
    }
    // The first pass cannot see a node that is gone from the later mark, so a second one adds it;
    // no path is listed twice.
    for (const auto& [path, shown] : earlier.drawn)
        if (!later.drawn.contains(path)) nodes.push_back(path);
    return nodes;
}

std::vector<std::string> PressChanges(const PressMark& before, const PressMark& after,
                                      std::size_t sent, const std::vector<std::string>& restless) {
    std::vector<std::string> changes;
    if (after.screens != before.screens)
        changes.push_back(fmt::format("the screens [{}] became [{}]",
                                      fmt::join(before.screens, ", "),
                                      fmt::join(after.screens, ", ")));
    if (sent > 0) changes.push_back(fmt::format("{} messages sent", sent));
    // Counts are only compared for being unequal, so three toasts between the marks still give one
    // line.
    if (after.toasts != before.toasts) changes.push_back("a toast shown");
    if (after.sounds != before.sounds) changes.push_back("a sound played");
    if (after.links != before.links) changes.push_back("a web page opened");
    const std::set<std::string, std::less<>> still(restless.begin(), restless.end());
    for (const std::string& path : RestlessNodes(before, after)) {
        // A restless path is skipped whatever happened to it, even when the press hid the node.
        if (still.contains(path)) continue;
        const auto was = before.drawn.find(path);
        const auto now = after.drawn.find(path);
        // Each path comes from at least one of the two marks, so when both lookups succeed the
        // last branch can read both. A panel that closes gives a "hidden" line for itself and one
        // for each recorded node under it that is not restless.
        if (was == before.drawn.end()) {
            changes.push_back(path + " shown");
        } else if (now == after.drawn.end()) {
            changes.push_back(path + " hidden");
        } else {
            changes.push_back(path + " " + was->second + " became " + now->second);
        }
    }
    return changes;
}

}  // namespace Velkar::Drive
