// What the hero screen's files share: the shown language's texts, the toast, and the stage at
// which the intro tutorial teaches gear.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::LevelUpSupport {

// The intro tutorial's gear steps run while the campaign stands at this stage.
bool AtGearTutorialStage();
void Toast(const std::string& text);

}  // namespace Velkar::LevelUpSupport
