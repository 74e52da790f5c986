#include "tools/drive/monkey.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/game.h"
#include "app/text_table.h"
#include "campaign/menu/overlay_menu.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "platform/net/http_client.h"
#include "sandbox/core/server.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "services/connection/check_internet.h"
#include "services/tutorial/tutorial_manager.h"
#include "tools/drive/badge_check.h"
#include "tools/drive/driver.h"
#include "tools/drive/in_process_sandbox.h"
#include "tools/drive/leak_watch.h"
#include "tools/drive/press_effect.h"
#include "tools/drive/screen_check.h"
#include "widgets/overlay/overlay_popup.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define DRUMVALE_MONKEY_SANITIZED 1
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace Velkar::Drive {

namespace {

// The run in progress, for the last words of a process that a sanitizer or a signal ends: a
// report that names only the fault would not say where the monkey had taken the game, nor how.
struct RunningRun {
    const MonkeyReport* report = nullptr;
    const std::deque<std::string>* moves = nullptr;
    std::uint64_t seed = 0;
    bool faults = false;
    // Told once: a sanitizer that ends the process by abort() reaches the abort handler too.
    std::atomic<bool> told{false};
};
RunningRun running;

void PrintLastWords() {
    const MonkeyReport* report = running.report;
    if (!report || running.told.exchange(true)) return;
    std::fprintf(stderr, "drumvale-drive: monkey %llu died at step %d; scenes reached:\n",
                 static_cast<unsigned long long>(running.seed), report->steps);
    for (const auto& [scene, steps] : report->scenes) {
        std::fprintf(stderr, "  %s: %d steps\n", scene.c_str(), steps);
    }
    if (running.moves && !running.moves->empty()) {
        std::fprintf(stderr, "the last moves (again with --monkey %llu --steps %d%s):\n",
                     static_cast<unsigned long long>(running.seed), report->steps,
                     running.faults ? " --faults" : "");
        for (const std::string& move : *running.moves) {
            std::fprintf(stderr, "  %s\n", move.c_str());
        }
    }
    std::fflush(stderr);
}

// The signals that end a process at a fault. Under the sanitizers they report the faults of
// memory themselves and call back; an abort (a failed assertion, an exception nobody caught)
// reaches no sanitizer.
#ifdef DRUMVALE_MONKEY_SANITIZED
constexpr int kFatalSignals[] = {SIGABRT};
#else
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif

extern "C" void OnFatalSignal(int signal) {
    PrintLastWords();
    // The handler was installed to run once: the signal now ends the process as it would have.
    std::raise(signal);
}

// Installed for the length of one run.
class DeathReport {
public:
    DeathReport(const MonkeyReport& report, const std::deque<std::string>& moves,
                const MonkeyOptions& options) {
        running.report = &report;
        running.moves = &moves;
        running.seed = options.seed;
        running.faults = options.faults;
        running.told = false;
#ifdef DRUMVALE_MONKEY_SANITIZED
        __sanitizer_set_death_callback(&PrintLastWords);
#endif
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
            struct sigaction action{};
            action.sa_handler = &OnFatalSignal;
            action.sa_flags = SA_RESETHAND;
            sigemptyset(&action.sa_mask);
            sigaction(kFatalSignals[i], &action, &previous[i]);
        }
    }
    ~DeathReport() {
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
            sigaction(kFatalSignals[i], &previous[i], nullptr);
#ifdef DRUMVALE_MONKEY_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#endif
        running.report = nullptr;
        running.moves = nullptr;
    }
    DeathReport(const DeathReport&) = delete;
    DeathReport& operator=(const DeathReport&) = delete;

private:
    struct sigaction previous[std::size(kFatalSignals)]{};
};

// In percent of the requests, when faults are on.
constexpr int kFaultPercent = 10;
// The moves told with a failure: the way into a stall is mostly in its last few steps.
constexpr std::size_t kToldMoves = 24;

// Controls a press on whose centre would reach them now, in tree order.
std::vector<Engine::Node*> PressableControls(Game& game) {
    std::vector<Engine::Node*> found;
    Engine::UiSystem& ui = game.Ui();
    ui.UpdateLayout();
    const glm::vec2 size = ui.ScreenSize();
    for (const auto& scene : game.Scenes().Scenes()) {
        if (!scene->Root()) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto control = node.Get<Engine::Selectable>();
            const auto rect = node.Get<Engine::RectTransform>();
            if (!control || !rect || !control->IsInteractable()) return true;
            const glm::vec2 point = ui.ScreenPointOf(*rect);
            if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) return true;
            if (ui.IsReachable(node)) found.push_back(const_cast<Engine::Node*>(&node));
            return true;
        });
    }
    return found;
}

// The newest scene the player can see. A screen that hid itself can stay loaded (a popup kept
// for its next opening, a fly-in that closes itself), and the steps after it belong to the
// screen beneath: else a run long past a reward seemed spent on the reward.
std::string ShownScene(Game& game) {
    const auto& loaded = game.Scenes().Scenes();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        const Engine::Scene& scene = **it;
        if (scene.IsPersistent() || !scene.IsLoaded() || !scene.Root()) continue;
        // A hidden screen turns off its root or the controller's node just below it.
        bool shown = false;
        scene.Root()->Visit(false, [&](const Engine::Node& node) {
            shown = &node != scene.Root().get();
            return !shown;
        });
        if (shown) return scene.Name();
    }
    return {};
}

// The two ends of the tutorial's drag hint in screen pixels, while one is shown: a step that is
// answered by a drag takes input even though no control waits for a press.
std::optional<std::pair<glm::vec2, glm::vec2>> DragHint(Game& game) {
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->DragHintShown()) return std::nullopt;
    const auto rect = tutorial->GetNode()->Get<Engine::RectTransform>();
    if (!rect || rect->Size().x <= 0 || rect->Size().y <= 0) return std::nullopt;
    const Engine::Rect screen = game.Ui().ScreenRectOf(*rect);
    const glm::vec2 scale = screen.Size() / rect->Size();
    const auto [start, end] = tutorial->DragHint();
    return std::pair{screen.Min() + glm::vec2(start) * scale,
                     screen.Min() + glm::vec2(end) * scale};
}

// Why the game takes no input, as far as the monkey can tell: the input lock, and the control the
// tutorial raised with what a press on it would reach.
void DescribeInputState(Game& game, std::ostream& log) {
    Engine::UiSystem& ui = game.Ui();
    log << "input " << (ui.InputLocked() ? "locked" : "unlocked") << ", game time at "
        << game.Loop().Time().TimeScale() << " times real time\n";
    log << "scenes loaded, oldest first:";
    for (const auto& scene : game.Scenes().Scenes()) {
        if (!scene->IsPersistent() && scene->IsLoaded()) log << ' ' << scene->Name();
    }
    log << '\n';
    if (const OverlayMessageBox* box = OverlayMessageBox::TryInstance()) {
        for (const std::string& holder : box->LoadingHolderNames())
            log << "the loading overlay is held by " << holder << '\n';
    }
    // A few shown controls that a press would miss, and what it reaches instead.
    constexpr int kMissedShown = 4;
    int missed = 0;
    for (const auto& scene : game.Scenes().Scenes()) {
        if (!scene->Root() || missed >= kMissedShown) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto control = node.Get<Engine::Selectable>();
            const auto rect = node.Get<Engine::RectTransform>();
            if (missed >= kMissedShown || !control || !rect || ui.IsReachable(node)) return true;
            const Engine::RectTransform* hit = ui.HitTest(ui.ScreenPointOf(*rect));
            log << "a press on " << node.Path() << " ("
                << (control->IsInteractable() ? "interactable" : "not interactable") << ") reaches "
                << (hit ? hit->GetNode()->Path() : "nothing") << '\n';
            ++missed;
            return true;
        });
    }
    const TutorialManager* tutorial = TutorialManager::Instance();
    const Engine::Node* raised = tutorial ? tutorial->RaisedControl() : nullptr;
    if (!raised) return;
    const auto control = raised->Get<Engine::Selectable>();
    const auto rect = raised->Get<Engine::RectTransform>();
    log << "the tutorial raises " << raised->Path() << ": "
        << (control && control->IsInteractable() ? "interactable" : "not interactable");
    if (rect) {
        const Engine::RectTransform* hit = ui.HitTest(ui.ScreenPointOf(*rect));
        log << ", a press on it reaches " << (hit ? hit->GetNode()->Path() : "nothing");
    }
    log << '\n';
}

// What stands on top while a tab shows: the tabs themselves and the home's battle. The back key
// on them asks to quit, which is a way out of its own.
const std::set<std::string, std::less<>> kTabRoots = {"s_mainGame", "s_idle_menu", "s_base_menu",
                                                      "s_mode_menu", "s_formation"};

// How long a screen may hold the back key before a back key that does nothing counts against it:
// longer than the summon reveal's box drop (3.6 s).
constexpr double kBackHeldMs = 5'000;
// A look that must stand this many steps running before it counts: a dot pops in and an amount
// counts up a moment after what changed them.
constexpr int kLingeringLooks = 3;
// How the badge check names what lies over a dot, at the end of its line.
constexpr std::string_view kCoveredBy = " is covered by ";

// The connection alert's node while the alert covers the game, else nothing. It lies over every
// screen, and its own buttons (try again, restart) are the way on from it.
const Engine::Node* ShownConnectionAlert() {
    const CheckInternet* watchdog = CheckInternet::TryInstance();
    return watchdog && watchdog->IsAlertShown() ? watchdog->GetNode() : nullptr;
}

// The overlay's message box while it shows a box ("That name is already taken"): it lies over
// every screen, takes no back key, and its confirm is the way on from it.
constexpr std::string_view kMessageBox = "overlay_message_box";
const Engine::Node* ShownMessageBox() {
    const OverlayMessageBox* box = OverlayMessageBox::TryInstance();
    return box && box->IsShowingBox() ? box->GetNode() : nullptr;
}

// The overlay's confirmation panel while it asks ("Open your chests for these rewards?"): below
// the message box but over every screen, it holds the back key too, and its confirm and cancel
// lead on.
constexpr std::string_view kConfirmationPanel = "overlay_popup";
const Engine::Node* ShownConfirmationPanel() {
    const OverlayPopup* popup = OverlayPopup::TryInstance();
    return popup && popup->IsShowing() ? popup->GetNode() : nullptr;
}

// The root of the screen `screen` the player faces, the newest loaded of that name; nothing when
// it is not loaded.
const Engine::Node* RootOf(Game& game, std::string_view screen) {
    if (screen == CheckInternet::kScene) return ShownConnectionAlert();
    if (screen == kMessageBox) return ShownMessageBox();
    if (screen == kConfirmationPanel) return ShownConfirmationPanel();
    const auto& loaded = game.Scenes().Scenes();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if ((*it)->Name() == screen && (*it)->Root()) return (*it)->Root().get();
    return nullptr;
}

// The controls of the screen `screen` whose root is `root` that the player can press now and that
// read as a way out of it by their names: what a player tries to leave by. Every button of the
// connection alert leads on. Whether one does is seen by pressing it.
std::vector<Engine::Node*> WayOutControls(const std::vector<Engine::Node*>& controls,
                                          std::string_view screen, const Engine::Node& root) {
    static const std::vector<std::string_view> words = {
        "close", "back",    "exit",      "return",   "cancel", "leave",   "backdrop",
        "quit",  "confirm", "yesbutton", "nobutton", "btnok",  "okbutton"};
    const bool anyLeads = screen == CheckInternet::kScene;
    std::vector<Engine::Node*> found;
    for (Engine::Node* control : controls) {
        if (!root.IsAncestorOf(*control) && control != &root) continue;
        std::string name = control->Name();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (anyLeads || std::any_of(words.begin(), words.end(), [&](std::string_view word) {
                return name.find(word) != std::string::npos;
            }))
            found.push_back(control);
    }
    return found;
}

// The screen shown right under `top`: the one below it in the screen manager's stack, or the tab
// under the stack's only screen; empty when it is hidden (under a full-screen view) or there is
// none.
std::string ScreenBeneath(std::string_view top) {
    const SceneManager* screens = SceneManager::TryInstance();
    if (!screens) return {};
    const auto& stack = screens->Stack();
    for (std::size_t i = stack.size(); i-- > 0;) {
        if (!stack[i] || stack[i]->SceneName() != top) continue;
        // Home's battle at the stack's bottom stands for the tab over it, as on top.
        const Controller* below = i > 0 ? stack[i - 1].get() : nullptr;
        if ((!below || below->SceneName() == "s_mainGame") && !kTabRoots.contains(top))
            below = screens->Find(screens->CurrentTabView());
        const bool shown = below && !below->IsDestroyed() && below->GetNode() &&
                           below->GetNode()->ActiveInHierarchy();
        return shown ? below->SceneName() : std::string();
    }
    return {};
}

// What keeps the shown dots under `root` from being seen, as the badge check tells it, but for a
// dot a scrolling list cuts at an edge it still scrolls past: a player scrolling on sees it whole.
std::vector<std::string> ShownBadgeFaults(const Engine::Node& root, Engine::UiSystem& ui) {
    std::vector<std::string> faults;
    root.Visit(false, [&](const Engine::Node& node) {
        if (!IsBadgeDot(node) || !BadgeShown(node) || ScrollsIntoView(node, ui)) return true;
        for (std::string& fault : CheckShownBadge(node, ui)) faults.push_back(std::move(fault));
        return true;
    });
    return faults;
}

// The screen the player faces: the screen manager's top, or the tab when only home's battle lies
// over it; else the newest scene shown.
std::string TopScreen(Game& game) {
    const SceneManager* screens = SceneManager::TryInstance();
    if (!screens) return ShownScene(game);
    const Controller* top = screens->Top();
    if (top && top->SceneName() != "s_mainGame") return top->SceneName();
    return screens->CurrentTabView().empty() ? ShownScene(game) : screens->CurrentTabView();
}

}  // namespace

std::string FrontScreen(Game& game) {
    if (ShownConnectionAlert()) return std::string(CheckInternet::kScene);
    if (ShownMessageBox()) return std::string(kMessageBox);
    if (ShownConfirmationPanel()) return std::string(kConfirmationPanel);
    return TopScreen(game);
}

ScreenState StateOf(Game& game) {
    ScreenState state;
    Engine::UiSystem& ui = game.Ui();
    ui.UpdateLayout();
    const std::string top = TopScreen(game);
    state.scenes = FrontScreen(game) + ':';
    // The hold tooltip lies over every screen, and the back key closes it before the screen
    // below hears of it.
    if (const ToolTipController* tooltip = ToolTipController::TryInstance();
        tooltip && tooltip->IsShowing())
        state.scenes += " (tooltip)";
    for (const auto& scene : game.Scenes().Scenes()) {
        if (!scene->IsLoaded() || !scene->Root()) continue;
        state.scenes += ' ' + scene->Name();
        if (scene->Name() != top) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto rect = node.Get<Engine::RectTransform>();
            if (!rect) return true;
            const Engine::Rect r = ui.ScreenRectOf(*rect);
            const auto image = node.Get<Engine::UiImage>();
            const auto graphic = node.Get<Engine::Graphic>();
            state.nodes.push_back(fmt::format(
                "{} {:.0f},{:.0f},{:.0f},{:.0f} {:.2f} {:.2f}", node.Path(), r.x, r.y, r.width,
                r.height, image ? image->FillAmount() : 1.0f, graphic ? graphic->colour.a : 1.0f));
            return true;
        });
    }
    return state;
}

namespace {

std::vector<std::string> HeldBlocks(const SceneManagerSupporter& supporter) {
    std::vector<std::string> keys;
    for (const BlockKey& key : supporter.Blocks()) {
        keys.push_back(std::holds_alternative<std::string>(key)
                           ? std::get<std::string>(key)
                           : fmt::format("{}", std::get<const void*>(key)));
    }
    return keys;
}

}  // namespace

std::string RestartBlocks::Look(Game& game) {
    const SceneManagerSupporter* supporter = SceneManagerSupporter::TryInstance();
    if (!supporter) return {};
    if (!game.Scenes().IsLoaded("s_overlay_menu")) {
        if (!down) {
            // What the screens held as they went down, and what they held a look before.
            before = std::move(held);
            for (std::string& key : HeldBlocks(*supporter)) {
                if (std::find(before.begin(), before.end(), key) == before.end())
                    before.push_back(std::move(key));
            }
            held.clear();
            down = true;
            looks = 0;
        }
        return {};
    }
    if (down) {
        // The loading overlay holds the back key under one name for whoever shows it: while it
        // shows over the new home, a request of the new session may hold it. Home is looked at
        // once it has gone (one that never goes leaves the game taking no input).
        const SceneManager* screens = SceneManager::TryInstance();
        const OverlayMessageBox* box = OverlayMessageBox::TryInstance();
        const bool home =
            screens && !screens->ActiveShield() && !game.Scenes().IsLoaded("s_loading") &&
            !(box && !box->LoadingHolderNames().empty()) && kTabRoots.contains(FrontScreen(game));
        if (!home) return {};
        const std::vector<std::string> now = HeldBlocks(*supporter);
        std::vector<std::string> left;
        for (const std::string& key : before) {
            if (std::find(now.begin(), now.end(), key) != now.end()) left.push_back(key);
        }
        if (!left.empty()) {
            if (++looks < kLingeringLooks) return {};
            return fmt::format(
                "the new session's home shows with the back key still blocked by {}, held since "
                "before the restart",
                fmt::join(left, ", "));
        }
        down = false;
        before.clear();
        ++restarts;
    }
    held = HeldBlocks(*supporter);
    return {};
}

std::string ScreenLooks::Look(Game& game, bool pressed, bool pressedBack,
                              const ScreenState& beforeBack) {
    if (std::string fault = restartBlocks.Look(game); !fault.empty()) return fault;
    const auto isKey = [&game](std::string_view key) { return game.Texts().Has(key); };
    const auto& loaded = game.Scenes().Scenes();
    for (const auto& scene : loaded) {
        if (!scene->IsLoaded() || !scene->Root()) continue;
        for (const std::string& fault : CheckDrawnTexts(*scene->Root(), isKey))
            return fmt::format("on {}: {}", scene->Name(), fault);
    }
    Engine::UiSystem& ui = game.Ui();
    const TutorialManager* tutorial = TutorialManager::Instance();
    const bool led = tutorial && tutorial->IsActive();
    std::vector<std::string> lingering;
    const std::string top = TopScreen(game);
    const Engine::Scene* topScene = nullptr;
    for (const auto& scene : loaded) {
        if (scene->Name() == top) topScene = scene.get();
    }
    // While the screen manager's shield, the loading screen or overlay or a message box is up
    // it lies over everything on purpose, and the badges are looked at once it is down.
    const SceneManager* screens = SceneManager::TryInstance();
    const OverlayMessageBox* box = OverlayMessageBox::TryInstance();
    const bool shielded = (screens && screens->ActiveShield()) ||
                          game.Scenes().IsLoaded("s_loading") ||
                          (box && (box->IsShowingBox() || !box->LoadingHolderNames().empty()));
    if (OverlayMenu::TryInstance() && GameData::TrySave() && screens) {
        std::set<ReddotName> barLit;
        for (const BadgePlace& place : BarRefreshes::Places())
            if (PlaceLit(place)) barLit.insert(place.badge);
        bar.Note(top, screens->CurrentTabView(), barLit);
    } else {
        bar.Reset();
    }
    std::set<std::string, std::less<>> loadedNames;
    for (const auto& scene : loaded)
        if (scene->IsLoaded()) loadedNames.insert(scene->Name());
    opened.Keep(loadedNames);
    if (topScene) opened.Note(top, *topScene->Root(), pressed);
    if (const std::string beneath = ScreenBeneath(top); !beneath.empty()) {
        if (const Engine::Node* root = RootOf(game, beneath)) opened.NoteBeneath(beneath, *root);
    }
    if (topScene && !ui.InputLocked() && !shielded) {
        std::vector<const Engine::Scene*> looked{topScene};
        // The menu bars show their badges over the tabs only; a screen over them covers them.
        if (kTabRoots.contains(top)) {
            for (const auto& scene : loaded) {
                if (scene.get() != topScene && scene->Root() &&
                    (scene->Name() == "s_overlay_menu" || kTabRoots.contains(scene->Name())))
                    looked.push_back(scene.get());
            }
        }
        // Something of another scene over the middle of the screen (the connection alert, a
        // fly-in) holds the player for a while: the dots below it are seen once it goes.
        const glm::vec2 size = ui.ScreenSize();
        const Engine::RectTransform* middle = ui.HitTest(size * 0.5f);
        const bool heldElsewhere =
            middle && std::none_of(looked.begin(), looked.end(), [&](const Engine::Scene* s) {
                return s->Root()->IsAncestorOf(*middle->GetNode());
            });
        for (const Engine::Scene* scene : looked) {
            // While a lesson's veil holds the player, a bar does not show its dots afresh (it
            // does so each time it shows), and the controls under the veil are out of reach: a
            // dot left out of date there is shown again before the player can press it.
            // A bar dot whose badge lit since the bar last showed its dots shows at the next.
            const auto excused = [&](const BadgePlace& place, const Engine::Node& control) {
                if (led && !ui.IsReachable(control)) return true;
                const auto& barPlaces = BarRefreshes::Places();
                const bool onBar =
                    scene->Name() == "s_overlay_menu" &&
                    std::any_of(barPlaces.begin(), barPlaces.end(),
                                [&](const BadgePlace& own) { return own.dot == place.dot; });
                return onBar && bar.Excused(place.badge);
            };
            for (std::string& fault : CheckLitBadges(scene->Name(), *scene->Root(), excused))
                lingering.push_back(scene->Name() + ": " + fault);
            if (heldElsewhere) continue;
            for (std::string& fault : ShownBadgeFaults(*scene->Root(), ui)) {
                // While the tutorial leads, its shield lies over the screen on purpose.
                const std::size_t by = fault.find(kCoveredBy);
                if (led && by != std::string::npos) continue;
                // A panel the player opened over the screen (a sort menu) covers its dots
                // until the player closes it.
                if (by != std::string::npos && scene == topScene &&
                    opened.Opened(top, std::string_view(fault).substr(by + kCoveredBy.size())))
                    continue;
                lingering.push_back(scene->Name() + ": " + fault);
            }
        }
    }
    for (std::string& fault : CheckTopBar(game)) lingering.push_back(std::move(fault));
    std::map<std::string, int> seen;
    for (std::string& fault : lingering) {
        const int times = standing.contains(fault) ? standing[fault] + 1 : 1;
        if (times >= kLingeringLooks) return fault;
        seen[std::move(fault)] = times;
    }
    standing = std::move(seen);
    // Before home the start's screens wait for the server and take no back key; from home
    // on every screen has a way out. While the connection alert covers the game, the way on is
    // among its own buttons, not on the screen below it.
    const bool pastStart = game.Scenes().IsLoaded("s_overlay_menu");
    const std::string front = FrontScreen(game);
    const Engine::Node* frontRoot = RootOf(game, front);
    if (pressedBack && pastStart && !front.empty() && !kTabRoots.contains(front) && !led &&
        frontRoot && !ui.InputLocked() && StateOf(game) == beforeBack) {
        // A screen that is still coming in shows its controls a moment later: only the same
        // screen found so at several back keys running has no way out.
        // A screen with nothing to press waits (for the network, for an animation), which
        // the check on a game taking no input tells; this one looks for a screen that takes
        // presses and none of them leaves it.
        const std::vector<Engine::Node*> controls = PressableControls(game);
        // The maintenance notice waits for the server on purpose.
        const bool waiting =
            controls.empty() ||
            (ServerManager::HasInstance() && ServerManager::Instance().IsBlockTouch()) ||
            (box && box->IsShowingMaintenance());
        if (waiting) {
            shut = {};
        } else {
            const double now = game.Loop().Time().RealTimeMs();
            if (shut.first != front) shutSinceMs = now;
            shut = {front, shut.first == front ? shut.second + 1 : 1};
            // A screen may hold the back key for a few seconds on purpose (the summon
            // reveal's box drop): only one that holds it longer is shut.
            if (shut.second >= kLingeringLooks && now - shutSinceMs >= kBackHeldMs) {
                // A close that is named so but bound to nothing is no way out: what pressing
                // it does is for the run to see.
                if (WayOutControls(controls, front, *frontRoot).empty()) {
                    return fmt::format(
                        "{} has no way out: no control reads as a close or back, and the "
                        "back key did nothing {} times running",
                        front, shut.second);
                }
                toTry = shut;
            }
        }
    } else if (front != shut.first) {
        shut = {};
    }
    return {};
}

std::optional<std::pair<std::string, int>> ScreenLooks::TakeScreenToTry() {
    return std::exchange(toTry, std::nullopt);
}

void ScreenLooks::WayOutFound() {
    shut = {};
}
namespace {

// How long a press of a close may take to leave its screen: a popup's closing animation, or the
// request a close sends before it goes.
constexpr double kLeaveMs = 2'000;
constexpr double kLeaveLookMs = 250;
// How long a look waits to see which nodes change on their own.
constexpr double kRestlessMs = 1'200;
// How often one close is pressed while each press changes the screen but leaves it on top: a
// back button closes the screen's panels one at a time (a picker, an editor), then the screen.
constexpr int kPressesOfOneClose = 4;

}  // namespace

WayOutTry TryWaysOut(Driver& driver, const std::string& screen,
                     const std::function<void(const std::string&)>& onPress) {
    WayOutTry result;
    // The closes that changed nothing or were pressed as often as one may be, and how often
    // each was pressed.
    std::set<std::string, std::less<>> spent;
    std::map<std::string, int, std::less<>> presses;
    const auto left = [&driver, &screen] {
        const OverlayMessageBox* box = OverlayMessageBox::TryInstance();
        return FrontScreen(driver.GetGame()) != screen ||
               (screen != kMessageBox && box && box->IsShowingBox());
    };
    while (!left()) {
        Game& game = driver.GetGame();
        // Looked for again after each press: a close can lead back to a page with closes of its
        // own.
        Engine::Node* control = nullptr;
        if (const Engine::Node* root = RootOf(game, screen)) {
            for (Engine::Node* candidate : WayOutControls(PressableControls(game), screen, *root)) {
                if (spent.contains(candidate->Path())) continue;
                control = candidate;
                break;
            }
        }
        if (!control) break;
        const std::string path = control->Path();
        if (++presses[path] >= kPressesOfOneClose) spent.insert(path);
        if (onPress) onPress(path);
        const PressMark before = MarkNow(driver);
        const glm::vec2 point = game.Ui().ScreenPointOf(*control->Get<Engine::RectTransform>());
        game.PointerDown(point);
        driver.Frame();
        game.PointerUp(point);
        for (double waited = 0; waited < kLeaveMs && !left(); waited += kLeaveLookMs)
            driver.RunFor(kLeaveLookMs);
        if (left()) {
            result.leftBy = path;
            break;
        }
        const PressMark after = MarkNow(driver);
        std::vector<std::string> changes = PressChanges(before, after, 0);
        // Of a press that changed only nodes, those that go on changing with no press (a
        // countdown, a pulsing button) are no answer.
        if (!changes.empty() && after.screens == before.screens && after.toasts == before.toasts &&
            after.sounds == before.sounds && after.links == before.links) {
            driver.RunFor(kRestlessMs);
            changes = PressChanges(before, after, 0, RestlessNodes(after, MarkNow(driver)));
        }
        if (changes.empty()) spent.insert(path);
        result.tried.push_back(
            changes.empty()
                ? path + " changed nothing"
                : fmt::format(
                      "{} left it on top and changed {}", path,
                      fmt::join(changes.begin(),
                                changes.begin() + std::min<std::size_t>(changes.size(), 2), ", ")));
    }
    return result;
}

MonkeyReport RunMonkey(Driver& driver, const MonkeyOptions& options, std::ostream& log) {
    MonkeyReport report;
    std::deque<std::string> moves;
    const DeathReport lastWords(report, moves, options);
    LeakWatch leaks;
    ScreenLooks looks;
    std::mt19937_64 random(options.seed);
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    if (options.faults) {
        if (!driver.Sandbox()) {
            report.failure = "faults need the in-process sandbox";
            return report;
        }
        driver.Control(fmt::format("monkey {} {}", kFaultPercent, options.seed));
    }
    double lastPressableMs = driver.GetGame().Loop().Time().RealTimeMs();
    double lastTransferMs = -std::numeric_limits<double>::infinity();
    const auto told = [&](int step, const std::string& scene, std::string move) {
        if (moves.size() == kToldMoves) moves.pop_front();
        moves.push_back(fmt::format("step {} on {}: {}", step, scene, std::move(move)));
        // With --log debug every move stands among the flows it starts.
        Engine::LogDebug(Engine::LogChannel::General, "monkey {}", moves.back());
    };
    for (int step = 0; step < options.steps; ++step) {
        Game& game = driver.GetGame();
        Engine::UiSystem& ui = game.Ui();
        const double now = game.Loop().Time().RealTimeMs();
        const std::string scene = ShownScene(game);
        const std::string shown = scene.empty() ? "(none)" : scene;
        // Each new scene is told at once: a crash that no sanitizer catches still shows where.
        if (report.scenes[shown]++ == 0) log << "step " << step << ": reached " << shown << '\n';
        ++report.steps;

        const std::vector<Engine::Node*> controls =
            ui.InputLocked() ? std::vector<Engine::Node*>{} : PressableControls(game);
        const auto dragHint = ui.InputLocked() ? std::nullopt : DragHint(game);
        if (!controls.empty() || dragHint) lastPressableMs = now;
        // A transfer in flight ends by its own time-out (a bundle may take a minute before each
        // retry, and pauses before the next): while one ran lately the game waits for the
        // network, and is not stuck unless that goes on.
        if (game.Http().Running() > 0) lastTransferMs = now;
        const bool waitingForNetwork = now - lastTransferMs < options.stuckMs;
        const double allowed = waitingForNetwork ? options.networkWaitMs : options.stuckMs;
        if (now - lastPressableMs >= allowed) {
            report.failure = fmt::format(
                "the game took no input for {:.0f} s of game time at step {} on {}",
                (now - lastPressableMs) / 1000, step, scene.empty() ? "no scene" : scene);
            break;
        }

        const glm::vec2 size = ui.ScreenSize();
        const auto anywhere = [&] {
            return glm::vec2(std::uniform_real_distribution<float>(0, size.x)(random),
                             std::uniform_real_distribution<float>(0, size.y)(random));
        };
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        bool pressed = false;
        bool pressedBack = false;
        ScreenState beforeBack;
        try {
            if (roll < 65 && !controls.empty()) {
                Engine::Node* control = controls[std::uniform_int_distribution<std::size_t>(
                    0, controls.size() - 1)(random)];
                const glm::vec2 point = ui.ScreenPointOf(*control->Get<Engine::RectTransform>());
                told(step, shown, "tap " + control->Path());
                pressed = true;
                game.PointerDown(point);
                driver.Frame();
                game.PointerUp(point);
            } else if (roll < 75 || (dragHint && controls.empty())) {
                // Now and then the drag a shown hint asks for, as a player would follow it.
                const bool followHint = dragHint && chance(50);
                const glm::vec2 from = followHint ? dragHint->first : anywhere();
                const glm::vec2 to = followHint ? dragHint->second : anywhere();
                told(
                    step, shown,
                    fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
                game.PointerDown(from);
                for (int i = 1; i <= 8; ++i) {
                    driver.Frame();
                    game.PointerMove(from + (to - from) * (static_cast<float>(i) / 8));
                }
                game.PointerUp(to);
            } else if (roll < 85) {
                told(step, shown, "back");
                pressedBack = true;
                beforeBack = StateOf(game);
                game.Back();
            } else if (roll < 87 && options.faults) {
                // A dropped line, as a phone leaving the network would see it.
                told(step, shown, "drop the sockets");
                driver.Control("kick all");
            } else {
                const glm::vec2 point = anywhere();
                told(step, shown, fmt::format("tap {:.0f},{:.0f}", point.x, point.y));
                pressed = true;
                game.PointerDown(point);
                driver.Frame();
                game.PointerUp(point);
            }
            // Some time for the answer: mostly a moment, now and then long enough for timers.
            driver.RunFor(chance(10) ? 3'000 : 250);
        } catch (const std::exception& error) {
            report.failure = fmt::format("step {} on {} failed: {}", step, shown, error.what());
            break;
        }
        for (std::string& error : driver.TakeErrors()) {
            log << "step " << step << ": " << error << '\n';
            report.errors.push_back(std::move(error));
        }
        leaks.Note(driver);
        if (options.lookAtScreens) {
            try {
                std::string fault = looks.Look(game, pressed, pressedBack, beforeBack);
                if (const auto shut = looks.TakeScreenToTry(); shut && fault.empty()) {
                    const WayOutTry tried =
                        TryWaysOut(driver, shut->first, [&](const std::string& path) {
                            told(step, shown, "tap " + path + ", to see that it leaves");
                        });
                    if (!tried.leftBy.empty()) {
                        report.waysOut.push_back(
                            fmt::format("{}: {} left it", shut->first, tried.leftBy));
                        looks.WayOutFound();
                    } else if (FrontScreen(driver.GetGame()) == shut->first) {
                        fault = fmt::format(
                            "{} has no way out: the back key did nothing {} times running, and of "
                            "its closes {}",
                            shut->first, shut->second, fmt::join(tried.tried, "; "));
                    }
                }
                if (!fault.empty()) {
                    report.failure = fmt::format("step {} on {}: {}", step, shown, fault);
                    break;
                }
            } catch (const std::exception& error) {
                report.failure = fmt::format("step {} on {}: the screens cannot be looked at: {}",
                                             step, shown, error.what());
                break;
            }
        }
    }
    if (options.faults && driver.Sandbox()) driver.Control("monkey off");
    // No credential that passed through the client may stay in its log or its files.
    leaks.Note(driver);
    report.leaks = leaks.Leaks(driver.DataFolder());
    for (const std::string& leak : report.leaks) log << "a secret reached " << leak << '\n';
    if (report.failure.empty() && !report.leaks.empty()) {
        report.failure =
            fmt::format("{} secrets reached the log or the data folder", report.leaks.size());
    }
    // What the player would see at the end of a failed run, to find the way there again.
    if (!report.failure.empty()) {
        log << "the last moves (again with --monkey " << options.seed << " --steps " << report.steps
            << (options.faults ? " --faults" : "") << "):\n";
        for (const std::string& move : moves) log << "  " << move << '\n';
        try {
            log << "the screen at the failure:\n" << driver.Tree();
            DescribeInputState(driver.GetGame(), log);
        } catch (const std::exception& error) {
            log << "the screen at the failure cannot be listed: " << error.what() << '\n';
        }
    }
    return report;
}

}  // namespace Velkar::Drive
