/*
 * Fills one popup with a bundle's rewards, description and buy button, buys that bundle, and
 * answers the opener that waits on it. OnActive copies the bundle into iapConfig, and refreshing,
 * buying and closing then work from that copy. A bundle with a bundleId is bought through
 * IAPManager; others go through the confirm request in Grant, which applies the response and shows
 * the rewards. returnedData carries the answer: WAITING from OnActive until OnKeyBack sets YES or
 * NO, with OnDataReturned watching it.
 */
#include "shop/bundles/popup_bundle_info.h"
#include "net/endpoints/shop/shop_requests.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/purchase_records.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/saved_purchases.h"
#include "shop/purchase/shop_notices.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

using ScreenTexts::Tr;
namespace {

// Marks a bundle bought in the local record while its store purchase waits for the server.
void MarkPendingBought(IAPData& iap, const IAPConfig& bundle) {
    // The list holds one entry per purchase, so the number of equal ids is the times bought. With
    // timesPurchase 2 and the id stored once, a second entry goes in; a further call finds 2 and
    // adds nothing.
    auto addUpTo = [&](std::vector<std::string>& list) {
        const auto count = std::count(list.begin(), list.end(), bundle.id);
        if (count < bundle.timesPurchase) list.push_back(bundle.id);
    };
    switch (bundle.shop) {
        case ShopType::DailyDeal:
            addUpTo(iap.listBundleDailyDeal);
            break;
        case ShopType::WeeklyDeal:
            addUpTo(iap.listBundleWeeklyDeal);
            break;
        case ShopType::MonthlyDeal:
            addUpTo(iap.listBundleMonthlyDeal);
            break;
        case ShopType::ShinyOre:
            // This list takes an id once at most, whatever timesPurchase says, so it is searched
            // and not counted.
            if (std::find(iap.listBundleShinyOre.begin(), iap.listBundleShinyOre.end(),
                          bundle.id) == iap.listBundleShinyOre.end())
                iap.listBundleShinyOre.push_back(bundle.id);
            break;
        default:
            break;
    }
}

}  // namespace

bool PopupBundleInfo::CanShow(const std::string& id) {
    if (const ConfigAll* config = GameData::TryConfig();
        config && config->IAPConfigRef.Contains(id))
        return true;
    const EspecialOffer* offer = SavedPurchases::SpecialOffer();
    return offer != nullptr && BundleRules::FromSpecialOffer(*offer, 0).has_value();
}

void PopupBundleInfo::OnAwake() {
    inventoryItemPrefab->SetTemplate(true);
    // Cells made ahead start switched off, because RefreshContent takes an inactive cell as free.
    for (int i = 0; i < kStartCells; ++i) NewCell()->GetNode()->Parent()->SetActive(false);
    btnClose->onClick = Call(&PopupBundleInfo::OnKeyBack);
    btnPurchase->onClick = Call(&PopupBundleInfo::OnPurchase);
}

// Adds one cell to the pool and returns the view on its "cell" child. The pool keeps the outer
// node, whose active flag tells used from free, so callers switch the view's parent and not the
// view.
std::shared_ptr<AllItemView> PopupBundleInfo::NewCell() {
    auto cell = Engine::Instantiate(inventoryItemPrefab.Ptr(), inventoryParent.Ptr());
    cell->SetTemplate(false);
    listInventoryItems.push_back(cell);
    return cell->FindDeep("cell")->Get<AllItemView>();
}

void PopupBundleInfo::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto open = std::dynamic_pointer_cast<PopupBundleInfoData>(data);
    IsAsyncComplete = true;
    if (!open) return;
    isPurchased = false;
    // The same ReturnedData object is reused from one opening to the next. An old YES or NO left
    // in it would end the next OnDataReturned at once.
    returnedData->Result = ReturnedData::WAITING;
    onRefresh = open->onNeedRefresh;
    OnIAPPurchaseSuccess = open->OnIAPPurchaseSuccess;
    // Starts from a fresh record, so nothing of an earlier bundle remains when neither lookup
    // below finds one.
    iapConfig = IAPConfig();
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->IAPConfigRef.Find(open->IapConfigId) : nullptr;
    if (row && *row) {
        BundleRules::CopyFromSource(iapConfig, **row);
    } else if (const EspecialOffer* offer = SavedPurchases::SpecialOffer()) {
        if (auto special = BundleRules::FromSpecialOffer(*offer, offer->timesPurchase)) {
            BundleRules::CopyFromSource(iapConfig, *special);
        }
    }
    // Custom items replace the bundle's own item text and so reach the cells through the same
    // ShownRewards call as ordinary rewards. This has to follow both lookups, which fill
    // iapConfig.
    if (!open->customItem.empty())
        iapConfig.item = Utilities::ParseListItemToString(open->customItem);
    RefreshContent();
}

void PopupBundleInfo::RefreshContent() {
    // A purchase or a reward box can end after a restart took the popup down with its cells.
    if (IsDestroyed()) return;
    btnPurchase->SetInteractable(true);
    shown.clear();
    // All cells go back to the pool first, then each reward takes the first inactive one. With
    // five cells and seven rewards the last two get new cells, which stay in the pool for later
    // refreshes.
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
    for (const auto& [id, amount] :
         BundleRules::ShownRewards(iapConfig, SavedPurchases::Record())) {
        std::shared_ptr<Engine::Node> free;
        for (const auto& cell : listInventoryItems) {
            if (!cell->ActiveSelf()) {
                free = cell;
                break;
            }
        }
        std::shared_ptr<AllItemView> view =
            free ? free->FindDeep("cell")->Get<AllItemView>() : NewCell();
        // This must be the node held in listInventoryItems: the search above reads its flag, and a
        // cell left inactive would be handed out again for the next reward.
        view->GetNode()->Parent()->SetActive(true);
        view->Init(id, static_cast<float>(amount));
        shown.emplace_back(id, static_cast<float>(amount));
    }
    // The text key ends in the bundle id in upper case: an id of daily_1 gives
    // STRING_CONTENT_DESCRIPTION_DAILY_1.
    txtContent->SetText(
        Engine::FormatText(Tr("STRING_CONTENT_DESCRIPTION_" + Engine::ToUpperAscii(iapConfig.id)),
                           iapConfig.timesPurchase));
    iconBuy->GetNode()->SetActive(false);
    txtBuy->SetText(
        Tr(iapConfig.price == IAPManager::Free ? "STRING_FREE" : "STRING_BTN_PURCHASE"));
    // Runs on every refresh, the one in OnActive included, so the callback must not call
    // RefreshContent itself or the two would recurse.
    if (onRefresh) onRefresh();
}

std::vector<std::pair<std::string, float>> PopupBundleInfo::ShownRewards() const {
    return shown;
}

// Looks for the current bundle among the normal offers first, then compares it with the special
// offer. Without a record or userOfferData the answer is false and the special offer is not asked.
bool PopupBundleInfo::IsPersonalOffer() const {
    const IAPData* iap = SavedPurchases::Record();
    if (iap == nullptr || !iap->userOfferData) return false;
    const auto& ids = iap->userOfferData->normalOfferIds;
    if (std::find(ids.begin(), ids.end(), iapConfig.id) != ids.end()) return true;
    const EspecialOffer* offer = SavedPurchases::SpecialOffer();
    return offer != nullptr && offer->id == iapConfig.id;
}

Engine::Task<> PopupBundleInfo::OnPurchase() {
    isPurchased = true;
    const bool dailyDeal = IsPersonalOffer();
    if (!iapConfig.bundleId.empty()) {
        // The store may call back after the popup is gone, so the callback holds a weak reference
        // and closes the scene only while the popup lives.
        std::weak_ptr<PopupBundleInfo> weak = Self<PopupBundleInfo>();
        const bool bought = co_await IAPManager::Instance().BuyProductID(iapConfig.id, [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed())
                SceneManager::Instance().Close(kScene);
        });
        if (IsDestroyed()) co_return;
        RefreshContent();
        if (bought && OnIAPPurchaseSuccess) OnIAPPurchaseSuccess();
        co_return;
    }
    co_await Grant(dailyDeal);
}

Engine::Task<> PopupBundleInfo::Grant(bool dailyDeal) {
    IAPConfirmRequest request;
    request.receipt = "";
    request.configId = iapConfig.id;
    request.dailyDeal = dailyDeal;
    ServerManager& server = ServerManager::Instance();
    IAPConfirmResponse response = co_await ShopRequests::IAPConfirm(request);
    // A failed confirm ends here after the error box: no reward is applied and the popup is not
    // closed.
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    server.UpdateAfterIAP(response);
    IAPManager::CheckNotiAfterIAP();
    for (const auto& [item, amount] : response.updatedItems)
        server.UpdateInventoryItem(item, amount);
    DicItem rewards;
    for (const auto& [item, amount] : response.reward) {
        if (!rewards.Contains(item)) rewards.Set(item, amount);
    }
    IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
    server.HandleRewardResponse(response);
    // Copied before the reward box is awaited: if the popup is opened for another bundle
    // meanwhile, OnActive replaces iapConfig, and the events below would log the wrong price.
    const std::string price = iapConfig.price;
    SceneManager::Instance().Close(kScene);
    co_await ShopNotices::ShowRewards(rewards, "STRING_TITLE_IAP_SUCCESS");

    if (const auto cost = BundleRules::SplitItemPrice(price)) {
        EventSpendCurrency spend;
        spend.virtual_currency_name = std::string(BundleRules::kPremium);
        spend.item_name = Tr("TOOLTIP_NAME_HG");
        spend.value = static_cast<float>(std::atoi(cost->amount.c_str()));
        spend.feature_name = "f_bundle_info";
        AnalyticManager::LogEvent(spend);
    }
    for (const auto& [item, amount] : rewards) {
        EventClaimCurrency earn;
        earn.virtual_currency_name = item;
        earn.item_name = Tr("TOOLTIP_NAME_" + item);
        earn.value = static_cast<std::int32_t>(amount);
        earn.feature_name = "f_bundle_info";
        AnalyticManager::LogEvent(earn);
    }
    AnalyticManager::AnalyticsPurchaseInGame(price, rewards);
    RefreshContent();
}

void PopupBundleInfo::OnKeyBack() {
    returnedData->Result = isPurchased ? ReturnedData::YES : ReturnedData::NO;
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
    SceneManager::Instance().Close(kScene);
    // Either pointer can be null. The mark is then skipped, while the popup has already been
    // closed above.
    auto* iap = IAPManager::TryInstance();
    IAPData* record = SavedPurchases::Record();
    if (iap && record && iap->CheckHavePendingPurchase(iapConfig.id))
        MarkPendingBought(*record, iapConfig);
}

Engine::Task<std::shared_ptr<ReturnedData>> PopupBundleInfo::OnDataReturned() {
    // A popup that the purchase closed keeps its answer WAITING; the wait ends with it hidden.
    std::weak_ptr<PopupBundleInfo> weak = Self<PopupBundleInfo>();
    co_await Engine::WaitUntil([weak] {
        auto self = weak.lock();
        return !self || self->returnedData->Result != ReturnedData::WAITING ||
               !self->GetNode()->ActiveInHierarchy();
    });
    co_return returnedData;
}

}  // namespace Velkar
