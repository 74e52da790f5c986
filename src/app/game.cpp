#include "app/game.h"

#include "boot/dev/dev_rules.h"
#include "boot/dev/gm_tools.h"
#include "services/analytics/analytic_manager.h"

#include "app/register_all.h"

#include <mutex>

#include "app/platform_services.h"
#include "app/sprite_store.h"
#include "app/text_table.h"
#include "battle/core/core_manager.h"
#include "core/device/game_services.h"
#include "core/registry/ingame_registry.h"
#include "core/save/feature_formations.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/audio/audio_system.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/font_library.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/ui/theme/theme.h"
#include "net/realtime/rocket_server.h"
#include "net/request/http_request.h"
#include "net/request/link_api.h"
#include "platform/device/memory.h"
#include "platform/net/http_client.h"
#include "platform/net/http_task.h"
#include "platform/net/websocket.h"
#include "platform/storage/files.h"
#include "platform/storage/keyring.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "screens/assets/resource_manager.h"
#include "screens/gallery/gallery.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/navigator/feature_navigator.h"
#include "widgets/items/equipment_group_card.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {

namespace {
// A bundle or picture download gives up after this long.
constexpr std::chrono::milliseconds kDownloadTimeout{60'000};

// A press or the back key is the top of the flow its handler starts: a fault in the handler
// costs that flow and is logged, as a failed hook or routine is, and the game plays on.
template <class Fn>
void Handled(std::string_view what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& failure) {
        Engine::LogError(Engine::LogChannel::Ui, "{} failed: {}", what, failure.what());
    }
}
}  // namespace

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
    // No pace of an earlier game in this process carries over into this one.
    Utilities::ResetTimeScaleFactors();
    loopGate = std::make_shared<LoopGate>();
    loopGate->loop = loop.get();
    dispatcher = [gate = loopGate](std::function<void()> fn) {
        const std::lock_guard lock(gate->mutex);
        if (gate->loop) gate->loop->Post(std::move(fn));
    };
    Engine::AudioSystem::Options audioOptions;
    if (!setup.sound) audioOptions.device = Engine::AudioSystem::Device::None;
    audio = std::make_unique<Engine::AudioSystem>(audioOptions);
    texts = std::make_unique<TextTable>();
    texts->LoadFolder(setup.assetsFolder / "text");
    texts->LoadLanguages(setup.assetsFolder / "languages");
    fonts = std::make_unique<Engine::FontLibrary>();
    ui = std::make_unique<Engine::UiSystem>(*loop);
    ui->SetFonts(fonts.get());
    ui->SetTranslator(
        [table = texts.get()](std::string_view key) { return table->Translate(key); });
    ui->SetTextChecker([table = texts.get()](std::string_view key) { return table->Has(key); });
    ui->SetSoundPlayer([](std::string_view sound) {
        // The controls name their sounds; the sound service plays the game's tap for them.
        SoundManager::PlayClick(sound == "tab" ? UiClipId::UI_switchtab : UiClipId::tap_button);
    });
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
    services = MakePlatformServices(setup.settings, dispatcher, *files);
    sprites = std::make_unique<SpriteStore>();
    RealtimeServices realtime;
    realtime.makeSocket = [this](std::string url, Platform::WebSocketHandlers handlers) {
        return OpenWebSocket(std::move(url), std::move(handlers));
    };
    // A line lost during a battle ends in the network-error box and a restart: the server drops
    // the fight with the socket, and a reconnection would bring nothing more of it.
    realtime.inBattle = [] {
        const CoreManager* core = CoreManager::TryInstance();
        return core != nullptr && core->InBattle();
    };
    RocketServer::SetServices(std::move(realtime));
    // The request core and the host table are the run's; the newest game holds them.
    HttpRequest::SetClient(http.get());
    if (!setup.settings.text.empty()) {
        const std::string refusal = LinkAPI::LoadSettings(setup.settings.text);
        if (!refusal.empty()) throw SettingsError(refusal);
    }
    Platform::HttpClient* transport = http.get();
    Engine::AudioSystem* sound = audio.get();
    Engine::Loop* frames = loop.get();
    // Each frame first takes in the network's answers, then moves the sounds' fades and ends on
    // by the real time that passed.
    pollHook = loop->AddHook(Engine::LoopPhase::Input, [transport, sound, frames] {
        transport->Poll();
        sound->Advance(static_cast<float>(frames->Time().RealDeltaMs() / 1000.0));
    });
    // Music and effects hold where they are while the game is minimised or in the background and
    // go on from there when it comes back. Pausing mutes no group, so what the player switched
    // off stays off and what was playing plays on.
    soundPause = loop->PauseChanged().Connect([sound](bool paused) { sound->SetPaused(paused); });
    // The player's build has no developer panel; a developer's settings switch it on.
    GMTools::developerConfiguration = setup.settings.developerTools;
    SetScreenPixels(setup.screenPixels);
}

void Game::Close(const std::function<void()>& frame, double graceMs) {
    loop->Quit();
    // At least the frame that asked for the quit and the one that sends what it started; then
    // until every exchange is answered and merged, or the grace is over.
    constexpr int kFirstFrames = 2;
    const double start = loop->Time().RealTimeMs();
    for (int frames = 0; frames < kFirstFrames || http->Running() > 0; ++frames) {
        if (loop->Time().RealTimeMs() - start >= graceMs) break;
        frame();
    }
}

Game::~Game() {
    // Scenes go first so that every flow waiting in them ends while its services still exist.
    scenes->UnloadAll(true);
    if (IconManager::TryInstance() == icons.get()) IconManager::SetInstance(nullptr);
    if (FrameBorderManager::TryInstance() == frames.get()) FrameBorderManager::SetInstance(nullptr);
    icons.reset();
    frames.reset();
    loop->CancelWaits();
    // The per-login managers belong to this client; the next one registers its own.
    SingleTonInGameHandleManager::Instance().ClearRegistrations();
    RocketServer::DisposeInstance();
    RocketServer::SetServices({});
    loop->RemoveHook(pollHook);
    soundPause.Disconnect();
    HttpRequest::SetClient(nullptr);
    LinkAPI::Reset();
    // Nothing of this client's player or folders may reach the next one.
    GameData::Clear();
    FeatureFormations::Clear();
    FeatureNavigator::Instance().onGotoFeature.Clear();
    // The gear feature's card and artifact panel are built from this client's layouts, which go
    // with it.
    EquipmentGroupCard::MakeCard = nullptr;
    ToolTipController::artifactPanelFactory = {};
    BattleData::Clear();
    // The analytics service is this client's; a later client or test must not log into it,
    // while a newer client keeps the one it set.
    if (services) AnalyticManager::ReleaseService(services->analytics.get());
    GameServices::Shutdown();
    services.reset();
    http.reset();
    sprites.reset();
    gallery.reset();
    layouts.reset();
    scenes.reset();
    ui.reset();
    fonts.reset();
    texts.reset();
    audio.reset();
    preferences.reset();
    files.reset();
    keyring.reset();
    {
        // Late posts from sockets and services that outlive the game are dropped.
        const std::lock_guard lock(loopGate->mutex);
        loopGate->loop = nullptr;
    }
    loop.reset();
    // Most of what the process held was this client's; the pages go back to the system now
    // rather than stay with the allocator until the next client happens to reuse them.
    Platform::ReleaseFreedMemory();
}

void Game::LowMemory() {
    Platform::ReleaseFreedMemory();
}

void Game::Register() {
    if (registered) return;
    registered = true;
    RegisterAll(*this);
    StartServices();
}

void Game::Start() {
    if (started) throw std::logic_error("the game has started already");
    started = true;
    Register();
    if (!scenes->IsRegistered(kFirstScene)) {
        Engine::LogWarning(Engine::LogChannel::General, "no first scene {}: nothing to start",
                           kFirstScene);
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
    Handled("a press", [&] { ui->PointerDown(position); });
}

void Game::PointerMove(glm::vec2 position) {
    Handled("a drag", [&] { ui->PointerMove(position); });
}

void Game::PointerUp(glm::vec2 position) {
    Handled("a release", [&] { ui->PointerUp(position); });
}

void Game::Wheel(glm::vec2 position, float delta) {
    Handled("a scroll", [&] { ui->Wheel(position, {0, delta}); });
}

void Game::Back() {
    Handled("the back key", [] {
        if (auto* supporter = SceneManagerSupporter::TryInstance()) supporter->OnBackKey();
    });
}

void Game::StartServices() {
    // Clips are found by asset name in the shipped content's audio folders.
    const auto source = [this](std::string folder) {
        return [this, folder](std::string_view name) -> std::shared_ptr<Engine::AudioClip> {
            if (setup.builtinContentFolder.empty()) return nullptr;
            const auto base = setup.builtinContentFolder / "audio" / folder;
            for (const char* extension : {".wav", ".ogg"}) {
                const auto file = base / (std::string(name) + extension);
                std::error_code error;
                if (std::filesystem::exists(file, error)) {
                    return audio->LoadClipFile(file, std::string(name));
                }
            }
            return nullptr;
        };
    };
    SoundManager::Setup sound;
    sound.audio = audio.get();
    sound.preferences = preferences.get();
    sound.uiClips = source("ui");
    sound.musicClips = source("music");
    sound.combatClips = source("combat");
    SoundManager::Create(*scenes, std::move(sound));

    ResourceManager::Setup art;
    art.dataFolder = setup.dataFolder;
    art.shippedFolder = setup.assetsFolder;
    art.builtinFolder = setup.builtinContentFolder;
    art.fetch = [client = http.get()](std::string url) {
        return Platform::DownloadAsync(*client, std::move(url), kDownloadTimeout);
    };
    art.makeSprite = [store = sprites.get()](const std::string& name, const Engine::Image& image,
                                             std::function<Engine::Image()> again) {
        return store->Make(name, image, std::move(again));
    };
    ResourceManager& resources = ResourceManager::Create(*scenes, std::move(art));
    // The shipped figures of the heroes and bosses are the creatures their portraits show.
    ModelLibrary::LoadFigureKinds(setup.builtinContentFolder.empty()
                                      ? std::filesystem::path()
                                      : setup.builtinContentFolder / "models" / "figures.json");
    // An item row's own icon name takes the place of its id.
    icons = std::make_unique<IconManager>(
        resources, [](std::string_view itemId) -> std::optional<std::string> {
            const ConfigAll* configs = GameData::TryConfig();
            const auto* row = configs ? configs->ItemConfigRef.Find(std::string(itemId)) : nullptr;
            if (!row || !*row || (*row)->overrideIcon.empty()) return std::nullopt;
            return (*row)->overrideIcon;
        });
    IconManager::SetInstance(icons.get());
    frames = std::make_unique<FrameBorderManager>(resources);
    FrameBorderManager::SetInstance(frames.get());
    ui->SetSpriteResolver([](std::string_view name) -> const Engine::Sprite* {
        auto* resources = ResourceManager::TryInstance();
        return resources ? resources->FindSprite(name) : nullptr;
    });
}

void Game::Text(std::string_view utf8) {
    ui->TextInput(utf8);
}

void Game::Key(Engine::UiKey key) {
    ui->KeyDown(key);
}

void Game::Letter(char letter) {
    ui->LetterKeyDown(letter);
}

void Game::DeveloperInput(const GestureInput& input) {
    GMTools::CheckGesture(input, static_cast<float>(screenPixels.x),
                          loop->Time().RealTimeMs() / 1000.0);
}

std::string Game::TopScene() const {
    const auto& loaded = scenes->Scenes();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if (!(*it)->IsPersistent() && (*it)->IsLoaded()) return (*it)->Name();
    }
    return {};
}

}  // namespace Velkar
