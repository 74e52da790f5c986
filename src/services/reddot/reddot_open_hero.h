// The hero whose gear the gear badges judge.
#pragma once

#include "engine/json/record.h"

namespace Velkar {

struct InventoryCharacterCard;

// The hero the gear badges judge: the hero detail screen sets it each time it becomes active.
void SetReddotOpenHero(Engine::Ref<InventoryCharacterCard> hero);
// Whether a hero screen has set one (screens opened elsewhere skip the gear badges).
bool HasReddotOpenHero();
// The hero set last; empty before a hero screen set one.
const Engine::Ref<InventoryCharacterCard>& ReddotOpenHero();

}  // namespace Velkar
