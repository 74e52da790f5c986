/*
 * Fills the popup for one store slot and settles the tap on its buy button. OnActive copies the
 * purchase record in, and the cost colour, the item-change events and the tap all work on that
 * copy. Its IsEnoughResource flag picks the path: events keep it current, and a tap either buys or
 * goes to the not-enough flow. The opener awaits OnDataReturned, whose result stays NO until a
 * purchase has gone through.
 */
#include "shop/stores/purchasing_item_scene.h"

#include <algorithm>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/letter_case.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/layout_group.h"
#include "equipment/screens/equipment_stats.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/purchase/shop_notices.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_colours.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

double SecondsNow() {
    return Engine::Loop::Current().Time().GameTimeMs() / 1000.0;
}

}  // namespace

PurchasingItemScene::~PurchasingItemScene() = default;

void PurchasingItemScene::OnAwake() {
    btnBuy->onClick = Call(&PurchasingItemScene::OnPurchaseButtonClicked);
    itemChanges = EventSubscription::To<EventItemChange>(this);
}

void PurchasingItemScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // One result object serves the whole life of the scene, so a YES from an earlier purchase has
    // to be cleared before the popup is shown again. This comes ahead of the data check, which may
    // return early.
    returnedData->Result = ReturnedData::NO;
    IsAsyncComplete = true;
    PlayUiSound(UiClipId::UI_claim_rewardPop);
    const auto open = std::dynamic_pointer_cast<PurchaseItemPopupData>(data);
    if (!open) return;
    purchase = open->purchase;
    currentReward = Item(purchase.ItemId, static_cast<float>(purchase.ItemCount));
    const ConfigAll* config = GameData::TryConfig();
    // Find gives a pointer to a reference that may itself be empty, so both are tested before the
    // item counts as gear.
    const auto* piece = config ? config->EquipmentConfigP3Ref.Find(purchase.ItemId) : nullptr;
    const bool gear = piece && *piece;
    equipmentStats->SetActive(gear);
    descriptionText->GetNode()->SetActive(!gear);
    FittedHeight::SetLayoutHeight(*mainRect, gear ? kEquipmentSize : kNormalSize);
    if (gear) {
        nameText->SetText(Tr("STRING_EQUIPMENT_NAME_" + Engine::ToUpperAscii((*piece)->itemIcon)));
        equipmentStats->Get<EquipmentStats>()->Init(purchase.ItemId, 1);
    } else {
        nameText->SetText(Tr("TOOLTIP_NAME_" + purchase.ItemId));
        descriptionText->SetText(Tr("TOOLTIP_DESC_" + purchase.ItemId));
    }
    rewardItem->Get<AllItemView>()->Init(purchase.ItemId, static_cast<float>(purchase.ItemCount));
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* icon = icons->GetItemIcon(purchase.ItemCostId))
            costItemImage->SetSprite(*icon);
    }
    // A hold on the cost says what the currency is.
    auto tip = costItemImage->GetNode()->Get<ToolTip>();
    // Adds a tooltip only where the node has none, so opening the popup again does not stack a
    // second one.
    if (!tip) tip = costItemImage->GetNode()->Add<ToolTip>();
    tip->SetKeyForItem(purchase.ItemCostId);
    costItemText->SetText(IOverlayMenu::FormatDisplayNumber(purchase.ItemCostCount));
    ShowCostColour();
}

const EquipmentStats& PurchasingItemScene::Stats() const {
    return *equipmentStats->Get<EquipmentStats>();
}

float PurchasingItemScene::MainHeight() const {
    // Without a layout item there is no set height, and -1 says so.
    const auto item = mainRect->Get<Engine::LayoutItem>();
    return item ? item->preferredSize.y : -1;
}

void PurchasingItemScene::ShowCostColour() {
    costItemText->SetTextColour(PriceColourOnGold(purchase.IsEnoughResource));
}

void PurchasingItemScene::OnEvent(const EventBase& event) {
    if (event.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(event);
    if (change.IdItems != purchase.ItemCostId) return;
    // The event carries the new total, so the save need not be read. Holding exactly the cost is
    // enough: 50 held pays a cost of 50.
    purchase.IsEnoughResource = change.TotalValue >= static_cast<float>(purchase.ItemCostCount);
    ShowCostColour();
}

Engine::Task<> PurchasingItemScene::OnPurchaseButtonClicked() {
    const double now = SecondsNow();
    // After a tap accepted at 10.0 s, one at 10.6 s is dropped without moving the mark, and one at
    // 11.0 s passes. The mark starts far in the past so that the first tap is accepted.
    if (now - lastTimeClick < kTapGateSeconds) co_return;
    lastTimeClick = now;
    if (purchase.IsEnoughResource) {
        co_await Purchase();
        co_return;
    }
    // The popup may be gone by the time the callback runs, so it holds a weak pointer and closes
    // the scene only while the popup still exists.
    std::weak_ptr<PurchasingItemScene> weak = Self<PurchasingItemScene>();
    co_await StoreSlotPurchase::NotEnough(purchase.ItemCostId, [weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            SceneManager::Instance().Close(kScene);
    });
}

Engine::Task<> PurchasingItemScene::Purchase() {
    // A copy, because an item event can change the member while the request is awaited; the
    // completion and the rewards then describe what was sent.
    const Velkar::PurchaseItemPopupData bought = purchase;
    if (!co_await StoreSlotPurchase::SyncData(bought)) co_return;
    DicItem rewards;
    rewards.Set(bought.ItemId, static_cast<float>(bought.ItemCount));
    StoreSlotPurchase::Complete(bought,
                                Item(bought.ItemCostId, static_cast<float>(bought.ItemCostCount)),
                                rewards, nameText->Text());
    // Set before Close, since closing is what lets OnDataReturned finish and hand this result to
    // the opener. A failed sync returns above and leaves both the popup and its NO in place.
    returnedData->Result = ReturnedData::YES;
    IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
    SceneManager::Instance().Close(kScene);
    co_await ShopNotices::ShowRewards(rewards, "");
}

Engine::Task<std::shared_ptr<ReturnedData>> PurchasingItemScene::OnDataReturned() {
    std::weak_ptr<PurchasingItemScene> weak = Self<PurchasingItemScene>();
    co_await Engine::WaitUntil([weak] {
        auto self = weak.lock();
        return !self || !self->GetNode()->ActiveInHierarchy();
    });
    co_return returnedData;
}

}  // namespace Velkar
