// The store, ads, sign-in and other device services of one run, in their desktop forms.
#pragma once

#include <memory>

#include "platform/dispatcher.h"

namespace Velkar::Platform {
class AnalyticsService;
class Files;
class InstallAttribution;
class IpGeolocation;
class LinkOpener;
class LocalNotifications;
class RewardedAds;
class SandboxDeviceServices;
class SocialSignIn;
class Store;
class StoreReview;
class TrackingConsent;
}  // namespace Velkar::Platform

namespace Velkar {

struct ClientSettings;

// Every service the phone would give. On the desktop they are stand-ins that work only against
// the local sandbox and report themselves unavailable against any other server.
struct PlatformServices {
    PlatformServices();
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Whether the stand-ins may succeed: the settings say sandbox and the API host is local.
    bool sandboxMode = false;
    std::unique_ptr<Platform::Store> store;
    std::unique_ptr<Platform::RewardedAds> ads;
    std::unique_ptr<Platform::SocialSignIn> google;
    std::unique_ptr<Platform::SocialSignIn> facebook;
    std::unique_ptr<Platform::SocialSignIn> gameCenter;
    std::unique_ptr<Platform::AnalyticsService> analytics;
    std::unique_ptr<Platform::InstallAttribution> attribution;
    std::unique_ptr<Platform::LocalNotifications> notifications;
    std::unique_ptr<Platform::SandboxDeviceServices> device;
    std::unique_ptr<Platform::LinkOpener> links;

    Platform::TrackingConsent& Consent();
    Platform::StoreReview& Review();
    Platform::IpGeolocation& Geolocation();
};

std::unique_ptr<PlatformServices> MakePlatformServices(const ClientSettings& settings,
                                                       Platform::Dispatcher dispatcher,
                                                       const Platform::Files& files);

}  // namespace Velkar
