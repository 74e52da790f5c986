/*
 * Fills the shop tab for monthly cards and subscriptions and sends its purchases on.
 * PanelMonthlyCard::Show hands the tab to the base class, then builds the card cells from the
 * tab's packages and the subscription buttons from the config table. A card cell keeps its bundle
 * id and reward cells, and a tap on its button turns them into the data of the PopupMonthlyVip
 * scene. A subscription goes straight to IAPManager. Both paths ask the open shop to refresh when
 * the purchase is reported back as made.
 */
#include "shop/vip/monthly_card_panel.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/subscription_widgets.h"
#include "shop/screen/scene_iap.h"
#include "shop/vip/monthly_vip.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/popups/info_scene.h"
#include "widgets/prices/consumable_view_group.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace MonthlyCardRules {

// The bonus is paid once and the daily amount on each of kCardDays days. With a bonus of 300 and
// 100 of the same item a day this is 300 + 30 * 100 = 3300.
int TotalReward(int bonusAmount, int dailyAmountOfBonusItem) {
    return bonusAmount + kCardDays * dailyAmountOfBonusItem;
}

}  // namespace MonthlyCardRules

namespace {

// Item carries its number as a float, which holds whole numbers exactly up to 16,777,216; the
// cells cast it back to int. The map has one entry per id, so an item id yields a single cell.
std::vector<Item> ItemsOf(const Engine::OrderedMap<std::string, int>& amounts) {
    std::vector<Item> items;
    for (const auto& [id, amount] : amounts) items.emplace_back(id, static_cast<float>(amount));
    return items;
}

// Does nothing when no shop scene exists, which can be the case once an awaited popup or purchase
// has finished.
void RefreshShop() {
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

}  // namespace

// ---- A card ----

void MonthlyCardItem::OnAwake() {
    itemRewardPrefab->GetNode()->SetTemplate(true);
    btnPurchase->onClick = Call(&MonthlyCardItem::ListenerClickBtnPurchase);
}

// Runs again on a pooled cell whenever the tab is shown, so it has to overwrite whatever the
// previous bundle left. The bonus view must be set before the total, because the total reads the
// bonus item's id and value back from it.
void MonthlyCardItem::Init(const IAPConfig& iapConfig) {
    iapId = iapConfig.id;
    txtName->SetText(Tr("IAP_BUNDLE_NAME_" + iapConfig.id));
    txtPrice->SetText(iapConfig.price);
    txtDailyBonus->SetData(iapConfig.bonusReward);
    const std::vector<Item> items = ItemsOf(Utilities::ParseStringToDictReward(iapConfig.item));
    // The reward cells are pooled in listItemReward, and ListenerClickBtnPurchase later reads the
    // daily items from these same cells.
    ContainerUtilities::UpdateContainer<ConsumableViewGroup, Item>(
        listItemReward, itemRewardPrefab.Ptr(), *itemRewardPrefab->GetNode()->Parent(), items,
        [](ConsumableViewGroup& cell, const Item& item) {
            cell.SetData(item.itemId, static_cast<int>(item.number));
        });
    // Sums what the daily cells give of the bonus item. Bounding the loop by items.size() keeps
    // out pool cells beyond this bundle's items, which may still hold values from a longer list.
    int daily = 0;
    for (std::size_t i = 0; i < items.size() && i < listItemReward.size(); ++i)
        daily += listItemReward[i]->GetValue(txtDailyBonus->IdItem());
    txtTotalReward->SetData(txtDailyBonus->IdItem(),
                            MonthlyCardRules::TotalReward(txtDailyBonus->Value(), daily));
    // A card without a bonus has nothing to add up.
    const bool bonus = !txtDailyBonus->IdItem().empty();
    // The parents are switched, not the views themselves, so whatever surrounds the amount in the
    // layout disappears with it.
    txtDailyBonus->GetNode()->Parent()->SetActive(bonus);
    txtTotalReward->GetNode()->Parent()->SetActive(bonus);
}

Engine::Task<> MonthlyCardItem::ListenerClickBtnPurchase() {
    // Holds a shared reference to the cell while the popup is open, so the members read before and
    // after the wait belong to a live object.
    auto keep = Self<MonthlyCardItem>();
    // The monthly VIP cards' purchase popup shows what comes at once and every day, and buys
    // through the store.
    auto data = std::make_shared<PopupMonthlyVip::PopupMonthlyVipData>();
    data->packageId = iapId;
    // An empty bonus id adds no instant item, and the popup then gets an empty instant list.
    if (!txtDailyBonus->IdItem().empty())
        data->instanlyItems.emplace_back(txtDailyBonus->IdItem(),
                                         static_cast<float>(txtDailyBonus->Value()));
    // Pool cells that are switched off are not part of this bundle and must not be listed as daily
    // items.
    for (const auto& cell : listItemReward) {
        if (cell->GetNode()->ActiveSelf())
            data->dailyItems.emplace_back(cell->IdItem(), static_cast<float>(cell->Value()));
    }
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMonthlyVip::kScene), data);
    // The answer may be null, and a popup closed without confirming does not carry YES; in both
    // cases the shop stays as it is.
    if (answer && answer->Result == ReturnedData::YES) RefreshShop();
}

// ---- The panel ----

void PanelMonthlyCard::OnAwake() {
    BasePanelShop::OnAwake();
    monthlyCardPrefab->GetNode()->SetTemplate(true);
    btnPurchaseSubscriptionPrefab->GetNode()->SetTemplate(true);
    bonusSubscriptionPrefab->GetNode()->SetTemplate(true);
    listToggle->onTabChanged = [this](int index) { OnTabActive(index, true); };
    btnInfo->onClick = Call(&PanelMonthlyCard::ListenerClickBtnInfo);
    listBonusSubscriptionItems.clear();
    // Resetting to -1 makes the OnTabActive call below pass its same-index check. The toggle is
    // set without notifying, so the view is switched once, by that direct call.
    tabIndex = -1;
    listToggle->SelectWithoutNotify(kMonthlyCardTab);
    OnTabActive(kMonthlyCardTab, true);
}

void PanelMonthlyCard::OnTabActive(int index, bool /*isOn*/) {
    if (index == tabIndex) return;
    tabIndex = index;
    // The two views exclude each other. An index that is neither of the two tab constants hides
    // both.
    monthlyCard->SetActive(index == kMonthlyCardTab);
    subscription->SetActive(index == kSubscriptionTab);
}

void PanelMonthlyCard::SelectTab(int index) {
    listToggle->Select(index);
}

bool PanelMonthlyCard::MonthlyCardShown() const {
    return monthlyCard->ActiveSelf();
}

bool PanelMonthlyCard::SubscriptionShown() const {
    return subscription->ActiveSelf();
}

void PanelMonthlyCard::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    // The tab is moved into the base call and must not be used afterwards; InitMonthlyCard reads
    // merchantShipTabResponse instead, so the base call has to come first.
    BasePanelShop::Show(std::move(tab));
    InitMonthlyCard();
    InitSubscription();
}

// Without a config or a tab the bundle list stays empty, which clears the cells and shows the
// empty notice instead of leaving old cards standing.
void PanelMonthlyCard::InitMonthlyCard() {
    const ConfigAll* config = GameData::TryConfig();
    std::vector<Ref<IAPConfig>> bundles;
    if (config && merchantShipTabResponse) {
        for (const auto& package : merchantShipTabResponse->listPackage) {
            if (!package) continue;
            const auto* row = config->IAPConfigRef.Find(package->packageId);
            // Both the pointer to the table entry and the reference inside it can be null. A
            // package without a config row is logged and left out, and the remaining cards close
            // up.
            if (row && *row) {
                bundles.push_back(*row);
            } else {
                Engine::LogInfo(Engine::LogChannel::General, "Can't get config {}",
                                package->packageId);
            }
        }
    }
    ContainerUtilities::UpdateContainer<MonthlyCardItem, Ref<IAPConfig>>(
        listMonthlyCardItems, monthlyCardPrefab.Ptr(), *monthlyCardPrefab->GetNode()->Parent(),
        bundles, [](MonthlyCardItem& cell, const Ref<IAPConfig>& row) { cell.Init(*row); });
    emptyCards->SetActive(bundles.empty());
}

// Takes its bundles from the config alone, so the subscriptions are filled even when the tab
// carries no packages.
void PanelMonthlyCard::InitSubscription() {
    const ConfigAll* config = GameData::TryConfig();
    std::vector<Ref<IAPConfig>> bundles;
    if (config) {
        for (const auto& row : config->IAPConfig)
            if (row && row->shop == ShopType::Subscription) bundles.push_back(row);
    }
    ContainerUtilities::UpdateContainer<ButtonPurchaseSubscription, Ref<IAPConfig>>(
        listBtnPurchaseSubscription, btnPurchaseSubscriptionPrefab.Ptr(),
        *btnPurchaseSubscriptionPrefab->GetNode()->Parent(), bundles,
        [this](ButtonPurchaseSubscription& button, const Ref<IAPConfig>& row) {
            button.InitData(*row, row->conditionUnlock == MonthlyCardRules::kWeekPeriod);
            // The id is copied into the handler because the click comes long after this loop.
            // BuySubscription takes its string by value too, so the coroutine owns the text across
            // its wait.
            button.PurchaseButton().onClick = [this, id = row->id] { (void)BuySubscription(id); };
        });
    // The subscriptions share their bonuses; the first bundle lists them.
    const std::vector<std::string> bonuses =
        bundles.empty() ? std::vector<std::string>{}
                        : Utilities::ParseStringToListString(bundles[0]->bonusReward, ';');
    // The bonus text is split at ';', so "a;b;c" gives three lines. With no bundles the list is
    // empty and no bonus line is shown.
    ContainerUtilities::UpdateContainer<BonusSubscriptionItem, std::string>(
        listBonusSubscriptionItems, bonusSubscriptionPrefab.Ptr(),
        *bonusSubscriptionPrefab->GetNode()->Parent(), bonuses,
        [](BonusSubscriptionItem& line, const std::string& bonus, int index) {
            line.Init(index, bonus);
        });
    emptySubscriptions->SetActive(bundles.empty());
}

Engine::Task<> PanelMonthlyCard::ListenerClickBtnInfo() {
    auto keep = Self<PanelMonthlyCard>();
    auto info = std::make_shared<PopupInfoData>();
    info->title = "STRING_MONTHLY_CARD_INFO_TITLE";
    info->contentLocalizedKey = "STRING_MONTHLY_CARD_INFO";
    co_await SceneManager::Instance().Popup(std::string(InfoScene::kScene), info);
}

Engine::Task<> PanelMonthlyCard::BuySubscription(std::string iapId) {
    auto keep = Self<PanelMonthlyCard>();
    // No callback is passed; the awaited result alone decides whether the shop is refreshed.
    const bool bought = co_await IAPManager::Instance().BuyProductID(iapId, nullptr);
    Engine::LogInfo(Engine::LogChannel::General, "Result buy subscription {}: {}", iapId, bought);
    if (bought) RefreshShop();
}

}  // namespace Velkar
