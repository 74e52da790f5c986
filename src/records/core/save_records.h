// Save sections kept by the core: the inventory, account progress and the small records that
// the server declares beside them.
#pragma once

#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/items.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "records/shop/shop_enums.h"
#include "records/shop/shop_save.h"
#include "records/summons/summon_save.h"

namespace Velkar {

// Items, heroes, equipment, the main character and boxes.
struct InventoryData {
    Ref<MainCharacterData> mainCharacter;
    DicItem items;
    DicCharacterCard characterCards;
    DicEquipmentCard equipmentCards;
    int maxSlotChar = 0;
    int timeBuySlotChar = 0;
    std::vector<Ref<EggBox>> eggBoxes;
    std::vector<Ref<ItemBox>> itemBoxResponseDtos;
    // The heroes in their server form; the hero cards are rebuilt from it after sign-in.
    std::vector<Ref<InventoryHeroCard>> heroResponseDtos;
    bool lockRelicMaterial = false;
    std::vector<std::string> avatarFrames;
    VELKAR_RECORD(InventoryData, mainCharacter, items, characterCards, equipmentCards, maxSlotChar,
                  timeBuySlotChar, eggBoxes, itemBoxResponseDtos, heroResponseDtos,
                  lockRelicMaterial, avatarFrames)
};

// Account level and experience, VIP and payment tiers, idle and fast rewards, ad counters,
// claimed map stages, elder trees, monthly VIP cards and the first-purchase claim.
struct ProgressData {
    int currentLevel = 0;
    std::int64_t currentExp = 0;
    Ref<IdleReward> currentIdleReward;
    Ref<FastReward> currentFastReward;
    int currentLevelVip = 0;
    int paymentPoint = 0;
    PaymentType paymentType = PaymentType::All;
    int piggyBank = 0;
    Ref<FreeAdReward> freeAdReward;
    Ref<TeamReward> teamReward;
    std::vector<int> rewardClaimedStages;
    std::vector<Ref<ElderTreeResponse>> elderTrees;
    std::vector<Ref<ElderTreeSpiritResponse>> notClaimedElderTreeSpirits;
    std::vector<Ref<MonthlyVipProgressResponse>> monthlyVip;
    int claimFirstPurchaseNumber = 0;
    VELKAR_RECORD(ProgressData, currentLevel, currentExp, currentIdleReward, currentFastReward,
                  currentLevelVip, paymentPoint, paymentType, piggyBank, freeAdReward, teamReward,
                  rewardClaimedStages, elderTrees, notClaimedElderTreeSpirits, monthlyVip,
                  claimFirstPurchaseNumber)
};

// What the server keeps about the account; the client only carries it.
struct OtherUserData {
    std::string battleId;
    std::int64_t createdAt = 0;
    int rewardedAdWatched = 0;
    int currentVersion = 0;
    int fastRewardedAdWatched = 0;
    VELKAR_RECORD(OtherUserData, battleId, createdAt, rewardedAdWatched, currentVersion,
                  fastRewardedAdWatched)
};

// One line of a reward-confirmation list.
struct RewardsItemData {
    Ref<Item> item;
    std::string txt_tile;
    int multipleAmount = 0;
    VELKAR_RECORD(RewardsItemData, item, txt_tile, multipleAmount)
};

// Declared by the server beside the wallet; nothing fills or reads them.
struct Coin {
    int id = 0;
    std::int64_t typeCoin = 0;
    std::int64_t lastDateClaim = 0;
    VELKAR_RECORD(Coin, id, typeCoin, lastDateClaim)
};

struct Wallet {
    int id = 0;
    std::int64_t lastDateDeposit = 0;
    std::int64_t lastDateClaim = 0;
    std::vector<Coin> coins;
    VELKAR_RECORD(Wallet, id, lastDateDeposit, lastDateClaim, coins)
};

struct RemainReward {
    std::string itemId;
    int number = 0;
    VELKAR_RECORD(RemainReward, itemId, number)
};

// An empty record the server declares.
struct o {
    VELKAR_RECORD(o)
};

// Fetches a save by server; no operation sends it.
struct GetUserSaveRequest {
    std::string serverId;
    VELKAR_RECORD(GetUserSaveRequest, serverId)
};

}  // namespace Velkar
