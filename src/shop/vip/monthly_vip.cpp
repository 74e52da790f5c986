/*
 * Runs the monthly VIP cards from display through purchase to the daily claim. MonthlyVipManager
 * derives days left, open claims and rewards from the save and the config, and posts the claim.
 * PanelMonthlyVip gives its cards their type on awake and then a package each on Show; a card
 * stores the items it displays so that buying and claiming can use them later. PopupMonthlyVip
 * shows the items handed to it, starts the store purchase and returns its answer to the opener.
 * The save's monthlyVip records are the shared state: a successful claim counts one down, and the
 * next refresh of the card reads it.
 */
#include "shop/vip/monthly_vip.h"

#include <cmath>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "records/shop/vip_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// A double, so that dividing by it keeps the part of a day that RemainingDays needs.
constexpr double kDayMs = 24.0 * 3600 * 1000;

// Finds the save's record for a card type, or null when there is no save, no progress or no such
// record. The reference leads to the record in the save, so ClaimMonthlyVip can change the save
// through it.
Ref<MonthlyVipProgressResponse> CardOf(MonthlyVipPackageType type) {
    const User* save = GameData::TrySave();
    if (!save || !save->progress) return nullptr;
    for (const auto& card : save->progress->monthlyVip) {
        if (card && card->type == type) return card;
    }
    return nullptr;
}

void FillCells(std::vector<std::shared_ptr<AllItemView>>& pool,
               const Engine::Bound<AllItemView>& prefab, const std::vector<Item>& items) {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        pool, prefab.Ptr(), *prefab->GetNode()->Parent(), items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

}  // namespace

// ---- The service ----

int MonthlyVipManager::RemainingDays(std::int64_t endMs, std::int64_t nowMs) {
    // Half a day left (43,200,000 ms) gives 0.5 and counts as 1; 2.5 days give 2. At the end time
    // the result is 0, and half a day past it the floor gives -1, so callers must test for less
    // than 1, not for equality with 0.
    const double days = static_cast<double>(endMs - nowMs) / kDayMs;
    if (days > 0 && days <= 1) return 1;
    return static_cast<int>(std::floor(days));
}

// Any matching record with a count above 0 is enough. Without a save or progress the answer is
// false, which also keeps ClaimMonthlyVip from sending a request.
bool MonthlyVipManager::CheckRemainingTimesClaim(MonthlyVipPackageType packageType) const {
    const User* save = GameData::TrySave();
    if (!save || !save->progress) return false;
    for (const auto& card : save->progress->monthlyVip) {
        if (card && card->type == packageType && card->remainingTimesClaimMonthlyVip > 0)
            return true;
    }
    return false;
}

int MonthlyVipManager::GetRemainingDays(MonthlyVipPackageType packageType) const {
    const auto card = CardOf(packageType);
    if (!card) return 0;
    // Measured against the server's time, the same clock for all players, and not the device's
    // own.
    return RemainingDays(card->timeEndMonthlyVip, GameData::ServerUnixMsNow());
}

std::vector<Item> MonthlyVipManager::GetVipDailyRewards(MonthlyVipPackageType packageType) const {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    // A player at VIP level 0, or one whose save is not there, is shown the rewards of level 1.
    int level = save && save->progress ? save->progress->currentLevelVip : 0;
    if (level == 0) level = 1;
    if (config) {
        if (packageType == MonthlyVipPackageType::Premium) {
            // The row must match the level exactly; there is no step down to a lower level's
            // rewards. Find's pointer and the reference behind it are both checked.
            if (const auto* row = config->MonthlyVipPremiumRewardConfigRef.Find(level); row && *row)
                return (*row)->rewards;
        } else if (packageType == MonthlyVipPackageType::Normal) {
            if (const auto* row = config->MonthlyVipNormalRewardConfigRef.Find(level); row && *row)
                return (*row)->rewards;
        }
    }
    // Reached when the config is absent, the level has no row, or the type is neither Premium nor
    // Normal. Callers get an empty list and show no reward cells.
    Engine::LogError(Engine::LogChannel::General, "monthly card {}: no daily reward at VIP {}",
                     Engine::EnumName(packageType), level);
    return {};
}

Engine::Task<bool> MonthlyVipManager::ClaimMonthlyVip(MonthlyVipPackageType packageType) {
    if (!CheckRemainingTimesClaim(packageType)) co_return false;
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiPost<ClaimMonthlyVipResponse>(
        ClaimMonthlyVipRequest{.type = Engine::EnumName(packageType)}, GameApi(kClaimPath));
    // The error box is awaited before false is returned, so the caller goes on only after that
    // wait. The save's claim count is left untouched on this path.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    server.HandleRewardResponse(answer);
    // Counts the claim down in the local save, for example from 1 to 0, so that the next
    // CheckRemainingTimesClaim is false without fetching the save again. The record is looked up
    // after the reply, since the save may have changed during the wait.
    if (const auto card = CardOf(packageType)) --card->remainingTimesClaimMonthlyVip;
    co_return true;
}

// ---- A card ----

void MonthlyCardBundle::OnAwake() {
    allItemView->GetNode()->SetTemplate(true);
    // The returned task is dropped on purpose: the click has nobody to wait for it, and OnBuy
    // keeps the card alive by itself.
    buyButton->onClick = [this] { (void)OnBuy(); };
    chestButton->onClick = [this] { (void)OnChest(); };
}

// Fills the card for one package and stores configId, instantItems and dailyRewards, which OnBuy
// and OnChest use later. vipPackageType must be set before this runs, because title, days, claim
// state and rewards all depend on it.
void MonthlyCardBundle::Show(const MerchantShipTabPackageResponse& package) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->IAPConfigRef.Find(package.packageId) : nullptr;
    if (!row || !*row) {
        Engine::LogInfo(Engine::LogChannel::General, "Can't get config {}", package.packageId);
        // A package without a config row hides the whole card. The next Show with a known package
        // switches it on again.
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    configId = (*row)->id;
    cardTitle->SetText(Tr(vipPackageType == MonthlyVipPackageType::Premium
                              ? "STRING_MONTHLY_VIP_PREMIUM"
                              : "STRING_MONTHLY_VIP_NORMAL"));
    instantItems = Utilities::ParseStringToListItem((*row)->item);
    // The card has two slots for instant items. With one item the second slot is hidden, and with
    // none both are. A third item gets no slot here, yet it stays in instantItems and so reaches
    // the purchase popup.
    instanlyReward1->GetNode()->SetActive(instantItems.size() > 0);
    instanlyReward2->GetNode()->SetActive(instantItems.size() > 1);
    if (instantItems.size() > 0)
        instanlyReward1->InitNormal(instantItems[0].itemId, instantItems[0].number);
    if (instantItems.size() > 1)
        instanlyReward2->InitNormal(instantItems[1].itemId, instantItems[1].number);
    // Without the manager the card reads as not bought: 0 days, nothing to claim and no daily
    // rewards.
    const MonthlyVipManager* cards = MonthlyVipManager::TryInstance();
    const int days = cards ? cards->GetRemainingDays(vipPackageType) : 0;
    const bool canClaim = cards && cards->CheckRemainingTimesClaim(vipPackageType);
    dailyRewards = cards ? cards->GetVipDailyRewards(vipPackageType) : std::vector<Item>{};
    FillCells(itemPools, allItemView, dailyRewards);
    reddot->SetActive(canClaim);
    // The chest is hidden only while the card is running and nothing is open. With 12 days left
    // and today's gift taken it disappears; with 12 days and an open claim it shows; with 0 days
    // it shows greyed.
    chestButton->GetNode()->SetActive(days < 1 || canClaim);
    // A card not bought still shows where its daily gift will be, greyed: a tap claims nothing.
    chestButton->SetInteractable(canClaim);
    FlashSaleHelper::SetPriceText(*buttonPriceText, configId);
    remainingTimeText->SetText(
        days > 0 ? "<color=#9AE634>" + Engine::FormatText(Tr("STRING_DAYS_LEFT"), days) + "</color>"
                 : "<color=#EFDFC6>" + Tr("STRING_NOT_UNLOCK") + "</color>");
}

Engine::Task<> MonthlyCardBundle::OnBuy() {
    auto keep = Self<MonthlyCardBundle>();
    auto data = std::make_shared<PopupMonthlyVip::PopupMonthlyVipData>();
    data->instanlyItems = instantItems;
    data->dailyItems = dailyRewards;
    data->packageId = configId;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMonthlyVip::kScene), data);
    // YES is what the popup sets on confirming; a null answer or any other result leaves the shop
    // unrefreshed.
    if (answer && answer->Result == ReturnedData::YES) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    }
}

Engine::Task<> MonthlyCardBundle::OnChest() {
    auto keep = Self<MonthlyCardBundle>();
    auto* cards = MonthlyVipManager::TryInstance();
    if (!cards) co_return;
    // The card's own address is the key of the loading popup, so the hide calls below name the
    // same request as the show call.
    const void* key = this;
    OverlayMessageBox::Instance().ShowLoadingPopupWithTextLoading(key);
    bool claimed = false;
    // An exception from the claim must not leave the loading popup standing, so it is hidden here
    // as well before the exception is passed on.
    try {
        claimed = co_await cards->ClaimMonthlyVip(vipPackageType);
    } catch (...) {
        OverlayMessageBox::Instance().HideLoadingPopup(key);
        throw;
    }
    OverlayMessageBox::Instance().HideLoadingPopup(key);
    if (!claimed) co_return;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    // The popup lists the rewards the card stored in Show, gathered by item id, not a list taken
    // from the server's reply.
    for (const auto& [id, amount] : Utilities::ToDictionary(dailyRewards))
        popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    // Refreshing comes last, after the reward popup has been awaited; it lets the card read the
    // lowered claim count.
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

// ---- The tab ----

void PanelMonthlyVip::OnAwake() {
    BasePanelShop::OnAwake();
    // Collected once on awake. The order found here decides which package a card gets, since Show
    // pairs the two lists by index.
    monthlyCardBundles = GetNode()->GetAllInChildren<MonthlyCardBundle>(true);
    // The layout names each card after the card it shows.
    for (const auto& card : monthlyCardBundles) {
        // Any name other than "cardPremium" makes a Normal card, so renaming that node in the
        // layout would turn the Premium card into a Normal one.
        card->vipPackageType = card->GetNode()->Name() == "cardPremium"
                                   ? MonthlyVipPackageType::Premium
                                   : MonthlyVipPackageType::Normal;
    }
}

void PanelMonthlyVip::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    // The tab is passed as a copy of the reference, not moved, because the loop below still reads
    // it. It must not be null.
    BasePanelShop::Show(tab);
    // Stops at the shorter list. A null package leaves its card as it was.
    for (std::size_t i = 0; i < tab->listPackage.size() && i < monthlyCardBundles.size(); ++i) {
        if (tab->listPackage[i]) monthlyCardBundles[i]->Show(*tab->listPackage[i]);
    }
}

// ---- The purchase popup ----

void PopupMonthlyVip::OnAwake() {
    dailyItemView->GetNode()->SetTemplate(true);
    instantlyItemView->GetNode()->SetTemplate(true);
    confirmButton->onClick = [this] { (void)OnConfirm(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
}

// Prepares the popup for its opener. The result goes back to WAITING first, so that closing
// without a confirmation cannot return a YES from before.
void PopupMonthlyVip::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    returnedData->Result = ReturnedData::WAITING;
    // Data that is null or of another type gives a null cast. Empty data replaces it, so the code
    // below and OnConfirm can read _sceneData without checking.
    _sceneData = std::dynamic_pointer_cast<PopupMonthlyVipData>(data);
    if (!_sceneData) _sceneData = std::make_shared<PopupMonthlyVipData>();
    FillCells(dailyItemPool, dailyItemView, _sceneData->dailyItems);
    FillCells(instantlyItemPool, instantlyItemView, _sceneData->instanlyItems);
    FlashSaleHelper::SetPriceText(*txtPrice, _sceneData->packageId);
}

Engine::Task<> PopupMonthlyVip::OnConfirm() {
    auto keep = Self<PopupMonthlyVip>();
    // Set before the purchase because the callback handed to BuyProductID closes the scene; the
    // opener must find YES by then.
    returnedData->Result = ReturnedData::YES;
    const bool bought = co_await IAPManager::Instance().BuyProductID(
        _sceneData->packageId, [] { SceneManager::Instance().Close(kScene); });
    Engine::LogInfo(Engine::LogChannel::General, "Result buy Monthly VIP: {}", bought);
    if (bought) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    }
}

}  // namespace Velkar
