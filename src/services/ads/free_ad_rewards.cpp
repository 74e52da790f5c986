/*
 * Joins the save's free-ad progress with its configuration rows by id and carries a row from tap
 * to payment. OnClickItem picks the action with TapOf; a watched video leads through PlayVideo and
 * OnWatchAds to ReportWatched, and a row that became full goes on to OnClaim and Claim. The server
 * answers before the save is changed, and the rows are redrawn after each step. The busy flag
 * spans the requests, so taps made meanwhile are dropped.
 */
#include "services/ads/free_ad_rewards.h"

#include <utility>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/object/object.h"
#include "net/endpoints/events/reward_requests.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/boot/ads_records.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/item_watch_ads.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace FreeAdRewards {

namespace {

// Null when no save is loaded or any link down to the record is missing; callers treat that as
// having no entries.
FreeAdReward* Record() {
    User* save = GameData::TrySave();
    if (!save || !save->progress || !save->progress->freeAdReward) return nullptr;
    return save->progress->freeAdReward.TryGet();
}

}  // namespace

// The first entry with this id wins. The Ref refers to the save's own entry, so changing it
// changes the save.
Ref<FreeAdRewardProgress> EntryOf(const std::string& id) {
    if (FreeAdReward* record = Record())
        for (const auto& entry : record->progresses)
            if (entry && entry->id == id) return entry;
    return {};
}

Ref<FreeAdRewardConfig> RowOf(const std::string& id) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->FreeAdRewardConfigRef.Find(id) : nullptr;
    return row ? *row : Ref<FreeAdRewardConfig>{};
}

std::vector<Ref<FreeAdRewardProgress>> ShownEntries() {
    std::vector<Ref<FreeAdRewardProgress>> entries;
    if (FreeAdReward* record = Record())
        for (const auto& entry : record->progresses)
            if (entry && RowOf(entry->id)) entries.push_back(entry);
    return entries;
}

Tap TapOf(const FreeAdRewardProgress& progress, const FreeAdRewardConfig& config) {
    // Claimed is tested first, since a claimed row is usually full as well. Unclaimed, 2 of 3
    // plays a video and 3 of 3 claims.
    if (progress.isClaimed) return Tap::Nothing;
    return progress.acquireNumber >= config.requireNumber ? Tap::Claim : Tap::WatchVideo;
}

void PlayVideo(std::weak_ptr<Engine::Object> owner, std::function<void()> watched) {
    AppLovinAdsManager* ads = AppLovinAdsManager::TryInstance();
    if (!ads) return;
    ads->ShowRewardedVideo([owner = std::move(owner), watched = std::move(watched)](std::string) {
        // The callback usually captures its host as a bare pointer, so it runs only while the
        // owner is held here and not marked destroyed.
        if (const auto alive = owner.lock(); alive && !alive->IsDestroyed()) watched();
    });
}

Engine::Task<bool> ReportWatched(std::string id) {
    const FreeAdRewardProgressViewResponse answer =
        co_await RewardRequests::FreeAdsView(ViewFreeAdRewardRequestDto{.id = id});
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    // Looked up after the wait rather than before it, so the count goes to the entry the save
    // holds now.
    const auto entry = EntryOf(id);
    const auto row = RowOf(id);
    if (!entry || !row) co_return false;
    entry->acquireNumber += 1;
    // With 3 required, the report that moves the count from 2 to 3 returns true and the claim
    // follows.
    co_return entry->acquireNumber >= row->requireNumber;
}

Engine::Task<bool> Claim(std::string id) {
    Engine::LogInfo(Engine::LogChannel::Events, "free reward claim {}", id);
    // Checked before the request: without a row there is no reward to show, so nothing is sent.
    const auto row = RowOf(id);
    if (!row) co_return false;
    const ClaimFreeAdRewardClaimResponse answer =
        co_await RewardRequests::FreeAdsClaim(ViewFreeAdRewardRequestDto{.id = id});
    if (answer.Failed()) co_return false;
    // Marked before the popup is awaited, so TapOf already gives Nothing for this row while the
    // popup is handled.
    if (const auto entry = EntryOf(id)) entry->isClaimed = true;
    ServerManager::Instance().HandleRewardResponse(answer);
    const auto rewards = Utilities::ToDictionary(row->reward);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [itemId, amount] : rewards) popup->DictRewardItems.Set(itemId, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::free_reward));
    co_return true;
}

}  // namespace FreeAdRewards

template <class Host>
void FreeAdRewardRows<Host>::OnClickItem(ItemWatchAds& row) {
    if (busy || !row.data || !row.freeAdRewardConfig) return;
    // Copied because the video and the routines outlast this call, and the row may be given other
    // data by then.
    const std::string id = row.data->id;
    switch (FreeAdRewards::TapOf(*row.data, *row.freeAdRewardConfig)) {
        case FreeAdRewards::Tap::Claim:
            this->StartRoutine(OnClaim(id));
            break;
        case FreeAdRewards::Tap::WatchVideo:
            FreeAdRewards::PlayVideo(this->weak_from_this(),
                                     [this, id] { this->StartRoutine(OnWatchAds(id)); });
            break;
        case FreeAdRewards::Tap::Nothing:
            break;
    }
}

template <class Host>
Engine::Task<> FreeAdRewardRows<Host>::OnWatchAds(std::string id) {
    busy = true;
    const bool full = co_await FreeAdRewards::ReportWatched(id);
    // Must be lowered before OnClaim, which returns at once while busy is set; the full row would
    // then stay unclaimed.
    busy = false;
    RedrawRows();
    // The video that fills a row claims it at once.
    if (full) co_await OnClaim(id);
}

template <class Host>
Engine::Task<> FreeAdRewardRows<Host>::OnClaim(std::string id) {
    if (busy) co_return;
    busy = true;
    co_await FreeAdRewards::Claim(id);
    busy = false;
    RedrawRows();
}

// The member templates are defined in this source file, so a new host type needs its own
// instantiation here to link.
template class FreeAdRewardRows<Engine::Component>;
template class FreeAdRewardRows<Controller>;

}  // namespace Velkar
