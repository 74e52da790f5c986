// A translated label followed by its colon, as the shown language writes one: "Damage:" in
// English, "Dégâts :" in French, whose colon stands after a space that never breaks the line.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::ScreenTexts {

// `label` (already translated) with the language's colon after it, and no space after that.
std::string WithColon(std::string_view label);

}  // namespace Velkar::ScreenTexts
