// Where the game server lives: the settings file the client is started with.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velkar {

// The server's addresses, as the settings file gives them (docs/settings.md).
struct ServerHosts {
    std::string api;          // REST host, no trailing "/"
    std::string socket;       // realtime websocket, ends in "/ws"
    std::string socketIo;     // notice channel host
    std::string bundles;      // content host of the asset bundles ("https://host")
    std::string maintenance;  // maintenance notice page; may be empty
    std::string marketplace;  // web marketplace, ends in "/"; may be empty
};

// What the client knows about its server at start. The access token is a deployment secret:
// it is never logged, and ToString-like helpers leave it out.
struct ClientSettings {
    bool sandbox = false;
    // A developer's build: the developer panel opens on its shortcut and gesture.
    bool developerTools = false;
    std::string environment = "PRO";
    std::string accessToken;
    ServerHosts hosts;
    // The web client id of the product's Google sign-in project; empty when not given.
    std::string googleWebClientId;
    // The whole text as read, for the layers that read further members of their own.
    std::string text;
};

// A settings file that cannot be used. The message names the file and the place: a line and
// column for broken JSON, the member for a missing or wrong value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks the settings text; `file` names it in errors. Throws SettingsError.
ClientSettings ParseSettings(std::string_view text, const std::string& file);
// Reads and checks the settings file. Throws SettingsError.
ClientSettings ReadSettings(const std::filesystem::path& file);

}  // namespace Velkar
