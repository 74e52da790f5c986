/*
 * Keeps an identifier in a keyring, in the plain preferences or in both, depending on whether the
 * keyring outlasts the run; either store may be null.
 */
#include "platform/storage/kept_identifier.h"

#include <optional>

#include "platform/storage/keyring.h"
#include "platform/storage/preferences.h"

namespace Velkar::Platform {

std::string LoadKeptIdentifier(Keyring* keyring, Preferences* preferences, std::string_view key) {
    if (keyring != nullptr) {
        // An empty secret counts as none, so the search goes on in the preferences.
        if (std::optional<std::string> kept = keyring->Load(key); kept && !kept->empty())
            return *kept;
    }
    if (preferences == nullptr || !preferences->HasKey(key)) return {};
    const std::string plain = preferences->GetString(key);
    if (keyring != nullptr && keyring->Persistent()) {
        keyring->Store(key, plain);
        // A keyring that failed to store says that it no longer lasts.
        if (keyring->Persistent()) preferences->DeleteKey(key);
    }
    return plain;
}

void StoreKeptIdentifier(Keyring* keyring, Preferences* preferences, std::string_view key,
                         std::string_view value) {
    // The keyring goes first: a failed store can turn Persistent() false, and the choice below
    // must see that.
    if (keyring != nullptr) keyring->Store(key, value);
    if (preferences == nullptr) return;
    if (keyring != nullptr && keyring->Persistent()) {
        preferences->DeleteKey(key);
    } else {
        preferences->SetString(key, value);
    }
}

}  // namespace Velkar::Platform
