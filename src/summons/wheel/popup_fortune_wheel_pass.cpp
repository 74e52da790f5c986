/*
 * Fills a popup that sells one store bundle and reports the outcome through its returned data.
 * Activation resets the result to WAITING, looks up the bundle for the requested shop type, starts
 * the countdown and then draws both reward lists and the price. Buying awaits the store, then the
 * event reload, and only then sets YES and closes. The back button, the background and the end of
 * the countdown share one exit through OnKeyBack.
 */
#include "summons/wheel/popup_fortune_wheel_pass.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "records/core/config_all.h"
#include "screens/manager/scene_manager.h"
#include "services/events/event_helper.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kEndColour = "#00FAFF";

// Gives the node that cells must be parented to: the scroll view's content when there is one,
// otherwise the node itself.
Engine::Node& Holder(Engine::Node& node) {
    if (const auto scroll = node.Get<Engine::ScrollView>())
        if (Engine::Node* content = scroll->ContentNode()) return *content;
    return node;
}

// Up to three entries in the fixed row, more in the scroll view.
void FillList(const std::vector<Item>& items, const std::shared_ptr<AllItemView>& prefab,
              Engine::Node& fixed, Engine::Node& scroll,
              std::vector<std::shared_ptr<AllItemView>>& fixedPool,
              std::vector<std::shared_ptr<AllItemView>>& scrollPool) {
    const bool inScroll = items.size() > PopupFortuneWheelMilestonePass::kFixedEntries;
    fixed.SetActive(!inScroll);
    scroll.SetActive(inScroll);
    // Pool and parent are picked by the same flag, so cells pooled for the fixed row are not
    // handed to the scroll content when a list changes size.
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        inScroll ? scrollPool : fixedPool, prefab, inScroll ? Holder(scroll) : fixed, items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

}  // namespace

void PopupFortuneWheelMilestonePass::OnAwake() {
    ReturnController::OnAwake();
    // Both are the templates FillList builds cells from, hidden so that they do not show as
    // entries themselves.
    freeRewardItemPf->GetNode()->SetActive(false);
    premiumRewardItemPf->GetNode()->SetActive(false);
    buyButton->onClick = Call(&PopupFortuneWheelMilestonePass::OnBuyButtonClicked);
    bgButton->onClick = Call(&PopupFortuneWheelMilestonePass::OnKeyBack);
    closeButton->onClick = Call(&PopupFortuneWheelMilestonePass::OnKeyBack);
}

void PopupFortuneWheelMilestonePass::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    // The result object lives as long as the popup, so a YES from an earlier showing has to be
    // overwritten here.
    _returnedData->Result = ReturnedData::WAITING;
    _data = std::dynamic_pointer_cast<PopupMilestoneData>(data);
    // Data of another type, or none, becomes an empty offer with default values, so later code can
    // use _data without null checks.
    if (!_data) _data = std::make_shared<PopupMilestoneData>();
    // Cleared first, so a missing config or shop type leaves no bundle from an earlier activation;
    // otherwise the first match wins.
    _iapConfig = {};
    if (const ConfigAll* config = GameData::TryConfig()) {
        for (const auto& bundle : config->IAPConfig) {
            if (bundle && bundle->shop == _data->shopType) {
                _iapConfig = bundle;
                break;
            }
        }
    }
    // The countdown holds only a weak reference, so it does not keep the popup alive, and its end
    // is ignored once the popup is destroyed.
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    StartRoutine(EventHelper::CountdownTimer(
        _data->endTime, endInText.Ptr(),
        [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed())
                static_cast<PopupFortuneWheelMilestonePass*>(self.get())->OnEndTimer();
        },
        std::string(kEndColour), "STRING_END_COUNT"));
    UpdateUI();
}

void PopupFortuneWheelMilestonePass::UpdateUI() {
    // Without a bundle of its shop type there is nothing to sell: the button says so and stays
    // off.
    buyButton->SetInteractable(static_cast<bool>(_iapConfig));
    if (_iapConfig) {
        FlashSaleHelper::SetPriceText(*buyText, _iapConfig->id);
    } else {
        buyText->SetTextKey("STRING_FORTUNE_PASS_UNAVAILABLE");
    }
    ShowItemRewards();
}

// The "free" widgets show what the purchase itself gives; the premium ones show the milestone
// rewards it unlocks.
void PopupFortuneWheelMilestonePass::ShowItemRewards() {
    FillList(_data->purchaseRewards, freeRewardItemPf.Ptr(), *freeRewardFixedView,
             *freeRewardScrollView, freeRewardPool, freeRewardScrollPool);
    FillList(_data->unlockPremiumRewards, premiumRewardItemPf.Ptr(), *premiumRewardFixedView,
             *premiumRewardScrollView, premiumRewardPool, premiumRewardScrollPool);
    txtNothingUnlocked->GetNode()->SetActive(_data->unlockPremiumRewards.empty());
}

Engine::Task<> PopupFortuneWheelMilestonePass::OnBuyButtonClicked() {
    // Keeps the object in memory across the awaits, including those in OnCompleteBuy, which takes
    // no reference of its own. It may still be destroyed as a scene object meanwhile, hence the
    // IsDestroyed checks.
    auto keep = Self<PopupFortuneWheelMilestonePass>();
    auto* store = IAPManager::TryInstance();
    if (!_iapConfig || store == nullptr) co_return;
    const bool bought = co_await store->BuyProductID(_iapConfig->id, {});
    // A purchase that did not go through leaves the popup open with its result still WAITING.
    if (!bought || IsDestroyed()) co_return;
    co_await OnCompleteBuy();
}

Engine::Task<> PopupFortuneWheelMilestonePass::OnCompleteBuy() {
    // The reload comes before YES and the close, so whoever acts on the answer does so after the
    // event data was refreshed.
    co_await FortuneWheelManager::Instance().RefreshEventData();
    if (IsDestroyed()) co_return;
    _returnedData->Result = ReturnedData::YES;
    SceneManager::Instance().Close();
}

void PopupFortuneWheelMilestonePass::OnEndTimer() {
    OnKeyBack();
}

std::size_t PopupFortuneWheelMilestonePass::PurchaseShown() const {
    const Engine::Node& holder =
        PurchaseInScroll() ? Holder(*freeRewardScrollView) : *freeRewardFixedView;
    std::size_t shown = 0;
    // Inactive children and children without an item view are not counted.
    for (const auto& child : holder.Children())
        shown += child->ActiveSelf() && child->Get<AllItemView>() ? 1 : 0;
    return shown;
}

}  // namespace Velkar
