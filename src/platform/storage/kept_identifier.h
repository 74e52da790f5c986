// Identifiers that sign the device in (the account id, the device's own id), kept as secrets.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::Platform {

class Keyring;
class Preferences;

// Reads the identifier under `key`: the keyring's copy, else the preferences' one. A copy an
// earlier version left in the plain preferences moves to the keyring when that outlives the run,
// and leaves the file once the keyring took it. Empty when neither holds one.
std::string LoadKeptIdentifier(Keyring* keyring, Preferences* preferences, std::string_view key);
// Keeps the identifier in the keyring. Where the keyring does not outlive the run, the
// preferences keep it as well, so that the device does not lose its account at the next start.
void StoreKeptIdentifier(Keyring* keyring, Preferences* preferences, std::string_view key,
                         std::string_view value);

}  // namespace Velkar::Platform
