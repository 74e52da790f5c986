/*
 * Answers the widgets' questions about configuration and save with null, zero or false when
 * something is missing. Configs and Save pick the source, preferring GameData and falling back to
 * the server manager. The other lookups start from these two, so a widget need not check whether
 * data is loaded. The pointers returned refer to rows held by that data, not to copies.
 */
#include "widgets/common/widget_data.h"

#include "core/state/game_data.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/guild/guild_boss_config.h"
#include "records/heroes/hero_config.h"
#include "records/social/social_config.h"

namespace Velkar::WidgetData {

namespace {

// Two things can fail: the index may have no entry for the id, or the entry may refer to no row.
// Both give null.
template <class Row, class Key>
const Row* FindIn(const Index<Key, Row>& index, std::string_view id) {
    if (!Configs()) return nullptr;
    const auto* row = index.Find(std::string(id));
    return row ? row->TryGet() : nullptr;
}

InventoryData* Inventory() {
    User* save = Save();
    return save ? save->inventory.TryGet() : nullptr;
}

}  // namespace

const ConfigAll* Configs() {
    if (const ConfigAll* config = GameData::TryConfig()) return config;
    return ServerManager::HasInstance() ? ServerManager::Instance().DataConfigs.TryGet() : nullptr;
}

User* Save() {
    if (User* save = GameData::TrySave()) return save;
    // HasInstance is asked first so that Instance is reached only when a server manager exists.
    return ServerManager::HasInstance() ? ServerManager::Instance().SaveData.TryGet() : nullptr;
}

const ItemConfig* FindItem(std::string_view id) {
    return Configs() ? FindIn(Configs()->ItemConfigRef, id) : nullptr;
}
const EquipmentConfigP3* FindEquipment(std::string_view id) {
    return Configs() ? FindIn(Configs()->EquipmentConfigP3Ref, id) : nullptr;
}
const FollowerCharacter* FindHero(std::string_view id) {
    return Configs() ? FindIn(Configs()->FollowerCharacterRef, id) : nullptr;
}
const ArtifactConfig* FindArtifact(std::string_view id) {
    return Configs() ? FindIn(Configs()->ArtifactConfigRef, id) : nullptr;
}
const FrameConfig* FindFrame(std::string_view id) {
    return Configs() ? FindIn(Configs()->FrameConfigRef, id) : nullptr;
}
const ConsumableItemConfig* FindConsumable(std::string_view id) {
    return Configs() ? FindIn(Configs()->ConsumableItemConfigRef, id) : nullptr;
}
const DungeonBossConfig* FindBoss(std::string_view id) {
    return Configs() ? FindIn(Configs()->DungeonBossConfigRef, id) : nullptr;
}

bool HasItemSource(std::string_view id) {
    const ConfigAll* configs = Configs();
    if (!configs) return false;
    // A linear scan that skips null rows and stops at the first match, so its cost grows with the
    // table.
    for (const auto& row : configs->ItemFindConfig)
        if (row && row->itemId == id) return true;
    return false;
}

// Looked up by the generated id of the owned card, not by the hero's configuration id as in
// FindHero. The pointer is mutable, so writes through it change the save.
InventoryCharacterCard* OwnedHero(std::string_view genId) {
    InventoryData* inventory = Inventory();
    if (!inventory) return nullptr;
    auto* found = inventory->characterCards.Find(std::string(genId));
    return found ? found->TryGet() : nullptr;
}

InventoryEquipmentCard* OwnedEquipment(std::string_view genId) {
    InventoryData* inventory = Inventory();
    if (!inventory) return nullptr;
    auto* found = inventory->equipmentCards.Find(std::string(genId));
    return found ? found->TryGet() : nullptr;
}

const ArtifactModel* OwnedArtifact(std::string_view id) {
    User* save = Save();
    if (!save) return nullptr;
    const auto* found = save->artifacts.Find(std::string(id));
    return found ? found->TryGet() : nullptr;
}

float OwnedAmount(std::string_view itemId) {
    InventoryData* inventory = Inventory();
    return inventory ? inventory->items.Get(std::string(itemId), 0.0f) : 0.0f;
}

int TotemMinLevel() {
    User* save = Save();
    return save && save->totem ? save->totem->minLevel : 0;
}

int OriginLevel(const InventoryCharacterCard& hero) {
    // Checks the server manager's own save rather than Save(), which may answer from GameData
    // while the manager that must resolve the level has none. The card's current level then stands
    // in.
    if (!ServerManager::HasInstance() || !ServerManager::Instance().SaveData) return hero.level;
    return ServerManager::Instance().GetOriginLevelCharacterByGenId(hero.genId);
}

bool IsInTotemSlot(std::string_view genId) {
    User* save = Save();
    // An empty id is refused up front, since it would otherwise match a slot whose characterCardId
    // is empty.
    if (!save || !save->totem || genId.empty()) return false;
    for (const auto& slot : save->totem->totemSlotList)
        if (slot && slot->characterCardId == genId) return true;
    return false;
}

}  // namespace Velkar::WidgetData
