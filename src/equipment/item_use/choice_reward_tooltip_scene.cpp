/*
 * Shows what a chest can give, either as a plain preview or as a shop offer with a price and a
 * purchase button. Show and ShowPurchase fill the popup data, and the presence of a purchase in it
 * decides which form OnActive builds. In the shop form, item change events keep the affordable
 * flag and price colour current, and the purchase button reads that same flag. A purchase is
 * synced first, then completed, after which the popup closes and the reward popup opens.
 */
#include "equipment/item_use/choice_reward_tooltip_scene.h"

#include <cmath>
#include <stdexcept>

#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/scroll_view.h"
#include "equipment/item_use/item_use.h"
#include "equipment/item_use/using_choice_reward_scene.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/item_config.h"
#include "records/shop/store_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/common/view_helpers.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/prices/price_colours.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// The tallest the list of possible rewards grows before it scrolls: three whole rows of the
// layout's 150-unit cells, 14 apart, so that no row is cut at the list's foot.
constexpr int kMostRewardRows = 3;
constexpr float kRewardCell = 150;
constexpr float kRewardGap = 14;
// Three rows and the two gaps between them: 3 * 150 + 2 * 14 = 478 units.
constexpr float kMostRewardListHeight =
    kMostRewardRows * kRewardCell + (kMostRewardRows - 1) * kRewardGap;

// A value missing from the order gives -1, so it sorts ahead of the listed ones.
int Position(const std::vector<int>& order, int value) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace

// A tooltip opened while this scene is the current view goes to the second scene name, so it does
// not ask for the scene already showing.
void ChoiceRewardTooltipScene::Show(const std::string& itemId) {
    auto open = std::make_shared<PopupChoiceRewardTooltipData>();
    open->itemId = itemId;
    SceneManager& manager = SceneManager::Instance();
    const std::string scene = manager.CurrentSceneView() == kScene
                                  ? std::string(ChoiceRewardTooltipScene2::kScene)
                                  : std::string(kScene);
    (void)manager.Popup(scene, open);
}

Engine::Task<> ChoiceRewardTooltipScene::ShowPurchase(
    std::shared_ptr<PurchaseItemPopupData> purchaseData, std::function<void()> onPurchaseCallback) {
    if (!purchaseData) throw std::invalid_argument("a purchase needs its store slot");
    auto open = std::make_shared<PopupChoiceRewardTooltipData>();
    // The item id is read before purchaseData is moved into the popup data below; after the move
    // the pointer is empty.
    open->itemId = purchaseData->ItemId;
    open->onPurchaseCallback = std::move(onPurchaseCallback);
    open->purchaseData = std::move(purchaseData);
    co_await SceneManager::Instance().Popup(std::string(kScene), open);
}

// Pairs every Relic row with each of the five factions, so 8 Relic rows would give 40 rewards. A
// row's five versions stay together, in the order of the faction list.
std::vector<Item> ChoiceRewardTooltipScene::GetChooseHeroEquipmentChestListReward() {
    static const std::vector<int> slotOrder = {
        static_cast<int>(EquipType::Weapon), static_cast<int>(EquipType::Headgear),
        static_cast<int>(EquipType::Armor), static_cast<int>(EquipType::Jewelry)};
    static const std::vector<int> rangeOrder = {static_cast<int>(RangeType::Close),
                                                static_cast<int>(RangeType::Far)};
    std::vector<const EquipmentConfigP3*> relics;
    for (const auto& row : GameData::Config().EquipmentConfigP3)
        if (row && row->rarity == RarityEquipmentV2::Relic) relics.push_back(row.TryGet());
    // Sorts by equipment type, then Close before Far. Rows equal in both keep their config order,
    // because the sort is stable.
    Utilities::StableSort(relics, [](const EquipmentConfigP3* a, const EquipmentConfigP3* b) {
        const int slotA = Position(slotOrder, static_cast<int>(a->typeEquip));
        const int slotB = Position(slotOrder, static_cast<int>(b->typeEquip));
        if (slotA != slotB) return slotA < slotB;
        return Position(rangeOrder, static_cast<int>(a->range)) <
               Position(rangeOrder, static_cast<int>(b->range));
    });
    constexpr RaceCharacterType factions[] = {
        RaceCharacterType::Human, RaceCharacterType::Beast, RaceCharacterType::Machine,
        RaceCharacterType::Immortal, RaceCharacterType::Transcended};
    std::vector<Item> rewards;
    for (const EquipmentConfigP3* row : relics)
        for (RaceCharacterType faction : factions)
            rewards.emplace_back(
                EquipmentUtils::GetEquipmentIdCombinedWithFaction(row->equipmentId, faction), 1);
    return rewards;
}

// An item without a consumable row also takes the general path below.
std::vector<Item> ChoiceRewardTooltipScene::RewardsOf(const std::string& itemId) {
    const ConsumableItemConfig* row = ItemUse::FindConsumable(itemId);
    if (row && row->typeConsumableItem == ConsumableItemType::ChooseHeroEquipmentChest)
        return GetChooseHeroEquipmentChestListReward();
    // A faction chest offers its factions, every other chest its reward list.
    return UsingChoiceRewardScene::OfferedRewards(itemId);
}

void ChoiceRewardTooltipScene::OnAwake() {
    closeBtn->onClick = [this] { OnKeyBack(); };
    purchaseButton->onClick = [this] { (void)OnPurchaseButtonClicked(); };
    // This cell is only the template that the pool copies, so it stays hidden itself.
    rewardItem->GetNode()->SetActive(false);
}

// The shared parts are filled first. The preview then returns early, because everything after that
// point reads purchaseData, which a preview does not have.
void ChoiceRewardTooltipScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    popupData = std::dynamic_pointer_cast<PopupChoiceRewardTooltipData>(data);
    if (!popupData) throw std::invalid_argument("the chest tooltip needs a chest");
    itemName->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + popupData->itemId));
    UpdateItemDesText();
    ShowChoiceReward();
    WidgetViews::Show(purchaseGroup, IsShowFromShop());
    if (!IsShowFromShop()) {
        itemDetail->Init(popupData->itemId, 0);
        return;
    }
    // Subscribed in the shop form alone, since a preview has no price to update.
    itemChanges = EventSubscription::To<EventItemChange>(this);
    UpdatePurchaseCostText();
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(
        *currencyIcon, icons ? icons->GetItemIcon(popupData->purchaseData->ItemCostId) : nullptr);
    itemDetail->Init(popupData->itemId, static_cast<float>(popupData->purchaseData->ItemCount));
}

// Ends the subscription, so a hidden popup no longer reacts to item changes.
void ChoiceRewardTooltipScene::OnHidden() {
    itemChanges.Reset();
    Controller::OnHidden();
}

void ChoiceRewardTooltipScene::OnKeyBack() {
    SceneManager::Instance().Close(SceneName());
    PlayUiSound(UiClipId::UI_back_cancel_btn);
}

void ChoiceRewardTooltipScene::UpdateItemDesText() {
    itemDesText->SetText(
        ScreenTexts::Tr(UsingChoiceRewardScene::DescriptionKey(popupData->itemId)));
}

// The cells come from a pool that is kept between showings. The height is fitted after the cells
// are filled, because it depends on the content, and is capped at kMostRewardListHeight.
void ChoiceRewardTooltipScene::ShowChoiceReward() {
    entries = RewardsOf(popupData->itemId);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(rewardItemPool, rewardItem.Ptr(),
                                                           *rewardList, entries,
                                                           [](AllItemView& cell, const Item& item) {
                                                               cell.Init(item.itemId, item.number);
                                                               cell.SetShowHeroCinematic(true);
                                                           });
    if (auto scroll = scrollRect->Get<Engine::ScrollView>()) {
        ScrollRectUtil::FitHeightToContent(*scroll, kMostRewardListHeight);
        // A list of up to kStillEntries entries stays still; one more entry turns scrolling on.
        scroll->vertical = entries.size() > kStillEntries;
        scroll->SetVerticalNormalizedPosition(1);
    }
}

// Empty in a preview, so the purchase data is read only when there is some.
std::string ChoiceRewardTooltipScene::PriceText() const {
    if (!IsShowFromShop()) return {};
    return IOverlayMenu::FormatDisplayNumber(popupData->purchaseData->ItemCostCount);
}

bool ChoiceRewardTooltipScene::PriceAffordable() const {
    return IsShowFromShop() && popupData->purchaseData->IsEnoughResource;
}

// The colour follows the stored flag, not a fresh look at the player's balance, so the flag must
// be updated before this is called.
void ChoiceRewardTooltipScene::UpdatePurchaseCostText() {
    purchaseCostText->SetText(PriceText());
    purchaseCostText->SetTextColour(PriceColourOnGold(PriceAffordable()));
}

// The id is tested before the cast, as only an ItemsChange event is read as an EventItemChange.
// Changes to items other than the price's currency are ignored.
void ChoiceRewardTooltipScene::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange || !IsShowFromShop()) return;
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    PurchaseItemPopupData& purchase = *popupData->purchaseData;
    if (change.IdItems != purchase.ItemCostId) return;
    // Having exactly the price is enough: at a cost of 300, a total of 300 can buy and 299 cannot.
    // The flag is written to the purchase data shared with the caller of ShowPurchase.
    purchase.IsEnoughResource = change.TotalValue >= static_cast<float>(purchase.ItemCostCount);
    UpdatePurchaseCostText();
}

Engine::Task<> ChoiceRewardTooltipScene::OnPurchaseButtonClicked() {
    if (!IsShowFromShop()) co_return;
    // Holds the scene alive while the coroutine waits, since the popup may be closed before it
    // resumes. The callback below also uses this scene.
    auto keep = Self<ChoiceRewardTooltipScene>();
    // A copy of the shared pointer keeps the purchase valid even if popupData is replaced during
    // the wait.
    const auto purchase = popupData->purchaseData;
    if (purchase->IsEnoughResource) {
        co_await PurchaseItem();
        co_return;
    }
    co_await StoreSlotPurchase::NotEnough(purchase->ItemCostId,
                                          [this] { SceneManager::Instance().Close(SceneName()); });
}

// A false answer stops PurchaseItem before anything is completed or closed.
Engine::Task<bool> ChoiceRewardTooltipScene::SyncData() {
    auto keep = Self<ChoiceRewardTooltipScene>();
    co_return co_await StoreSlotPurchase::SyncData(*popupData->purchaseData);
}

// The purchase and the callback are copied up front, so the steps after the wait do not depend on
// popupData.
Engine::Task<> ChoiceRewardTooltipScene::PurchaseItem() {
    auto keep = Self<ChoiceRewardTooltipScene>();
    const auto purchase = popupData->purchaseData;
    const auto onPurchase = popupData->onPurchaseCallback;
    if (!co_await SyncData()) co_return;
    DicItem bought;
    bought.Set(purchase->ItemId, static_cast<float>(purchase->ItemCount));
    // Takes the price paid and the goods gained as separate arguments. The item name is read from
    // the label here, while the popup is still open.
    StoreSlotPurchase::Complete(
        *purchase, Item{purchase->ItemCostId, static_cast<float>(purchase->ItemCostCount)}, bought,
        itemName->Text());
    IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
    OnKeyBack();
    // Runs after this popup is asked to close and before the reward popup opens, and only for a
    // completed purchase. The callback is optional.
    if (onPurchase) onPurchase();
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems = bought;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), reward);
}

}  // namespace Velkar
