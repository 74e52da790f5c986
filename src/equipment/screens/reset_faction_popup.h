// The faction-bonus reroll panel inside the equipment detail popup: a roll costs reset scrolls
// and shows which of the four other factions came up, then the player keeps or discards it.
// Beside the factions it lists the totem heroes the bonus would serve.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/chance.h"
#include "records/heroes/hero_enums.h"
#include "services/gear/gear_card_view.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct InventoryEquipmentCard;

class PopupResetEquipmentFaction : public Engine::Component {
public:
    VELKAR_CLONE(PopupResetEquipmentFaction)
    static constexpr std::string_view CUR_RESET_SCROLL = "CUR_RESET_SCROLL";
    // The cycle always stops on the rolled faction once it has run this many passes.
    static constexpr float kMinPasses = 5;
    // Passes after which a roll that matches no candidate ends anyway.
    static constexpr int kMaxPasses = 12;
    static constexpr double kStepMs = 200;

    void Show(Engine::Ref<InventoryEquipmentCard> card);
    void Hide();
    const std::vector<RaceCharacterType>& Races() const { return listRaces; }
    // The position whose highlight is on, -1 for none.
    int Highlighted();
    bool Rolling() const { return rolling; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    void ResetHighlight();
    void ShowRaceCharacter();
    void ShowCharacterInTotem(RaceCharacterType race);
    void ShowScrolls();
    Engine::Task<> ResetFaction();
    Engine::Task<> HighlightAnimation(RaceCharacterType newRace);
    void OnClickAbandon();
    Engine::Task<> SaveFaction();

    Engine::Ref<InventoryEquipmentCard> equipmentCard;
    std::vector<RaceCharacterType> listRaces;
    std::vector<std::shared_ptr<CharacterCardViewItem>> characterCardViews;
    bool rolling = false;
    std::mt19937 random{Engine::NewRandomSeed()};

    VELKAR_BIND(Gear::EquipmentCardViewV2, resetCard);
    VELKAR_BIND(PriceItem, scrollPrice);
    VELKAR_BIND(Engine::UiImage, imgButtonReset);
    VELKAR_BIND(Engine::Node, races);
    VELKAR_BIND(Engine::Button, backgroundButton);
    VELKAR_BIND(Engine::Button, resetButton);
    VELKAR_BIND(Engine::Node, buttonGroup2);
    VELKAR_BIND(Engine::Button, abandonButton);
    VELKAR_BIND(Engine::Button, saveButton);
    VELKAR_BIND(Engine::Node, totemGroup);
    VELKAR_BIND(Engine::Node, totemList);
    VELKAR_BIND(Engine::Node, characterCardSlot);
    VELKAR_BIND(Engine::Label, textNoneTotemChar);
};

}  // namespace Velkar
