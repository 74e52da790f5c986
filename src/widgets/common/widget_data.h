// What the widgets read of the player's save and of the configuration: one lookup per question
// a cell asks, answering "none" when the data or the row is not there.
#pragma once

#include <string_view>

namespace Velkar {

struct ArtifactConfig;
struct ArtifactModel;
struct ConfigAll;
struct ConsumableItemConfig;
struct DungeonBossConfig;
struct EquipmentConfigP3;
struct FollowerCharacter;
struct FrameConfig;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;
struct ItemConfig;
struct User;

namespace WidgetData {

// The configuration and the save of the running game, or null before they are loaded.
const ConfigAll* Configs();
User* Save();

const ItemConfig* FindItem(std::string_view id);
const EquipmentConfigP3* FindEquipment(std::string_view id);
const FollowerCharacter* FindHero(std::string_view id);
const ArtifactConfig* FindArtifact(std::string_view id);
const FrameConfig* FindFrame(std::string_view id);
const ConsumableItemConfig* FindConsumable(std::string_view id);
const DungeonBossConfig* FindBoss(std::string_view id);
// Whether the where-to-find table has a row for the item.
bool HasItemSource(std::string_view id);

InventoryCharacterCard* OwnedHero(std::string_view genId);
InventoryEquipmentCard* OwnedEquipment(std::string_view genId);
const ArtifactModel* OwnedArtifact(std::string_view id);
// The inventory amount of an item, 0 when it has no entry.
float OwnedAmount(std::string_view itemId);
// The level the totem lends to its blessed heroes, 0 without a totem.
int TotemMinLevel();
// A hero's level before the totem lent it one.
int OriginLevel(const InventoryCharacterCard& hero);
// Whether the hero sits in a totem slot.
bool IsInTotemSlot(std::string_view genId);

}  // namespace WidgetData
}  // namespace Velkar
