/*
 * Answers who wears which piece and edits the worn lists in the local save. A hero's list has no
 * fixed slots: a slot is the first listed owned piece whose definition has the wanted type, so
 * most functions resolve an entry to its record and then to its definition. Nothing is cached, and
 * each call walks the current inventory again. Edits go straight into the hero records, so the
 * hero passed in must be the save's own record and not a copy.
 */
#include "services/gear/hero_gear.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"

namespace Velkar::InventoryCharacterCardUtilitites {

namespace {

// Null covers both a save that is not there and a save without an inventory; callers treat the two
// alike.
const DicEquipmentCard* OwnedPieces() {
    const User* save = GameData::TrySave();
    return save && save->inventory ? &save->inventory->equipmentCards : nullptr;
}

// Gives an empty reference for an empty id, an unknown id or no inventory, so callers need one
// check only.
Engine::Ref<InventoryEquipmentCard> Owned(std::string_view genId) {
    const DicEquipmentCard* pieces = OwnedPieces();
    if (!pieces || genId.empty()) return {};
    const auto* found = pieces->Find(std::string(genId));
    return found ? *found : Engine::Ref<InventoryEquipmentCard>{};
}

// Empty entries are dropped here, so callers may dereference each hero. The references point at
// the save's records, and the order is that of the card collection, which decides who counts as
// the first wearer.
std::vector<Engine::Ref<InventoryCharacterCard>> OwnedHeroes() {
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return heroes;
    for (const auto& entry : save->inventory->characterCards)
        if (entry.second) heroes.push_back(entry.second);
    return heroes;
}

bool Lists(const InventoryCharacterCard& hero, std::string_view genId) {
    return std::find(hero.equipments.begin(), hero.equipments.end(), genId) !=
           hero.equipments.end();
}

// Throws out_of_range for an unknown hero, and so do CheckRange and AutoEquipMentByType, which
// call it.
float DistanceOf(std::string_view characterId) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(std::string(characterId));
    if (!row || !*row) throw std::out_of_range("no hero definition " + std::string(characterId));
    return (*row)->distanceAttack;
}

EquipType TypeOf(const InventoryEquipmentCard& piece) {
    return EquipmentUtils::Config(piece.equipmentId).typeEquip;
}

}  // namespace

std::vector<Engine::Ref<InventoryEquipmentCard>> GetAllEquipmentCard(
    const InventoryCharacterCard& characterCard) {
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    if (characterCard.equipments.empty()) {
        LogDebug(Engine::LogChannel::General, "hero {} wears nothing", characterCard.genId);
        return pieces;
    }
    for (const std::string& entry : characterCard.equipments) {
        if (entry.empty()) continue;
        // The whole entry is tried as an owned id first; only when that fails is it split at the
        // dash. For an unowned "blade-7" the part "blade" is looked up and the 7 is ignored.
        if (auto owned = Owned(entry)) {
            pieces.push_back(owned);
            continue;
        }
        const std::string id = entry.substr(0, entry.find('-'));
        if (id.empty() || !EquipmentUtils::FindConfig(id)) continue;
        auto shown = Engine::MakeRef<InventoryEquipmentCard>();
        shown->equipmentId = id;
        shown->level = 0;
        pieces.push_back(shown);
    }
    return pieces;
}

std::vector<Engine::Ref<InventoryEquipmentCard>> GetListInventoryEquipmentByListString(
    const std::vector<std::string>& equipments) {
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    for (const std::string& entry : equipments) {
        // Empty entries are skipped, so positions in the result may not match positions in the
        // input. Ids are not checked against the definitions here.
        if (entry.empty()) continue;
        const auto dash = entry.find('-');
        auto piece = Engine::MakeRef<InventoryEquipmentCard>();
        piece->equipmentId = entry.substr(0, dash);
        piece->level = 1;
        // The check is needed because npos + 1 wraps to 0: without it an entry with no dash, such
        // as "7", would be read whole as its own level. "blade-12" gives level 12, while "blade"
        // keeps level 1.
        if (dash != std::string::npos) {
            if (const auto level = Engine::ParseInt32(std::string_view(entry).substr(dash + 1)))
                piece->level = *level;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

void SetEquiptMentSlot(InventoryCharacterCard& characterCard, const InventoryEquipmentCard& newItem,
                       bool isRemove) {
    auto& list = characterCard.equipments;
    // A piece already in the list ends here, so confirming the same equip twice cannot list it
    // twice.
    if (Lists(characterCard, newItem.genId)) {
        if (isRemove) std::erase(list, newItem.genId);
        return;
    }
    const EquipType type = TypeOf(newItem);
    // Found before the new piece is added, since the new one has the same type. The id is copied
    // because the list it comes from is changed below.
    std::string oldPiece;
    for (const std::string& entry : list) {
        const auto owned = Owned(entry);
        if (owned && TypeOf(*owned) == type) {
            oldPiece = entry;
            break;
        }
    }
    InventoryCharacterCard* previousWearer = nullptr;
    for (const auto& hero : OwnedHeroes()) {
        // Heroes are told apart by address, so a copy of this hero would be taken for another
        // wearer. The loop does not stop at the first match, which clears the piece from each
        // other list.
        if (hero.Get() == &characterCard || !Lists(*hero, newItem.genId)) continue;
        std::erase(hero->equipments, newItem.genId);
        previousWearer = hero.Get();
    }
    // Say A wears a1, B wears b1, both weapons, and b1 goes to A: B loses b1, a1 moves from A to
    // B, and A gains b1. If A had no weapon, B is left without one; if nobody wore b1, a1 simply
    // becomes free.
    if (!oldPiece.empty()) {
        std::erase(list, oldPiece);
        if (previousWearer) previousWearer->equipments.push_back(oldPiece);
    }
    list.push_back(newItem.genId);
}

void ReMoveAllEquipment(InventoryCharacterCard& characterCard) {
    characterCard.equipments = std::vector<std::string>{};
}

void AutoWearEquipment(InventoryCharacterCard& characterCard) {
    // Each pass touches only the entry of its own type, so entries of other types stay as they
    // are.
    for (EquipType type :
         {EquipType::Weapon, EquipType::Headgear, EquipType::Armor, EquipType::Jewelry})
        AutoEquipMentByType(characterCard, type);
}

void AutoEquipMentByType(InventoryCharacterCard& charactorcard, EquipType type) {
    auto& list = charactorcard.equipments;
    // Remembers the position and not the id, so the better piece can take the same place and the
    // list keeps its order.
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].empty()) continue;
        const auto owned = Owned(list[i]);
        if (owned && TypeOf(*owned) == type) {
            current = i;
            break;
        }
    }
    const RangeType range = RangeOfDistance(DistanceOf(charactorcard.characterId));
    // This hero's own pieces are left out of the list, so what they wear now competes with the
    // free pieces and stays if it is best.
    std::vector<std::string> othersWear;
    for (const auto& hero : OwnedHeroes()) {
        if (hero.Get() == &charactorcard) continue;
        othersWear.insert(othersWear.end(), hero->equipments.begin(), hero->equipments.end());
    }
    std::vector<Engine::Ref<InventoryEquipmentCard>> candidates;
    if (const DicEquipmentCard* pieces = OwnedPieces()) {
        for (const auto& entry : *pieces) {
            const auto& piece = entry.second;
            if (!piece || MainCharacterWears(piece->genId) ||
                std::find(othersWear.begin(), othersWear.end(), piece->genId) != othersWear.end())
                continue;
            const EquipmentConfigP3& row = EquipmentUtils::Config(piece->equipmentId);
            if (row.typeEquip == type && row.range == range) candidates.push_back(piece);
        }
    }
    // Rarity decides before level: a rarer piece at level 1 beats a less rare one at level 10. The
    // sort is stable, so on a full tie the piece that comes first in the inventory wins, even over
    // the one being worn.
    Utilities::StableSort(candidates, [](const auto& a, const auto& b) {
        const auto ra = EquipmentUtils::Config(a->equipmentId).rarity;
        const auto rb = EquipmentUtils::Config(b->equipmentId).rarity;
        if (ra != rb) return ra > rb;
        return a->level > b->level;
    });
    // With no suitable piece the current one stays on; the slot is never emptied here.
    if (candidates.empty()) return;
    const std::string& best = candidates.front()->genId;
    if (current) {
        list[*current] = best;
    } else {
        list.push_back(best);
    }
}

bool CheckGetTypeEquipmentByID(std::string_view cardId, EquipType type) {
    return EquipmentUtils::Config(cardId).typeEquip == type;
}

bool MainCharacterWears(std::string_view genId) {
    const User* save = GameData::TrySave();
    // The empty id is refused because it would otherwise equal any main character slot whose id is
    // empty.
    if (genId.empty() || !save || !save->inventory || !save->inventory->mainCharacter) return false;
    const MainCharacterData& main = *save->inventory->mainCharacter;
    return genId == main.weaponInventoryId || genId == main.armorInventoryId ||
           genId == main.headGearInventoryId || genId == main.trinketInventoryId;
}

bool CheckCharactorWearItem(std::string_view genID) {
    // The main character's slots are stored apart from the heroes' worn lists, so both places must
    // be asked.
    return MainCharacterWears(genID) || static_cast<bool>(GetCharacterCardWearItem(genID));
}

Engine::Ref<InventoryCharacterCard> GetCharacterCardWearItem(std::string_view genId) {
    for (const auto& hero : OwnedHeroes())
        if (Lists(*hero, genId)) return hero;
    return {};
}

bool CheckRange(std::string_view equipmentId, std::string_view characterID) {
    return EquipmentUtils::Config(equipmentId).range == RangeOfDistance(DistanceOf(characterID));
}

bool IsTierItem(std::string_view equipmentID) {
    const auto rarity = EquipmentUtils::Config(equipmentID).rarity;
    // Relies on the four tiers standing next to each other in the enum; a rarity placed between
    // them would count as a tier.
    return rarity >= RarityEquipmentV2::Tier1 && rarity <= RarityEquipmentV2::Tier4;
}

bool IsLastTierItem(std::string_view equipmentID) {
    return EquipmentUtils::Config(equipmentID).rarity == RarityEquipmentV2::Tier4;
}

Engine::Ref<InventoryEquipmentCard> WornPieceOfType(const InventoryCharacterCard& characterCard,
                                                    EquipType type) {
    // Takes the first match in list order, as SetEquiptMentSlot does, so this is the piece that
    // equipping another of the type would displace.
    for (const std::string& entry : characterCard.equipments) {
        const auto owned = Owned(entry);
        if (owned && TypeOf(*owned) == type) return owned;
    }
    return {};
}

}  // namespace Velkar::InventoryCharacterCardUtilitites
