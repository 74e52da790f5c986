// The whole client put together: loop, scenes, layouts, platform services and transports.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "engine/object/signal.h"
#include "platform/dispatcher.h"

namespace Velkar::Engine {
class AudioSystem;
class Clock;
class FontLibrary;
class LayoutLoader;
class Loop;
class SceneLoader;
class UiSystem;
enum class UiKey;
}  // namespace Velkar::Engine

namespace Velkar::Platform {
class Files;
class HttpClient;
class Keyring;
class Preferences;
class WebSocket;
struct WebSocketHandlers;
}  // namespace Velkar::Platform

namespace Velkar {

struct GestureInput;

class FrameBorderManager;
class IconManager;

class Gallery;
struct PlatformServices;
class SpriteStore;
class TextTable;

// Opens a websocket to `url` whose events reach the handlers through `dispatcher`; the desktop
// gives Beast sockets, tests and the driver in-process ones of the sandbox.
using WebSocketFactory = std::function<std::unique_ptr<Platform::WebSocket>(
    std::string url, Platform::WebSocketHandlers handlers, Platform::Dispatcher dispatcher)>;

// Everything a Game is made from. The window program fills it with real transports and the
// real clock; the driver and tests with the in-process sandbox and a virtual clock.
struct GameSetup {
    GameSetup();
    ~GameSetup();
    GameSetup(GameSetup&&) noexcept;
    GameSetup& operator=(GameSetup&&) noexcept;

    ClientSettings settings;
    std::filesystem::path dataFolder;
    // Shipped, read-only files: layouts/, theme/, text/, data/.
    std::filesystem::path assetsFolder;
    // Baked sample content shipped with the client (pictures, sounds); may be empty.
    std::filesystem::path builtinContentFolder;
    std::shared_ptr<Engine::Clock> clock;
    std::unique_ptr<Platform::HttpClient> http;
    WebSocketFactory sockets;
    // Protected storage; the in-memory keyring when empty.
    std::unique_ptr<Platform::Keyring> keyring;
    // The screen in pixels; sets the logical size the UI is laid out in.
    glm::ivec2 screenPixels{1080, 1920};
    // Opens the sound device; without it sounds are only timed (tools and tests).
    bool sound = true;
};

// One running client. It owns the loop and every whole-run service and tears them down in the
// safe order: scenes first (every flow waiting in them ends), then transports, then the loop.
// Nothing in it draws; a window or the driver's offscreen surface draws what it holds.
class Game {
public:
    // The scene every run begins with.
    static constexpr std::string_view kFirstScene = "s_init";

    explicit Game(GameSetup setup);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Registers every feature and starts the whole-run services (once). Throws on a
    // registration fault.
    void Register();
    // Registers, then loads the first scene.
    void Start();
    bool IsStarted() const { return started; }
    // The player closes the game (its window, or the system ends it): everyone is told it is
    // quitting, and the requests that leave then (a claim the player saw, levels not yet sent)
    // get up to `graceMs` to reach the server before the caller tears the game down.
    // `frame` runs one frame of the loop, as the caller paces them.
    static constexpr double kQuitGraceMs = 5000;
    void Close(const std::function<void()>& frame, double graceMs = kQuitGraceMs);

    Engine::Loop& Loop() { return *loop; }
    Engine::SceneLoader& Scenes() { return *scenes; }
    Engine::LayoutLoader& Layouts() { return *layouts; }
    Velkar::Gallery& Gallery() { return *gallery; }
    Engine::UiSystem& Ui() { return *ui; }
    Engine::AudioSystem& Audio() { return *audio; }
    PlatformServices& Services() { return *services; }
    SpriteStore& Sprites() { return *sprites; }
    TextTable& Texts() { return *texts; }
    const Engine::FontLibrary& Fonts() const { return *fonts; }
    Platform::Files& Files() { return *files; }
    Platform::Preferences& Preferences() { return *preferences; }
    Platform::Keyring& Keyring() { return *keyring; }
    Platform::HttpClient& Http() { return *http; }
    Platform::Dispatcher Dispatcher() const { return dispatcher; }
    std::unique_ptr<Platform::WebSocket> OpenWebSocket(std::string url,
                                                       Platform::WebSocketHandlers handlers);
    const ClientSettings& Settings() const { return setup.settings; }
    const std::filesystem::path& AssetsFolder() const { return setup.assetsFolder; }
    const std::filesystem::path& BuiltinContentFolder() const { return setup.builtinContentFolder; }

    // The drawable size of the window. Changing it lays the UI out anew.
    void SetScreenPixels(glm::ivec2 pixels);
    glm::ivec2 ScreenPixels() const { return screenPixels; }
    const ScreenMetrics& Metrics() const { return metrics; }
    Engine::Signal<const ScreenMetrics&>& ScreenChanged() { return screenChanged; }

    // Input in pixels of the game's screen (y up from its lower-left corner), from the mouse,
    // a finger or the driver.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void Wheel(glm::vec2 position, float delta);
    // The phone's back key (Escape on the desktop).
    void Back();
    // Typed text and editing keys, for the focused text field.
    void Text(std::string_view utf8);
    void Key(Engine::UiKey key);
    // A letter key of a hardware keyboard, lower case.
    void Letter(char letter);
    // What the developer panel's hidden ways in see of one event: Left Control with D, and the
    // second finger of a two-finger swipe.
    void DeveloperInput(const GestureInput& input);

    // The system says memory is low: what the allocator holds freed goes back to it.
    void LowMemory();

    // The scene most recently loaded that is still loaded, not counting the persistent one;
    // empty before the first.
    std::string TopScene() const;

private:
    struct LoopGate;

    // The whole-run services of the persistent scene: sound and art.
    void StartServices();

    GameSetup setup;
    std::unique_ptr<Engine::Loop> loop;
    std::shared_ptr<LoopGate> loopGate;
    Platform::Dispatcher dispatcher;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<Engine::FontLibrary> fonts;
    std::unique_ptr<Engine::UiSystem> ui;
    std::unique_ptr<Engine::SceneLoader> scenes;
    std::unique_ptr<Engine::LayoutLoader> layouts;
    std::unique_ptr<Velkar::Gallery> gallery;
    std::unique_ptr<Platform::Files> files;
    std::unique_ptr<Platform::Preferences> preferences;
    std::unique_ptr<Platform::Keyring> keyring;
    std::unique_ptr<Platform::HttpClient> http;
    std::unique_ptr<PlatformServices> services;
    std::unique_ptr<SpriteStore> sprites;
    std::unique_ptr<IconManager> icons;
    std::unique_ptr<FrameBorderManager> frames;
    std::uint64_t pollHook = 0;
    Engine::Connection soundPause;
    glm::ivec2 screenPixels;
    ScreenMetrics metrics;
    Engine::Signal<const ScreenMetrics&> screenChanged;
    bool registered = false;
    bool started = false;
};

}  // namespace Velkar
