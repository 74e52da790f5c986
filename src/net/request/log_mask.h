// Hides secrets in texts that go to the developer log.
#pragma once

#include <string>
#include <string_view>

namespace Velkar {

// What a hidden value is replaced with.
inline constexpr std::string_view kMaskedSecret = "***";

// True for member names that carry a secret: session and social tokens, passcodes, passwords,
// authorisation codes, store receipts and the linked-account ids that carry a social sign-in
// credential (compared without regard to letter case).
bool IsSecretName(std::string_view name);

// The text with the string value of every secret member ("tokenAccess": "...") and every
// secret query parameter (?token=...) replaced by the mask. Works on any text, JSON or not, and
// leaves everything else as it was.
std::string MaskSecrets(std::string_view text);

}  // namespace Velkar
