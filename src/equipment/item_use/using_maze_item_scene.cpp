/*
 * Shows one popup as two pages, with the slider of the sale page as the source of the count. The
 * sell button swaps the pages and calls InitSellItem(), which sets the limits from the save; from
 * then on a count change runs OnCountChanged() and UpdateReward(). A confirm passes the time check
 * in OnConfirmSaleClick(), and RequestServer() sends the sale, closes the popup and shows the
 * rewards.
 */
#include "equipment/item_use/using_maze_item_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <cmath>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/task/cancellation.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "equipment/item_use/item_use.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/sound/sound_ids.h"
#include "services/gear/equipment_utils.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void UsingMazeItemScene::OnAwake() {
    btnSell->onClick = [this] {
        obInfor->SetActive(false);
        obSell->SetActive(true);
        InitSellItem();
    };
    const auto close = [this] {
        PlayUiSound(UiClipId::UI_pop_close);
        OnKeyBack();
    };
    buttonClose->onClick = close;
    btnCloseConfirmSale->onClick = close;
    amountSlider->wholeNumbers = true;
    amountSlider->onValueChanged = [this](float) { OnCountChanged(); };
    buttonAdd->OnClick = [this] {
        PlayUiSound(UiClipId::UI_tap);
        if (amountSlider->Value() < amountSlider->maxValue)
            amountSlider->SetValue(amountSlider->Value() + 1);
    };
    // Copies the handler just set, so this line must stay after the OnClick one; before it, an
    // empty function would be copied.
    buttonAdd->OnHold = buttonAdd->OnClick;
    buttonAdd->intervalHolding = true;
    buttonMinus->OnClick = [this] {
        PlayUiSound(UiClipId::UI_tap);
        if (amountSlider->Value() > amountSlider->minValue)
            amountSlider->SetValue(amountSlider->Value() - 1);
    };
    buttonMinus->OnHold = buttonMinus->OnClick;
    buttonMinus->intervalHolding = true;
    btnConfirmSale->onClick = [this] { OnConfirmSaleClick(); };
}

void UsingMazeItemScene::OnActive(std::shared_ptr<Data> data) {
    auto open = std::dynamic_pointer_cast<ConsumableSceneData>(data);
    if (!open) throw std::invalid_argument("the maze item popup needs an item");
    obInfor->SetActive(true);
    obSell->SetActive(false);
    itemId = open->ItemId;
    // Owned heroes and pieces are named by their kind.
    std::string key = itemId;
    const User& save = GameData::Save();
    if (save.inventory) {
        // Only the text key changes here; itemId stays as given for the cells and the request. A
        // missing entry and a null one both leave the key alone.
        if (const auto* hero = save.inventory->characterCards.Find(itemId); hero && *hero)
            key = (*hero)->characterId;
        if (const auto* piece = save.inventory->equipmentCards.Find(itemId); piece && *piece)
            key = (*piece)->equipmentId;
    }
    nameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + key));
    descriptionText->SetText(ScreenTexts::Tr("TOOLTIP_DESC_" + key));
    itemInfo->Init(itemId, 0);
    IsAsyncComplete = true;
}

int UsingMazeItemScene::Count() const {
    return static_cast<int>(std::lround(amountSlider->Value()));
}

// Counts the whole uses the owned amount covers: 37 owned at 10 per use give 3. No config row or a
// quantity of 0 gives 0, which leaves the confirm button disabled.
int UsingMazeItemScene::MaxCount() const {
    const ConsumableItemConfig* row = ItemUse::FindConsumable(itemId);
    const float owned = UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
    return row && row->requireQuantity > 0 ? static_cast<int>(owned) / row->requireQuantity : 0;
}

void UsingMazeItemScene::InitSellItem() {
    const float owned = UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
    const int max = MaxCount();
    itemSell->Init(itemId, owned);
    itemReceive->Init(std::string(kReceived), 0);
    amountSlider->minValue = 0;
    amountSlider->maxValue = static_cast<float>(max);
    // Starts at one use when one can be paid for, else at 0. The silent set raises no event, so
    // OnCountChanged() is called by hand.
    amountSlider->SetValueWithoutNotify(max >= 1 ? 1 : 0);
    OnCountChanged();
}

void UsingMazeItemScene::OnCountChanged() {
    textCount->SetText(
        Engine::FormatText("{0}/{1}", Count(), static_cast<int>(amountSlider->maxValue)));
    btnConfirmSale->SetInteractable(Count() > 0);
    UpdateReward();
}

void UsingMazeItemScene::UpdateReward() {
    txtNumberSale->SetText(Engine::FormatText("{0}", Count()));
    const ConsumableItemConfig* row = ItemUse::FindConsumable(itemId);
    // The last entry of the reward list sets the worth of one use. The fraction is cut after
    // multiplying: 2.5 each for 3 uses shows 7, where cutting first would show 6.
    float each = 0;
    if (row)
        for (const Item& item : Utilities::ParseStringToListItem(row->rewardDetail))
            each = item.number;
    totalReward->SetText(
        NumberFormatUtil::FormatMoney2(std::trunc(each * static_cast<float>(Count()))));
}

void UsingMazeItemScene::OnConfirmSaleClick() {
    // Only an accepted tap moves the stored time, so ignored taps do not lengthen the wait: after
    // one at 5000 ms, 5600 is dropped and 6000 passes. The start value of -1e12 lets the first tap
    // through.
    const double now = Engine::Loop::Current().Time().GameTimeMs();
    if (now - lastTimeClick < kDebounceMs) return;
    lastTimeClick = now;
    (void)RequestServer();
}

Engine::Task<> UsingMazeItemScene::RequestServer() {
    std::string failure;
    CanvasEventsOff inputOff(this);
    try {
        UseConsumableItemRequest request;
        request.itemId = itemId;
        request.quantity = Count();
        const UseConsumableItemResponse answer =
            co_await EquipmentRequests::UseConsumableItem(request);
        if (answer.Failed()) co_return;
        ItemUse::ApplyAnswer(answer);
        OnKeyBack();
        // Released before the rewards are awaited, so input is not held off while they show. If
        // showing them throws, the failure path calls Release() again, so it must stand a second
        // call.
        inputOff.Release();
        co_await ItemUse::ShowRewards(answer);
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::General, "maze item sale failed: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) {
        inputOff.Release();
        co_await ItemUse::ShowFailure(failure);
    }
}

}  // namespace Velkar
