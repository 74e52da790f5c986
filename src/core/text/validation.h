// Checks of the texts players type and other players see: names, intros and e-mail addresses.
#pragma once

#include <cstddef>
#include <string_view>

namespace Velkar::Utilities {

inline constexpr int PROFILE_NAME_MIN_LENGTH = 3;
inline constexpr int PROFILE_NAME_MAX_LENGTH = 16;
inline constexpr int PROFILE_INTRO_MAX_LENTH = 150;

// The length as 16-bit text units: a character outside the basic plane counts twice.
size_t Utf16Length(std::string_view text);

// 3 to 16 units of ASCII letters, digits and inner spaces.
bool IsProfileNameValid(std::string_view profileName);
// The same rule with the guild name bounds of the configuration.
bool IsGuildNameValid(std::string_view guildName);
// 1 to 150 units of ASCII letters, digits and inner spaces.
bool IsProfileIntroValid(std::string_view intro);
// A word of the sentence (split at spaces) equals a banned word exactly.
bool ContainBanWords(std::string_view sentence);
// An e-mail address with a local part, an at sign and a domain with a dot.
bool CheckMail(std::string_view email);

}  // namespace Velkar::Utilities
