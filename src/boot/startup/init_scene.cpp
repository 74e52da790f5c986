#include "boot/startup/init_scene.h"

#include <ctime>
#include <random>

#include <fmt/format.h>

#include "boot/account/social_login.h"
#include "boot/boot_services.h"
#include "boot/services/geo_manager.h"
#include "boot/services/local_notification.h"
#include "boot/startup/boot_server_ui.h"
#include "boot/startup/config_device.h"
#include "boot/startup/raw_data_manager.h"
#include "boot/startup/restart_binding.h"
#include "boot/startup/startup_binding.h"
#include "core/device/game_services.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "net/request/save_hooks.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "platform/device/open_link.h"
#include "platform/storage/files.h"
#include "platform/storage/kept_identifier.h"
#include "platform/storage/preferences.h"
#include "records/battle/skill_manager.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_save.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/popup_ban_user.h"
#include "screens/sound/sound_manager.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/analytic_marks_keeper.h"
#include "services/analytics/analytic_texts.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_info.h"
#include "services/links/outside_links.h"
#include "services/loading/loading_manager.h"
#include "services/locale/localization_manager.h"
#include "services/power/combat_power.h"
#include "services/roster/sorter.h"

namespace Velkar {

namespace {

BootRuntime* runtime = nullptr;
// This desktop's own identifier, made once and kept with the device's secrets.
constexpr std::string_view kDeviceIdKey = "DeviceUniqueIdentifier";
}  // namespace

BootRuntime::~BootRuntime() = default;

std::string DeviceIdentifier(Platform::Keyring* keyring, Platform::Preferences* preferences) {
    if (preferences == nullptr) return "desktop-device";
    // With the account id, this id signs the device in, so it is kept as a secret too.
    std::string id = Platform::LoadKeptIdentifier(keyring, preferences, kDeviceIdKey);
    if (!id.empty()) return id;
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    id = fmt::format("{:016x}{:016x}", random(), random());
    Platform::StoreKeptIdentifier(keyring, preferences, kDeviceIdKey, id);
    return id;
}

BootRuntime& BootRuntime::Ensure() {
    if (runtime) return *runtime;
    auto node = std::make_shared<Engine::Node>("[General] Boot Runtime");
    auto holder = node->Add<BootRuntime>();
    Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
    runtime = holder.get();
    holder->Build();
    return *runtime;
}

BootRuntime* BootRuntime::TryInstance() {
    return runtime;
}

void BootRuntime::Build() {
    const BootServices services = BootServices::Current();
    const std::string deviceId = services.deviceId.empty()
                                     ? DeviceIdentifier(services.keyring, services.preferences)
                                     : services.deviceId;
    if (services.deviceId.empty()) {
        BootServices withId = services;
        withId.deviceId = deviceId;
        BootServices::Set(std::move(withId));
    }
    preferences = services.preferences;
    serverUi = std::make_unique<BootServerUi>();
    restartTeardown = std::make_unique<BootRestartTeardown>();
    Utilities::SetRestartTeardown(restartTeardown.get());
    if (!ServerManager::HasInstance()) {
        server = ServerManager::Create({.keyring = services.keyring,
                                        .preferences = services.preferences,
                                        .ui = serverUi.get(),
                                        .links = services.links,
                                        .deviceId = deviceId});
    } else {
        // A server service made before the start-up (a tool's) shows its boxes here too.
        ServerManager::Instance().SetUi(serverUi.get());
    }
    ServerManager::Instance().filesPvpLogin =
        Engine::LayoutLoader::Current().Root().parent_path() / "config" / "pvp_login.json";
    bundles = std::make_unique<ResourceBundleService>();
    if (services.files) configCache = std::make_unique<DeviceConfigCache>(*services.files);
    ServerManager::Instance().SetStartupServices(
        configCache.get(), bundles.get(),
        {.skillConfig =
             [](std::string_view text) {
                 BattleData::SetSkills(SkillManager::ReadConfiguration(text));
                 return true;
             },
         .localization =
             [](std::string_view document) {
                 // The downloaded table replaces the shipped one whole.
                 if (!LocalizationManager::InitFromDocument(document)) return false;
                 ApplyStoredLanguage();
                 return true;
             }});
    if (!TimeManager::HasInstance()) clock = TimeManager::Create();
    // The tracking-consent question comes with the server service, before analytics starts.
    ContextScreenManager::Instance().Init(services.trackingConsent);
    // Analytics starts with the server service; its remote flags follow when fetched.
    AnalyticManager::SetService(services.analytics);
    (void)AnalyticManager::Init();
    auto& manager = ServerManager::Instance();
    quitReport = manager.OnQuitting.Connect([] {
        AnalyticManager::SetFirebaseUserPropeties(
            "log_out", AnalyticTexts::UtcDateTime(GameData::DeviceUnixSecondsNow()));
        AnalyticManager::LogEvent("closeGame");
    });
    itemReport =
        manager.OnInventoryItemChanged.Connect([](const std::string& itemId, float total, float) {
            AnalyticManager::AnalyticItemUserProperties(Item(itemId, total));
        });
    // Only the heroes of a reward envelope are reported as rewards; summons report themselves.
    rewardHeroReport = SaveHooks::Current().onRewardHeroes.Connect(
        [](const std::vector<Engine::Ref<InventoryCharacterCard>>& heroes) {
            for (const auto& hero : heroes) {
                AnalyticManager::AnalyticsHeroesEvent(hero.TryGet(), "f_handle_reward_respone");
            }
            const User* save = GameData::TrySave();
            if (!save || !save->inventory) return;
            std::vector<const InventoryCharacterCard*> cards;
            for (const auto& [genId, card] : save->inventory->characterCards)
                if (card) cards.push_back(card.TryGet());
            AnalyticManager::AnalyticHeroesUserProperties(cards);
        });
    heroReport =
        manager.OnNewHeroes.Connect([](const std::vector<Engine::Ref<InventoryCharacterCard>>&) {
            // The account's power is the sum over every owned hero: one that joined from any
            // reward counts at once, not only after the next start.
            ServerManager::Instance().UpdateCombatPower(
                CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
        });
    SaveHooks::Current().heroBattleForm = [](const InventoryCharacterCard& card) {
        return Engine::MakeRef<CharacterInfo>(card);
    };
    SaveHooks::Current().totemOrder = [](const SaveHooks::Cards& cards) {
        return Sorter::SortInventoryCharacterCard(cards, SortStyle::Totem);
    };
    SaveHooks::Current().heroLevelChanged = [](const std::string& genId) {
        CalculatorCombatPower::HaveHeroChangePower(genId);
    };
    GeoManager::Reset();
    GeoManager::Start(services.geolocation);
    AppLovinAdsManager::Start(services.ads);
    InternalOsNotification::Start(services.notifications);
    AnalyticMarksKeeper::Start();
    if (!OverlayMessageBox::TryInstance()) {
        OverlayMessageBox::Create(Engine::LayoutLoader::Current(), Engine::SceneLoader::Current());
    }
    // The maintenance box asks for the server's clock as the sign-in does.
    OverlayMessageBox::Instance().deviceId = deviceId;
    OverlayMessageBox::Instance().deviceModel = services.deviceModel;
    // Links from the server leave the game only as web pages (the opener refuses the rest).
    OverlayMessageBox::Instance().openLink = [](const std::string& address) {
        OutsideLinks::OpenAddress(address);
    };
    PopupBanUser::restartGame = [] {
        if (ServerManager::HasInstance()) (void)ServerManager::Instance().RestartGame();
    };
    PopupBanUser::quitGame = [] { Engine::Loop::Current().Quit(); };
}

void BootRuntime::OnObjectDestroyed() {
    if (runtime == this) runtime = nullptr;
    if (restartTeardown) Utilities::SetRestartTeardown(nullptr);
    if (OverlayMessageBox* box = OverlayMessageBox::TryInstance()) box->openLink = nullptr;
    PopupBanUser::restartGame = nullptr;
    PopupBanUser::quitGame = nullptr;
    AppLovinAdsManager::Stop();
    // The sign-in lent the client's preferences to the game data; they go with the client.
    if (preferences && GameData::TryPreferences() == preferences) GameData::SetPreferences(nullptr);
    if (server) server->Destroy();
    if (clock) clock->Destroy();
    if (server) server->SetStartupServices(nullptr, nullptr, {});
    server.reset();
    clock.reset();
    Component::OnObjectDestroyed();
}

void InitScene::OnStart() {
    // The first scene carries the token holder; the copy of a later visit removes itself.
    auto tokenHolder = std::make_shared<Engine::Node>("SaveDataChangeOverScene");
    tokenHolder->Add<SaveDataChangeOverScene>();
    GetNode()->AddChild(std::move(tokenHolder));
    InitData();
    StartRoutine(StartLoading());
}

void InitScene::InitData() {
    LoadingManager::Instance();
    BootRuntime::Ensure();
    FacebookManager::Ensure();
    const BootServices& services = BootServices::Current();
    // The error-code table is in before any box can be raised, the log-in panel's included.
    const std::filesystem::path codesFile =
        Engine::LayoutLoader::Current().Root().parent_path() / "config" / "error_codes.json";
    if (const auto codes = Platform::Files::ReadWhole(codesFile)) {
        ServerManager::Instance().DownLoadErrorCodeConfig(*codes);
    } else {
        Engine::LogWarning(Engine::LogChannel::Requests, "no error-code file at {}",
                           codesFile.string());
    }
    // Which codes are the server's own failures, shown under one common code.
    ServerManager::Instance().LoadLogoutErrorDefine(
        Platform::Files::ReadWhole(codesFile.parent_path() / "logout_error_define.json"));
    if (services.files) GameServices::Init(*services.files);
    // The built-in data comes first, and localisation starts once it is in.
    const std::filesystem::path builtIn = codesFile.parent_path();
    RawDataManager::readResource = [builtIn](std::string_view name) {
        return Platform::Files::ReadWhole(builtIn / (std::string(name) + ".json"));
    };
    RawDataManager::initLocalization = [texts = services.shippedTexts] {
        if (texts && LocalizationManager::InitFromDocument(texts())) ApplyStoredLanguage();
    };
    auto rawData = std::make_shared<Engine::Node>("RawDataManager");
    GetNode()->AddChild(rawData);
    rawData->Add<RawDataManager>();
    GetNode()->Add<ConfigDevice>();
    if (services.files) {
        if (auto* sound = SoundManager::TryInstance()) {
            sound->SetBgmStatus(GameServices::Profile().IsMusicOn);
            sound->SetFxStatus(GameServices::Profile().IsSoundOn);
        }
    }
}

Engine::Task<> InitScene::StartLoading() {
    co_await Engine::Delay(kStartDelayMs);
    co_await Engine::SceneLoader::Current().LoadAsync("s_start");
}

}  // namespace Velkar
