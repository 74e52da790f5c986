/*
 * Lists the owned heroes that would gain from one equipment definition. OnActive takes the item id
 * from the passed data, Candidates filters the save by attack range and worn gear, and InitData
 * fills the list with the result or shows the empty text. The filters are static and read just the
 * config and the save, so they work without an open popup.
 */
#include "equipment/legacy/equipment_to_hero_scene.h"

#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

bool EquipmentToHeroScene::CheckFarRange(const InventoryCharacterCard& hero, bool farPiece) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    // A hero without a config row counts as not ranged and so matches close-range pieces only.
    const bool ranged = row && *row && RangeOfDistance((*row)->distanceAttack) == RangeType::Far;
    return farPiece == ranged;
}

// True means that the piece would be an improvement, not that it is worn. Against a worn piece of
// the same type, equal or higher rarity gives false and lower rarity gives true.
bool EquipmentToHeroScene::CheckWearing(const InventoryCharacterCard& hero,
                                        const std::string& itemId) {
    const EquipmentConfigP3* offered = EquipmentUtils::FindConfig(itemId);
    // An unknown definition cannot be compared, so it rules out no hero.
    if (!offered) return true;
    const auto& owned = GameData::Save().inventory->equipmentCards;
    for (const std::string& genId : hero.equipments) {
        const auto* piece = owned.Find(genId);
        // Worn ids without an owned card are skipped and do not block the hero.
        if (!piece || !*piece) continue;
        const EquipmentConfigP3* worn = EquipmentUtils::FindConfig((*piece)->equipmentId);
        if (worn && worn->typeEquip == offered->typeEquip && worn->rarity >= offered->rarity)
            return false;
    }
    return true;
}

std::vector<Engine::Ref<InventoryCharacterCard>> EquipmentToHeroScene::Candidates(
    const std::string& itemId) {
    // The second character of the id decides the range: 'C' means close, anything else far. The
    // size test guards the index and treats shorter ids as far.
    const bool farPiece = itemId.size() < 2 || itemId[1] != 'C';
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    const auto& cards = GameData::Save().inventory->characterCards;
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it->second && CheckFarRange(*it->second, farPiece) && CheckWearing(*it->second, itemId))
            heroes.push_back(it->second);
    return heroes;
}

void EquipmentToHeroScene::OnAwake() {
    // The template only serves as the model for the list's cells, so it must not appear as an
    // entry itself.
    heroTemplate->GetNode()->SetActive(false);
}

void EquipmentToHeroScene::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    data = std::dynamic_pointer_cast<EquipmentToHeroData>(open);
    IsAsyncComplete = true;
    InitData(data ? data->itemId : std::string());
}

void EquipmentToHeroScene::InitData(const std::string& itemId) {
    // Kept in a member because Shown() returns a reference to it.
    shown = Candidates(itemId);
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, Engine::Ref<InventoryCharacterCard>>(
        pools, heroTemplate.Ptr(), *heroList, shown,
        [](CharacterCardViewItem& card, const Engine::Ref<InventoryCharacterCard>& hero) {
            card.SetData(hero);
        });
    emptyText->SetActive(shown.empty());
}

}  // namespace Velkar
