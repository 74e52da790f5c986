// Finds, for the heroes that matter most (the totem's main heroes and its blessed heroes), a free
// piece per slot that beats what the hero wears, behind the heroes red dot, and puts such pieces
// on with one tap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct EquipmentConfigP3;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

class CheckCharacterHaveNewEquipmentSingleton
    : public Engine::Object,
      public SingletonIngameHandler<CheckCharacterHaveNewEquipmentSingleton>,
      public IRegister {
public:
    using Suggestions = Engine::OrderedMap<EquipType, std::string>;
    using PieceList = std::vector<Engine::Ref<InventoryEquipmentCard>>;

    void OnAllSingleTonInitCompleted() override;
    // A save reloaded from the server may wear and hold other pieces than the one the
    // suggestions were found in.
    void OnRefreshProfileData() override { NeedReCheckReddot(); }
    void OnEvent(const EventBase& eventBase) override;

    // Marks the suggestions stale: a new piece arrived or a hero's gear or power changed.
    void NeedReCheckReddot() { needCheckReddot = true; }
    bool IsStale() const { return needCheckReddot; }
    // Recomputes every suggestion when stale.
    void CheckCharacterReddot();
    bool HaveAnyReddot() const { return !currentcurrentEquipmentvailable.Empty(); }
    // The red dot query of the heroes tab.
    bool HaveReddot();
    // Reads the stored suggestions; does not recompute.
    bool HaveEquipNewPower(std::string_view characterGenId) const;
    // One-tap equip: the stored suggestions that are still free, else a fresh search for this
    // hero. True when the hero's worn list changed.
    bool EquipNewPower(InventoryCharacterCard& inventoryCharacter);
    bool CheckNewcurrentEquipmenttCharacter(InventoryCharacterCard& inventoryCharacter);
    bool EquipNewEquipments(InventoryCharacterCard& inventoryCharacter, const Suggestions& result);

    static Engine::Ref<InventoryEquipmentCard> FindEquipmentStronger(
        std::string_view characterId,
        const Engine::OrderedMap<EquipType, Engine::Ref<InventoryEquipmentCard>>& dictCurrentEquip,
        EquipType type, const PieceList& equipmemtsToCheck);
    static bool IsNextEquipmentStronger(const InventoryEquipmentCard& nextEquipment,
                                        const InventoryEquipmentCard& currentEquipment,
                                        const EquipmentConfigP3& nextEquipmentConfig,
                                        const EquipmentConfigP3& currentEquipmentConfig,
                                        RaceCharacterType factionId, std::string_view characterId);

    const Engine::OrderedMap<std::string, Suggestions>& Current() const {
        return currentcurrentEquipmentvailable;
    }

protected:
    void OnDispose() override;

private:
    Engine::OrderedMap<std::string, Suggestions> currentcurrentEquipmentvailable;
    bool needCheckReddot = true;
    Engine::Connection rewarded;
};

}  // namespace Velkar
