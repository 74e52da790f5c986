/*
 * Draws one row per configured gift, ordered by milestone, and carries a claim to the server and
 * back. Opening the popup and returning to it both run Refresh, which reads the config again and
 * hands each row a callback into OnClaimEventReward. A claim finds its row, sends the request,
 * applies the granted answer, redraws and then opens the reward popup. An exception other than
 * cancellation ends in a notice instead.
 */
#include "events/rewards/popup_gift_for_consumption.h"
#include "net/endpoints/events/login_event_requests.h"

#include <algorithm>
#include <stdexcept>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/util/collections.h"
#include "engine/scene/node.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/events/login_event_config.h"
#include "records/events/login_event_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/menu_texts.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

// ---- Row ----

void ListComsumableItemGift::OnAwake() {
    // The template serves as the pattern for the cells that Init fills, so it stays hidden itself.
    rewardTemplate->GetNode()->SetActive(false);
    // The handler reads claimAction and configId at the moment of the click, so setting it once is
    // enough however often Init runs; without an action a click does nothing.
    btnClaim->onClick = [this] {
        if (claimAction) claimAction(configId);
    };
}

// Turns the state into four switches before it touches a widget, so an unknown state throws and
// leaves the row as it was. Ready, for example, gives filled bars and a live button over enabled,
// unchecked cells.
void ListComsumableItemGift::Init(const GiftForConsumptionConfig& row, TypeCompleteButton state,
                                  std::function<void(std::string)> onClaim) {
    bool bars = false;
    bool claim = false;
    bool disabled = false;
    bool checked = false;
    switch (state) {
        case TypeCompleteButton::Complete:
            bars = true, disabled = true, checked = true;
            break;
        case TypeCompleteButton::Ready:
            bars = true, claim = true;
            break;
        case TypeCompleteButton::InComplete:
            disabled = true;
            break;
        default:
            throw std::invalid_argument("no such gift row state");
    }
    configId = row.configId;
    claimAction = std::move(onClaim);
    txtMilestone->SetText(" " + std::to_string(row.milestone));
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        cells, rewardTemplate.Ptr(), *rewardTemplate->GetNode()->Parent(), row.reward,
        [disabled, checked](AllItemView& cell, const Item& item) {
            cell.Init(item.itemId, item.number);
            cell.Disable(disabled);
            cell.Check(checked);
        });
    fillBars->SetActive(bars);
    btnClaim->SetInteractable(claim);
    // The button goes only when the claimed mark takes its place; an InComplete row keeps it
    // visible but not interactable.
    btnClaim->GetNode()->SetActive(!checked);
    claimedMark->SetActive(checked);
}

// Needs both tests: an InComplete row has an active button that cannot be pressed, and a Complete
// row has neither.
bool ListComsumableItemGift::ClaimEnabled() const {
    return btnClaim->Interactable() && btnClaim->GetNode()->ActiveSelf();
}

bool ListComsumableItemGift::ClaimedShown() const {
    return claimedMark->ActiveSelf();
}

// ---- Popup ----

std::vector<Engine::Ref<GiftForConsumptionConfig>> PopupGiftForConsumption::OrderedRows() {
    // Stays empty without a config. Null table entries are left out, so callers may dereference
    // every element.
    std::vector<Engine::Ref<GiftForConsumptionConfig>> ordered;
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->GiftConsumption)
            if (row) ordered.push_back(row);
    // Milestones 300, 100, 300 become 100 and then the two 300s in table order. The comparison has
    // to stay strict, as a sort may not be told that equal rows precede each other.
    Utilities::StableSort(ordered, [](const Engine::Ref<GiftForConsumptionConfig>& a,
                                      const Engine::Ref<GiftForConsumptionConfig>& b) {
        return a->milestone < b->milestone;
    });
    return ordered;
}

void PopupGiftForConsumption::OnActive(std::shared_ptr<Data> data) {
    // The data is moved into the base call, so it must not be read after this line.
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    Refresh();
}

void PopupGiftForConsumption::OnTopView() {
    Controller::OnTopView();
    Refresh();
}

// Every row shows the completed look: this popup offers no claim of its own.
void PopupGiftForConsumption::Refresh() {
    ContainerUtilities::UpdateContainer<ListComsumableItemGift,
                                        Engine::Ref<GiftForConsumptionConfig>>(
        rows, rowTemplate.Ptr(), *rowTemplate->GetNode()->Parent(), OrderedRows(),
        [this](ListComsumableItemGift& view, const Engine::Ref<GiftForConsumptionConfig>& row) {
            // Nothing awaits the claim started here, which is why OnClaimEventReward turns its
            // errors into a notice itself.
            view.Init(*row, TypeCompleteButton::Complete,
                      [this](std::string id) { (void)OnClaimEventReward(std::move(id)); });
        });
}

Engine::Task<> PopupGiftForConsumption::OnClaimEventReward(std::string configId) {
    // Holds the popup for the whole coroutine, since members are still used after each co_await
    // and the popup may be closed in between.
    auto keep = Self<PopupGiftForConsumption>();
    // Carries the error text out of the handler, because C++ does not allow co_await inside a
    // catch block.
    std::string failure;
    try {
        Engine::Ref<GiftForConsumptionConfig> row;
        // The loop does not stop at a match: if two rows share an id, the one with the later place
        // in milestone order is taken.
        for (const auto& candidate : OrderedRows())
            if (candidate->configId == configId) row = candidate;
        // An unknown id fails before a request is sent and reaches the player through the notice
        // below.
        if (!row) throw std::runtime_error("no spend gift " + configId);
        ServerManager& server = ServerManager::Instance();
        const ClaimGiftConsumptionResponse answer =
            co_await LoginEventRequests::ClaimGiftConsumption({.configId = configId});
        // The request showed its own box; nothing was granted.
        if (answer.Failed()) co_return;
        // The gift reaches the bag only once the server granted it.
        server.HandleRewardResponse(answer);
        // Analytics and the reward popup take their amounts from the configured row, while the bag
        // is updated from the server's answer.
        const auto rewards = Utilities::ToDictionary(row->reward);
        AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::gift_for_consumption));
        Refresh();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        for (const auto& [id, amount] : rewards) popup->DictRewardItems.Set(id, amount);
        // Counted before the popup is awaited, so ClaimedCount() has already moved while the
        // reward is on display.
        ++claimedCount;
        ++progressCount;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        co_return;
    } catch (const Engine::TaskCanceled&) {
        // Cancellation has to be picked out ahead of the general handler, so that a cancelled task
        // is not reported as an error.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    ++claimedCount;
    ++progressCount;
    // Reached only after a caught exception; a granted and a refused claim have both returned by
    // now.
    auto notice = PopupMessage::Notice(failure, true);
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene), notice);
}

}  // namespace Velkar
