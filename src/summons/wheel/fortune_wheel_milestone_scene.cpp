/*
 * Shows the player's points, the milestone track and the premium pass button, all set by RefreshUI
 * from the save and the wheel manager's records. A tap on a reward either claims through the
 * manager, shows the reward popup and refreshes, or only opens a tooltip with the items. The pass
 * button opens the pass popup and refreshes after a yes. Callbacks given to the panel and the
 * tooltip hold the scene weakly, and the coroutines check that it still lives before they refresh
 * it.
 */
#include "summons/wheel/fortune_wheel_milestone_scene.h"

#include <algorithm>
#include <cmath>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "services/menu/overlay_menu_service.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "summons/wheel/popup_fortune_wheel_pass.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

int Points() {
    const User* save = GameData::TrySave();
    const float points =
        save ? UserSaveUtilities::GetItemAmount(*save, FortuneWheelItems::kPoint) : 0;
    // Fractions are dropped, so 99.9 points do not reach a milestone of 100. The track and the
    // claim check both use this number and therefore agree.
    return static_cast<int>(std::trunc(points));
}

}  // namespace

void FortuneWheelMilestoneScene::OnAwake() {
    Controller::OnAwake();
    backButton->onClick = Call(&FortuneWheelMilestoneScene::OnKeyBack);
    getPremiumPassButton->onClick = Call(&FortuneWheelMilestoneScene::OnClickGetPremiumPass);
    itemContainer->Init({std::string(FortuneWheelItems::kPremium),
                         std::string(FortuneWheelItems::kCoin),
                         std::string(FortuneWheelItems::kPoint)});
}

void FortuneWheelMilestoneScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    RefreshUI();
}

void FortuneWheelMilestoneScene::RefreshUI() {
    const User* save = GameData::TrySave();
    priceItem->Init(std::string(FortuneWheelItems::kPoint),
                    save ? UserSaveUtilities::GetItemAmount(*save, FortuneWheelItems::kPoint) : 0);
    const auto* data = FortuneWheelManager::Instance().Data();
    const bool owned = data && data->hasPremium;
    // Without a loaded record the button is disabled but still carries the offer text, since
    // ownership is not known yet.
    getPremiumPassButton->SetInteractable(data && !owned);
    getPremiumPassButton->SetTextKey(owned ? "STRING_FORTUNE_PREMIUM_OWNED"
                                           : "STRING_FORTUNE_GET_PREMIUM");
    SetMilestonePanelView();
}

void FortuneWheelMilestoneScene::SetMilestonePanelView() {
    auto& wheel = FortuneWheelManager::Instance();
    const auto* config = wheel.Config();
    const auto* data = wheel.Data();
    // With either record missing the panel keeps whatever it showed before.
    if (config == nullptr || data == nullptr) return;
    MilestonePassPanelModel model;
    for (const LuckySpinMilestoneConfig& row : config->milestoneConfigs)
        model.milestoneConfigs.push_back(BaseMilestoneConfig::FromMilestoneRow(row));
    model.listMilestoneClaimed = data->milestoneClaimed;
    model.isPremium = data->hasPremium;
    model.currentMilestone = Points();
    // The scene's own panel stores this callback, so a strong reference could keep the scene alive
    // through its own child.
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    milestonePassPanel->OnClickItemReward([weak](int id, bool isPremium) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            (void)static_cast<FortuneWheelMilestoneScene*>(self.get())
                ->OnClickRewardItem(id, isPremium);
    });
    milestonePassPanel->SetDataView(std::move(model));
}

Engine::Task<> FortuneWheelMilestoneScene::OnClickRewardItem(int id, bool isPremium) {
    auto keep = Self<FortuneWheelMilestoneScene>();
    auto& wheel = FortuneWheelManager::Instance();
    const auto* config = wheel.Config();
    const auto* data = wheel.Data();
    // The id serves as a position counted from 1: with 5 rows, ids 1 to 5 pass and id 3 reads
    // index 2. This matches the right row only while the configuration lists its milestones in id
    // order, starting at 1 and without gaps.
    if (config == nullptr || data == nullptr || id < 1 ||
        id > static_cast<int>(config->milestoneConfigs.size()))
        co_return;
    const LuckySpinMilestoneConfig& row = config->milestoneConfigs[static_cast<size_t>(id - 1)];
    // Both iterators must come from the same list, so the same test picks the begin and the end.
    std::vector<Item> rewards(isPremium ? row.premiumRewards.begin() : row.freeRewards.begin(),
                              isPremium ? row.premiumRewards.end() : row.freeRewards.end());
    PlayUiSound(UiClipId::UI_tap);
    const bool claimed = std::find(data->milestoneClaimed.begin(), data->milestoneClaimed.end(),
                                   id) != data->milestoneClaimed.end();
    // Too few points, an id already claimed or a premium reward without the pass only shows the
    // items. With 80 points, a reward at 100 opens the tooltip, while an unclaimed free reward at
    // 50 goes on to the claim.
    if (Points() < row.milestone || claimed || (isPremium && !data->hasPremium)) {
        if (auto* tooltip = ToolTipController::TryInstance()) {
            std::weak_ptr<Engine::Object> weak = weak_from_this();
            tooltip->ShowTooltipItem(rewards, true, [weak] {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    static_cast<FortuneWheelMilestoneScene*>(self.get())
                        ->PlayUiSound(UiClipId::UI_back_cancel_btn);
            });
        }
        co_return;
    }
    // The request does not say which reward was tapped. `config`, `data` and `row` point into the
    // manager's records, which a refresh can drop during this wait, so they must not be used after
    // it.
    const auto answer = co_await wheel.ClaimMilestone();
    if (!answer || IsDestroyed()) co_return;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer->rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    // The scene can also go away while the popup is awaited, hence a second check.
    if (!IsDestroyed()) RefreshUI();
}

Engine::Task<> FortuneWheelMilestoneScene::OnClickGetPremiumPass() {
    auto keep = Self<FortuneWheelMilestoneScene>();
    auto open = std::make_shared<PopupFortuneWheelMilestonePass::PopupMilestoneData>();
    open->purchaseRewards = FortuneWheelUtil::Instance().GetPremiumPassFreeItem();
    open->unlockPremiumRewards = FortuneWheelUtil::Instance().GetPremiumPassRewards();
    open->shopType = ShopType::FortuneWheelPremium;
    // Without a loaded record the popup keeps its default end time.
    if (const auto* data = FortuneWheelManager::Instance().Data()) open->endTime = data->endTime;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupFortuneWheelMilestonePass::kScene), open);
    // Any other result, or no answer at all, leaves the screen as it was.
    if (answer && answer->Result == ReturnedData::YES && !IsDestroyed()) RefreshUI();
}

}  // namespace Velkar
