// The equipment, artifact, signature-weapon, item-use and inventory endpoints of the server
// service.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/equipment/equipment_requests.h"

namespace Velkar {

namespace {

// Paths after the API host; "v{version}" is filled by the transport. Un-equip-all has none.
constexpr std::string_view kChange = "/api/v{version}/marketplace/game/equipment-card/change";
constexpr std::string_view kMassEquip =
    "/api/v{version}/marketplace/game/equipment-card/mass-equip";
constexpr std::string_view kUnEquipAll = "/api/marketplace/game/equipment-card/un-equip-all";
constexpr std::string_view kLevelUp = "/api/v{version}/marketplace/game/equipment-card/level-up";
constexpr std::string_view kTierUp = "/api/v{version}/marketplace/game/equipment-card/tier-up";
constexpr std::string_view kResetFaction =
    "/api/v{version}/marketplace/game/equipment-card/reset-faction";
constexpr std::string_view kSaveFaction =
    "/api/v{version}/marketplace/game/equipment-card/save-faction";
constexpr std::string_view kBlackSmith =
    "/api/v{version}/marketplace/game/equipment-card/blacksmith";
constexpr std::string_view kEdit = "/api/v{version}/marketplace/game/equipment-card/edit";
constexpr std::string_view kReset = "/api/v{version}/marketplace/game/equipment-card/reset";
constexpr std::string_view kSignatureActive =
    "/api/v{version}/marketplace/game/signature-system/active";
constexpr std::string_view kSignatureLevelUp =
    "/api/v{version}/marketplace/game/signature-system/level-up";
constexpr std::string_view kArtifactChange = "/api/v{version}/marketplace/game/artifact/change";
constexpr std::string_view kArtifactLevelUp = "/api/v{version}/marketplace/game/artifact/level-up";
constexpr std::string_view kArtifactSell =
    "/api/v{version}/marketplace/game/artifact/sell-fragment";
constexpr std::string_view kConsume = "/api/v{version}/marketplace/game/item/consume";
constexpr std::string_view kConsumeMultiple =
    "/api/v{version}/marketplace/game/item/consume-multiple";
constexpr std::string_view kChooseRewards = "/api/v{version}/marketplace/game/item/choose-rewards";
constexpr std::string_view kExpand = "/api/v{version}/marketplace/game/inventory/expand";

}  // namespace

Engine::Task<ChangeEquipmentResponse> ServerManager::ChangeWeapon(
    ChangeEquipmentRequest dataRequest) {
    return UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest), std::string(kChange));
}

Engine::Task<ChangeEquipmentResponse> ServerManager::AutoEquipGear(
    MassEquipmentRequest dataRequest) {
    return UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest), std::string(kMassEquip));
}

Engine::Task<ChangeEquipmentResponse> ServerManager::RemoveAllEquip(
    UnEquipAllEquipmentsRequest dataRequest) {
    return UserApiPost<ChangeEquipmentResponse>(std::move(dataRequest), std::string(kUnEquipAll));
}

Engine::Task<LevelUpEquipmentResponse> ServerManager::LevelupEquipment(
    LevelUpEquipmentRequest dataRequest) {
    return UserApiPost<LevelUpEquipmentResponse>(std::move(dataRequest), std::string(kLevelUp));
}

Engine::Task<TierUpEquipmentResponse> ServerManager::TierUpEquipment(
    TierUpEquipmentRequest dataRequest) {
    return UserApiPost<TierUpEquipmentResponse>(std::move(dataRequest), std::string(kTierUp));
}

Engine::Task<EquipmentResetFactionResponse> ServerManager::ResetFactionEquipment(
    EquipmentResetFactionRequest dataRequest) {
    return UserApiPost<EquipmentResetFactionResponse>(std::move(dataRequest),
                                                      std::string(kResetFaction));
}

Engine::Task<EquipmentSaveFactionResponse> ServerManager::SaveFactionEquipment(
    EmptyRequest dataRequest) {
    return UserApiPost<EquipmentSaveFactionResponse>(dataRequest, std::string(kSaveFaction));
}

Engine::Task<BlackSmithResponse> ServerManager::BlackSmith(BlackSmithRequest dataRequest) {
    return UserApiPostAsyn<BlackSmithResponse>(std::move(dataRequest), std::string(kBlackSmith));
}

Engine::Task<EditEquipmentResponse> ServerManager::EditEquipment(EditEquipmentRequest dataRequest) {
    return UserApiPost<EditEquipmentResponse>(std::move(dataRequest), std::string(kEdit));
}

Engine::Task<ResetEquipmentResponse> ServerManager::ResetEquipment(
    ResetEquipmentRequest dataRequest) {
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
    return UserApiPost<SellArtifactFragmentResponse>(std::move(dataRequest),
                                                     std::string(kArtifactSell));
}

Engine::Task<UseConsumableItemResponse> ServerManager::UseConsumableItem(
    UseConsumableItemRequest dataRequest) {
    return UserApiPostAsyn<UseConsumableItemResponse>(std::move(dataRequest),
                                                      std::string(kConsume));
}

Engine::Task<UseConsumableItemResponse> ServerManager::UseConsumableItemMultiple(
    UseConsumableItemMultipleRequest dataRequest) {
    return UserApiPostAsyn<UseConsumableItemResponse>(std::move(dataRequest),
                                                      std::string(kConsumeMultiple));
}

Engine::Task<UseChoiceConsumableResponse> ServerManager::UseChoiceConsumable(
    UseChoiceConsumableRequest dataRequest) {
    return UserApiPost<UseChoiceConsumableResponse>(std::move(dataRequest),
                                                    std::string(kChooseRewards));
}

Engine::Task<ExpandInventorySlotResponse> ServerManager::ExpandInventorySlot(
    ExpandInventorySlotRequest dataRequest) {
    return UserApiPost<ExpandInventorySlotResponse>(std::move(dataRequest), std::string(kExpand));
}

}  // namespace Velkar
