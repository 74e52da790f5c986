// Request and response bodies of the hero, star-upgrade, library, formation and totem endpoints.
#pragma once

#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// Forward declarations are enough because the members below hold these types only through `Ref`. A
// response that uses one of them is marked `VELKAR_RECORD_DECLARED` and gets its field list in
// `hero_wire.cpp`; the others list their fields in place.
struct FlashSaleData;
struct TowerData;
struct DungeonData;

// The levels a hero gained on the client since the last sync.
struct LevelUpRequest {
    std::string characterCardId;
    // A difference, not a target: a hero raised from level 10 to 13 since the last sync sends 3.
    int levelAmount = 0;
    VELKAR_RECORD(LevelUpRequest, characterCardId, levelAmount)
};

struct LevelUpResponse : BaseResponse {
    std::string characterCardId;
    // A level, where the request carried a count of levels, so it must not be added to the level
    // the client already shows.
    int newLevel = 0;
    Ref<TotemData> totem;
    OrderedMap<std::string, float> itemsRemain;
    Ref<FlashSaleData> flashSale;
    VELKAR_RECORD_DECLARED(LevelUpResponse)
};

struct ChangeLockHeroRequest {
    std::string heroId;
    // The wanted state rather than a toggle, so sending the same request twice still asks for the
    // same result.
    bool locked = false;
    VELKAR_RECORD(ChangeLockHeroRequest, heroId, locked)
};

// Adds nothing to the envelope. The answer names neither the hero nor the lock state, so the
// caller has to keep both from its request.
struct ChangeLockHeroResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeLockHeroResponse, BaseResponse)
};

struct ResetFollowerRequest {
    std::string characterCardId;
    VELKAR_RECORD(ResetFollowerRequest, characterCardId)
};

// Gains and losses come as two separate maps, so a caller that applies only `itemsGet` misses half
// of the change.
struct ResetFollowerResponse : BaseResponse {
    OrderedMap<std::string, float> itemsGet;
    OrderedMap<std::string, float> itemsLost;
    OrderedMap<std::string, int> totemSlotPower;
    Ref<TotemData> totem;
    VELKAR_RECORD_DERIVED(ResetFollowerResponse, BaseResponse, itemsGet, itemsLost, totemSlotPower,
                          totem)
};

struct RevertFollowerRequest {
    // Revert calls the hero `heroId` where reset calls it `characterCardId`. Member names double
    // as wire names, so the two cannot simply be made alike.
    std::string heroId;
    VELKAR_RECORD(RevertFollowerRequest, heroId)
};

struct RevertFollowerResponse : BaseResponse {
    Ref<InventoryCharacterCardFromInventoryHeroCard> hero;
    VELKAR_RECORD_DERIVED(RevertFollowerResponse, BaseResponse, hero)
};

// Heroes to retire; an empty list sends only the automatic-retire switch.
struct RetireFollowerRequest {
    std::vector<std::string> heroIds;
    // Travels with every retire request, also when heroes are listed. The sender must fill in the
    // current setting, because the default sends `false`.
    bool enableAutoRetire = false;
    VELKAR_RECORD(RetireFollowerRequest, heroIds, enableAutoRetire)
};

// Retired heroes may still be named in line-ups, the totem, the tower or the dungeon, so the
// answer carries those states along with the items gained.
struct RetireFollowerResponse : BaseResponse {
    OrderedMap<std::string, float> itemsGet;
    bool enableAutoRetire = false;
    Ref<TowerData> tower;
    Ref<TotemData> totem;
    // Plain id lists start empty, so after reading, a list that was not sent looks the same as one
    // sent empty.
    std::vector<std::string> formation;
    std::vector<std::string> pvpAtkFormation;
    std::vector<std::string> pvpDefFormation;
    std::vector<std::string> prizeHuntAttackFormation;
    std::vector<std::string> primaryHeroes;
    Ref<DungeonData> dungeon;
    VELKAR_RECORD_DECLARED(RetireFollowerResponse)
};

struct SetAutoRetireRequest {
    // The same switch as `enableAutoRetire` of the retire request, under a shorter name and
    // without a hero list.
    bool enable = false;
    VELKAR_RECORD(SetAutoRetireRequest, enable)
};

struct SetAutoRetireResponse : BaseResponse {
    bool enable = false;
    VELKAR_RECORD_DERIVED(SetAutoRetireResponse, BaseResponse, enable)
};

// One merge: the base and one or two materials (the second empty for one).
struct TurningRequest {
    std::string mainHeroId;
    std::string firstHeroMaterialId;
    // Starts unset, so a merge that fills in only the base and the first material is already a
    // valid one-material merge.
    std::optional<std::string> secondHeroMaterialId;
    VELKAR_RECORD(TurningRequest, mainHeroId, firstHeroMaterialId, secondHeroMaterialId)
};

// Every merge of one star-upgrade request, in the order chosen.
struct ListHerroUpgrade {
    std::vector<TurningRequest> mergeHeroes;
    VELKAR_RECORD(ListHerroUpgrade, mergeHeroes)
};

// One answer covers the whole batch of merges: the maps and line-ups describe the state after all
// of them, not after each one.
struct StarUpgradeResponse : BaseResponse {
    // A `FormationData` here, while the retire answer uses the same name for a list of ids. The id
    // list of this record is `mainFormation`.
    Ref<FormationData> formation;
    OrderedMap<std::string, float> itemsRemain;
    OrderedMap<std::string, float> itemsAdded;
    OrderedMap<std::string, int> charactersLevelChanged;
    std::vector<std::string> pvpAtkFormation;
    std::vector<std::string> pvpDefFormation;
    std::vector<std::string> prizeHuntAttackFormation;
    std::vector<std::string> primaryHeroes;
    std::vector<std::string> mainFormation;
    // Optional, unlike the id lists above, so an absent list can be told from an empty one.
    std::optional<std::vector<InventoryCharacterCardFromInventoryHeroCard>> heroes;
    Ref<TotemData> totem;
    Ref<TowerData> tower;
    Ref<DungeonData> dungeon;
    // A single flag for the request; there is no result per entry of `mergeHeroes`.
    bool isSuccess = false;
    Ref<FlashSaleData> flashSale;
    VELKAR_RECORD_DECLARED(StarUpgradeResponse)
};

struct LibraryClaimRewardRequest {
    std::string characterId;
    VELKAR_RECORD(LibraryClaimRewardRequest, characterId)
};

struct LibraryClaimRewardResponse : BaseResponse {
    OrderedMap<std::string, float> itemsReward;
    OrderedMap<std::string, float> itemsRemain;
    VELKAR_RECORD_DERIVED(LibraryClaimRewardResponse, BaseResponse, itemsReward, itemsRemain)
};

// Only the envelope comes back, so the new line-up has to be taken from what the client sent.
struct ChangeFormationResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(ChangeFormationResponse, BaseResponse)
};

struct AddToTotemRequest {
    std::string characterCardId;
    // Zero is an ordinary index, not a marker for "unset"; a caller that forgets this field asks
    // for slot 0.
    int slotIndex = 0;
    VELKAR_RECORD(AddToTotemRequest, characterCardId, slotIndex)
};

struct AddToTotemResponse : BaseResponse {
    Ref<TotemSlot> totemSlot;
    int newLevel = 0;
    VELKAR_RECORD_DERIVED(AddToTotemResponse, BaseResponse, totemSlot, newLevel)
};

struct RemoveFromTotemRequest {
    int slotIndex = 0;
    VELKAR_RECORD(RemoveFromTotemRequest, slotIndex)
};

// The request names only a slot, so the answer has to say which hero left it and which level that
// hero goes back to.
struct RemoveFromTotemResponse : BaseResponse {
    // 64 bits wide, unlike the `int` cooldown of `TotemSlotCost`; do not narrow it when copying.
    std::int64_t cooldown = 0;
    int originalLevel = 0;
    std::string characterCardId;
    OrderedMap<std::string, int> dictCombatPowerFollower;
    VELKAR_RECORD_DERIVED(RemoveFromTotemResponse, BaseResponse, cooldown, originalLevel,
                          characterCardId, dictCombatPowerFollower)
};

// Has no slot index, unlike the cooldown request below, so the client cannot choose which slot
// opens.
struct UnlockTotemSlotRequest {
    VELKAR_RECORD(UnlockTotemSlotRequest)
};

struct UnlockTotemSlotResponse : BaseResponse {
    // Names one item, and `itemRemain` is the amount left of that same item; the two must be read
    // together.
    std::string itemUsed;
    float itemRemain = 0;
    bool isUnlocked = false;
    VELKAR_RECORD_DERIVED(UnlockTotemSlotResponse, BaseResponse, itemUsed, itemRemain, isUnlocked)
};

struct RemoveCooldownTotemSlotRequest {
    int slotIndex = 0;
    VELKAR_RECORD(RemoveCooldownTotemSlotRequest, slotIndex)
};

// Has the same members as `UnlockTotemSlotResponse` but stays a type of its own. The answer does
// not repeat the slot, so the caller keeps `slotIndex` from the request.
struct RemoveCooldownTotemSlotResponse : BaseResponse {
    std::string itemUsed;
    float itemRemain = 0;
    bool isUnlocked = false;
    VELKAR_RECORD_DERIVED(RemoveCooldownTotemSlotResponse, BaseResponse, itemUsed, itemRemain,
                          isUnlocked)
};

}  // namespace Velkar
