/*
 * Reads a hero's own level and its worn pieces from the running game's data. The level comes from
 * the server manager by genId. The pieces are looked up in the save, ranked by their config row
 * and sorted in a separate list, so the save's own order stays as it is.
 */
#include "heroes/lodge/spirit_lodge_rules.h"

#include <map>
#include <string>

#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"

namespace Velkar::SpiritLodgeRules {

int OwnLevel(const InventoryCharacterCard& hero) {
    return ServerManager::Instance().GetOriginLevelCharacterByGenId(hero.genId);
}

std::vector<Engine::Ref<InventoryEquipmentCard>> WornPieces(const InventoryCharacterCard& hero) {
    static const std::map<std::string, int> order = {
        {"Weapon", 0}, {"Headgear", 1}, {"Armor", 2}, {"Jewelry", 3}};
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    const User& save = GameData::Save();
    if (!save.inventory) return pieces;
    // An id with no card in the inventory is skipped, so the result can be shorter than the hero's
    // list.
    for (const auto& id : hero.equipments) {
        if (const auto* piece = save.inventory->equipmentCards.Find(id); piece && *piece)
            pieces.push_back(*piece);
    }
    const ConfigAll& config = GameData::Config();
    const auto rank = [&](const InventoryEquipmentCard& piece) {
        const auto* row = config.EquipmentConfigP3Ref.Find(piece.equipmentId);
        // A piece without a config row, or of a type outside the map, ranks 4 and lands behind
        // jewelry.
        if (!row || !*row) return 4;
        const auto found = order.find(std::string(Engine::EnumName((*row)->typeEquip)));
        return found == order.end() ? 4 : found->second;
    };
    Utilities::StableSort(pieces, [&](const auto& a, const auto& b) {
        const int ra = rank(*a);
        const int rb = rank(*b);
        return ra != rb ? ra < rb : a->equipmentId < b->equipmentId;
    });
    return pieces;
}

}  // namespace Velkar::SpiritLodgeRules
