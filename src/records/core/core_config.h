// Configuration rows and constant records of the core tables: items, account levels, unlocks,
// links, chests and the gameplay constants.
#pragma once

#include "records/core/core_enums.h"
#include "records/core/hyper_link.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// Every item id of the game with its look and shop price.
struct ItemConfig {
    std::string itemId;
    ItemType typeItem = ItemType::Currency;
    RarityItem rarity = RarityItem::White;
    bool ignoreInInventory = false;
    std::string overrideIcon;
    ListItemFromConfig privePerItem;
    bool activeBuy = false;
    std::string tier;
    RaceCharacterType race = RaceCharacterType::Machine;
    std::string animationPosition;
    VELKAR_RECORD(ItemConfig, itemId, typeItem, rarity, ignoreInInventory, overrideIcon,
                  privePerItem, activeBuy, tier, race, animationPosition)
};

// Experience needed at one account level.
struct AccountConfig {
    int level = 0;
    std::int64_t expNeed = 0;
    VELKAR_RECORD(AccountConfig, level, expNeed)
};

// The campaign stage (area x 1000 + stage) that opens one feature.
struct UnlockConfig {
    std::string feature;
    int require = 0;
    bool showPopup = false;
    std::string ItemShowPopup;
    std::string loadResource;
    VELKAR_RECORD(UnlockConfig, feature, require, showPopup, ItemShowPopup, loadResource)
};

// A chest of a points track: the points it needs (a whole number as text) and its rewards.
struct ChestRewardConfig {
    std::string point;
    ListItemFromConfig rewards;
    VELKAR_RECORD(ChestRewardConfig, point, rewards)
};

// Gameplay constants: stat formula constants, skill unlock levels, starting gear, roster limits.
struct GameplayConfig {
    float atkConstant = 0;
    float defConstant = 0;
    float hpConstant = 0;
    float battleTime = 0;
    std::string levelActiveSkill;
    std::string levelPassiveSkill;
    std::string defaultFollower;
    std::string defaultItem;
    std::string defaultEquipment;
    float atkCPModifier = 0;
    float defCPModifier = 0;
    float hpCPModifier = 0;
    float critCPModifier = 0;
    int buyLimitCharInventory = 0;
    int defaultLimitChar = 0;
    int maxLimitChar = 0;
    int defaultLimitEquip = 0;
    std::string costLimitChar;
    int idleEveryTime = 0;
    std::string overlayItems;
    std::string enablePlusItems;
    float cellWidth = 0;
    float cellHeight = 0;
    float targetFrameRate = 0;
    float equipmentRaceBuff = 0;
    float multipleStatByLevel20 = 0.15F;
    ListItemFromConfig revivePrice;
    ListItemFromConfig buyArenaTicketCost;
    ListItemFromConfig revertHeroCost;
    VELKAR_RECORD(GameplayConfig, atkConstant, defConstant, hpConstant, battleTime,
                  levelActiveSkill, levelPassiveSkill, defaultFollower, defaultItem,
                  defaultEquipment, atkCPModifier, defCPModifier, hpCPModifier, critCPModifier,
                  buyLimitCharInventory, defaultLimitChar, maxLimitChar, defaultLimitEquip,
                  costLimitChar, idleEveryTime, overlayItems, enablePlusItems, cellWidth,
                  cellHeight, targetFrameRate, equipmentRaceBuff, multipleStatByLevel20,
                  revivePrice, buyArenaTicketCost, revertHeroCost)
};

// Prices and cooldowns shared by several features.
struct FeatureConstant {
    std::string bountyRefreshCost;
    int totemCooldownMinute = 0;
    ListItemFromConfig resetHeroCost;
    ListItemFromConfig revertHeroCost;
    ListItemFromConfig libraryReward;
    std::string profileRenameCost;
    ListItemFromConfig totemRemoveCooldownCost;
    std::string resetEquipmentCost;
    int ratingInAppStageTrigger = 0;
    VELKAR_RECORD(FeatureConstant, bountyRefreshCost, totemCooldownMinute, resetHeroCost,
                  revertHeroCost, libraryReward, profileRenameCost, totemRemoveCooldownCost,
                  resetEquipmentCost, ratingInAppStageTrigger)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<GameplayConfig>)
VELKAR_CUSTOM_JSON(Ref<FeatureConstant>)

}  // namespace Velkar
