#include "events/rewards/free_reward_scene.h"
#include "net/endpoints/events/reward_requests.h"

#include "boot/locale/localization_manager.h"
#include "boot/services/ads_manager.h"
#include "boot/services/analytic_feature.h"
#include "boot/services/analytic_manager.h"
#include "boot/services/item_watch_ads.h"
#include "campaign/menu/overlay_menu.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/boot/ads_records.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;

FreeAdReward* Progress() {
    User* save = GameData::TrySave();
    if (!save || !save->progress || !save->progress->freeAdReward) return nullptr;
    return save->progress->freeAdReward.TryGet();
}

Engine::Ref<FreeAdRewardProgress> EntryOf(const std::string& id) {
    if (FreeAdReward* record = Progress())
        for (const auto& entry : record->progresses)
            if (entry && entry->id == id) return entry;
    return {};
}

Engine::Ref<FreeAdRewardConfig> RowOf(const std::string& id) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->FreeAdRewardConfigRef.Find(id) : nullptr;
    return row ? *row : Engine::Ref<FreeAdRewardConfig>{};
}

}  // namespace

// ---- Panel ----

void PanelFreeReward::OnEnable() {
    UpdateUI();
    Refresh();
}

void PanelFreeReward::UpdateUI() {
    std::vector<Engine::Ref<FreeAdRewardProgress>> entries;
    if (FreeAdReward* record = Progress())
        for (const auto& entry : record->progresses)
            if (entry && RowOf(entry->id)) entries.push_back(entry);
    ContainerUtilities::UpdateContainer<ItemWatchAds, Engine::Ref<FreeAdRewardProgress>>(
        itemAdsPool, rowTemplate.Ptr(), *rowTemplate->GetNode()->Parent(), entries,
        [this](ItemWatchAds& row, const Engine::Ref<FreeAdRewardProgress>& entry) {
            row.SetData([this](ItemWatchAds& tapped) { OnClickItem(tapped); }, entry,
                        RowOf(entry->id));
        });
    txtEmpty->SetActive(entries.empty());
    img_banner->SetSprite("banner_freerewards_inside");
    img_banner->preserveAspect = true;
    txtResetIn->SetTextKey("STRING_EVENT_UNLIMITED");
}

void PanelFreeReward::Refresh() {
    StopRoutines();
    StartRoutine(Countdown());
}

Engine::Task<> PanelFreeReward::Countdown() {
    for (;;) {
        const FreeAdReward* record = Progress();
        if (!record) co_return;
        TextLabelUtilities::SetResetIn(*txtResetIn, record->resetTime, "STRING_RESET_COUNT");
        if (auto plate = img_reset_banner->Get<Engine::RectTransform>())
            plate->SetWidth(TextLabelUtilities::SetWidthTextEqualWords(*txtResetIn).x +
                            offsetResetBackground);
        co_await Engine::Delay(kOneSecondMs);
    }
}

void PanelFreeReward::OnClickItem(ItemWatchAds& row) {
    if (busy || !row.data || !row.freeAdRewardConfig || row.data->isClaimed) return;
    const std::string id = row.data->id;
    // A full row whose claim was refused claims again, so the reward is not lost.
    if (row.data->acquireNumber >= row.freeAdRewardConfig->requireNumber) {
        StartRoutine(OnClaim(id));
        return;
    }
    auto* ads = AppLovinAdsManager::TryInstance();
    if (!ads) return;
    const auto weak = std::weak_ptr(Self<PanelFreeReward>());
    ads->ShowRewardedVideo([weak, id](std::string) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) (void)self->OnWatchAds(id);
    });
}

Engine::Task<> PanelFreeReward::OnWatchAds(std::string id) {
    auto keep = Self<PanelFreeReward>();
    busy = true;
    ServerManager& server = ServerManager::Instance();
    const FreeAdRewardProgressViewResponse answer =
        co_await RewardRequests::FreeAdsView(ViewFreeAdRewardRequestDto{.id = id});
    busy = false;
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    const auto entry = EntryOf(id);
    const auto row = RowOf(id);
    if (!entry || !row) co_return;
    entry->acquireNumber += 1;
    if (entry->acquireNumber >= row->requireNumber) (void)OnClaim(id);
    UpdateUI();
}

Engine::Task<> PanelFreeReward::OnClaim(std::string id) {
    auto keep = Self<PanelFreeReward>();
    Engine::LogInfo(Engine::LogChannel::Events, "free reward claim {}", id);
    const auto row = RowOf(id);
    if (!row || busy) co_return;
    busy = true;
    ServerManager& server = ServerManager::Instance();
    const ClaimFreeAdRewardClaimResponse answer =
        co_await RewardRequests::FreeAdsClaim(ViewFreeAdRewardRequestDto{.id = id});
    busy = false;
    // A refusal (its box shown by the request) leaves the row full and claimable.
    if (answer.Failed()) {
        UpdateUI();
        co_return;
    }
    if (const auto entry = EntryOf(id)) entry->isClaimed = true;
    server.HandleRewardResponse(answer);
    const auto rewards = Utilities::ToDictionary(row->reward);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [itemId, amount] : rewards) popup->DictRewardItems.Set(itemId, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    UpdateUI();
    AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::free_reward));
}

// ---- Screen ----

void FreeRewardScene::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&FreeRewardScene::OnKeyBack);
}

void FreeRewardScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayMenu::OverlayShowSetting::None);
    freeReward->GetNode()->SetActive(true);
    IsAsyncComplete = true;
}

void FreeRewardScene::OnShown() {
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayMenu::OverlayShowSetting::None);
}

Engine::Task<> FreeRewardScene::OpenScene(std::string sceneName, bool fullScene,
                                          std::shared_ptr<Data> data) {
    co_await SceneManager::Instance().AsyncView(std::move(sceneName), fullScene, std::move(data),
                                                true);
}

}  // namespace Velkar
