/*
 * Shows one equipment piece and routes the popup's buttons to server requests or further popups.
 * Opening stores the passed data and runs RefreshEquipment, which draws the card, then the button
 * label, then the button state; that last step reads the affordability flag written while drawing,
 * so the order matters. Tier-up and equipment changes edit the local save first and then await the
 * server with input blocked. One result object is shared: an accepted buy marks it, and
 * OnDataReturned hands it over once the popup's node is no longer active.
 */
#include "equipment/legacy/equipment_info_scene.h"

#include "net/endpoints/heroes/equipment_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "equipment/inventory/popup_expand_slot.h"
#include "equipment/legacy/equipment_card_view.h"
#include "equipment/legacy/equipment_to_hero_scene.h"
#include "equipment/legacy/equipment_upgrade_scene.h"
#include "equipment/legacy/level_up_effects.h"
#include "equipment/screens/change_equipment_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

// Compared with ==, so a Relic at level 9 does not qualify by this rule and one at level 10 does.
constexpr int kRelicTierUpLevel = 10;

const EquipmentConfigP2* FindP2(std::string_view equipmentId) {
    const auto* row = GameData::Config().EquipmentConfigP2Ref.Find(std::string(equipmentId));
    // Both the lookup result and the reference it points to can be empty, so each is tested before
    // use.
    return row && *row ? row->TryGet() : nullptr;
}

RarityEquipment OlderRarity(const InventoryEquipmentCard& piece) {
    const EquipmentConfigP2* row = FindP2(piece.equipmentId);
    // A piece without a row becomes Unknown, which the Relic and Tier4 comparisons of the callers
    // never match.
    return row ? row->rarity : RarityEquipment::Unknown;
}

double NowMs() {
    const auto* loop = Engine::Loop::TryCurrent();
    // Without a running loop the time is 0. With lastTimeClick starting at -1000, a first buy
    // still passes the gap test: 0 - (-1000) = 1000, which is not below 1000.
    return loop ? loop->Time().RealTimeMs() : 0;
}

}  // namespace

bool EquipmentInfoScene::TierUpOffered(const InventoryEquipmentCard& piece) {
    // An offer is not yet a permission: LevelUpLabelKey, CheckLevelUpButton and
    // OnLevelUpEquipmentClicked each treat Tier4 separately.
    return InventoryCharacterCardUtilitites::IsTierItem(piece.equipmentId) ||
           (OlderRarity(piece) == RarityEquipment::Relic && piece.level == kRelicTierUpLevel);
}

Item EquipmentInfoScene::TierUpCost(const InventoryEquipmentCard& piece) {
    const EquipmentConfigP2* row = FindP2(piece.equipmentId);
    if (!row) return {};
    // The index follows the tier being left, not the one being reached. A Relic falls to the
    // default and uses entry 0, a Tier2 piece uses entry 2, and Tier3 and Tier4 share entry 3.
    std::size_t position = 0;
    switch (row->rarity) {
        case RarityEquipment::Tier1:
            position = 1;
            break;
        case RarityEquipment::Tier2:
            position = 2;
            break;
        case RarityEquipment::Tier3:
        case RarityEquipment::Tier4:
            position = 3;
            break;
        default:
            position = 0;
    }
    const auto& table = GameData::Config().TierUpConfig;
    // A table that is too short or has an empty entry yields an empty Item; ShowTierUpLayout then
    // reports the cost as not payable, which keeps the tier-up button off.
    if (position >= table.size() || !table[position]) return {};
    const auto& list =
        row->range == RangeType::Far ? table[position]->typeFar : table[position]->typeClose;
    // Only the first material of the list is charged; further entries are ignored.
    return list.empty() ? Item{} : list.front();
}

const EquipmentConfigP2* EquipmentInfoScene::GoToNextTier(const InventoryEquipmentCard& piece,
                                                          RarityEquipment& nextTier) {
    const EquipmentConfigP2* own = FindP2(piece.equipmentId);
    if (!own) return nullptr;
    // The tiers form a chain climbed one step at a time, Relic to Tier1 and on up to Tier4. The
    // step is written to the caller's reference, and the table search below filters on that same
    // value.
    switch (own->rarity) {
        case RarityEquipment::Relic:
            nextTier = RarityEquipment::Tier1;
            break;
        case RarityEquipment::Tier1:
            nextTier = RarityEquipment::Tier2;
            break;
        case RarityEquipment::Tier2:
            nextTier = RarityEquipment::Tier3;
            break;
        case RarityEquipment::Tier3:
            nextTier = RarityEquipment::Tier4;
            break;
        default:
            break;
    }
    // The first two characters of the id act as the family key: a candidate row must contain them
    // and also have the wanted rarity.
    const std::string line = piece.equipmentId.substr(0, 2);
    for (const auto& row : GameData::Config().EquipmentConfigP2) {
        if (!row || row->equipmentId.find(line) == std::string::npos || row->rarity != nextTier)
            continue;
        // Race has to agree as well: either both rows name one and the first entries are equal, or
        // neither names any (the test below). The emptiness checks also guard the front() calls.
        // The first matching row in table order wins.
        if (!row->race.empty() && !own->race.empty() && row->race.front() == own->race.front())
            return row.TryGet();
        if (row->race.empty() && own->race.empty()) return row.TryGet();
    }
    return nullptr;
}

std::string EquipmentInfoScene::LevelUpLabelKey(const InventoryEquipmentCard& piece) {
    // Tested first, because a Tier4 piece can also satisfy TierUpOffered and would otherwise be
    // labelled as ready for another tier.
    if (OlderRarity(piece) == RarityEquipment::Tier4) return "STRING_MAX_TIER";
    if (TierUpOffered(piece)) return "STRING_TIER_UP";
    return "STRING_LVUP";
}

void EquipmentInfoScene::OnAwake() {
    // Click handlers cannot await, so the tasks of the change and remove actions are started and
    // their handles discarded.
    btnChange->onClick = [this] { (void)OnChangeClick(); };
    btnRemove->onClick = [this] { (void)OnRemoveItemClick(); };
    backButton->onClick = [this] { OnKeyBack(); };
    btnBuyItem->onClick = [this] { OnBuyItem(); };
    btnExpandSlot->onClick = [this] { OnTapBtnExpandSlot(); };
    btnLook->onClick = [this] { OnTapToLook(); };
    levelUpButton->OnClick = [this] { OnLevelUpEquipmentClicked(); };
    // Both effect nodes stay hidden until OnTierUpClick passes them to PlayLevelUpEffects.
    fxLevelUpFront->SetActive(false);
    fxLevelUpBack->SetActive(false);
}

void EquipmentInfoScene::OnShown() {
    // The connection is kept in a member so that OnHidden can end it; without a UI system the
    // popup simply has no key shortcut.
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent())
        spaceKey = ui->LetterKeyPressed().Connect([this](char key) {
            if (key == ' ') OnTapToLook();
        });
}

void EquipmentInfoScene::OnHidden() {
    ReturnController::OnHidden();
    // Replacing the connection drops the subscription, whose lambda holds a raw this pointer and
    // must not outlive the shown popup.
    spaceKey = {};
}

void EquipmentInfoScene::OnActive(std::shared_ptr<Data> open) {
    ReturnController::OnActive(open);
    // Set ahead of the early return, so it is true even when the passed data has another type or
    // carries no card.
    IsAsyncComplete = true;
    groupButton->SetActive(true);
    data = std::dynamic_pointer_cast<EquipmentSceneData>(open);
    if (!data || !data->inventoryEquipmentCard) return;
    // The result object lives as long as the scene, so a CHANGE left from an earlier opening has
    // to be cleared here.
    returnedData->Result = ReturnedData::NO;
    RefreshEquipment();
    // Has to follow RefreshEquipment, which may have shown the cost row and picked the taller
    // form; a piece opened without a hero or just for viewing gets neither the row nor the action
    // buttons.
    if (!data->currentCharacterCard || data->is_item_view_detail) {
        SetPanelHeight(kPanelHeight);
        groupCostRelic->SetActive(false);
        groupButton->SetActive(false);
    }
    // The flag counts for one opening: it is cleared in the caller's data object once it has been
    // used.
    data->is_item_view_detail = false;
    groupBuy->SetActive(data->canbuyItem);
    // Comes last because it shows the cost row again, which the view-only branch above may just
    // have hidden.
    if (data->canbuyItem) SetDatabuy(data->price);
}

Engine::Task<std::shared_ptr<ReturnedData>> EquipmentInfoScene::OnDataReturned() {
    auto keep = Self<EquipmentInfoScene>();
    const std::weak_ptr<Engine::Node> node = NodePtr();
    // The node is held weakly, so waiting does not keep it alive, and a destroyed node counts as
    // closed. The separate keep reference holds the scene so that returnedData can still be read
    // afterwards.
    co_await Engine::WaitUntil([node] {
        const auto shown = node.lock();
        return !shown || !shown->ActiveInHierarchy();
    });
    co_return returnedData;
}

void EquipmentInfoScene::OnTopView() {
    Controller::OnTopView();
    // The upgrade popup receives the same card reference, so level, cost and button state are
    // drawn anew when this popup is on top again.
    if (data && data->inventoryEquipmentCard) RefreshEquipment();
}

void EquipmentInfoScene::SetPanelHeight(float height) {
    // The window fits what it shows, so the form with the cost row is the taller one by itself;
    // the height names the form.
    panelHeight = height;
}

void EquipmentInfoScene::SetDatabuy(const Item& price) {
    // The sale price uses the same row and price widget as the tier-up cost, so whichever is set
    // last is what the player sees.
    groupCostRelic->SetActive(true);
    costPriceItem->InitCost(price.itemId, price.number,
                            UserSaveUtilities::GetItemAmount(GameData::Save(), price.itemId));
    SetPanelHeight(kPanelHeightWithCost);
}

void EquipmentInfoScene::RefreshEquipment() {
    Show(data->inventoryEquipmentCard);
    ShowTextButtonLevelUp();
    CheckLevelUpButton();
}

void EquipmentInfoScene::Show(const Engine::Ref<InventoryEquipmentCard>& piece) {
    currentCardInventory = piece;
    // A piece with an empty genId cannot be looked up as an owned card, so it is drawn from its
    // definition at level 1 and gets no tier-up layout.
    if (piece->genId.empty()) {
        equipmentCardView->SetViewByEquipmentId(piece->equipmentId, 1, data->currentCharacterCard);
        return;
    }
    equipmentCardView->SetViewByCardIdP2(piece->genId, data->currentCharacterCard);
    ShowTierUpLayout(*piece);
}

void EquipmentInfoScene::ShowTierUpLayout(const InventoryEquipmentCard& piece) {
    // Cleared before the early return, so a piece without a tier-up cost never keeps the flag of
    // an earlier one; CheckLevelUpButton reads it next.
    isEnoughCostRelic = false;
    const bool relicAtTen =
        OlderRarity(piece) == RarityEquipment::Relic && piece.level == kRelicTierUpLevel;
    // The cost row is hidden for last-tier pieces and for pieces that are no tier item, except a
    // Relic at level 10. A Relic that is no tier item therefore has no row at level 9 and gets one
    // at level 10.
    if ((InventoryCharacterCardUtilitites::IsLastTierItem(piece.equipmentId) ||
         !InventoryCharacterCardUtilitites::IsTierItem(piece.equipmentId)) &&
        !relicAtTen) {
        groupCostRelic->SetActive(false);
        SetPanelHeight(kPanelHeight);
        return;
    }
    SetPanelHeight(kPanelHeightWithCost);
    groupCostRelic->SetActive(true);
    const Item cost = TierUpCost(piece);
    const User& save = GameData::Save();
    costPriceItem->InitCost(cost.itemId, cost.number,
                            UserSaveUtilities::GetItemAmount(save, cost.itemId));
    // A missing cost must not count as affordable, so an empty item id fails before amounts are
    // compared.
    isEnoughCostRelic =
        !cost.itemId.empty() && UserSaveUtilities::EnoughItem(save, cost.itemId, cost.number);
}

void EquipmentInfoScene::ShowTextButtonLevelUp() {
    txtLevelupButton->SetText(ScreenTexts::Tr(LevelUpLabelKey(*currentCardInventory)));
}

void EquipmentInfoScene::CheckLevelUpButton() {
    const EquipmentConfigP2* row = FindP2(currentCardInventory->equipmentId);
    // Three rules apply in rising priority: the level limit, then the tier-up materials, then the
    // Tier4 stop. With a maxLevel of 10, a Relic at level 10 fails the first rule, yet the button
    // is enabled if the materials suffice.
    bool on = row && currentCardInventory->level < row->maxLevel;
    if (TierUpOffered(*currentCardInventory)) on = isEnoughCostRelic;
    if (row && row->rarity == RarityEquipment::Tier4) on = false;
    levelUpButton->SetInteractable(on);
}

void EquipmentInfoScene::OnLevelUpEquipmentClicked() {
    const EquipmentConfigP2* row = FindP2(currentCardInventory->equipmentId);
    if (!row) return;
    if (!TierUpOffered(*currentCardInventory)) {
        // The limit is tested again at click time, since the level may have changed after the
        // button was last drawn.
        if (currentCardInventory->level >= row->maxLevel) {
            levelUpButton->SetInteractable(false);
            return;
        }
        auto open = std::make_shared<EquipmentUpgradeScene::EquipmentUpgradeSceneData>();
        open->SelectedCard = currentCardInventory;
        (void)SceneManager::Instance().Popup(std::string(EquipmentUpgradeScene::kScene), open);
        return;
    }
    // A Tier4 piece that reaches this point does nothing, as no higher tier exists.
    if (row->rarity != RarityEquipment::Tier4) (void)OnTierUpClick();
}

Engine::Task<> EquipmentInfoScene::OnTierUpClick() {
    // Keeps the scene object alive across the awaits below, even if the popup is closed meanwhile.
    auto keep = Self<EquipmentInfoScene>();
    // A local reference makes sure that an undo reaches the piece that was changed, even if
    // currentCardInventory is replaced during the await.
    const Engine::Ref<InventoryEquipmentCard> piece = currentCardInventory;
    const EquipmentConfigP2* next = GoToNextTier(*piece, nextTier);
    if (!next) {
        LogInfo(Engine::LogChannel::General, "no next tier for {}", piece->equipmentId);
        co_return;
    }
    // Cost and old id must be read before the id is swapped: TierUpCost looks the piece up by
    // equipmentId and would otherwise price the next tier.
    const Item cost = TierUpCost(*piece);
    const std::string before = piece->equipmentId;
    // Applied at once, so the popup redraws the new tier while the server confirms it.
    piece->equipmentId = next->equipmentId;
    ServerManager& server = ServerManager::Instance();
    server.OnQuestActivity.Emit("LevelUpEquipment", 1);
    server.SyncRemoveItem(cost);
    (void)PlayLevelUpEffects(fxLevelUpFront.Ptr(), fxLevelUpBack.Ptr());
    CanvasEventsOff inputOff(this);
    TierUpEquipmentRequest request;
    request.id = piece->genId;
    const TierUpEquipmentResponse answer = co_await EquipmentRequests::TierUpEquipment(request);
    // Input is given back before the error box opens, so that the player can answer it.
    inputOff.Release();
    if (answer.Failed()) {
        // Undone here, then the error box brings the save back in line with the server.
        piece->equipmentId = before;
        // The refund is added to the present amount rather than restoring a remembered total, so
        // other changes made during the await survive. With 50 owned and a cost of 20, the amount
        // drops to 30 and returns to 50.
        if (!cost.itemId.empty())
            server.UpdateInventoryItem(
                cost.itemId,
                UserSaveUtilities::GetItemAmount(GameData::Save(), cost.itemId) + cost.number);
        co_await server.ShowErrorBox(answer);
    }
    // The scene may have been destroyed during the awaits, and redrawing would then touch its
    // widgets.
    if (!IsDestroyed()) RefreshEquipment();
}

Engine::Task<> EquipmentInfoScene::OnChangeClick() {
    auto keep = Self<EquipmentInfoScene>();
    auto open = std::make_shared<SceneChangeEquipment::EquipmentData>();
    open->currentCharacterCard = data->currentCharacterCard;
    open->equipType = data->tyslot;
    open->equipmentCard = data->inventoryEquipmentCard;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(SceneChangeEquipment::kScene), open);
    auto chosen = std::dynamic_pointer_cast<SceneChangeEquipment::EquipmentReturnData>(answer);
    // Nothing is sent when the popup closes without a choice, returns another type of answer, or
    // no hero is attached.
    if (!chosen || !chosen->dataChoosing || !data->currentCharacterCard) co_return;
    co_await ChangeEquipment(chosen->dataChoosing, data->currentCharacterCard->genId, data->tyslot,
                             false);
}

Engine::Task<> EquipmentInfoScene::OnRemoveItemClick() {
    if (!data->currentCharacterCard) co_return;
    co_await ChangeEquipment(data->inventoryEquipmentCard, data->currentCharacterCard->genId,
                             data->tyslot, true);
}

// The arguments are taken by value because they must stay valid in the coroutine while it is
// suspended; references into the caller's data could dangle.
Engine::Task<> EquipmentInfoScene::ChangeEquipment(Engine::Ref<InventoryEquipmentCard> card,
                                                   std::string heroId, EquipType type,
                                                   bool isRemove) {
    auto keep = Self<EquipmentInfoScene>();
    ChangeEquipmentRequest request;
    request.equipmentId = card ? card->genId : std::string();
    request.characterId = heroId;
    request.type = Engine::EnumName(type);
    LogInfo(Engine::LogChannel::General, "change equipment {} on {} ({})", request.equipmentId,
            request.characterId, request.type);
    auto& heroes = GameData::Save().inventory->characterCards;
    // The hero's slot is updated locally before the request goes out; this is skipped if the hero
    // is not in the save or no card was given.
    if (auto* hero = heroes.Find(heroId); hero && *hero && card)
        InventoryCharacterCardUtilitites::SetEquiptMentSlot(**hero, *card, isRemove);
    // A removal is sent as an empty equipment id. It is cleared only here so that the log line
    // above still names the piece.
    if (isRemove) request.equipmentId.clear();
    CanvasEventsOff inputOff(this);
    ServerManager& server = ServerManager::Instance();
    const ChangeEquipmentResponse answer = co_await EquipmentRequests::ChangeWeapon(request);
    inputOff.Release();
    // A refusal shows the error box, which reloads the worn lists from the server.
    if (answer.Failed()) co_await server.ShowErrorBox(answer);
    // The popup closes after success and refusal alike, unless it is already destroyed.
    if (!IsDestroyed()) OnKeyBack();
}

void EquipmentInfoScene::OnBuyItem() {
    if (!data || !data->canbuyItem || data->price.itemId.empty()) return;
    const double now = NowMs();
    // Clicks closer than the gap are dropped: after one accepted at 5000 ms, 5600 is ignored and
    // 6000 passes. The time is stored before the amount check, so repeated toasts are limited too.
    if (now - lastTimeClick < kBuyGapMs) return;
    lastTimeClick = now;
    if (UserSaveUtilities::GetItemAmount(GameData::Save(), data->price.itemId) >=
        data->price.number) {
        // Nothing is paid here; the popup only answers CHANGE and closes, leaving the purchase to
        // whoever awaits the result.
        returnedData->Result = ReturnedData::CHANGE;
        OnKeyBack();
        return;
    }
    ToastMessageController::Show(ScreenTexts::Tr("STRING_INSUFFICIENT_RESOURCE"));
}

void EquipmentInfoScene::OnTapBtnExpandSlot() {
    auto open = std::make_shared<PopupExpandSlot::ExpandSlotData>();
    open->InventoryType = InventoryType::Equipment;
    (void)SceneManager::Instance().PopupAndClose(std::string(PopupExpandSlot::kScene), open);
}

void EquipmentInfoScene::OnTapToLook() {
    // The space key leads here as well as the button, so a popup that has not shown a card yet
    // must be tolerated.
    if (!currentCardInventory) return;
    auto open = std::make_shared<EquipmentToHeroScene::EquipmentToHeroData>(
        currentCardInventory->equipmentId);
    (void)SceneManager::Instance().PopupAndClose(std::string(EquipmentToHeroScene::kScene), open);
}

}  // namespace Velkar
