/*
 * Runs the exchange shop from the list of offers to the request that spends the currency. The shop
 * draws a row per non-null offer; a row's active button hands its offer to the amount popup, which
 * clamps the chosen amount, asks for confirmation, closes and leaves the request running detached.
 * When the handler signals exchanged items, the shop redraws its currency and rows. The handler's
 * user data is the state they share, and the shop reads it afresh at each redraw.
 */
#include "modes/deepbottom/menu_dbe_item_exchange.h"

#include "core/text/number_format.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "modes/common/mode_screen.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "modes/deepbottom/menu_deep_bottom_explorer.h"
#include "modes/deepbottom/popup_dbe_navigator.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {

namespace {

constexpr int kMinusTen = 10;

}  // namespace

// ---- An offer -------------------------------------------------------------------------------

void ExchangeItemView::OnAwake() {
    exchangeButton->onClick = [this] { OnExchangeButtonClicked(); };
    exchangeGreyButton->onClick = [this] { OnExchangeGreyButtonClicked(); };
}

// The offer must not be null, as it is dereferenced at once; UpdateScroll drops null offers before
// rows are made. The first label shows what is left: a limit of 10 with 3 exchanged gives 7.
void ExchangeItemView::Init(Ref<Offer> offer) {
    data = std::move(offer);
    const Offer& shown = *data;
    limitText->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_LIMIT"),
                           std::to_string(shown.limitTimesExchange - shown.timesExchange)));
    const int owned = DeepBottomExplorerHandler::GetCurrencyAmount();
    const bool open = DeepBottomExplorerRules::CanExchange(shown, owned);
    currencyRequireText->SetText(DeepBottomExplorerRules::PriceText(shown, owned));
    // Exactly one of the two buttons is active. The grey one has a handler too, so a row that
    // can't be exchanged answers a tap with a toast.
    exchangeButton->GetNode()->SetActive(open);
    exchangeGreyButton->GetNode()->SetActive(!open);
    // The loop stops after one pass: a row has room for a single reward, the first the container
    // yields.
    for (const auto& [id, number] : shown.rewards) {
        rewardItem->Init(id, number);
        break;
    }
}

bool ExchangeItemView::ExchangeShown() const {
    return exchangeButton->GetNode()->ActiveSelf();
}

void ExchangeItemView::OnExchangeGreyButtonClicked() {
    ToastMessageController::Show(ScreenTexts::Tr("STRING_INSUFFICIENT_ITEMS_2"));
}

void ExchangeItemView::OnExchangeButtonClicked() {
    auto open = std::make_shared<PopupDBEItemExchangeNotice::PopupData>();
    open->data = data;
    Engine::RunDetached(
        SceneManager::Instance().Popup(std::string(PopupDBEItemExchangeNotice::kScene), open),
        "the exchange amount");
}

// ---- The shop -------------------------------------------------------------------------------

void MenuDBEItemExchange::OnAwake() {
    // rowPrefab is only the pattern for the rows and would otherwise show as an offer of its own.
    rowPrefab->GetNode()->SetActive(false);
    backButton->onClick = [this] { OnKeyBack(); };
    storyButton->onClick = [] {
        Engine::RunDetached(SceneManager::Instance().Popup(std::string(PopupDBEStory::kScene)),
                            "the explorer's story");
    };
    getMoreButton->onClick = [] {
        auto open = std::make_shared<PopupDBENavigator::PopupData>();
        open->showingView = std::string(kScene);
        Engine::RunDetached(
            SceneManager::Instance().Popup(std::string(PopupDBENavigator::kScene), open),
            "the explorer's shortcuts");
    };
}

void MenuDBEItemExchange::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    HideModeBarsFor(kScene);
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    // The callback captures this, so the connection must not outlast the screen's active time;
    // OnDisable cuts it.
    exchanged = DeepBottomExplorerHandler::OnExchangedItems().Connect([this] { Refresh(); });
    // Cancelled first so that a second opening can't leave two countdowns writing to the same
    // label.
    countdown.Cancel();
    countdown = StartRoutine(CRCountdown());
    Refresh();
    IsAsyncComplete = true;
}

void MenuDBEItemExchange::OnDisable() {
    exchanged.Disconnect();
    countdown.Cancel();
    Controller::OnDisable();
}

void MenuDBEItemExchange::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

// Back goes to the ladder, which the shop replaced.
void MenuDBEItemExchange::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    SceneManager& screens = SceneManager::Instance();
    screens.Close(kScene);
    Engine::RunDetached(screens.AsyncView(std::string(MenuDeepBottomExplorer::kScene), true),
                        "the explorer's board");
}

// At the event's end the screen on top closes.
Engine::Task<> MenuDBEItemExchange::CRCountdown() {
    // keep holds the screen alive while the timer is awaited, since the timer is given one of its
    // labels.
    auto keep = Self<MenuDBEItemExchange>();
    const auto& data = DeepBottomExplorerHandler::UserData();
    if (!data) co_return;
    co_await EventHelper::CountdownTimer(
        data->endTime, timerText.Ptr(), [] { SceneManager::Instance().Close(); }, "",
        "STRING_END_COUNT");
}

void MenuDBEItemExchange::Refresh() {
    currencyText->SetText(
        NumberFormatUtil::FormatMoney(DeepBottomExplorerHandler::GetCurrencyAmount()));
    UpdateScroll();
}

void MenuDBEItemExchange::UpdateScroll() {
    const auto& data = DeepBottomExplorerHandler::UserData();
    std::vector<Ref<ExchangeItemView::Offer>> offers;
    // Null data leaves the list empty, which shows emptyText instead of rows.
    if (data)
        for (const auto& offer : data->itemsExchange)
            if (offer) offers.push_back(offer);
    ContainerUtilities::UpdateContainer<ExchangeItemView, Ref<ExchangeItemView::Offer>>(
        rows, rowPrefab.Ptr(), *rowPrefab->GetNode()->Parent(), offers,
        [](ExchangeItemView& row, const Ref<ExchangeItemView::Offer>& offer) { row.Init(offer); });
    emptyText->SetActive(offers.empty());
    ScrollRectUtil::ScrollTo(*scrollRect, 1, 1);
}

// ---- The amount popup -----------------------------------------------------------------------

void PopupDBEItemExchangeNotice::OnAwake() {
    // Tap and hold ask for the same single step. SetAmount clamps, so the handlers need no bounds
    // of their own: minus ten from 4 simply requests -6.
    addButton->OnClick = [this] { SetAmount(exchangeAmount + 1); };
    addButton->OnHold = [this] { SetAmount(exchangeAmount + 1); };
    minusButton->OnClick = [this] { SetAmount(exchangeAmount - 1); };
    minusButton->OnHold = [this] { SetAmount(exchangeAmount - 1); };
    minus10Button->onClick = [this] { SetAmount(exchangeAmount - kMinusTen); };
    maxButton->onClick = [this] { SetAmount(maxExchangeAmount); };
    exchangeButton->onClick = Call(&PopupDBEItemExchangeNotice::OnExchangeButtonClicked);
}

void PopupDBEItemExchangeNotice::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    auto opened = std::dynamic_pointer_cast<PopupData>(open);
    data = opened ? opened->data : Ref<DeepBottomExplorerItemsExchangeResponseDto>();
    // Clears what the previous opening left, so a payload that is missing or of another type gives
    // an empty reward, price 0 and maximum 0 rather than the last offer's.
    reward = Item();
    price = 0;
    maxExchangeAmount = 0;
    if (data) {
        for (const auto& [id, number] : data->rewards) {
            reward = Item(id, number);
            break;
        }
        price = DeepBottomExplorerRules::Price(*data);
        // The third argument is what the limit still permits: a limit of 10 with 3 used passes 7,
        // beside the currency held and the unit price.
        maxExchangeAmount = DeepBottomExplorerRules::MaxExchange(
            DeepBottomExplorerHandler::GetCurrencyAmount(), price,
            data->limitTimesExchange - data->timesExchange);
    }
    rewardItem->Init(reward.itemId, reward.number);
    // Must come last, as it clamps against maxExchangeAmount and multiplies by price.
    SetAmount(1);
}

void PopupDBEItemExchangeNotice::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    Controller::OnKeyBack();
}

void PopupDBEItemExchangeNotice::SetAmount(int requested) {
    exchangeAmount = DeepBottomExplorerRules::ClampAmount(requested, maxExchangeAmount);
    exchangeAmountText->SetText(std::to_string(exchangeAmount));
    // The cast comes before the product so that it is worked out in double: 50,000 at a price of
    // 50,000 is 2,500,000,000, beyond a 32-bit int.
    usedCurrencyText->SetText(
        NumberFormatUtil::FormatMoney(static_cast<double>(exchangeAmount) * price));
}

Engine::Task<> PopupDBEItemExchangeNotice::OnExchangeButtonClicked() {
    auto keep = Self<PopupDBEItemExchangeNotice>();
    // Three things stop it here: an amount of 0, no offer, or a confirmation still open from an
    // earlier tap.
    if (exchangeAmount == 0 || !data || confirming) co_return;
    confirming = true;
    // Clears confirming on every way out, cancel included. keep is declared earlier and so
    // destroyed later, which means the popup still exists when the flag is written.
    const Engine::FlagOnExit done(confirming);
    // Amount and id are copied before the wait, so what is sent matches the text the player
    // confirmed, whatever the popup's fields hold by then.
    const int amount = exchangeAmount;
    const std::string id = data->id;
    const std::string body =
        MenuTexts::TrFormat("STRING_EXCHANGE_FOR", reward.number * static_cast<float>(amount),
                            MenuTexts::Tr("TOOLTIP_NAME_" + reward.itemId));
    const int pressed = co_await OverlayPopup::Instance().Show(
        MenuTexts::Tr("STRING_NOTICE"), body, MenuTexts::Tr("STRING_CONFIRMATION"),
        MenuTexts::Tr("STRING_CANCEL"), false);
    if (pressed != WarningPanel::kConfirmed) co_return;
    // The popup closes first; the exchange runs on by itself under its loading overlay.
    SceneManager::Instance().Close();
    Engine::RunDetached(DeepBottomExplorerHandler::ExchangeItems(id, amount),
                        "the explorer's exchange");
}

}  // namespace Velkar
