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
    // Takes the server's localisation document into the texts the UI shows.
    std::function<bool(std::string_view)> localization;

    // The services of the running client; throws when none were set.
    static const BootServices& Current();
    static void Set(BootServices services);
    static void Clear();
};

// Registers the start-up scenes, their controllers and gallery entries.
void RegisterBoot(BootServices services);

}  // namespace Velkar
