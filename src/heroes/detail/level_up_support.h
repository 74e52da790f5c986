// What the hero screen's files share: the stage at which the intro tutorial teaches gear, and
// the battle form of a hero as the screen shows it.
#pragma once

namespace Velkar {
struct CharacterInfo;
struct InventoryCharacterCard;
}  // namespace Velkar

namespace Velkar::LevelUpSupport {

// The intro tutorial's gear steps run while the campaign stands at this stage.
bool AtGearTutorialStage();

// A battle form of a hero as the screen shows it: its own gear unless `bare`.
CharacterInfo InfoOf(const InventoryCharacterCard& card, int level, int star, bool bare);

}  // namespace Velkar::LevelUpSupport
