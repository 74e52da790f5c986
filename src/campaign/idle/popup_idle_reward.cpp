/*
 * Shows the loot gathered while idle and claims it, once or multiplied. Update polls the loot
 * cache each frame and starts RefreshData when the cache wants it; the answer's items and
 * multiplier go into currentIdleReward and multiReward, which FillCells draws. Both the collect
 * button and a finished ad end in OnCollectReward, which starts Claim; SyncClaim, called from
 * there, sends the request and writes the answer into the save. Claim must take its copies of the
 * level, loot and cell positions before SyncClaim runs, because that call changes the save.
 */
#include "campaign/idle/popup_idle_reward.h"
#include "net/endpoints/campaign/campaign_requests.h"

#include <fmt/format.h>

#include "campaign/home/idle_scene.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "campaign/idle/idle_rules.h"
#include "campaign/menu/popup_level_up_account.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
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
#include "screens/sound/sound_ids.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/offers/flash_sale_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/reward_animation.h"
#include "widgets/texts/end_countdown.h"

namespace Velkar {
namespace {

constexpr glm::vec4 kTimerFull{1.0f, 0.32f, 0.26f, 1};
constexpr glm::vec4 kTimerRunning{0.0f, 0.98f, 1.0f, 1};
constexpr std::string_view kAdsSwitch = "adsReward";
// A watched ad doubles the claim.
constexpr int kAdMultiplier = 2;
constexpr std::string_view kIdleFeature = "f_idle_reward";
// The claim's own analytics event: the idle seconds, raised past every currency amount.
constexpr std::string_view kClaimAnalyticsName = "claim_idle_reward";
constexpr std::int64_t kClaimAnalyticsBase = 100000;

User& Save() {
    return GameData::Save();
}

// Creates the progress and idle records if the save lacks them, so callers can read and write
// through the reference without a null check. Even a plain read can therefore add empty records to
// the save.
IdleReward& Idle() {
    User& save = Save();
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    if (!save.progress->currentIdleReward)
        save.progress->currentIdleReward = Engine::MakeRef<IdleReward>();
    return *save.progress->currentIdleReward;
}

// The VIP level is clamped to the table: with five rows, level -1 reads row 0 and level 9 reads
// row 4. A missing save or progress counts as level 0. The result can be null, and callers must
// then use their own default.
const VipConfig* VipRow() {
    const ConfigAll& config = GameData::Config();
    if (config.VipConfig.empty()) return nullptr;
    const User* save = GameData::TrySave();
    const int vip = save && save->progress ? save->progress->currentLevelVip : 0;
    const std::size_t index =
        std::min<std::size_t>(std::size_t(std::max(0, vip)), config.VipConfig.size() - 1);
    return config.VipConfig[index].TryGet();
}

// Without an icon manager or a sprite for the item, the image keeps what it had.
void SetIcon(UiImage& image, const std::string& itemId) {
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetItemIcon(itemId)) image.SetSprite(*sprite);
}

}  // namespace

std::string PopupIdleReward::ForMatMoney(double number) {
    return IdleAmountText(number);
}

void PopupIdleReward::OnAwake() {
    btnCollect->onClick = Call(&PopupIdleReward::OnCollectReward);
    btnCollectLater->onClick = Call(&PopupIdleReward::OnCollectLater);
    btnClose->onClick = Call(&PopupIdleReward::OnCollectLater);
    btnX2->onClick = Call(&PopupIdleReward::Onx2RewardClick);
    SetIcon(*iconGold, "CUR1");
    SetIcon(*iconExp, "CUR2");
    SetIcon(*iconPower, "CUR3");
    // The prefab is only a template: it stays hidden, and FillCells clones it when the pool runs
    // short.
    itemPrefab->SetActive(false);
    // Ads stay off unless the config has a row for the switch and that row turns them on. The ad
    // button and the collect-later button start as alternatives; Update then narrows the ad button
    // further.
    enableAdsx2 = false;
    if (const ConfigAll* config = GameData::TryConfig()) {
        if (const auto* row = config->EnableAdsConfigRef.Find(std::string(kAdsSwitch));
            row && *row) {
            enableAdsx2 = (*row)->require;
        }
    }
    btnX2->GetNode()->SetActive(enableAdsx2);
    btnCollectLater->GetNode()->SetActive(!enableAdsx2);
}

// Puts the popup back to an unmultiplied state with no event panel, then asks the cache for a
// refresh without delay, so that Update can fetch the current loot. Until that answer arrives the
// cells are drawn with multiplier 1.
void PopupIdleReward::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    ShowRates();
    multiReward = 1;
    end_event_time = 0;
    panelEndsIn->SetActive(false);
    // The claim lock is released only here, so one opening sends at most one claim.
    claiming = false;
    if (auto* cache = IdleChestRewardResponsitory::TryInstance()) cache->FroceNeedRefresh(0);
    FillCells();
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->remindTutorial && tutorial->remindTutorialStep == 0) {
        // The upgrade reminder's guide speaks from the right, the screen clear behind it.
        tutorial->ShowHighLightOnly(btnCollect->GetNode(), TutorialManager::Position_Right,
                                    "char_tut_5", "NEW_TUTORIAL_REMIND_UPGRADE_02", 0.f, true);
    }
    IsAsyncComplete = true;
}

// Clearing the pass name makes a refresh still under way fail its comparison in RefreshData, so
// its items are dropped. The cells are hidden but kept in the pool for the next opening.
void PopupIdleReward::OnHidden() {
    ReturnController::OnHidden();
    currentSessionRefreshView.clear();
    refreshing = false;
    for (AllItemView* cell : itemPool) cell->GetNode()->Parent()->SetActive(false);
}

void PopupIdleReward::OnKeyBack() {
    // The result is stored before the base class handles the key, so it is already in place if
    // that closes the popup.
    returnedData->Result = ReturnedData::NO;
    Controller::OnKeyBack();
}

void PopupIdleReward::OnCollectLater() {
    returnedData->Result = ReturnedData::NO;
    SceneManager::Instance().Close();
}

// Earning rates of the stage fought next, scaled by the VIP row.
void PopupIdleReward::ShowRates() {
    const ConfigAll& config = GameData::Config();
    const User& save = Save();
    // A save without stage data counts as stage 0, so the rates are those of the stage that
    // follows it.
    const int next = Utilities::GetNextAreaStage(save.lb ? save.lb->currentAreaStage : 0);
    ItemAmounts rates;
    // Rows of the same item are added up. An unknown stage leaves the amounts empty, and all three
    // rates then show as zero.
    if (const auto* row = config.WorldMapConfigRef.Find(next); row && *row) {
        for (const Item& item : (*row)->idleReward)
            rates[item.itemId] = rates.Get(item.itemId, 0.0f) + item.number;
    }
    const VipConfig* vip = VipRow();
    const auto rate = [&](std::string_view id, float factor) {
        // The factor is applied first and the fraction cut afterwards: 12.5 at a factor of 1.5 is
        // 18.75 and shows as 18.
        const auto whole = std::int64_t(rates.Get(std::string(id), 0.0f) * factor);
        return MenuTexts::TrFormat("STRING_RATE", ForMatMoney(double(whole)));
    };
    txtGold->SetText(rate("CUR1", vip ? vip->idleMetalShard : 1));
    txtExp->SetText(rate("CUR2", vip ? vip->idleShinyOre : 1));
    txtPower->SetText(rate("CUR3", vip ? vip->idleExp : 1));
    // The maximum is in seconds and the text wants hours: 43200 gives 12.
    txtMaxIdle->SetText(
        MenuTexts::TrFormat("STRING_IDLE_MAX", IdleChestRewardResponsitory::MaxIdleTime() / 3600));
}

void PopupIdleReward::Update() {
    if (IsClosePopup) return;
    auto* cache = IdleChestRewardResponsitory::TryInstance();
    if (!cache) return;
    // The refreshing flag keeps a second pass from starting while one waits for its answer. The
    // counter behind the pass name is not reset on hiding, so a late answer from an earlier
    // opening can't match a newer pass.
    if (!refreshing && cache->NeedRefresh()) {
        refreshing = true;
        currentSessionRefreshView = fmt::format("pass-{}", ++passes);
        StartRoutine(RefreshData(currentSessionRefreshView));
    }
    const std::int64_t cd = IdleChestRewardResponsitory::CurrentCooldownInSeconds();
    const std::int64_t max = IdleChestRewardResponsitory::MaxIdleTime();
    txtCoolDown->SetTextColour(cd >= max ? kTimerFull : kTimerRunning);
    txtCoolDown->SetText(IdleClock(cd));
    rewardPanel->SetActive(true);
    btnCollect->GetNode()->SetActive(true);
    // Without the ad constants the limit is 0, which leaves no doubled claims and keeps the ad
    // button hidden.
    const int limit = [] {
        const ConfigAll& config = GameData::Config();
        return config.AdConstConfig ? config.AdConstConfig->idleLimit : 0;
    }();
    // An ad doubles the claim in place of an event's multiplier, so while the event already
    // multiplies as much or more it would only spend one of the day's ads for nothing.
    btnX2->GetNode()->SetActive(enableAdsx2 && Idle().multipleRewardUsed < limit &&
                                multiReward < kAdMultiplier);
}

// Takes the pass name by value, because currentSessionRefreshView can change while the answer is
// awaited. Comparing the two afterwards tells whether the popup still wants these items.
Engine::Task<> PopupIdleReward::RefreshData(std::string ss) {
    currentIdleReward.clear();
    auto& cache = IdleChestRewardResponsitory::Instance();
    const std::optional<CheckIdleRewardResponse> answer = co_await cache.GetIdleResponse();
    if (answer) {
        multiReward = answer->multipleReward;
        ShowEndsIn(answer->multipleRewardEventEndTime);
    }
    if (!answer || currentSessionRefreshView != ss) {
        // A failed or outdated pass draws nothing and asks the cache for another try after
        // kRetryMs, ten seconds.
        cache.FroceNeedRefresh(kRetryMs);
    } else {
        currentIdleReward = answer->rewards;
        FillCells();
    }
    // Cleared on both paths, or Update would not start another pass during this opening.
    refreshing = false;
}

// Takes the event's end in server milliseconds. An end of zero or one already past hides the panel
// and stops a countdown left from an earlier answer.
void PopupIdleReward::ShowEndsIn(std::int64_t endTime) {
    end_event_time = endTime;
    const bool running = endTime > 0 && endTime > GameData::ServerUnixMsNow();
    panelEndsIn->SetActive(running);
    if (!running) {
        endsIn.Stop();
        return;
    }
    // The countdown's callback holds the panel weakly, so it neither keeps the node alive nor
    // touches it once it is gone.
    std::weak_ptr<Engine::Node> panel = panelEndsIn.Ptr();
    endsIn.Start(*this, endTime, txtEndsIn.Ptr(), {}, [panel] {
        if (auto shown = panel.lock()) shown->SetActive(false);
    });
}

// Draws currentIdleReward into pooled cells. The pool grows to the longest list seen and does not
// shrink; items without an id take no cell. Must run again after the list or multiReward changes,
// since the cells hold finished amounts.
void PopupIdleReward::FillCells() {
    std::size_t shown = 0;
    for (const Item& item : currentIdleReward) {
        if (item.itemId.empty()) continue;
        if (shown == itemPool.size()) {
            auto box = Engine::Instantiate(itemPrefab.Ptr()->Self<Engine::Node>(),
                                           itemPrefab->ParentPtr());
            auto cell = box->GetInChildren<AllItemView>(true);
            // Scales the cell to its box by width: a box half as wide as the cell's base size
            // gives 0.5 on both axes.
            const float fit = box->Get<Engine::RectTransform>()->Size().x / AllItemView::baseSize.x;
            cell->GetNode()->SetLocalScale(glm::vec3(fit, fit, 1));
            itemPool.push_back(cell.get());
        }
        AllItemView& cell = *itemPool[shown++];
        cell.GetNode()->Parent()->SetActive(true);
        // Only items that take part in the multiplier are boosted: at multiplier 2, 150 of such an
        // item shows as 300, while others keep their amount and get no bonus mark.
        const bool boosted = multiReward > 1 && IsMultipliedIdleItem(item.itemId);
        cell.Init(item.itemId, boosted ? item.number * float(multiReward) : item.number);
        cell.Bonus(boosted, multiReward);
    }
    // Cells left over from a longer list would otherwise still show old items.
    for (std::size_t i = shown; i < itemPool.size(); ++i)
        itemPool[i]->GetNode()->Parent()->SetActive(false);
    txtEmpty->GetNode()->SetActive(shown == 0);
}

void PopupIdleReward::Onx2RewardClick() {
    AppLovinAdsManager* ads = AppLovinAdsManager::TryInstance();
    if (!ads) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_ADS_NOT_READY"));
        return;
    }
    // The video may outlast the popup, so the callback holds it weakly and does nothing if it has
    // been destroyed or closed.
    std::weak_ptr<PopupIdleReward> alive = Self<PopupIdleReward>();
    ads->ShowRewardedVideo([alive](const std::string&) {
        auto popup = alive.lock();
        if (!popup || popup->IsDestroyed() || popup->IsClosePopup) return;
        // The ad doubles this claim, in place of any event multiplier.
        popup->multiReward = kAdMultiplier;
        // Counts the ad in the local save at once; a successful SyncClaim replaces this with the
        // server's number.
        ++Idle().multipleRewardUsed;
        popup->OnCollectReward();
    });
}

void PopupIdleReward::OnCollectReward() {
    if (claiming) return;
    claiming = true;
    // Not a routine of the popup: the claim goes on after the popup has closed itself.
    Claim().Then([](const Engine::Task<>& task) {
        if (task.Failed() && !task.IsCanceled())
            LogWarning(Engine::LogChannel::Scenes, "idle loot claim ended early");
    });
}

// Runs the whole claim: copies what the display needs, waits for the server, plays the effects,
// then closes the popup and shows the level-up popup if the account level rose.
Engine::Task<> PopupIdleReward::Claim() {
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->remindTutorial) {
        tutorial->remindTutorialStep = 1;
    }
    // Read before the request, because SyncClaim updates the account level and the comparison
    // below needs the old one.
    const int oldLevel = Save().progress ? Save().progress->currentLevel : 0;
    std::vector<std::pair<std::string, float>> waiting;
    for (const Item& item : currentIdleReward) waiting.emplace_back(item.itemId, item.number);
    // The carried remainders must be copied now, since SyncClaim clears them from the save.
    ItemAmounts carried;
    for (auto it = Idle().remainRewards.begin(); it != Idle().remainRewards.end(); ++it)
        carried[it->first] = it->second;
    const ConfigAll& config = GameData::Config();
    const ItemAmounts shown = ShownIdleClaim(
        waiting, multiReward, carried,
        [&config](const std::string& id) { return config.ItemConfigRef.Contains(id); });
    // Where the cells stand, for the icons that fly from them.
    auto flight = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
    for (AllItemView* cell : itemPool) {
        if (!cell->GetNode()->ActiveInHierarchy()) continue;
        const std::string id = cell->ItemId();
        // Cells whose item isn't part of the shown claim are skipped, and for a repeated item the
        // first visible cell gives the position.
        if (!shown.Contains(id) || flight->dicsItemPositions.Find(id)) continue;
        const Engine::Rect& at = cell->GetNode()->Get<Engine::RectTransform>()->WorldRect();
        // The icon starts from the cell's centre: a left edge at 100 and a width of 80 give 140.
        flight->dicsItemPositions[id] = glm::vec3(at.x + at.width / 2, at.y + at.height / 2, 0);
    }

    const bool claimed = co_await SyncClaim(multiReward);
    // A refused claim has told the player; nothing was collected, so nothing flies.
    if (claimed) {
        QuestManager::Instance().UpdateQuestProgress("CollectLoot", 1);
        if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) {
            for (auto it = shown.begin(); it != shown.end(); ++it)
                if (PlaysCurrencyEffect(it->first)) menu->PlayAnimCurrency(it->first);
        }
        if (!flight->dicsItemPositions.Empty())
            (void)SceneManager::Instance().ToolTip(std::string(RewardAnimationScene::kScene),
                                                   flight);
        PlayUiSound(UiClipId::UI_collect_ItemReward);
        PlayUiSound(UiClipId::UI_collectItem_Bag);
    }
    co_await Engine::NextFrame();
    // The popup is closed by name below, since the reward animation may by now be open as another
    // scene.
    SceneManager& manager = SceneManager::Instance();
    const int newLevel = Save().progress ? Save().progress->currentLevel : 0;
    // Set before either Close, so the result is ready when the popup goes.
    returnedData->Result = claimed ? ReturnedData::YES : ReturnedData::NO;
    if (newLevel <= oldLevel) {
        manager.Close(std::string(kScene));
        co_return;
    }
    IOverlayMenu::DisableCheckForcePopupAtNext();
    manager.Close(std::string(kScene));
    auto levelUp = std::make_shared<PopupLevelUpAccount::LevelUpAccountData>();
    levelUp->OldLevel = oldLevel;
    co_await manager.Popup(std::string(PopupLevelUpAccount::kScene), levelUp);
    // Reached only after a level-up, once the await on its popup has completed.
    FlashSaleManager::PresentPending();
}

// Sends the claim and, if it succeeds, brings the save, menu, home scene and account level in line
// with the answer. Returns false on a failed response, before touching the save.
Engine::Task<bool> PopupIdleReward::SyncClaim(int multiple) {
    CanvasEventsOff inputOff(this);
    const ClaimIdleRewardResponse response =
        co_await CampaignRequests::ClaimIdleReward(ClaimIdleRewardRequest{multiple});
    // Input is given back as soon as the answer is in, before the early return for a failure.
    inputOff.Release();
    if (response.Failed()) co_return false;
    ServerManager& server = ServerManager::Instance();
    server.HandleRewardResponse(response);
    // The server's times and counts replace the local ones, including the ad count raised in
    // Onx2RewardClick.
    IdleReward& idle = Idle();
    idle.startIdleTime = response.startIdleTime;
    idle.totalIdleTime = response.totalIdleTime;
    idle.claimedNumber = response.claimedNumber;
    idle.multipleRewardUsed = response.multipleRewardUsed;
    idle.remainRewards.Clear();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
    if (IdleScene* home = IdleScene::Instance()) home->ResetIdleLoot();
    server.UpdateLevelAccount(response.newLevel, response.currentExp);
    EventClaimCurrency claim;
    claim.virtual_currency_name = std::string(kClaimAnalyticsName);
    claim.value = static_cast<std::int32_t>(
        IdleChestRewardResponsitory::CurrentCooldownInSeconds() + kClaimAnalyticsBase);
    claim.feature_name = std::string(kIdleFeature);
    AnalyticManager::LogEvent(claim);
    Engine::OrderedMap<std::string, float> earned;
    for (auto it = response.rewards.begin(); it != response.rewards.end(); ++it)
        earned[it->first] = it->second;
    AnalyticManager::AnalyticEarnCurrency(earned, std::string(kIdleFeature));
    co_return true;
}

}  // namespace Velkar
