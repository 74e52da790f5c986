/*
 * Shows the seven-day event as one cell per day, counts down to its end and claims a reward on a
 * tap. OnActive takes the event record from the save, and InitSevenday builds the cells, the price
 * and the countdown from it. A tap travels from the cell's item view through OnClaim to OnClick,
 * which starts Claim. A successful answer puts its days, if it has some, into the save and runs
 * InitSevenday again. The countdown closes the scene once the end time is reached.
 */
#include "events/login/sevenday_event_scene.h"
#include "net/endpoints/events/login_event_requests.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/login_event_wire.h"
#include "records/net/request_records.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;

}  // namespace

bool SevendayEventItem::ShowsLight(int day, bool isClaimed) {
    return day == 3 || day == 5 || day == 7 || (day == 1 && !isClaimed);
}

// A cell that has not been through Init has no data and answers false. An already claimed day also
// answers false, even if canClaim is still set.
bool SevendayEventItem::Claimable() const {
    return data && data->canClaim && !data->isClaimed;
}

void SevendayEventItem::Init(Engine::Ref<EachDayItemRewardsData> day, int number,
                             std::function<void(SevendayEventItem&)> onClick) {
    // Must come first, because Claimable reads this member and decides below on the tap handler
    // and the red dot.
    data = day;
    OnClaim = std::move(onClick);
    // Only a claimable day gets a tap handler. The handler captures this, so the cell must live as
    // long as its item view can call back.
    if (Claimable()) {
        itemCell->Init(day->itemId, day->number, [this] {
            if (OnClaim) OnClaim(*this);
        });
    } else {
        itemCell->Init(day->itemId, day->number);
    }
    txtDay->SetText(MenuTexts::TrFormat("STRING_DAY_FORMAX", number));
    itemCell->Check(day->isClaimed);
    itemCell->Reddot(Claimable());
    itemCell->Disable(day->isClaimed);
    lightRotate->SetActive(ShowsLight(number, day->isClaimed));
}

void SevendayEventScene::OnAwake() {
    Controller::OnAwake();
    backgroundButton->onClick = [this] {
        PlayUiSound(UiClipId::UI_back_cancel_btn);
        OnKeyBack();
    };
    backButton->onClick = Call(&SevendayEventScene::OnKeyBack);
}

void SevendayEventScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    const User* save = GameData::TrySave();
    // Without a save the record stays null, and InitSevenday then shows no days and a price of 0.
    sevendayData = save ? save->sevenDays : Engine::Ref<SevenDaysEventData>{};
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    InitSevenday();
}

void SevendayEventScene::OnShown() {
    IsAsyncComplete = true;
}

void SevendayEventScene::InitSevenday() {
    std::vector<Engine::Ref<EachDayItemRewardsData>> days;
    // Null entries are dropped before numbering, so the rest close up: of three entries with the
    // second null, the third is shown as day 2.
    if (sevendayData)
        for (const auto& day : sevendayData->days)
            if (day) days.push_back(day);
    ContainerUtilities::UpdateContainer<SevendayEventItem, Engine::Ref<EachDayItemRewardsData>>(
        cells, dayTemplate.Ptr(), *dayTemplate->GetNode()->Parent(), days,
        [this](SevendayEventItem& cell, const Engine::Ref<EachDayItemRewardsData>& day, int i) {
            // The index starts at 0 and the day number at 1, so index 6 becomes day 7, which
            // ShowsLight lights.
            cell.Init(day, i + 1, [this](SevendayEventItem& tapped) { OnClick(tapped); });
        });
    // This method runs on opening and again after a claim. Stopping the old routine first keeps a
    // second countdown from running beside it.
    StopRoutines();
    StartRoutine(Countdown());
    // The cast to long cuts off a fraction, so a price of 4.99 would read 4.
    txtPriceTag->SetText(sevendayData
                             ? std::to_string(static_cast<long>(sevendayData->price.number))
                             : std::string("0"));
}

Engine::Task<> SevendayEventScene::Countdown() {
    for (;;) {
        SetTimeView();
        // Tested before the wait, so the loop ends in the same pass in which SetTimeView finds the
        // event over.
        if (isOutOftime) co_return;
        co_await Engine::DelayRealtime(kOneSecondMs);
    }
}

void SevendayEventScene::SetTimeView() {
    const std::int64_t end = sevendayData ? sevendayData->endTime : 0;
    // One call both writes the remaining time into the label and tells whether the end has been
    // reached.
    const bool ended =
        TextLabelUtilities::SetEndIn(*timeEndText, end, "#b2d175", "STRING_END_COUNT");
    TextLabelUtilities::SetWidthTextEqualWords(*timeEndText);
    if (!ended) return;
    // Set before the scene closes, since Countdown reads it as soon as this method returns.
    isOutOftime = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) {
        menu->CheckSevenDayEventVisible();
        menu->UpdateMinimizeLeftButton();
    }
    SceneManager::Instance().Close(kScene);
}

void SevendayEventScene::OnClick(SevendayEventItem& cell) {
    if (!cell.Claimable()) return;
    // The task is not awaited, so further taps can arrive while it runs; Claim itself has to turn
    // them away.
    Claim();
}

Engine::Task<> SevendayEventScene::Claim() {
    // Holds the scene for the whole coroutine. The countdown can close the scene during one of the
    // awaits below, and the members are still used after them.
    auto keep = Self<SevendayEventScene>();
    if (claiming) co_return;
    claiming = true;
    // Created only after the test above. If it came earlier, a second tap leaving at that test
    // would release the flag of the claim still running. From here on, each way out releases it,
    // the failed answer included.
    const Engine::FlagOnExit done(claiming);
    Engine::LogInfo(Engine::LogChannel::Events, "seven-day event claim");
    ServerManager& server = ServerManager::Instance();
    const ClaimSevenDayResponse answer =
        co_await LoginEventRequests::ClaimSevenDayEvent(EmptyRequest{});
    // A refused claim leaves the saved days and the cells as they were, and the flag stays set
    // until the error box is done.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
    // An answer without rewards skips the popup and the analytics event, but the days below are
    // still taken over.
    if (!answer.rewards.Empty()) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer.rewards;
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
        AnalyticManager::AnalyticEarnCurrency(answer.rewards,
                                              std::string(Feature::seven_days_event));
    }
    // A claim answer without days keeps the list shown.
    if (!answer.days.empty()) {
        // The save is looked up again here, after the awaits. The new days go into the save while
        // InitSevenday reads sevendayData, so the refresh relies on both referring to the same
        // record.
        if (User* save = GameData::TrySave(); save && save->sevenDays)
            save->sevenDays->days = answer.days;
    }
    InitSevenday();
}

}  // namespace Velkar
