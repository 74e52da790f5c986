/*
 * Translates a gear type into the badges of its slot and strengthen button, and asks the badge
 * registry about one badge for one hero. Types outside the four gear types give nullopt, so a
 * caller has to test the result before handing it to IsLit.
 */
#include "equipment/screens/gear_badges.h"

#include "records/heroes/hero_save.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"

namespace Velkar::GearBadges {

std::optional<ReddotName> SlotBadge(EquipType type) {
    switch (type) {
        case EquipType::Weapon:
            return ReddotName::WeaponSlot;
        case EquipType::Headgear:
            return ReddotName::HeadgearSlot;
        case EquipType::Armor:
            return ReddotName::ArmorSlot;
        case EquipType::Jewelry:
            return ReddotName::JewelrySlot;
        default:
            return std::nullopt;
    }
}

std::optional<ReddotName> StrengthenBadge(EquipType type) {
    switch (type) {
        case EquipType::Weapon:
            return ReddotName::WeaponStrengthen;
        case EquipType::Headgear:
            return ReddotName::HeadgearStrengthen;
        case EquipType::Armor:
            return ReddotName::ArmorStrengthen;
        case EquipType::Jewelry:
            return ReddotName::JewelryStrengthen;
        default:
            return std::nullopt;
    }
}

bool IsLit(ReddotName badge, const Engine::Ref<InventoryCharacterCard>& hero) {
    // Without a hero the answer is false, and the hero set by an earlier call stays the open one.
    if (!hero) return false;
    // The gear badges judge the hero the screen shows.
    SetReddotOpenHero(hero);
    ReddotManager& reddots = ReddotManager::Instance();
    // The check must sit between setting the hero and reading the result: the gear leaves judge
    // ReddotOpenHero(), so checking earlier would judge the previous hero.
    reddots.CheckReddot(badge);
    return reddots.HaveReddot(badge);
}

}  // namespace Velkar::GearBadges
