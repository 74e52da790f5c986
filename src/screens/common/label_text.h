// A translated label followed by its colon, as the shown language writes one: "Damage:" in
// English, "Dégâts :" in French, whose colon stands after a space that never breaks the line.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::ScreenTexts {

// `label` (already translated) with the language's colon after it, and no space after that.
std::string WithColon(std::string_view label);
// The translation of `key` with its colon, a space and `value`: "Server: 3", "Serveur : 3".
std::string Labelled(std::string_view key, std::string_view value);

}  // namespace Velkar::ScreenTexts
