/*
 * Works out what a signature weapon gives, costs and looks like at a level, from the loaded
 * configuration. Levels start at 0, and level 0 already grants the default bonus once, so the
 * default bonus at level n counts n + 1 times. Special bonuses come on top at the levels the
 * weapon lists. Weapon data is fetched through one helper that throws for an unknown id. Only the
 * total bonus keeps state between calls, in a cache filled level by level; the rest is computed
 * afresh each time.
 */
#include "services/gear/signature_utils.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/text/rich_text.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "services/gear/equipment_utils.h"

namespace Velkar::SignatureEquipmentUtils {

namespace {

constexpr std::string_view kRacePlaceholder = "{race}";

// Computed once per weapon and level for the whole run, also across configuration reloads.
std::unordered_map<std::string, std::vector<BonusStat>>& TotalCache() {
    static std::unordered_map<std::string, std::vector<BonusStat>> cache;
    return cache;
}

// Throws out_of_range for an unknown id, so callers use the result without a check. The reference
// points into the configuration and should not be kept across a reload.
const SignatureSystemConfig& Weapon(std::string_view signatureId) {
    const auto* row = GameData::Config().SignatureSystemConfigRef.Find(std::string(signatureId));
    if (!row || !*row) throw std::out_of_range("no signature weapon " + std::string(signatureId));
    return **row;
}

// Entries that must be whole numbers; a bad one is a configuration fault.
int Strict(const std::string& text) {
    const auto value = Engine::ParseInt32(text);
    if (!value) throw std::invalid_argument("not a level: \"" + text + "\"");
    return *value;
}

// Keeps the number and order of the entries even for factor 0, where the values become 0.
// GetCompareRows depends on this when it pairs two lists by index.
std::vector<BonusStat> Scaled(const std::vector<BonusStat>& stats, float factor) {
    std::vector<BonusStat> out;
    for (const BonusStat& stat : stats) out.push_back({stat.Type, stat.Value * factor});
    return out;
}

// Adds to the entry of the same type or appends a new one. A total of ATK 4 plus ATK 2 and HP 3
// becomes ATK 6, HP 3, with types in order of first appearance.
void AddByType(std::vector<BonusStat>& total, const std::vector<BonusStat>& more) {
    for (const BonusStat& stat : more) {
        auto same = std::find_if(total.begin(), total.end(),
                                 [&stat](const BonusStat& s) { return s.Type == stat.Type; });
        if (same == total.end()) {
            total.push_back(stat);
        } else {
            same->Value += stat.Value;
        }
    }
}

}  // namespace

int GetSignatureMaxLevel(std::string_view followerId) {
    const ConfigAll& config = GameData::Config();
    const auto* hero = config.FollowerCharacterRef.Find(std::string(followerId));
    // Checked before the constants, so an unknown hero throws even when no level caps are
    // configured.
    if (!hero || !*hero) throw std::out_of_range("no hero definition " + std::string(followerId));
    const std::string faction = Engine::EnumName((*hero)->race);
    if (!config.SignatureSystemConstantConfig) return 0;
    for (const std::string& entry : config.SignatureSystemConstantConfig->signatureMaxLevel) {
        const auto dash = entry.find('-');
        if (dash == std::string::npos) continue;
        // The faction is searched for inside the part before the first dash, so one entry can
        // serve several factions. The first entry that matches decides, and an entry whose key
        // merely contains the name matches too.
        if (entry.substr(0, dash).find(faction) == std::string::npos) continue;
        // Takes the number between the first and second dash: "Human-30-5" leaves "30-5", then
        // "30", so the cap is 30. A text that does not parse gives 0.
        const std::string rest = entry.substr(dash + 1);
        return Engine::ParseInt32(rest.substr(0, rest.find('-'))).value_or(0);
    }
    return 0;
}

std::vector<BonusStat> GetSignatureDefaultBonusAtLevel(std::string_view signatureId, int level) {
    // Level 0 has factor 1 and level 4 has factor 5.
    return Scaled(Weapon(signatureId).defaultBonus, static_cast<float>(level + 1));
}

std::vector<BonusStat> GetSignatureSpecialBonusAtLevel(std::string_view signatureId, int level) {
    const SignatureSystemConfig& weapon = Weapon(signatureId);
    // Counts the listed levels already reached: with 10, 20 and 30 at level 20 the factor is 2.
    // Entries that are not numbers are passed over here.
    int reached = 0;
    for (const std::string& entry : weapon.requireLevelBonus) {
        const auto special = Engine::ParseInt32(entry);
        if (special && *special <= level) ++reached;
    }
    return Scaled(weapon.specialBonus, static_cast<float>(reached));
}

std::vector<BonusStat> GetSignatureTotalBonusAtLevel(std::string_view signatureId, int level) {
    auto& cache = TotalCache();
    if (const auto found = cache.find(BuildKey(signatureId, level)); found != cache.end())
        return found->second;
    const SignatureSystemConfig& weapon = Weapon(signatureId);
    std::vector<int> specials;
    // All entries are parsed before the loop that fills the cache, so a bad one throws before any
    // level of this call is stored.
    for (const std::string& entry : weapon.requireLevelBonus) specials.push_back(Strict(entry));
    // Level by level from the highest cached one below, storing every level on the way.
    int from = level;
    std::vector<BonusStat> total;
    // Steps down until the level below is cached. For level 5 with level 3 stored, it stops at 4
    // with the total of level 3 in hand, and the next loop adds levels 4 and 5. With nothing
    // stored it reaches 0 and starts from an empty total.
    while (from > 0) {
        const auto found = cache.find(BuildKey(signatureId, from - 1));
        if (found != cache.end()) {
            total = found->second;
            break;
        }
        --from;
    }
    for (int at = from; at <= std::max(level, 0); ++at) {
        // A copy, because the special bonus may be merged into it. With default ATK 2 and special
        // ATK 10 at level 2, the totals are 2, 4 and then 4 + 12 = 16.
        std::vector<BonusStat> step = weapon.defaultBonus;
        if (std::find(specials.begin(), specials.end(), at) != specials.end())
            AddByType(step, weapon.specialBonus);
        AddByType(total, step);
        cache[BuildKey(signatureId, at)] = total;
    }
    return total;
}

// Bonus values act as fractions of the base stats: base ATK 200 with a bonus of 0.1 gives a gain
// of 20. A stat missing from the base gives a gain of 0. Default and special gains are listed one
// after the other without merging, so a type may appear twice and the reader has to add them up.
std::vector<BonusStat> GetSignatureCharacterStat(
    const InventoryCharacterCard& inventoryCharacterCard, const std::vector<BonusStat>& baseStats) {
    std::vector<BonusStat> gains;
    if (!inventoryCharacterCard.signature) return gains;
    const SignatureEquipment& weapon = *inventoryCharacterCard.signature;
    const auto base = [&baseStats](StatType type) {
        for (const BonusStat& stat : baseStats)
            if (stat.Type == type) return stat.Value;
        return 0.0f;
    };
    for (const auto& list : {GetSignatureDefaultBonusAtLevel(weapon.id, weapon.level),
                             GetSignatureSpecialBonusAtLevel(weapon.id, weapon.level)}) {
        for (const BonusStat& bonus : list)
            gains.push_back({bonus.Type, base(bonus.Type) * bonus.Value});
    }
    return gains;
}

// Returns the first listed level above the current one, which is the nearest only if the list is
// ascending. With 5 and 15, level 5 gives 15 and level 15 gives 0, meaning nothing is left to
// unlock.
int GetNextLevelUnlockSkill(std::string_view signatureId, int currentLevel) {
    for (const std::string& entry : Weapon(signatureId).levelUnlockSkill) {
        const auto level = Engine::ParseInt32(entry);
        if (level && *level > currentLevel) return *level;
    }
    return 0;
}

int GetIndexPassiveSkill(std::string_view itemId, int level) {
    const auto& levels = Weapon(itemId).levelUnlockSkill;
    // Finds the first unlock level at or above the given one: with 5, 15 and 25, level 15 gives
    // index 1 and level 16 gives index 2. The result 0 stands for the first entry and also for a
    // level above the whole list. An entry that is not a number throws once the search reaches it.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (Strict(levels[i]) >= level) return static_cast<int>(i);
    return 0;
}

// For id "w1" and level 5 the key is "w1-5". The total cache is looked up and filled by this form.
std::string BuildKey(std::string_view signatureId, int currentLevel) {
    return std::string(signatureId) + "-" + std::to_string(currentLevel);
}

std::optional<Item> GetNextPrice(const InventoryCharacterCard& hero) {
    if (!hero.signature) return std::nullopt;
    // A weapon that is not active yet is priced by row 0; an active one at level 3 by row 4. No
    // weapon, or no row for that level, gives no price.
    return GetPriceOfLevel(hero, hero.signature->active ? hero.signature->level + 1 : 0);
}

std::optional<Item> GetPriceOfLevel(const InventoryCharacterCard& hero, int key) {
    const auto* row = GameData::Config().SignatureSystemLevelUpConfigRef.Find(key);
    if (!row || !*row) return std::nullopt;
    // A copy, so that filling in the placeholder leaves the configured price as it was.
    Item price = (*row)->price;
    // The second character of the hero's id replaces each placeholder: with "AB01", "stone_{race}"
    // becomes "stone_B". A shorter id removes the placeholder. The search goes on behind the
    // inserted letter, so inserted text is not scanned again.
    const std::string letter = hero.characterId.size() > 1 ? hero.characterId.substr(1, 1) : "";
    for (auto at = price.itemId.find(kRacePlaceholder); at != std::string::npos;
         at = price.itemId.find(kRacePlaceholder, at + letter.size()))
        price.itemId.replace(at, kRacePlaceholder.size(), letter);
    return price;
}

std::vector<SignatureStatCompare> GetCompareRows(std::string_view signatureId, int level,
                                                 bool typeOfNext) {
    // Default entries come first and special ones after them, so with one weapon index i means the
    // same bonus at both levels.
    const auto combined = [signatureId](int at) {
        auto list = GetSignatureDefaultBonusAtLevel(signatureId, at);
        const auto special = GetSignatureSpecialBonusAtLevel(signatureId, at);
        list.insert(list.end(), special.begin(), special.end());
        return list;
    };
    const auto now = combined(level);
    const auto next = combined(level + 1);
    std::vector<SignatureStatCompare> rows;
    for (std::size_t i = 0; i < next.size(); ++i) {
        const float was = i < now.size() ? now[i].Value : 0;
        // Drops bonuses that are absent at both levels. A special bonus first due at level 10 has
        // no row when comparing 8 with 9, but shows 0 against its value when comparing 9 with 10.
        if (was == 0 && next[i].Value == 0) continue;
        const StatType type = typeOfNext || i >= now.size() ? next[i].Type : now[i].Type;
        rows.push_back({type, was, next[i].Value});
    }
    return rows;
}

// A missing or inactive weapon is never at its maximum. GetSignatureMaxLevel returns 0 when it
// finds no cap, and then any active weapon from level 0 up counts as finished.
bool IsMaxLevel(const InventoryCharacterCard& hero) {
    return hero.signature && hero.signature->active &&
           hero.signature->level >= GetSignatureMaxLevel(hero.characterId);
}

std::string GetSignatureEquipmentName(std::string_view itemId) {
    return ScreenTexts::Tr("SIGNATURE_NAME_" + std::string(itemId));
}

std::string GetSignatureEquipmentOwner(std::string_view itemId) {
    return ScreenTexts::Tr("SIGNATURE_OWNER_" + std::string(itemId));
}

std::string GetSignatureSkillName(std::string_view itemId) {
    return ScreenTexts::Tr("SIGNATURE_SKILL_NAME_" + std::string(itemId));
}

// The index goes into the key unchanged: id "w1" with index 2 asks for
// "SIGNATURE_SKILL_PASSIVE_w1_P2".
std::string GetSignaturePassiveSkill(std::string_view itemId, int index) {
    return ScreenTexts::Tr("SIGNATURE_SKILL_PASSIVE_" + std::string(itemId) + "_P" +
                           std::to_string(index));
}

// Bands include both ends: 9 is still in the first, 10 and 19 in the second, 20 and 40 in the
// third. The values fill the struct by position, so reordering its fields would mix up colours and
// effects.
SignatureLevelLook GetLevelLook(int level) {
    if (level >= 0 && level <= 9)
        return {"#9928FB",        "#F81FFF",    "LightBG_Elite",
                "Sparking_Elite", "Lvup_Elite", "Appear_Elite"};
    if (level >= 10 && level <= 19)
        return {"#FFDA44",        "#FAA01C",         "LightBG_Legendary", "Sparking_Legendary",
                "Lvup_Legendary", "Appear_Legendary"};
    if (level >= 20 && level <= 40)
        return {"#FD392B",         "#F10C4E",     "LightBG_Mystic",
                "Sparking_Mystic", "Lvup_Mystic", "Appear_Mystic"};
    // Levels outside the three bands keep the first band's text colour, light and sparkle, but
    // have no level-up or appearance effect. Only 41 to 999 get a glow colour; negative levels and
    // 1000 or more have none.
    SignatureLevelLook look{std::nullopt,     "#F81FFF",    "LightBG_Elite",
                            "Sparking_Elite", std::nullopt, std::nullopt};
    if (level >= 41 && level <= 999) look.glowColour = "#FFFFFF";
    return look;
}

Engine::UiImage& GetSignatureIconGlowColor(Engine::UiImage& image, std::string_view signatureId,
                                           int signatureLevel) {
    image.SetSprite(std::string(signatureId) + "_GLOW");
    // Without a glow colour, or with one that does not parse, the image keeps the colour it had.
    // The same image is returned so that calls can be chained.
    if (const auto glow = GetLevelLook(signatureLevel).glowColour) {
        if (const auto colour = Engine::ParseColour(*glow)) image.colour = *colour;
    }
    return image;
}

std::string GetSignatureEquipmentTextColor(int level) {
    return GetLevelLook(level).textColour;
}

std::string GetSignatureLightBGVFX(int level) {
    return GetLevelLook(level).lightBackground;
}

std::string GetSignatureSparklingVFX(int level) {
    return GetLevelLook(level).sparkle;
}

}  // namespace Velkar::SignatureEquipmentUtils
