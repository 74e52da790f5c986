/*
 * Drives the item-use screen from one value, the slider's: Count() rounds it for the room check,
 * the request and the reward list. Show() must run first, since it looks up the config and sets
 * the slider's limits. A drag or a button step then goes through Refresh(), and a confirm goes
 * through CheckSlotInventory() to RequestServer(). handlingData spans that path from the tap until
 * the reward or failure step has ended, so that one request runs at a time.
 */
#include "equipment/item_use/using_consumable_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <cmath>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/task/cancellation.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "equipment/item_use/item_use.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/battle_model/area_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/common/view_helpers.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void UsingConsumableScene::OnAwake() {
    amountSlider->wholeNumbers = true;
    amountSlider->onValueChanged = [this](float value) { OnSliderValueChanged(value); };
    buttonClose->onClick = [this] { OnButtonClose(); };
    buttonConfirm->onClick = [this] { OnConfirmButtonClicked(); };
    buttonAdd->OnClick = [this] { OnButtonAdd(); };
    buttonAdd->OnHold = [this] { OnButtonAdd(); };
    buttonAdd->intervalHolding = true;
    buttonMinus->OnClick = [this] { OnButtonMinus(); };
    buttonMinus->OnHold = [this] { OnButtonMinus(); };
    buttonMinus->intervalHolding = true;
    RememberPanelPosition(*panel);
}

void UsingConsumableScene::OnActive(std::shared_ptr<Data> data) {
    auto open = std::dynamic_pointer_cast<ConsumableSceneData>(data);
    if (!open) throw std::invalid_argument("the item-use screen needs an item");
    Show(open->ItemId);
    PlayUiSound(UiClipId::UI_pop);
    IsAsyncComplete = true;
    OnBatchSelectPopupShow();
}

void UsingConsumableScene::Show(const std::string& itemId) {
    currentId = itemId;
    const float owned = UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
    config = ItemUse::FindConsumable(itemId);
    // An item without a config row stops here with the widgets as they were; CheckSlotInventory()
    // and GetRewardItems() test config for this case.
    if (!config) return;
    itemCell->Init(itemId, owned);
    // An empty rewardIdleId marks an item that is not idle loot, which IdleRewardFor() and
    // CheckShowIdleReward() test. Without this reset, an item shown after an idle one would keep
    // the earlier loot.
    rewardIdleId.clear();
    rewardIdleIdTime = 0;
    const bool idle = config->typeConsumableItem == ConsumableItemType::IdleReward;
    rewardObjectGroup->SetActive(idle);
    if (idle) {
        // The detail of an idle item is an id, a dash and a number of hours: "X-8" gives the id X
        // and 8 * 3600 = 28800 seconds. Without a dash the whole text is the id and the time stays
        // 0.
        const auto dash = config->rewardDetail.find('-');
        rewardIdleId = config->rewardDetail.substr(0, dash);
        if (dash != std::string::npos)
            rewardIdleIdTime =
                std::atoi(config->rewardDetail.substr(dash + 1).c_str()) * kSecondsPerHour;
        IconManager* icons = IconManager::TryInstance();
        WidgetViews::SetPicture(*rewardIconImage,
                                icons ? icons->GetItemIcon(rewardIdleId) : nullptr);
    }
    nameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + itemId));
    descriptionText->SetText(ScreenTexts::Tr("TOOLTIP_DESC_" + itemId));
    const bool usable = owned >= static_cast<float>(config->requireQuantity);
    // One use costs requireQuantity items and the division drops the rest: 25 owned at 10 per use
    // allow 2 uses. The second test keeps a zero quantity from dividing by zero.
    const int max = usable && config->requireQuantity > 0
                        ? static_cast<int>(owned) / config->requireQuantity
                        : 0;
    amountSlider->SetInteractable(usable);
    buttonAdd->SetInteractable(usable);
    buttonMinus->SetInteractable(usable);
    amountSlider->minValue = 0;
    amountSlider->maxValue = static_cast<float>(max);
    // Every use the player can make is offered at first.
    amountSlider->SetValueWithoutNotify(static_cast<float>(max));
    // The silent set above does not reach Refresh(), so the label, the button and the idle amount
    // are brought in line here, after the slider has its value.
    textCount->SetText(usable ? Engine::FormatText("{0}/{1}", max, max) : "0/0");
    buttonConfirm->SetInteractable(usable && max > 0);
    CheckShowIdleReward();
}

int UsingConsumableScene::Count() const {
    return static_cast<int>(std::lround(amountSlider->Value()));
}

void UsingConsumableScene::OnSliderValueChanged(float value) {
    Refresh(value);
}

void UsingConsumableScene::Refresh(float value) {
    textCount->SetText(Engine::FormatText("{0}/{1}", static_cast<int>(std::lround(value)),
                                          static_cast<int>(amountSlider->maxValue)));
    buttonConfirm->SetInteractable(value > 0);
    CheckShowIdleReward();
    OnChangeRewards();
}

void UsingConsumableScene::OnButtonAdd() {
    if (amountSlider->Value() < amountSlider->maxValue)
        amountSlider->SetValue(amountSlider->Value() + 1);
}

void UsingConsumableScene::OnButtonMinus() {
    if (amountSlider->Value() > amountSlider->minValue)
        amountSlider->SetValue(amountSlider->Value() - 1);
}

// Works out the loot for the joined time of the uses and cuts the fraction once, at the end. Three
// uses of 8 hours are asked for as 86400 seconds; if that came to 31.8, the result would be 31.
// Loot without this id counts as 0.
float UsingConsumableScene::IdleRewardFor(int uses) const {
    if (rewardIdleId.empty()) return 0;
    const int stage = AreaManager::Instance().NextAreaStage();
    const auto loot = Utilities::CalculatorFastReward(stage, rewardIdleIdTime * uses);
    const float* amount = loot.Find(rewardIdleId);
    return amount ? std::trunc(*amount) : 0;
}

void UsingConsumableScene::CheckShowIdleReward() {
    if (rewardIdleId.empty()) return;
    rewardValueText->SetText(
        NumberFormatUtil::FormatMoney2(IdleRewardFor(static_cast<int>(amountSlider->Value()))));
}

// Passes the number of uses as the places needed. The chest kinds, hero shards included, are
// measured against equipment room and the hero kinds against hero room, while idle loot needs no
// check.
bool UsingConsumableScene::CheckSlotInventory() {
    if (!config) return false;
    const int n = Count();
    switch (config->typeConsumableItem) {
        case ConsumableItemType::EquipmentChest:
        case ConsumableItemType::RandomHeroShardChest:
        case ConsumableItemType::RandomEquipmentChest:
        case ConsumableItemType::RandomEquipmentGroupChest:
            return ItemUse::CheckEquipmentRoom(n);
        case ConsumableItemType::HeroCard:
        case ConsumableItemType::UniqueHeroCard:
        case ConsumableItemType::HeroRandomTable:
            return ItemUse::CheckHeroRoom(n);
        case ConsumableItemType::IdleReward:
            return true;
        default:
            // Materials and unknown kinds are not used from here; say so rather than do nothing.
            ItemUse::ShowNotice("STRING_ITEM_CANNOT_BE_USED");
            return false;
    }
}

void UsingConsumableScene::OnConfirmButtonClicked() {
    if (handlingData) return;
    handlingData = true;
    if (!CheckSlotInventory()) {
        // RequestServer() does not run on this path, so the flag must be cleared here, or later
        // taps would stop at the first line.
        handlingData = false;
        return;
    }
    (void)RequestServer();
}

Engine::Task<> UsingConsumableScene::RequestServer() {
    // A catch block cannot co_await, so the message is kept here and the failure popup is awaited
    // after the try.
    std::string failure;
    try {
        const UseConsumableItemRequest request = GetRequest();
        const UseConsumableItemResponse answer =
            co_await EquipmentRequests::UseConsumableItem(request);
        if (!answer.Failed()) {
            // The request counts uses while the report counts items spent: 2 uses at 10 items each
            // report 20.
            ItemUse::ReportUse(
                {Item{currentId, static_cast<float>(request.quantity * config->requireQuantity)}},
                answer.rewards);
            ItemUse::ApplyAnswer(answer);
            OnKeyBack();
            ReddotManager& reddots = ReddotManager::Instance();
            if (!answer.rewardHeroes.empty()) reddots.CheckReddot(ReddotName::Library);
            if (!answer.rewardEquipments.Empty()) reddots.CheckReddot(ReddotName::BlackSmith);
            co_await ItemUse::ShowRewards(answer);
        }
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::General, "item use failed: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) co_await ItemUse::ShowFailure(failure);
    handlingData = false;
}

void UsingConsumableScene::OnButtonClose() {
    OnCloseClicked();
}

void UsingConsumableScene::OnBatchSelectPopupShow() {
    const bool batch = ShowAsBatchPage(*panel, *batchStrip);
    // In a batch the page has no confirm button of its own, so a tap here cannot start
    // RequestServer().
    buttonConfirm->GetNode()->SetActive(!batch);
}

void UsingConsumableScene::ApplyCachedRequest(const UseConsumableItemRequest& request) {
    // Setting the slider from code runs the same refresh as a drag.
    amountSlider->SetValue(static_cast<float>(request.quantity));
    // Called outright as well, so the label and button match the cached count even if the slider
    // already stood there and raised no change.
    Refresh(amountSlider->Value());
}

// Builds the list from the config, before any server answer. A unique hero card gives one entry
// per use, so 3 uses make three entries of 1, while idle loot is one entry whose amount already
// covers the uses. Zero uses or a missing config give an empty list.
std::vector<Engine::Ref<Item>> UsingConsumableScene::GetRewardItems() {
    std::vector<Engine::Ref<Item>> rewards;
    const int n = Count();
    if (n == 0 || !config) return rewards;
    switch (config->typeConsumableItem) {
        case ConsumableItemType::UniqueHeroCard:
            for (int i = 0; i < n; ++i)
                rewards.push_back(Engine::MakeRef<Item>(config->rewardDetail, 1));
            break;
        case ConsumableItemType::IdleReward:
            rewards.push_back(Engine::MakeRef<Item>(rewardIdleId, IdleRewardFor(n)));
            break;
        default: {
            auto list = Utilities::ParseStringToListItem(config->rewardDetail);
            UserSaveUtilities::MultiSelf(list, n);
            for (const Item& item : list) rewards.push_back(Engine::MakeRef<Item>(item));
        }
    }
    return rewards;
}

UseConsumableItemRequest UsingConsumableScene::GetRequest() {
    UseConsumableItemRequest request;
    request.itemId = currentId;
    request.quantity = Count();
    return request;
}

}  // namespace Velkar
