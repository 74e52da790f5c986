// Requests and answers of the equipment, artifact, signature-weapon, item-use and inventory
// endpoints. Enumerations travel as numbers unless a field says it is a name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// ---- Equipment pieces -------------------------------------------------------------------------

// Puts a piece into a hero's slot; an empty `equipmentId` takes the slot's piece off. `type` is
// the slot's EquipType name ("Weapon").
struct ChangeEquipmentRequest {
    std::string equipmentId;
    std::string characterId;
    std::string type;
    VELKAR_RECORD(ChangeEquipmentRequest, equipmentId, characterId, type)
};

struct ChangeEquipmentResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeEquipmentResponse, BaseResponse)
};

// The hero's whole worn list after a one-tap equip, in the list's order.
struct MassEquipmentRequest {
    std::vector<std::string> equipmentIds;
    std::string characterId;
    VELKAR_RECORD(MassEquipmentRequest, equipmentIds, characterId)
};

struct UnEquipAllEquipmentsRequest {
    std::string characterId;
    VELKAR_RECORD(UnEquipAllEquipmentsRequest, characterId)
};

// Levels a piece by feeding it other pieces (gen ids) and hammer items.
struct LevelUpEquipmentRequest {
    std::string equipmentId;
    std::vector<std::string> listEquipmentMaterials;
    std::vector<Item> listMaterials;
    bool lockRelicMaterial = false;
    VELKAR_RECORD(LevelUpEquipmentRequest, equipmentId, listEquipmentMaterials, listMaterials,
                  lockRelicMaterial)
};

struct LevelUpEquipmentResponse : BaseResponse {
    InventoryEquipmentCardResponseDto equipment;
    VELKAR_RECORD_DERIVED(LevelUpEquipmentResponse, BaseResponse, equipment)
};

struct TierUpEquipmentRequest {
    std::string id;
    VELKAR_RECORD(TierUpEquipmentRequest, id)
};

// The piece after the tier-up: same gen id, the next tier's definition.
struct TierUpEquipmentResponse : BaseResponse {
    InventoryEquipmentCardResponseDto equipment;
    VELKAR_RECORD_DERIVED(TierUpEquipmentResponse, BaseResponse, equipment)
};

struct EquipmentResetFactionRequest {
    std::string id;
    VELKAR_RECORD(EquipmentResetFactionRequest, id)
};

// The newly rolled faction; the piece keeps its old one until the roll is saved.
struct EquipmentResetFactionResponse : BaseResponse {
    RaceCharacterType bonusFaction = RaceCharacterType::Unknown;
    VELKAR_RECORD_DERIVED(EquipmentResetFactionResponse, BaseResponse, bonusFaction)
};

// The piece with the pending roll applied; the server remembers which piece was rolled.
struct EquipmentSaveFactionResponse : BaseResponse {
    InventoryEquipmentCardResponseDto equipment;
    VELKAR_RECORD_DERIVED(EquipmentSaveFactionResponse, BaseResponse, equipment)
};

struct BlackSmithRequest {
    std::vector<std::string> materialsEquipmentCardIds;
    VELKAR_RECORD(BlackSmithRequest, materialsEquipmentCardIds)
};

struct BlackSmithResponse : BaseResponse {
    InventoryEquipmentCard resultEquipmentCard;
    bool isChangeMainEquipment = false;
    DicItem refundItems;
    bool isChangePvpEquipment = false;
    bool isChangePrizeHuntAttackEquipment = false;
    VELKAR_RECORD_DERIVED(BlackSmithResponse, BaseResponse, resultEquipmentCard,
                          isChangeMainEquipment, refundItems, isChangePvpEquipment,
                          isChangePrizeHuntAttackEquipment)
};

struct ResetEquipmentRequest {
    std::string equipGenId;
    VELKAR_RECORD(ResetEquipmentRequest, equipGenId)
};

struct ResetEquipmentResponse : BaseResponse {
    DicItem dictItemGet;
    DicItem dictItemRemain;
    bool success = false;
    VELKAR_RECORD_DERIVED(ResetEquipmentResponse, BaseResponse, dictItemGet, dictItemRemain,
                          success)
};

struct EditEquipmentRequest {
    std::string changeId;
    EquipType type = EquipType::Weapon;
    OrderedMap<std::string, int> lvlUpDetail;
    VELKAR_RECORD(EditEquipmentRequest, changeId, type, lvlUpDetail)
};

struct EditEquipmentResponse : BaseResponse {
    OrderedMap<std::string, int> equipmentLv;
    DicItem itemRemains;
    VELKAR_RECORD_DERIVED(EditEquipmentResponse, BaseResponse, equipmentLv, itemRemains)
};

// Records of the server contract that no operation sends.
struct ItemMaterial {
    std::string id;
    int number = 0;
    VELKAR_RECORD(ItemMaterial, id, number)
};

struct UpgradeEquipmentRequest {
    std::string equipmentId;
    std::vector<std::string> listEquipmentMaterials;
    std::vector<ItemMaterial> listMaterials;
    VELKAR_RECORD(UpgradeEquipmentRequest, equipmentId, listEquipmentMaterials, listMaterials)
};

struct EquipmentCardForceResponseDto : BaseResponse {
    std::string id;
    int level = 0;
    std::string equipmentType;
    std::string equipmentId;
    std::int64_t exp = 0;
    VELKAR_RECORD_DERIVED(EquipmentCardForceResponseDto, BaseResponse, id, level, equipmentType,
                          equipmentId, exp)
};

struct ExpandSlotEquipmentRequest {
    int slotExpand = 0;
    VELKAR_RECORD(ExpandSlotEquipmentRequest, slotExpand)
};

// Not an envelope.
struct ExpandSlotEquipmentResponse {
    std::string errorMessage;
    int errorCode = 0;
    DicItem lostItem;
    int maxSlot = 0;
    VELKAR_RECORD(ExpandSlotEquipmentResponse, errorMessage, errorCode, lostItem, maxSlot)
};

// ---- Signature weapons ------------------------------------------------------------------------

struct SignatureEquipmentActivateRequest {
    std::string heroId;
    std::string signatureId;
    VELKAR_RECORD(SignatureEquipmentActivateRequest, heroId, signatureId)
};

// An envelope of its own carrying the item changes of the activation; `isUnlock` is the new
// `active`.
struct SignatureEquipmentActivate : BaseResponse {
    std::string heroId;
    std::string signatureId;
    int level = 0;
    bool isUnlock = false;
    VELKAR_RECORD_DERIVED(SignatureEquipmentActivate, BaseResponse, heroId, signatureId, level,
                          isUnlock)
};

struct SignatureEquipmentActivateResponse : BaseResponse {
    Ref<SignatureEquipmentActivate> signature;
    VELKAR_RECORD_DERIVED(SignatureEquipmentActivateResponse, BaseResponse, signature)
};

struct SignatureEquipmentLevelUpRequest {
    std::string heroId;
    std::string signatureId;
    int levelAmount = 1;
    VELKAR_RECORD(SignatureEquipmentLevelUpRequest, heroId, signatureId, levelAmount)
};

struct SignatureEquipmentLevelUp : BaseResponse {
    std::string heroId;
    std::string signatureId;
    int newLevel = 0;
    VELKAR_RECORD_DERIVED(SignatureEquipmentLevelUp, BaseResponse, heroId, signatureId, newLevel)
};

struct SignatureEquipmentLevelUpResponse : BaseResponse {
    Ref<SignatureEquipmentLevelUp> signature;
    VELKAR_RECORD_DERIVED(SignatureEquipmentLevelUpResponse, BaseResponse, signature)
};

// ---- Artifacts --------------------------------------------------------------------------------

// Equips, removes and swaps: `heroIds` is the whole list of blessed heroes after the change.
// `artifactId` is the instance id.
struct ChangeArtifactSlotRequest {
    std::string artifactId;
    std::vector<std::string> heroIds;
    VELKAR_RECORD(ChangeArtifactSlotRequest, artifactId, heroIds)
};

struct ChangeArtifactSlotResponse : BaseResponse {
    Ref<ArtifactModel> artifact;
    VELKAR_RECORD_DERIVED(ChangeArtifactSlotResponse, BaseResponse, artifact)
};

struct LevelUpArtifactRequest {
    std::string artifactId;
    int newLevel = 0;
    VELKAR_RECORD(LevelUpArtifactRequest, artifactId, newLevel)
};

struct LevelUpArtifactResponse : BaseResponse {
    Ref<ArtifactModel> artifact;
    VELKAR_RECORD_DERIVED(LevelUpArtifactResponse, BaseResponse, artifact)
};

struct SellArtifactFragmentRequest {
    std::string fragmentId;
    int amount = 0;
    VELKAR_RECORD(SellArtifactFragmentRequest, fragmentId, amount)
};

struct SellArtifactFragmentResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(SellArtifactFragmentResponse, BaseResponse)
};

// ---- Consumable items -------------------------------------------------------------------------

// Chests spent on one faction; `race` is the faction's name.
struct ConsumableItemRaceRequest {
    std::string race;
    float quantity = 0;
    VELKAR_RECORD(ConsumableItemRaceRequest, race, quantity)
};

// `rewards`, `followerId` and `raceCharacters` are sent only by the chests that use them.
struct UseConsumableItemRequest {
    std::string itemId;
    int quantity = 0;
    std::optional<std::vector<Item>> rewards;
    std::optional<std::string> followerId;
    std::optional<std::vector<ConsumableItemRaceRequest>> raceCharacters;
    VELKAR_RECORD(UseConsumableItemRequest, itemId, quantity, rewards, followerId, raceCharacters)
};

struct UseConsumableItemMultipleRequest {
    std::vector<UseConsumableItemRequest> consumedItems;
    VELKAR_RECORD(UseConsumableItemMultipleRequest, consumedItems)
};

// `lostItems` holds the new totals of the spent items, not the amounts spent. The random-pool
// queues are carried and not applied.
struct UseConsumableItemResponse : BaseResponse {
    DicItem items;
    std::vector<Ref<InventoryCharacterCard>> characterCards;
    std::vector<Ref<InventoryEquipmentCard>> equipmentCards;
    Ref<TotemData> totem;
    std::vector<float> newConsumableHeroRates;
    std::vector<float> newConsumableEquipmentRates;
    std::vector<float> newConsumableHeroTableRates;
    std::vector<std::string> newIdPool;
    DicItem lostItems;
    VELKAR_RECORD_DERIVED(UseConsumableItemResponse, BaseResponse, items, characterCards,
                          equipmentCards, totem, newConsumableHeroRates,
                          newConsumableEquipmentRates, newConsumableHeroTableRates, newIdPool,
                          lostItems)
};

struct UseChoiceConsumableRequest {
    std::string itemId;
    int quantity = 0;
    std::vector<Item> rewards;
    VELKAR_RECORD(UseChoiceConsumableRequest, itemId, quantity, rewards)
};

struct UseChoiceConsumableResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(UseChoiceConsumableResponse, BaseResponse)
};

// ---- Inventory slots --------------------------------------------------------------------------

// `inventoryType` is "Character" or "Equipment".
struct ExpandInventorySlotRequest {
    int slotExpand = 0;
    std::string inventoryType;
    VELKAR_RECORD(ExpandInventorySlotRequest, slotExpand, inventoryType)
};

// `lostItem` holds the new totals of the items spent.
struct ExpandInventorySlotResponse : BaseResponse {
    DicItem lostItem;
    int maxSlot = 0;
    int timeBuySlotChar = 0;
    VELKAR_RECORD_DERIVED(ExpandInventorySlotResponse, BaseResponse, lostItem, maxSlot,
                          timeBuySlotChar)
};

}  // namespace Velkar
