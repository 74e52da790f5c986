// Rules of the roster's squad panel that need no screen: the places shown for a saved formation,
// paging through filled places, the drop target of a dragged place card and the formation a
// save sends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/record.h"

namespace Velkar {

struct DicEquipmentCard;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;
struct MainCharacterData;

namespace Squad {

inline constexpr int kPlaces = 5;
// The place of the main character: never filled by picking, saved under this id.
inline constexpr std::string_view kMainCharacterId = "main00";

// The formation the places show for `saved`: an all-empty one gets the first of `byRarity`
// (the owned heroes, best rarity first) in place 0. The save itself is not changed.
std::vector<std::string> PlacesToShow(
    const std::vector<std::string>& saved,
    const std::vector<Engine::Ref<InventoryCharacterCard>>& byRarity);

// The first filled place met stepping by `direction` from `from`, or -1.
int NextFilledPlace(const std::vector<bool>& filled, int from, int direction);

// The anchor nearest to `dropped` by squared distance; a later anchor wins an equal distance.
// `fallback` is the answer when no anchor is nearer than the largest float.
int NearestAnchor(const glm::vec3& dropped, const std::vector<glm::vec3>& anchors, int fallback);

// What a place card holds, for the save.
struct PlaceContent {
    std::string genId;        // of a filled place
    std::string characterId;  // CurrentCharacterId of the card, "main00" for the main character
};
std::vector<std::string> FormationToSave(const std::vector<PlaceContent>& places);
// Whether `arranged` must be sent: it has a non-empty place and differs, entry by entry, from
// `saved` (a shorter saved formation differs where it has no entry).
bool NeedsSave(const std::vector<std::string>& arranged, const std::vector<std::string>& saved);

// The main character's piece in slot `index` (0 weapon, 1 armour, 2 headgear, 3 trinket) among
// the owned pieces; none for another index, an empty slot or a piece no longer owned.
Engine::Ref<InventoryEquipmentCard> MainCharacterPiece(const MainCharacterData& main,
                                                       const DicEquipmentCard& owned, int index);

}  // namespace Squad
}  // namespace Velkar
