// The rules of signature weapons: the maximum level per faction, the bonuses at a level, the
// price of the next step, passive-skill stages, texts, and the colours and effects of a level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/battle/stat_types.h"

namespace Velkar {

struct InventoryCharacterCard;
struct Item;
namespace Engine {
class UiImage;
}

// The look of a signature weapon at a range of levels.
struct SignatureLevelLook {
    std::optional<std::string> glowColour;  // none: the image keeps its colour
    std::string textColour;
    std::string lightBackground;
    std::string sparkle;
    std::optional<std::string> levelUpAnimation;
    std::optional<std::string> tierUpAnimation;
};

namespace SignatureEquipmentUtils {

// The maximum level for the faction of the hero kind; 0 when no entry names it.
int GetSignatureMaxLevel(std::string_view followerId);
// Per-step default bonus times (level + 1).
std::vector<BonusStat> GetSignatureDefaultBonusAtLevel(std::string_view signatureId, int level);
// Special bonus times the number of special levels reached.
std::vector<BonusStat> GetSignatureSpecialBonusAtLevel(std::string_view signatureId, int level);
// What an active weapon adds to the hero's percent bonuses, one entry per stat type; cached
// per weapon and level for the whole run.
std::vector<BonusStat> GetSignatureTotalBonusAtLevel(std::string_view signatureId, int level);
// The hero's gains as absolute values: each default and special bonus of the weapon's level
// times the hero's base stat of that type (`baseStats`: the hero's base stats at its star and
// level).
std::vector<BonusStat> GetSignatureCharacterStat(
    const InventoryCharacterCard& inventoryCharacterCard, const std::vector<BonusStat>& baseStats);
int GetNextLevelUnlockSkill(std::string_view signatureId, int currentLevel);
int GetIndexPassiveSkill(std::string_view itemId, int level);
std::string BuildKey(std::string_view signatureId, int currentLevel);

// The price row of `level` with "{race}" made the faction letter of the hero id; none without
// a row.
std::optional<Item> GetPriceOfLevel(const InventoryCharacterCard& hero, int level);
// The price of the hero's next step: the activation price (level-0 row) while inactive, else
// the row of level + 1.
std::optional<Item> GetNextPrice(const InventoryCharacterCard& hero);

// One line comparing a weapon's bonus at a level with the next.
struct SignatureStatCompare {
    StatType type{};
    float current = 0;
    float next = 0;
};
// Default then special bonus of `level` against those of `level` + 1, by position in the next
// level's list; a position where both values are 0 is left out. The type is the next level's
// with `typeOfNext`, else the current level's.
std::vector<SignatureStatCompare> GetCompareRows(std::string_view signatureId, int level,
                                                 bool typeOfNext);
// The weapon is at its faction's maximum.
bool IsMaxLevel(const InventoryCharacterCard& hero);

std::string GetSignatureEquipmentName(std::string_view itemId);
std::string GetSignatureEquipmentOwner(std::string_view itemId);
std::string GetSignatureSkillName(std::string_view itemId);
std::string GetSignaturePassiveSkill(std::string_view itemId, int index);

SignatureLevelLook GetLevelLook(int level);
// Shows the weapon's glow sprite tinted by its level.
Engine::UiImage& GetSignatureIconGlowColor(Engine::UiImage& image, std::string_view signatureId,
                                           int signatureLevel);
std::string GetSignatureEquipmentTextColor(int level);
std::string GetSignatureLightBGVFX(int level);
std::string GetSignatureSparklingVFX(int level);

}  // namespace SignatureEquipmentUtils

}  // namespace Velkar
