/*
 * These functions work on the values passed in and keep no state between calls. A formation is a
 * list of ids by place, with an empty string for a free place: PlacesToShow makes the list to
 * display, FormationToSave rebuilds one from the cards, and NeedsSave compares it with the saved
 * one. The others pick an index or a piece and answer -1, the fallback or an empty reference when
 * nothing fits.
 */
#include "heroes/squad/squad_rules.h"

#include <limits>

#include <glm/geometric.hpp>

#include "core/save/user_save_utilities.h"
#include "records/boot/account_save.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"

namespace Velkar::Squad {

std::vector<std::string> PlacesToShow(
    const std::vector<std::string>& saved,
    const std::vector<Engine::Ref<InventoryCharacterCard>>& byRarity) {
    std::vector<std::string> places = saved;
    // This only lengthens the list, so place 0 exists below even for an empty save, and a list
    // longer than kPlaces keeps its length.
    places.resize(std::max<size_t>(places.size(), kPlaces));
    if (UserSaveUtilities::IsEmptyFormation(places) && !byRarity.empty() && byRarity.front())
        places[0] = byRarity.front()->genId;
    return places;
}

int NextFilledPlace(const std::vector<bool>& filled, int from, int direction) {
    // A zero step could loop forever on an unfilled place. With places 0 and 2 filled, from 0 by 1
    // gives 2.
    if (direction == 0) return -1;
    for (int i = from + direction; i >= 0 && i < static_cast<int>(filled.size()); i += direction) {
        if (filled[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

int NearestAnchor(const glm::vec3& dropped, const std::vector<glm::vec3>& anchors, int fallback) {
    float best = std::numeric_limits<float>::max();
    int target = fallback;
    for (size_t i = 0; i < anchors.size(); ++i) {
        const glm::vec3 offset = anchors[i] - dropped;
        const float distance = glm::dot(offset, offset);
        if (distance <= best) {
            best = distance;
            target = static_cast<int>(i);
        }
    }
    return target;
}

std::vector<std::string> FormationToSave(const std::vector<PlaceContent>& places) {
    std::vector<std::string> formation;
    formation.reserve(places.size());
    for (const PlaceContent& place : places) {
        if (!place.genId.empty()) {
            formation.push_back(place.genId);
        } else if (place.characterId == kMainCharacterId) {
            formation.emplace_back(kMainCharacterId);
        } else {
            // A free place still adds an entry, so an index in the formation stays the place
            // number.
            formation.emplace_back();
        }
    }
    return formation;
}

bool NeedsSave(const std::vector<std::string>& arranged, const std::vector<std::string>& saved) {
    if (UserSaveUtilities::IsEmptyFormation(arranged)) return false;
    for (size_t i = 0; i < arranged.size(); ++i) {
        if (i >= saved.size() || arranged[i] != saved[i]) return true;
    }
    return false;
}

Engine::Ref<InventoryEquipmentCard> MainCharacterPiece(const MainCharacterData& main,
                                                       const DicEquipmentCard& owned, int index) {
    // The order here is the slot numbering callers pass in.
    const std::string* slots[] = {&main.weaponInventoryId, &main.armorInventoryId,
                                  &main.headGearInventoryId, &main.trinketInventoryId};
    if (index < 0 || index >= static_cast<int>(std::size(slots))) return {};
    const std::string& id = *slots[index];
    if (id.empty()) return {};
    const auto* piece = owned.Find(id);
    return piece ? *piece : Engine::Ref<InventoryEquipmentCard>{};
}

}  // namespace Velkar::Squad
