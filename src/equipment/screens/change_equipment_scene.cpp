/*
 * Takes a snapshot of the fitting pieces into `rows` each time the popup opens and feeds it to the
 * recycling list through the delegate methods. OnActive checks the request, resets the answer,
 * fills the current-piece area and builds the list last, because an empty list changes what that
 * area shows. Count, size and cell requests then read `rows` and the row template, not the save. A
 * tap or the back key writes the shared returnedData before closing starts, so the result is in
 * place when the popup goes away.
 */
#include "equipment/screens/change_equipment_scene.h"

#include <algorithm>
#include <set>

#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "widgets/common/view_helpers.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

namespace {

// Used for both the scroller's spacing and the fitted height; if the two differed, the window
// would no longer match its rows.
constexpr float kRowGap = 16;
// The list's tallest, four rows and most of a fifth: the cut row shows there are more.
constexpr float kMostListHeight = 980;

std::string Coloured(const EquipmentConfigP3& config) {
    return "<color=" + EquipmentUtils::GetEquipmentTextColor(config.rarity) + ">" +
           EquipmentUtils::GetEquipmentName(config.itemIcon) + "</color>";
}

}  // namespace

// ---- Row -------------------------------------------------------------------------------------

void EquipmentChangeItemView::OnAwake() {
    // Wired once, but reads `onClick` at tap time, so each Init can swap the action. A tap before
    // the first Init does nothing.
    changeButton->onClick = [this] {
        if (onClick) onClick();
    };
}

float EquipmentChangeItemView::RectHeight() const {
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    return rect ? rect->Size().y : 0;
}

// The model must hold a piece, since it is dereferenced here. `config` points at the shared
// definition rather than a copy, and is set before SetItemView reads it.
void EquipmentChangeItemView::Init(EquipmentChangeViewModel model,
                                   std::function<void()> onClickChange) {
    equipmentCard = model.equipmentCard;
    onClick = std::move(onClickChange);
    config = &EquipmentUtils::Config(equipmentCard->equipmentId);
    SetItemView();
}

void EquipmentChangeItemView::SetItemView() {
    equipmentCardView->SetItemView(equipmentCard);
    // The power is read back from the card view, so the view must be given the piece first.
    txtCP->SetText(Engine::FormatText("{0}", equipmentCardView->CombatPower()));
    txtEquipmentName->SetText(Coloured(*config));
    // Looked up by genId, which marks one owned piece; equipmentId only names the definition,
    // which several pieces can share.
    const auto wearer =
        InventoryCharacterCardUtilitites::GetCharacterCardWearItem(equipmentCard->genId);
    // Set in both directions, because the same row object can show a worn piece first and an
    // unworn one later.
    WidgetViews::Show(playerWearing, static_cast<bool>(wearer));
    // A piece nobody wears gives the wearer's place in the row to its name.
    if (Engine::Node* place = playerWearing->GetNode()->Parent())
        place->SetActive(wearer != nullptr);
    if (wearer) playerWearing->SetData(wearer);
    changeButton->SetTextKey(wearer ? "STRING_CHANGE" : "STRING_BTN_EQUIP");
}

// ---- Popup -----------------------------------------------------------------------------------

void SceneChangeEquipment::OnAwake() {
    ReturnController::OnAwake();
    returnedData->indexSelected = -1;
    scroller->delegate = this;
    scroller->spacing = kRowGap;
}

// Throws std::invalid_argument when the data is null, of another type or without a hero; the
// slot's piece may be empty.
void SceneChangeEquipment::OnActive(std::shared_ptr<Data> open) {
    ReturnController::OnActive(open);
    IsAsyncComplete = true;
    data = std::dynamic_pointer_cast<EquipmentData>(open);
    if (!data || !data->currentCharacterCard) throw std::invalid_argument("no hero to equip");
    // The same returnedData object serves every opening, so the last choice is cleared and WAITING
    // stands until a tap or the back key.
    returnedData->dataChoosing.Reset();
    returnedData->Result = ReturnedData::WAITING;
    if (data->equipmentCard) {
        SetEquipmentItem(true);
        currentEquipItem->SetItemView(data->equipmentCard);
        txtCurrentName->SetText(Coloured(EquipmentUtils::Config(data->equipmentCard->equipmentId)));
    } else {
        SetEquipmentItem(false);
    }
    InitEQuipmentList();
}

void SceneChangeEquipment::SetEquipmentItem(bool isEquip) {
    currentGroup->SetActive(isEquip);
    unEquipItem->SetActive(!isEquip);
}

void SceneChangeEquipment::InitEQuipmentList() {
    const User& save = GameData::Save();
    const InventoryCharacterCard& hero = *data->currentCharacterCard;
    std::set<std::string> worn;
    // Without an inventory both passes are skipped and the popup shows its empty message.
    if (save.inventory)
        for (const auto& entry : save.inventory->characterCards)
            if (entry.second)
                worn.insert(entry.second->equipments.begin(), entry.second->equipments.end());
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    if (save.inventory) {
        for (const auto& entry : save.inventory->equipmentCards) {
            const auto& piece = entry.second;
            if (!piece || !InventoryCharacterCardUtilitites::CheckGetTypeEquipmentByID(
                              piece->equipmentId, data->equipType))
                continue;
            if (!InventoryCharacterCardUtilitites::CheckRange(piece->equipmentId, hero.characterId))
                continue;
            // The slot's own piece is left out by genId, so another copy with the same equipmentId
            // stays in the list.
            if (data->equipmentCard && piece->genId == data->equipmentCard->genId) continue;
            // The main character's own gear is not a hero's to take.
            if (InventoryCharacterCardUtilitites::MainCharacterWears(piece->genId)) continue;
            pieces.push_back(piece);
        }
    }
    // Worn pieces come first, then higher rarity, higher level and lower equipmentId; full ties
    // keep the inventory's order. A worn piece at level 1 precedes an unworn one at level 30
    // whatever their rarity.
    Utilities::StableSort(pieces, [&worn](const auto& a, const auto& b) {
        const bool wa = worn.contains(a->genId), wb = worn.contains(b->genId);
        if (wa != wb) return wa;
        const auto ra = EquipmentUtils::Config(a->equipmentId).rarity;
        const auto rb = EquipmentUtils::Config(b->equipmentId).rarity;
        if (ra != rb) return ra > rb;
        if (a->level != b->level) return a->level > b->level;
        return a->equipmentId < b->equipmentId;
    });
    rows.clear();
    for (const auto& piece : pieces) rows.push_back({piece});
    bigunEquipItem->SetActive(rows.empty());
    scroller->GetNode()->SetActive(!rows.empty());
    if (rows.empty()) {
        txtUnEquipItem->SetTextKey("STRING_EQUIP_LIST_EQUIP_EMPTY");
        // Overrides SetEquipmentItem(false), so the large empty notice does not appear together
        // with the small one.
        unEquipItem->SetActive(false);
    }
    // The height is set before the reload, so the list lays out its cells in a window of the final
    // size.
    FitListToRows();
    scroller->ReloadData();
}

// With rows 200 high, five rows take 1000 before any gap, which is over the limit, so the height
// stays at 980.
float SceneChangeEquipment::ListHeight(std::size_t rows, float rowHeight) {
    const RowsFit fit{.rowHeight = rowHeight, .gap = kRowGap, .tallest = kMostListHeight};
    return fit.Height(static_cast<int>(rows));
}

// A short list leaves no bare window under its rows; a long one scrolls at the tallest.
void SceneChangeEquipment::FitListToRows() {
    FittedHeight::SetLayoutHeight(*scroller->GetNode(),
                                  ListHeight(rows.size(), changeEquipmentCellView->RectHeight()));
}

int SceneChangeEquipment::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(rows.size());
}

// Measured on the template, as in FitListToRows, so cell sizes and window height agree.
float SceneChangeEquipment::CellSize(RecyclingListView&, int) {
    return changeEquipmentCellView->RectHeight();
}

std::shared_ptr<Engine::Node> SceneChangeEquipment::CellView(RecyclingListView& list,
                                                             int dataIndex) {
    auto node = list.GetCellView(changeEquipmentCellView->NodePtr());
    node->SetName(Engine::FormatText("Index: {0}", dataIndex));
    // at() throws on a bad index; a negative one becomes a huge size_t and throws too.
    const auto& row = rows.at(static_cast<std::size_t>(dataIndex));
    // The handler keeps its own reference to the piece, not to the row, because `rows` is cleared
    // and rebuilt at the next opening.
    if (auto view = node->Get<EquipmentChangeItemView>())
        view->Init(row, [this, card = row.equipmentCard] { OnClickChangeEquipment(card); });
    return node;
}

void SceneChangeEquipment::OnClickChangeEquipment(Engine::Ref<InventoryEquipmentCard> card) {
    EquipmentUtils::PlayEquipmentSound(card->equipmentId, this);
    returnedData->Result = ReturnedData::YES;
    returnedData->dataChoosing = card;
    SceneManager::Instance().Close(std::string(kScene));
}

// NO is stored before the base class handles the key, so a close started there already carries the
// answer.
void SceneChangeEquipment::OnKeyBack() {
    returnedData->Result = ReturnedData::NO;
    ReturnController::OnKeyBack();
}

}  // namespace Velkar
