// The badge nodes of the game, one function per part of the tree.
#pragma once

#include <memory>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct InventoryCharacterCard;

class IReddotChecker;
using ReddotNodes = std::vector<std::shared_ptr<IReddotChecker>>;

// The root, the home screen, the base tab with its buildings and the hero roster.
void AddHomeReddots(ReddotNodes& nodes);
// The mode tab, the guild and the right column (inventory, mail, friends).
void AddModeReddots(ReddotNodes& nodes);
// The gear of the open hero.
void AddGearReddots(ReddotNodes& nodes);
// The hero the gear badges judge: the hero detail screen sets it each time it becomes active.
void SetReddotOpenHero(Engine::Ref<InventoryCharacterCard> hero);
// Whether a hero screen has set one (screens opened elsewhere skip the gear badges).
bool HasReddotOpenHero();
// The shop.
void AddShopReddots(ReddotNodes& nodes);
// The left column, the quests and the timed events.
void AddEventReddots(ReddotNodes& nodes);
// Everything above, in this order.
void AddAllReddots(ReddotNodes& nodes);

}  // namespace Velkar
