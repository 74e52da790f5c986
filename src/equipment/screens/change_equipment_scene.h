// The change-equipment popup "S_ChangeEquipment": the owned pieces that fit a hero's slot, worn
// ones first with their wearer. It only answers which piece the player chose; the opener sends
// the change.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/controller.h"
#include "services/gear/gear_card_view.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct EquipmentConfigP3;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

struct EquipmentChangeViewModel {
    Engine::Ref<InventoryEquipmentCard> equipmentCard;
};

// One row of the list: the piece, its power, its wearer and the equip or change button.
class EquipmentChangeItemView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentChangeItemView)
    void Init(EquipmentChangeViewModel model, std::function<void()> onClickChange);
    const Engine::Ref<InventoryEquipmentCard>& Card() const { return equipmentCard; }
    // The row's height, which every row shares.
    float RectHeight() const;

protected:
    void OnAwake() override;

private:
    void SetItemView();

    Engine::Ref<InventoryEquipmentCard> equipmentCard;
    std::function<void()> onClick;
    const EquipmentConfigP3* config = nullptr;

    VELKAR_BIND(Gear::EquipmentCardViewV2, equipmentCardView);
    VELKAR_BIND(CharacterCardViewItem, playerWearing);
    VELKAR_BIND(Engine::Label, txtEquipmentName);
    VELKAR_BIND(Engine::Label, txtCP);
    VELKAR_BIND(Engine::Button, changeButton);
};

class SceneChangeEquipment : public ReturnController, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = "S_ChangeEquipment";

    class EquipmentData : public Data {
    public:
        Engine::Ref<InventoryCharacterCard> currentCharacterCard;
        Engine::Ref<InventoryEquipmentCard> equipmentCard;  // the slot's piece, or empty
        EquipType equipType = EquipType::Weapon;
    };
    class EquipmentReturnData : public ReturnedData {
    public:
        int indexSelected = -1;
        Engine::Ref<InventoryEquipmentCard> dataChoosing;  // the tapped row's piece
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    // The listed pieces, in list order.
    const std::vector<EquipmentChangeViewModel>& Rows() const { return rows; }

    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    // The list's height for `rows` rows of `rowHeight`: as tall as they are, up to its tallest.
    static float ListHeight(std::size_t rows, float rowHeight);
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

protected:
    void OnAwake() override;

private:
    void SetEquipmentItem(bool isEquip);
    void InitEQuipmentList();
    void FitListToRows();
    void OnClickChangeEquipment(Engine::Ref<InventoryEquipmentCard> card);

    std::shared_ptr<EquipmentReturnData> returnedData = std::make_shared<EquipmentReturnData>();
    std::shared_ptr<EquipmentData> data;
    std::vector<EquipmentChangeViewModel> rows;

    VELKAR_BIND(Gear::EquipmentCardViewV2, currentEquipItem);
    VELKAR_BIND(Engine::Node, currentGroup);
    VELKAR_BIND(Engine::Node, unEquipItem);
    VELKAR_BIND(Engine::Node, bigunEquipItem);
    VELKAR_BIND(Engine::Label, txtUnEquipItem);
    VELKAR_BIND(Engine::Label, txtCurrentName);
    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(EquipmentChangeItemView, changeEquipmentCellView);
};

}  // namespace Velkar
