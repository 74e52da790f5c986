// The older upgrade screen's cells: the material counter and the piece offered as food.
#include "equipment/legacy/equipment_upgrade_scene.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "equipment/legacy/equipment_card_view.h"
#include "equipment/legacy/equipment_upgrade_rules.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

using WidgetViews::SetPicture;

// ---- Material counter ---------------------------------------------------------------------

void ItemMaterialUpgrade::Init(const std::string& id, float stack) {
    ShowMinus(false);
    currentId = id;
    currentStack = stack;
    // An exception while filling the cell is logged and goes no further, so one bad material does
    // not stop the rest of the screen.
    try {
        const auto* row = GameData::Config().ItemConfigRef.Find(id);
        IconManager* icons = IconManager::TryInstance();
        if (row && *row) {
            if (const FrameBorderManager* frames = FrameBorderManager::TryInstance()) {
                SetPicture(*borderImage, frames->GetSpriteItemBorder((*row)->rarity));
                SetPicture(*backgroundImage, frames->GetSpriteItemBackground((*row)->rarity));
            }
            const ItemType type = (*row)->typeItem;
            const auto* use = GameData::Config().ConsumableItemConfigRef.Find(id);
            // Consumables that stand for a unique hero card show the portrait of the hero named in
            // rewardDetail instead of an item icon. The lookup in the consumable table must
            // succeed before its row is read.
            const bool heroCard =
                (type == ItemType::Consumable || type == ItemType::ShardConsumable ||
                 type == ItemType::ResourceItem) &&
                use && *use && (*use)->typeConsumableItem == ConsumableItemType::UniqueHeroCard;
            SetPicture(*iconImage, !icons     ? nullptr
                                   : heroCard ? icons->GetCharacterIcon((*use)->rewardDetail)
                                              : icons->GetItemIcon(id));
        } else {
            // An id without an item row still gets its icon by id, but frame and background are
            // left as they are.
            SetPicture(*iconImage, icons ? icons->GetItemIcon(id) : nullptr);
        }
        selectNumber = 0;
        txtId->SetText(id);
        UpdateSelectNumber();
    } catch (const std::exception& error) {
        LogInfo(Engine::LogChannel::Ui, "material cell {}: {}", id, error.what());
    }
}

std::string ItemMaterialUpgrade::StackText() const {
    // Chosen amount over owned amount, with the owned part cut to a whole number first: 3 chosen
    // of 12.7 passes 12 to the formatter.
    return std::to_string(selectNumber) + "/" +
           IOverlayMenu::GetNumberFormatByType(std::trunc(currentStack), 0);
}

void ItemMaterialUpgrade::UpdateSelectNumber() {
    // The counter is hidden for an empty stack, though its text is still kept up to date.
    txtStack->GetNode()->SetActive(currentStack > 0);
    txtStack->SetText(StackText());
}

bool ItemMaterialUpgrade::OnAddClick() {
    // The return value tells the caller whether the count really rose; at the limit nothing
    // changes.
    if (!CanSelectMore()) return false;
    ++selectNumber;
    UpdateSelectNumber();
    return true;
}

void ItemMaterialUpgrade::OnMinusClick() {
    // The count stops at 0, so extra clicks cannot make it negative.
    if (selectNumber > 0) --selectNumber;
    UpdateSelectNumber();
}

void ItemMaterialUpgrade::ShowMinus(bool show) {
    minusButton->GetNode()->SetActive(show);
}

// ---- Food cell ----------------------------------------------------------------------------

void UpgradeEquipmentCardView::OnAwake() {
    equipmentCardView->SetCompact(true);
    // Stat and combat power calculation is switched off for these cells, which draw a piece just
    // from its definition id and level.
    equipmentCardView->calculateStats = false;
    equipmentCardView->calculateCombatPower = false;
    inventoryItem->Button().onClick = [this] { OnChooseClick(); };
    inventoryItem->MinusButton().onClick = [this] { OnMinusClick(); };
    // The card view may have its own selectable on top of the cell; if that is a button, it is
    // wired to the same choice as the inventory item.
    if (auto* button = equipmentCardView->OwnSelectable())
        if (auto* control = dynamic_cast<Engine::Button*>(button))
            control->onClick = [this] { OnChooseClick(); };
}

void UpgradeEquipmentCardView::OnDisable() {
    // The check mark is the selection state itself, so a disabled cell is also deselected.
    itemCheckMark->SetActive(false);
}

void UpgradeEquipmentCardView::OnInitCardView(OnSelect select,
                                              Engine::Ref<InventoryEquipmentCard> piece,
                                              std::optional<Item> material,
                                              std::function<void()> minus) {
    onSelectCard = std::move(select);
    card = std::move(piece);
    it = std::move(material);
    onMinus = std::move(minus);
    // The cell can be filled again with the other kind of content, so both views and the mark are
    // hidden first; with neither piece nor material it stays blank.
    inventoryItem->GetNode()->SetActive(false);
    equipmentCardView->GetNode()->SetActive(false);
    itemCheckMark->SetActive(false);
    // A piece takes precedence: if both are passed, the material is not drawn.
    if (card) {
        equipmentCardView->GetNode()->SetActive(true);
        equipmentCardView->SetViewByEquipmentId(card->equipmentId, card->level);
        equipmentCardView->SetSelect(false);
    } else if (it) {
        inventoryItem->Init(it->itemId, it->number);
        inventoryItem->GetNode()->SetActive(true);
    }
}

void UpgradeEquipmentCardView::OnChooseClick() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // The cell passes itself and leaves its own state alone; marking or counting is up to the
    // callback.
    if (onSelectCard) onSelectCard(*this);
}

RarityEquipment UpgradeEquipmentCardView::OlderRarity() const {
    if (!card) return RarityEquipment::Unknown;
    const EquipmentConfigP2* row = EquipmentUpgradeRules::FindP2(card->equipmentId);
    return row ? row->rarity : RarityEquipment::Unknown;
}

int UpgradeEquipmentCardView::GetScoreFoodThisCard(bool isOnlyOne) const {
    // A piece is eaten whole, so isOnlyOne has no effect on it.
    if (card) return EquipmentUpgradeScene::FoodExp(*card);
    if (it) {
        const int exp = EquipmentUpgradeRules::MaterialExp(it->itemId);
        // For a material, isOnlyOne asks for the worth of a single unit. At 50 experience each
        // with 3 chosen, the result is 50 with the flag and 150 without.
        return isOnlyOne ? exp : exp * inventoryItem->SelectNumber();
    }
    return 0;
}

bool UpgradeEquipmentCardView::CanAddMore() const {
    // A piece can be added once, so the check mark already means full; a material is limited by
    // its stack.
    if (card) return !itemCheckMark->ActiveSelf();
    if (it) return inventoryItem->CanSelectMore();
    return false;
}

bool UpgradeEquipmentCardView::isSelectCard() const {
    // There is no separate flag: whatever shows or hides the mark also changes the selection.
    return itemCheckMark->ActiveSelf();
}

void UpgradeEquipmentCardView::ShowCheckMark(bool show) {
    itemCheckMark->SetActive(show);
}

void UpgradeEquipmentCardView::SwitchCheckMark() {
    itemCheckMark->SetActive(!itemCheckMark->ActiveSelf());
}

void UpgradeEquipmentCardView::DeSelectCard() {
    inventoryItem->ResetSelectNumber();
    // Redraws the counter after the reset, so the text matches the cleared count.
    inventoryItem->UpdateSelectNumber();
    itemCheckMark->SetActive(false);
}

void UpgradeEquipmentCardView::OnMinusClick() {
    if (inventoryItem->SelectNumber() >= 1) inventoryItem->OnMinusClick();
    // Reads the count after the decrease. Going from 3 to 2 keeps the mark, while going from 1 to
    // 0 hides the minus button and deselects the cell.
    if (inventoryItem->SelectNumber() < 1) {
        inventoryItem->ShowMinus(false);
        itemCheckMark->SetActive(false);
    }
    // Called last, so the listener sees the new count and mark when it adds up totals.
    if (onMinus) onMinus();
}

}  // namespace Velkar
