/*
 * Runs the popup that sells extra idle rewards a limited number of times, each use being free,
 * paid in currency or paid by watching ads. OnActive works out the limits, and UpdateUi draws the
 * next use from the count in the save and the price table, leaving its price in valueCost. Both
 * buttons end in ClaimFastReward, where isWatchAds tells an ad claim from a paid one. A successful
 * claim writes the server's answer into the save before UpdateUi runs again, so the popup then
 * offers the following use.
 */
#include "campaign/idle/popup_fast_rewards.h"
#include "net/endpoints/campaign/campaign_requests.h"

#include <fmt/format.h>

#include "campaign/idle/idle_rules.h"
#include "campaign/menu/popup_level_up_account.h"
#include "core/local/local_data.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "records/boot/ads_config.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/idle_wire.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/vip_config.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "shop/offers/flash_sale_manager.h"
#include "widgets/common/day_refresh.h"
#include "widgets/prices/price_colours.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace {

constexpr std::string_view kAdsSwitch = "adsGodSpeed";
constexpr std::string_view kShopScene = "s_iap";
// The use's own analytics event carries its price raised past every currency amount.
constexpr std::int32_t kUseAnalyticsBase = 10000;

// Creates the missing records on the way, so a claim can store its count in a save that has never
// held a fast reward.
FastReward& Fast() {
    User& save = GameData::Save();
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    if (!save.progress->currentFastReward)
        save.progress->currentFastReward = Engine::MakeRef<FastReward>();
    return *save.progress->currentFastReward;
}

// The row for the next use, or null when the price table is empty or the row itself is unset.
const FastRewardConfig* PriceRow(int usesMade) {
    const ConfigAll& config = GameData::Config();
    const int index = FastRewardRowIndex(usesMade, int(config.FastRewardConfig.size()));
    return index < 0 ? nullptr : config.FastRewardConfig[std::size_t(index)].TryGet();
}

float Held(std::string_view item) {
    return UserSaveUtilities::GetItemAmount(GameData::Save(), item);
}

double EngineMs() {
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().RealTimeMs() : 0;
}

}  // namespace

void PopupFastRewards::OnAwake() {
    IsAutoDestroy = true;
    btnClose->onClick = Call(&PopupFastRewards::OnClose);
    btnCancel->onClick = Call(&PopupFastRewards::OnClose);
    btnUse->onClick = Call(&PopupFastRewards::ListenerBtnUse);
    btnAds->onClick = Call(&PopupFastRewards::ListenerBtnAds);
    // UpdateUi shows this button in place of the use button once the uses run out, so a tap only
    // explains why.
    btnCoolDown->onClick = [] {
        ToastMessageController::Show(MenuTexts::Tr("STRING_EXCEED_DAILY_USES"));
    };
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetItemIcon(kCostItem)) resourceIcon->SetSprite(*sprite);
}

void PopupFastRewards::OnClose() {
    SceneManager::Instance().Close(std::string(kScene));
}

int PopupFastRewards::UsesMade() const {
    const User* save = GameData::TrySave();
    return save && save->progress && save->progress->currentFastReward
               ? save->progress->currentFastReward->getRewardCount
               : 0;
}

void PopupFastRewards::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const ConfigAll& config = GameData::Config();
    const User& save = GameData::Save();
    maxFastReward = 0;
    // The number of uses comes from the VIP row. A level below 0 reads the first row and one past
    // the table reads the last; with no table the maximum stays 0 and the popup opens with no use
    // left.
    if (!config.VipConfig.empty()) {
        const int vip = save.progress ? save.progress->currentLevelVip : 0;
        const std::size_t index =
            std::min<std::size_t>(std::size_t(std::max(0, vip)), config.VipConfig.size() - 1);
        maxFastReward = config.VipConfig[index]->godSpeed;
    }
    // The ad allowance belongs to one opening of the popup, unlike the count of watched ads, which
    // is kept in local data.
    availableAds = kAdsPerOpening;
    isWatchAds = false;
    const auto* adsRow = config.EnableAdsConfigRef.Find(std::string(kAdsSwitch));
    // A missing or unset row leaves the ads off. This has to be known before UpdateUi, because
    // DisableAds reads it.
    enableAdsGodSpeed = adsRow && *adsRow && (*adsRow)->require;
    UpdateUi();
    // The ad button, which carries the ads left, keeps what the layout decided: a free use or no
    // use left withdraws it.
    btnCancel->GetNode()->SetActive(!enableAdsGodSpeed);
    if (save.progress && save.progress->currentFastReward)
        StartRoutine(EventHelper::RefreshTimerFormat3(
            save.progress->currentFastReward->dayResetReward, txtReset.Ptr(), {}));
    IsAsyncComplete = true;
}

void PopupFastRewards::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::All);
}

// Redraws everything that depends on the number of uses made. With a maximum of 3 and 1 use made,
// it shows 2 remaining and the price from row 1, the second row.
void PopupFastRewards::UpdateUi() {
    const int n = UsesMade();
    txtDes->SetText(MenuTexts::TrFormat("POPUP_FAST_REWARD", kDescriptionMinutes));
    // The count can exceed the maximum, for instance if the maximum is lowered, so the remainder
    // is held at 0.
    txtRemain->SetText(MenuTexts::TrFormat("STRING_USE_REMAIN", std::max(0, maxFastReward - n)));
    if (n < maxFastReward) {
        btnUse->GetNode()->SetActive(true);
        btnUse->SetInteractable(true);
        btnCoolDown->GetNode()->SetActive(false);
        const FastRewardConfig* row = PriceRow(n);
        // A missing row gives price 0, which is shown as free. ClaimFastReward reads this same
        // value, so the price drawn and the price charged agree.
        valueCost = row ? int(row->cost.number) : 0;
        if (valueCost != 0) {
            txtCost->SetText(fmt::format("{}", valueCost));
            txtCost->SetTextColour(PriceColourOnGold(Held(kCostItem) >= float(valueCost)));
            DisableAds(true);
            resourceIcon->GetNode()->SetActive(true);
        } else {
            txtCost->SetText(MenuTexts::Tr("STRING_FREE"));
            txtCost->SetTextColour(kPriceOnGold);
            DisableAds(false);
            resourceIcon->GetNode()->SetActive(false);
        }
    } else {
        btnUse->GetNode()->SetActive(false);
        btnUse->SetInteractable(false);
        btnCoolDown->GetNode()->SetActive(true);
        resourceIcon->GetNode()->SetActive(false);
        txtCost->SetText("");
        DisableAds(false);
    }
    txtBtnAdsLabel->SetText(MenuTexts::Tr("STRING_WATCH_ADS_NOW"));
    txtAdsRemain->SetText(MenuTexts::TrFormat("STRING_ADS_COUNT", availableAds));
}

// True shows the ad button if the ads switch is on; false hides it and blocks its taps. UpdateUi
// passes true only for a use that has a price.
void PopupFastRewards::DisableAds(bool isDisable) {
    const bool shown = isDisable && enableAdsGodSpeed;
    btnAds->SetInteractable(shown);
    btnAds->GetNode()->SetActive(shown);
}

void PopupFastRewards::ListenerBtnUse() {
    const double now = EngineMs();
    // A tap inside the interval is dropped without moving lastTimeClick, so repeated tapping does
    // not prolong the wait.
    if (now - lastTimeClick < kTapIntervalMs) return;
    lastTimeClick = now;
    // The handler does not wait for the claim. A cancelled task ends quietly, and only a real
    // failure is logged.
    ClaimFastReward().Then([](const Engine::Task<>& task) {
        if (task.Failed() && !task.IsCanceled())
            LogWarning(Engine::LogChannel::Scenes, "fast reward claim ended early");
    });
}

void PopupFastRewards::ListenerBtnAds() {
    if (availableAds < 1) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_ADS_EMPTY"));
        OnClose();
        return;
    }
    AppLovinAdsManager* ads = AppLovinAdsManager::TryInstance();
    if (!ads) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_ADS_NOT_READY"));
        return;
    }
    // The popup may be gone when the ad ends: the watched ad still counts towards the next use.
    std::weak_ptr<PopupFastRewards> alive = Self<PopupFastRewards>();
    ads->ShowRewardedVideo([alive](const std::string&) {
        auto popup = alive.lock();
        // Stored before the check on the popup, so the count survives its closing.
        const FastRewardLocalData local;
        const int watched = local.AdsWatched() + 1;
        local.SetAdsWatched(watched);
        if (!popup || popup->IsDestroyed()) return;
        --popup->availableAds;
        const FastRewardConfig* row = PriceRow(popup->UsesMade());
        // One use may need several ads. If the row asks for 2, the first ad stores 1 and stops
        // here, and the second stores 2 and goes on to claim.
        if (!row || watched < row->watchAds) return;
        // Set just before the claim, which then skips the currency check and tells the server that
        // ads paid.
        popup->isWatchAds = true;
        popup->ClaimFastReward().Then([](const Engine::Task<>& task) {
            if (task.Failed() && !task.IsCanceled())
                LogWarning(Engine::LogChannel::Scenes, "fast reward claim ended early");
        });
    });
}

Engine::Task<> PopupFastRewards::ClaimFastReward() {
    SceneManager& manager = SceneManager::Instance();
    // Copied because UpdateUi below overwrites valueCost with the price of the following use,
    // while the analytics at the end still need the price of this one.
    const float price = float(valueCost);
    // Too little currency never reaches the server: the player is asked first, and any answer but
    // yes leaves the popup as it is.
    if (!isWatchAds && price > 0 && Held(kCostItem) < price) {
        auto question = PopupMessage::Notice("POPUP_NOT_ENOUGH_CURRENCY", false, "STRING_CANCEL");
        const auto answer =
            co_await manager.PopupWithReturnedData(std::string(PopupMessage::kScene), question);
        if (!answer || answer->Result != ReturnedData::YES) co_return;
        if (!co_await DayRefresh::Pass()) co_return;
        // The popup closes before the shop opens, and the steps after this use no member of it.
        OnClose();
        // The hook takes precedence when it is set; otherwise the shop scene is opened if it is
        // registered.
        if (SceneUtilitites::openGemShop) {
            co_await SceneUtilitites::openGemShop();
        } else if (manager.IsRegistered(std::string(kShopScene))) {
            co_await manager.AsyncView(std::string(kShopScene), true, nullptr);
        }
        co_return;
    }
    User& save = GameData::Save();
    // Level and experience have to be read before the request, because UpdateLevelAccount replaces
    // them and both the gain and the level-up check need the old values.
    const int oldLevel = save.progress ? save.progress->currentLevel : 0;
    const std::int64_t oldExp = save.progress ? save.progress->currentExp : 0;
    // The member is cleared after a success, so the later steps rely on this copy.
    const bool paidByAds = isWatchAds;
    CanvasEventsOff inputOff(this);
    const ClaimFastRewardResponse response =
        co_await CampaignRequests::ClaimFastReward(ClaimFastRewardRequest{paidByAds});
    // Input comes back before the error box or the reward popup appears, since the player has to
    // be able to answer them.
    inputOff.Release();
    ServerManager& server = ServerManager::Instance();
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    isWatchAds = false;
    // The answer carries new totals, not gains, so the held amounts must be read before
    // HandleRewardResponse changes the save. A total of 500 with 450 held shows as 50.
    ItemAmounts held;
    for (auto it = response.items.begin(); it != response.items.end(); ++it)
        held[it->first] = Held(it->first);
    const ItemAmounts shown = FastRewardGain(
        response.items, held, oldLevel, oldExp, response.newLevel, response.currentExp,
        [](int level, std::int64_t exp) { return Utilities::GetTotalExpReceived(level, exp); });
    // Free uses and uses paid by ads remove nothing.
    if (!paidByAds && price > 0) server.SyncRemoveItem(Item(std::string(kCostItem), price));
    server.HandleRewardResponse(response);
    // The server's count is taken as it is instead of adding one here. It must be stored before
    // UpdateUi, which picks the next price and the remaining uses from it.
    Fast().getRewardCount = response.fastRewardCount;
    server.UpdateLevelAccount(response.newLevel, response.currentExp);
    // Any successful claim starts the ad count over, including one paid in currency.
    if (auto* ads = FastRewardLocalData::TryInstance()) ads->SetAdsWatched(0);
    UpdateUi();
    QuestManager::Instance().UpdateQuestProgress("UseFastReward", 1);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
    ReddotManager::Instance().CheckReddot(ReddotName::GodSpeed);
    EventClaimCurrency use;
    const bool priced = price > 0;
    use.virtual_currency_name = priced ? "Fast_Reward_HG" : "Fast_Reward_Free";
    use.item_name = priced ? "Fast Reward HG" : "Fast Reward Free";
    // A free use logs 10000 and a use costing 50 logs 10050.
    use.value = static_cast<std::int32_t>(price) + kUseAnalyticsBase;
    use.feature_name = "f_fast_reward";
    AnalyticManager::LogEvent(use);
    AnalyticManager::AnalyticEarnCurrency(shown, "f_fast_reward");
    // Spending is logged under the same condition that removed the currency above.
    if (!paidByAds && price > 0) {
        Engine::OrderedMap<std::string, float> spent;
        spent[std::string(kCostItem)] = price;
        AnalyticManager::AnalyticSpendCurrency(spent, "f_fast_reward");
    }
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    for (auto it = shown.begin(); it != shown.end(); ++it)
        reward->DictRewardItems[it->first] = it->second;
    co_await manager.PopupAndClose(std::string(PopupReward::kScene), reward);
    // Compared with the save, which UpdateLevelAccount has been given the new level for. Progress
    // exists by now because Fast() creates it. The popup comes after the reward popup has been
    // awaited, so the two do not overlap.
    if (oldLevel < save.progress->currentLevel) {
        auto levelUp = std::make_shared<PopupLevelUpAccount::LevelUpAccountData>();
        levelUp->OldLevel = oldLevel;
        co_await manager.PopupAndClose(std::string(PopupLevelUpAccount::kScene), levelUp);
        // Reached only after a level-up, once its popup has been awaited.
        FlashSaleManager::PresentPending();
    }
}

}  // namespace Velkar
