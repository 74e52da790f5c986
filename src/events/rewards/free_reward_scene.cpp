/*
 * Lists the ads that pay free rewards and counts down to their reset. The screen hides the overlay
 * menu and activates the panel; on being enabled, the panel fills its rows and then starts the
 * countdown. The countdown rereads the save's record on every pass and ends when there is none.
 */
#include "events/rewards/free_reward_scene.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/boot/ads_records.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "services/ads/free_ad_rewards.h"
#include "services/ads/item_watch_ads.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;

// Null if the save, its progress or the free-ad record is missing, so callers need just one test.
FreeAdReward* Progress() {
    User* save = GameData::TrySave();
    if (!save || !save->progress || !save->progress->freeAdReward) return nullptr;
    return save->progress->freeAdReward.TryGet();
}

}  // namespace

// ---- Panel ----

void PanelFreeReward::OnEnable() {
    UpdateUI();
    Refresh();
}

void PanelFreeReward::UpdateUI() {
    const auto entries = FreeAdRewards::ShownEntries();
    ContainerUtilities::UpdateContainer<ItemWatchAds, Engine::Ref<FreeAdRewardProgress>>(
        itemAdsPool, rowTemplate.Ptr(), *rowTemplate->GetNode()->Parent(), entries,
        [this](ItemWatchAds& row, const Engine::Ref<FreeAdRewardProgress>& entry) {
            // Rows are reused, so the callback and the entry are set anew on each redraw.
            row.SetData([this](ItemWatchAds& tapped) { OnClickItem(tapped); }, entry,
                        FreeAdRewards::RowOf(entry->id));
        });
    txtEmpty->SetActive(entries.empty());
    img_banner->SetSprite("banner_freerewards_inside");
    img_banner->preserveAspect = true;
    // Stays on the label when Countdown finds no record to replace it with.
    txtResetIn->SetTextKey("STRING_EVENT_UNLIMITED");
}

void PanelFreeReward::Refresh() {
    // Without this, enabling the panel again would leave two countdowns running.
    StopRoutines();
    StartRoutine(Countdown());
}

Engine::Task<> PanelFreeReward::Countdown() {
    for (;;) {
        // Fetched anew each second, so no pointer into the save is held over the delay.
        const FreeAdReward* record = Progress();
        if (!record) co_return;
        TextLabelUtilities::SetResetIn(*txtResetIn, record->resetTime, "STRING_RESET_COUNT");
        // The plate follows the text: a text 120 wide with the default offset of 30 gives 150.
        if (auto plate = img_reset_banner->Get<Engine::RectTransform>())
            plate->SetWidth(TextLabelUtilities::SetWidthTextEqualWords(*txtResetIn).x +
                            offsetResetBackground);
        co_await Engine::Delay(kOneSecondMs);
    }
}

// ---- Screen ----

void FreeRewardScene::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&FreeRewardScene::OnKeyBack);
}

void FreeRewardScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    freeReward->GetNode()->SetActive(true);
    IsAsyncComplete = true;
}

void FreeRewardScene::OnShown() {
    // Repeats the setting made in OnActive, so the menu is hidden again when the screen is shown.
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
}

Engine::Task<> FreeRewardScene::OpenScene(std::string sceneName, bool fullScene,
                                          std::shared_ptr<Data> data) {
    // The name and data are by-value parameters, held by the coroutine until the load ends.
    co_await SceneManager::Instance().AsyncView(std::move(sceneName), fullScene, std::move(data),
                                                true);
}

}  // namespace Velkar
