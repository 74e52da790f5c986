// The equipment, artifact, signature-weapon, item-use and inventory endpoints of the server
// service.
#include "net/endpoints/heroes/equipment_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/equipment/equipment_requests.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport. Un-equip-all has none.
const std::string kChange = GameApi("/equipment-card/change");
// The strings built with GameApi are filled in during static initialisation, so these functions
// must not be called from a static initialiser in another source file, where the paths could still
// be empty.
const std::string kMassEquip = GameApi("/equipment-card/mass-equip");
// Spelled out by hand because GameApi is not used for a path without a version part. Moving it to
// GameApi for uniformity would change the address the server sees.
constexpr std::string_view kUnEquipAll = "/api/marketplace/game/equipment-card/un-equip-all";
// The hero sources have constants with this same name and other paths. Internal linkage keeps them
// apart, so copying a function between the sources compiles but silently switches its path.
const std::string kLevelUp = GameApi("/equipment-card/level-up");
const std::string kTierUp = GameApi("/equipment-card/tier-up");
const std::string kResetFaction = GameApi("/equipment-card/reset-faction");
const std::string kSaveFaction = GameApi("/equipment-card/save-faction");
const std::string kBlackSmith = GameApi("/equipment-card/blacksmith");
const std::string kEdit = GameApi("/equipment-card/edit");
const std::string kReset = GameApi("/equipment-card/reset");
const std::string kSignatureActive = GameApi("/signature-system/active");
const std::string kSignatureLevelUp = GameApi("/signature-system/level-up");
const std::string kArtifactChange = GameApi("/artifact/change");
const std::string kArtifactLevelUp = GameApi("/artifact/level-up");
const std::string kArtifactSell = GameApi("/artifact/sell-fragment");
const std::string kConsume = GameApi("/item/consume");
const std::string kConsumeMultiple = GameApi("/item/consume-multiple");
const std::string kChooseRewards = GameApi("/item/choose-rewards");
const std::string kExpand = GameApi("/inventory/expand");

}  // namespace

// Like the other calls here, this is a plain function and not a coroutine: it returns the
// singleton's task as it is, and its own parameter ends when it returns. The move therefore costs
// the caller nothing, since dataRequest is already a by-value parameter.
Engine::Task<ChangeEquipmentResponse> EquipmentRequests::ChangeWeapon(
    ChangeEquipmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest),
                                                                          std::string(kChange));
}

// Replies with the same ChangeEquipmentResponse as ChangeWeapon and RemoveAllEquip, so one handler
// can apply the result of a single change, a mass equip or a full un-equip.
Engine::Task<ChangeEquipmentResponse> EquipmentRequests::AutoEquipGear(
    MassEquipmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest),
                                                                          std::string(kMassEquip));
}

Engine::Task<ChangeEquipmentResponse> EquipmentRequests::RemoveAllEquip(
    UnEquipAllEquipmentsRequest dataRequest) {
    // The string_view is turned into a std::string because the helpers are given owned paths, the
    // same form as the other constants.
    return ServerManager::Instance().UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest),
                                                                          std::string(kUnEquipAll));
}

Engine::Task<LevelUpEquipmentResponse> EquipmentRequests::LevelupEquipment(
    LevelUpEquipmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<LevelUpEquipmentResponse>(std::move(dataRequest),
                                                                           std::string(kLevelUp));
}

// Tier-up and level-up have separate paths and separate record types, so a request built for one
// is rejected by the compiler when passed to the other.
Engine::Task<TierUpEquipmentResponse> EquipmentRequests::TierUpEquipment(
    TierUpEquipmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<TierUpEquipmentResponse>(std::move(dataRequest),
                                                                          std::string(kTierUp));
}

// Works as a pair with SaveFactionEquipment: this call names what to reset in its request, and the
// save that follows sends an EmptyRequest.
Engine::Task<EquipmentResetFactionResponse> EquipmentRequests::ResetFactionEquipment(
    EquipmentResetFactionRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<EquipmentResetFactionResponse>(
        std::move(dataRequest), std::string(kResetFaction));
}

// The request carries no piece and no faction, so whatever is to be saved must already be known to
// the server from an earlier call. The order matters: save after ResetFactionEquipment, not before
// it.
Engine::Task<EquipmentSaveFactionResponse> EquipmentRequests::SaveFactionEquipment(
    EmptyRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<EquipmentSaveFactionResponse>(
        dataRequest, std::string(kSaveFaction));
}

// Goes through UserApiPostAsyn, which shows the error box on failure, while its neighbours
// SaveFactionEquipment and EditEquipment use UserApiPost and stay silent. Changing the helper
// moves the duty of reporting errors and may leave a failure unseen or shown twice.
Engine::Task<BlackSmithResponse> EquipmentRequests::BlackSmith(BlackSmithRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<BlackSmithResponse>(std::move(dataRequest),
                                                                         std::string(kBlackSmith));
}

Engine::Task<EditEquipmentResponse> EquipmentRequests::EditEquipment(
    EditEquipmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<EditEquipmentResponse>(std::move(dataRequest),
                                                                        std::string(kEdit));
}

// Resets a piece through /equipment-card/reset, not its faction, which has the separate
// reset-faction path. This one reports its own failure, while ResetFactionEquipment leaves that to
// the caller.
Engine::Task<ResetEquipmentResponse> EquipmentRequests::ResetEquipment(
    ResetEquipmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<ResetEquipmentResponse>(std::move(dataRequest),
                                                                             std::string(kReset));
}

// Signature weapons have their own path family, /signature-system, and their own records, so the
// equipment-card level-up cannot stand in for SignatureEquipmentLevelUp.
Engine::Task<SignatureEquipmentActivateResponse> EquipmentRequests::SignatureEquipmentActivate(
    SignatureEquipmentActivateRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SignatureEquipmentActivateResponse>(
        std::move(dataRequest), std::string(kSignatureActive));
}

Engine::Task<SignatureEquipmentLevelUpResponse> EquipmentRequests::SignatureEquipmentLevelUp(
    SignatureEquipmentLevelUpRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SignatureEquipmentLevelUpResponse>(
        std::move(dataRequest), std::string(kSignatureLevelUp));
}

// Artifacts are changed by slot and reply with their own type, so the handler for
// ChangeEquipmentResponse cannot take this result.
Engine::Task<ChangeArtifactSlotResponse> EquipmentRequests::ChangeArtifact(
    ChangeArtifactSlotRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ChangeArtifactSlotResponse>(
        std::move(dataRequest), std::string(kArtifactChange));
}

Engine::Task<LevelUpArtifactResponse> EquipmentRequests::LevelUpArtifact(
    LevelUpArtifactRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<LevelUpArtifactResponse>(
        std::move(dataRequest), std::string(kArtifactLevelUp));
}

// Posts to sell-fragment: it is fragments that are sold here, not a whole artifact.
Engine::Task<SellArtifactFragmentResponse> EquipmentRequests::SellArtifactFragment(
    SellArtifactFragmentRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<SellArtifactFragmentResponse>(
        std::move(dataRequest), std::string(kArtifactSell));
}

Engine::Task<UseConsumableItemResponse> EquipmentRequests::UseConsumableItem(
    UseConsumableItemRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<UseConsumableItemResponse>(
        std::move(dataRequest), std::string(kConsume));
}

// Takes a different request from UseConsumableItem but returns the same reply type, so the code
// that shows the gains can be shared. Both report failures themselves.
Engine::Task<UseConsumableItemResponse> EquipmentRequests::UseConsumableItemMultiple(
    UseConsumableItemMultipleRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<UseConsumableItemResponse>(
        std::move(dataRequest), std::string(kConsumeMultiple));
}

// For items where the player picks the reward. It uses UserApiPost, so unlike the two consume
// calls above the caller must show the error; a shared use-item flow has to treat this branch
// differently.
Engine::Task<UseChoiceConsumableResponse> EquipmentRequests::UseChoiceConsumable(
    UseChoiceConsumableRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<UseChoiceConsumableResponse>(
        std::move(dataRequest), std::string(kChooseRewards));
}

// Belongs to the inventory paths, not to equipment, and leaves a failure to the caller.
Engine::Task<ExpandInventorySlotResponse> EquipmentRequests::ExpandInventorySlot(
    ExpandInventorySlotRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ExpandInventorySlotResponse>(
        std::move(dataRequest), std::string(kExpand));
}

}  // namespace Velkar
