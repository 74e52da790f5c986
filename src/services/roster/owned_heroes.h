// Reading the player's owned heroes: the whole list, copies of a record and its display names.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct InventoryCharacterCard;

struct OwnedHeroes {
    // Every hero record of the save, in the save's order; empty before sign-in.
    static std::vector<Engine::Ref<InventoryCharacterCard>> GetAllCharacterCards();
    // The save's record of `genId`, or empty.
    static Engine::Ref<InventoryCharacterCard> Find(const std::string& genId);
    // A new record with the fields of `card` except the star-upgrade mark, which starts at 0.
    // The signature record is shared with the source.
    static Engine::Ref<InventoryCharacterCard> Copy(const InventoryCharacterCard& card);
    // "genId-characterId".
    static std::string Name(const InventoryCharacterCard& card);
    // "genId-characterId star: S lv: L".
    static std::string ToString(const InventoryCharacterCard& card);
};

}  // namespace Velkar
