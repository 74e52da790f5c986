// The equipment, artifact, signature-weapon, item-use and inventory endpoints of the server
// service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/equipment/equipment_requests.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport. Un-equip-all has none.
const std::string kChange = GameApi("/equipment-card/change");
const std::string kMassEquip = GameApi("/equipment-card/mass-equip");
// Written out in full because GameApi would put the versioned prefix in front of a path that
// already begins with /api. As a plain literal it can be a constexpr view, while the joined paths
// are strings built at program start.
constexpr std::string_view kUnEquipAll = "/api/marketplace/game/equipment-card/un-equip-all";
const std::string kLevelUp = GameApi("/equipment-card/level-up");
const std::string kTierUp = GameApi("/equipment-card/tier-up");
const std::string kResetFaction = GameApi("/equipment-card/reset-faction");
const std::string kSaveFaction = GameApi("/equipment-card/save-faction");
const std::string kBlackSmith = GameApi("/equipment-card/blacksmith");
const std::string kEdit = GameApi("/equipment-card/edit");
const std::string kReset = GameApi("/equipment-card/reset");
// The signature calls live under /signature-system, not under /equipment-card like the calls
// above.
const std::string kSignatureActive = GameApi("/signature-system/active");
const std::string kSignatureLevelUp = GameApi("/signature-system/level-up");
const std::string kArtifactChange = GameApi("/artifact/change");
const std::string kArtifactLevelUp = GameApi("/artifact/level-up");
const std::string kArtifactSell = GameApi("/artifact/sell-fragment");
// Using one item, using several and choosing rewards are three separate paths with three request
// records.
const std::string kConsume = GameApi("/item/consume");
const std::string kConsumeMultiple = GameApi("/item/consume-multiple");
const std::string kChooseRewards = GameApi("/item/choose-rewards");
const std::string kExpand = GameApi("/inventory/expand");

}  // namespace

// Shares its response record with AutoEquipGear and RemoveAllEquip, so one handler can take the
// answer of all three; a change to ChangeEquipmentResponse touches each of them.
Engine::Task<ChangeEquipmentResponse> ServerManager::ChangeWeapon(
    ChangeEquipmentRequest dataRequest) {
    return UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest), std::string(kChange));
}

Engine::Task<ChangeEquipmentResponse> ServerManager::AutoEquipGear(
    MassEquipmentRequest dataRequest) {
    // Equips in bulk with a single request to mass-equip, not with a series of ChangeWeapon calls.
    return UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest), std::string(kMassEquip));
}

Engine::Task<ChangeEquipmentResponse> ServerManager::RemoveAllEquip(
    UnEquipAllEquipmentsRequest dataRequest) {
    // The view must be turned into a std::string here, as it does not convert to one implicitly;
    // for the other paths the same expression makes a copy of the constant.
    return UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest), std::string(kUnEquipAll));
}

Engine::Task<LevelUpEquipmentResponse> ServerManager::LevelupEquipment(
    LevelUpEquipmentRequest dataRequest) {
    // Level-up and tier-up are separate endpoints with their own records, so neither call can
    // stand in for the other.
    return UserApiPost<LevelUpEquipmentResponse>(std::move(dataRequest), std::string(kLevelUp));
}

Engine::Task<TierUpEquipmentResponse> ServerManager::TierUpEquipment(
    TierUpEquipmentRequest dataRequest) {
    return UserApiPost<TierUpEquipmentResponse>(std::move(dataRequest), std::string(kTierUp));
}

Engine::Task<EquipmentResetFactionResponse> ServerManager::ResetFactionEquipment(
    EquipmentResetFactionRequest dataRequest) {
    // Posts to reset-faction, which is apart from the plain reset path used by ResetEquipment.
    return UserApiPost<EquipmentResetFactionResponse>(std::move(dataRequest),
                                                      std::string(kResetFaction));
}

// Takes an EmptyRequest, so the caller passes no item or faction with the save; the details of a
// reset travel in the record of ResetFactionEquipment instead.
Engine::Task<EquipmentSaveFactionResponse> ServerManager::SaveFactionEquipment(
    EmptyRequest dataRequest) {
    return UserApiPost<EquipmentSaveFactionResponse>(dataRequest, std::string(kSaveFaction));
}

Engine::Task<BlackSmithResponse> ServerManager::BlackSmith(BlackSmithRequest dataRequest) {
    // Goes through UserApiPostAsyn, the variant that shows the error box itself, as the idle-loot
    // claim does. A caller that also showed the error would show it twice. The same holds for
    // ResetEquipment and the two consume calls below; the other calls here use UserApiPost and
    // leave the error to the caller.
    return UserApiPostAsyn<BlackSmithResponse>(std::move(dataRequest), std::string(kBlackSmith));
}

Engine::Task<EditEquipmentResponse> ServerManager::EditEquipment(EditEquipmentRequest dataRequest) {
    return UserApiPost<EditEquipmentResponse>(std::move(dataRequest), std::string(kEdit));
}

Engine::Task<ResetEquipmentResponse> ServerManager::ResetEquipment(
    ResetEquipmentRequest dataRequest) {
    // Failures are shown by the request core here, unlike in EditEquipment just above, so the two
    // need different error handling in their callers.
    return UserApiPostAsyn<ResetEquipmentResponse>(std::move(dataRequest), std::string(kReset));
}

Engine::Task<SignatureEquipmentActivateResponse> ServerManager::SignatureEquipmentActivate(
    SignatureEquipmentActivateRequest dataRequest) {
    return UserApiPost<SignatureEquipmentActivateResponse>(std::move(dataRequest),
                                                           std::string(kSignatureActive));
}

Engine::Task<SignatureEquipmentLevelUpResponse> ServerManager::SignatureEquipmentLevelUp(
    SignatureEquipmentLevelUpRequest dataRequest) {
    return UserApiPost<SignatureEquipmentLevelUpResponse>(std::move(dataRequest),
                                                          std::string(kSignatureLevelUp));
}

Engine::Task<ChangeArtifactSlotResponse> ServerManager::ChangeArtifact(
    ChangeArtifactSlotRequest dataRequest) {
    // The artifact slot has its own change path and response record; ChangeWeapon does not cover
    // it.
    return UserApiPost<ChangeArtifactSlotResponse>(std::move(dataRequest),
                                                   std::string(kArtifactChange));
}

Engine::Task<LevelUpArtifactResponse> ServerManager::LevelUpArtifact(
    LevelUpArtifactRequest dataRequest) {
    return UserApiPost<LevelUpArtifactResponse>(std::move(dataRequest),
                                                std::string(kArtifactLevelUp));
}

Engine::Task<SellArtifactFragmentResponse> ServerManager::SellArtifactFragment(
    SellArtifactFragmentRequest dataRequest) {
    // The path says sell-fragment: this sells artifact fragments and takes a record of its own.
    return UserApiPost<SellArtifactFragmentResponse>(std::move(dataRequest),
                                                     std::string(kArtifactSell));
}

Engine::Task<UseConsumableItemResponse> ServerManager::UseConsumableItem(
    UseConsumableItemRequest dataRequest) {
    // The error box comes from the core, but the envelope still reaches the caller, who must check
    // errorMessage before using the rewards.
    return UserApiPostAsyn<UseConsumableItemResponse>(std::move(dataRequest),
                                                      std::string(kConsume));
}

// Answers with the same record as UseConsumableItem, so both results can be handled by the same
// code; just the request record and the path differ.
Engine::Task<UseConsumableItemResponse> ServerManager::UseConsumableItemMultiple(
    UseConsumableItemMultipleRequest dataRequest) {
    return UserApiPostAsyn<UseConsumableItemResponse>(std::move(dataRequest),
                                                      std::string(kConsumeMultiple));
}

Engine::Task<UseChoiceConsumableResponse> ServerManager::UseChoiceConsumable(
    UseChoiceConsumableRequest dataRequest) {
    // Uses the plain post, so unlike the two consume calls above it shows no error box and the
    // caller has to report a failure.
    return UserApiPost<UseChoiceConsumableResponse>(std::move(dataRequest),
                                                    std::string(kChooseRewards));
}

Engine::Task<ExpandInventorySlotResponse> ServerManager::ExpandInventorySlot(
    ExpandInventorySlotRequest dataRequest) {
    // The only call here under /inventory; it too leaves errors to the caller.
    return UserApiPost<ExpandInventorySlotResponse>(std::move(dataRequest), std::string(kExpand));
}

}  // namespace Velkar
