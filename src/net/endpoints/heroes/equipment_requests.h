// The equipment, artifact, signature-weapon, item and inventory requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

// Declares the equipment calls against forward-declared records, so including this header does not
// pull in their definitions. That is enough for the declarations, even with by-value parameters
// and Task return types, but code that makes a call or reads a reply also needs
// records/equipment/equipment_requests.h, a header with the same file name in another directory.
// The calls are static and keep no state here; their requests all leave through the ServerManager
// singleton.
struct ChangeEquipmentRequest;
struct ChangeEquipmentResponse;
struct MassEquipmentRequest;
struct UnEquipAllEquipmentsRequest;
struct LevelUpEquipmentRequest;
struct LevelUpEquipmentResponse;
struct TierUpEquipmentRequest;
struct TierUpEquipmentResponse;
struct EquipmentResetFactionRequest;
struct EquipmentResetFactionResponse;
struct EquipmentSaveFactionResponse;
struct BlackSmithRequest;
struct BlackSmithResponse;
struct EditEquipmentRequest;
struct EditEquipmentResponse;
struct ResetEquipmentRequest;
struct ResetEquipmentResponse;
struct SignatureEquipmentActivateRequest;
struct SignatureEquipmentActivateResponse;
struct SignatureEquipmentLevelUpRequest;
struct SignatureEquipmentLevelUpResponse;
struct ChangeArtifactSlotRequest;
struct ChangeArtifactSlotResponse;
struct LevelUpArtifactRequest;
struct LevelUpArtifactResponse;
struct SellArtifactFragmentRequest;
struct SellArtifactFragmentResponse;
struct UseConsumableItemRequest;
struct UseConsumableItemMultipleRequest;
struct UseConsumableItemResponse;
struct UseChoiceConsumableRequest;
struct UseChoiceConsumableResponse;
struct ExpandInventorySlotRequest;
struct ExpandInventorySlotResponse;

// The requests on pieces, artifacts, signature weapons, consumable items and inventory slots.
// Only BlackSmith, ResetEquipment, UseConsumableItem and UseConsumableItemMultiple show the
// error box themselves; the others leave it to their callers.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class EquipmentRequests {
public:
    // Deleted so that no object can be made: the class only groups static functions, and an
    // instance would hold nothing.
    EquipmentRequests() = delete;

    // This call and the two after it return the same reply type, so a caller can apply their
    // results in one place.
    static Engine::Task<ChangeEquipmentResponse> ChangeWeapon(ChangeEquipmentRequest dataRequest);
    static Engine::Task<ChangeEquipmentResponse> AutoEquipGear(MassEquipmentRequest dataRequest);
    static Engine::Task<ChangeEquipmentResponse> RemoveAllEquip(
        UnEquipAllEquipmentsRequest dataRequest);
    static Engine::Task<LevelUpEquipmentResponse> LevelupEquipment(
        LevelUpEquipmentRequest dataRequest);
    // Shows no error box; check errorMessage before using the reply.
    static Engine::Task<TierUpEquipmentResponse> TierUpEquipment(
        TierUpEquipmentRequest dataRequest);
    static Engine::Task<EquipmentResetFactionResponse> ResetFactionEquipment(
        EquipmentResetFactionRequest dataRequest);
    // Takes the shared EmptyRequest, which has no forward declaration above because it comes from
    // the included request records. Meant to follow ResetFactionEquipment, since it names no piece
    // itself.
    static Engine::Task<EquipmentSaveFactionResponse> SaveFactionEquipment(
        EmptyRequest dataRequest);
    static Engine::Task<BlackSmithResponse> BlackSmith(BlackSmithRequest dataRequest);
    static Engine::Task<EditEquipmentResponse> EditEquipment(EditEquipmentRequest dataRequest);
    // Acts on the piece as a whole, unlike ResetFactionEquipment, and shows its own error box.
    static Engine::Task<ResetEquipmentResponse> ResetEquipment(ResetEquipmentRequest dataRequest);
    static Engine::Task<SignatureEquipmentActivateResponse> SignatureEquipmentActivate(
        SignatureEquipmentActivateRequest dataRequest);
    static Engine::Task<SignatureEquipmentLevelUpResponse> SignatureEquipmentLevelUp(
        SignatureEquipmentLevelUpRequest dataRequest);
    static Engine::Task<ChangeArtifactSlotResponse> ChangeArtifact(
        ChangeArtifactSlotRequest dataRequest);
    static Engine::Task<LevelUpArtifactResponse> LevelUpArtifact(
        LevelUpArtifactRequest dataRequest);
    static Engine::Task<SellArtifactFragmentResponse> SellArtifactFragment(
        SellArtifactFragmentRequest dataRequest);
    static Engine::Task<UseConsumableItemResponse> UseConsumableItem(
        UseConsumableItemRequest dataRequest);
    // Shares its reply type with UseConsumableItem, but its request is a separate type, so a
    // single-item record cannot be passed by mistake.
    static Engine::Task<UseConsumableItemResponse> UseConsumableItemMultiple(
        UseConsumableItemMultipleRequest dataRequest);
    // Does not show the error box, unlike the consume calls above, so the caller has to.
    static Engine::Task<UseChoiceConsumableResponse> UseChoiceConsumable(
        UseChoiceConsumableRequest dataRequest);
    static Engine::Task<ExpandInventorySlotResponse> ExpandInventorySlot(
        ExpandInventorySlotRequest dataRequest);
};

}  // namespace Velkar
