// The platform services that start-up works with, handed in once per client by the app.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Velkar::Platform {
class Keyring;
class Preferences;
class LinkOpener;
class Files;
class AnalyticsService;
class RewardedAds;
class SocialSignIn;
class LocalNotifications;
class IpGeolocation;
class StoreReview;
class TrackingConsent;
}  // namespace Velkar::Platform

namespace Velkar {

// What the start-up scenes need of the platform; all of it outlives the scenes.
struct BootServices {
    Platform::Keyring* keyring = nullptr;
    Platform::Preferences* preferences = nullptr;
    Platform::LinkOpener* links = nullptr;
    const Platform::Files* files = nullptr;
    std::string deviceId;
    std::string deviceModel;
    // The text table shipped with the client, as a text-table document.
    std::function<std::string()> shippedTexts;
    // The device's services; any may be absent (the account flows then find no provider).
    Platform::AnalyticsService* analytics = nullptr;
    Platform::RewardedAds* ads = nullptr;
    Platform::SocialSignIn* google = nullptr;
    Platform::SocialSignIn* facebook = nullptr;
    // The web client id of the product's Google sign-in project.
    std::string googleWebClientId;
    Platform::LocalNotifications* notifications = nullptr;
    Platform::IpGeolocation* geolocation = nullptr;
    Platform::StoreReview* review = nullptr;
    // The platform's app-tracking consent request; none on a platform that has no such request.
    Platform::TrackingConsent* trackingConsent = nullptr;

    // The services of the running client; throws when none were set.
    static const BootServices& Current();
    static void Set(BootServices services);
    static void Clear();
};

// Registers the start-up scenes, their controllers and gallery entries.
void RegisterBoot(BootServices services);

}  // namespace Velkar
