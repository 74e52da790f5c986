/*
 * Draws the free-ad reward rows and the popup that lists them. WatchAdsRowOf turns progress and
 * configuration into plain display state, and SetData puts that state on a row's controls. The
 * popup's Refresh takes the entries from ShownEntries, reuses or clones rows and hands each one a
 * callback, so a tap runs from the row through OnClickItem in the base class, which calls
 * RedrawRows and so Refresh again when a request ends.
 */
#include "services/ads/item_watch_ads.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/text/format.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/core/config_all.h"
#include "screens/common/screen_texts.h"
#include "services/ads/ads_manager.h"
#include "services/ads/free_ad_rewards.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

std::string AmountText(float amount) {
    // The cast drops the fraction: 2.7 reads "2".
    return Engine::FormatText("{0}", static_cast<long>(amount));
}

}  // namespace

WatchAdsRowState WatchAdsRowOf(const FreeAdRewardProgress& progress,
                               const FreeAdRewardConfig& config) {
    WatchAdsRowState state;
    // A negative requirement counts as zero, which makes the row full from the start.
    const int need = std::max(0, config.requireNumber);
    const bool full = progress.acquireNumber >= need;
    // The count is capped at the requirement: 5 watched of 3 reads "3/3", while 1 of 3 reads "1/3"
    // and fills a third of the bar.
    const int shown = full ? need : progress.acquireNumber;
    state.progressText = std::to_string(shown) + "/" + std::to_string(need);
    // With nothing required the bar is full, which also avoids dividing by zero.
    state.fraction = need > 0 ? float(shown) / float(need) : 1.0f;
    if (progress.isClaimed) {
        state.interactable = false;
        state.highlight = false;
        // The bar is full for a claimed row even when its count is below the requirement; the text
        // still shows the real count.
        state.fraction = 1;
        state.buttonKey = "STRING_COLLECT";
        return state;
    }
    // A full row whose claim did not go through stays pressable and claims on its button:
    // otherwise a failed claim could never be collected.
    state.buttonKey = full ? "STRING_COLLECT" : "STRING_WATCH_ADS_NOW";
    return state;
}

// For "a-b-c", index 1 gives "b" and index 3 gives an empty string, as does a negative index.
std::string ItemWatchAds::GetNameFromReward(std::string_view text, int index) {
    int at = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find('-', start);
        // For the last piece cut is npos, so the length is larger than what is left and substr
        // stops at the end of the text.
        if (at == index) return std::string(text.substr(start, cut - start));
        if (cut == std::string_view::npos) return {};
        start = cut + 1;
        ++at;
    }
}

void ItemWatchAds::OnAwake() {
    btnClaim->onClick = [this] { OnTapWatchAds(); };
}

void ItemWatchAds::SetData(std::function<void(ItemWatchAds&)> onClick,
                           Ref<FreeAdRewardProgress> progressData, Ref<FreeAdRewardConfig> config) {
    OnClickWatchAds = std::move(onClick);
    data = std::move(progressData);
    freeAdRewardConfig = std::move(config);
    // Both progress and configuration must be set, as they are dereferenced without a check;
    // Refresh passes only entries that have a row.
    const FreeAdRewardConfig& row = *freeAdRewardConfig;
    // With no reward configured, the item cell and the sentence keep what they showed before. Of
    // several rewards, the first is shown.
    if (!row.reward.empty()) {
        const Item& first = row.reward.front();
        if (auto cell = rewardItemView->Get<AllItemView>()) cell->Init(first.itemId, first.number);
        // "video(s)" reads "video" for one and "videos" for more.
        std::string sentence = Tr("STRING_WATCH_X_TO_EARN_Y");
        // Done before formatting, so an "(s)" inside the item's name is left alone.
        for (std::size_t at = sentence.find("(s)"); at != std::string::npos;
             at = sentence.find("(s)", at))
            sentence.replace(at, 3, row.requireNumber == 1 ? "" : "s");
        txtContent->SetText(Engine::FormatText(
            sentence, row.requireNumber,
            AmountText(first.number) + " " + Tr("TOOLTIP_NAME_" + first.itemId)));
    }
    const WatchAdsRowState state = WatchAdsRowOf(*data, row);
    txtProgress->SetText(state.progressText);
    progress->SetValue(state.fraction);
    btnClaim->SetInteractable(state.interactable);
    fxButton->SetActive(state.highlight);
    txtTextBtn->SetText(Tr(state.buttonKey));
}

void ItemWatchAds::OnTapWatchAds() {
    // The row passes itself, so the host can read the id, progress and configuration from it.
    if (OnClickWatchAds) OnClickWatchAds(*this);
}

void PopupWatchAds::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    backButton->onClick = [this] { OnKeyBack(); };
    // The offer's own ad button has nothing behind it yet: the list below pays for ads.
    watchAdsButton->GetNode()->SetActive(false);
    remainCountText->SetText("");
    // The template stays hidden and serves as the source that Refresh clones rows from.
    rowTemplate->SetActive(false);
    const ConfigAll* config = GameData::TryConfig();
    if (config && !config->RewardedAdsConfig.empty() && config->RewardedAdsConfig.front()) {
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
    // Set last, once the rows are filled.
    IsAsyncComplete = true;
}

void PopupWatchAds::Refresh() {
    const auto entries = FreeAdRewards::ShownEntries();
    const auto parent = rowTemplate->ParentPtr();
    // Rows are added but never removed: going from 3 entries to 5 clones two more, named "freeAd4"
    // and "freeAd5".
    for (std::size_t i = rows.size(); i < entries.size(); ++i) {
        auto node = Engine::Instantiate(rowTemplate.Ptr(), parent);
        node->SetName("freeAd" + std::to_string(i + 1));
        rows.push_back(node->Get<ItemWatchAds>());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Surplus rows are hidden and kept for later: with 5 rows and 3 entries, the last two go
        // inactive. Visible rows are filled anew by position, so a row may come to show another
        // entry.
        rows[i]->GetNode()->SetActive(i < entries.size());
        if (i < entries.size())
            rows[i]->SetData([this](ItemWatchAds& tapped) { OnClickItem(tapped); }, entries[i],
                             FreeAdRewards::RowOf(entries[i]->id));
    }
    txtEmpty->GetNode()->SetActive(entries.empty());
    // Runs after rows are shown or hidden, so the height is fitted to the current list.
    ScrollRectUtil::FitHeightToContent(*rewardList, kMostListHeight);
}

}  // namespace Velkar
