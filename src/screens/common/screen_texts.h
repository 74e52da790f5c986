// Translation for screen code: a text key's English (or current language) text, formatted with
// run-time values when the text carries format items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Velkar::ScreenTexts {

// The translation of `key`: "<KEY>" for a key the texts lack, the key itself while no interface
// is running. Texts that are not keys (a server's message, a player's name) are shown as they
// come and never passed here.
std::string Tr(std::string_view key);
// The translation of `key` with {0}, {1}, ... replaced by the values; a malformed text stays
// as translated.
std::string TrFormat(std::string_view key, const std::vector<std::string>& values);
// `origin` formatted with the values; unchanged without values or when it cannot be formatted.
std::string TryFormat(std::string_view origin, const std::vector<std::string>& values);

}  // namespace Velkar::ScreenTexts
