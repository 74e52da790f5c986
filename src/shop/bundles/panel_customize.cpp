#include "shop/bundles/panel_customize.h"
#include "net/endpoints/shop/shop_requests.h"

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/equipment/item_config.h"
#include "records/shop/bundle_config.h"
#include "records/shop/purchase_records.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

const SelectableItemConfig* SelectableRow(const std::string& id) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->SelectableItemConfigRef.Find(id) : nullptr;
    return row && *row ? row->TryGet() : nullptr;
}

}  // namespace

std::string CustomizeRules::SlotKey(const Item& item) {
    return Engine::FormatText("{0}-{1}", item.itemId, static_cast<int>(item.number));
}

bool CustomizeRules::IsDifferent(const Engine::OrderedMap<std::string, int>& local,
                                 const Engine::OrderedMap<std::string, int>& server) {
    for (const auto& [key, index] : local) {
        const int* held = server.Find(key);
        if (!held) {
            Engine::LogInfo(Engine::LogChannel::General, "slot {} is not chosen on the server",
                            key);
            return true;
        }
        if (*held != index) return true;
    }
    return false;
}

// ---- An item ----

void CustomizeItem::OnAwake() {
    itemButton->onClick = [this] {
        if (clickCallback) clickCallback();
    };
}

void CustomizeItem::Init(const Item* item, std::function<void()> callback) {
    clickCallback = std::move(callback);
    switchIcon->SetActive(static_cast<bool>(clickCallback));
    plusGO->SetActive(item == nullptr);
    allItemView->GetNode()->SetActive(item != nullptr);
    if (item) allItemView->Init(item->itemId, item->number);
}

// ---- A bundle ----

void CustomizeBundleView::OnAwake() {
    customizeItemPf->GetNode()->SetTemplate(true);
    buyButton->onClick = [this] { (void)OnBuyButtonClicked(); };
}

void CustomizeBundleView::Init(Engine::Ref<MerchantOfferResponse> offer) {
    offerData = std::move(offer);
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config && offerData ? config->IAPConfigRef.Find(offerData->id) : nullptr;
    if (!row || !*row) {
        Engine::LogInfo(Engine::LogChannel::General, "no bundle for the customizable offer {}",
                        offerData ? offerData->id : std::string());
        GetNode()->SetActive(false);
        return;
    }
    iapConfig = *row;
    const int left = iapConfig->timesPurchase - offerData->timePurchase;
    limitText->SetText(Engine::FormatText(Tr("STRING_LIMIT"), left));
    soldOutGO->SetActive(left < 1);
    Refresh();
}

void CustomizeBundleView::Refresh() {
    if (!iapConfig || !offerData) return;
    SetupData();
    SetBundlePrice();
    ShowItems();
}

void CustomizeBundleView::SetupData() {
    bundleItems = Utilities::ParseStringToListItem(iapConfig->item);
    dicSelectedItems.Clear();
    int chosenSlots = 0;
    for (const Item& item : bundleItems) {
        if (!SelectableRow(item.itemId)) continue;
        const std::string key = CustomizeRules::SlotKey(item);
        const int* chosen = offerData->selectedItems.Find(key);
        dicSelectedItems.Set(key, chosen ? *chosen : -1);
        // The server holds an offer's untouched slots as -1: those are not chosen yet.
        if (chosen && *chosen != -1) ++chosenSlots;
    }
    needCustomize = chosenSlots < static_cast<int>(dicSelectedItems.Size());
}

void CustomizeBundleView::SetBundlePrice() {
    std::string price = iapConfig->price;
    if (auto* iap = IAPManager::TryInstance()) {
        if (const auto* product = iap->GetProductMetaDataByBundleId(iapConfig->id))
            price = product->localizedPrice;
    }
    priceText->SetText(price);
    nameText->SetText(price + " " + Tr("STRING_CUSTOMIZABLE_BUNDLE"));
    if (needCustomize) priceText->SetText(Tr("STRING_TRIGGER_OFFER_CUSTOMIZE"));
}

std::vector<Item> CustomizeBundleView::Options(const Item& slot) const {
    const SelectableItemConfig* row = SelectableRow(slot.itemId);
    return row ? Utilities::ParseStringToListItem(row->selectableItem) : std::vector<Item>{};
}

void CustomizeBundleView::ShowItem(CustomizeItem& view, const Item& item) {
    std::weak_ptr<CustomizeBundleView> weak = Self<CustomizeBundleView>();
    auto select = [weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            (void)self->OnSelectCustomizeItem();
    };
    if (!SelectableRow(item.itemId)) {
        view.Init(&item, nullptr);
        showingItems.push_back(item);
        return;
    }
    const int* index = offerData->selectedItems.Find(CustomizeRules::SlotKey(item));
    const std::vector<Item> options = Options(item);
    if (index && *index >= 0 && *index < static_cast<int>(options.size())) {
        const Item chosen = options[static_cast<std::size_t>(*index)];
        view.Init(&chosen, select);
        showingItems.push_back(chosen);
        return;
    }
    view.Init(nullptr, select);
}

void CustomizeBundleView::ShowItems() {
    showingItems.clear();
    if (bundleItems.empty()) return;
    ShowItem(*firstCustomizeItem, bundleItems.front());
    const std::vector<Item> rest(bundleItems.begin() + 1, bundleItems.end());
    std::weak_ptr<CustomizeBundleView> weak = Self<CustomizeBundleView>();
    ContainerUtilities::UpdateContainer<CustomizeItem, Item>(
        customizeItemPool, customizeItemPf.Ptr(), *customizeItemPf->GetNode()->Parent(), rest,
        [weak](CustomizeItem& view, const Item& item) {
            if (auto self = weak.lock()) self->ShowItem(view, item);
        });
}

Engine::Task<> CustomizeBundleView::OnSelectCustomizeItem() {
    auto keep = Self<CustomizeBundleView>();
    auto data = std::make_shared<SelectItemScene::SelectItemData>();
    std::vector<std::string> keys;
    for (const Item& item : bundleItems) {
        if (!SelectableRow(item.itemId)) continue;
        std::vector<Engine::Ref<Item>> options;
        for (const Item& option : Options(item)) options.push_back(Engine::MakeRef<Item>(option));
        data->dicItems[static_cast<int>(keys.size())] = std::move(options);
        keys.push_back(CustomizeRules::SlotKey(item));
    }
    if (keys.empty()) co_return;
    data->showText = true;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(SelectItemScene::kScene), data);
    const auto chosen = std::dynamic_pointer_cast<SelectSlotsReturnData>(answer);
    if (!chosen || chosen->listIndexSelected.size() < keys.size()) co_return;
    for (const int index : chosen->listIndexSelected)
        if (index == -1) co_return;
    for (std::size_t g = 0; g < keys.size(); ++g)
        dicSelectedItems.Set(keys[g], chosen->listIndexSelected[g]);
    if (CustomizeRules::IsDifferent(dicSelectedItems, offerData->selectedItems))
        co_await UpdateSelectableToServer();
}

Engine::Task<> CustomizeBundleView::UpdateSelectableToServer() {
    auto keep = Self<CustomizeBundleView>();
    OverlayMessageBox& overlay = OverlayMessageBox::Instance();
    const std::string key = overlay.ShowLoadingReturnSession();
    UpdateSelectableTriggerOfferRequest request;
    request.selectedItem = dicSelectedItems;
    request.id = offerData->id;
    UpdateSelectableTriggerOfferResponse answer;
    try {
        answer = co_await ShopRequests::UpdateSelectableTriggerOffer(request);
    } catch (...) {
        overlay.HideLoadingPopup(key);
        throw;
    }
    overlay.HideLoadingPopup(key);
    if (answer.Failed()) co_return;
    for (const auto& offer : answer.listTriggerOffer) {
        if (offer && offer->id == offerData->id) {
            offerData->selectedItems = offer->selectedItems;
            Refresh();
            co_return;
        }
    }
}

Engine::Task<> CustomizeBundleView::OnBuyButtonClicked() {
    auto keep = Self<CustomizeBundleView>();
    if (needCustomize) {
        co_await OnSelectCustomizeItem();
        co_return;
    }
    SoundManager::PlayUi(UiClipId::UI_shop_packageDetail, this);
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = offerData->id;
    data->OnIAPPurchaseSuccess = [] {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    };
    data->customItem = showingItems;
    (void)co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupBundleInfo::kScene), data);
}

// ---- The tab ----

void PanelCustomize::OnAwake() {
    BasePanelShop::OnAwake();
    bundleViewPf->GetNode()->SetTemplate(true);
}

void PanelCustomize::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(tab);
    using Offer = Engine::Ref<MerchantOfferResponse>;
    ContainerUtilities::UpdateContainer<CustomizeBundleView, Offer>(
        bundleViewPool, bundleViewPf.Ptr(), *bundleViewPf->GetNode()->Parent(), tab->offers,
        [](CustomizeBundleView& view, const Offer& offer) { view.Init(offer); });
    std::weak_ptr<PanelCustomize> weak = Self<PanelCustomize>();
    if (tab->endTime > 0) {
        StartRoutine(EventHelper::CountdownTimer(
            tab->endTime, eventEndInText.Ptr(),
            [weak] {
                if (auto self = weak.lock(); self && !self->IsDestroyed()) self->OnEndEvent();
            },
            "#00FAFF", "STRING_END_COUNT"));
    }
    eventEndInText->GetNode()->SetActive(tab->endTime > 0);
}

void PanelCustomize::OnEndEvent() {
    ToastMessageController::Show(Tr("S_END_EVENT"));
    if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh(nullptr);
}

}  // namespace Velkar
