/*
 * Plays the game from script commands or direct calls, frame by frame, and turns whatever goes
 * wrong into exceptions. Without a settings file the game talks to an in-process sandbox on a
 * virtual clock; with one it uses the network and real time. Boot builds a game, Register and
 * Start bring it up, and actions find a visible node, send input and run a few frames for the
 * effect to show. Time passes for the game only while a call runs frames. The sandbox, data
 * folder, device secrets and error list belong to the driver, so they outlast a single game.
 */
#include "tools/drive/driver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/game.h"
#include "app/game_view.h"
#include "app/install.h"
#include "app/platform_services.h"
#include "app/settings.h"
#include "engine/log/log.h"
#include "engine/render/gl/window.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/chance.h"
#include "platform/device/open_link.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "platform/storage/keyring.h"
#include "sandbox/core/server.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_manager.h"
#include "tools/drive/in_process_sandbox.h"
#include "tools/drive/picture_tree.h"

namespace Velkar::Drive {

namespace fs = std::filesystem;

namespace {

// A game's view of the driver's device store: what one game stored, the next game booted on
// the same data folder finds.
class DeviceKeyring final : public Platform::Keyring {
public:
    // The game owns its keyring and destroys it on teardown, so this object only forwards to a
    // store that it shares with the driver.
    explicit DeviceKeyring(std::shared_ptr<Platform::MemoryKeyring> secrets)
        : secrets(std::move(secrets)) {}
    void Store(std::string_view key, std::string_view secret) override {
        secrets->Store(key, secret);
    }
    std::optional<std::string> Load(std::string_view key) override { return secrets->Load(key); }
    void Erase(std::string_view key) override { secrets->Erase(key); }
    // True although the store is in memory, since it outlives the game it is handed to and a
    // restarted game finds its secrets again.
    bool Persistent() const override { return true; }

private:
    std::shared_ptr<Platform::MemoryKeyring> secrets;
};

// Frames a step takes for its effects to show: the press, the release, the answer to it.
constexpr int kSettleFrames = 3;
// Backspaces that clear a text field before typing: more than any field holds.
constexpr int kMaxClearedCharacters = 256;
// With DriverOptions::longWaitFrames, a long wait on the virtual clock with no finger on the
// screen and nothing drawn runs its first second and its last half at the game's frame rate,
// and the time between in frames of a tenth of a second: a countdown of minutes costs a sixth of
// its frames. The game takes such frames from a slow device too; what a step starts, or what
// ends just before the wait does, still has its frames at the usual rate.
constexpr double kLongWaitFrameMs = 100;
constexpr double kLongWaitLeadMs = 1000;
// The lead and the tail together fill a wait of 1500 ms or less, so such a wait has no long
// frames.
constexpr double kLongWaitTailMs = 500;

fs::path MakeTemporaryFolder() {
    // mkdtemp replaces the six X in place and creates the folder, so the pattern has to be a
    // writable string and afterwards holds the real path.
    std::string pattern = (fs::temp_directory_path() / "drumvale-drive-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw DriveError("cannot make a temporary data folder");
    return pattern;
}

// Every node of the loaded scenes with its path, newest scene first, parents before children.
// The paths are built along the walk: asking each node for its own climbs to the root again for
// every node, and the flows look at the whole tree every frame while they wait.
template <class Fn>
void ForEachNode(Engine::SceneLoader& scenes, bool includeInactive, Fn&& fn) {
    // This is the loader's own list and not a copy, so fn must not load or unload scenes during
    // the walk.
    const auto& loaded = scenes.Scenes();
    std::string path;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        const std::shared_ptr<Engine::Node> root = (*it)->Root();
        // A hidden screen keeps its scene loaded with its root switched off.
        if (!root || (!includeInactive && !root->ActiveSelf())) continue;
        // A std::function, because the lambda has to call itself for the children.
        const std::function<void(Engine::Node&)> walk = [&](Engine::Node& node) {
            // An inactive node hides its whole subtree, so without includeInactive fn sees only
            // nodes that are active at every level.
            if (!includeInactive && !node.ActiveSelf()) return;
            // One string serves the whole walk: each node appends its name and cuts it off again
            // when its children are done. The view given to fn is therefore valid only during that
            // call.
            const std::size_t parentLength = path.size();
            if (!path.empty()) path += '/';
            path += node.Name();
            fn(node, std::string_view(path));
            for (const auto& child : node.Children()) walk(*child);
            path.resize(parentLength);
        };
        for (const auto& child : root->Children()) {
            // A root's children are named from their own top, as Node::Path names them.
            path = child->Path();
            // Leaves the part of the path above the child, which walk then extends with the name
            // again. "Root/Canvas" has 11 characters and "Canvas" 6, so own is 5 and "Root"
            // remains; for a bare "Canvas" own is 0 and the path becomes empty.
            const std::size_t own = path.size() - child->Name().size();
            path.resize(own > 0 ? own - 1 : 0);
            walk(*child);
        }
    }
}

bool NameMatches(const Engine::Node& node, std::string_view path, std::string_view wanted) {
    // A name without a slash is compared with the node's name alone. One with a slash must match
    // the end of the path at a segment border: "Panel/Close" fits "Menu/Panel/Close" but not
    // "SubPanel/Close". The size test keeps the index from running below zero.
    if (wanted.find('/') == std::string_view::npos) return node.Name() == wanted;
    return path == wanted || (path.size() > wanted.size() && path.ends_with(wanted) &&
                              path[path.size() - wanted.size() - 1] == '/');
}

// Notes the pages the game opens instead of starting a browser: a driven game has no one to
// read them, and a long random run would open hundreds.
class NotedLinks final : public Platform::LinkOpener {
public:
    explicit NotedLinks(std::shared_ptr<std::vector<std::string>> opened)
        : opened(std::move(opened)) {}
    bool Open(std::string_view url) override {
        // A refused address is not noted, and the game is told that it did not open.
        if (!Platform::IsOpenableLink(url)) return false;
        opened->emplace_back(url);
        return true;
    }

private:
    std::shared_ptr<std::vector<std::string>> opened;
};

}  // namespace

// Collects what the game logs as errors: a failed flow nobody awaited, a hook that threw.
class Driver::ErrorWatch final : public Engine::LogSink {
public:
    void Write(const Engine::LogRecord& record) override {
        if (record.level < Engine::LogLevel::Error) return;
        // The lock lets Write be called from one thread while Take runs on another.
        const std::lock_guard lock(mutex);
        errors.push_back(record.message);
    }
    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        std::vector<std::string> out;
        // Swapping empties the list under the lock, so each error is handed out once.
        out.swap(errors);
        return out;
    }

private:
    std::mutex mutex;
    std::vector<std::string> errors;
};

Driver::Driver(DriverOptions optionsIn)
    : options(std::move(optionsIn)), errors(std::make_shared<ErrorWatch>()) {
    // Added before Boot, so errors logged while the game is being built are kept for the first
    // check.
    Engine::AddLogSink(errors);
    // Nothing on the virtual clock may depend on the machine: not its time, not its entropy.
    if (options.settingsFile.empty()) Engine::ReseedSharedRandom(options.seed);
    if (options.dataFolder.empty()) {
        dataFolder = MakeTemporaryFolder();
        ownsDataFolder = true;
        // Only a folder the driver made gets a lasting secret store; deviceSecrets stays null
        // otherwise, and Boot goes by that.
        deviceSecrets = std::make_shared<Platform::MemoryKeyring>();
    } else {
        dataFolder = options.dataFolder;
        std::error_code ignored;
        fs::create_directories(dataFolder, ignored);
    }
    Boot();
}

Driver::~Driver() {
    // The game goes first, because its input hook holds a plain pointer to the sandbox. The log
    // sink is removed after both, and the data folder is deleted last, when neither is there to
    // use it.
    TearDown();
    sandbox.reset();
    Engine::RemoveLogSink(errors);
    if (ownsDataFolder) {
        std::error_code ignored;
        // The error_code form is used because an exception leaving a destructor would end the
        // program.
        fs::remove_all(dataFolder, ignored);
    }
}

void Driver::Boot() {
    const InstallFolders install = FindInstall();
    GameSetup setup;
    setup.dataFolder = dataFolder;
    setup.assetsFolder = install.assets;
    setup.builtinContentFolder = install.builtinContent;
    setup.screenPixels = options.size;
    setup.sound = options.sound;
    if (options.settingsFile.empty()) {
        // Built once and kept, so a restarted game meets the same server with the state it had.
        if (!sandbox) {
            InProcessSandboxOptions sandboxOptions;
            // Without a source root the second entry is an empty path and is dropped below;
            // otherwise "sandbox/content" would be looked up relative to the working directory.
            for (const fs::path& folder :
                 {install.content, install.sourceRoot.empty()
                                       ? fs::path()
                                       : install.sourceRoot / "sandbox" / "content"}) {
                if (!folder.empty()) sandboxOptions.contentFolders.push_back(folder);
            }
            sandboxOptions.save = options.save;
            sandboxOptions.dataFolder = options.sandboxData;
            sandbox = std::make_unique<InProcessSandbox>(std::move(sandboxOptions));
        }
        setup.settings = sandbox->Settings();
        // The clock has to be set before the next line, which passes it to the sandbox's HTTP
        // client.
        setup.clock = Engine::Clock::Virtual(sandbox->StartUnixMs());
        setup.http = traffic.Record(sandbox->MakeHttpClient(setup.clock));
        setup.sockets = traffic.Record(sandbox->MakeSockets());
    } else {
        try {
            setup.settings = ReadSettings(options.settingsFile);
        } catch (const SettingsError& error) {
            // Turned into a DriveError so that callers meet one kind of failure for a driver that
            // cannot start.
            throw DriveError(error.what());
        }
        setup.clock = Engine::Clock::Real();
        setup.http = traffic.Record(std::make_unique<Platform::CurlHttpClient>());
        setup.sockets = traffic.Record([](std::string url, Platform::WebSocketHandlers handlers,
                                          Platform::Dispatcher dispatcher) {
            return Platform::MakeBeastWebSocket(std::move(url), std::move(handlers),
                                                std::move(dispatcher));
        });
    }
    // A data folder the driver did not make outlives it, and its secrets could not: those
    // games keep the in-memory store of a device without a keyring.
    if (deviceSecrets) setup.keyring = std::make_unique<DeviceKeyring>(deviceSecrets);
    game = std::make_unique<Game>(std::move(setup));
    // Replaced after construction, since the services are reached through the finished game. The
    // list of links is shared with the driver and so survives a restart.
    game->Services().links = std::make_unique<NotedLinks>(openedLinks);
    if (sandbox) {
        InProcessSandbox* server = sandbox.get();
        const Engine::Clock* clock = &game->Loop().Time();
        // Runs in the input phase of every frame and keeps the sandbox in step with the game's
        // time. Both captured pointers are plain: the clock belongs to this game's loop, and the
        // sandbox must outlive the game.
        game->Loop().AddHook(Engine::LoopPhase::Input, [server, clock] { server->Follow(*clock); });
    }
    // Negative means that no real frame has run yet, so the time spent booting is not counted as
    // part of the first one.
    lastRealFrameMs = -1;
}

void Driver::TearDown() {
    // The view was built on the game and has to go before it.
    view.reset();
    game.reset();
}

void Driver::Register() {
    // A test's own scenes come first, so they take the place of the game's of the same name.
    if (options.registerExtra) options.registerExtra(*game);
    game->Register();
}

void Driver::Start() {
    Register();
    // Scenes have to be registered before the game starts. The frame and the check after it make a
    // failure in the first screen surface here and not at a later command.
    game->Start();
    Frame();
    CheckErrors();
}

void Driver::Restart() {
    // Data folder, sandbox and secrets stay, so this acts like closing the app and opening it
    // again on the same device.
    TearDown();
    Boot();
    Start();
}

void Driver::Close() {
    // The game is given a way to run frames, as the loop does not turn by itself while it closes.
    game->Close([this] { Frame(); });
    CheckErrors();
}

void Driver::Fresh() {
    TearDown();
    Boot();
    // Unlike Start, this does not call the game's own Start: scenes are registered, but nothing
    // has been opened by it.
    Register();
    Frame();
    CheckErrors();
}

void Driver::Frame() {
    Engine::Loop& loop = game->Loop();
    if (loop.Time().IsVirtual()) {
        loop.Step();
        return;
    }
    // Real time: a frame every sixtieth of a second, measured.
    using namespace std::chrono;
    const double now = duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    // Puts the previous frame one frame length back, so the first real frame is due at once and
    // does not sleep.
    if (lastRealFrameMs < 0) lastRealFrameMs = now - Engine::Loop::kFrameMs;
    const double due = lastRealFrameMs + Engine::Loop::kFrameMs;
    if (now < due) std::this_thread::sleep_for(duration<double, std::milli>(due - now));
    const double after =
        duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    // Steps by the time really measured, sleep included, but capped so that a stall does not reach
    // the game as one huge frame.
    loop.Step(std::min(after - lastRealFrameMs, Engine::Loop::kMaxRealFrameMs));
    lastRealFrameMs = after;
}

void Driver::RunFor(double ms) {
    // Long frames are ruled out once a view exists, because pictures are then being drawn.
    RunFrames(ms, options.longWaitFrames && !view);
}

void Driver::RunFrames(double ms, bool longFrames) {
    Engine::Loop& loop = game->Loop();
    const Engine::Clock& clock = loop.Time();
    const double start = clock.RealTimeMs();
    const double end = start + ms;
    const bool skips = longFrames && clock.IsVirtual();
    while (clock.RealTimeMs() < end) {
        const double now = clock.RealTimeMs();
        const double tail = end - kLongWaitTailMs;
        // A wait of 10 s runs about 1 s of usual frames, some 85 long ones up to 9.5 s, then usual
        // ones again. The minimum cuts the last long frame so that it ends at the tail and does
        // not eat into it; a remainder of one usual frame or less is left to Frame.
        if (skips && now - start >= kLongWaitLeadMs && now + Engine::Loop::kFrameMs < tail) {
            loop.Step(std::min(kLongWaitFrameMs, tail - now));
        } else {
            Frame();
        }
    }
}

bool Driver::RunUntil(const std::function<bool()>& done, double maxMs) {
    const double end = game->Loop().Time().RealTimeMs() + maxMs;
    // The condition is tested before the deadline, so it may come true on the very last frame, and
    // with maxMs of 0 it is still tested once without running a frame.
    while (!done()) {
        if (game->Loop().Time().RealTimeMs() >= end) return false;
        Frame();
    }
    return true;
}

void Driver::Wait(std::string_view scene) {
    Engine::SceneLoader& scenes = game->Scenes();
    // Opening and settling each get the full waitMs, so the call may take up to twice that before
    // it gives up.
    if (!RunUntil([&] { return scenes.IsLoaded(scene); }, options.waitMs)) {
        std::string open;
        for (const auto& loaded : scenes.Scenes()) {
            if (loaded->IsPersistent()) continue;
            open += (open.empty() ? "" : ", ") + loaded->Name();
        }
        throw DriveError(fmt::format("scene {} did not open within {} s (open: {})", scene,
                                     options.waitMs / 1000, open.empty() ? "none" : open));
    }
    // A screen that is still sliding in keeps its shield up and takes no taps yet.
    const bool settled = RunUntil(
        [] {
            const SceneManager* screens = SceneManager::TryInstance();
            // Without a scene manager there is no shield to wait for, and the scene counts as
            // settled at once.
            return !screens || !screens->ActiveShield();
        },
        options.waitMs);
    if (!settled) {
        throw DriveError(fmt::format("scene {} opened, but its shield stayed up for {} s", scene,
                                     options.waitMs / 1000));
    }
    Settle();
}

Engine::Node& Driver::FindVisible(std::string_view wanted) {
    std::string_view name = wanted;
    int index = -1;
    // A trailing number in brackets picks one of several matches, counted from zero: "Slot[2]"
    // becomes the name "Slot" and index 2, the third match. If the brackets hold no plain number,
    // as in "Item[new]" or "Item[]", the text stays whole as the node's name.
    if (name.ends_with(']')) {
        const auto open = name.rfind('[');
        if (open != std::string_view::npos) {
            const std::string digits(name.substr(open + 1, name.size() - open - 2));
            char* end = nullptr;
            const long value = std::strtol(digits.c_str(), &end, 10);
            if (!digits.empty() && end && *end == 0 && value >= 0) {
                index = static_cast<int>(value);
                name = name.substr(0, open);
            }
        }
    }
    // Matches keep the order of the walk, newest scene first and parents before children, and an
    // index counts in that order.
    std::vector<Engine::Node*> found;
    ForEachNode(game->Scenes(), false, [&](Engine::Node& node, std::string_view path) {
        if (NameMatches(node, path, name)) found.push_back(&node);
    });
    if (found.empty()) {
        bool hidden = false;
        // The second walk includes inactive nodes just to word the error: hidden, or not there at
        // all.
        ForEachNode(game->Scenes(), true, [&](Engine::Node& node, std::string_view path) {
            hidden = hidden || NameMatches(node, path, name);
        });
        throw DriveError(
            fmt::format("{} {}", wanted, hidden ? "is hidden" : "is not on the screen"));
    }
    if (index >= 0) {
        if (index >= static_cast<int>(found.size())) {
            throw DriveError(
                fmt::format("{}: there are only {} visible nodes named so", wanted, found.size()));
        }
        return *found[index];
    }
    // Several matches without an index are an error and not a pick of the first, so a script does
    // not quietly press the wrong copy.
    if (found.size() > 1) {
        std::string paths;
        for (const Engine::Node* node : found) paths += "\n  " + node->Path();
        throw DriveError(
            fmt::format("{} names {} visible nodes; pick one with a longer path or "
                        "[i]:{}",
                        wanted, found.size(), paths));
    }
    return *found.front();
}

Engine::RectTransform& Driver::Reachable(std::string_view name) {
    Engine::Node& node = FindVisible(name);
    const auto rect = node.Get<Engine::RectTransform>();
    if (!rect) throw DriveError(fmt::format("{} is not a control on the screen", name));
    Engine::UiSystem& ui = game->Ui();
    // Layout may be out of date after the last frame's changes, and the point checked below is
    // read from it.
    ui.UpdateLayout();
    const Engine::Rect screen{0, 0, static_cast<float>(ui.ScreenSize().x),
                              static_cast<float>(ui.ScreenSize().y)};
    const glm::vec2 point = ui.ScreenPointOf(*rect);
    if (!screen.Contains(point)) {
        throw DriveError(fmt::format("{} is off the screen (its centre is at {:.0f}, {:.0f})", name,
                                     point.x, point.y));
    }
    // The node keeps the component alive after the local pointer is gone, so the reference holds
    // only as long as the node does.
    if (ui.IsReachable(node)) return *rect;
    // Reached only after the press test has failed; this second look finds what to name in the
    // error.
    const Engine::RectTransform* hit = ui.HitTest(point);
    if (!hit) throw DriveError(fmt::format("{} does not take presses here", name));
    throw DriveError(fmt::format("{} is covered by {}", name, hit->GetNode()->Path()));
}

void Driver::Settle() {
    for (int i = 0; i < kSettleFrames; ++i) Frame();
}

void Driver::Tap(std::string_view node) {
    // The point is read once, so the release lands where the press did even if the control moves
    // in between. The frame between the two lets the game see the press before the finger lifts.
    const glm::vec2 point = game->Ui().ScreenPointOf(Reachable(node));
    game->PointerDown(point);
    Frame();
    game->PointerUp(point);
    Settle();
}

void Driver::Hold(std::string_view node, int ms) {
    const glm::vec2 point = game->Ui().ScreenPointOf(Reachable(node));
    game->PointerDown(point);
    // A held finger counts its frames: the hold runs at the usual rate throughout.
    RunFrames(ms, false);
    game->PointerUp(point);
    Settle();
}

void Driver::Drag(std::string_view from, std::string_view to) {
    const glm::vec2 start = game->Ui().ScreenPointOf(Reachable(from));
    // Only the start has to take presses. The target has to be visible and have a rect, but may be
    // covered, for instance by what is being dragged.
    Engine::Node& target = FindVisible(to);
    const auto targetRect = target.Get<Engine::RectTransform>();
    if (!targetRect) throw DriveError(fmt::format("{} is not a control on the screen", to));
    const glm::vec2 end = game->Ui().ScreenPointOf(*targetRect);
    game->PointerDown(start);
    Frame();
    // A finger's pace: a dozen moves over a fifth of a second.
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
        // The cast avoids integer division, which would give 0 for each move but the last. Over
        // 120 pixels each step is 10, and at i = 12 the factor is 1, so the finger reaches the end
        // before it is lifted.
        game->PointerMove(start + (end - start) * (static_cast<float>(i) / kMoves));
        Frame();
    }
    game->PointerUp(end);
    Settle();
}

void Driver::Type(std::string_view node, std::string_view text) {
    Tap(node);
    Engine::UiSystem& ui = game->Ui();
    if (!ui.Focused()) throw DriveError(fmt::format("{} does not take typed text", node));
    // What the field held goes first, as a player would clear it.
    ui.KeyDown(Engine::UiKey::End);
    for (int i = 0; i < kMaxClearedCharacters; ++i) ui.KeyDown(Engine::UiKey::Backspace);
    ui.TextInput(text);
    Settle();
}

void Driver::Back() {
    game->Back();
    Settle();
}

void Driver::Sleep(int ms) {
    RunFor(ms);
}

std::optional<std::string> Driver::TextOf(Engine::Node& node) {
    // A text field shows what was typed, whatever its placeholder says.
    if (const auto field = node.Get<Engine::TextField>()) return field->Text();
    // Looks below the node as well, so a button's name is enough to read the label inside it.
    if (const auto label = node.GetInChildren<Engine::Label>()) return label->Text();
    return std::nullopt;
}

void Driver::Expect(std::string_view name, std::string_view text) {
    Engine::Node& node = FindVisible(name);
    const auto shown = TextOf(node);
    if (!shown) throw DriveError(fmt::format("{} shows no text", name));
    // The text is compared once and exactly, without running frames; a text that changes later
    // needs a wait or sleep before this.
    if (*shown != text) {
        throw DriveError(fmt::format("{} shows \"{}\", not \"{}\"", name, *shown, text));
    }
}

std::string Driver::Tree() {
    Engine::UiSystem& ui = game->Ui();
    ui.UpdateLayout();
    std::string out;
    ForEachNode(game->Scenes(), false, [&](Engine::Node& node, std::string_view path) {
        out += path;
        if (const auto rect = node.Get<Engine::RectTransform>()) {
            const Engine::Rect r = ui.ScreenRectOf(*rect);
            out += fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
        }
        // Only a label on the node itself is printed, unlike in TextOf, so a text stands on its
        // own node's line and is not repeated for its parents.
        if (const auto field = node.Get<Engine::TextField>()) {
            out += fmt::format(" \"{}\"", field->Text());
        } else if (const auto label = node.Get<Engine::Label>()) {
            out += fmt::format(" \"{}\"", label->Text());
        }
        out += '\n';
    });
    return out;
}

Engine::Window& Driver::OffscreenWindow() {
    // Opened on first use and kept through restarts, as TearDown drops only the view and the game.
    if (!window) {
        Engine::WindowOptions windowOptions;
        windowOptions.width = options.size.x;
        windowOptions.height = options.size.y;
        windowOptions.resizable = false;
        windowOptions.vsync = false;
        windowOptions.hidden = true;
        window = Engine::Window::Open(windowOptions);
    }
    return *window;
}

void Driver::StartDrawing() {
    // Once the view is set, RunFor stops using long frames for as long as this game lives.
    if (!view) view = std::make_unique<GameView>(*game, OffscreenWindow());
    (void)view->Capture();
}

void Driver::Shot(const fs::path& asked) {
    if (!view) view = std::make_unique<GameView>(*game, OffscreenWindow());
    const bool kept = !options.shotsFolder.empty();
    // An absolute path is taken as it stands, even when a shots folder is set.
    const fs::path file = kept && asked.is_relative() ? options.shotsFolder / asked : asked;
    fs::path treeFile = file;
    // The description lies beside the picture under the same name: "menu.png" goes with
    // "menu.tree".
    treeFile.replace_extension(".tree");
    // In this mode nothing is written: the stored description is compared with the present one,
    // and a match returns before any picture is saved.
    if (kept && options.compareShots) {
        std::ifstream in(treeFile, std::ios::binary);
        if (!in) throw DriveError(treeFile.string() + " is missing: draw the pictures first");
        std::ostringstream was;
        was << in.rdbuf();
        const std::vector<std::string> differences =
            PictureTreeDifferences(was.str(), PictureTree(Tree()), 16);
        if (differences.empty()) return;
        std::string listed;
        for (const std::string& line : differences) listed += "\n    " + line;
        throw DriveError(file.string() +
                         " no longer shows what the game draws; what it was drawn from differs "
                         "(first lines):" +
                         listed);
    }
    std::error_code ignored;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
    view->Capture().SavePng(file);
    // Without a shots folder only the PNG is written, so there is nothing to compare a later run
    // with.
    if (!kept) return;
    std::ofstream out(treeFile, std::ios::binary | std::ios::trunc);
    out << PictureTree(Tree());
    if (!out) throw DriveError("cannot write " + treeFile.string());
}

std::string Driver::Requests() {
    return Traffic::Describe(traffic.Take());
}

std::string Driver::Control(std::string_view line) {
    std::string answer;
    if (sandbox) {
        answer = sandbox->Server().Command(line);
    } else {
        Platform::HttpRequest request;
        request.method = "POST";
        request.url = game->Settings().hosts.api + "/sandbox/command";
        request.body = std::string(line);
        // Shorter than the 15 s wait below, so a slow request has time to end as a failure first.
        // Keep that order: the callback writes into the local response, which is gone once this
        // function throws.
        request.timeout = std::chrono::seconds(10);
        std::optional<Platform::HttpResponse> response;
        game->Http().Send(std::move(request),
                          [&response](Platform::HttpResponse r) { response = std::move(r); });
        if (!RunUntil([&] { return response.has_value(); }, 15'000)) {
            throw DriveError("the sandbox did not answer its control line");
        }
        // A transport failure is given the form of a refused command, so the one test for "ok"
        // below covers both.
        answer = response->TransportFailed() ? "error: " + response->error : response->body;
    }
    if (!answer.starts_with("ok")) throw DriveError(fmt::format("sandbox: {}", answer));
    return answer;
}

void Driver::Answer(std::string_view path, int status, std::string_view json) {
    Control(fmt::format("answer {} {} {}", path, status, json));
}

void Driver::Push(std::string_view type, std::string_view json) {
    if (!sandbox) {
        throw DriveError(
            "with --settings, push through the sandbox's control line "
            "(push USER TYPE JSON)");
    }
    // Zero receivers is an error, as the script would otherwise go on waiting for an effect that
    // cannot come.
    if (sandbox->Push(type, json) == 0) {
        throw DriveError("no socket of the player is connected to take it");
    }
    Settle();
}

std::vector<std::string> Driver::TakeErrors() {
    return errors->Take();
}

void Driver::CheckErrors() {
    // Taking the errors clears them, so one logged error fails one command and not those after it
    // as well.
    const std::vector<std::string> found = errors->Take();
    if (found.empty()) return;
    std::string text = "the game logged an unhandled error:";
    for (const std::string& error : found) text += "\n  " + error;
    throw DriveError(text);
}

void Driver::Execute(const Command& command, std::ostream& out) {
    // Arguments are indexed without a check, so a Command must already hold as many as its verb
    // needs.
    const auto& a = command.arguments;
    try {
        switch (command.verb) {
            case Verb::Wait:
                Wait(a[0]);
                break;
            case Verb::Tap:
                Tap(a[0]);
                break;
            case Verb::Hold:
                Hold(a[0], command.number);
                break;
            case Verb::Drag:
                Drag(a[0], a[1]);
                break;
            case Verb::Type:
                Type(a[0], a[1]);
                break;
            case Verb::Back:
                Back();
                break;
            case Verb::Sleep:
                Sleep(command.number);
                break;
            case Verb::Expect:
                Expect(a[0], a[1]);
                break;
            case Verb::Tree:
                out << Tree();
                break;
            case Verb::Shot:
                Shot(a[0]);
                break;
            case Verb::Requests:
                out << Requests();
                break;
            case Verb::Badges:
                out << ReddotManager::Instance().DescribeTree();
                break;
            case Verb::Answer:
                // The status comes from command.number, which is why the JSON is a[2] and not
                // a[1].
                Answer(a[0], command.number, a[2]);
                break;
            case Verb::Push:
                Push(a[0], a[1]);
                break;
        }
        // Checked after every command, so an error logged during its frames is reported with its
        // script line. If the command itself throws, this is skipped and logged errors stay for
        // the next check.
        CheckErrors();
    } catch (const ScriptError&) {
        // Already carries its line, so it passes unchanged. Handlers are tried in order, so this
        // one has to stand before the general one, which would wrap it again.
        throw;
    } catch (const std::exception& error) {
        throw ScriptError(command.line,
                          fmt::format("{}: {}", VerbName(command.verb), error.what()));
    }
}

void Driver::Run(std::string_view script, std::ostream& out) {
    // The whole script is parsed before the first command runs, so a mistake in its last line
    // shows before the game is touched.
    const std::vector<Command> commands = ParseScript(script);
    // A script that takes pictures draws from its start.
    const bool draws = std::any_of(commands.begin(), commands.end(), [](const Command& command) {
        return command.verb == Verb::Shot;
    });
    if (draws) StartDrawing();
    // Execute throws on failure, so the first command that fails ends the script.
    for (const Command& command : commands) Execute(command, out);
}

}  // namespace Velkar::Drive
