/*
 * Draws the spend gift from what ConsumptionUtil reports and lets the player claim a milestone.
 * ConsumptionScene turns the milestone count into equally many track segments and cards, and each
 * fills itself by its index, so a redraw is simply another Fill. A tap on a card runs Collect,
 * which claims, shows the rewards in a popup and refills that card; the whole list is redrawn when
 * the screen is on top again. HasData guards the reads, because the gift's manager or its data may
 * be absent.
 */
#include "events/rewards/consumption_scene.h"

#include <algorithm>

#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "events/timed/consumption_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Both conditions matter: a manager can exist while its data is not available.
bool HasData() {
    const auto* gift = ConsumptionManager::TryInstance();
    return gift && gift->Available();
}

}  // namespace

// ---- Segment ----

void ConsumptionMilestoneProgress::Fill(int index) {
    const int milestone = ConsumptionUtil::GetCurrentMilestone(index);
    const int points = ConsumptionUtil::GetPaymentPoint();
    txtMilestone->SetText(std::to_string(milestone));
    // With points exactly on the milestone the node is lit but the bar stays hidden, as it would
    // have no length yet.
    fill->SetActive(milestone < points);
    node->SetActive(points >= milestone);
    const bool last = index + 1 >= ConsumptionUtil::GetAmountListItem();
    baseBar->SetActive(!last);
    // The last milestone has no next one to run towards, so it leaves before GetNextMilestone is
    // asked.
    if (last) {
        fill->SetActive(false);
        return;
    }
    const int next = ConsumptionUtil::GetNextMilestone(index);
    const float span = static_cast<float>(next - milestone);
    // With milestone 100, next 300 and 150 points this is 50 / 200 = 0.25. Points beyond the next
    // milestone clamp to 1, and a span of zero counts as full instead of dividing by it.
    const float amount =
        span > 0 ? std::clamp(static_cast<float>(points - milestone) / span, 0.0f, 1.0f) : 1.0f;
    EventHelper::SetProgressBar(amount, *fill, false);
}

// ---- Card ----

void ConsumptionMilestoneItem::OnAwake() {
    btnClaim->onClick = [this] { (void)Collect(); };
    rewardTemplate->GetNode()->SetActive(false);
}

void ConsumptionMilestoneItem::Fill(int i) {
    index = i;
    isClaim = ConsumptionUtil::IsClaimed(i);
    const int milestone = ConsumptionUtil::GetCurrentMilestone(i);
    const bool reached = ConsumptionUtil::GetPaymentPoint() >= milestone;
    txtMilestone->SetText(MenuTexts::TrFormat("STRING_SPEND_GIFT_MILESTONE", milestone));
    const std::vector<Item> rewards = ConsumptionUtil::Rewards(i);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardCells, rewardTemplate.Ptr(), *rewardTemplate->GetNode()->Parent(), rewards,
        [this, reached](AllItemView& cell, const Item& item) {
            cell.Init(item.itemId, item.number);
            // A claimed reward is never locked, even if the points read now are below its
            // milestone.
            cell.Lock(!isClaim && !reached);
            cell.Check(isClaim);
            cell.Disable(isClaim);
        });
    belowMilestone->SetActive(!reached);
    btnClaimed->SetActive(reached && isClaim);
    btnClaim->GetNode()->SetActive(reached && !isClaim);
    highlight->SetActive(reached && !isClaim);
}

Engine::Task<> ConsumptionMilestoneItem::Collect() {
    // Holds the card alive over the awaits. It is declared before the flag guard, so it is
    // released after it, while the flag still exists.
    auto keep = Self<ConsumptionMilestoneItem>();
    if (collecting || !HasData()) co_return;
    if (!ConsumptionUtil::CanClaim(index)) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_CLAIM_PREVIOUSLY"));
        co_return;
    }
    collecting = true;
    const Engine::FlagOnExit done(collecting);
    // The call names no milestone; what was paid comes back in the result and fills the popup. The
    // red dot is checked again whether or not the claim succeeded.
    const auto result = co_await ConsumptionManager::Instance().ClaimReward();
    ReddotManager::Instance().CheckReddot(ReddotName::Consumption);
    if (result) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        for (const auto& [id, amount] : result->rewards) popup->DictRewardItems.Set(id, amount);
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    }
    // Tested again because the data may have gone during the awaits.
    if (HasData()) Fill(index);
}

// ---- Screen ----

void ConsumptionScene::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&ConsumptionScene::OnKeyBack);
}

void ConsumptionScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    eventEndTime = HasData() ? ConsumptionUtil::GetEndTime() : 0;
    ShowMilestones();
    // Ends a countdown left from an earlier activation, so that two never write the same label.
    StopRoutines();
    if (eventEndTime > 0)
        StartRoutine(EventHelper::CountdownTimerWithBackground(
            eventEndTime, txtEndIn.Ptr(), bgEndIn.Ptr(),
            [] { SceneManager::Instance().Close(kScene); }));
    else
        txtEndIn->SetTextKey("STRING_EVENT_UNLIMITED");
}

void ConsumptionScene::OnTopView() {
    Controller::OnTopView();
    // Collect refills only its own card; this brings the other cards, the segments and the points
    // up to date.
    ShowMilestones();
}

// Without the event's data (its load was refused) the screen says so and shows no milestone.
void ConsumptionScene::ShowMilestones() {
    const bool loaded = HasData();
    txtEmpty->SetActive(!loaded);
    // A count of zero asks the containers for no segments or cards, so no Fill runs without data.
    const int count = loaded ? ConsumptionUtil::GetAmountListItem() : 0;
    txtPoints->SetText("x" + std::to_string(loaded ? ConsumptionUtil::GetPaymentPoint() : 0));
    ContainerUtilities::UpdateContainer<ConsumptionMilestoneProgress>(
        segments, segmentTemplate.Ptr(), *segmentTemplate->GetNode()->Parent(), count,
        [](ConsumptionMilestoneProgress& segment, int i) { segment.Fill(i); });
    ContainerUtilities::UpdateContainer<ConsumptionMilestoneItem>(
        cards, cardTemplate.Ptr(), *cardTemplate->GetNode()->Parent(), count,
        [](ConsumptionMilestoneItem& card, int i) { card.Fill(i); });
}

}  // namespace Velkar
