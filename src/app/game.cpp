#include "app/game.h"

#include "app/register_all.h"

#include <mutex>

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/font_library.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/ui/theme/theme.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "platform/storage/files.h"
#include "platform/storage/keyring.h"
#include "platform/storage/preferences.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager_supporter.h"

namespace Velkar {

struct Game::LoopGate {
    std::mutex mutex;
    Engine::Loop* loop = nullptr;
};

GameSetup::GameSetup() = default;
GameSetup::~GameSetup() = default;
GameSetup::GameSetup(GameSetup&&) noexcept = default;
GameSetup& GameSetup::operator=(GameSetup&&) noexcept = default;

Game::Game(GameSetup setupIn) : setup(std::move(setupIn)) {
    if (!setup.clock) setup.clock = Engine::Clock::Virtual();
    if (!setup.http) throw std::logic_error("a game needs an HTTP transport");
    if (!setup.sockets) throw std::logic_error("a game needs a websocket factory");
    loop = std::make_unique<Engine::Loop>(setup.clock);
    loopGate = std::make_shared<LoopGate>();
    loopGate->loop = loop.get();
    dispatcher = [gate = loopGate](std::function<void()> fn) {
        const std::lock_guard lock(gate->mutex);
        if (gate->loop) gate->loop->Post(std::move(fn));
    };
    fonts = std::make_unique<Engine::FontLibrary>();
    ui = std::make_unique<Engine::UiSystem>(*loop);
    ui->SetFonts(fonts.get());
    const std::filesystem::path themeFile = setup.assetsFolder / "theme" / "theme.json";
    if (std::filesystem::exists(themeFile)) ui->SetTheme(Engine::Theme::Load(themeFile));
    scenes = std::make_unique<Engine::SceneLoader>(*loop);
    layouts = std::make_unique<Engine::LayoutLoader>(setup.assetsFolder / "layouts");
    gallery = std::make_unique<Velkar::Gallery>();
    files = std::make_unique<Platform::Files>(setup.dataFolder, setup.assetsFolder);
    preferences = std::make_unique<Platform::Preferences>(*files);
    keyring =
        setup.keyring ? std::move(setup.keyring) : std::make_unique<Platform::MemoryKeyring>();
    http = std::move(setup.http);
    Platform::HttpClient* transport = http.get();
    pollHook = loop->AddHook(Engine::LoopPhase::Input, [transport] { transport->Poll(); });
    SetScreenPixels(setup.screenPixels);
}

Game::~Game() {
    // Scenes go first so that every flow waiting in them ends while its services still exist.
    scenes->UnloadAll(true);
    loop->CancelWaits();
    loop->RemoveHook(pollHook);
    http.reset();
    gallery.reset();
    layouts.reset();
    scenes.reset();
    ui.reset();
    fonts.reset();
    preferences.reset();
    files.reset();
    keyring.reset();
    {
        // Late posts from sockets and services that outlive the game are dropped.
        const std::lock_guard lock(loopGate->mutex);
        loopGate->loop = nullptr;
    }
    loop.reset();
}

void Game::Register() {
    if (registered) return;
    registered = true;
    RegisterAll(*this);
}

void Game::Start() {
    if (started) throw std::logic_error("the game has started already");
    started = true;
    Register();
    if (!scenes->IsRegistered(kFirstScene)) {
        Pending("boot", "the first scene s_init");
        return;
    }
    scenes->Load(std::string(kFirstScene));
}

std::unique_ptr<Platform::WebSocket> Game::OpenWebSocket(std::string url,
                                                         Platform::WebSocketHandlers handlers) {
    return setup.sockets(std::move(url), std::move(handlers), dispatcher);
}

void Game::SetScreenPixels(glm::ivec2 pixels) {
    screenPixels = pixels;
    metrics = ScreenMetrics::For(pixels);
    ui->SetScreenSize(metrics.ScreenPixels());
    screenChanged.Emit(metrics);
}

void Game::PointerDown(glm::vec2 position) {
    ui->PointerDown(position);
}

void Game::PointerMove(glm::vec2 position) {
    ui->PointerMove(position);
}

void Game::PointerUp(glm::vec2 position) {
    ui->PointerUp(position);
}

void Game::Wheel(glm::vec2 position, float delta) {
    ui->Wheel(position, {0, delta});
}

void Game::Back() {
    if (auto* watcher = SceneManagerSupporter::TryInstance()) watcher->OnBackKey();
}

void Game::Text(std::string_view utf8) {
    ui->TextInput(utf8);
}

void Game::Key(Engine::UiKey key) {
    ui->KeyDown(key);
}

std::string Game::TopScene() const {
    const auto& loaded = scenes->Scenes();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if (!(*it)->IsPersistent() && (*it)->IsLoaded()) return (*it)->Name();
    }
    return {};
}

}  // namespace Velkar
