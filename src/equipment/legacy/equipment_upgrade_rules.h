// What the older upgrade screen reads off the tables: a piece's row and rarity, the level rows
// that price its steps, what a material is worth and which materials are hammers.
#pragma once

#include <string>
#include <string_view>

namespace Velkar {

struct EquipmentConfigP2;
struct EquipmentLevelUpConfig;
struct InventoryEquipmentCard;

namespace EquipmentUpgradeRules {

// The piece's table row, or null.
const EquipmentConfigP2* FindP2(std::string_view equipmentId);

// The piece's rarity by name, or empty when the tables do not know it.
std::string RarityName(const InventoryEquipmentCard& piece);

// The key of a rarity's level row.
std::string LevelKey(const std::string& rarity, int level);

// A rarity's row for a level, or null.
const EquipmentLevelUpConfig* LevelRow(const std::string& rarity, int level);

// The experience a material gives, 0 for one the tables do not know.
int MaterialExp(const std::string& itemId);

// Whether the material is one of the hammers.
bool IsHammer(const std::string& itemId);

}  // namespace EquipmentUpgradeRules
}  // namespace Velkar
