#include "app/platform_services.h"

#include "app/settings.h"
#include "platform/device/device.h"
#include "platform/device/open_link.h"
#include "platform/services/analytics.h"
#include "platform/services/device_services.h"
#include "platform/services/local_notifications.h"
#include "platform/services/rewarded_ads.h"
#include "platform/services/sandbox_mode.h"
#include "platform/services/social_sign_in.h"
#include "platform/services/store.h"

namespace Velkar {

// Defined here, where the service headers are included: the unique_ptr members point to types the
// header only declares, and deleting them needs the full types.
PlatformServices::PlatformServices() = default;
PlatformServices::~PlatformServices() = default;

// This and the two accessors below dereference device unchecked, so they may be called only once
// MakePlatformServices has filled it. The references last as long as this PlatformServices.
Platform::TrackingConsent& PlatformServices::Consent() {
    return *device;
}
Platform::StoreReview& PlatformServices::Review() {
    return *device;
}
Platform::IpGeolocation& PlatformServices::Geolocation() {
    return *device;
}

std::unique_ptr<PlatformServices> MakePlatformServices(const ClientSettings& settings,
                                                       Platform::Dispatcher dispatcher,
                                                       const Platform::Files& files) {
    auto services = std::make_unique<PlatformServices>();
    const bool sandbox = Platform::SandboxMode(settings.sandbox, settings.hosts.api);
    services->sandboxMode = sandbox;
    // The device's own id names its test player at every provider, so a player keeps the same
    // social account across runs.
    const std::string identity = Platform::DeviceUniqueId(files);
    services->store = std::make_unique<Platform::SandboxStore>(sandbox, dispatcher, files);
    services->ads = std::make_unique<Platform::SandboxRewardedAds>(sandbox, dispatcher);
    // The three sign-ins differ only in their provider; they share one identity.
    services->google = std::make_unique<Platform::SandboxSignIn>(Platform::SignInProvider::Google,
                                                                 sandbox, dispatcher, identity);
    services->facebook = std::make_unique<Platform::SandboxSignIn>(
        Platform::SignInProvider::Facebook, sandbox, dispatcher, identity);
    services->gameCenter = std::make_unique<Platform::SandboxSignIn>(
        Platform::SignInProvider::GameCenter, sandbox, dispatcher, identity);
    services->analytics = std::make_unique<Platform::SandboxAnalytics>(sandbox, dispatcher);
    services->attribution = std::make_unique<Platform::SandboxAttribution>(sandbox);
    services->notifications = std::make_unique<Platform::SandboxNotifications>(sandbox, dispatcher);
    services->device = std::make_unique<Platform::SandboxDeviceServices>(sandbox, dispatcher);
    // Takes no sandbox flag, unlike the services above.
    services->links = std::make_unique<Platform::DesktopLinkOpener>();
    return services;
}

}  // namespace Velkar
