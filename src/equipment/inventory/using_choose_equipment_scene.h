// The choose-equipment chest "s_popupUsingChooseEquipment": the player picks one of their
// heroes, then one of the four Relic pieces made for that hero's range; the piece comes with the
// hero's faction as its bonus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "equipment/inventory/batch_select_page.h"

namespace Velkar {

class AllItemView;
class CharacterCardViewItem;
struct ConsumableItemConfig;
struct InventoryCharacterCard;

class UsingChooseEquipmentScene : public BatchSelectPage {
public:
    static constexpr std::string_view kScene = "s_popupUsingChooseEquipment";
    static constexpr int kPieces = 4;

    class UsingChooseEquipmentSceneData : public Data {
    public:
        std::string ItemId;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // The first Relic piece of each type (weapon, headgear, armor, jewelry) of the hero's range.
    static std::vector<std::string> PiecesFor(const InventoryCharacterCard& hero);
    // Every owned hero by star, level, combat power and characterId, each highest first.
    static std::vector<Engine::Ref<InventoryCharacterCard>> HeroChoices();
    void SetHero(Engine::Ref<InventoryCharacterCard> hero);
    void OnEquipmentViewClicked(int index);
    const std::vector<std::string>& Pieces() const { return pieces; }
    int Selected() const { return seletectedEquipmentIndex; }

    void OnBatchSelectPopupShow() override;
    void ApplyCachedRequest(const UseConsumableItemRequest& request) override;
    std::vector<Engine::Ref<Item>> GetRewardItems() override;
    UseConsumableItemRequest GetRequest() override;

protected:
    void OnAwake() override;

private:
    void ResetSelectedEquipment();
    void OnDeactiveUseClicked();
    Engine::Task<> ChooseHero();
    Engine::Task<> OnUseButtonClicked();

    std::string itemId;
    int seletectedEquipmentIndex = -1;
    Engine::Ref<InventoryCharacterCard> selectedCharacterCard;
    std::vector<std::string> pieces;

    VELKAR_BIND(Engine::Node, panel);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Button, closeBtn);
    VELKAR_BIND(Engine::Button, useBtn);
    VELKAR_BIND(Engine::Button, useDeactiveBtn);
    VELKAR_BIND(AllItemView, itemDetail);
    VELKAR_BIND(Engine::Button, chooseHeroButton);
    VELKAR_BIND(CharacterCardViewItem, heroCell);
    VELKAR_BIND(Engine::Node, highlight);
    VELKAR_BIND(Engine::Node, coverImage);
    VELKAR_BIND(Engine::Node, itemsParent);
    VELKAR_BIND(BatchSelectUI, batchStrip);
};

}  // namespace Velkar
