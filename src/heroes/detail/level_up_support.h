// What the hero screen's files share: the stage at which the intro tutorial teaches gear.
#pragma once

namespace Velkar::LevelUpSupport {

// The intro tutorial's gear steps run while the campaign stands at this stage.
bool AtGearTutorialStage();

}  // namespace Velkar::LevelUpSupport
