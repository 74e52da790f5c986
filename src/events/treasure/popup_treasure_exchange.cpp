/*
 * Shows the treasure event's exchange offers and carries out a chosen exchange. Init redraws the
 * panel from the manager's cached event, both on opening and on each return to the top. A click on
 * an offer runs a routine that asks for an amount, sends the exchange, applies the rewards to the
 * player and shows them. A countdown routine closes the screen and its popups when the event ends.
 */
#include "events/treasure/popup_treasure_exchange.h"

#include "events/treasure/treasure_manager.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kMaps = "TMP";
constexpr std::string_view kCountdownColour = "#00FAFF";

}  // namespace

void PopupMysticalTreasureExchange::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&PopupMysticalTreasureExchange::onClickBack);
    btnGetMore->onClick = Call(&PopupMysticalTreasureExchange::onClickGetMore);
    InitNavigatorItemModel();
}

// Built once, from the event as it was cached when the screen was made.
void PopupMysticalTreasureExchange::InitNavigatorItemModel() {
    const auto* manager = MysticalTreasureManager::TryInstance();
    // One branch is a temporary, so the conditional yields a Ref of its own, and the const
    // reference keeps it alive to the end of the method.
    const auto& cache = manager ? manager->GetCacheMysticalTreasureRespone()
                                : Engine::Ref<MysticalTreasureResponse>{};
    _navigatorItemViewModels = {{.backgroundId = 1,
                                 .title = "STRING_DAILY_QUEST_CHESTS",
                                 .endTime = cache ? cache->timeEndDoQuests : 0,
                                 .navigationType = ENavigatorType::DailyQuest},
                                {.backgroundId = 2,
                                 .title = "STRING_MYSTICAL_MYSTICAL_SHOP_DEAL",
                                 .endTime = cache ? cache->endTime : 0,
                                 .navigationType = ENavigatorType::PopupMysticalShop}};
}

void PopupMysticalTreasureExchange::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    // Ends the countdown of an earlier opening. The flag must be cleared with it and before Init,
    // or SetTimeView would take the countdown as still running and start none.
    StopRoutines();
    counting = false;
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    Init();
}

// Runs again when a popup above closes, so the rows show the exchange counts that the manager
// updated meanwhile.
void PopupMysticalTreasureExchange::OnTopView() {
    Controller::OnTopView();
    Init();
}

void PopupMysticalTreasureExchange::Init() {
    ItemExchangePanelModel model{.listItemExchangeModel =
                                     MysticalTreasureUtils::ListExchangeItem()};
    itemExchangePanel->SetDataView(std::move(model),
                                   [this](int index) { StartRoutine(OnClickItemExchange(index)); });
    SetTimeView();
    itemContainer->Init({std::string(kMaps)});
}

// The countdown starts once per opening: stopping it would also stop an exchange in progress.
void PopupMysticalTreasureExchange::SetTimeView() {
    if (counting) return;
    const auto* manager = MysticalTreasureManager::TryInstance();
    const std::int64_t endTime = manager ? manager->getEndTime() : 0;
    if (endTime == 0) {
        // The flag stays false here, so a later Init looks at the end time again once the event is
        // cached.
        txtEndTime->SetTextKey("STRING_EVENT_UNLIMITED");
        return;
    }
    counting = true;
    StartRoutine(EventHelper::CountdownTimer(
        endTime, txtEndTime.Ptr(), [this] { onEndEvent(); }, std::string(kCountdownColour),
        "STRING_END_COUNT"));
}

// The amount popup and the message box may lie over the screen when time runs out, so they are
// closed too.
void PopupMysticalTreasureExchange::onEndEvent() {
    SceneManager& screens = SceneManager::Instance();
    screens.Close(kScene);
    screens.Close(PopupItemExchangeNotice::kScene);
    screens.Close(PopupMessage::kScene);
}

// The row's index is the offer's id, and so its position from 1.
Engine::Task<> PopupMysticalTreasureExchange::OnClickItemExchange(int index) {
    auto keep = Self<PopupMysticalTreasureExchange>();
    // Row 1 reads position 0. getItemExchange throws when the position is not in the cached list.
    const auto offer = MysticalTreasureManager::Instance().getItemExchange(index - 1);
    // The cost is counted in treasure maps, whatever item the price names.
    priceOneExchange = offer->price.number;
    // The third argument is the number of exchanges left: a limit of 5 with 2 made gives 3.
    const auto chosen = co_await PopupItemExchangeNotice::Ask(
        {Item(std::string(kMaps), priceOneExchange)}, {offer->reward},
        offer->limit - offer->timesExchange, index);
    // Nothing chosen means no request is sent.
    if (!chosen) co_return;
    co_await ExchangeButtonClick(chosen->id, chosen->amount);
}

Engine::Task<> PopupMysticalTreasureExchange::ExchangeButtonClick(int idItem, int amount) {
    auto keep = Self<PopupMysticalTreasureExchange>();
    const auto answer = co_await MysticalTreasureManager::Instance().exchangeItem(idItem, amount);
    // A refused exchange gives null; an answer without rewards also ends here, with no popup and
    // no analytics.
    if (!answer || answer->rewards.Empty()) co_return;
    ServerManager::Instance().HandleRewardResponse(*answer);
    const std::string feature(Feature::mystical_treasure);
    AnalyticManager::AnalyticEarnCurrency(answer->rewards, feature);
    Engine::OrderedMap<std::string, float> spent;
    // Uses the price noted at the click: 20 maps each for an amount of 3 reports 60 spent.
    spent.Set(std::string(kMaps), priceOneExchange * static_cast<float>(amount));
    AnalyticManager::AnalyticSpendCurrency(spent, feature);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, number] : answer->rewards) popup->DictRewardItems.Set(id, number);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
}

void PopupMysticalTreasureExchange::onClickGetMore() {
    auto data = std::make_shared<PopupNavigatorData>();
    // The popup gets a copy of the rows, so the screen keeps its own for the next press.
    data->listNavigatorItemModel = _navigatorItemViewModels;
    data->showingView = std::string(kScene);
    StartRoutine(SceneManager::Instance().PopupAndClose(std::string(kPopupNavigatorScene), data));
}

}  // namespace Velkar
