/*
 * Lists rewards earned by watching ads and runs the server requests behind each row. Refresh gives
 * every config entry a row and the matching progress record from the save, and a tap comes back
 * through the row's callback to OnClickItem, which either shows an ad or claims. After the ad,
 * OnWatchAds reports the view and counts it, and OnClaim marks the row claimed, updates the
 * inventory and opens the reward popup. Both change the progress record first and then call
 * Refresh, which redraws the rows from it.
 */
#include "boot/services/item_watch_ads.h"

#include <algorithm>

#include "boot/services/ads_manager.h"
#include "boot/startup/boot_server_ui.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/text/format.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/boot/ads_records.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace {

constexpr std::string_view kViewPath = "/api/v{version}/marketplace/game/free-ad-reward/view";
constexpr std::string_view kClaimPath = "/api/v{version}/marketplace/game/free-ad-reward/claim";

std::string AmountText(float amount) {
    // The cast drops the fraction, so 2.9 shows as 2.
    return Engine::FormatText("{0}", static_cast<long>(amount));
}

}  // namespace

// Works out what a row draws from its progress and config alone. The shown count is capped at the
// need: 7 views of 5 give "5/5" and a fraction of 1, while 2 of 5 give "2/5" and 0.4. A negative
// need is treated as 0, and a need of 0 gives a full bar without dividing by it.
WatchAdsRowState WatchAdsRowOf(const FreeAdRewardProgress& progress,
                               const FreeAdRewardConfig& config) {
    // Only the claimed branch below sets interactable, highlight and claimed; other rows keep the
    // defaults of the state type.
    WatchAdsRowState state;
    const int need = std::max(0, config.requireNumber);
    const bool full = progress.acquireNumber >= need;
    const int shown = full ? need : progress.acquireNumber;
    state.progressText = std::to_string(shown) + "/" + std::to_string(need);
    state.fraction = need > 0 ? float(shown) / float(need) : 1.0f;
    if (progress.isClaimed) {
        state.interactable = false;
        state.highlight = false;
        state.fraction = 1;
        state.claimed = true;
        state.buttonKey = "STRING_CLAIMED";
        return state;
    }
    // A full row whose claim did not go through claims on its button, so nothing is lost.
    state.buttonKey = full ? "STRING_COLLECT" : "STRING_WATCH_ADS";
    return state;
}

// Returns the part at the given index, counted from 0, of a text split at hyphens: index 1 of
// "a-50-b" gives "50". An index past the last part, or a negative one, gives an empty string.
std::string ItemWatchAds::GetNameFromReward(std::string_view text, int index) {
    int at = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find('-', start);
        // For the last part cut is npos, so the length is far too large, and substr cuts it off at
        // the end of the text.
        if (at == index) return std::string(text.substr(start, cut - start));
        if (cut == std::string_view::npos) return {};
        start = cut + 1;
        ++at;
    }
}

void ItemWatchAds::OnAwake() {
    btnClaim->onClick = [this] { OnTapWatchAds(); };
}

// Fills the row and is called again on the same row at every refresh. Both references must be set,
// since they are dereferenced here, and the row keeps them because OnClickItem later reads the
// count and the need from the tapped row.
void ItemWatchAds::SetData(std::function<void(ItemWatchAds&)> onClick,
                           Ref<FreeAdRewardProgress> progressData, Ref<FreeAdRewardConfig> config) {
    OnClickWatchAds = std::move(onClick);
    data = std::move(progressData);
    freeAdRewardConfig = std::move(config);
    const FreeAdRewardConfig& row = *freeAdRewardConfig;
    if (!row.reward.empty()) {
        const Item& first = row.reward.front();
        if (auto cell = rewardItemView->Get<AllItemView>()) cell->Init(first.itemId, first.number);
        txtContent->SetText(Engine::FormatText(
            Tr("STRING_WATCH_X_TO_EARN_Y"), row.requireNumber,
            AmountText(first.number) + " " + Tr("TOOLTIP_NAME_" + first.itemId)));
    }
    const WatchAdsRowState state = WatchAdsRowOf(*data, row);
    txtProgress->SetText(state.progressText);
    progress->SetValue(state.fraction);
    btnClaim->SetInteractable(state.interactable);
    btnClaim->GetNode()->SetActive(!state.claimed);
    claimedMark->SetActive(state.claimed);
    fxButton->SetActive(state.highlight);
    txtTextBtn->SetText(Tr(state.buttonKey));
}

void ItemWatchAds::OnTapWatchAds() {
    if (OnClickWatchAds) OnClickWatchAds(*this);
}

void PopupWatchAds::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    backButton->onClick = [this] { OnKeyBack(); };
    // The offer's own ad button has nothing behind it yet: the list below pays for ads.
    watchAdsButton->GetNode()->SetActive(false);
    remainCountText->SetText("");
    rowTemplate->SetActive(false);
    const ConfigAll* config = GameData::TryConfig();
    if (config && !config->RewardedAdsConfig.empty() && config->RewardedAdsConfig.front()) {
        // Only the first item of the first config entry is shown in the offer's cell.
        const std::vector<Item> reward =
            Utilities::ParseStringToListItem(config->RewardedAdsConfig.front()->reward);
        if (!reward.empty()) {
            if (auto cell = inventoryItem->Get<AllItemView>()) {
                cell->Init(reward.front().itemId, reward.front().number);
            }
        }
    }
}

void PopupWatchAds::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* ads = AppLovinAdsManager::TryInstance()) ads->RecheckData();
    Refresh();
    IsAsyncComplete = true;
}

// Finds the progress record for an id, or adds a new one to the save so that the next call finds
// the same record and its count. Without a save or its progress part it returns a loose record
// that is stored nowhere and has no id set.
Ref<FreeAdRewardProgress> PopupWatchAds::ProgressOf(const std::string& id) {
    User* save = GameData::TrySave();
    if (!save || !save->progress) return Engine::MakeRef<FreeAdRewardProgress>();
    auto& progressRecord = save->progress;
    if (!progressRecord->freeAdReward)
        progressRecord->freeAdReward = Engine::MakeRef<FreeAdReward>();
    for (const auto& entry : progressRecord->freeAdReward->progresses) {
        if (entry && entry->id == id) return entry;
    }
    auto made = Engine::MakeRef<FreeAdRewardProgress>();
    made->id = id;
    progressRecord->freeAdReward->progresses.push_back(made);
    return made;
}

void PopupWatchAds::Refresh() {
    const ConfigAll* config = GameData::TryConfig();
    std::size_t used = 0;
    if (config) {
        const auto parent = rowTemplate->ParentPtr();
        for (const auto& entry : config->FreeAdRewardConfig) {
            if (!entry) continue;
            // Rows are reused between refreshes and cloned only when there are too few: with 3
            // rows and 5 entries, 2 are made. Surplus rows are hidden after the loop, not
            // destroyed, so the vector never shrinks here.
            if (used >= rows.size()) {
                auto node = Engine::Instantiate(rowTemplate.Ptr(), parent);
                node->SetName("freeAd" + std::to_string(used + 1));
                rows.push_back(node->Get<ItemWatchAds>());
            }
            auto& row = rows[used++];
            row->GetNode()->SetActive(true);
            row->SetData([this](ItemWatchAds& tapped) { OnClickItem(tapped); },
                         ProgressOf(entry->id), entry);
        }
    }
    for (std::size_t i = used; i < rows.size(); ++i) rows[i]->GetNode()->SetActive(false);
    txtEmpty->GetNode()->SetActive(used == 0);
    ScrollRectUtil::FitHeightToContent(*rewardList, kMostListHeight);
}

void PopupWatchAds::OnClickItem(ItemWatchAds& row) {
    // The busy flag is up while a view or claim request waits for its answer, so a tap in that
    // time is dropped.
    if (busy || !row.data || row.data->isClaimed) return;
    const std::string id = row.data->id;
    // The count decides between claim and ad. A row that filled up but whose claim failed goes
    // straight to the claim, with no further ad.
    if (row.data->acquireNumber >= row.freeAdRewardConfig->requireNumber) {
        StartRoutine(OnClaim(id));
        return;
    }
    auto* ads = AppLovinAdsManager::TryInstance();
    if (!ads) return;
    // The popup may be gone when the ad ends, so the callback holds it weakly and carries the id
    // by value instead of a reference to the row.
    const auto weak = std::weak_ptr(Self<PopupWatchAds>());
    ads->ShowRewardedVideo([weak, id](std::string) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            self->StartRoutine(self->OnWatchAds(id));
        }
    });
}

Engine::Task<> PopupWatchAds::OnWatchAds(std::string id) {
    busy = true;
    auto& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiPost<FreeAdRewardProgressViewResponse>(
        ViewFreeAdRewardRequestDto{.id = id}, std::string(kViewPath));
    // Lowered before the error box is awaited, so the flag spans the request alone; OnClaim raises
    // it again for its own.
    busy = false;
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // The answer is read only for its error, and the count goes up by one locally. The record is
    // looked up by id after the wait rather than held across it.
    Ref<FreeAdRewardProgress> progress = ProgressOf(id);
    progress->acquireNumber += 1;
    Refresh();
    const ConfigAll* config = GameData::TryConfig();
    // Without a config, or with no entry for this id, the view is counted but no claim follows.
    const auto* row = config ? config->FreeAdRewardConfigRef.Find(id) : nullptr;
    // The ad that fills the row claims it at once.
    if (row && *row && progress->acquireNumber >= (*row)->requireNumber) co_await OnClaim(id);
}

Engine::Task<> PopupWatchAds::OnClaim(std::string id) {
    busy = true;
    auto& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiPost<ClaimFreeAdRewardClaimResponse>(
        ViewFreeAdRewardRequestDto{.id = id}, std::string(kClaimPath));
    busy = false;
    if (!answer.errorMessage.empty()) {
        // The row stays full and its button claims again.
        co_await server.ShowErrorBox(answer);
        Refresh();
        co_return;
    }
    ProgressOf(id)->isClaimed = true;
    // The two lists of the answer serve different ends: itemsRemain is written to the inventory,
    // while itemsAdded only fills the reward popup. Swapping them would put the gain where the
    // remaining amount belongs.
    for (std::size_t i = 0; i < answer.itemsRemain.Size(); ++i) {
        server.UpdateInventoryItem(answer.itemsRemain.KeyAt(i), answer.itemsRemain.ValueAt(i));
    }
    // Redrawn before the popup opens, so the row already reads as claimed behind it.
    Refresh();
    auto rewards = std::make_shared<PopupReward::PopupRewardData>();
    rewards->DictRewardItems = answer.itemsAdded;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), rewards);
}

}  // namespace Velkar
