// Plays the real client without a window: the commands of drumvale-drive as C++ calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/drive/script.h"
#include "tools/drive/traffic.h"

namespace Velkar {
class Game;
class GameView;
}  // namespace Velkar

namespace Velkar::Engine {
class Node;
class RectTransform;
class Window;
}  // namespace Velkar::Engine

namespace Velkar::Platform {
class MemoryKeyring;
}  // namespace Velkar::Platform

namespace Velkar::Drive {

class InProcessSandbox;

struct DriverOptions {
    // The save a new player of the in-process sandbox starts from: "fresh" or "veteran".
    std::string save = "fresh";
    // The screen in pixels.
    glm::ivec2 size{1080, 1920};
    // The client's data folder; empty for a new temporary one, removed at the end.
    std::filesystem::path dataFolder;
    // With a settings file the client uses the real transports and the real clock against the
    // hosts it names; without one, the in-process sandbox on the virtual clock.
    std::filesystem::path settingsFile;
    // Where the in-process sandbox keeps its players; empty keeps them in memory.
    std::filesystem::path sandboxData;
    // How long `wait` and the other waits give the game, in game-clock milliseconds.
    double waitMs = 60'000;
    // On the virtual clock the game's chance starts from this seed, so that a run repeats.
    std::uint64_t seed = 1;
    // Opens the sound device (SDL's silent dummy driver in tests); without it sounds are only
    // timed.
    bool sound = false;
    // Registers more after everything else, on every new client (tests add their own screens).
    std::function<void(Game&)> registerExtra;
    // On the virtual clock, with nothing drawn, RunFor and Sleep run the middle of a long wait in
    // frames of a tenth of a second (the flow tests' waits of minutes); without it every frame
    // is a sixtieth, as the benchmarks and the random player need.
    bool longWaitFrames = false;
    // Where a `shot` of a relative FILE goes. With a folder, each picture is kept with the drawn
    // tree it was made from (FILE with ".tree"), so that a check can tell a changed layout from
    // noise without comparing pixels.
    std::filesystem::path shotsFolder;
    // With a shots folder: `shot` writes nothing and fails when what the game draws no longer
    // matches the tree kept with the picture.
    bool compareShots = false;
};

// A step that failed: a control that is missing, hidden or covered, a scene that never opened, a
// text that differs, or an error the game did not handle.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Boots a client and plays it as a player would. Every wait runs frames of the game's loop;
// on the virtual clock no real time passes.
class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Game& GetGame() { return *game; }
    // The in-process sandbox; null with real transports.
    InProcessSandbox* Sandbox() { return sandbox.get(); }
    // The web pages the game asked the system to open, oldest first; the driver opens none.
    const std::vector<std::string>& OpenedLinks() const { return *openedLinks; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // Registers everything and loads the first scene.
    void Start();
    // The player quits and starts again: a new client on the same data folder and server.
    void Restart();
    // The player closes the game's window: the game is told it quits and what it sends then
    // is answered, as when the window closes. Restart() afterwards starts it again.
    void Close();
    // A new client with everything registered and no scene loaded (the gallery's start).
    void Fresh();

    // The commands.
    void Wait(std::string_view scene);
    void Tap(std::string_view node);
    void Hold(std::string_view node, int ms);
    void Drag(std::string_view from, std::string_view to);
    void Type(std::string_view node, std::string_view text);
    void Back();
    void Sleep(int ms);
    void Expect(std::string_view node, std::string_view text);
    // Every visible node: path, rectangle on the screen and text.
    std::string Tree();
    void Shot(const std::filesystem::path& file);
    // Draws from now on as the game in its window does, so that what is made only where a
    // drawing context exists (the 3D pictures of the interface) is ready by the next picture.
    void StartDrawing();
    // What the client sent since the last call, described; TakeSent gives the messages.
    std::string Requests();
    std::vector<SentMessage> TakeSent() { return traffic.Take(); }
    // The next answer for `path` is exactly this.
    void Answer(std::string_view path, int status, std::string_view json);
    // Pushes {type, data} to the player's sockets.
    void Push(std::string_view type, std::string_view json);
    // A line of the sandbox's control language ("fault PATH 503", "time +3600000").
    std::string Control(std::string_view line);

    // Opens the offscreen surface at once rather than at the first picture, so that screens
    // drawing into textures of their own (3D model stages) have a context from the start.
    void OpenDrawing() { OffscreenWindow(); }

    // Frames.
    void Frame();
    void RunFor(double ms);
    // Runs frames until `done` holds; false when `maxMs` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double maxMs);

    // Runs one command; output of tree and requests goes to `out`. Throws ScriptError naming
    // the command's line.
    void Execute(const Command& command, std::ostream& out);
    void Run(std::string_view script, std::ostream& out);

    // Fails with every error the game logged and nobody handled since the last check.
    void CheckErrors();
    // The errors logged since the last check, which then counts them as handled.
    std::vector<std::string> TakeErrors();

    // The visible node a command names: a node name, a path ending ("list/cell/btnBuy"), either
    // with "[i]" to pick the i-th of several. Throws DriveError when there is none or several.
    Engine::Node& FindVisible(std::string_view name);

    // The text a node shows: a text field's content, its label's or the first label's below
    // it; none when it shows no text.
    static std::optional<std::string> TextOf(Engine::Node& node);

private:
    class ErrorWatch;

    // The node's rectangle when a press on its centre reaches it; else why not.
    Engine::RectTransform& Reachable(std::string_view name);
    void Settle();
    // Frames for `ms` of game time, the middle of a long wait in longer ones if `longFrames`.
    void RunFrames(double ms, bool longFrames);

    void Boot();
    void Register();
    void TearDown();
    Engine::Window& OffscreenWindow();

    DriverOptions options;
    std::filesystem::path dataFolder;
    bool ownsDataFolder = false;
    std::shared_ptr<ErrorWatch> errors;
    // The device's protected store, which outlives each game booted on it as a system keyring
    // outlives a run; it lasts as long as the data folder when the driver made that folder.
    std::shared_ptr<Platform::MemoryKeyring> deviceSecrets;
    std::shared_ptr<std::vector<std::string>> openedLinks =
        std::make_shared<std::vector<std::string>>();
    std::unique_ptr<InProcessSandbox> sandbox;
    Traffic traffic;
    std::unique_ptr<Game> game;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<GameView> view;
    double lastRealFrameMs = -1;
};

}  // namespace Velkar::Drive
