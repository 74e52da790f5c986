/*
 * Shows an event board's exchange offers and asks how many exchanges to make. The panel fills a
 * pooled row per offer; a tap on an open row hands the offer's index to the board's callback.
 * Separately, a caller awaits Ask, which opens the amount popup: its amount controls go through
 * SetAmount, which also writes the answer, and the answer counts only after a second popup has
 * confirmed it. No exchange is carried out here; the caller gets the id and the amount.
 */
#include "events/exchange/item_exchange_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/progress/progress_utils.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "events/treasure/treasure_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/locale/localization_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {}  // namespace

// ---- Row ----

void ItemExchangeView::OnAwake() {
    exchangeButton->onClick = Call(&ItemExchangeView::OnClickExchange);
    deactiveButton->onClick = Call(&ItemExchangeView::OnClickDeactive);
    exchangePriceItem->GetNode()->SetActive(false);
}

void ItemExchangeView::SetDataView(ItemExchangeModel row, ExchangeChosen onChosen) {
    model = std::move(row);
    callback = std::move(onChosen);
    // One result drives both buttons and the red dot, so exactly one of the two buttons is active.
    const bool open = model.CanExchange();
    exchangeButton->GetNode()->SetActive(open);
    deactiveButton->GetNode()->SetActive(!open);
    goReddot->SetActive(open);
    rewardItem->Init(model.reward.itemId, model.reward.number);
    ContainerUtilities::UpdateContainer<ExchangePriceItem, Item>(
        costs, exchangePriceItem.Ptr(), *exchangePriceItem->GetNode()->Parent(),
        model.exchangeItemList,
        [](ExchangePriceItem& cost, const Item& item) { cost.Init(item.itemId, item.number); });
    exchangeLimitText->SetText(MenuTexts::TrFormat("STRING_LIMIT", model.RemainExchange()));
}

// The row holds its own copy of the offer, so the remaining count is the one it was drawn with,
// while the held items and the stage are judged anew.
void ItemExchangeView::OnClickExchange() {
    // The data may have changed since the row was drawn.
    if (!model.CanExchange()) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_NOT_ALLOW_EXCHANGE"));
        return;
    }
    if (callback) callback(model.index);
}

// The order of the tests decides the text: an offer both sold out and too dear reads as sold out.
// The tests mirror CanExchange, so a condition added there needs a reason here, or a tap on the
// closed button would show nothing.
std::string ItemExchangeView::ClosedReason(const ItemExchangeModel& model) {
    if (model.RemainExchange() < 1) return MenuTexts::Tr("STRING_SOLD_OUT");
    if (!model.EnoughtItems()) return MenuTexts::Tr("STRING_INSUFFICIENT_ITEMS_2");
    if (!model.PassStage())
        return MenuTexts::TrFormat("STRING_MAZE_REWARD_UNLOCK",
                                   Utilities::AreaStageToString(model.stageRequire));
    return {};
}

// The reason is worked out at the tap, so it is empty, and no toast appears, if the offer has
// opened since the row was drawn.
void ItemExchangeView::OnClickDeactive() {
    const std::string reason = ClosedReason(model);
    if (!reason.empty()) ToastMessageController::Show(reason);
}

// ---- Panel ----

void ItemExchangePanel::OnAwake() {
    itemExchangeView->GetNode()->SetActive(false);
}

void ItemExchangePanel::SetDataView(ItemExchangePanelModel panelModel, ExchangeChosen callback) {
    model = std::move(panelModel);
    // The lambda captures callback by reference and so must not outlive this call; the rows
    // receive their own copies through SetDataView.
    ContainerUtilities::UpdateContainer<ItemExchangeView, ItemExchangeModel>(
        rows, itemExchangeView.Ptr(), *itemExchangeView->GetNode()->Parent(),
        model.listItemExchangeModel,
        [&callback](ItemExchangeView& row, const ItemExchangeModel& offer) {
            row.SetDataView(offer, callback);
        });
}

// ---- Amount popup ----

PopupItemExchangeNotice::Limit PopupItemExchangeNotice::MaxExchange(const std::vector<Item>& cost,
                                                                    int timeExchangeRemain) {
    Limit limit;
    int least = std::numeric_limits<int>::max();
    bool first = true;
    for (const Item& entry : cost) {
        const int held = MysticalTreasureUtils::GetCurrencyAmount(entry.itemId);
        if (first || held < least) {
            least = held;
            limit.price = static_cast<int>(std::trunc(entry.number));
            first = false;
        }
    }
    // An empty cost, or a unit price such as 0.5 that truncates to 0, returns here with a maximum
    // of 0, which also avoids a division by zero.
    if (first || limit.price == 0) return limit;
    // Whole exchanges only: with a single cost of 3, 20 held and 5 exchanges left, 20 / 3 gives 6
    // and the result is 5.
    limit.maxExchangeAmount = std::min(least / limit.price, timeExchangeRemain);
    return limit;
}

// With a maximum of 5, a request of 8 becomes 5, and -4 becomes 0 and then 1; with a maximum of 0
// the result is still 1. The inner max keeps the upper bound from falling below 0, as std::clamp
// requires ordered bounds.
int PopupItemExchangeNotice::ClampAmount(int requested, int maxExchangeAmount) {
    return std::max(1, std::clamp(requested, 0, std::max(0, maxExchangeAmount)));
}

void PopupItemExchangeNotice::OnAwake() {
    ReturnController::OnAwake();
    addButton->OnClick = [this] { SetAmount(exchangeAmount + 1); };
    addButton->OnHold = [this] { SetAmount(exchangeAmount + 1); };
    minusButton->OnClick = [this] { SetAmount(exchangeAmount - 1); };
    minusButton->OnHold = [this] { SetAmount(exchangeAmount - 1); };
    // The controls may ask for amounts out of range: at 7 this one requests -3, which SetAmount
    // turns into 1.
    minus10Button->onClick = [this] { SetAmount(exchangeAmount - 10); };
    maxButton->onClick = [this] { SetAmount(maxExchangeAmount); };
    exchangeButton->onClick = [this] { StartRoutine(OnExchangeButtonClicked()); };
    rewardItemViewPrefab->GetNode()->SetActive(false);
    costPricePrefab->GetNode()->SetActive(false);
}

Engine::Task<std::shared_ptr<PopupItemExchangeNotice::PopupItemExchangeNoticeReturnedData>>
PopupItemExchangeNotice::Ask(std::vector<Item> cost, std::vector<Item> reward, int remain, int id) {
    auto data = std::make_shared<PopupItemExchangeNoticeData>();
    data->cost = std::move(cost);
    data->itemReward = std::move(reward);
    data->timeExchangeRemain = remain;
    data->idItem = id;
    // The cast gives null when nothing or another type of data came back. Any result but YES
    // becomes null too, so callers need only test the pointer.
    auto chosen = std::dynamic_pointer_cast<PopupItemExchangeNoticeReturnedData>(
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(kScene), data));
    if (!chosen || chosen->Result != ReturnedData::YES) co_return nullptr;
    co_return chosen;
}

void PopupItemExchangeNotice::OnActive(std::shared_ptr<Data> opened) {
    ReturnController::OnActive(opened);
    IsAsyncComplete = true;
    SoundManager::PlayUi(UiClipId::UI_pop);
    data = std::dynamic_pointer_cast<PopupItemExchangeNoticeData>(opened);
    // Missing or foreign data is replaced by an empty record, which gives a maximum of 0 and lets
    // the drawing below go on.
    if (!data) data = std::make_shared<PopupItemExchangeNoticeData>();
    const Limit limit = MaxExchange(data->cost, data->timeExchangeRemain);
    price = limit.price;
    maxExchangeAmount = limit.maxExchangeAmount;
    // Must follow the limit, since SetAmount clamps against maxExchangeAmount. It also fills the
    // answer and makes the first draw.
    SetAmount(1);
}

void PopupItemExchangeNotice::OnTopView() {
    ReturnController::OnTopView();
    Redraw();
}

void PopupItemExchangeNotice::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_tap);
    SoundManager::PlayUi(UiClipId::UI_pop_close);
    ReturnController::OnKeyBack();
}

// Keeps the answer in step with each change of amount but leaves its Result alone; that is set
// only on confirmation.
void PopupItemExchangeNotice::SetAmount(int requested) {
    exchangeAmount = ClampAmount(requested, maxExchangeAmount);
    answer->id = data ? data->idItem : 0;
    answer->amount = exchangeAmount;
    Redraw();
}

void PopupItemExchangeNotice::Redraw() {
    if (!data) return;
    exchangeAmountText->SetText(std::to_string(exchangeAmount));
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardCells, rewardItemViewPrefab.Ptr(), *rewardItemViewPrefab->GetNode()->Parent(),
        data->itemReward,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    // Costs are drawn for the chosen amount: at 4 exchanges, an entry of 3 is passed on as 12. The
    // reward cells above keep the numbers of one exchange.
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        costCells, costPricePrefab.Ptr(), *costPricePrefab->GetNode()->Parent(), data->cost,
        [this](PriceItem& cost, const Item& item) {
            cost.InitNormal(item.itemId, item.number * static_cast<float>(exchangeAmount));
        });
}

Engine::Task<> PopupItemExchangeNotice::OnExchangeButtonClicked() {
    auto keep = Self<PopupItemExchangeNotice>();
    // The flag turns away a second press while the question is still open.
    if (confirming || !data) co_return;
    confirming = true;
    const Engine::FlagOnExit done(confirming);
    // Only the first reward entry's number enters the question: 5 at an amount of 3 gives 15, and
    // an empty reward gives 0.
    const float first = data->itemReward.empty() ? 0.0f : data->itemReward.front().number;
    auto question = PopupMessage::Notice(
        MenuTexts::TrFormat("STRING_MYSTICAL_CONFIRM_EXCHANGE",
                            first * static_cast<float>(answer->amount),
                            LocalizationUtilitites::GetItemText(data->itemReward)),
        true, "STRING_CANCEL");
    const auto reply = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    // Declining leaves this popup open with its amount unchanged.
    if (!reply || reply->Result != ReturnedData::YES) co_return;
    // Set before closing, because Ask reads Result afterwards and takes anything but YES as no
    // choice.
    answer->Result = ReturnedData::YES;
    OnKeyBack();
}

}  // namespace Velkar
