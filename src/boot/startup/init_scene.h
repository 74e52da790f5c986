// The first scene: readies the whole-run services and hands over to the start scene.
#pragma once

#include <memory>

#include "engine/object/signal.h"
#include "engine/scene/component.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace Platform {
class Keyring;
class Preferences;
}  // namespace Platform
class BootServerUi;
class ServerManager;
class TimeManager;
class DeviceConfigCache;
class ResourceBundleService;
class BootRestartTeardown;

// Whole-run owner of the services that start-up creates once per client: the server service,
// its screens binding and the server clock. It sits on the persistent scene.
class BootRuntime : public Engine::Component {
public:
    ~BootRuntime() override;
    // Made on first use; the services exist when it returns.
    static BootRuntime& Ensure();
    static BootRuntime* TryInstance();

protected:
    void OnObjectDestroyed() override;

private:
    void Build();
    std::unique_ptr<BootServerUi> serverUi;
    std::shared_ptr<ServerManager> server;
    std::shared_ptr<TimeManager> clock;
    std::unique_ptr<DeviceConfigCache> configCache;
    std::unique_ptr<ResourceBundleService> bundles;
    std::unique_ptr<BootRestartTeardown> restartTeardown;
    Platform::Preferences* preferences = nullptr;
    Engine::Connection quitReport;
    Engine::Connection heroReport;
    Engine::Connection rewardHeroReport;
    Engine::Connection itemReport;
};

// The device's identifier, made on the first start and kept as the account id is.
std::string DeviceIdentifier(Platform::Keyring* keyring, Platform::Preferences* preferences);

// Controller of "s_init": loads the shipped tables and device settings, then "s_start".
class InitScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_init";
    static constexpr double kStartDelayMs = 1000;
    std::string SceneName() const override { return std::string(kScene); }

protected:
    void OnStart() override;

private:
    void InitData();
    Engine::Task<> StartLoading();
};

}  // namespace Velkar
