/*
 * Wraps the config lookups of the older upgrade screen so that a missing row becomes null, an
 * empty name or 0 instead of a failure. Callers chain them: RarityName gives the name that
 * LevelRow joins with a level to find the row.
 */
#include "equipment/legacy/equipment_upgrade_rules.h"

#include <algorithm>
#include <iterator>

#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"

namespace Velkar::EquipmentUpgradeRules {

const EquipmentConfigP2* FindP2(std::string_view equipmentId) {
    const auto* row = GameData::Config().EquipmentConfigP2Ref.Find(std::string(equipmentId));
    // The entry may exist yet hold an empty reference, so both are tested.
    return row && *row ? row->TryGet() : nullptr;
}

std::string RarityName(const InventoryEquipmentCard& piece) {
    const EquipmentConfigP2* row = FindP2(piece.equipmentId);
    return row ? Engine::EnumName(row->rarity) : std::string();
}

std::string LevelKey(const std::string& rarity, int level) {
    // Must match the table's key format: rarity "Relic" and level 5 give "Relic-5".
    return rarity + "-" + std::to_string(level);
}

const EquipmentLevelUpConfig* LevelRow(const std::string& rarity, int level) {
    const auto* row = GameData::Config().EquipmentLevelUpConfigRef.Find(LevelKey(rarity, level));
    return row && *row ? row->TryGet() : nullptr;
}

int MaterialExp(const std::string& itemId) {
    const auto* row = GameData::Config().EquipmentItemMaterialConfigRef.Find(itemId);
    return row && *row ? (*row)->exp : 0;
}

namespace {

constexpr std::string_view kHammers[] = {"MAT_HTK01", "MAT_HTK02"};

}  // namespace

bool IsHammer(const std::string& itemId) {
    // Compares whole ids, so a longer id that merely starts like a hammer does not match.
    return std::find(std::begin(kHammers), std::end(kHammers), itemId) != std::end(kHammers);
}

}  // namespace Velkar::EquipmentUpgradeRules
