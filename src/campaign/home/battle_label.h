// How the home's battle label is set for the languages written in wide characters, whose
// glyphs sit too close on the button's ribbon without extra room.
#pragma once

#include <optional>

#include <glm/vec4.hpp>

#include "engine/text/text_layout.h"

namespace Velkar {

namespace Engine {
class Label;
}

struct BattleLabelLook {
    float characterSpacing = 0;
    Engine::HorizontalAlign align = Engine::HorizontalAlign::Centre;
    // Left, top, right and bottom room inside the label's rectangle.
    glm::vec4 margins{0};
};

// Chinese (all three forms), Japanese and Korean, by the platform's language numbers.
bool IsWideScriptLanguage(int language);
// The look the battle label takes in `language`; none keeps the layout's own.
std::optional<BattleLabelLook> BattleLabelLookFor(int language);
// Sets the label's spacing, alignment and margins (it is stretched over its parent).
void ApplyBattleLabelLook(Engine::Label& label, const BattleLabelLook& look);

}  // namespace Velkar
